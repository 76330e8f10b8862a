/*
 * Builds the Window menu's fixed entries once and keeps one checkable entry per child in an action
 * group. A hash maps each entry to a guarded pointer to its child. Update runs on every
 * aboutToShow: it sets the check mark from the area's current sub-window and enables Close all.
 * The arranging commands work on the area's sub-window list, and a child entry reaches its frame
 * through the child's parent widget.
 */
#include "app/windowmenu.h"

#include "app/childwindow.h"
#include "app/mainformtext.h"
#include "widgets/uitext.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace {

QMdiSubWindow* SubWindowOf(const TChildWindow* child) {
    // A child shown in the MDI area has a QMdiSubWindow as its parent; any other parent, or no
    // child, gives null.
    return child ? qobject_cast<QMdiSubWindow*>(child->parentWidget()) : nullptr;
}

QString MenuCaption(QString text) {
    // Doubles each ampersand, so a name such as "a&b" is shown literally instead of underlining b.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

TWindowMenu::TWindowMenu(QMenu* menu, QMdiArea* area) : QObject(menu), m_menu(menu), m_area(area) {
    m_cascade = menu->addAction(QString(), this, &TWindowMenu::Cascade);
    m_tileHorizontally = menu->addAction(QString(), this, [this] { Tile(Qt::Horizontal); });
    m_tileVertically = menu->addAction(QString(), this, [this] { Tile(Qt::Vertical); });
    m_minimizeAll = menu->addAction(QString(), this, &TWindowMenu::MinimizeAll);
    // Minimised windows line up at the bottom of the area by themselves, so arranging the
    // icons has nothing to do; the entry stays hidden.
    m_arrangeAll = menu->addAction(QString());
    m_arrangeAll->setVisible(false);
    menu->addSeparator();
    m_closeAll = menu->addAction(QString(), this, &TWindowMenu::CloseAll);
    // The menu hides this separator while no child entry follows it.
    menu->addSeparator();

    m_cascade->setObjectName(QStringLiteral("actionCascade"));
    m_tileHorizontally->setObjectName(QStringLiteral("actionTileHorizontally"));
    m_tileVertically->setObjectName(QStringLiteral("actionTileVertically"));
    m_minimizeAll->setObjectName(QStringLiteral("actionMinimizeAll"));
    m_arrangeAll->setObjectName(QStringLiteral("actionArrangeAll"));
    m_closeAll->setObjectName(QStringLiteral("actionCloseAll"));

    m_childGroup = new QActionGroup(this);
    // ExclusiveOptional keeps at most one entry checked but also allows none, as when no child is
    // current.
    m_childGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    connect(menu, &QMenu::aboutToShow, this, &TWindowMenu::Update);
}

void TWindowMenu::SetCaptions() {
    m_cascade->setText(UiText(kTextCascade));
    m_tileHorizontally->setText(UiText(kTextTileHorizontally));
    m_tileVertically->setText(UiText(kTextTileVertically));
    m_minimizeAll->setText(UiText(kTextMinimizeAll));
    m_arrangeAll->setText(UiText(kTextArrangeAll));
    m_closeAll->setText(UiText(kTextCloseAll));
}

void TWindowMenu::AddChildEntry(TChildWindow* child) {
    auto* entry = new QAction(MenuCaption(child->FileName()), m_childGroup);
    entry->setCheckable(true);
    m_entryChild.insert(entry, child);
    // The child is the connection's context, so the connection ends when the child is destroyed.
    connect(entry, &QAction::triggered, child, [child] { ActivateChild(child); });
    m_menu->addAction(entry);
}

void TWindowMenu::RemoveChildEntries(const TChildWindow* child) {
    // The loop runs over a copy of the group's list, so deleting an entry, which also takes it out
    // of the group and the menu, does not disturb it.
    for (QAction* entry : ChildEntries()) {
        if (m_entryChild.value(entry) == child) {
            m_entryChild.remove(entry);
            delete entry;
        }
    }
}

QList<QAction*> TWindowMenu::ChildEntries() const {
    return m_childGroup->actions();
}

void TWindowMenu::Update() {
    // The current sub-window stays set while the frame itself is inactive, unlike the active
    // one, so the check mark does not depend on where the focus is.
    const QMdiSubWindow* current = m_area->currentSubWindow();
    const QWidget* active = current ? current->widget() : nullptr;
    for (QAction* entry : ChildEntries()) {
        const TChildWindow* child = m_entryChild.value(entry);
        // The guarded pointer of a destroyed child reads null and never matches; with no current
        // sub-window, every entry is unchecked.
        entry->setChecked(active && child == active);
    }
    m_closeAll->setEnabled(!m_area->subWindowList().isEmpty());
}

void TWindowMenu::Cascade() {
    m_area->cascadeSubWindows();
}

void TWindowMenu::Tile(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    // Each edge is computed from the whole size, so the cells meet exactly and the last one
    // reaches the end: a height of 100 with 3 windows gives rows 0–33, 33–66 and 66–100.
    const QRect area = m_area->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        QRect cell;
        if (orientation == Qt::Horizontal) {
            const int top = area.height() * i / count;
            const int bottom = area.height() * (i + 1) / count;
            cell = QRect(0, top, area.width(), bottom - top);
        } else {
            const int left = area.width() * i / count;
            const int right = area.width() * (i + 1) / count;
            cell = QRect(left, 0, right - left, area.height());
        }
        // A maximised window is restored first, so that it takes the cell's size.
        windows[i]->showNormal();
        windows[i]->setGeometry(cell);
    }
}

void TWindowMenu::MinimizeAll() {
    const QList<QMdiSubWindow*> windows = m_area->subWindowList();
    // subWindowList is in creation order by default, so the newest child goes first.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->showMinimized();
}

void TWindowMenu::CloseAll() {
    const QList<QMdiSubWindow*> windows = m_area->subWindowList();
    // A child may refuse to close; its window then stays open and the loop goes on.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        (*it)->close();
}

void TWindowMenu::ActivateChild(TChildWindow* child) {
    QMdiSubWindow* window = SubWindowOf(child);
    if (!window)
        return;
    // Restoring before activation brings a minimised or maximised child back at normal size.
    window->showNormal();
    window->mdiArea()->setActiveSubWindow(window);
}
