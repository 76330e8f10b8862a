#pragma once

// The program editor window: one program document (.pms or .zsp) with its category tree, the
// list of one category's contents (or of the hits of a find), the path bar, and the program
// panel of the selected program (name, favourite, pictogram, steps, bar graphs, comment). The
// left panel holds the category panel or the find panel, and the pictogram panel. The window
// owns the document; every change reaches it through the document's change notification, which
// puts "*" after the caption and paints the path bar red.

#include "app/childwindow.h"
#include "editor/documentkind.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <vector>

class CNodeType;
class CPictogram;
class CProgram;
class CProgramNode;
class CPrograms;
class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QScrollArea;
class QSplitter;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TBarGraphArea;
class TCategoryListModel;
class TCategoryListView;
class TFindPanel;
class TNodeDragData;
class TPanelHeader;
class TPictogram;
class TScrollBoxPictograms;
class TScrollBoxPodprograms;
class TStepCommands;
struct TListEntry;

// Longest name entered in the list or the tree.
constexpr int kMaxEnteredName = 34;

class TProgramyChild : public TChildWindow, public TAccessLevelTarget {
    Q_OBJECT
public:
    // Builds the window for the file name: the document kind from its extension (any letter
    // case), the file loaded when it exists (a file that cannot be read leaves what the reader
    // left, without a message), the tree and the root's contents shown.
    TProgramyChild(const QString& fileName, TChildHost& host);
    ~TProgramyChild() override;

    // The document and the window's state.
    CPrograms* Document() const { return m_document.get(); }
    uint8_t DocumentKind() const { return m_documentKind; }
    uint8_t AccessLevel() const { return m_accessLevel; }
    CProgramNode* CurrentCategory() const { return m_currentCategory; }
    // The program of the selected list entry (also a rack-timing program), or null.
    CProgram* SelectedProgram() const;

    // Fills the list with the category's contents and the path bar; nothing when the category
    // is the current one already.
    void ShowCategoryInList(CProgramNode* category);
    // Fills the program panel from the program.
    void ShowProgramPanel(CProgram* program);
    // Clears and refills the tree and the pictogram panel.
    void FillCategoryTree(CProgramNode* root);
    // Configures the window for a product line (DOCUMENT_KAVRIN or DOCUMENT_SOLVEK).
    void SetDocumentKind(uint8_t kind);
    // Re-reads every caption from the language catalogue.
    void ApplyLanguageTexts();
    // The arrangement of the left panel and of the comment panel.
    void SetCategoryPanelVisible(bool visible);
    void SetPictogramPanelVisible(bool visible);
    void SetCommentVisible(bool visible);
    // Turns a typed PIN into an access level: the level of the first access code of the
    // settings equal to it, letter case ignored, or 0.
    void CheckAccessCode(const QString& text);
    // Levels 1 to 4 switch the bar-graph features on, 0 off.
    void SetAccessLevel(uint8_t level);
    void ApplyPin(const QString& pin) override { CheckAccessCode(pin); }

    // Re-draws the icon of the program's list entry (favourite, pictogram), when it is listed.
    void UpdateProgramIcon(const CProgram* program);

    // The save command: shows the save dialog and saves under the chosen name. True when the
    // document was written.
    bool FileSaveExecute();
    // Saves under the name (what the dialog's acceptance does): pictures re-encoded from the
    // tiles, file name, caption and tab renamed, the document written; a failed write shows a
    // message naming the file and the reason and leaves the document modified. True on success.
    bool SaveToFile(const QString& fileName);
    // The close question; false keeps the window open.
    bool MayClose() override;

    // Editing commands (list and tree).
    void AddCategoryExecute();
    void AddProgramExecute();
    void RenameExecute();
    void Delete1Click();
    void Delete2Click();
    void MoveUpExecute();
    void MoveDownExecute();
    void MoveUp2Execute();
    void MoveDown2Execute();
    void Copy1Click();
    void Cut1Click();
    void Paste1Click();
    void Tick2Click();
    void Tick1Click();
    void UpOneLevelExecute();
    // Opens the category of a list entry (double click or Enter).
    void OpenListEntry(int row);
    void ShowFindPanelExecute();
    void ShowCategoryPanelExecute();
    void ShowPictogramsExecute();
    void FindExecute();

    // Every editor window's "Paste" follows whether the clipboard holds nodes.
    static void RefreshPasteActions();
    // The clipboard took this window's cut marks away.
    void ClipboardCleared();

