/*
 * Names the application, sets its icon and desktop entry, and keeps an exception thrown while an
 * event is handled from ending the program by showing its text in an error box instead.
 */
#include "app/application.h"

#include <QMessageBox>
#include <exception>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Zentro Combi SW"));
    setApplicationVersion(QStringLiteral(ZENTRO_VERSION));
    setWindowIcon(ApplicationIcon());
    // Ties the windows to the desktop's menu entry (its icon and name in the task bar).
    setDesktopFileName(QStringLiteral("zentro-combi"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowCurrentException();
        // The exception is reported as an event that was not handled, and the event loop goes on.
        return false;
    }
}

void ShowCurrentException() {
    QString message;
    try {
        throw;
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
    }
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

QIcon ApplicationIcon() {
    return QIcon(QStringLiteral(":/app/zentro.svg"));
}
