#pragma once

// The Window menu: arranging the children of the MDI area, closing them all, and one radio
// entry per child that activates it.

#include <QHash>
#include <QObject>
#include <QPointer>

class QAction;
class QActionGroup;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class TChildWindow;

class TWindowMenu : public QObject {
    Q_OBJECT
public:
    // Fills the menu with the arrange and close-all entries; child entries follow them.
    TWindowMenu(QMenu* menu, QMdiArea* area);

    QMenu* Menu() const { return m_menu; }

    // Sets the captions of the fixed entries from the catalogue.
    void SetCaptions();

    // Appends a radio entry captioned with the child's file name as opened.
    void AddChildEntry(TChildWindow* child);
    // Deletes every entry of this child.
    void RemoveChildEntries(const TChildWindow* child);
    // The entries of the children, in menu order.
    QList<QAction*> ChildEntries() const;

    // Checks the entry of the active child and unchecks the others; enables "Close all" only
    // when a child exists. Runs whenever the menu is about to show.
    void Update();

    void Cascade();
    // Horizontal: the windows one above the other, each as wide as the area; vertical: side
    // by side, each as high as the area. Minimised windows stay where they are.
    void Tile(Qt::Orientation orientation);
    // Both run from the last child to the first.
    void MinimizeAll();
    void CloseAll();

    // Restores the child's window to normal size and makes it the active one.
    static void ActivateChild(TChildWindow* child);

private:
    QMenu* m_menu;
    QMdiArea* m_area;
    QAction* m_cascade;
    QAction* m_tileHorizontally;
    QAction* m_tileVertically;
    QAction* m_minimizeAll;
    QAction* m_arrangeAll;
    QAction* m_closeAll;
    QActionGroup* m_childGroup;
    // The child each entry of m_childGroup stands for.
    QHash<const QAction*, QPointer<TChildWindow>> m_entryChild;
};
