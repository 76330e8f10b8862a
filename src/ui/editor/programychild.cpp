/*
 * Implements the editor window for a program document: a category tree, a list of the current
 * category's subcategories and programs, a program panel with steps, comment and picture, and
 * category, find and pictogram panels on the left. The window owns the CPrograms document and
 * hooks its OnChange to mark the path bar and title as modified. Tree items map to categories
 * through m_treeItems one way and a pointer stored in each item the other. ShowCategoryInList or
 * FindExecute rebuilds the list, then ListSelectionChanged decides which actions are enabled and
 * what the program panel shows. A shared list of open windows lets a node be traced to its window
 * and lets paste actions be refreshed in every window.
 */
#include "editor/programychild.h"

#include "editor/bargrapharea.h"
#include "editor/categorylist.h"
#include "editor/editorclipboard.h"
#include "editor/editoricons.h"
#include "editor/editortext.h"
#include "editor/findpanel.h"
#include "editor/inplaceedit.h"
#include "editor/panelheader.h"
#include "editor/pictogrampanel.h"
#include "editor/stepcommands.h"
#include "model/programs.h"
#include "model/programsearch.h"
#include "settings/settings.h"
#include "widgets/busycursor.h"
#include "widgets/uitext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Comment pane height that SetCommentVisible restores when the pane has shrunk below half of it.
constexpr int kCommentHeight = 97;
// The category of a tree node.
constexpr int kNodeRole = Qt::UserRole + 1;

QString Decoded(const std::string& text) {
    return QString::fromUtf8(text);
}

QString DecodedTrimmed(const std::string& text) {
    return QString::fromUtf8(text).trimmed();
}

// The open editor windows, for finding the window of a node.
QList<TProgramyChild*>& OpenWindows() {
    static QList<TProgramyChild*> windows;
    return windows;
}

} // namespace

TProgramyChild::TProgramyChild(const QString& fileName, TChildHost& host)
    : TChildWindow(fileName, host), m_document(std::make_unique<CPrograms>()) {
    setWindowTitle(fileName);
    setObjectName(QStringLiteral("ProgramyChild"));
    BuildActions();
    BuildLayout();
    BuildStepCommands();
    BuildMenus();
    ApplyLanguageTexts();

    // The root is renamed and OnChange hooked inside one update, and the modified flag is cleared,
    // so the new document starts unmodified.
    m_document->BeginUpdate();
    m_document->GetRoot()->SetName(std::string());
    m_document->OnChange = [this] { OnDocumentChanged(); };
    m_document->ClearModified();
    m_document->EndUpdate();

    // Only .pms and .zsp choose a kind; other extensions leave the kind and the widgets as they
    // were built.
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("pms")) {
        SetDocumentKind(DOCUMENT_KAVRIN);
    } else if (extension == QLatin1String("zsp")) {
        SetDocumentKind(DOCUMENT_SOLVEK);
    }
    LoadFile(fileName);
    // Filled after loading so tree and list show the file's categories; the root gets no tree
    // item, only its children do.
    FillCategoryTree(m_document->GetRoot());
    ShowCategoryInList(m_document->GetRoot());
    // Registered last, so WindowOfNode and RefreshPasteActions only ever meet a fully built
    // window.
    OpenWindows().append(this);
}

// Searches each window's categories depth-first with an explicit stack, comparing the node with
// every category and with every program directly in it. Since every category is visited, every
// program is checked. Returns the first window whose document holds the node, or null.
TProgramyChild* TProgramyChild::WindowOfNode(const CNodeType* node) {
    for (TProgramyChild* window : OpenWindows()) {
        std::vector<const CProgramNode*> pending{window->m_document->GetRoot()};
        while (!pending.empty()) {
            const CProgramNode* category = pending.back();
            pending.pop_back();
            if (category == node) {
                return window;
            }
            for (const CProgram* p = category->GetFirstProgram(); p != nullptr; p = p->GetNext()) {
                if (p == node) {
                    return window;
                }
            }
            for (const CProgramNode* c = category->GetFirstChild(); c != nullptr;
                 c = c->GetNext()) {
                pending.push_back(c);
            }
        }
    }
    return nullptr;
}

TProgramyChild::~TProgramyChild() {
    // The window leaves the shared list and the clipboard's records before any of its parts are
    // torn down.
    m_closing = true;
    OpenWindows().removeAll(this);
    TEditorClipboard::Instance().ForgetWindow(this);
    // Nothing may refer to the document while it goes.
    m_document->OnChange = nullptr;
    // Signals are blocked before the models are cleared, so clearing them calls no selection
    // handlers while the document goes.
    m_listView->selectionModel()->blockSignals(true);
    m_listModel->Clear();
    m_treeView->blockSignals(true);
    m_treeView->clear();
    m_treeItems.clear();
    RemoveAllTiles();
    ClearStepList();
    m_shownProgram = nullptr;
    m_currentCategory = nullptr;
}

