// zentro-combi: the desktop application.

#include "app/application.h"
#include "app/installationcheck.h"
#include "app/mainform.h"
#include "documentwindows.h"

#include <QScreen>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // An exception before the message loop runs ends the application after its box.
    try {
        TMainForm form(TAppFolders::Default());
        RegisterDocumentWindows(form.ChildRegistry());
        const QStringList files = TApplication::arguments().mid(1);
        if (files.value(0) == QLatin1String(kCheckInstallationSwitch)) {
            QTextStream out(stdout);
            return RunInstallationCheck(form, files.mid(1), out);
        }
        // Without a window manager that maximises, the frame still covers the screen.
        form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form.showMaximized();
        // Every file named on the command line is opened, not only the first. Each opens from
        // the message loop, so a file that cannot be shown gets its error box and the others
        // and the application go on.
        for (const QString& file : files)
            QTimer::singleShot(0, &form, [&form, file] { form.OpenFiles({file}); });
        return TApplication::exec();
    } catch (...) {
        ShowCurrentException();
        return 1;
    }
}
