/*
 * A two-column table model over a vector of TListEntry, a delegate that can draw sibling position
 * numbers over the icons, and a tree view used as a flat list that edits captions and starts drags
 * of nodes. The model never changes nodes: a caption edit is only emitted as CaptionEdited for its
 * owner to apply. Rows are replaced with Reset or changed one at a time with Insert and Remove,
 * each wrapped in the matching begin and end notifications. The "up one level" row points at the
 * owner's parent category and is kept apart by IsUpOneLevel, so RowOf never returns it and the
 * delegate draws no number on it.
 */
#include "editor/categorylist.h"

#include "editor/editoricons.h"
#include "editor/nodedrag.h"
#include "model/category.h"
#include "model/program.h"

#include <QApplication>
#include <algorithm>
#include <QDrag>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>

bool IsUpOneLevel(const TListEntry& entry) {
    // The icon alone does not make the row: the node must also be a category and be the owner's
    // parent.
    return entry.icon == kIconUpOneLevel && entry.owner != nullptr && entry.node != nullptr &&
           entry.node->GetKind() == NODE_CATEGORY &&
           static_cast<CProgramNode*>(entry.node) == entry.owner->GetParent();
}

CProgramNode* ParentCategory(const CNodeType* node) {
    // The node must be a category or a program; the cast follows GetKind without a further check.
    return node->GetKind() == NODE_CATEGORY ? static_cast<const CProgramNode*>(node)->GetParent()
                                            : static_cast<const CProgram*>(node)->GetCategory();
}

int SiblingPosition(const CNodeType* node) {
    // Counting is 1-based back along the GetPrev chain: the third node of its chain gives 3. Each
    // call walks the chain, once per painted row.
    int position = 1;
    if (node->GetKind() == NODE_CATEGORY) {
        for (auto* c = static_cast<const CProgramNode*>(node)->GetPrev(); c != nullptr;
             c = c->GetPrev()) {
            ++position;
        }
    } else {
        for (auto* p = static_cast<const CProgram*>(node)->GetPrev(); p != nullptr;
             p = p->GetPrev()) {
            ++position;
        }
    }
    return position;
}

TCategoryListModel::TCategoryListModel(QObject* parent) : QAbstractTableModel(parent) {}

int TCategoryListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent index has no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int TCategoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TCategoryListModel::data(const QModelIndex& index, int role) const {
    // Rows past the end return an empty QVariant.
    if (!index.isValid() || index.row() >= Count()) {
        return {};
    }
    const TListEntry& entry = Entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return index.column() == 0 ? entry.caption : entry.typeText;
    case Qt::DecorationRole:
        if (index.column() == 0) {
            // The icon shows in the name column only and includes the entry's tick state.
            return EntryIcon(entry.icon, entry.ticked);
        }
        break;
    case Qt::ForegroundRole:
        if (entry.cut) {
            // Cut entries are drawn in the palette's disabled text colour.
            return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant TCategoryListModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        // Any section other than 0 gets the type header.
        return section == 0 ? m_nameHeader : m_typeHeader;
    }
    return {};
}

Qt::ItemFlags TCategoryListModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    const TListEntry& entry = Entry(index.row());
    // Only the name column of a row with a node and without the up-one-level icon can be edited.
    if (index.column() == 0 && entry.node != nullptr && entry.icon != kIconUpOneLevel) {
        flags |= Qt::ItemIsEditable;
    }
    return flags;
}

bool TCategoryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != 0) {
        return false;
    }
    // Nothing is stored here; the entry keeps its old caption until the owner changes it and calls
    // Changed. Returning true still tells the view that the edit was taken.
    emit CaptionEdited(index.row(), value.toString());
    return true;
}

