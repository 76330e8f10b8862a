// The editing commands of the program editor window: new, rename, delete, move, ticks, the
// favourite, the program name and comment fields, and cut, copy and paste through the editor
// clipboard.

#include "editor/programychild.h"

#include "editor/categorylist.h"
#include "editor/editorclipboard.h"
#include "editor/editoricons.h"
#include "editor/editortext.h"
#include "model/programs.h"
#include "widgets/uitext.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTimer>
#include <QTreeWidget>
#include <unordered_set>

namespace {

// base, base(1), base(2), ...: the first name no sibling of the same sort has exactly.
template <typename Taken> std::string UniqueName(const std::string& base, Taken taken) {
    // Returns the base itself when it is free, otherwise tries base(1), base(2) and so on. With
    // "New" and "New(1)" taken, the loop rejects n = 1 and returns "New(2)". It has no upper bound
    // and ends at the first name the test reports as free.
    if (!taken(base)) {
        return base;
    }
    for (int n = 1;; ++n) {
        std::string name = base + "(" + std::to_string(n) + ")";
        if (!taken(name)) {
            return name;
        }
    }
}

// Only categories under the parent count as taken; a program of the same name does not block a
// category name.
std::string UniqueCategoryName(const CProgramNode* parent, const std::string& base) {
    return UniqueName(base, [parent](const std::string& name) {
        return parent->FindCategory(name) != nullptr;
    });
}

// Only programs in the category count as taken, so a program may share its name with a sibling
// category.
std::string UniqueProgramName(const CProgramNode* category, const std::string& base) {
    return UniqueName(base, [category](const std::string& name) {
        return category->FindProgram(name) != nullptr;
    });
}

// The text cut to the longest name entered in the list or the tree, without splitting a
// surrogate pair.
QString CutName(const QString& text) {
    // The limit counts UTF-16 code units. If unit 34 is the high half of a pair, its low half was
    // cut off, so it is dropped too and the name keeps 33 units.
    QString cut = text.left(kMaxEnteredName);
    if (!cut.isEmpty() && cut.back().isHighSurrogate()) {
        cut.chop(1);
    }
    return cut;
}

// A category counts as within itself, so a category equal to the ancestor gives true. A null
// category gives false.
bool IsWithin(const CProgramNode* category, const CProgramNode* ancestor) {
    for (; category != nullptr; category = category->GetParent()) {
        if (category == ancestor) {
            return true;
        }
    }
    return false;
}

// Whether a sibling of the same sort already has the name, letter case included.
bool OtherCategoryNamed(const CProgramNode* category, const std::string& name) {
    // The category itself is skipped, so keeping its own name is no clash. A category without a
    // parent has no siblings and always passes. Names are compared byte for byte, so "Box" and
    // "box" differ.
    const CProgramNode* parent = category->GetParent();
    for (const CProgramNode* other = parent != nullptr ? parent->GetFirstChild() : nullptr;
         other != nullptr; other = other->GetNext()) {
        if (other != category && other->GetName() == name) {
            return true;
        }
    }
    return false;
}

// Expects the program to sit in a category, because GetCategory() is dereferenced without a check.
bool OtherProgramNamed(const CProgram* program, const std::string& name) {
    for (const CProgram* other = program->GetCategory()->GetFirstProgram(); other != nullptr;
         other = other->GetNext()) {
        if (other != program && other->GetName() == name) {
            return true;
        }
    }
    return false;
}

void ShowNameExists(QWidget* parent) {
    // Shown once the edit has ended, outside the list's own handling of it.
    QTimer::singleShot(0, parent, [parent] {
        QMessageBox::information(parent, QApplication::applicationName(),
                                 UiText(kTextNameExists));
    });
}

} // namespace

// --- new ------------------------------------------------------------------------------------

