// Drag and drop of category-list entries onto the list or the tree of an editor window, within
// one window and between two.

#include "editor/programychild.h"

#include "editor/categorylist.h"
#include "editor/nodedrag.h"
#include "model/programs.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QTreeWidget>

namespace {

// Walks from category up through each GetParent link and reports whether ancestor is met on the
// way. The walk starts at category itself, so a node counts as within itself, and a null category
// gives false. For example, with ancestor A and category C in A/B/C, the loop visits C, then B,
// then A, and returns true on the third step.
bool IsWithin(const CProgramNode* category, const CProgramNode* ancestor) {
    for (; category != nullptr; category = category->GetParent()) {
        if (category == ancestor) {
            return true;
        }
    }
    return false;
}

// The editor window whose list started the drag, or null for any other drag.
TProgramyChild* SourceWindow(const TNodeDragData& data) {
    // Climbs from the source list through its parent widgets and stops at the first editor window.
    // That window counts only when its own list view is the source list, so a drag that began in
    // any other view inside a window gives null.
    for (QWidget* widget = data.SourceList(); widget != nullptr;
         widget = widget->parentWidget()) {
        if (auto* window = qobject_cast<TProgramyChild*>(widget)) {
            return qobject_cast<TCategoryListView*>(data.SourceList()) == window->ListView()
                       ? window
                       : nullptr;
        }
    }
    return nullptr;
}

// The selected entries of the source list, when every one may be dragged: each has a node, and
// a category has a parent and is not the up-one-level entry.
bool DraggedEntries(const TNodeDragData& data, std::vector<TListEntry>& entries) {
    // Appends at most one entry, the single selected row of the source window's list. On every
    // refusal the vector is left untouched. A category without a parent is the root, and neither
    // the root nor the up-one-level row may be dragged.
    TProgramyChild* source = SourceWindow(data);
    if (source == nullptr) {
        return false;
    }
    const int row = source->ListView()->SelectedRow();
    if (row < 0) {
        return false;
    }
    const TListEntry& entry = source->ListModel()->Entry(row);
    if (entry.node == nullptr) {
        return false;
    }
    if (entry.node->GetKind() == NODE_CATEGORY &&
        (static_cast<CProgramNode*>(entry.node)->GetParent() == nullptr || IsUpOneLevel(entry))) {
        return false;
    }
    entries.push_back(entry);
    return true;
}

// A dragged category may not go into its parent or into itself; a program not into its own
// category.
bool MayGoInto(const TListEntry& entry, const CProgramNode* target) {
    if (entry.node->GetKind() == NODE_CATEGORY) {
        auto* category = static_cast<const CProgramNode*>(entry.node);
        // IsWithin is true for the category itself and for every node below it, so this refuses a
        // move that would make a cycle. For example, dragging A onto C in A/B/C gives IsWithin(C,
        // A), which is true, and the move is refused.
        return target != category->GetParent() && !IsWithin(target, category);
    }
    return target != static_cast<const CProgram*>(entry.node)->GetCategory();
}

} // namespace

// A drop onto a row aims at the category of that row. A drop onto empty space aims at the category
// the list shows. *target is written only when true is returned.
bool TProgramyChild::AcceptListDrag(const TNodeDragData& data, const QPoint& pos,
                                    CProgramNode** target) {
    std::vector<TListEntry> entries;
    if (!DraggedEntries(data, entries)) {
        return false;
    }
    const QModelIndex index = m_listView->indexAt(pos);
    if (index.isValid()) {
        const TListEntry& under = m_listModel->Entry(index.row());
        // Rows without a node, program rows and the up-one-level row cannot take a drop.
        if (under.node == nullptr || under.node->GetKind() != NODE_CATEGORY || IsUpOneLevel(under)) {
            return false;
        }
        auto* category = static_cast<CProgramNode*>(under.node);
        // The root category can never be the target of a drop onto a row.
        if (category->GetParent() == nullptr) {
            return false;
        }
        for (const TListEntry& entry : entries) {
            if (entry.node == category || !MayGoInto(entry, category)) {
                return false;
            }
        }
        *target = category;
        return true;
    }
    // With no category shown, the empty area of the list has no target.
    if (m_currentCategory == nullptr) {
        return false;
    }
    for (const TListEntry& entry : entries) {
        if (ParentCategory(entry.node) == nullptr || !MayGoInto(entry, m_currentCategory)) {
            return false;
        }
    }
    *target = m_currentCategory;
    return true;
}

// A drop onto a tree item aims at that item's category; a drop onto empty tree space aims at the
// document root. Unlike the list, the tree does not refuse the root.
bool TProgramyChild::AcceptTreeDrag(const TNodeDragData& data, const QPoint& pos,
                                    CProgramNode** target) {
    std::vector<TListEntry> entries;
    if (!DraggedEntries(data, entries)) {
        return false;
    }
    QTreeWidgetItem* item = m_treeView->itemAt(pos);
    CProgramNode* category = item != nullptr ? TreeCategory(item) : m_document->GetRoot();
    for (const TListEntry& entry : entries) {
        if (!MayGoInto(entry, category)) {
            return false;
        }
    }
    *target = category;
    return true;
}

