#pragma once

// The in-place editors a step cell opens over itself: the value box, the time box and the
// drop-down list of pictures. Only one is open at a time; it reports to the step list that
// opened it.

#include <QComboBox>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <optional>

class QPixmap;

// What an open editor tells the step list that opened it.
class ICellEditorHost {
public:
    virtual ~ICellEditorHost() = default;
    // Each names the editor that reports; a report of an editor that is no longer the open
    // one is ignored.
    // Enter or Esc: the cell takes the focus back, which closes the editor.
    virtual void ReturnFocusToCell(QWidget* editor) = 0;
    // The editor lost the focus (Enter, Esc, a click elsewhere): its value is committed.
    virtual void EditorLeft(QWidget* editor) = 0;
    // Tab or Shift+Tab: the editor closes and the next or the previous cell takes the focus.
    virtual void EditorTab(QWidget* editor, bool forward) = 0;
};

// The box of a text or number cell. Enter gives the focus back to the cell; Esc first undoes
// the box's last change. Losing the focus commits.
class TCellEdit : public QLineEdit {
    Q_OBJECT
public:
    TCellEdit(ICellEditorHost& host, QWidget* parent);

protected:
    ICellEditorHost& Host() const { return m_host; }
    // Esc: undo the last change of the box.
    virtual void UndoLastChange();

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ICellEditorHost& m_host;
};

// The time box: five characters "hh:mm" typed digit by digit over the selected position,
// each position accepting only the digits that keep a time of day; the selection moves on by
// itself. Backspace and Delete do nothing.
class TTimeEdit : public TCellEdit {
    Q_OBJECT
public:
    TTimeEdit(ICellEditorHost& host, QWidget* parent);

    // Shows the text with the first hour digit selected; the text to undo to is this one.
    void Start(const QString& text);

protected:
    void UndoLastChange() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SelectPosition(int position);
    // A typed character over the selected position; false when it is refused.
    bool Type(QChar character);

    QString m_current;
    QString m_beforeLastChange;
};

// Draws the items of a picture list: the item's picture centred, on the selection colour when
// selected, with a silver line under each item of the open list.
class TPictureItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kItemHeight = 20;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The drop-down list of the mode and fan-speed cells: items of pictures without text, each
// carrying its value. Closing the drop-down (by a choice, Esc or a click elsewhere) gives the
// focus back to the cell once the choice has been taken; losing the focus commits the chosen
// item.
class TPictureList : public QComboBox {
    Q_OBJECT
public:
    TPictureList(ICellEditorHost& host, QWidget* parent);

    void AddItem(const QPixmap& picture, int value);
    // Selects the item of the value, or none when no item carries it.
    void SelectValue(int value);
    // The value of the chosen item, or nothing when none is chosen.
    std::optional<int> ChosenValue() const;

    // The items drop down below the cell (above it where the screen ends), whichever the
    // current one.
    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ICellEditorHost& m_host;
};