    // Parts of the window, for the commands of other panels and for tests.
    TCategoryListView* ListView() const { return m_listView; }
    TCategoryListModel* ListModel() const { return m_listModel; }
    QTreeWidget* TreeView() const { return m_treeView; }
    QLabel* PathBar() const { return m_pathBar; }
    TFindPanel* FindPanel() const { return m_findPanel; }
    QWidget* LeftPanel() const { return m_leftPanel; }
    QWidget* CategoryPanel() const { return m_categoryPanel; }
    QWidget* PictogramPanel() const { return m_pictogramPanel; }
    // The tiles of the document's pictograms, inside the pictogram panel.
    TScrollBoxPictograms* Pictograms() const { return m_pictograms; }
    // "Add step" and its menu, "Delete step", "Add pictogram ..." and "Delete pictogram".
    TStepCommands* StepCommands() const { return m_stepCommands; }
    QScrollArea* ProgramScrollBox() const { return m_scrollBox; }
    QWidget* ProgramPanel() const { return m_programPanel; }
    QWidget* ProgramHeader() const { return m_programHeader; }
    QLineEdit* ProgramNameEdit() const { return m_programName; }
    QCheckBox* FavoriteBox() const { return m_favorite; }
    QLabel* PictogramImage() const { return m_image; }
    QWidget* StepHost() const { return m_stepHost; }
    // The step list in the step host; it places its bar-graph controls in BarGraphArea().
    TScrollBoxPodprograms* StepList() const { return m_stepList; }
    QWidget* CommentPanel() const { return m_commentPanel; }
    QPlainTextEdit* CommentMemo() const { return m_comment; }
    QWidget* BarGraphPanel() const { return m_barGraphPanel; }
    TBarGraphArea* BarGraphArea() const { return m_barGraphArea; }
    // The step toolbar; the step commands put their actions in front of "Show program comment".
    QToolBar* StepToolBar() const { return m_stepToolBar; }
    QAction* StepToolBarCommentAction() const { return m_showProgramComment; }
    QMenu* ListMenu() const { return m_listMenu; }
    QMenu* TreeMenu() const { return m_treeMenu; }
    // An action by its design name ("AddCategory", "MoveUp", "Cut1", ...), or null.
    QAction* Action(const QString& name) const;

protected:
    void LanguageChanged() override { ApplyLanguageTexts(); }
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (programychild.cpp).
    void BuildActions();
    void BuildLayout();
    QWidget* BuildLeftPanel();
    QWidget* BuildMainPanel();
    QWidget* BuildProgramPanel();
    void BuildMenus();
    void LoadFile(const QString& fileName);

    // The document's change notification.
    void OnDocumentChanged();

    // Entries and tree nodes.
    TListEntry CategoryEntry(CProgramNode* category, CProgramNode* owner) const;
    TListEntry ProgramEntry(CProgram* program, CProgramNode* owner) const;
    QTreeWidgetItem* AddTreeBranch(CProgramNode* category, QTreeWidgetItem* parent);
    QTreeWidgetItem* TreeItemOf(const CProgramNode* category) const;
    CProgramNode* TreeCategory(const QTreeWidgetItem* item) const;
    CProgramNode* SelectedTreeCategory() const;
    void SelectTreeCategory(CProgramNode* category);
    void RemoveTreeBranch(QTreeWidgetItem* item);
    void UpdateTreeTicks();
    void UpdateListTicks();
    void MoveTreeNode(CProgramNode* category);
    void SortList(std::vector<TListEntry>& entries) const;
    // The path bar for the category.
    void ShowPath(const CProgramNode* category);

    // Selection, focus and enabling.
    void ListSelectionChanged();
    void TreeSelectionChanged();
    void ListFocused();
    void TreeFocused();
    void UpdateMoveActionsForTree();
    void ShowPictogramInImage(CProgram* program);
    void HideProgramPanel();
    bool FindPanelShown() const;
    // A tree node's text is being edited.
    bool TreeEditing() const;
    void ArrangeLeftPanel();
    void ListContextMenu(const QPoint& pos);
    void TreeContextMenu(const QPoint& pos);

    // Editing (programycommands.cpp).
    void ListCaptionEdited(int row, const QString& text);
    void TreeItemEdited(QTreeWidgetItem* item);
    void ProgramNameCommit();
    void CommentCommit();
    void FavoriteClicked();
    void CopyOrCut(int mode);
    bool PasteCategory(CProgramNode* source, int mode, TProgramyChild* sourceWindow);
    void PasteProgram(CProgram* source, int mode, TProgramyChild* sourceWindow);
    void RemoveListEntryOf(const CNodeType* node);
    // Removes the entries of the category and of everything inside it.
    void RemoveListEntriesWithin(const CProgramNode* category);
    void DeleteCategoryNode(CProgramNode* category);
    void MoveCategoryInList(int step);
    // Moves the list entry one place down (step > 0) or up, past its neighbour.
    void ShiftListEntry(int row, int step);
    bool MoveTreeCategory(int step);
    void ToggleCategoryTick(CProgramNode* category);

    // Drag and drop (programydragdrop.cpp).
    bool AcceptListDrag(const TNodeDragData& data, const QPoint& pos, CProgramNode** target);
    bool AcceptTreeDrag(const TNodeDragData& data, const QPoint& pos, CProgramNode** target);
    void DropNodes(const TNodeDragData& data, CProgramNode* target);
    bool DragEvent(QWidget* view, QEvent* event);

    // Saving (programysave.cpp).
    void EncodePictogramImages();

    // Commits the program name and the comment being typed.
    void CommitProgramFields();
    // Why the last save failed, for the message.
    QString SaveFailureReason() const;
    // The editor window whose document holds the node, or null when no open window has it.
    static TProgramyChild* WindowOfNode(const CNodeType* node);

