// Building the program editor window: its actions, panels, menus and texts.

#include "editor/programychild.h"

#include "editor/bargrapharea.h"
#include "editor/categorylist.h"
#include "editor/editorclipboard.h"
#include "editor/editoricons.h"
#include "editor/editortext.h"
#include "editor/findpanel.h"
#include "editor/panelheader.h"
#include "editor/pictogrampanel.h"
#include "editor/stepcommands.h"
#include "model/nodetype.h"
#include "model/programs.h"
#include "widgets/uitext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Indentation, in pixels, of each level of the category tree.
constexpr int kTreeIndent = 19;
// Starting width of the left panel in the main horizontal splitter; the main panel starts at 800.
constexpr int kLeftPanelWidth = 350;
// Starting height of the list part in the main panel's vertical splitter; the program part below
// starts at 500.
constexpr int kListHeight = 217;
constexpr int kProgramNameWidth = 209;
// Side, in pixels, of the square label that shows a program's pictogram.
constexpr int kImageSide = 40;

// Takes the icon from the application's current style, so it follows the platform look.
QIcon StyleIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

} // namespace

// Creates every action of the window. BuildLayout and BuildMenus put these pointers on toolbars
// and menus, so this must run before them. Texts stay empty until ApplyLanguageTexts fills them.
void TProgramyChild::BuildActions() {
    auto action = [this](const char* name, const QIcon& icon = QIcon()) {
        auto* created = new QAction(icon, QString(), this);
        created->setObjectName(QString::fromLatin1(name));
        // Shortcuts of the window's actions work wherever the focus is inside the window.
        created->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Adding the action to the window is what lets its WidgetWithChildrenShortcut key fire
        // from any focused child.
        addAction(created);
        return created;
    };
    m_fileSave = action("FileSave", StyleIcon(QStyle::SP_DialogSaveButton));
    connect(m_fileSave, &QAction::triggered, this, [this] { FileSaveExecute(); });
    m_showCategoryPanel = action("ShowCategoryPanel", EntryIcon(kIconCategory, false));
    m_showCategoryPanel->setIcon(QIcon(EditorIconPixmap(kIconCategory)));
    m_showCategoryPanel->setCheckable(true);
    connect(m_showCategoryPanel, &QAction::triggered, this,
            &TProgramyChild::ShowCategoryPanelExecute);
    m_showPictograms = action("ShowPictograms", QIcon(EditorIconPixmap(kIconWithPictogram)));
    m_showPictograms->setCheckable(true);
    connect(m_showPictograms, &QAction::triggered, this, &TProgramyChild::ShowPictogramsExecute);
    m_showFindPanel = action("ShowFindPanel", StyleIcon(QStyle::SP_FileDialogContentsView));
    m_showFindPanel->setCheckable(true);
    connect(m_showFindPanel, &QAction::triggered, this, &TProgramyChild::ShowFindPanelExecute);

    m_addProgram = action("AddProgram", QIcon(EditorIconPixmap(kIconProgram)));
    m_addProgram->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4));
    connect(m_addProgram, &QAction::triggered, this, &TProgramyChild::AddProgramExecute);
    m_addCategory = action("AddCategory", QIcon(EditorIconPixmap(kIconCategory)));
    m_addCategory->setShortcut(QKeySequence(Qt::Key_F7));
    connect(m_addCategory, &QAction::triggered, this, &TProgramyChild::AddCategoryExecute);
    m_moveDown = action("MoveDown", StyleIcon(QStyle::SP_ArrowDown));
    m_moveDown->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(m_moveDown, &QAction::triggered, this, &TProgramyChild::MoveDownExecute);
    m_moveUp = action("MoveUp", StyleIcon(QStyle::SP_ArrowUp));
    m_moveUp->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    connect(m_moveUp, &QAction::triggered, this, &TProgramyChild::MoveUpExecute);
    // The tree toolbar gets its own pair of move actions, separate from the list's m_moveDown and
    // m_moveUp.
    m_moveDown2 = action("MoveDown2", StyleIcon(QStyle::SP_ArrowDown));
    connect(m_moveDown2, &QAction::triggered, this, &TProgramyChild::MoveDown2Execute);
    m_moveUp2 = action("MoveUp2", StyleIcon(QStyle::SP_ArrowUp));
    connect(m_moveUp2, &QAction::triggered, this, &TProgramyChild::MoveUp2Execute);
    m_rename = action("Rename");
    m_rename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_rename, &QAction::triggered, this, &TProgramyChild::RenameExecute);
    m_upOneLevel = action("UpOneLevel");
    connect(m_upOneLevel, &QAction::triggered, this, &TProgramyChild::UpOneLevelExecute);
    m_showProgramComment = action("ShowProgramComment", QIcon(CommentPixmap()));
    m_showProgramComment->setCheckable(true);
    connect(m_showProgramComment, &QAction::triggered, this,
            [this] { SetCommentVisible(m_showProgramComment->isChecked()); });

    // Items of the list menu and of the tree menu: their shortcuts reach the menu of the control
    // that has the focus, and only while the item is enabled.
    auto item = [this](const char* name, const QKeySequence& key) {
        // These actions are not added to the window. With WidgetShortcut, a key fires only while
        // the widget holding the action has the focus. That is why Delete1 and Delete2 can both
        // use Delete, and Tick1 and Tick2 both use Space, without clashing.
        auto* created = new QAction(QString(), this);
        created->setObjectName(QString::fromLatin1(name));
        created->setShortcut(key);
        created->setShortcutContext(Qt::WidgetShortcut);
        return created;
    };
    m_cut1 = item("Cut1", QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(m_cut1, &QAction::triggered, this, &TProgramyChild::Cut1Click);
    m_copy1 = item("Copy1", QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(m_copy1, &QAction::triggered, this, &TProgramyChild::Copy1Click);
    m_paste1 = item("Paste1", QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(m_paste1, &QAction::triggered, this, &TProgramyChild::Paste1Click);
    m_delete1 = item("Delete1", QKeySequence(Qt::Key_Delete));
    connect(m_delete1, &QAction::triggered, this, &TProgramyChild::Delete1Click);
    m_tick2 = item("Tick2", QKeySequence(Qt::Key_Space));
    connect(m_tick2, &QAction::triggered, this, &TProgramyChild::Tick2Click);
    m_delete2 = item("Delete2", QKeySequence(Qt::Key_Delete));
    connect(m_delete2, &QAction::triggered, this, &TProgramyChild::Delete2Click);
    m_tick1 = item("Tick1", QKeySequence(Qt::Key_Space));
    connect(m_tick1, &QAction::triggered, this, &TProgramyChild::Tick1Click);

    // These actions start disabled. In this file only m_paste1 is enabled again, and only when the
    // list menu opens.
    for (QAction* disabled : {m_moveUp, m_moveDown, m_moveUp2, m_moveDown2, m_rename, m_cut1,
                              m_copy1, m_paste1, m_upOneLevel}) {
        disabled->setEnabled(false);
    }
}

// Stacks the main toolbar, the path bar and the horizontal splitter with no margins or spacing.
// The splitter gets stretch 1 in the layout, so it takes all the height left over.
void TProgramyChild::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setIconSize(QSize(16, 16));
    m_toolBar->addAction(m_fileSave);
    m_toolSeparator1 = m_toolBar->addSeparator();
    m_toolBar->addAction(m_showCategoryPanel);
    m_toolBar->addAction(m_showPictograms);
    m_toolSeparator2 = m_toolBar->addSeparator();
    m_toolBar->addAction(m_showFindPanel);
    layout->addWidget(m_toolBar);

    m_pathBar = new QLabel(this);
    m_pathBar->setObjectName(QStringLiteral("plCestaProgramu"));
    m_pathBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pathBar->setContentsMargins(4, 1, 4, 1);
    m_pathBar->setMinimumHeight(18);
    m_pathBar->setFrameShape(QFrame::StyledPanel);
    // The path text cannot be selected or clicked.
    m_pathBar->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_pathBar);

    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    // With collapsing off, dragging a handle cannot shrink either panel to nothing.
    m_splitter1->setChildrenCollapsible(false);
    m_splitter1->addWidget(BuildLeftPanel());
    m_splitter1->addWidget(BuildMainPanel());
    // On resize, the left panel keeps its width and the main panel takes all the change.
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({kLeftPanelWidth, 800});
    layout->addWidget(m_splitter1, 1);
}