void TProgramyChild::AddCategoryExecute() {
    // Does nothing while a list caption is open for editing or while no category is shown. The
    // name is chosen among the existing siblings before the new child is added.
    if (m_listView->IsEditing() || m_currentCategory == nullptr) {
        return;
    }
    const std::string name =
        UniqueCategoryName(m_currentCategory, UiText(kTextNewCategory).toStdString());
    CProgramNode* category = m_currentCategory->AddCategory();
    category->SetName(name);
    m_listModel->Append(CategoryEntry(category, m_currentCategory));
    {
        // Tree signals are blocked while the branch is inserted, so the tree's handlers do not
        // react to the new item.
        const QSignalBlocker blocker(m_treeView);
        QTreeWidgetItem* parent = TreeItemOf(m_currentCategory);
        AddTreeBranch(category, parent);
    }
    // The new entry is the last row; opening its caption editor lets the name be typed at once,
    // and ListCaptionEdited then applies it.
    m_listView->setFocus();
    m_listView->EditRow(m_listModel->Count() - 1);
}

void TProgramyChild::AddProgramExecute() {
    if (m_listView->IsEditing() || m_currentCategory == nullptr) {
        return;
    }
    // Programs in DOCUMENT_SOLVEK documents start with an empty name and are only selected.
    // Programs in other documents get a unique default name and open in the caption editor.
    const std::string name =
        m_documentKind == DOCUMENT_SOLVEK
            ? std::string()
            : UniqueProgramName(m_currentCategory, UiText(kTextNewProgram).toStdString());
    CProgram* program = m_currentCategory->AddProgram(NODE_PROGRAM);
    program->SetName(name);
    m_listModel->Append(ProgramEntry(program, m_currentCategory));
    const int row = m_listModel->Count() - 1;
    m_listView->setFocus();
    if (m_documentKind == DOCUMENT_SOLVEK) {
        m_listView->SelectRow(row);
    } else {
        m_listView->EditRow(row);
    }
    // The program panel is filled only when it does not already show this program, and the scroll
    // box holding it is made visible.
    if (m_shownProgram != program) {
        ShowProgramPanel(program);
        m_scrollBox->show();
    }
}

// --- rename ---------------------------------------------------------------------------------

void TProgramyChild::RenameExecute() {
    // Acts on whichever view has the focus. In the tree, the current item must also be selected
    // before its text is opened for editing.
    if (m_listView->hasFocus() && m_listView->SelectedRow() >= 0) {
        m_listView->EditRow(m_listView->SelectedRow());
    } else if (m_treeView->hasFocus() && m_treeView->currentItem() != nullptr &&
               m_treeView->currentItem()->isSelected()) {
        m_treeView->editItem(m_treeView->currentItem(), 0);
    }
}

void TProgramyChild::ListCaptionEdited(int row, const QString& text) {
    // Runs for every edit that ends, even one whose row is out of range or has no node. The two
    // add commands come back and the move commands are switched off.
    m_addCategory->setEnabled(true);
    m_addProgram->setEnabled(true);
    m_moveDown->setEnabled(false);
    m_moveUp->setEnabled(false);
    if (row < 0 || row >= m_listModel->Count()) {
        return;
    }
    const TListEntry& entry = m_listModel->Entry(row);
    if (entry.node == nullptr) {
        return;
    }
    // The typed text is trimmed, cut to the name limit, then turned into UTF-8 bytes for the node
    // and the duplicate check.
    const QString name = CutName(text.trimmed());
    const std::string bytes = name.toStdString();
    if (entry.node->GetKind() == NODE_CATEGORY) {
        auto* category = static_cast<CProgramNode*>(entry.node);
        // On a clash a message is shown and the caption goes back to the stored name; the node
        // keeps its old name.
        if (OtherCategoryNamed(category, bytes)) {
            ShowNameExists(this);
            m_listModel->Change(row, [category](TListEntry& e) {
                e.caption = QString::fromUtf8(category->GetName()).trimmed();
            });
            return;
        }
        category->SetName(bytes);
        // The caption and the tree item take the name as SetName stored it, not the typed text.
        // The tree's signals are blocked so the item change does not start a tree rename.
        const QString stored = QString::fromUtf8(category->GetName());
        m_listModel->Change(row, [&stored](TListEntry& e) { e.caption = stored.trimmed(); });
        if (QTreeWidgetItem* item = TreeItemOf(category)) {
            const QSignalBlocker blocker(m_treeView);
            item->setText(0, stored);
        }
        return;
    }
    auto* program = static_cast<CProgram*>(entry.node);
    if (OtherProgramNamed(program, bytes)) {
        ShowNameExists(this);
        m_listModel->Change(row, [program](TListEntry& e) {
            e.caption = QString::fromUtf8(program->GetName()).trimmed();
        });
        return;
    }
    program->SetName(bytes);
    m_listModel->Change(row, [program](TListEntry& e) {
        e.caption = QString::fromUtf8(program->GetName()).trimmed();
    });
    // The name field of the program panel follows when it shows this program. The pictogram panel
    // is repainted only for programs that have a pictogram.
    if (m_shownProgram == program) {
        m_programName->setText(QString::fromUtf8(program->GetName()).trimmed());
    }
    if (program->GetPictogram() != nullptr) {
        m_pictogramPanel->update();
    }
}

