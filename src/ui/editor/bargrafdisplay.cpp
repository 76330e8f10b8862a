/*
 * The display keeps its scale ends in m_scaleMin and m_scaleMax and passes every requested end
 * through the graph, which may clamp it, before the end's marker shows it. A kind's constructor
 * calls ShowGraph, which sets both ends and appends one marker per graph value. Each change of
 * scale, axis or size ends in Realign, which places the markers by ValueToY over the current
 * Scale. The scale markers get the end actually accepted back through their OnValueChange
 * reference, and the context menu's one action adds a value at the row kept when the menu opened.
 */
#include "editor/bargrafdisplay.h"

#include "editor/controlvalue.h"
#include "editor/editortext.h"
#include "editor/scalevalue.h"
#include "model/bargraf.h"
#include "imaging/colors.h"
#include "widgets/uitext.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

TBarGraf::TBarGraf(QWidget* owner, int offset, int divisor, int multiplier,
                   CPodprogramBarGraf* graph)
    : TMyPanel(owner), m_graph(graph), m_conversion{offset, divisor, multiplier} {
    // Strong focus lets a click or Tab give the display the focus, which paintEvent shows as a
    // focus rectangle.
    setFocusPolicy(Qt::StrongFocus);
    if (owner != nullptr) {
        SetColor(owner->palette().color(QPalette::Button));
    }

    m_minMarker = new TScaleValue(this);
    m_maxMarker = new TScaleValue(this);
    // v is a reference back into the marker: after the request, the end in force is written into
    // it, so a refused or clamped drag leaves the marker on the real end. With a scale of 0 to
    // 100, a request for a minimum of 120 is refused and v becomes 0 again.
    m_minMarker->OnValueChange = [this](TScaleValue*, int32_t& v) {
        SetScaleMin(v);
        v = m_scaleMin;
    };
    m_maxMarker->OnValueChange = [this](TScaleValue*, int32_t& v) {
        SetScaleMax(v);
        v = m_scaleMax;
    };
    WatchMarker(m_minMarker);
    WatchMarker(m_maxMarker);

    m_menu = new QMenu(this);
    QAction* add = m_menu->addAction(UiText(kTextAddValue));
    // The action's text is read from UiText anew each time the menu is about to show.
    connect(m_menu, &QMenu::aboutToShow, this, [add] { add->setText(UiText(kTextAddValue)); });
    // m_menuY is the row kept by contextMenuEvent, so the value lands where the menu was asked
    // for, not where the pointer is when the command is chosen.
    connect(add, &QAction::triggered, this, [this] { AddValueAt(m_menuY); });
}

void TBarGraf::ShowGraph() {
    if (m_graph == nullptr) {
        return;
    }
    SetScaleMin(m_graph->GetMin());
    const int32_t max = m_graph->GetMax();
    // The test is against the minimum the graph accepted, which may differ from GetMin only if the
    // graph clamped it.
    if (max > m_scaleMin) {
        SetScaleMax(max);
    } else {
        // A graph whose two ends are equal has no span for SetScaleMax to accept; its scale
        // is that one value rather than one reaching to the end of the numbers.
        m_scaleMax = m_scaleMin;
        ShowScaleEnd(m_maxMarker, m_scaleMax);
    }
    // Markers are appended in the graph's value order; each is placed by AddMarker's Realign.
    for (int i = 0; i < m_graph->ValueCount(); ++i) {
        AddMarker(m_graph->ValueAt(i));
    }
}

void TBarGraf::ForgetGraph() {
    // The markers stay shown; only their link to the values is dropped, so later edits reach no
    // model object.
    m_graph = nullptr;
    for (TControlValue* marker : m_valueMarkers) {
        marker->ForgetValue();
    }
}

void TBarGraf::SetScaleMin(int32_t v) {
    // The test comes before the graph is touched, so a refused value never changes the graph.
    if (v >= m_scaleMax) {
        return;
    }
    if (m_graph != nullptr) {
        m_graph->SetMin(v);
        // The graph's own result is read back, so a clamped request shows the clamped value.
        v = m_graph->GetMin();
    }
    m_scaleMin = v;
    ShowScaleEnd(m_minMarker, v);
}

void TBarGraf::SetScaleMax(int32_t v) {
    if (m_scaleMin >= v) {
        return;
    }
    if (m_graph != nullptr) {
        m_graph->SetMax(v);
        v = m_graph->GetMax();
    }
    m_scaleMax = v;
    ShowScaleEnd(m_maxMarker, v);
}

void TBarGraf::ShowScaleEnd(TScaleValue* marker, int32_t v) {
    // Both the marker's number and its caption follow the new end, and Realign moves every marker,
    // since all rows depend on the two ends.
    marker->SetValue(v);
    marker->SetCaption(ValueLabel(v));
    Realign();
    update();
}

void TBarGraf::SetAxisX(int x) {
    // An unchanged axis costs no repaint or relayout.
    if (x == m_axisX) {
        return;
    }
    m_axisX = x;
    update();
    for (TControlValue* marker : m_valueMarkers) {
        marker->SetAxisX(x);
    }
    Realign();
}

void TBarGraf::SetDisplayColor(const QColor& color) {
    SetColor(color);
    m_minMarker->SetColor(color);
    m_maxMarker->SetColor(color);
    for (TControlValue* marker : m_valueMarkers) {
        marker->SetColor(color);
    }
}

