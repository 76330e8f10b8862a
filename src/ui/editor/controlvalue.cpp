/*
 * Implements the bar graph value marker: a panel on its host graph that mirrors one value's number
 * and name and edits them by mouse drag, arrow keys, an in-place name editor and a context menu.
 * SetValue and SetName write through to the value when there is one and update what is drawn
 * either way. SetValue also calls the host's Realign, so the host can move the marker to the new
 * number. A drag moves the marker directly and only previews the number it would give; the number
 * is set on release. PlaceChildren lays out the close button and the name editor again whenever
 * the size or the axis changes.
 */
#include "editor/controlvalue.h"

#include "editor/bargrafdisplay.h"
#include "editor/editortext.h"
#include "editor/inplaceedit.h"
#include "imaging/builtinpictures.h"
#include "model/bargraf.h"
#include "imaging/colors.h"
#include "widgets/uitext.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <cstdlib>

TControlValue::TControlValue(TBarGraf* host, CPodprogramBarGrafValue* value)
    : TMyPanel(host), m_host(host) {
    setFocusPolicy(Qt::StrongFocus);
    SetColor(host->Color());
    SetCaptionAlignment(Qt::AlignLeft);
    // Only the height is fixed here, at kHeight; the width is left as it is.
    resize(width(), kHeight);

    m_closeButton = new QToolButton(this);
    m_closeButton->setAutoRaise(true);
    m_closeButton->setFocusPolicy(Qt::NoFocus);
    m_closeButton->setIcon(QIcon(QPixmap::fromImage(BuiltinPicture(QStringLiteral("CLOSE"), 16))));
    m_closeButton->setIconSize(QSize(14, 14));
    // Hidden until the pointer enters the marker; enterEvent shows it and leaveEvent hides it
    // again.
    m_closeButton->hide();
    connect(m_closeButton, &QToolButton::clicked, this, &TControlValue::DeleteValue);

    m_menu = new QMenu(this);
    QAction* rename = m_menu->addAction(UiText(kTextRenameValue));
    QAction* remove = m_menu->addAction(UiText(kTextDeleteValue));
    // The texts are fetched again each time the menu opens, so the items always show the current
    // UiText strings.
    connect(m_menu, &QMenu::aboutToShow, this, [rename, remove] {
        rename->setText(UiText(kTextRenameValue));
        remove->setText(UiText(kTextDeleteValue));
    });
    connect(rename, &QAction::triggered, this, &TControlValue::OpenNameEditor);
    connect(remove, &QAction::triggered, this, &TControlValue::DeleteValue);

    m_nameEditor = new TInPlaceEdit(this);
    m_nameEditor->setMaxLength(kNameLength);
    connect(m_nameEditor, &TInPlaceEdit::Committed, this, &TControlValue::SetName);
    // Focus returns to the marker only when the editor was closed by a key; otherwise focus stays
    // wherever it went.
    connect(m_nameEditor, &TInPlaceEdit::Closed, this, [this](bool byKey) {
        if (byKey) {
            setFocus(Qt::OtherFocusReason);
        }
    });
    // Placed now for the starting size; resizeEvent and SetAxisX place the children again later.
    PlaceChildren();

    // Without a value the marker keeps an empty value text and its default caption.
    if (value != nullptr) {
        m_value = value;
        SetValue(value->GetV());
        SetCaption(QString::fromUtf8(value->GetN()));
    }
}

int32_t TControlValue::Number() const {
    return m_value != nullptr ? m_value->GetV() : 0;
}

// The text comes from the host's formatting. Realign then lets the host place the marker for the
// new number. Without a value, only the display changes.
void TControlValue::SetValue(int32_t v) {
    if (m_value != nullptr) {
        m_value->SetV(v);
    }
    m_valueText = m_host->ValueLabel(v);
    update();
    m_host->Realign();
}

void TControlValue::SetAxisX(int x) {
    // An unchanged axis skips the relayout and the repaint.
    if (x == m_axisX) {
        return;
    }
    m_axisX = x;
    PlaceChildren();
    update();
}

void TControlValue::SetName(const QString& name) {
    SetCaption(name);
    if (m_value != nullptr) {
        m_value->SetN(name.toUtf8().toStdString());
    }
}

void TControlValue::OpenNameEditor() {
    m_nameEditor->Open(Caption());
}

void TControlValue::DeleteValue() {
    if (m_value != nullptr) {
        // m_value is cleared before Delete runs, so Value() already returns null while the
        // deletion is under way.
        CPodprogramBarGrafValue* value = m_value;
        m_value = nullptr;
        value->Delete();
    }
    hide();
}

void TControlValue::PlaceChildren() {
    // The close button stands at the right edge, as wide as the marker is high; the name
    // editor reaches from the axis to the right edge.
    m_closeButton->setGeometry(width() - height(), 0, height(), height());
    // Example: width 200, height 18, axis at 60 puts an 18x18 button at x 182 and an editor 140
    // wide starting at x 60.
    m_nameEditor->setGeometry(m_axisX, 0, std::max(0, width() - m_axisX), height());
}

