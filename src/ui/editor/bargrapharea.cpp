/*
 * A scroll area whose resizable inner widget holds a horizontal layout; controls are inserted
 * before a trailing stretch, so they pack at the left.
 */
#include "editor/bargrapharea.h"

#include <QHBoxLayout>

TBarGraphArea::TBarGraphArea(QWidget* parent) : QScrollArea(parent), m_row(new QWidget) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_layout = new QHBoxLayout(m_row);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The stretch at the end keeps the controls at the left.
    m_layout->addStretch(1);
    setWidget(m_row);
}

void TBarGraphArea::AddControl(QWidget* control) {
    // The stretch is always the last item, so count() - 1 puts the control just before it.
    m_layout->insertWidget(m_layout->count() - 1, control);
}

QList<QWidget*> TBarGraphArea::Controls() const {
    QList<QWidget*> controls;
    for (int i = 0; i < m_layout->count(); ++i) {
        // The stretch item has no widget and is skipped.
        if (QWidget* widget = m_layout->itemAt(i)->widget())
            controls.append(widget);
    }
    return controls;
}
