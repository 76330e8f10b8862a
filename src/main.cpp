// zentro-combi: the desktop application.

#include "app/application.h"
#include "app/mainform.h"
#include "documentwindows.h"

#include <QScreen>
#include <QTimer>

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    // An exception before the message loop runs ends the application after its box.
    try {
        TMainForm form(TAppFolders::Default());
        RegisterDocumentWindows(form.ChildRegistry());
        // Without a window manager that maximises, the frame still covers the screen.
        form.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        form.showMaximized();
        // Every file named on the command line is opened, not only the first. Each opens from
        // the message loop, so a file that cannot be shown gets its error box and the others
        // and the application go on.
        for (const QString& file : TApplication::arguments().mid(1))
            QTimer::singleShot(0, &form, [&form, file] { form.OpenFiles({file}); });
        return TApplication::exec();
    } catch (...) {
        ShowCurrentException();
        return 1;
    }
}