void TProgramyChild::LoadFile(const QString& fileName) {
    // A missing file leaves the document empty and the title as the constructor set it.
    if (!QFileInfo::exists(fileName)) {
        return;
    }
    TBusyCursor busy;
    setWindowTitle(fileName);
    m_fileName = fileName;
    SetFileName(fileName);
    // A file that cannot be read leaves whatever the reader left; the window shows that.
    m_document->LoadFromFile(QFile::encodeName(fileName).toStdString());
    // Cleared after loading, so a freshly opened file is not shown as modified.
    m_document->ClearModified();
}

// --- document kind, texts, modified state ---------------------------------------------------

void TProgramyChild::SetDocumentKind(uint8_t kind) {
    // A repeated kind changes nothing; a kind other than the two known ones is stored but touches
    // no widget.
    if (kind == m_documentKind) {
        return;
    }
    m_documentKind = kind;
    if (kind != DOCUMENT_KAVRIN && kind != DOCUMENT_SOLVEK) {
        return;
    }
    // A Kavrin document shows the category panel, pictogram tools, find and reordering; a Solvek
    // document hides them, and its list shows position numbers instead.
    const bool kavrin = kind == DOCUMENT_KAVRIN;
    SetCategoryPanelVisible(kavrin);
    for (QAction* action : {m_showCategoryPanel, m_showPictograms, m_addCategory,
                            m_addPictogramToProgram, m_deletePictogramFromProgram, m_moveUp,
                            m_moveDown, m_showFindPanel, m_toolSeparator1, m_toolSeparator2,
                            m_listSeparator}) {
        action->setVisible(kavrin);
    }
    m_favorite->setVisible(kavrin);
    m_programHeader->setVisible(kavrin);
    SetPictogramPanelVisible(kavrin);
    m_listModel->SetPositionNumbers(!kavrin);
    m_stepCommands->SetDocumentKind(kind);
}

void TProgramyChild::OnDocumentChanged() {
    const bool modified = m_document->IsModified();
    QPalette colours = m_pathBar->palette();
    // The path bar turns red while the document is modified and black again once it is not.
    colours.setColor(QPalette::WindowText, modified ? Qt::red : Qt::black);
    m_pathBar->setPalette(colours);
    // A new document keeps its given caption until it is first saved or changed.
    if (modified || !m_fileName.isEmpty()) {
        // While modified, the title is the file name with "*" appended, for example "a.pms*".
        setWindowTitle(modified ? m_fileName + QLatin1Char('*') : m_fileName);
    }
    if (m_document->GetPictograms()->IsChanged()) {
        // Tiles follow their pictograms' places; a tile whose pictogram went goes too.
        m_pictograms->RemoveStaleTiles();
    }
}

// --- tree -----------------------------------------------------------------------------------

QTreeWidgetItem* TProgramyChild::AddTreeBranch(CProgramNode* category, QTreeWidgetItem* parent) {
    // Iterative, so that deep trees cannot exhaust the stack.
    std::vector<std::pair<CProgramNode*, QTreeWidgetItem*>> pending{{category, parent}};
    // The item made for the given category is the first one created and is what the caller gets
    // back.
    QTreeWidgetItem* first = nullptr;
    while (!pending.empty()) {
        auto [node, under] = pending.back();
        pending.pop_back();
        // A null parent item makes a top-level item.
        auto* item = under != nullptr ? new QTreeWidgetItem(under)
                                      : new QTreeWidgetItem(m_treeView);
        item->setText(0, Decoded(node->GetName()));
        item->setIcon(0, EntryIcon(kIconCategory, node->GetTick(), kIconCategoryOpen));
        // The node pointer is kept as a number so TreeCategory can recover it; it is valid only
        // while the node exists.
        item->setData(0, kNodeRole, QVariant::fromValue<quintptr>(quintptr(node)));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_treeItems.insert(node, item);
        if (first == nullptr) {
            first = item;
        }
        // Children are pushed in reverse so they pop in document order. For children A, B, C the
        // stack gets C, B, A, so A and its whole branch are added before B.
        std::vector<CProgramNode*> children;
        for (CProgramNode* child = node->GetFirstChild(); child != nullptr;
             child = child->GetNext()) {
            children.push_back(child);
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pending.emplace_back(*it, item);
        }
    }
    return first;
}

void TProgramyChild::FillCategoryTree(CProgramNode* root) {
    // Signals are blocked so that clearing and refilling the tree fires no selection change.
    const QSignalBlocker blocker(m_treeView);
    m_treeView->clear();
    m_treeItems.clear();
    // The pictogram panel is refilled even when the root is null.
    RefillPictogramPanel();
    if (root == nullptr) {
        return;
    }
    // Repainting is off while the branches go in and is turned back on at the end.
    m_treeView->setUpdatesEnabled(false);
    for (CProgramNode* child = root->GetFirstChild(); child != nullptr; child = child->GetNext()) {
        AddTreeBranch(child, nullptr);
    }
    m_treeView->setUpdatesEnabled(true);
}