// Builds the left side as a vertical splitter holding the category panel, the find panel and the
// pictogram panel, top to bottom. The left panel and all three inner panels start hidden.
// m_document must already be set, because the pictogram box is built from it.
QWidget* TProgramyChild::BuildLeftPanel() {
    m_leftPanel = new QWidget(this);
    m_leftPanel->setObjectName(QStringLiteral("LeftPanel"));
    m_leftPanel->hide();
    auto* layout = new QVBoxLayout(m_leftPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter4 = new QSplitter(Qt::Vertical, m_leftPanel);
    m_splitter4->setObjectName(QStringLiteral("Splitter4"));
    m_splitter4->setChildrenCollapsible(false);
    layout->addWidget(m_splitter4);

    // Category panel: header, the move buttons, the tree.
    m_categoryPanel = new QWidget(m_splitter4);
    m_categoryPanel->setObjectName(QStringLiteral("PanelCategorie"));
    m_categoryPanel->hide();
    auto* categories = new QVBoxLayout(m_categoryPanel);
    categories->setContentsMargins(0, 0, 0, 0);
    categories->setSpacing(0);
    m_categoryHeader = new TPanelHeader(m_categoryPanel);
    // The header's hide button calls the same slot as the category toggle action.
    connect(m_categoryHeader->AddButton(QStringLiteral("btHideCategories")),
            &QToolButton::clicked, this, &TProgramyChild::ShowCategoryPanelExecute);
    categories->addWidget(m_categoryHeader);
    auto* treeTools = new QToolBar(m_categoryPanel);
    treeTools->setObjectName(QStringLiteral("ToolBarCategories"));
    treeTools->setIconSize(QSize(16, 16));
    treeTools->addAction(m_moveDown2);
    treeTools->addAction(m_moveUp2);
    categories->addWidget(treeTools);
    m_treeView = new QTreeWidget(m_categoryPanel);
    m_treeView->setObjectName(QStringLiteral("TreeView1"));
    m_treeView->setHeaderHidden(true);
    m_treeView->setColumnCount(1);
    m_treeView->setFrameShape(QFrame::NoFrame);
    m_treeView->setIndentation(kTreeIndent);
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The icons are as wide as two editor icons plus 2 pixels and as high as one. For example, an
    // icon size of 16 gives 34 by 16.
    m_treeView->setIconSize(QSize(2 * kEditorIconSize + 2, kEditorIconSize));
    // Mouse tracking and WA_Hover deliver hover and move events even with no button pressed.
    m_treeView->setMouseTracking(true);
    m_treeView->setAttribute(Qt::WA_Hover);
    m_treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_treeView->setAcceptDrops(true);
    // Drag events reach the viewport, and DragEvent tells the tree from the list by comparing with
    // this viewport, so the viewport must accept drops and be filtered.
    m_treeView->viewport()->setAcceptDrops(true);
    m_treeView->viewport()->installEventFilter(this);
    m_treeView->installEventFilter(this);
    // The tree's Delete item works only while the tree itself has the focus.
    m_treeView->addAction(m_delete2);
    categories->addWidget(m_treeView, 1);
    connect(m_treeView, &QTreeWidget::itemSelectionChanged, this,
            &TProgramyChild::TreeSelectionChanged);
    connect(m_treeView, &QTreeWidget::itemChanged, this, &TProgramyChild::TreeItemEdited);
    connect(m_treeView, &QWidget::customContextMenuRequested, this,
            &TProgramyChild::TreeContextMenu);

    m_findPanel = new TFindPanel(m_splitter4);
    m_findPanel->hide();
    connect(m_findPanel->HideButton(), &QToolButton::clicked, this,
            &TProgramyChild::ShowFindPanelExecute);
    connect(m_findPanel, &TFindPanel::FindRequested, this, &TProgramyChild::FindExecute);

    // Pictogram panel: header with the two panel buttons, the tiles below.
    m_pictogramPanel = new QWidget(m_splitter4);
    m_pictogramPanel->setObjectName(QStringLiteral("PanelPictogramy"));
    m_pictogramPanel->hide();
    auto* pictograms = new QVBoxLayout(m_pictogramPanel);
    pictograms->setContentsMargins(0, 0, 0, 0);
    pictograms->setSpacing(0);
    m_pictogramHeader = new TPanelHeader(m_pictogramPanel);
    m_pictogramHeader->AddButton(QStringLiteral("btPictogramsCategories"), m_showCategoryPanel);
    m_pictogramHeader->AddButton(QStringLiteral("btPictogramsHide"), m_showPictograms);
    pictograms->addWidget(m_pictogramHeader);
    m_pictogramHost = new QWidget(m_pictogramPanel);
    m_pictogramHost->setObjectName(QStringLiteral("PictogramHost"));
    m_pictogramHost->setAutoFillBackground(true);
    // The background is painted white only because autoFillBackground is on; otherwise the palette
    // colour would not be drawn.
    QPalette white = m_pictogramHost->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_pictogramHost->setPalette(white);
    pictograms->addWidget(m_pictogramHost, 1);
    auto* tiles = new QVBoxLayout(m_pictogramHost);
    tiles->setContentsMargins(0, 0, 0, 0);
    m_pictograms = new TScrollBoxPictograms(m_document.get(), m_pictogramHost);
    m_pictograms->setObjectName(QStringLiteral("ScrollBoxPictograms"));
    // The pictogram box keeps its selected tile. OnPictogramSelected relies on these selection
    // signals to move the list and tree to the program.
    m_pictograms->SetKeepSelection(true);
    tiles->addWidget(m_pictograms);
    connect(m_pictograms, &TScrollBoxPictograms::TileSelected, this,
            &TProgramyChild::OnPictogramSelected);
    connect(m_pictograms, &TScrollBoxPictograms::ProgramPictogramChanged, this,
            &TProgramyChild::ProgramPictogramChanged);

    // addWidget fixes the top-to-bottom order of the three panels, even though each was created
    // with the splitter as its parent.
    m_splitter4->addWidget(m_categoryPanel);
    m_splitter4->addWidget(m_findPanel);
    m_splitter4->addWidget(m_pictogramPanel);
    m_leftPanel->installEventFilter(this);
    return m_leftPanel;
}

// Builds the main side as a vertical splitter. The top holds the list toolbar and the list; the
// bottom holds a scroll area with the program panel, which starts hidden.
QWidget* TProgramyChild::BuildMainPanel() {
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("HlavniPanel"));
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_splitter2 = new QSplitter(Qt::Vertical, main);
    m_splitter2->setObjectName(QStringLiteral("Splitter2"));
    m_splitter2->setChildrenCollapsible(false);
    layout->addWidget(m_splitter2);

    auto* top = new QWidget(m_splitter2);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    m_listToolBar = new QToolBar(top);
    m_listToolBar->setObjectName(QStringLiteral("ToolBar2"));
    m_listToolBar->setIconSize(QSize(16, 16));
    m_listToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_listToolBar->addAction(m_addProgram);
    m_listToolBar->addAction(m_addCategory);
    m_listSeparator = m_listToolBar->addSeparator();
    m_listToolBar->addAction(m_moveDown);
    m_listToolBar->addAction(m_moveUp);
    topLayout->addWidget(m_listToolBar);
    // The window owns the model. The view is built on it, so the view's selection model exists by
    // the time it is connected below.
    m_listModel = new TCategoryListModel(this);
    m_listView = new TCategoryListView(m_listModel, top);
    m_listView->setObjectName(QStringLiteral("ListView1"));
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listView->installEventFilter(this);
    m_listView->viewport()->installEventFilter(this);
    // The clipboard, delete and tick items are attached to the list view, so their WidgetShortcut
    // keys fire only while the list has the focus.
    for (QAction* item : {m_cut1, m_copy1, m_paste1, m_delete1, m_tick2}) {
        m_listView->addAction(item);
    }
    topLayout->addWidget(m_listView, 1);
    connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TProgramyChild::ListSelectionChanged);
    connect(m_listView, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { OpenListEntry(index.row()); });
    connect(m_listModel, &TCategoryListModel::CaptionEdited, this,
            &TProgramyChild::ListCaptionEdited);
    connect(m_listView, &QWidget::customContextMenuRequested, this,
            &TProgramyChild::ListContextMenu);

    m_scrollBox = new QScrollArea(m_splitter2);
    m_scrollBox->setObjectName(QStringLiteral("ScrollBox1"));
    // The panel follows the size of the scroll area. Scroll bars appear only when the area is
    // smaller than the panel's minimum of 400 by 260.
    m_scrollBox->setWidgetResizable(true);
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setWidget(BuildProgramPanel());
    m_scrollBox->hide();

    m_splitter2->addWidget(top);
    m_splitter2->addWidget(m_scrollBox);
    // Only the program part grows when the window is resized; the list keeps its height.
    m_splitter2->setStretchFactor(0, 0);
    m_splitter2->setStretchFactor(1, 1);
    m_splitter2->setSizes({kListHeight, 500});
    return main;
}