void TControlValue::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor fill = Hot() ? Lighten(Color(), 25) : Color();
    painter.fillRect(rect(), fill);
    if (hasFocus()) {
        DrawFocusRect(painter, rect().adjusted(1, 1, -1, -1), fill);
    }
    const QFontMetrics metrics(font());
    // Centres the text vertically; e.g. height 18, font height 14 and ascent 11 give a baseline at
    // 13.
    const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.setPen(palette().color(QPalette::WindowText));
    if (!m_valueText.isEmpty()) {
        // The value text ends 4 pixels left of the axis; e.g. axis 60 and a text 20 wide start it
        // at x 36.
        painter.drawText(m_axisX - metrics.horizontalAdvance(m_valueText) - 4, baseline,
                         m_valueText);
    }
    if (!Caption().isEmpty()) {
        painter.drawText(m_axisX + 4, baseline, Caption());
    }
    painter.setPen(Qt::black);
    painter.drawLine(m_axisX, 0, m_axisX, height() - 1);
    // A 5-pixel tick across the axis at the marker's middle.
    painter.drawLine(m_axisX - 2, height() / 2, m_axisX + 2, height() / 2);
}

void TControlValue::resizeEvent(QResizeEvent* event) {
    TMyPanel::resizeEvent(event);
    PlaceChildren();
}

void TControlValue::enterEvent(QEnterEvent* event) {
    TMyPanel::enterEvent(event);
    // During a drag the close button stays hidden; the release shows it again.
    if (!m_dragging) {
        m_closeButton->show();
    }
    update();
}

void TControlValue::leaveEvent(QEvent* event) {
    TMyPanel::leaveEvent(event);
    m_closeButton->hide();
    update();
}

void TControlValue::mousePressEvent(QMouseEvent* event) {
    // While the name is being edited, presses neither take focus nor start a drag.
    if (m_nameEditor->IsOpen()) {
        return;
    }
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    if (event->button() == Qt::LeftButton) {
        m_leftButtonDown = true;
        // The top that would centre the marker on the pointer.
        m_dragAnchor = y() + event->position().toPoint().y() - height() / 2;
    }
}

// Works in the host's coordinates: y() plus the pointer's y inside the marker.
void TControlValue::mouseMoveEvent(QMouseEvent* event) {
    if (!m_leftButtonDown || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const int pointerY = y() + event->position().toPoint().y(); // in the host
    const int newTop = pointerY - height() / 2;
    // Example: an anchor of 96 with a new top of 103 is 7 away, below kDragThreshold, so nothing
    // moves; at 106 the drag starts. Once dragging, every move counts.
    if (!m_dragging && std::abs(m_dragAnchor - newTop) < kDragThreshold) {
        return;
    }
    // Outside the scale the marker stays put, and a drag that has not begun does not start.
    if (m_host->ZoneOf(pointerY) != EScaleZone::Inside) {
        return;
    }
    m_closeButton->hide();
    if (!m_dragging) {
        // Over its neighbours while it passes them, and afterwards.
        raise();
    }
    m_dragging = true;
    move(x(), newTop);
    // The value that a release here gives.
    m_valueText = m_host->ValueLabel(m_host->YToValue(pointerY));
    update();
}

void TControlValue::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_leftButtonDown = false;
    }
    if (!m_dragging) {
        return;
    }
    const int pointerY = y() + event->position().toPoint().y();
    // A release below or above the scale clamps to its minimum or maximum. Inside it, the
    // pointer's height is turned into a number.
    switch (m_host->ZoneOf(pointerY)) {
    case EScaleZone::Below:
        SetValue(m_host->ScaleMin());
        break;
    case EScaleZone::Above:
        SetValue(m_host->ScaleMax());
        break;
    case EScaleZone::Inside:
        SetValue(m_host->YToValue(pointerY));
        break;
    }
    m_dragging = false;
    m_closeButton->show();
}

void TControlValue::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OpenNameEditor();
    }
}

void TControlValue::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (IsPlainEnter(event)) {
        OpenNameEditor();
        return;
    }
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // Computed in 64 bits, so a step past the int32 limits cannot overflow. A step outside the
        // scale is ignored: with a maximum of 100 and a number of 100, Up does nothing.
        const int64_t v = int64_t{Number()} + (key == Qt::Key_Up ? 1 : -1);
        if (v >= m_host->ScaleMin() && v <= m_host->ScaleMax()) {
            SetValue(static_cast<int32_t>(v));
        }
        return;
    }
    TMyPanel::keyPressEvent(event);
}

void TControlValue::contextMenuEvent(QContextMenuEvent* event) {
    // Accepted so that the event does not reach the host as well.
    event->accept();
    m_menu->popup(event->globalPos());
}