QTreeWidgetItem* TProgramyChild::TreeItemOf(const CProgramNode* category) const {
    return m_treeItems.value(category, nullptr);
}

CProgramNode* TProgramyChild::TreeCategory(const QTreeWidgetItem* item) const {
    // Reverses the setData in AddTreeBranch; nothing checks that the node still exists.
    return item != nullptr ? reinterpret_cast<CProgramNode*>(item->data(0, kNodeRole).value<quintptr>())
                           : nullptr;
}

CProgramNode* TProgramyChild::SelectedTreeCategory() const {
    const QList<QTreeWidgetItem*> selected = m_treeView->selectedItems();
    return selected.isEmpty() ? nullptr : TreeCategory(selected.first());
}

void TProgramyChild::SelectTreeCategory(CProgramNode* category) {
    QTreeWidgetItem* item = TreeItemOf(category);
    // A null category, or one without a tree item, only clears the selection.
    if (item == nullptr) {
        m_treeView->clearSelection();
        return;
    }
    m_treeView->setCurrentItem(item);
    item->setSelected(true);
    m_treeView->scrollToItem(item);
}

void TProgramyChild::RemoveTreeBranch(QTreeWidgetItem* item) {
    if (item == nullptr) {
        return;
    }
    // Every item of the branch leaves m_treeItems before the top item is deleted, since deleting
    // it removes the whole branch; otherwise the map would keep pointers to deleted items.
    std::vector<QTreeWidgetItem*> pending{item};
    while (!pending.empty()) {
        QTreeWidgetItem* next = pending.back();
        pending.pop_back();
        m_treeItems.remove(TreeCategory(next));
        for (int i = 0; i < next->childCount(); ++i) {
            pending.push_back(next->child(i));
        }
    }
    delete item;
}

void TProgramyChild::UpdateTreeTicks() {
    const QSignalBlocker blocker(m_treeView);
    // Refreshes every category icon from its node's tick, with signals blocked.
    for (auto it = m_treeItems.cbegin(); it != m_treeItems.cend(); ++it) {
        it.value()->setIcon(0, EntryIcon(kIconCategory, it.key()->GetTick(), kIconCategoryOpen));
    }
}

void TProgramyChild::UpdateListTicks() {
    for (int row = 0; row < m_listModel->Count(); ++row) {
        const TListEntry& entry = m_listModel->Entry(row);
        // Entries without a node and the up-one-level entry have no tick of their own.
        if (entry.node == nullptr || IsUpOneLevel(entry)) {
            continue;
        }
        const bool ticked = entry.node->GetKind() == NODE_CATEGORY
                                ? static_cast<CProgramNode*>(entry.node)->GetTick()
                                : static_cast<CProgram*>(entry.node)->GetTick();
        // Only rows whose tick differs are changed, so unchanged rows are not touched.
        if (ticked != entry.ticked) {
            m_listModel->Change(row, [ticked](TListEntry& e) { e.ticked = ticked; });
        }
    }
}

// Puts the category's tree node where the category now stands among its siblings.
void TProgramyChild::MoveTreeNode(CProgramNode* category) {
    QTreeWidgetItem* item = TreeItemOf(category);
    if (item == nullptr) {
        return;
    }
    const QSignalBlocker blocker(m_treeView);
    // Selection and expansion are saved before the item is taken out and restored after it goes
    // back in.
    const bool selected = item->isSelected();
    const bool expanded = item->isExpanded();
    QTreeWidgetItem* parent = item->parent();
    const int from = parent != nullptr ? parent->indexOfChild(item)
                                       : m_treeView->indexOfTopLevelItem(item);
    // Taking the item out first means the index of the next sibling below is counted without it.
    parent != nullptr ? parent->takeChild(from) : m_treeView->takeTopLevelItem(from);
    QTreeWidgetItem* next = TreeItemOf(category->GetNext());
    int to = 0;
    // The item goes in front of the tree item of the category's next sibling, or last when the
    // category is last.
    if (next != nullptr) {
        to = parent != nullptr ? parent->indexOfChild(next) : m_treeView->indexOfTopLevelItem(next);
    } else {
        to = parent != nullptr ? parent->childCount() : m_treeView->topLevelItemCount();
    }
    parent != nullptr ? parent->insertChild(to, item) : m_treeView->insertTopLevelItem(to, item);
    item->setExpanded(expanded);
    if (selected) {
        m_treeView->setCurrentItem(item);
        item->setSelected(true);
    }
}

// --- list -----------------------------------------------------------------------------------

