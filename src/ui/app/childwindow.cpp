#include "app/childwindow.h"

#include "app/mainform.h"

#include <QCloseEvent>

QEvent::Type TLanguageChangeEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TChildWindow::TChildWindow(const QString& fileName, TMainForm& frame)
    : m_fileName(fileName), m_frame(frame) {
    setWindowTitle(fileName);
}

TChildWindow::~TChildWindow() {
    m_frame.RemoveWindowMenuItem(this);
    m_frame.RemoveChildTab(this);
}

void TChildWindow::SetFileName(const QString& fileName) {
    m_fileName = fileName;
    m_frame.RenameChildTab(this);
}

bool TChildWindow::event(QEvent* event) {
    if (event->type() == TLanguageChangeEvent::EventType()) {
        LanguageChanged();
        return true;
    }
    return QWidget::event(event);
}

void TChildWindow::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    m_frame.RemoveWindowMenuItem(this);
    event->accept();
}
