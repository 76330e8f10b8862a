#pragma once

// The application object of zentro-combi and the box that reports an exception.

#include <QApplication>
#include <QIcon>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);

    // Delivers the event; an exception thrown by a command is shown in a message box and the
    // application goes on.
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the text of an exception in an error box (an empty text for exceptions that are not
// std::exception). Call from a catch block; rethrows the current exception to read it.
void ShowCurrentException();

// The program icon (the window icon and the about box).
QIcon ApplicationIcon();