TListEntry TProgramyChild::CategoryEntry(CProgramNode* category, CProgramNode* owner) const {
    TListEntry entry;
    // owner is the category being shown, which OpenListEntry uses to decide what to select.
    entry.node = category;
    entry.owner = owner;
    entry.caption = DecodedTrimmed(category->GetName());
    entry.typeText = UiText(kTextTypeCategory);
    entry.icon = kIconCategory;
    entry.ticked = category->GetTick();
    return entry;
}

TListEntry TProgramyChild::ProgramEntry(CProgram* program, CProgramNode* owner) const {
    TListEntry entry;
    entry.node = program;
    entry.owner = owner;
    entry.caption = DecodedTrimmed(program->GetName());
    entry.typeText = UiText(kTextTypeProgram);
    // Solvek programs show no icon; otherwise the icon depends on favourite and on whether a
    // pictogram is set.
    entry.icon = m_documentKind == DOCUMENT_SOLVEK
                     ? kIconNone
                     : ProgramIconIndex(program->GetFavourite(), program->GetPictogram() != nullptr);
    entry.ticked = program->GetTick();
    return entry;
}

void TProgramyChild::SortList(std::vector<TListEntry>& entries) const {
    // Programs (rack timings among them) sort by caption, letter case ignored; the up-one-level
    // entry and the categories keep their place in front.
    auto programs = std::find_if(entries.begin(), entries.end(), [](const TListEntry& e) {
        return e.node != nullptr && e.node->GetKind() != NODE_CATEGORY;
    });
    std::vector<std::pair<QString, TListEntry>> keyed;
    keyed.reserve(size_t(entries.end() - programs));
    for (auto it = programs; it != entries.end(); ++it) {
        keyed.emplace_back(it->caption.toCaseFolded(), std::move(*it));
    }
    // Locale-aware order of the case-folded captions; ties fall back to plain string order.
    // stable_sort keeps document order for equal keys: "beta", "Alpha", "alpha" become Alpha,
    // alpha, beta.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        const int order = QString::localeAwareCompare(a.first, b.first);
        return order != 0 ? order < 0 : a.first < b.first;
    });
    auto out = programs;
    for (auto& [key, entry] : keyed) {
        *out++ = std::move(entry);
    }
}

void TProgramyChild::ShowCategoryInList(CProgramNode* category) {
    // Showing the category already shown does nothing, so the list is not rebuilt.
    if (category == nullptr || category == m_currentCategory) {
        return;
    }
    // The program panel is hidden and the list emptied before m_currentCategory changes.
    HideProgramPanel();
    {
        const QSignalBlocker blocker(m_listView->selectionModel());
        m_listModel->Clear();
    }
    m_currentCategory = category;
    std::vector<TListEntry> entries;
    // A category below the root gets a ".." entry whose node is the parent and whose owner is the
    // category, so that going up knows where it came from.
    if (CProgramNode* parent = category->GetParent()) {
        TListEntry up;
        up.node = parent;
        up.owner = category;
        up.caption = QStringLiteral("..");
        up.icon = kIconUpOneLevel;
        entries.push_back(up);
    }
    for (CProgramNode* child = category->GetFirstChild(); child != nullptr;
         child = child->GetNext()) {
        entries.push_back(CategoryEntry(child, category));
    }
    for (CProgram* program = category->GetFirstProgram(); program != nullptr;
         program = program->GetNext()) {
        entries.push_back(ProgramEntry(program, category));
    }
    // Solvek lists keep document order.
    if (m_documentKind != DOCUMENT_SOLVEK) {
        SortList(entries);
    }
    {
        // The list is reset with selection signals blocked; ListSelectionChanged is then called
        // once, by hand.
        const QSignalBlocker blocker(m_listView->selectionModel());
        m_listModel->Reset(std::move(entries));
    }
    ShowPath(category);
    ListSelectionChanged();
}

void TProgramyChild::ShowPath(const CProgramNode* category) {
    // Each name below the root followed by "/"; the root shows nothing.
    const std::string path = category->GetPath();
    // A non-empty path gets one trailing "/"; an empty one clears the bar.
    m_pathBar->setText(path.empty() ? QString() : Decoded(path) + QLatin1Char('/'));
}

void TProgramyChild::FindExecute() {
    HideProgramPanel();
    // The query is taken from the panel and handed to FindNodes with the chosen node kinds.
    const QString query = m_findPanel->TakeQuery();
    std::vector<TListEntry> entries;
    const std::vector<CNodeType*> hits =
        FindNodes(*m_document, query.toStdString(), m_findPanel->Kinds());
    entries.reserve(hits.size());
    for (CNodeType* hit : hits) {
        // Hits get no owner, and their captions are not trimmed as in the category list.
        TListEntry entry;
        entry.node = hit;
        if (hit->GetKind() == NODE_CATEGORY) {
            entry.caption = Decoded(static_cast<CProgramNode*>(hit)->GetName());
            entry.typeText = QStringLiteral("Kategorie");
            entry.icon = kIconCategory;
        } else {
            auto* program = static_cast<CProgram*>(hit);
            entry.caption = Decoded(program->GetName());
            entry.typeText = QStringLiteral("Program");
            // Here the icon shows only the favourite mark, never the pictogram.
            entry.icon = program->GetFavourite() ? kIconFavourite : kIconProgram;
        }
        entries.push_back(std::move(entry));
    }
    {
        const QSignalBlocker blocker(m_listView->selectionModel());
        m_listModel->Reset(std::move(entries));
    }
    m_findPanel->FocusQuery();
    // The path bar is emptied because hits may lie in any category; m_currentCategory stays as it
    // was.
    m_pathBar->setText(QString());
    ListSelectionChanged();
}

