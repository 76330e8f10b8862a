#pragma once

// The tab bar above the MDI area: one tab per child window, captioned with the child's file
// name without its folder and carrying the child. Selecting a tab by hand reports the child.

#include <QList>
#include <QPointer>
#include <QTabBar>

class TChildWindow;

class TMyTabControl : public QTabBar {
    Q_OBJECT
public:
    static constexpr int kTabHeight = 20;
    static constexpr int kInitialHeight = 25;

    explicit TMyTabControl(QWidget* parent = nullptr);

    // Appends a tab carrying the child and selects it.
    void AddChild(TChildWindow* child, const QString& caption);
    // Deletes the first tab carrying the child; nothing when there is none.
    void RemoveChild(const TChildWindow* child);
    void SelectChild(const TChildWindow* child);
    void SetChildCaption(const TChildWindow* child, const QString& caption);

    // The tab index of the child, or -1.
    int IndexOf(const TChildWindow* child) const;
    // The child of a tab; null for an index without a tab or a child already destroyed.
    TChildWindow* ChildAt(int index) const;

    // A QTabBar keeps its tabs on one row and scrolls them.
    int RowCount() const { return 1; }
    // Sets the height to rows × tab height + 5.
    void UpdateHeight();

signals:
    // The user selected the tab of this child.
    void ChildSelected(TChildWindow* child);

protected:
    QSize tabSizeHint(int index) const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Runs a change of the current tab made by code, which must not report a selection.
    template <typename F> void Quietly(F change);

    bool m_quiet = false;
    // The child of each tab, in tab order (tabs do not move).
    QList<QPointer<TChildWindow>> m_children;
};
