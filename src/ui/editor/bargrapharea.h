#pragma once

// The editor's bar-graph area: the bar-graph controls of the shown program's steps stand in
// one row, side by side from the left, in a box that scrolls sideways when they do not fit.

#include <QScrollArea>

class QHBoxLayout;

class TBarGraphArea : public QScrollArea {
    Q_OBJECT
public:
    explicit TBarGraphArea(QWidget* parent = nullptr);

    // Appends the control at the right end of the row and makes it a child of the row; the
    // caller keeps owning it (destroying it takes it out of the row).
    void AddControl(QWidget* control);
    // The controls in the row, left to right.
    QList<QWidget*> Controls() const;

private:
    QWidget* m_row;
    QHBoxLayout* m_layout;
};