// Unlike the list path, no duplicate check is done here. The text is cut but not trimmed, and the
// stored form is written back with signals blocked. The list caption gets the trimmed form.
void TProgramyChild::TreeItemEdited(QTreeWidgetItem* item) {
    CProgramNode* category = TreeCategory(item);
    if (category == nullptr) {
        return;
    }
    category->SetName(CutName(item->text(0)).toStdString());
    const QString stored = QString::fromUtf8(category->GetName());
    {
        const QSignalBlocker blocker(m_treeView);
        item->setText(0, stored);
    }
    const int row = m_listModel->RowOf(category);
    if (row >= 0) {
        m_listModel->Change(row, [&stored](TListEntry& e) { e.caption = stored.trimmed(); });
    }
    // IsWithin also holds when the current category is the renamed one itself.
    if (m_currentCategory != nullptr && IsWithin(m_currentCategory, category)) {
        // The path bar names the renamed category.
        ShowPath(m_currentCategory);
    }
}

// --- delete ---------------------------------------------------------------------------------

void TProgramyChild::RemoveListEntryOf(const CNodeType* node) {
    // The program panel is hidden first when the node is the program shown. A node that is not
    // listed leaves the list unchanged.
    if (node == m_shownProgram) {
        HideProgramPanel();
    }
    const int row = m_listModel->RowOf(node);
    if (row >= 0) {
        m_listModel->Remove(row);
    }
}

// The panel is hidden when the shown program lies anywhere below the category.
void TProgramyChild::RemoveListEntriesWithin(const CProgramNode* category) {
    if (m_shownProgram != nullptr && IsWithin(m_shownProgram->GetCategory(), category)) {
        HideProgramPanel();
    }
    // Rows are walked from the last to the first so a removal never shifts rows still to be
    // visited. Removing row 3 of 5 leaves rows 0 to 2 in place.
    for (int row = m_listModel->Count() - 1; row >= 0; --row) {
        const TListEntry& entry = m_listModel->Entry(row);
        if (entry.node == nullptr) {
            continue;
        }
        // A category entry is placed by itself and a program entry by its category. The category's
        // own entry, its contents and any find hits below it are therefore all removed.
        const CProgramNode* place = entry.node->GetKind() == NODE_CATEGORY
                                        ? static_cast<const CProgramNode*>(entry.node)
                                        : static_cast<const CProgram*>(entry.node)->GetCategory();
        if (IsWithin(place, category)) {
            m_listModel->Remove(row);
        }
    }
}

