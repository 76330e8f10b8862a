#pragma once

// The category list of the program editor: the contents of one category (or the hits of a find)
// as a model of plain entries and a report-style view with the name and type columns. Entries
// are cheap (a node reference, the caption and a few flags), so a list of tens of thousands of
// entries fills and scrolls quickly.

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <vector>

class CNodeType;
class CProgramNode;

struct TListEntry {
    // The category or program; null once a drop moved it away.
    CNodeType* node = nullptr;
    // The category whose listing the entry belongs to; null for a find hit. The up-one-level
    // entry is the one whose owner is not its node's parent.
    CProgramNode* owner = nullptr;
    QString caption;
    QString typeText;
    int icon = -1;
    bool ticked = false;
    // Cut and not yet pasted: drawn greyed.
    bool cut = false;
};

class TCategoryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TCategoryListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // An edited caption is not stored here: CaptionEdited asks the window what to keep.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void SetHeaders(const QString& name, const QString& type);
    // Replaces every entry at once.
    void Reset(std::vector<TListEntry> entries);
    void Clear() { Reset({}); }
    void Append(const TListEntry& entry);
    void Insert(int row, const TListEntry& entry);
    void Remove(int row);

    int Count() const { return int(m_entries.size()); }
    const TListEntry& Entry(int row) const { return m_entries[size_t(row)]; }
    // Changes an entry in place and repaints it.
    template <typename F> void Change(int row, F change) {
        change(m_entries[size_t(row)]);
        Changed(row);
    }
    // The row of the entry of a node (the up-one-level entry does not count), or -1.
    int RowOf(const CNodeType* node) const;
    // The row of the up-one-level entry, or -1.
    int UpOneLevelRow() const;
    // Repaints every entry (after ticks or cut marks changed).
    void ChangedAll();

    // Solvek documents: programs have no icon; the list draws position numbers instead.
    void SetPositionNumbers(bool on) { m_positionNumbers = on; }
    bool PositionNumbers() const { return m_positionNumbers; }

signals:
    void CaptionEdited(int row, const QString& text);

private:
    void Changed(int row);

    std::vector<TListEntry> m_entries;
    QString m_nameHeader;
    QString m_typeHeader;
    bool m_positionNumbers = false;
};

// True for the up-one-level entry ("..").
bool IsUpOneLevel(const TListEntry& entry);
// The node's position among its siblings of the same sort, counted from 1.
int SiblingPosition(const CNodeType* node);
// The category a category or a program stands in; null for the root.
CProgramNode* ParentCategory(const CNodeType* node);

// Draws the position numbers of a Solvek list at the icon's place.
class TCategoryListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    TCategoryListDelegate(TCategoryListModel* model, QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;

private:
    TCategoryListModel* m_model;
};

// The list view: one selected entry at a time, whole rows, drags of the selected entries as
// TNodeDragData.
class TCategoryListView : public QTreeView {
    Q_OBJECT
public:
    TCategoryListView(TCategoryListModel* model, QWidget* parent);
    TCategoryListModel* Model() const { return m_model; }
    // The selected row, or -1.
    int SelectedRow() const;
    // Selects, focuses and scrolls to the row; -1 clears the selection.
    void SelectRow(int row);
    bool IsEditing() const { return state() == QAbstractItemView::EditingState; }
    // The editor of the caption being edited, or null.
    QWidget* CaptionEditor() const;
    // Starts editing the row's caption.
    void EditRow(int row);

protected:
    void startDrag(Qt::DropActions supportedActions) override;

private:
    TCategoryListModel* m_model;
};