// --- selection and enabling -----------------------------------------------------------------

bool TProgramyChild::FindPanelShown() const {
    return !m_findPanel->isHidden();
}

void TProgramyChild::HideProgramPanel() {
    m_scrollBox->hide();
    m_shownProgram = nullptr;
    ClearStepList();
}

void TProgramyChild::ListSelectionChanged() {
    m_stepCommands->UpdatePictogramActions();
    const int row = m_listView->SelectedRow();
    // No selected row, or a row without a node, turns off the entry actions and empties the
    // program panel.
    if (row < 0 || m_listModel->Entry(row).node == nullptr) {
        m_moveDown->setEnabled(false);
        m_moveUp->setEnabled(false);
        m_rename->setEnabled(false);
        m_cut1->setEnabled(false);
        m_copy1->setEnabled(false);
        HideProgramPanel();
        DeselectAllTiles();
        return;
    }
    // The entry selected before lost its selection, and its tile its mark; a program's own
    // tile is marked again below.
    DeselectAllTiles();
    const TListEntry& entry = m_listModel->Entry(row);
    // The ".." entry cannot be renamed, cut or copied.
    const bool real = entry.icon != kIconUpOneLevel;
    m_rename->setEnabled(real);
    m_cut1->setEnabled(real);
    m_copy1->setEnabled(real);
    const bool finding = FindPanelShown();
    switch (entry.node->GetKind()) {
    case NODE_CATEGORY: {
        auto* category = static_cast<CProgramNode*>(entry.node);
        const bool up = IsUpOneLevel(entry);
        // Moving is allowed outside find results only, never for "..", and only when a sibling
        // lies in that direction.
        m_moveDown->setEnabled(!finding && !up && category->GetNext() != nullptr);
        m_moveUp->setEnabled(!finding && !up && category->GetPrev() != nullptr);
        m_addCategory->setEnabled(!finding);
        m_addProgram->setEnabled(!finding);
        HideProgramPanel();
        break;
    }
    case NODE_PROGRAM: {
        auto* program = static_cast<CProgram*>(entry.node);
        m_moveDown->setEnabled(false);
        m_moveUp->setEnabled(false);
        m_addCategory->setEnabled(!finding);
        m_addProgram->setEnabled(!finding);
        // The panel is filled before it is shown; the picture then marks the program's tile.
        ShowProgramPanel(program);
        m_scrollBox->show();
        ShowPictogramInImage(program);
        break;
    }
    default:
        m_moveDown->setEnabled(false);
        m_moveUp->setEnabled(false);
        HideProgramPanel();
        break;
    }
}

void TProgramyChild::RefreshPasteActions() {
    const bool filled = !TEditorClipboard::Instance().IsEmpty();
    // Every window is updated, since the clipboard is shared between them.
    for (TProgramyChild* window : OpenWindows()) {
        window->m_paste1->setEnabled(filled);
    }
}

void TProgramyChild::ListFocused() {
    RefreshPasteActions();
    const int row = m_listView->SelectedRow();
    // No usable row turns off moving only; the add and paste states stay as set.
    if (row < 0 || m_listModel->Entry(row).node == nullptr) {
        m_moveDown->setEnabled(false);
        m_moveUp->setEnabled(false);
        return;
    }
    // Find results cannot be reordered or added to.
    if (FindPanelShown()) {
        for (QAction* action : {m_moveDown, m_moveUp, m_addCategory, m_addProgram}) {
            action->setEnabled(false);
        }
        return;
    }
    const TListEntry& entry = m_listModel->Entry(row);
    if (entry.node->GetKind() == NODE_CATEGORY && !IsUpOneLevel(entry)) {
        auto* category = static_cast<CProgramNode*>(entry.node);
        m_moveDown->setEnabled(category->GetNext() != nullptr);
        m_moveUp->setEnabled(category->GetPrev() != nullptr);
    } else {
        m_moveDown->setEnabled(false);
        m_moveUp->setEnabled(false);
    }
    m_addCategory->setEnabled(true);
    m_addProgram->setEnabled(true);
}

void TProgramyChild::UpdateMoveActionsForTree() {
    CProgramNode* category = SelectedTreeCategory();
    // For the tree, moving depends only on the selected category's siblings.
    m_moveDown->setEnabled(category != nullptr && category->GetNext() != nullptr);
    m_moveUp->setEnabled(category != nullptr && category->GetPrev() != nullptr);
}