// Removes the category from the list and the tree and deletes it; a list showing something
// inside it shows the category's parent instead.
void TProgramyChild::DeleteCategoryNode(CProgramNode* category) {
    // The clipboard forgets the category so a later paste cannot reach it. The list entries and
    // the tree branch go while the node still exists, because IsWithin walks its parents.
    TEditorClipboard::Instance().Forget(category);
    // Entries of the category and of anything inside it (find hits among them) go first.
    RemoveListEntriesWithin(category);
    RemoveTreeBranch(TreeItemOf(category));
    CProgramNode* parent = category->GetParent();
    // Decided before Delete, while the parent chain of the current category can still be walked.
    const bool showParent = m_currentCategory != nullptr && IsWithin(m_currentCategory, category);
    if (showParent) {
        HideProgramPanel();
        // Selection signals are blocked so the selection handlers do not run while the list is
        // emptied.
        const QSignalBlocker blocker(m_listView->selectionModel());
        m_listModel->Clear();
        // Cleared so no deleted node stays current, and so ShowCategoryInList, which skips the
        // current category, really refills the list.
        m_currentCategory = nullptr;
    }
    category->Delete();
    if (showParent && parent != nullptr) {
        ShowCategoryInList(parent);
    }
}

void TProgramyChild::Delete1Click() {
    // Works only while the list has the focus and no caption is being edited. The up-one-level
    // entry is never deleted.
    if (m_listView->IsEditing() || !m_listView->hasFocus()) {
        return;
    }
    const int row = m_listView->SelectedRow();
    if (row < 0) {
        return;
    }
    const TListEntry entry = m_listModel->Entry(row);
    if (entry.node == nullptr || entry.icon == kIconUpOneLevel) {
        return;
    }
    if (entry.node->GetKind() == NODE_CATEGORY) {
        DeleteCategoryNode(static_cast<CProgramNode*>(entry.node));
        return;
    }
    auto* program = static_cast<CProgram*>(entry.node);
    // Every reference to the program, in the clipboard, the panel, the list and the tiles, goes
    // before the node is deleted.
    TEditorClipboard::Instance().Forget(program);
    HideProgramPanel();
    RemoveListEntryOf(program);
    RemoveTileOf(program);
    program->Delete();
}

// Works only while the tree has the focus and no item text is being edited.
void TProgramyChild::Delete2Click() {
    if (TreeEditing()) {
        return;
    }
    if (!m_treeView->hasFocus()) {
        return;
    }
    CProgramNode* category = SelectedTreeCategory();
    if (category == nullptr) {
        return;
    }
    CProgramNode* parent = category->GetParent();
    {
        // Tree signals stay blocked through the delete and the deselection, so
        // TreeSelectionChanged does not run partway.
        const QSignalBlocker blocker(m_treeView);
        DeleteCategoryNode(category);
        m_treeView->clearSelection();
    }
    // The list and the tree then show the parent. Deleting a category without a parent leaves both
    // empty of a current category.
    if (parent != nullptr) {
        ShowCategoryInList(parent);
        SelectTreeCategory(parent);
    }
}

// --- move -----------------------------------------------------------------------------------

void TProgramyChild::ShiftListEntry(int row, int step) {
    // A copy goes in one place further (past the neighbour), then the old entry leaves.
    const TListEntry entry = m_listModel->Entry(row);
    // Step +1 from row 2 inserts at row 4, then removes row 2, so the entry ends at row 3 behind
    // its old neighbour. Step -1 from row 2 inserts at row 1, then removes the old copy, now at
    // row 3. A neighbour on that side is expected.
    const int to = step > 0 ? row + 2 : row - 1;
    m_listModel->Insert(to, entry);
    m_listModel->Remove(to < row ? row + 1 : row);
}

