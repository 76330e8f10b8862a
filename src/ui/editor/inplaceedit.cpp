/*
 * Holds the key tests shared by the editors, and the in-place edit box. In the box, Enter commits,
 * Esc cancels, and losing the focus commits unless the loss is only for a while. Every ending goes
 * through Finish, which emits Committed when committing, then hides the box and emits Closed.
 */
#include "editor/inplaceedit.h"

#include <QKeyEvent>

bool HasNoModifier(const QKeyEvent* event) {
    // KeypadModifier is masked out because the keypad Enter carries it; Shift+Enter or Ctrl+Enter
    // fails the test.
    return (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool IsPlainEnter(const QKeyEvent* event) {
    return HasNoModifier(event) &&
           (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
}

bool IsPlainEscape(const QKeyEvent* event) {
    return HasNoModifier(event) && event->key() == Qt::Key_Escape;
}

TInPlaceEdit::TInPlaceEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
    hide();
}

void TInPlaceEdit::Open(const QString& text) {
    // A second Open does not overwrite the text being typed.
    if (IsOpen()) {
        return;
    }
    setText(text);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TInPlaceEdit::keyPressEvent(QKeyEvent* event) {
    if (IsPlainEnter(event)) {
        Finish(true, true);
        return;
    }
    if (IsPlainEscape(event)) {
        Finish(false, true);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TInPlaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup (the box's own context menu) or another application takes the keyboard for a
    // while only; the edit goes on when the focus comes back.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason ||
        !IsOpen()) {
        return;
    }
    Finish(true, false);
}

void TInPlaceEdit::Finish(bool commit, bool byKey) {
    // Hiding the focused box can take its focus away and re-enter here through focusOutEvent; the
    // flag stops a second Committed and Closed.
    if (m_finishing) {
        return;
    }
    m_finishing = true;
    if (commit) {
        emit Committed(text());
    }
    hide();
    emit Closed(byKey);
    m_finishing = false;
}