// Handles the drag events filtered from the list and tree viewports. Any view other than the tree
// viewport is treated as the list. Enter, move and drop events are all QDropEvent subclasses in
// Qt, so every event except DragLeave can be cast to one.
bool TProgramyChild::DragEvent(QWidget* view, QEvent* event) {
    const bool tree = view == m_treeView->viewport();
    if (event->type() == QEvent::DragLeave) {
        return true;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    const TNodeDragData* data = TNodeDragData::From(drop->mimeData());
    CProgramNode* target = nullptr;
    const QPoint pos = drop->position().toPoint();
    const bool accepted = data != nullptr && (tree ? AcceptTreeDrag(*data, pos, &target)
                                                   : AcceptListDrag(*data, pos, &target));
    if (event->type() == QEvent::DragEnter) {
        // Entering is allowed for any editor drag; each position then decides.
        if (data != nullptr && SourceWindow(*data) != nullptr) {
            // Forcing MoveAction makes each accepted drop a move, never a copy.
            drop->setDropAction(Qt::MoveAction);
            drop->accept();
        } else {
            drop->ignore();
        }
        return true;
    }
    if (event->type() == QEvent::DragMove) {
        drop->setDropAction(Qt::MoveAction);
        accepted ? drop->accept() : drop->ignore();
        if (tree) {
            // The tree item under the cursor becomes current only where a drop would be accepted.
            // NoUpdate leaves the real selection, and so the shown category, unchanged.
            QTreeWidgetItem* item = m_treeView->itemAt(pos);
            m_treeView->setCurrentItem(item != nullptr && accepted ? item : nullptr,
                                       0, QItemSelectionModel::NoUpdate);
        }
        return true;
    }
    if (!accepted) {
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::MoveAction);
    drop->accept();
    // The source window and the entries are taken again from the drag data inside DropNodes, not
    // from the checks made here.
    DropNodes(*data, target);
    return true;
}

void TProgramyChild::DropNodes(const TNodeDragData& data, CProgramNode* target) {
    TProgramyChild* source = SourceWindow(data);
    std::vector<TListEntry> entries;
    if (source == nullptr || target == nullptr || !DraggedEntries(data, entries)) {
        return;
    }
    for (const TListEntry& entry : entries) {
        CNodeType* node = entry.node;
        bool moved = false; // a refused move leaves the entry where it is
        if (node->GetKind() == NODE_CATEGORY) {
            auto* category = static_cast<CProgramNode*>(node);
            // Saved before MoveTo, because afterwards GetParent returns the target; a source list
            // that must leave the moved branch goes back to this parent.
            CProgramNode* oldParent = category->GetParent();
            // A list showing something inside the category moves out of it first when the
            // category leaves the document.
            const bool leaves = source != this && source->m_currentCategory != nullptr &&
                                IsWithin(source->m_currentCategory, category);
            moved = category->MoveTo(target);
            if (moved) {
                if (source != this) {
                    // Nothing of the other document stays listed here.
                    source->RemoveListEntriesWithin(category);
                } else {
                    source->RemoveListEntryOf(category);
                }
                // Within one window the branch is removed and then rebuilt under the target's
                // item. The blocker keeps the tree's selection signals quiet while the branch is
                // added.
                source->RemoveTreeBranch(source->TreeItemOf(category));
                {
                    const QSignalBlocker blocker(m_treeView);
                    AddTreeBranch(category, TreeItemOf(target));
                }
                // The list of this window gets a row only when it is showing the target.
                if (target == m_currentCategory) {
                    m_listModel->Append(CategoryEntry(category, target));
                }
                // The source list is cleared under a blocked selection model, so
                // ListSelectionChanged does not fire for rows that are being dropped. The current
                // category is reset before the old parent is shown.
                if (leaves) {
                    source->HideProgramPanel();
                    const QSignalBlocker blocker(source->m_listView->selectionModel());
                    source->m_listModel->Clear();
                    source->m_currentCategory = nullptr;
                    source->ShowCategoryInList(oldParent);
                } else if (m_currentCategory != nullptr && IsWithin(m_currentCategory, category)) {
                    // The path bar names the new place of the shown category.
                    ShowPath(m_currentCategory);
                }
            }
        } else {
            auto* program = static_cast<CProgram*>(node);
            // Tiles move only between two windows: the tile leaves the source pictogram panel
            // before the move and is added to this window's panel after it.
            const bool withTile = source != this && program->GetPictogram() != nullptr;
            if (withTile) {
                source->RemoveTileOf(program);
            }
            moved = program->MoveTo(target);
            if (moved) {
                source->RemoveListEntryOf(program);
                if (target == m_currentCategory) {
                    m_listModel->Append(ProgramEntry(program, target));
                }
                if (withTile) {
                    AddTileFor(program);
                }
            }
        }
    }
    // Clears the current index of the source list without touching its selection.
    source->m_listView->selectionModel()->setCurrentIndex(QModelIndex(),
                                                         QItemSelectionModel::NoUpdate);
}