void TProgramyChild::MoveCategoryInList(int step) {
    const int row = m_listView->SelectedRow();
    if (row < 0) {
        return;
    }
    const TListEntry entry = m_listModel->Entry(row);
    // Only categories move. Programs and the up-one-level entry are left alone.
    if (entry.node == nullptr || entry.node->GetKind() != NODE_CATEGORY || IsUpOneLevel(entry)) {
        return;
    }
    auto* category = static_cast<CProgramNode*>(entry.node);
    // The document is reordered first. MoveDown or MoveUp returning false, at either end, leaves
    // the list untouched.
    if (!(step > 0 ? category->MoveDown() : category->MoveUp())) {
        return;
    }
    {
        const QSignalBlocker blocker(m_listView->selectionModel());
        ShiftListEntry(row, step);
    }
    // The row is found again by node after the shift. ListSelectionChanged is called by hand
    // because the selection signals were blocked during the shift.
    m_listView->SelectRow(m_listModel->RowOf(category));
    m_listView->setFocus();
    MoveTreeNode(category);
    ListSelectionChanged();
}

// Returns false when no tree category is selected or it is already at that end. Both pairs of move
// actions follow the category's new neighbours.
bool TProgramyChild::MoveTreeCategory(int step) {
    CProgramNode* category = SelectedTreeCategory();
    if (category == nullptr || !(step > 0 ? category->MoveDown() : category->MoveUp())) {
        return false;
    }
    m_moveDown->setEnabled(category->GetNext() != nullptr);
    m_moveUp->setEnabled(category->GetPrev() != nullptr);
    m_moveDown2->setEnabled(category->GetNext() != nullptr);
    m_moveUp2->setEnabled(category->GetPrev() != nullptr);
    MoveTreeNode(category);
    // A list showing the siblings shows the new order.
    if (m_currentCategory == category->GetParent()) {
        // The list is shifted only when it shows the moved category's siblings.
        const int row = m_listModel->RowOf(category);
        if (row >= 0) {
            ShiftListEntry(row, step);
        }
    }
    return true;
}

void TProgramyChild::MoveDownExecute() {
    // Focus picks the view. With neither view focused nothing moves, while the "2" commands always
    // act on the tree.
    if (m_listView->hasFocus()) {
        MoveCategoryInList(+1);
    } else if (m_treeView->hasFocus()) {
        MoveTreeCategory(+1);
    }
}

void TProgramyChild::MoveUpExecute() {
    if (m_listView->hasFocus()) {
        MoveCategoryInList(-1);
    } else if (m_treeView->hasFocus()) {
        MoveTreeCategory(-1);
    }
}

void TProgramyChild::MoveDown2Execute() {
    MoveTreeCategory(+1);
}

void TProgramyChild::MoveUp2Execute() {
    MoveTreeCategory(-1);
}

// --- ticks and favourite --------------------------------------------------------------------

void TProgramyChild::ToggleCategoryTick(CProgramNode* category) {
    // Both the tree and the list re-read their ticks afterwards.
    category->SetTick(!category->GetTick(), true);
    UpdateTreeTicks();
    UpdateListTicks();
}

void TProgramyChild::Tick2Click() {
    if (m_listView->IsEditing() || !m_listView->hasFocus()) {
        return;
    }
    const int row = m_listView->SelectedRow();
    // A category's tick goes through ToggleCategoryTick, which refreshes both views. A program's
    // tick only changes its own list entry.
    if (row < 0 || m_listModel->Entry(row).node == nullptr) {
        return;
    }
    CNodeType* node = m_listModel->Entry(row).node;
    if (node->GetKind() == NODE_CATEGORY) {
        ToggleCategoryTick(static_cast<CProgramNode*>(node));
        return;
    }
    auto* program = static_cast<CProgram*>(node);
    program->SetTick(!program->GetTick());
    m_listModel->Change(row, [program](TListEntry& e) { e.ticked = program->GetTick(); });
}

void TProgramyChild::Tick1Click() {
    if (TreeEditing() || !m_treeView->hasFocus()) {
        return;
    }
    if (CProgramNode* category = SelectedTreeCategory()) {
        ToggleCategoryTick(category);
    }
}

void TProgramyChild::FavoriteClicked() {
    // Follows the list selection, not m_shownProgram as the name and comment fields do.
    CProgram* program = SelectedProgram();
    if (program == nullptr) {
        return;
    }
    program->SetFavourite(m_favorite->isChecked());
    UpdateProgramIcon(program);
}

