/*
 * Frames one bar graph of a subprogram as a fixed-width widget. A title with a close button, the
 * maximum caption, the display and the minimum caption are stacked inside a three-pixel bevelled
 * border. Edited captions are written back to the graph as UTF-8 while one is attached. CloseGraph
 * and Retire detach the graph from both the widget and the display. The subclasses differ only in
 * the display they install and its numbers, and installing a display widens the control to fit the
 * widest label.
 */
#include "editor/bargrafcontrol.h"

#include "editor/bargrafdisplay.h"
#include "editor/bargraftextpanel.h"
#include "imaging/builtinpictures.h"
#include "model/bargraf.h"

#include <QEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor kTitleColor(128, 128, 255);
const QColor kCaptionColor(186, 234, 252);
constexpr int kCloseButtonWidth = 16;
// Outer bevel, border and inner bevel, one pixel each.
constexpr int kFrameWidth = 3;

} // namespace

TControlBarGraf::TControlBarGraf(QWidget* cell, CPodprogramBarGraf* graph)
    : QWidget(nullptr), m_cell(cell), m_graph(graph), m_color(palette().color(QPalette::Button)) {
    setFocusPolicy(Qt::ClickFocus);
    setFixedWidth(kWidth);
    if (cell != nullptr) {
        // The control has no parent widget, so it lives until its cell is destroyed; when no cell
        // is given, nothing here deletes it.
        connect(cell, &QObject::destroyed, this, [this] { delete this; });
    }

    m_title = new TBarGrafTextPanel(kTitleColor, this);
    m_maxCaption = new TBarGrafTextPanel(kCaptionColor, this);
    m_minCaption = new TBarGrafTextPanel(kCaptionColor, this);

    m_closeButton = new QToolButton(m_title);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setIcon(QIcon(QPixmap::fromImage(BuiltinPicture(QStringLiteral("CLOSE"), 16))));
    m_closeButton->setIconSize(QSize(14, 14));
    // The button is as high as a text panel, so it fits inside the title row.
    m_closeButton->resize(kCloseButtonWidth, TBarGrafTextPanel::kHeight);
    m_title->AttachRightButton(m_closeButton);
    connect(m_closeButton, &QToolButton::clicked, this, &TControlBarGraf::CloseGraph);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kFrameWidth, kFrameWidth, kFrameWidth, kFrameWidth);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_maxCaption);
    // The display goes here (InstallDisplay).
    layout->addWidget(m_minCaption);

    // A null graph leaves the captions empty; the handlers below check again, because the graph
    // can be detached later.
    if (m_graph != nullptr) {
        m_title->SetCaption(QString::fromUtf8(m_graph->GetName()));
        m_maxCaption->SetCaption(QString::fromUtf8(m_graph->GetMaxCaption()));
        m_minCaption->SetCaption(QString::fromUtf8(m_graph->GetMinCaption()));
    }
    connect(m_title, &TBarGrafTextPanel::TextCommitted, this, [this](const QString& text) {
        if (m_graph != nullptr) {
            m_graph->SetName(text.toUtf8().toStdString());
        }
    });
    connect(m_maxCaption, &TBarGrafTextPanel::TextCommitted, this, [this](const QString& text) {
        if (m_graph != nullptr) {
            m_graph->SetMaxCaption(text.toUtf8().toStdString());
        }
    });
    connect(m_minCaption, &TBarGrafTextPanel::TextCommitted, this, [this](const QString& text) {
        if (m_graph != nullptr) {
            m_graph->SetMinCaption(text.toUtf8().toStdString());
        }
    });
}

void TControlBarGraf::InstallDisplay(TBarGraf* display) {
    m_display = display;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Index 2 puts the display between the maximum and minimum captions, and a stretch of 1 gives
    // it all the spare height.
    layout->insertWidget(2, display, 1);
    FitToFont();
}

