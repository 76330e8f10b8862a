#pragma once

// A single-line edit box opened over a control to change one of its texts in place. It is
// hidden until opened; Enter commits, Esc closes it without committing, and losing the focus
// while open commits (a click elsewhere keeps the typed text).

#include <QLineEdit>

class QKeyEvent;

// True when the key event carries no modifier (the keypad's own flag aside).
bool HasNoModifier(const QKeyEvent* event);

// Enter (the main key or the keypad's) or Esc pressed with no modifier held.
bool IsPlainEnter(const QKeyEvent* event);
bool IsPlainEscape(const QKeyEvent* event);

class TInPlaceEdit : public QLineEdit {
    Q_OBJECT
public:
    // Frameless, hidden; the owner places it and sets its length limit.
    explicit TInPlaceEdit(QWidget* parent);

    // Shown (the control it edits may itself be hidden meanwhile).
    bool IsOpen() const { return !isHidden(); }
    // Nothing when already open; otherwise shows the text wholly selected and takes the focus.
    void Open(const QString& text);

signals:
    // The edit ends: Committed (Enter, focus lost) or not (Esc), then the box is hidden.
    // byKey tells an ending by Enter or Esc, after which the owner takes the focus back, from
    // an ending because the focus went elsewhere, where it stays.
    void Committed(const QString& text);
    void Closed(bool byKey);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Finish(bool commit, bool byKey);

    bool m_finishing = false;
};
