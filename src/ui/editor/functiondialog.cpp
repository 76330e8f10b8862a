/*
 * Lays out and runs the picker panel. Function buttons fill rows of kColumns from the top-left,
 * the OK button sits in the bottom-right corner, and the panel is fixed to the size that holds
 * them. Children are numbered with OK at 0 and the function buttons from 1 in the order they were
 * added; the buttons use these numbers for arrow-key moves. Focus changes in the whole application
 * are watched, and OnExit fires when the focus goes from the panel to a widget outside it. Keys
 * that the children pass up come out as OnKeyDown.
 */
#include "editor/functiondialog.h"

#include "editor/functionbutton.h"

#include <QApplication>
#include <QKeyEvent>

TFunctionDialog::TFunctionDialog(QWidget* owner) : QFrame(owner) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAutoFillBackground(true);

    m_ok = new TFunctionBitBtn(this);
    m_ok->resize(kButtonWidth, kButtonHeight);
    // A click on OK is reported as a plain Enter, so the listener treats a click and a key the
    // same way.
    connect(m_ok, &QPushButton::clicked, this,
            [this] { emit OnKeyDown(Qt::Key_Return, Qt::NoModifier); });
    // The focus coming to the picker goes to its OK button.
    setFocusProxy(m_ok);

    // Application-wide, because the focus can leave for any widget; FocusChanged keeps only the
    // moves from inside the panel to outside it.
    connect(qApp, &QApplication::focusChanged, this, &TFunctionDialog::FocusChanged);
    FitToContent();
}

TFunctionButton* TFunctionDialog::AddButton(int group, const QString& caption) {
    auto* button = new TFunctionButton(this);
    m_buttons.push_back(button);
    button->resize(kButtonWidth, kButtonHeight);
    button->SetGroup(group);
    button->SetCaption(caption);
    button->show();
    // Each added button refits the panel, so the size and the positions are current after every
    // AddButton.
    FitToContent();
    return button;
}

void TFunctionDialog::SetColor(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}

QWidget* TFunctionDialog::ChildAt(int index) const {
    if (index == 0) {
        return m_ok;
    }
    // Valid positions run from 0 to the button count, and position k is m_buttons[k - 1]. With 3
    // buttons, positions 1..3 give buttons 0..2 and position 4 gives null.
    if (index < 0 || index > int(m_buttons.size())) {
        return nullptr;
    }
    return m_buttons[size_t(index - 1)];
}

int TFunctionDialog::IndexOfChild(const QWidget* child) const {
    for (int i = 0; i < ChildCount(); ++i) {
        if (ChildAt(i) == child) {
            return i;
        }
    }
    return -1;
}

namespace {

// isVisibleTo the parent, so a child of a hidden picker still counts when it would show along with
// the picker.
bool CanTakeFocus(const QWidget* widget) {
    return widget->isEnabled() && widget->isVisibleTo(widget->parentWidget()) &&
           widget->focusPolicy() != Qt::NoFocus;
}

} // namespace

void TFunctionDialog::FocusEarlierChild(int from) {
    // The loop stops at 1, so the OK button is never reached from here.
    for (int i = from - 1; i >= 1; --i) {
        if (CanTakeFocus(ChildAt(i))) {
            ChildAt(i)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TFunctionDialog::FocusLaterChild(int from) {
    if (from <= 0) {
        return;
    }
    for (int i = from + 1; i < ChildCount(); ++i) {
        if (CanTakeFocus(ChildAt(i))) {
            ChildAt(i)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // No later button can take the focus, so OK gets it; this is the wrap from the last button.
    if (CanTakeFocus(m_ok)) {
        m_ok->setFocus(Qt::OtherFocusReason);
    }
}

QSize TFunctionDialog::ContentSize() const {
    const int inset = frameWidth() + kBorderWidth;
    int right = 0;
    int bottom = inset + m_ok->height();
    for (const TFunctionButton* button : m_buttons) {
        right = std::max(right, button->geometry().right() + 1);
        bottom = std::max(bottom, button->geometry().bottom() + 1);
    }
    // Width is the buttons' right edge, plus a gap of one button width, plus OK's width. With
    // frame 1: right = 2 + 5 * 21 = 107, so the width is 21 + 107 + 21 = 149. Height is the lower
    // of the OK row and the last button row, plus the border and the frame.
    return QSize(kButtonWidth + right + m_ok->width(), bottom + kBorderWidth + frameWidth());
}

void TFunctionDialog::PlaceChildren() {
    const int inset = frameWidth() + kBorderWidth;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const int column = int(i) % kColumns;
        const int row = int(i) / kColumns;
        m_buttons[i]->move(inset + column * kButtonWidth, inset + row * kButtonHeight);
    }
    // OK depends on the current size, which is why it is placed again after every resize.
    m_ok->move(width() - inset - m_ok->width(), height() - inset - m_ok->height());
}

void TFunctionDialog::FitToContent() {
    // The first pass sets the button geometry that ContentSize reads; the second moves OK into the
    // corner of the new size.
    PlaceChildren();
    // Fixed: no resize from outside can make it anything else.
    setFixedSize(ContentSize());
    PlaceChildren();
}

void TFunctionDialog::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    PlaceChildren();
}

void TFunctionDialog::keyPressEvent(QKeyEvent* event) {
    // Keys that the children do not consume arrive here, and every one of them goes out as
    // OnKeyDown.
    emit OnKeyDown(event->key(), event->modifiers());
}

bool TFunctionDialog::Contains(const QWidget* widget) const {
    return widget != nullptr && (widget == this || isAncestorOf(widget));
}

void TFunctionDialog::FocusChanged(QWidget* old, QWidget* now) {
    // Only a move from inside to outside counts; moves within the panel, into it, or between
    // outside widgets are ignored.
    if (!Contains(old) || Contains(now)) {
        return;
    }
    // The window losing the keyboard to another one is no exit: the focus comes back here.
    if (now == nullptr && !window()->isActiveWindow()) {
        return;
    }
    emit OnExit();
}