// --- program name and comment ---------------------------------------------------------------

void TProgramyChild::ProgramNameCommit() {
    // The field is rewritten only when trimming changed it. An empty name is ignored and the
    // program keeps its old name.
    const QString text = m_programName->text().trimmed();
    if (text != m_programName->text()) {
        m_programName->setText(text);
    }
    // The field belongs to the program shown, whatever the list selects by now.
    CProgram* program = m_shownProgram;
    if (program == nullptr || text.isEmpty()) {
        return;
    }
    program->SetName(text.toStdString());
    const int row = m_listModel->RowOf(program);
    if (row >= 0) {
        m_listModel->Change(row, [&text](TListEntry& e) { e.caption = text; });
    }
    if (program->GetPictogram() != nullptr) {
        m_pictogramPanel->update();
    }
}

void TProgramyChild::CommentCommit() {
    // An empty comment returns before SetComment, so the program keeps its previous comment.
    const QString text = m_comment->toPlainText().trimmed();
    if (text != m_comment->toPlainText()) {
        m_comment->setPlainText(text);
    }
    CProgram* program = m_shownProgram;
    if (program == nullptr || text.isEmpty()) {
        return;
    }
    // Line breaks are stored as markup with a space appended, so "a\r\nb" is stored as "a<br />b
    // ".
    QString stored = text;
    stored.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    stored.replace(QLatin1Char('\n'), QStringLiteral("<br />"));
    program->SetComment(stored.toStdString() + " ");
}

// --- clipboard ------------------------------------------------------------------------------

void TProgramyChild::ClipboardCleared() {
    // The first pass only looks for cut marks; the second clears them. Paste is switched off
    // either way.
    bool any = false;
    for (int row = 0; row < m_listModel->Count(); ++row) {
        any = any || m_listModel->Entry(row).cut;
    }
    if (any) {
        for (int row = 0; row < m_listModel->Count(); ++row) {
            if (m_listModel->Entry(row).cut) {
                m_listModel->Change(row, [](TListEntry& e) { e.cut = false; });
            }
        }
    }
    m_paste1->setEnabled(false);
}

void TProgramyChild::CopyOrCut(int mode) {
    // While a caption editor is open, cut and copy act on its text instead of on nodes.
    if (auto* editor = qobject_cast<QLineEdit*>(m_listView->CaptionEditor())) {
        mode == CLIPBOARD_CUT ? editor->cut() : editor->copy();
        return;
    }
    if (!m_listView->hasFocus()) {
        return;
    }
    const int row = m_listView->SelectedRow();
    if (row < 0) {
        return;
    }
    TEditorClipboard& clipboard = TEditorClipboard::Instance();
    // If the clipboard refuses Begin, nothing changes. Otherwise it is emptied before the one node
    // is added, so cutting or copying the up-one-level entry leaves it empty.
    if (!clipboard.Begin(this, mode)) {
        return;
    }
    clipboard.Clear();
    const TListEntry& entry = m_listModel->Entry(row);
    if (entry.node != nullptr && entry.icon != kIconUpOneLevel) {
        clipboard.Add(entry.node);
        if (mode == CLIPBOARD_CUT) {
            m_listModel->Change(row, [](TListEntry& e) { e.cut = true; });
        }
    }
    clipboard.End();
    // Every editor window's Paste follows the new clipboard contents.
    RefreshPasteActions();
}

void TProgramyChild::Copy1Click() {
    CopyOrCut(CLIPBOARD_COPY);
}

void TProgramyChild::Cut1Click() {
    CopyOrCut(CLIPBOARD_CUT);
}

