/*
 * Implements the in-place editors a step cell opens: a line box, a time box built on it, and a
 * drop-down of pictures with its item delegate. Each editor keeps the ICellEditorHost it was made
 * with and reports to it rather than acting itself: Enter and Esc call ReturnFocusToCell, Tab and
 * Shift+Tab call EditorTab, and losing the focus for any reason but a popup calls EditorLeft,
 * where the value is committed. The time box keeps its own one-step undo text, because it writes
 * each digit with setText, which clears QLineEdit's undo history. The picture list stores each
 * item's picture under its own role, which both the delegate and the closed list's painting read
 * back.
 */
#include "editor/stepcelleditors.h"

#include "editor/inplaceedit.h"
#include "editor/stepcells.h"
#include "imaging/colors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStylePainter>

namespace {

// Role of each item's QPixmap; one past Qt::UserRole, where addItem stores the item's value, so
// the two never overwrite each other.
constexpr int kPictureRole = Qt::UserRole + 1;

// Positions of the time box: hour digits 0 and 1, the colon 2, minute digits 3 and 4.
constexpr int kLastTimePosition = 4;

} // namespace

// ---- Value box -----------------------------------------------------------------------------

TCellEdit::TCellEdit(ICellEditorHost& host, QWidget* parent) : QLineEdit(parent), m_host(host) {
    setFocusPolicy(Qt::StrongFocus);
}

void TCellEdit::UndoLastChange() {
    undo();
}

// Tab and Backtab are caught here and not in keyPressEvent, because QWidget::event uses them to
// move the focus along the chain before keyPressEvent would see them.
bool TCellEdit::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Shift+Tab may arrive as Key_Backtab or as Key_Tab with Shift held; both count as
            // backward. Returning true keeps Qt from moving the focus itself.
            m_host.EditorTab(this,
                             key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
    }
    return QLineEdit::event(event);
}

void TCellEdit::keyPressEvent(QKeyEvent* event) {
    // Enter commits nothing here; the commit follows when the cell takes the focus and
    // focusOutEvent reports EditorLeft.
    if (IsPlainEnter(event)) {
        m_host.ReturnFocusToCell(this);
        return;
    }
    if (IsPlainEscape(event)) {
        // The undo runs before the focus goes back, so the commit on focus-out stores the undone
        // text.
        UndoLastChange();
        m_host.ReturnFocusToCell(this);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TCellEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A context menu of the box takes the focus for a moment; the box stays open for it.
    if (event->reason() != Qt::PopupFocusReason) {
        m_host.EditorLeft(this);
    }
}

// ---- Time box ------------------------------------------------------------------------------

TTimeEdit::TTimeEdit(ICellEditorHost& host, QWidget* parent) : TCellEdit(host, parent) {
    // Five characters hold exactly "hh:mm".
    setMaxLength(5);
    Start(QStringLiteral("00:00"));
    // Each change moves the current text into m_beforeLastChange, so Esc reverts one typed digit:
    // with "12:00", a 3 typed at position 1 leaves current "13:00" and before "12:00", and Esc
    // sets "12:00" again.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_beforeLastChange = m_current;
        m_current = text;
    });
}

void TTimeEdit::Start(const QString& text) {
    setText(text);
    // setText has just run the textChanged handler; both texts are reset afterwards, so Esc right
    // after opening returns to the starting text and not to an earlier one.
    m_current = text;
    m_beforeLastChange = text;
    SelectPosition(0);
}

void TTimeEdit::UndoLastChange() {
    setText(m_beforeLastChange);
}

void TTimeEdit::SelectPosition(int position) {
    // One selected character marks the position the next digit replaces.
    setSelection(position, 1);
}

bool TTimeEdit::Type(QChar character) {
    const int position = selectionStart();
    QString value = text();
    // With nothing selected, selectionStart is -1 and the character is refused.
    if (position < 0 || position >= value.size()) {
        return false;
    }
    auto within = [character](char16_t first, char16_t last) {
        return character >= QChar(first) && character <= QChar(last);
    };
    int next = -1;
    switch (position) {
    case 0:
        if (!within(u'0', u'2')) {
            return false;
        }
        next = 1;
        break;
    case 1:
        // After a 2 the hours go no further than 23.
        if (!(value[0] > QChar(u'1') ? within(u'0', u'3') : within(u'0', u'9'))) {
            return false;
        }
        // Position 2 is the colon, so the selection jumps straight to the first minute digit.
        next = 3;
        break;
    case 3:
        if (!within(u'0', u'5')) {
            return false;
        }
        next = 4;
        break;
    case kLastTimePosition:
        if (!within(u'0', u'9')) {
            return false;
        }
        // After the last digit, next stays -1 and nothing is selected.
        break;
    default:
        return false;
    }
    value[position] = character;
    setText(value);
    if (next >= 0) {
        SelectPosition(next);
    } else {
        // With the cursor after the last digit and nothing selected, further digits are dropped
        // until a position is selected again.
        setCursorPosition(int(value.size()));
    }
    return true;
}

void TTimeEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Backspace and Delete are swallowed, so typing never shortens the five characters or removes
    // the colon.
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        return;
    }
    if (HasNoModifier(event)) {
        // Without a selection the cursor stands in for it: after the last digit, at 5, Left
        // selects position 4.
        const int current = hasSelectedText() ? selectionStart() : cursorPosition();
        switch (key) {
        case Qt::Key_Home:
            SelectPosition(0);
            return;
        case Qt::Key_End:
            SelectPosition(kLastTimePosition);
            return;
        case Qt::Key_Left:
            SelectPosition(std::max(current - 1, 0));
            return;
        case Qt::Key_Right:
            // Both arrows clamp to 0..4 but can select the colon at 2, where Type refuses every
            // character and beeps.
            SelectPosition(std::min(current + 1, kLastTimePosition));
            return;
        default:
            break;
        }
    }
    const QString typed = event->text();
    // Ctrl and Alt combinations are not typing, so shortcuts such as Ctrl+C fall through to the
    // line box.
    const bool printable = !typed.isEmpty() && typed[0].isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (printable) {
        // A typed character never reaches the box itself: it replaces the selected position
        // or, with nothing selected, is dropped.
        if (hasSelectedText() && !Type(typed[0])) {
            QApplication::beep();
        }
        return;
    }
    // Enter, Esc and anything else not handled above go on to TCellEdit.
    TCellEdit::keyPressEvent(event);
}

// ---- Picture list --------------------------------------------------------------------------

void TPictureItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const bool selected = option.state & QStyle::State_Selected;
    // The whole item rect is filled here, so the style's own item background never shows.
    painter->fillRect(option.rect,
                      selected ? SelectionColor : option.palette.color(QPalette::Base));
    painter->setPen(kSilver);
    painter->drawLine(option.rect.left(), option.rect.bottom(), option.rect.right(),
                      option.rect.bottom());
    DrawPictureCentred(*painter, option.rect, index.data(kPictureRole).value<QPixmap>());
}

QSize TPictureItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Items take the width they are offered and a fixed height.
    return QSize(option.rect.width(), kItemHeight);
}

TPictureList::TPictureList(ICellEditorHost& host, QWidget* parent)
    : QComboBox(parent), m_host(host) {
    setFocusPolicy(Qt::StrongFocus);
    // The delegate is parented to the list, so it is destroyed with it.
    setItemDelegate(new TPictureItemDelegate(this));
}

void TPictureList::AddItem(const QPixmap& picture, int value) {
    // The value goes under Qt::UserRole, which findData and currentData read by default.
    addItem(QString(), value);
    setItemData(count() - 1, picture, kPictureRole);
    // As many visible items as there are items, so the drop-down never needs a scroll bar.
    setMaxVisibleItems(count());
}

void TPictureList::SelectValue(int value) {
    // findData gives -1 for an unknown value, and index -1 leaves no item current, so ChosenValue
    // then returns nothing.
    setCurrentIndex(findData(value));
}

std::optional<int> TPictureList::ChosenValue() const {
    if (currentIndex() < 0) {
        return std::nullopt;
    }
    return currentData().toInt();
}

void TPictureList::showPopup() {
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    // The base class may place the drop-down over the current item; it is moved below the list.
    // With the list at y 700, height 22, a 200-pixel drop-down and the screen's available bottom
    // at 767, 722 + 200 passes 768, so it opens at 500, ending at the list's top.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (const QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // QRect::bottom is top + height - 1, hence the + 1.
        if (at.y() + popup->height() > available.bottom() + 1) {
            at.setY(mapToGlobal(QPoint(0, 0)).y() - popup->height());
        }
    }
    popup->move(at);
}

void TPictureList::hidePopup() {
    QComboBox::hidePopup();
    // The item chosen in the drop-down becomes the current one only after it closed.
    QMetaObject::invokeMethod(
        this, [this] { m_host.ReturnFocusToCell(this); }, Qt::QueuedConnection);
}

void TPictureList::paintEvent(QPaintEvent*) {
    // The frame and the arrow of the platform; the closed list shows the chosen picture alone.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Without text and icon the style draws only the frame and the arrow; the picture is drawn
    // over the edit field next.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, hasFocus() ? SelectionColor : palette().color(QPalette::Base));
    DrawPictureCentred(painter, field, currentData(kPictureRole).value<QPixmap>());
}

void TPictureList::keyPressEvent(QKeyEvent* event) {
    // Enter and Esc both just give the focus back; the focus-out then commits the current item, so
    // Esc keeps a choice made with the arrow keys.
    if (IsPlainEnter(event) || IsPlainEscape(event)) {
        m_host.ReturnFocusToCell(this);
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TPictureList::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // The open drop-down takes the focus while it shows; that is not leaving the list.
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible()) {
        m_host.EditorLeft(this);
    }
}