void TCategoryListModel::SetHeaders(const QString& name, const QString& type) {
    m_nameHeader = name;
    m_typeHeader = type;
    // Both columns' headers are announced as changed.
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

void TCategoryListModel::Reset(std::vector<TListEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

void TCategoryListModel::Append(const TListEntry& entry) {
    Insert(Count(), entry);
}

void TCategoryListModel::Insert(int row, const TListEntry& entry) {
    // An out-of-range row is clamped, so Insert(-3, e) prepends and any row past the end appends.
    row = std::clamp(row, 0, Count());
    beginInsertRows(QModelIndex(), row, row);
    m_entries.insert(m_entries.begin() + row, entry);
    endInsertRows();
}

void TCategoryListModel::Remove(int row) {
    // An out-of-range row is ignored without a notification.
    if (row < 0 || row >= Count()) {
        return;
    }
    beginRemoveRows(QModelIndex(), row, row);
    m_entries.erase(m_entries.begin() + row);
    endRemoveRows();
}

int TCategoryListModel::RowOf(const CNodeType* node) const {
    for (int row = 0; row < Count(); ++row) {
        const TListEntry& entry = Entry(row);
        // A null node never matches, and the up-one-level row is skipped even when its node is the
        // one asked for.
        if (entry.node == node && node != nullptr && !IsUpOneLevel(entry)) {
            return row;
        }
    }
    return -1;
}

int TCategoryListModel::UpOneLevelRow() const {
    for (int row = 0; row < Count(); ++row) {
        if (IsUpOneLevel(Entry(row))) {
            return row;
        }
    }
    return -1;
}

void TCategoryListModel::Changed(int row) {
    // Both columns of the row are announced, so the caption and the type text repaint.
    emit dataChanged(index(row, 0), index(row, 1));
}

void TCategoryListModel::ChangedAll() {
    // An empty list sends nothing, since index(-1, 0) would be invalid.
    if (Count() > 0) {
        emit dataChanged(index(0, 0), index(Count() - 1, 1));
    }
}

TCategoryListDelegate::TCategoryListDelegate(TCategoryListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model) {}

void TCategoryListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    // The base class paints the row first; the number is drawn over its icon.
    QStyledItemDelegate::paint(painter, option, index);
    // Numbers appear only when the model asks for them, and only in the name column.
    if (!m_model->PositionNumbers() || index.column() != 0) {
        return;
    }
    const TListEntry& entry = m_model->Entry(index.row());
    if (entry.node == nullptr || IsUpOneLevel(entry)) {
        return;
    }
    // The number stands in the picture's half of the icon (the tick keeps its slot).
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, widget);
    // The left edge moves by kEditorIconSize, past the first slot of the view's 2 *
    // kEditorIconSize + 2 wide icon.
    icon.setLeft(icon.left() + kEditorIconSize + 2 - 2);
    painter->save();
    painter->setFont(option.font);
    // The pen follows the row's state: the disabled group for cut entries, highlighted text on a
    // selected row.
    painter->setPen(option.palette.color(entry.cut ? QPalette::Disabled : QPalette::Normal,
                                         option.state & QStyle::State_Selected
                                             ? QPalette::HighlightedText
                                             : QPalette::Text));
    painter->drawText(icon.adjusted(1, 1, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      QString::number(SiblingPosition(entry.node)));
    painter->restore();
}

QWidget* TCategoryListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // A QLineEdit editor gets a fixed object name; any other editor is returned unchanged.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setObjectName(QStringLiteral("ListCaptionEditor"));
    }
    return editor;
}

TCategoryListView::TCategoryListView(TCategoryListModel* model, QWidget* parent)
    : QTreeView(parent), m_model(model) {
    setModel(model);
    setItemDelegate(new TCategoryListDelegate(model, this));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Editing starts only by clicking a row that is already selected, or through EditRow.
    setEditTriggers(QAbstractItemView::SelectedClicked);
    // The icon size holds two icon slots two pixels apart, as the delegate's number placement
    // expects.
    setIconSize(QSize(2 * kEditorIconSize + 2, kEditorIconSize));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    // ResizeToContents measures at most 200 rows when sizing the name column.
    header()->setResizeContentsPrecision(200);
    header()->setSectionsMovable(false);
}

int TCategoryListView::SelectedRow() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    // Under single selection this is the one selected row, or -1 when nothing is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TCategoryListView::SelectRow(int row) {
    // An out-of-range row clears the selection instead of selecting nothing silently.
    if (row < 0 || row >= m_model->Count()) {
        clearSelection();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                 QItemSelectionModel::Rows);
    scrollTo(index);
}

QWidget* TCategoryListView::CaptionEditor() const {
    // The editor is looked up on the current index only while a row is being edited.
    return IsEditing() ? indexWidget(currentIndex()) : nullptr;
}

void TCategoryListView::EditRow(int row) {
    // An out-of-range row is ignored; otherwise the row becomes current and is scrolled into view
    // before the edit starts.
    if (row < 0 || row >= m_model->Count()) {
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    setCurrentIndex(index);
    scrollTo(index);
    edit(index);
}

void TCategoryListView::startDrag(Qt::DropActions supportedActions) {
    (void)supportedActions;
    std::vector<CNodeType*> nodes;
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // Rows are sorted so the dragged nodes keep the list's order whatever the order of selection.
    std::sort(rows.begin(), rows.end());
    for (int row : rows) {
        nodes.push_back(m_model->Entry(row).node);
    }
    // Without a selected row no drag starts.
    if (nodes.empty()) {
        return;
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(new TNodeDragData(this, std::move(nodes)));
    const TListEntry& first = m_model->Entry(rows.front());
    // The drag picture is the first row's icon, or the program icon when that icon is negative.
    drag->setPixmap(EditorIconPixmap(first.icon >= 0 ? first.icon : kIconProgram));
    // Only a move is offered, whatever the supported actions passed in.
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}