    // The hosted step list and pictogram panel (programyhosting.cpp).
    QImage TileImageOf(const CPictogram* pictogram) const;
    void RemoveAllTiles();
    void RemoveTileOf(const CProgram* program);
    void AddTileFor(CProgram* program);
    void RefillPictogramPanel();
    void DeselectAllTiles();
    void SelectTileOf(const CProgram* program);
    QImage PictogramImageOf(const CProgram* program) const;
    // A tile was selected or deselected: the list follows with the tile's program.
    void OnPictogramSelected(TPictogram* tile, bool selected);
    // A program's pictogram came or went: its list icon, its picture and the pictogram
    // commands follow.
    void ProgramPictogramChanged(CProgram* program);
    // Makes the step commands for the step list and the pictogram panel (which must exist) and
    // puts them into the step toolbar.
    void BuildStepCommands();
    // Makes the step list in the step host, for the bar-graph area (which must exist).
    void BuildStepList();
    void ShowStepList(CProgram* program);
    void ClearStepList();
    void SetStepListBarGraphMode(bool on);

    std::unique_ptr<CPrograms> m_document;
    CProgramNode* m_currentCategory = nullptr;
    uint8_t m_documentKind = DOCUMENT_UNSET;
    uint8_t m_accessLevel = 0;
    // Set while the window is destroyed: its panels no longer navigate.
    bool m_closing = false;
    // The file loaded or last saved under; empty for a new document until it is saved.
    QString m_fileName;
    bool m_maximised = false;
    // The program shown in the program panel, reset with every list change.
    CProgram* m_shownProgram = nullptr;
    // Undo points of the program name and the comment when entered.
    QString m_programNameOnEnter;

    // Actions.
    QAction* m_fileSave = nullptr;
    QAction* m_showCategoryPanel = nullptr;
    QAction* m_showPictograms = nullptr;
    QAction* m_showFindPanel = nullptr;
    QAction* m_addCategory = nullptr;
    QAction* m_addProgram = nullptr;
    QAction* m_moveUp = nullptr;
    QAction* m_moveDown = nullptr;
    QAction* m_moveUp2 = nullptr;
    QAction* m_moveDown2 = nullptr;
    QAction* m_rename = nullptr;
    QAction* m_upOneLevel = nullptr;
    QAction* m_delete1 = nullptr;
    QAction* m_delete2 = nullptr;
    QAction* m_cut1 = nullptr;
    QAction* m_copy1 = nullptr;
    QAction* m_paste1 = nullptr;
    QAction* m_tick2 = nullptr;
    QAction* m_tick1 = nullptr;
    QAction* m_showProgramComment = nullptr;
    QAction* m_addPictogramToProgram = nullptr;
    QAction* m_deletePictogramFromProgram = nullptr;
    QAction* m_toolSeparator1 = nullptr;
    QAction* m_toolSeparator2 = nullptr;
    QAction* m_listSeparator = nullptr;
    QMenu* m_listMenu = nullptr;
    QMenu* m_treeMenu = nullptr;

    // Controls.
    QToolBar* m_toolBar = nullptr;
    QLabel* m_pathBar = nullptr;
    QSplitter* m_splitter1 = nullptr;
    QWidget* m_leftPanel = nullptr;
    QSplitter* m_splitter4 = nullptr;
    QWidget* m_categoryPanel = nullptr;
    TPanelHeader* m_categoryHeader = nullptr;
    QTreeWidget* m_treeView = nullptr;
    QHash<const CProgramNode*, QTreeWidgetItem*> m_treeItems;
    TFindPanel* m_findPanel = nullptr;
    QWidget* m_pictogramPanel = nullptr;
    TPanelHeader* m_pictogramHeader = nullptr;
    QWidget* m_pictogramHost = nullptr;
    TScrollBoxPictograms* m_pictograms = nullptr;
    TStepCommands* m_stepCommands = nullptr;
    // Set while the window marks a tile itself, so that the tile does not navigate back.
    bool m_selectingTile = false;
    QSplitter* m_splitter2 = nullptr;
    QToolBar* m_listToolBar = nullptr;
    TCategoryListModel* m_listModel = nullptr;
    TCategoryListView* m_listView = nullptr;
    QScrollArea* m_scrollBox = nullptr;
    QWidget* m_programPanel = nullptr;
    QToolBar* m_stepToolBar = nullptr;
    QWidget* m_programHeader = nullptr;
    QLabel* m_programNameLabel = nullptr;
    QLineEdit* m_programName = nullptr;
    QCheckBox* m_favorite = nullptr;
    QLabel* m_image = nullptr;
    QSplitter* m_programSplitter = nullptr;
    QWidget* m_stepHost = nullptr;
    QWidget* m_commentPanel = nullptr;
    TPanelHeader* m_commentHeader = nullptr;
    QPlainTextEdit* m_comment = nullptr;
    QWidget* m_barGraphPanel = nullptr;
    TPanelHeader* m_barGraphHeader = nullptr;
    TBarGraphArea* m_barGraphArea = nullptr;
    TScrollBoxPodprograms* m_stepList = nullptr;
};