void TProgramyChild::TreeFocused() {
    if (SelectedTreeCategory() != nullptr) {
        UpdateMoveActionsForTree();
    }
}

// Works the tree's own move actions and shows the selected category in the list.
void TProgramyChild::TreeSelectionChanged() {
    CProgramNode* category = SelectedTreeCategory();
    if (category == nullptr) {
        m_moveDown2->setEnabled(false);
        m_moveUp2->setEnabled(false);
        m_rename->setEnabled(false);
        return;
    }
    ShowCategoryInList(category);
    m_upOneLevel->setEnabled(true);
    m_rename->setEnabled(true);
    m_moveDown2->setEnabled(category->GetNext() != nullptr);
    m_moveUp2->setEnabled(category->GetPrev() != nullptr);
}

void TProgramyChild::UpOneLevelExecute() {
    QTreeWidgetItem* item = m_treeView->currentItem();
    // Only a selected current item with a parent can go up; a top-level item stays.
    if (item == nullptr || !item->isSelected() || item->parent() == nullptr) {
        return;
    }
    // SelectTreeCategory leaves the tree's signals on, so the parent's selection is reported as
    // usual.
    SelectTreeCategory(TreeCategory(item->parent()));
}

void TProgramyChild::OpenListEntry(int row) {
    // Out-of-range rows, programs and entries without a node do nothing.
    if (row < 0 || row >= m_listModel->Count()) {
        return;
    }
    const TListEntry& entry = m_listModel->Entry(row);
    if (entry.node == nullptr || entry.node->GetKind() != NODE_CATEGORY) {
        return;
    }
    CProgramNode* owner = entry.owner;
    auto* category = static_cast<CProgramNode*>(entry.node);
    ShowCategoryInList(category);
    {
        // Blocked so selecting the tree item does not report a second selection change.
        const QSignalBlocker blocker(m_treeView);
        m_treeView->clearSelection();
        SelectTreeCategory(category);
    }
    m_treeView->setFocus();
    // Entering a category selects its up-one-level entry; going up selects the category one
    // came from.
    m_listView->SelectRow(owner != nullptr ? m_listModel->RowOf(owner) : -1);
    if (owner != nullptr && owner == category->GetParent()) {
        m_listView->SelectRow(m_listModel->UpOneLevelRow());
    }
    // When neither row is found, the first entry is selected if there is one.
    if (m_listView->SelectedRow() < 0 && m_listModel->Count() > 0) {
        m_listView->SelectRow(0);
    }
    m_listView->setFocus();
}

void TProgramyChild::ShowProgramPanel(CProgram* program) {
    m_shownProgram = program;
    m_programName->setText(DecodedTrimmed(program->GetName()));
    m_favorite->setChecked(program->GetFavourite());
    ShowStepList(program);
    QString comment = Decoded(program->GetComment());
    // The comment is stored with "<br />" for line breaks; the panel is hidden when the comment is
    // empty.
    comment.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
    m_comment->setPlainText(comment);
    SetCommentVisible(!comment.isEmpty());
}

void TProgramyChild::ShowPictogramInImage(CProgram* program) {
    const QImage picture = PictogramImageOf(program);
    if (picture.isNull() || picture.height() <= 0 || picture.width() <= 0) {
        m_image->hide();
        return;
    }
    // Scaled to fit the box and centred, in whole pixels.
    const int boxWidth = m_image->width();
    const int boxHeight = m_image->height();
    int width = picture.width() * boxHeight / picture.height();
    int height = boxHeight;
    if (width > boxWidth) {
        width = boxWidth;
        height = picture.height() * boxWidth / picture.width();
    }
    QPixmap shown(boxWidth, boxHeight);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect((boxWidth - width) / 2, (boxHeight - height) / 2, width, height),
                      picture);
    painter.end();
    m_image->setPixmap(shown);
    m_image->show();
    // Showing a program's picture also marks its tile.
    SelectTileOf(program);
}

CProgram* TProgramyChild::SelectedProgram() const {
    const int row = m_listView->SelectedRow();
    if (row < 0) {
        return nullptr;
    }
    const TListEntry& entry = m_listModel->Entry(row);
    // Any node that is not a category is taken as a program.
    return entry.node != nullptr && entry.node->GetKind() != NODE_CATEGORY
               ? static_cast<CProgram*>(entry.node)
               : nullptr;
}

void TProgramyChild::UpdateProgramIcon(const CProgram* program) {
    const int row = m_listModel->RowOf(program);
    // Solvek programs never show an icon, so there is nothing to change.
    if (row < 0 || m_documentKind == DOCUMENT_SOLVEK) {
        return;
    }
    const int icon = ProgramIconIndex(program->GetFavourite(), program->GetPictogram() != nullptr);
    m_listModel->Change(row, [icon](TListEntry& e) { e.icon = icon; });
}

