/*
 * Implements a draggable marker for one scale end of a TBarGraf. A press records an anchor. Once
 * the pointer has moved at least kDragThreshold pixels, the marker follows it and a tooltip-like
 * hint shows the value the host maps from the marker's centre. On release, that value goes to
 * RequestValue. RequestValue lets the host's OnValueChange callback adjust the value through its
 * reference, then stores the result with SetValue, which makes the host Realign its markers. The
 * hint label exists from pointer entry until leaving or release.
 */
#include "editor/scalevalue.h"

#include "editor/bargrafdisplay.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolTip>
#include <cstdlib>

// StrongFocus lets a click or Tab give the marker the focus its arrow keys need. The height is
// fixed at kHeight while the width is kept.
TScaleValue::TScaleValue(TBarGraf* host) : TMyPanel(host), m_host(host) {
    setFocusPolicy(Qt::StrongFocus);
    SetColor(host->Color());
    SetCaptionAlignment(Qt::AlignRight);
    setCursor(Qt::SplitVCursor);
    resize(width(), kHeight);
}

// Equal values return early, so the host is not realigned without a change.
void TScaleValue::SetValue(int32_t v) {
    if (v == m_value) {
        return;
    }
    m_value = v;
    if (m_host != nullptr) {
        m_host->Realign();
    }
}

void TScaleValue::EnsureHint() {
    if (m_hint != nullptr) {
        return;
    }
    // A window of the look of the toolkit's own tooltips.
    m_hint = new QLabel(this, Qt::ToolTip | Qt::BypassGraphicsProxyWidget);
    m_hint->setPalette(QToolTip::palette());
    m_hint->setFont(QToolTip::font());
    m_hint->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_hint->setMargin(2);
    m_hint->setWordWrap(true);
}

// Deleting a null pointer does nothing, so this is harmless when no hint exists.
void TScaleValue::ReleaseHint() {
    delete m_hint;
    m_hint = nullptr;
}

// The hint's right edge sits 3 pixels left of the marker's left screen edge, and its top sits half
// a marker height above the pointer. For example, with the marker's left edge at x 200, a hint 46
// wide, height 18 and the pointer at y 300, the hint is placed at (151, 291).
void TScaleValue::ShowHint(const QString& text, int pointerScreenY) {
    EnsureHint();
    m_hint->setText(text);
    // As wide as the text, wrapped between words beyond the widest hint; a single word wider
    // than that keeps its width.
    const QFontMetrics metrics(m_hint->font());
    const QRect textRect =
        metrics.boundingRect(QRect(0, 0, kHintMaxWidth, 10000), Qt::TextWordWrap, text);
    const int frame = 2 * (m_hint->frameWidth() + m_hint->margin());
    const QSize size(textRect.width() + frame, textRect.height() + frame);
    const QPoint markerLeft = mapToGlobal(QPoint(0, 0));
    m_hint->setGeometry(markerLeft.x() - 3 - size.width(), pointerScreenY - height() / 2,
                        size.width(), size.height());
    m_hint->show();
}

void TScaleValue::enterEvent(QEnterEvent* event) {
    TMyPanel::enterEvent(event);
    EnsureHint();
}

void TScaleValue::leaveEvent(QEvent* event) {
    TMyPanel::leaveEvent(event);
    ReleaseHint();
}

void TScaleValue::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        m_leftButtonDown = true;
        // The anchor is where the marker's top would be, in parent coordinates, if it were centred
        // on the pointer. For a marker at y 100, a press at local y 5 and height 18, that gives
        // 100 + 5 - 9 = 96.
        m_dragAnchor = y() + event->position().toPoint().y() - height() / 2;
    }
}

void TScaleValue::mouseMoveEvent(QMouseEvent* event) {
    if (!m_leftButtonDown || !(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const int newTop = y() + event->position().toPoint().y() - height() / 2;
    // Nothing moves until the centred top is at least kDragThreshold (10) pixels from the anchor.
    // Once dragging has begun, every move follows the pointer.
    if (!m_dragging && std::abs(m_dragAnchor - newTop) < kDragThreshold) {
        return;
    }
    m_dragging = true;
    move(x(), newTop);
    if (m_host != nullptr) {
        // The value that a release here gives.
        ShowHint(m_host->ValueLabel(m_host->YToValue(newTop + height() / 2)),
                 event->globalPosition().toPoint().y());
    }
}

void TScaleValue::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_leftButtonDown = false;
    }
    if (m_dragging && m_host != nullptr) {
        // The value is read from the marker's centre before the marker is moved back.
        const int32_t v = m_host->YToValue(y() + height() / 2);
        // Back by the distance the pointer went since the press; the host then places the
        // marker at the end it accepts.
        move(x(), m_dragAnchor - event->position().toPoint().y() + height() / 2);
        RequestValue(v);
    }
    m_dragging = false;
    ReleaseHint();
}

void TScaleValue::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const int32_t step = event->key() == Qt::Key_Up ? 1 : -1;
        // At INT32_MAX going up or INT32_MIN going down the step is skipped, so m_value + step
        // cannot overflow. Both arrow keys are consumed even when nothing changes, including when
        // there is no host or no callback.
        if (m_host != nullptr && OnValueChange &&
            !(step > 0 ? m_value == INT32_MAX : m_value == INT32_MIN)) {
            RequestValue(m_value + step);
        }
        return;
    }
    TMyPanel::keyPressEvent(event);
}

// Without a callback nothing is stored. Otherwise the value stored is whatever the callback leaves
// in v.
void TScaleValue::RequestValue(int32_t v) {
    if (!OnValueChange) {
        return;
    }
    OnValueChange(this, v);
    SetValue(v);
}
