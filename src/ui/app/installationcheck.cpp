/*
 * Prints the report line by line: the name and version, the executable's folder, the language
 * files and the one in use, the user guide, then each requested file. A missing part, or any file
 * that does not open in a window, makes the result incomplete and the exit code 1.
 */
#include "app/installationcheck.h"

#include "app/childwindow.h"
#include "app/mainform.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <exception>

int RunInstallationCheck(TMainForm& form, const QStringList& files, QTextStream& out) {
    bool complete = true;
    out << QCoreApplication::applicationName() << ' ' << QCoreApplication::applicationVersion()
        << '\n';
    out << "executable: " << QDir::toNativeSeparators(form.Folders().appDir) << '\n';

    // The language menu as the user sees it when opening Settings.
    form.RebuildLanguageMenu();
    QStringList languages;
    QString inUse;
    for (const QAction* entry : form.LanguageMenu()->actions()) {
        // Menu captions double each ampersand; undoing that gives the file's base name, so "A&&B"
        // prints as "A&B".
        const QString name = entry->text().replace(QStringLiteral("&&"), QStringLiteral("&"));
        languages.append(name);
        if (entry->isChecked())
            inUse = name;
    }
    out << "languages: " << QDir::toNativeSeparators(form.Folders().LanguagesDir()) << ": "
        << (languages.isEmpty() ? QStringLiteral("none") : languages.join(QStringLiteral(", ")))
        << '\n';
    out << "language in use: " << (inUse.isEmpty() ? QStringLiteral("built-in English") : inUse)
        << '\n';
    complete = complete && !languages.isEmpty();

    const QString help = form.Folders().HelpFile();
    const bool helpFound = QFileInfo(help).isFile();
    out << "user guide: " << QDir::toNativeSeparators(help) << (helpFound ? "" : " (missing)")
        << '\n';
    complete = complete && helpFound;

    for (const QString& file : files) {
        out << "open " << QDir::toNativeSeparators(file) << ": ";
        try {
            if (const TChildWindow* child = form.OpenFile(file)) {
                out << "window " << child->metaObject()->className() << '\n';
                continue;
            }
            out << "no window for this kind of file\n";
        } catch (const std::exception& error) {
            // Newlines in the message become spaces so each file's result stays on one line.
            out << QString::fromUtf8(error.what()).replace(QLatin1Char('\n'), QLatin1Char(' '))
                << '\n';
        } catch (...) {
            out << "failed\n";
        }
        // Reached both when no window came and after an exception; only a file that opened skips
        // it through continue.
        complete = false;
    }
    out << (complete ? "complete" : "incomplete") << '\n';
    out.flush();
    return complete ? 0 : 1;
}
