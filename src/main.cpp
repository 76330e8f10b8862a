// zentro-combi: the desktop application.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zentro Combi SW"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Zentro Combi software"));
    window.show();
    return app.exec();
}