QWidget* TProgramyChild::BuildProgramPanel() {
    // Created without a parent; QScrollArea::setWidget in BuildMainPanel takes ownership of it.
    m_programPanel = new QWidget;
    m_programPanel->setObjectName(QStringLiteral("plProgram"));
    m_programPanel->setMinimumSize(400, 260);
    m_programPanel->installEventFilter(this);
    auto* layout = new QVBoxLayout(m_programPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_stepToolBar = new QToolBar(m_programPanel);
    m_stepToolBar->setObjectName(QStringLiteral("ToolBarSteps"));
    m_stepToolBar->setIconSize(QSize(16, 16));
    m_stepToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_stepToolBar->addAction(m_showProgramComment);
    layout->addWidget(m_stepToolBar);

    m_programHeader = new QWidget(m_programPanel);
    m_programHeader->setObjectName(QStringLiteral("Panel8"));
    auto* header = new QHBoxLayout(m_programHeader);
    header->setContentsMargins(6, 3, 6, 3);
    auto* nameColumn = new QVBoxLayout;
    nameColumn->setSpacing(2);
    m_programNameLabel = new QLabel(m_programHeader);
    m_programName = new QLineEdit(m_programHeader);
    m_programName->setObjectName(QStringLiteral("edProgramName"));
    m_programName->setMinimumWidth(kProgramNameWidth);
    // The name field takes the focus only by a click, never by Tab.
    m_programName->setFocusPolicy(Qt::ClickFocus);
    m_programName->installEventFilter(this);
    // With the label as buddy, the label's mnemonic key moves the focus to the name field.
    m_programNameLabel->setBuddy(m_programName);
    nameColumn->addWidget(m_programNameLabel);
    nameColumn->addWidget(m_programName);
    header->addLayout(nameColumn);
    m_favorite = new QCheckBox(m_programHeader);
    m_favorite->setObjectName(QStringLiteral("cbFavorite"));
    connect(m_favorite, &QCheckBox::clicked, this, &TProgramyChild::FavoriteClicked);
    // Aligned to the bottom so the check box lines up with the edit field, not with the label
    // above it.
    header->addWidget(m_favorite, 0, Qt::AlignBottom);
    m_image = new QLabel(m_programHeader);
    m_image->setObjectName(QStringLiteral("Image1"));
    // Fixed at 40 by 40 and hidden until a picture is shown.
    m_image->setFixedSize(kImageSide, kImageSide);
    m_image->hide();
    header->addWidget(m_image);
    header->addStretch(1);
    layout->addWidget(m_programHeader);

    m_programSplitter = new QSplitter(Qt::Vertical, m_programPanel);
    m_programSplitter->setObjectName(QStringLiteral("ProgramSplitter"));
    m_programSplitter->setChildrenCollapsible(false);
    layout->addWidget(m_programSplitter, 1);

    m_stepHost = new QWidget(m_programSplitter);
    m_stepHost->setObjectName(QStringLiteral("Panel14"));
    m_stepHost->setAutoFillBackground(true);
    QPalette white = m_stepHost->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_stepHost->setPalette(white);
    m_stepHost->setMinimumHeight(60);
    auto* stepLayout = new QVBoxLayout(m_stepHost);
    stepLayout->setContentsMargins(0, 0, 0, 0);

    m_barGraphPanel = new QWidget(m_programSplitter);
    m_barGraphPanel->setObjectName(QStringLiteral("plBargrafy"));
    auto* bars = new QVBoxLayout(m_barGraphPanel);
    bars->setContentsMargins(0, 0, 0, 0);
    bars->setSpacing(0);
    m_barGraphHeader = new TPanelHeader(m_barGraphPanel);
    connect(m_barGraphHeader->AddButton(QStringLiteral("btHideBarGraphs")), &QToolButton::clicked,
            this, [this] { m_barGraphPanel->hide(); });
    bars->addWidget(m_barGraphHeader);
    m_barGraphArea = new TBarGraphArea(m_barGraphPanel);
    m_barGraphArea->setObjectName(QStringLiteral("sbBargrafy"));
    bars->addWidget(m_barGraphArea, 1);
    m_barGraphPanel->hide();
    // BuildStepList needs both m_stepHost and m_barGraphArea, so it is called only after both are
    // created above.
    BuildStepList();

    m_commentPanel = new QWidget(m_programSplitter);
    m_commentPanel->setObjectName(QStringLiteral("plComment"));
    auto* comment = new QVBoxLayout(m_commentPanel);
    comment->setContentsMargins(0, 0, 0, 0);
    comment->setSpacing(0);
    m_commentHeader = new TPanelHeader(m_commentPanel);
    connect(m_commentHeader->AddButton(QStringLiteral("btHideComment")), &QToolButton::clicked,
            this, [this] { SetCommentVisible(false); });
    comment->addWidget(m_commentHeader);
    m_comment = new QPlainTextEdit(m_commentPanel);
    m_comment->setObjectName(QStringLiteral("mmComment"));
    m_comment->setFrameShape(QFrame::NoFrame);
    m_comment->installEventFilter(this);
    comment->addWidget(m_comment, 1);
    m_commentPanel->hide();

    m_programSplitter->addWidget(m_stepHost);
    m_programSplitter->addWidget(m_barGraphPanel);
    m_programSplitter->addWidget(m_commentPanel);
    // Only the step list grows with the program panel; the bar graph and comment panels keep their
    // size.
    m_programSplitter->setStretchFactor(0, 1);
    m_programSplitter->setStretchFactor(1, 0);
    m_programSplitter->setStretchFactor(2, 0);
    return m_programPanel;
}

// The list menu and the tree menu share the move and rename actions with the toolbars. The list
// menu also takes the two pictogram actions, which are set in BuildStepCommands, so that must run
// before this.
void TProgramyChild::BuildMenus() {
    m_listMenu = new QMenu(this);
    m_listMenu->setObjectName(QStringLiteral("PopupMenu1"));
    m_listMenu->addAction(m_addProgram);
    m_listMenu->addAction(m_addCategory);
    m_listMenu->addSeparator();
    m_listMenu->addAction(m_cut1);
    m_listMenu->addAction(m_copy1);
    m_listMenu->addAction(m_paste1);
    m_listMenu->addSeparator();
    m_listMenu->addAction(m_addPictogramToProgram);
    m_listMenu->addAction(m_deletePictogramFromProgram);
    m_listMenu->addSeparator();
    m_listMenu->addAction(m_moveUp);
    m_listMenu->addAction(m_moveDown);
    m_listMenu->addSeparator();
    m_listMenu->addAction(m_delete1);
    m_listMenu->addAction(m_rename);
    m_listMenu->addSeparator();
    m_listMenu->addAction(m_tick2);
    connect(m_listMenu, &QMenu::aboutToShow, this,
            [this] { m_paste1->setEnabled(!TEditorClipboard::Instance().IsEmpty()); });

    m_treeMenu = new QMenu(this);
    m_treeMenu->setObjectName(QStringLiteral("PopupMenu2"));
    m_treeMenu->addSeparator();
    m_treeMenu->addAction(m_moveUp);
    m_treeMenu->addAction(m_moveDown);
    m_treeMenu->addSeparator();
    m_treeMenu->addAction(m_delete2);
    m_treeMenu->addAction(m_rename);
    // The tree's Tick works by its key only.
    m_tick1->setVisible(false);
    m_treeMenu->addAction(m_tick1);
}

// Sets every caption from the text catalogue. m_stepCommands is used here, so BuildStepCommands
// must have run first.
void TProgramyChild::ApplyLanguageTexts() {
    m_barGraphHeader->Caption()->setText(UiText(kTextBarGraphs));
    m_categoryHeader->Caption()->setText(UiText(kTextCategories));
    m_listModel->SetHeaders(UiText(kTextColumnName), UiText(kTextColumnType));
    m_programNameLabel->setText(UiText(kTextProgramNameLabel));
    m_favorite->setText(UiText(kTextFavoriteProgram));
    m_findPanel->ApplyLanguageTexts();
    m_addCategory->setText(UiText(kTextNewCategory));
    m_addProgram->setText(UiText(kTextNewProgram));
    m_delete1->setText(UiText(kTextDelete));
    m_rename->setText(UiText(kTextRename));
    m_moveUp->setText(UiText(kTextMoveUp));
    m_moveDown->setText(UiText(kTextMoveDown));
    m_moveUp2->setText(UiText(kTextMoveUp));
    m_moveDown2->setText(UiText(kTextMoveDown));
    m_tick1->setText(UiText(kTextTick));
    m_pictogramHeader->Caption()->setText(UiText(kTextPictograms));
    m_pictograms->ApplyLanguageTexts();
    m_cut1->setText(UiText(kTextCut));
    m_copy1->setText(UiText(kTextCopy));
    m_paste1->setText(UiText(kTextPaste));
    m_stepCommands->ApplyLanguageTexts();
    m_commentHeader->Caption()->setText(UiText(kTextComment));
    // Designed captions that the catalogue does not carry.
    m_fileSave->setText(QStringLiteral("&Save"));
    m_fileSave->setToolTip(QStringLiteral("Save As"));
    m_fileSave->setStatusTip(QStringLiteral("Saves the active file with a new name"));
    m_tick2->setText(QStringLiteral("Tick"));
    m_delete2->setText(QStringLiteral("Delete"));
    m_showCategoryPanel->setText(UiText(kTextCategories));
    m_showPictograms->setText(UiText(kTextPictograms));
    m_showFindPanel->setText(UiText(kTextFind));
    m_showProgramComment->setText(UiText(kTextComment));
    // The up-one-level action is shown as "..", which is not taken from the catalogue.
    m_upOneLevel->setText(QStringLiteral(".."));
    // The type column of entries made from now on follows the language; redo the shown ones.
    for (int row = 0; row < m_listModel->Count(); ++row) {
        const TListEntry& entry = m_listModel->Entry(row);
        // Rows without a node, the up-one-level row and rows without an owner keep their type
        // text.
        if (entry.node == nullptr || IsUpOneLevel(entry) || entry.owner == nullptr) {
            continue;
        }
        m_listModel->Change(row, [](TListEntry& e) {
            // A category row gets the category type text, and every other row gets the program
            // type text.
            e.typeText = UiText(e.node->GetKind() == NODE_CATEGORY ? kTextTypeCategory
                                                                   : kTextTypeProgram);
        });
    }
}