// --- left panel and comment panel -----------------------------------------------------------

void TProgramyChild::ArrangeLeftPanel() {
    const bool category = !m_categoryPanel->isHidden();
    const bool find = !m_findPanel->isHidden();
    const bool pictograms = !m_pictogramPanel->isHidden();
    // The left panel is hidden when none of its three panels is shown.
    const bool any = category || find || pictograms;
    m_leftPanel->setVisible(any);
    if (pictograms && (category || find)) {
        // The pictogram panel takes the lower half.
        const int height = std::max(m_splitter4->height(), 2);
        m_splitter4->setSizes({category ? height - height / 2 : 0, find ? height - height / 2 : 0,
                               height / 2});
    }
}

void TProgramyChild::SetCategoryPanelVisible(bool visible) {
    m_showCategoryPanel->setChecked(visible);
    // The category and find panels never show together; showing one hides the other.
    if (visible) {
        if (FindPanelShown()) {
            m_showFindPanel->setChecked(false);
            m_findPanel->hide();
        }
        m_categoryPanel->show();
    } else {
        m_categoryPanel->hide();
    }
    ArrangeLeftPanel();
}

void TProgramyChild::ShowCategoryPanelExecute() {
    // Toggles: a hidden panel is shown and a shown one hidden.
    SetCategoryPanelVisible(m_categoryPanel->isHidden());
}

void TProgramyChild::ShowFindPanelExecute() {
    const bool show = m_findPanel->isHidden();
    m_showFindPanel->setChecked(show);
    if (show) {
        if (!m_categoryPanel->isHidden()) {
            m_showCategoryPanel->setChecked(false);
            m_categoryPanel->hide();
        }
        m_findPanel->show();
        ArrangeLeftPanel();
        m_findPanel->FocusQuery();
    } else {
        m_findPanel->hide();
        ArrangeLeftPanel();
        // Leaving find results allows adding again; ListFocused then sets the rest from the
        // selected entry.
        m_addCategory->setEnabled(true);
        m_addProgram->setEnabled(true);
    }
    ListFocused();
}

void TProgramyChild::SetPictogramPanelVisible(bool visible) {
    m_showPictograms->setChecked(visible);
    m_pictogramPanel->setVisible(visible);
    ArrangeLeftPanel();
}

void TProgramyChild::ShowPictogramsExecute() {
    // Reads the checked state the action has already toggled.
    SetPictogramPanelVisible(m_showPictograms->isChecked());
}

void TProgramyChild::SetCommentVisible(bool visible) {
    m_showProgramComment->setChecked(visible);
    m_commentPanel->setVisible(visible);
    if (visible) {
        QList<int> sizes = m_programSplitter->sizes();
        // A comment pane under half of kCommentHeight (48) is grown to 97, and the first pane
        // gives up the room but keeps at least 60. Sizes 300, 100, 10 become 213, 100, 97.
        if (sizes.size() == 3 && sizes[2] < kCommentHeight / 2) {
            const int total = sizes[0] + sizes[1] + sizes[2];
            sizes[2] = kCommentHeight;
            sizes[0] = std::max(total - sizes[1] - sizes[2], 60);
            m_programSplitter->setSizes(sizes);
        }
    }
}

// --- access level ---------------------------------------------------------------------------

void TProgramyChild::CheckAccessCode(const QString& text) {
    // The code text is turned into an access level through the host's settings.
    SetAccessLevel(uint8_t(AccessLevelForCode(Host().Settings(), text.toStdString())));
}

void TProgramyChild::SetAccessLevel(uint8_t level) {
    if (level == m_accessLevel) {
        return;
    }
    m_accessLevel = level;
    // Levels 1 to 4 turn the bar graph on; 0 and anything above 4 turn it off.
    const bool on = level >= 1 && level <= 4;
    SetStepListBarGraphMode(on);
    m_barGraphPanel->setVisible(on);
    if (on) {
        // With the bar graph on, the middle pane gets half the program panel's height and the
        // first pane keeps at least 60.
        const int half = m_programPanel->height() / 2;
        QList<int> sizes = m_programSplitter->sizes();
        if (sizes.size() == 3) {
            const int total = sizes[0] + sizes[1] + sizes[2];
            sizes[1] = half;
            sizes[0] = std::max(total - half - sizes[2], 60);
            m_programSplitter->setSizes(sizes);
        }
    }
}

// --- context menus, keys, focus, activation -------------------------------------------------

