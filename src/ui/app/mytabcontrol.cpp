/*
 * Keeps a tab bar in step with the MDI children. A list of guarded pointers, parallel to the tabs,
 * maps each tab index to its child. Add, remove and select change the tabs with reporting switched
 * off, so only a selection by the user emits ChildSelected. The height is fixed to one row of
 * 20-pixel tabs plus 5 and is set again after each add and resize.
 */
#include "app/mytabcontrol.h"

#include "app/childwindow.h"

TMyTabControl::TMyTabControl(QWidget* parent) : QTabBar(parent) {
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setFixedHeight(kInitialHeight);
    // currentChanged also fires for changes made by code and with -1 when the last tab goes; both
    // are filtered out here.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_quiet && index >= 0)
            emit ChildSelected(ChildAt(index));
    });
}

template <typename F> void TMyTabControl::Quietly(F change) {
    // The earlier flag is restored rather than cleared, so a quiet change nested in another stays
    // quiet.
    const bool wasQuiet = m_quiet;
    m_quiet = true;
    change();
    m_quiet = wasQuiet;
}

void TMyTabControl::AddChild(TChildWindow* child, const QString& caption) {
    Quietly([&] {
        m_children.append(child);
        const int index = addTab(caption);
        setCurrentIndex(index);
    });
    UpdateHeight();
}

void TMyTabControl::RemoveChild(const TChildWindow* child) {
    const int index = IndexOf(child);
    if (index >= 0) {
        Quietly([&] { removeTab(index); });
        // The list entry goes after the tab; any currentChanged fired by removeTab is silenced, so
        // it never reports through the still unchanged list.
        m_children.removeAt(index);
    }
}

void TMyTabControl::SelectChild(const TChildWindow* child) {
    const int index = IndexOf(child);
    if (index >= 0)
        Quietly([&] { setCurrentIndex(index); });
}

void TMyTabControl::SetChildCaption(const TChildWindow* child, const QString& caption) {
    const int index = IndexOf(child);
    if (index >= 0)
        setTabText(index, caption);
}

int TMyTabControl::IndexOf(const TChildWindow* child) const {
    if (!child)
        return -1;
    for (int i = 0; i < m_children.size(); ++i) {
        if (m_children[i] == child)
            return i;
    }
    return -1;
}

TChildWindow* TMyTabControl::ChildAt(int index) const {
    return index >= 0 && index < m_children.size() ? m_children[index].data() : nullptr;
}

void TMyTabControl::UpdateHeight() {
    // With one row: 1 × 20 + 5 = 25, the same as kInitialHeight.
    setFixedHeight(RowCount() * kTabHeight + 5);
}

QSize TMyTabControl::tabSizeHint(int index) const {
    QSize size = QTabBar::tabSizeHint(index);
    size.setHeight(kTabHeight);
    return size;
}

void TMyTabControl::resizeEvent(QResizeEvent* event) {
    QTabBar::resizeEvent(event);
    UpdateHeight();
}