bool TProgramyChild::PasteCategory(CProgramNode* source, int mode, TProgramyChild* sourceWindow) {
    // Refuses to paste a category into itself or into anything below it; the false return stops
    // Paste1Click's loop.
    if (IsWithin(m_currentCategory, source)) {
        return false;
    }
    CProgramNode* pasted = m_currentCategory->AddCategory();
    const std::string name = UniqueCategoryName(m_currentCategory, source->GetName());
    // The name is set after CopyFrom so the unique name replaces the copied one.
    pasted->CopyFrom(source);
    pasted->SetName(name);
    m_listModel->Append(CategoryEntry(pasted, m_currentCategory));
    m_listView->clearSelection();
    m_listView->SelectRow(m_listModel->Count() - 1);
    m_listView->setFocus();
    {
        const QSignalBlocker blocker(m_treeView);
        AddTreeBranch(pasted, TreeItemOf(m_currentCategory));
    }
    // For a cut, the window that owns the source deletes it, and that window may be this one.
    if (mode == CLIPBOARD_CUT && sourceWindow != nullptr) {
        sourceWindow->DeleteCategoryNode(source);
    }
    return true;
}

// Expects m_currentCategory to be set, which Paste1Click checks before calling.
void TProgramyChild::PasteProgram(CProgram* source, int mode, TProgramyChild* sourceWindow) {
    CProgram* pasted = m_currentCategory->AddProgram(NODE_PROGRAM);
    const std::string name = UniqueProgramName(m_currentCategory, source->GetName());
    pasted->CopyFrom(source);
    pasted->SetName(name);
    TListEntry entry = ProgramEntry(pasted, m_currentCategory);
    // The list icon follows the document kind of the window pasted into.
    entry.icon = m_documentKind == DOCUMENT_SOLVEK ? kIconNone : kIconProgram;
    m_listModel->Append(entry);
    m_listView->SelectRow(m_listModel->Count() - 1);
    m_listView->setFocus();
    // For a cut, every reference the source window holds goes before the source node is deleted.
    if (mode == CLIPBOARD_CUT && sourceWindow != nullptr) {
        TEditorClipboard::Instance().Forget(source);
        sourceWindow->RemoveListEntryOf(source);
        sourceWindow->RemoveTileOf(source);
        source->Delete();
    }
}

void TProgramyChild::Paste1Click() {
    // While a caption editor is open, paste goes into its text.
    if (auto* editor = qobject_cast<QLineEdit*>(m_listView->CaptionEditor())) {
        editor->paste();
        return;
    }
    TEditorClipboard& clipboard = TEditorClipboard::Instance();
    // Needs a filled clipboard, list focus and a shown category. Begin with CLIPBOARD_NONE keeps
    // the mode set by the cut or copy.
    if (clipboard.IsEmpty() || !m_listView->hasFocus() || m_currentCategory == nullptr) {
        return;
    }
    if (!clipboard.Begin(this, CLIPBOARD_NONE)) {
        return;
    }
    const int mode = clipboard.Mode();
    // The nodes as they are now; a cut deletes them from the clipboard as it goes.
    std::vector<CNodeType*> nodes;
    for (int i = 0; i < clipboard.Count(); ++i) {
        nodes.push_back(clipboard.Item(i));
    }
    // All pastes are bracketed in one BeginUpdate and EndUpdate of the document.
    m_document->BeginUpdate();
    for (CNodeType* node : nodes) {
        TProgramyChild* owner = WindowOfNode(node);
        // Nodes no open window holds are skipped. A refused category stops the loop, and later
        // nodes are not pasted.
        if (owner == nullptr) {
            continue; // gone since it was cut or copied
        }
        if (node->GetKind() == NODE_CATEGORY) {
            if (!PasteCategory(static_cast<CProgramNode*>(node), mode, owner)) {
                break;
            }
        } else {
            PasteProgram(static_cast<CProgram*>(node), mode, owner);
        }
    }
    m_document->EndUpdate();
    // After a cut the clipboard is emptied. Copied nodes stay, so they can be pasted again.
    if (mode == CLIPBOARD_CUT) {
        clipboard.Clear();
    }
    clipboard.End();
    RefreshPasteActions();
}