void TControlBarGraf::SetDisplayColor(const QColor& color) {
    if (m_display != nullptr) {
        m_display->SetDisplayColor(color);
    }
}

void TControlBarGraf::SetColor(const QColor& color) {
    m_color = color;
    update();
}

void TControlBarGraf::CloseGraph() {
    if (m_graph == nullptr) {
        return;
    }
    // Clearing m_graph first makes the early return above stop a second close of the same graph
    // and stops later caption writes.
    CPodprogramBarGraf* graph = m_graph;
    m_graph = nullptr;
    if (m_display != nullptr) {
        m_display->ForgetGraph();
    }
    graph->Remove();
    if (m_cell != nullptr) {
        m_cell->update();
    }
    hide();
    emit Closed(this);
}

void TControlBarGraf::Retire() {
    // Unlike CloseGraph, this leaves the graph itself in place and emits nothing: it only drops
    // the link and hides the control.
    m_graph = nullptr;
    if (m_display != nullptr) {
        m_display->ForgetGraph();
    }
    hide();
}

int TControlBarGraf::AxisXFor(const TBarGraf& display) const {
    // The value texts end 4 pixels left of the axis and the scale captions 6.
    const int textWidth = QFontMetrics(display.font()).horizontalAdvance(display.WidestLabel());
    // A widest label 60 pixels wide gives an axis at 66 when that exceeds kAxisX; a narrower label
    // keeps kAxisX.
    return std::max(kAxisX, textWidth + 6);
}

void TControlBarGraf::FitToFont() {
    if (m_display == nullptr) {
        return;
    }
    // The room right of the axis, where the value names stand, stays as it is.
    const int axisX = AxisXFor(*m_display);
    m_display->SetAxisX(axisX);
    // The control widens by as much as the axis moves: an axis 10 pixels past kAxisX makes the
    // width kWidth + 10.
    setFixedWidth(kWidth + axisX - kAxisX);
}

void TControlBarGraf::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colors = palette();
    const QColor light = colors.color(QPalette::Light);
    const QColor shadow = colors.color(QPalette::Mid);
    // A lowered outer bevel, a border in the control's colour and a raised inner bevel.
    auto bevel = [&](const QRect& r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    const QRect outer = rect();
    bevel(outer, shadow, light);
    painter.setPen(m_color);
    // A one-pixel drawRect covers width + 1, so shrinking the right and bottom by 2 puts the
    // border on the second pixel from every edge, between the two bevels.
    painter.drawRect(outer.adjusted(1, 1, -2, -2));
    bevel(outer.adjusted(2, 2, -2, -2), light, shadow);
}

void TControlBarGraf::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // A new font changes the width of the labels, so the axis and the control's width are
        // worked out again.
        FitToFont();
    }
}

void TControlBarGraf::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

TControlBarGrafCas::TControlBarGrafCas(QWidget* cell, CPodprogramBarGraf* graph)
    : TControlBarGraf(cell, graph) {
    // The time display runs from 0 to 60; the other three use 0, 100 and 100, and these numbers
    // are the only difference between the subclasses.
    InstallDisplay(new TBarGrafCas(this, 0, 60, 1, graph));
}

TControlBarGrafJehla::TControlBarGrafJehla(QWidget* cell, CPodprogramBarGraf* graph)
    : TControlBarGraf(cell, graph) {
    InstallDisplay(new TBarGrafJehla(this, 0, 100, 100, graph));
}

TControlBarGrafTeplota::TControlBarGrafTeplota(QWidget* cell, CPodprogramBarGraf* graph)
    : TControlBarGraf(cell, graph) {
    InstallDisplay(new TBarGrafTeplota(this, 0, 100, 100, graph));
}

TControlBarGrafVlhkost::TControlBarGrafVlhkost(QWidget* cell, CPodprogramBarGraf* graph)
    : TControlBarGraf(cell, graph) {
    InstallDisplay(new TBarGrafVlhkost(this, 0, 100, 100, graph));
}