void TProgramyChild::ListContextMenu(const QPoint& pos) {
    if (!m_listView->indexAt(pos).isValid()) {
        // Beside the entries: the focus mark leaves the focused entry.
        m_listView->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    m_paste1->setEnabled(!TEditorClipboard::Instance().IsEmpty());
    m_listMenu->popup(m_listView->viewport()->mapToGlobal(pos));
}

void TProgramyChild::TreeContextMenu(const QPoint& pos) {
    QTreeWidgetItem* item = m_treeView->itemAt(pos);
    if (item == nullptr) {
        return;
    }
    // The item under the cursor is selected first, so the menu acts on it.
    m_treeView->setCurrentItem(item);
    item->setSelected(true);
    m_treeMenu->popup(m_treeView->viewport()->mapToGlobal(pos));
}

bool TProgramyChild::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Events arriving before the list and program panel exist go straight to the base class.
    if (m_listView == nullptr || m_programPanel == nullptr) {
        return TChildWindow::eventFilter(watched, event); // still being built
    }
    if (watched == m_listView->viewport() || watched == m_treeView->viewport()) {
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop ||
            type == QEvent::DragLeave) {
            // Drag events on either viewport are handled by DragEvent, whose answer decides
            // whether the event is consumed.
            return DragEvent(static_cast<QWidget*>(watched), event);
        }
        if (watched == m_treeView->viewport() && type == QEvent::MouseButtonPress) {
            DeselectAllTiles();
        }
    }
    if (watched == m_listView) {
        if (type == QEvent::FocusIn) {
            ListFocused();
        } else if (type == QEvent::FocusOut) {
            // During in-place editing the list loses focus to the editor, so moving stays as it
            // was.
            if (!m_listView->IsEditing()) {
                m_moveDown->setEnabled(false);
                m_moveUp->setEnabled(false);
            }
        } else if (type == QEvent::KeyPress && !m_listView->IsEditing()) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Backspace goes up one level and Enter opens the selected entry; both are consumed.
            if (key->key() == Qt::Key_Backspace) {
                UpOneLevelExecute();
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                OpenListEntry(m_listView->SelectedRow());
                return true;
            }
        }
    }
    if (watched == m_treeView) {
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // The tree's Tick item is hidden, so its key is handled here.
            Tick1Click();
            return true;
        }
        if (type == QEvent::FocusIn) {
            TreeFocused();
        } else if (type == QEvent::FocusOut && !TreeEditing()) {
            m_moveDown->setEnabled(false);
            m_moveUp->setEnabled(false);
        }
    }
    if (watched == m_programName) {
        if (type == QEvent::FocusIn) {
            // The name at focus-in is the baseline Escape restores.
            m_programNameOnEnter = m_programName->text();
        } else if (type == QEvent::FocusOut) {
            ProgramNameCommit();
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (IsPlainEnter(key)) {
                // Enter commits and makes the committed name the new baseline.
                ProgramNameCommit();
                m_programName->selectAll();
                m_programNameOnEnter = m_programName->text();
                return true;
            }
            if (IsPlainEscape(key)) {
                m_programName->setText(m_programNameOnEnter);
                return true;
            }
        }
    }
    if (watched == m_comment && type == QEvent::FocusOut) {
        // The comment is committed whenever its editor loses focus.
        CommentCommit();
    }
    if (watched == m_leftPanel && type == QEvent::Resize) {
        ArrangeLeftPanel();
    }
    // While the bar graph shows, a resize keeps the middle pane at half the program panel's
    // height.
    if (watched == m_programPanel && type == QEvent::Resize && !m_barGraphPanel->isHidden()) {
        QList<int> sizes = m_programSplitter->sizes();
        if (sizes.size() == 3) {
            const int total = sizes[0] + sizes[1] + sizes[2];
            sizes[1] = m_programPanel->height() / 2;
            sizes[0] = std::max(total - sizes[1] - sizes[2], 60);
            m_programSplitter->setSizes(sizes);
        }
    }
    return TChildWindow::eventFilter(watched, event);
}

void TProgramyChild::changeEvent(QEvent* event) {
    TChildWindow::changeEvent(event);
    // Activating the window selects its tab in the host.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Host().SelectChildTab(this);
    }
}

void TProgramyChild::showEvent(QShowEvent* event) {
    TChildWindow::showEvent(event);
    // m_maximised makes this run only on the first show.
    if (m_maximised) {
        return;
    }
    m_maximised = true;
    ArrangeLeftPanel();
    // The keys of the list work at once.
    m_listView->setFocus(Qt::OtherFocusReason);
    // The window opens maximised inside the frame, once the frame has shown its sub-window.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The zero-delay timer runs after the current event is done, so the sub-window is
        // maximised once it has been shown.
        QTimer::singleShot(0, window, [window] { window->showMaximized(); });
    }
}

bool TProgramyChild::TreeEditing() const {
    const QWidget* focus = QApplication::focusWidget();
    // A focused widget inside the tree that is not the tree itself is taken as the tree's in-place
    // editor.
    return focus != nullptr && focus != m_treeView && m_treeView->isAncestorOf(focus);
}

QAction* TProgramyChild::Action(const QString& name) const {
    // Looks an action up by object name among the window's children; null when none has that name.
    return findChild<QAction*>(name);
}
