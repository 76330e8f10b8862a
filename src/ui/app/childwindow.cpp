/*
 * Gives TChildHost the answers of a host without a frame (default settings, nothing kept between
 * runs), and ties each child to its host: the child drops its tab and Window-menu entry when it
 * closes or is destroyed, and turns the language event into LanguageChanged.
 */
#include "app/childwindow.h"

#include "settings/settings.h"

#include <QCloseEvent>

const CSettings& TChildHost::Settings() const {
    static const CSettings defaults;
    return defaults;
}

void TChildHost::AddRecentFile(const QString&) {}

QEvent::Type TLanguageChangeEvent::EventType() {
    // Registered once, on the first call, so every event built later carries the same type.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QString TChildHost::Setting(const QString&) const {
    return QString();
}

void TChildHost::SetSetting(const QString&, const QString&) {}

TChildWindow::TChildWindow(const QString& fileName, TChildHost& host)
    : m_fileName(fileName), m_host(host) {
    setWindowTitle(fileName);
}

TChildWindow::~TChildWindow() {
    m_host.RemoveWindowMenuItem(this);
    m_host.RemoveChildTab(this);
}

void TChildWindow::SetFileName(const QString& fileName) {
    m_fileName = fileName;
    m_host.RenameChildTab(this);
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
    m_host.RemoveWindowMenuItem(this);
    event->accept();
}
