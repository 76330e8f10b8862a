/*
 * Paints and drives the picker's toggle buttons and its OK button. A function button keeps apart
 * m_down, whether the function is on, and m_look, how it is drawn. A mouse press sets a pressed
 * look; the release flips m_down through SetDown, which also keeps the other members of a non-zero
 * group in step. Keys work with the picker: Enter and Space toggle, the arrows walk the focus
 * through the picker's child order, and Esc or a radio toggle is forwarded as OnKeyDown. The OK
 * button clicks on Enter and sends Left and Down back to the function buttons.
 */
#include "editor/functionbutton.h"

#include "editor/functiondialog.h"
#include "imaging/builtinpictures.h"
#include "imaging/imageops.h"
#include "widgets/mypanel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

TFunctionButton::TFunctionButton(TFunctionDialog* picker) : QWidget(picker), m_picker(picker) {
    setFocusPolicy(Qt::StrongFocus);
}

void TFunctionButton::SetDown(bool down) {
    if (down == m_down) {
        return;
    }
    if (m_group == 0) {
        m_down = down;
        SetLook(down ? kLookLatched : kLookUp);
        return;
    }
    // A radio button cannot switch itself off, so pressing the down member of a group leaves it
    // down; only another member of the group releases it.
    if (!down) {
        return;
    }
    m_down = true;
    SetLook(kLookLatched);
    // Walks every button of the picker, but unlatches only those that share this non-zero group.
    for (TFunctionButton* other : m_picker->Buttons()) {
        if (other != this && other->m_group == m_group) {
            other->m_down = false;
            other->SetLook(kLookUp);
        }
    }
}

void TFunctionButton::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void TFunctionButton::SetPicture(const QImage& picture) {
    m_picture = picture;
    update();
}

void TFunctionButton::SetLook(ELook look) {
    m_look = look;
    // repaint draws the new look at once, not at a later pass of the event loop.
    repaint();
}

void TFunctionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect();
    // The platform's focus frame is dropped; DrawFocusRect draws the focus inside the bevel below
    // instead.
    option.state &= ~QStyle::State_HasFocus;
    if (m_look == kLookPressed) {
        option.state |= QStyle::State_Sunken;
    } else if (m_look == kLookLatched) {
        option.state |= QStyle::State_On;
    } else {
        // kLookUp and kLookPressedDown are both drawn raised.
        option.state |= QStyle::State_Raised;
    }
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const QRect inner = rect().adjusted(3, 3, -3, -3);
    if (hasFocus()) {
        DrawFocusRect(painter, inner, palette().color(QPalette::Button));
    }
    if (!m_caption.isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter, m_caption);
    }
    if (!m_picture.isNull()) {
        const bool pushedIn = m_look == kLookPressed || m_look == kLookLatched;
        // Centred, and shifted one pixel right and down while pushed in or latched: a 16-pixel
        // picture in a 21 x 21 button lies at (2, 2), or at (3, 3) when pushed.
        const int x = (width() - m_picture.width()) / 2 + (pushedIn ? 1 : 0);
        const int y = (height() - m_picture.height()) / 2 + (pushedIn ? 1 : 0);
        if (isEnabled()) {
            DrawPicture(painter, x, y, m_picture);
        } else {
            // Faded, over a shadow of its negative.
            DrawPicture(painter, x + 1, y + 1, Negate(m_picture));
            DrawPicture(painter, x, y, m_picture, 100);
        }
    }
}

void TFunctionButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A down group-0 toggle shows kLookPressedDown, which is drawn raised, while it is pressed;
    // radio buttons and up toggles show the sunken kLookPressed.
    SetLook(m_group != 0 || !m_down ? kLookPressed : kLookPressedDown);
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TFunctionButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Only a release after a left press on this button has a pressed look. SetLook runs again
    // because SetDown changes nothing for a radio button that is already down, and the pressed
    // look would otherwise stay.
    if (m_look == kLookPressed || m_look == kLookPressedDown) {
        SetDown(!m_down);
        SetLook(m_down ? kLookLatched : kLookUp);
    }
}

void TFunctionButton::keyPressEvent(QKeyEvent* event) {
    // The position in the picker's child order, with OK at 0, from which the arrow keys move.
    const int index = m_picker->IndexOfChild(this);
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        SetDown(!m_down);
        // For a radio button the key is also forwarded as OnKeyDown, so the cell sees it; a
        // group-0 toggle only toggles and keeps the focus.
        if (m_group != 0) {
            emit m_picker->OnKeyDown(event->key(), event->modifiers());
        }
        return;
    case Qt::Key_Escape:
        emit m_picker->OnKeyDown(event->key(), event->modifiers());
        return;
    case Qt::Key_Left:
    case Qt::Key_Down:
        // Backward moves stop at position 1; forward moves wrap around to the OK button.
        m_picker->FocusEarlierChild(index);
        return;
    case Qt::Key_Right:
    case Qt::Key_Up:
        m_picker->FocusLaterChild(index);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TFunctionButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Repaints so that the focus rectangle appears, and in focusOutEvent below disappears.
    update();
}

void TFunctionButton::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

TFunctionBitBtn::TFunctionBitBtn(TFunctionDialog* picker) : QPushButton(picker), m_picker(picker) {
    setIcon(QIcon(QPixmap::fromImage(BuiltinPicture(QStringLiteral("OK_BUTTON"), 16))));
    setIconSize(QSize(16, 16));
    // Enter is handled by keyPressEvent, not by any default-button behaviour.
    setAutoDefault(false);
}

void TFunctionBitBtn::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Down: {
        // OK is position 0, so the search starts at ChildCount and lands on the last function
        // button that can take the focus. Right and Up fall through to QPushButton.
        int from = m_picker->IndexOfChild(this);
        if (from == 0) {
            // From the first child the search starts at the last one.
            from = m_picker->ChildCount();
        }
        m_picker->FocusEarlierChild(from);
        return;
    }
    default:
        QPushButton::keyPressEvent(event);
    }
}

void TFunctionBitBtn::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        // Uses the same inset and colour as the function buttons, so the focus looks the same on
        // both kinds of button.
        DrawFocusRect(painter, rect().adjusted(3, 3, -3, -3), palette().color(QPalette::Button));
    }
}
