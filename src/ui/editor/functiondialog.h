#pragma once

// The picker of a step's additional functions: a small panel shown over the step's
// additional-functions cell, holding one picture toggle button per function in rows of five
// and an OK button in its bottom-right corner. It sizes itself to its buttons. The cell that
// shows it listens to its key and exit signals: Enter or Esc hands the focus back to the cell,
// and the focus leaving the picker is the moment to store the buttons' states.

#include <QFrame>
#include <vector>

class TFunctionBitBtn;
class TFunctionButton;

class TFunctionDialog : public QFrame {
    Q_OBJECT
public:
    static constexpr int kButtonWidth = 21;
    static constexpr int kButtonHeight = 21;
    static constexpr int kColumns = 5;
    // Between the raised bevel and the buttons.
    static constexpr int kBorderWidth = 1;

    // A picker on owner (its parent), with its OK button and no function buttons yet.
    explicit TFunctionDialog(QWidget* owner);

    // Appends a function button of the group (0: an independent toggle; any other number: a
    // radio group) with the caption, places it and sizes the picker again.
    TFunctionButton* AddButton(int group, const QString& caption);

    const std::vector<TFunctionButton*>& Buttons() const { return m_buttons; }
    TFunctionBitBtn* OkButton() const { return m_ok; }

    // The fill behind the buttons.
    void SetColor(const QColor& color);

    // The picker's children in order: the OK button at position 0, then the function buttons.
    int ChildCount() const { return int(m_buttons.size()) + 1; }
    QWidget* ChildAt(int index) const;
    int IndexOfChild(const QWidget* child) const;
    // Moves the focus to the nearest child before position `from` that can take it, down to
    // position 1 (never to the OK button); nothing when there is none.
    void FocusEarlierChild(int from);
    // Moves the focus to the nearest child after position `from` that can take it; past the
    // last child the search goes on at position 0 (the OK button). Nothing from position 0.
    void FocusLaterChild(int from);

    // The size that holds the children, which the picker keeps: a gap of one button width
    // between the last column and the OK button.
    QSize ContentSize() const;

signals:
    // A key for the picker: Enter and Esc from its buttons, Enter for a click on OK, and every
    // key its children leave alone.
    void OnKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The focus went from the picker (or one of its buttons) to a widget outside it.
    void OnExit();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceChildren();
    void FitToContent();
    bool Contains(const QWidget* widget) const;
    void FocusChanged(QWidget* old, QWidget* now);

    TFunctionBitBtn* m_ok;
    std::vector<TFunctionButton*> m_buttons;
};