TControlValue* TBarGraf::AddMarker(CPodprogramBarGrafValue* value) {
    auto* marker = new TControlValue(this, value);
    // The new marker takes the current axis, so markers added after SetAxisX line up with the
    // others.
    marker->SetAxisX(m_axisX);
    m_valueMarkers.push_back(marker);
    WatchMarker(marker);
    marker->show();
    Realign();
    return marker;
}

void TBarGraf::AddValueAt(int y) {
    if (m_graph == nullptr) {
        return;
    }
    // The value is read from the row through the current scale; the label starts empty and the
    // name editor opened next fills it.
    CPodprogramBarGrafValue* value = m_graph->AddValue(YToValue(y), std::string());
    AddMarker(value)->OpenNameEditor();
}

int32_t TBarGraf::ToDisplay(int32_t v) const {
    return ::ToDisplay(m_conversion, v);
}

SBarScale TBarGraf::Scale() const {
    return SBarScale{0, height(), kMargin, m_scaleMin, m_scaleMax};
}

int TBarGraf::ScaleMarkerWidth() const {
    // A third of the display, but never so narrow that the value's text, which ends a little
    // left of the axis, is cut at the left.
    return std::max(width() / 3 - 4, m_axisX - 6);
}

void TBarGraf::PlaceScaleMarker(TScaleValue* marker) {
    const int32_t v = marker->Value();
    // A marker held by its left button is left where the drag put it, and an end outside the scale
    // keeps its old geometry.
    if (marker->LeftButtonDown() || v < m_scaleMin || v > m_scaleMax) {
        return;
    }
    marker->setGeometry(0, ValueToY(v) - marker->height() / 2, ScaleMarkerWidth(),
                        marker->height());
}

void TBarGraf::Realign() {
    for (TControlValue* marker : m_valueMarkers) {
        if (marker->LeftButtonDown()) {
            continue;
        }
        // Value markers span the full width; the scale markers get only ScaleMarkerWidth.
        marker->setGeometry(0, ValueToY(marker->Number()) - marker->height() / 2, width(),
                            marker->height());
    }
    PlaceScaleMarker(m_minMarker);
    PlaceScaleMarker(m_maxMarker);
}

void TBarGraf::WatchMarker(TMyPanel* marker) {
    // The display is lit while the pointer is over it, but not while it is over one of the
    // markers, which lights up on its own.
    connect(marker, &TMyPanel::OnMouseEnter, this, qOverload<>(&QWidget::update));
    connect(marker, &TMyPanel::OnMouseLeave, this, qOverload<>(&QWidget::update));
}

void TBarGraf::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    bool markerHot = m_minMarker->Hot() || m_maxMarker->Hot();
    for (const TControlValue* marker : m_valueMarkers) {
        markerHot = markerHot || (marker->isVisible() && marker->Hot());
    }
    // The fill is lightened by 25 only while the display is hot and no scale marker or visible
    // value marker is.
    const QColor fill = Hot() && !markerHot ? Lighten(Color(), 25) : Color();
    painter.fillRect(rect(), fill);

    const SBarScale scale = Scale();
    painter.setPen(Qt::black);
    // The axis runs between the two margins; a five-pixel tick is drawn at the row of each scale
    // end.
    painter.drawLine(m_axisX, scale.top + kMargin, m_axisX, scale.bottom - kMargin);
    for (const int32_t end : {m_scaleMin, m_scaleMax}) {
        if (end >= m_scaleMin && end <= m_scaleMax) {
            const int y = ValueToY(end);
            painter.drawLine(m_axisX - 2, y, m_axisX + 2, y);
        }
    }
    if (hasFocus()) {
        // The focus rectangle is inset by one pixel and drawn against the current fill.
        DrawFocusRect(painter, rect().adjusted(1, 1, -1, -1), fill);
    }
}

void TBarGraf::resizeEvent(QResizeEvent* event) {
    TMyPanel::resizeEvent(event);
    // The markers are placed again because every row depends on the display's height.
    Realign();
}

void TBarGraf::contextMenuEvent(QContextMenuEvent* event) {
    // The request is always taken here; the menu only comes where a value can be added.
    event->accept();
    // A scale of one value has no rows to choose a value from.
    if (m_scaleMin == m_scaleMax) {
        return;
    }
    const int32_t v = YToValue(event->pos().y());
    // Rows in the margins map off the scale: with a height of 200, a margin of 10 and a scale of 0
    // to 100, row 5 gives 100 * 185 / 180 = 102, so no menu.
    if (v < m_scaleMin || v > m_scaleMax) {
        return;
    }
    m_menuY = event->pos().y();
    m_menu->popup(event->globalPos());
}

void TBarGraf::mousePressEvent(QMouseEvent* event) {
    // A click takes the focus before the base class handles the press.
    setFocus(Qt::MouseFocusReason);
    TMyPanel::mousePressEvent(event);
}

void TBarGraf::enterEvent(QEnterEvent* event) {
    TMyPanel::enterEvent(event);
    // Entering and leaving repaint the display, since its fill depends on being hot.
    update();
}

void TBarGraf::leaveEvent(QEvent* event) {
    TMyPanel::leaveEvent(event);
    update();
}
