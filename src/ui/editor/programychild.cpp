#include "editor/programychild.h"

#include "editor/bargrapharea.h"
#include "editor/categorylist.h"
#include "editor/editorclipboard.h"
#include "editor/editoricons.h"
#include "editor/editortext.h"
#include "editor/findpanel.h"
#include "editor/panelheader.h"
#include "imaging/builtinpictures.h"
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

constexpr int kTreeIndent = 19;
constexpr int kLeftPanelWidth = 350;
constexpr int kListHeight = 217;
constexpr int kCommentHeight = 97;
constexpr int kProgramNameWidth = 209;
constexpr int kImageSide = 40;
constexpr int kNodeRole = Qt::UserRole + 1;

QString Decoded(const std::string& text) {
    return QString::fromUtf8(text);
}

QString DecodedTrimmed(const std::string& text) {
    return QString::fromUtf8(text).trimmed();
}

QIcon StyleIcon(QStyle::StandardPixmap which) {
    return QApplication::style()->standardIcon(which);
}

QIcon PictureIcon(const char* name) {
    return QIcon(QPixmap::fromImage(BuiltinPicture(QString::fromLatin1(name), 16)));
}

} // namespace

namespace {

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
    BuildMenus();
    ApplyLanguageTexts();

    m_document->BeginUpdate();
    m_document->GetRoot()->SetName(std::string());
    m_document->OnChange = [this] { OnDocumentChanged(); };
    m_document->ClearModified();
    m_document->EndUpdate();

    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("pms")) {
        SetDocumentKind(DOCUMENT_KAVRIN);
    } else if (extension == QLatin1String("zsp")) {
        SetDocumentKind(DOCUMENT_SOLVEK);
    }
    LoadFile(fileName);
    FillCategoryTree(m_document->GetRoot());
    ShowCategoryInList(m_document->GetRoot());
    OpenWindows().append(this);
}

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
    OpenWindows().removeAll(this);
    TEditorClipboard::Instance().ForgetWindow(this);
    // Nothing may refer to the document while it goes.
    m_document->OnChange = nullptr;
    m_listView->selectionModel()->blockSignals(true);
    m_listModel->Clear();
    m_treeView->blockSignals(true);
    m_treeView->clear();
    m_treeItems.clear();
    m_shownProgram = nullptr;
}

void TProgramyChild::LoadFile(const QString& fileName) {
    if (!QFileInfo::exists(fileName)) {
        return;
    }
    TBusyCursor busy;
    setWindowTitle(fileName);
    m_fileName = fileName;
    SetFileName(fileName);
    // A file that cannot be read leaves whatever the reader left; the window shows that.
    m_document->LoadFromFile(QFile::encodeName(fileName).toStdString());
    m_document->ClearModified();
}

// --- building -------------------------------------------------------------------------------

void TProgramyChild::BuildActions() {
    auto action = [this](const char* name, const QIcon& icon = QIcon()) {
        auto* created = new QAction(icon, QString(), this);
        created->setObjectName(QString::fromLatin1(name));
        // Shortcuts of the window's actions work wherever the focus is inside the window.
        created->setShortcutContext(Qt::WidgetWithChildrenShortcut);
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
    m_moveDown2 = action("MoveDown2", StyleIcon(QStyle::SP_ArrowDown));
    connect(m_moveDown2, &QAction::triggered, this, &TProgramyChild::MoveDown2Execute);
    m_moveUp2 = action("MoveUp2", StyleIcon(QStyle::SP_ArrowUp));
    connect(m_moveUp2, &QAction::triggered, this, &TProgramyChild::MoveUp2Execute);
    m_rename = action("Rename");
    m_rename->setShortcut(QKeySequence(Qt::Key_F2));
    connect(m_rename, &QAction::triggered, this, &TProgramyChild::RenameExecute);
    m_upOneLevel = action("UpOneLevel");
    connect(m_upOneLevel, &QAction::triggered, this, &TProgramyChild::UpOneLevelExecute);
    m_showProgramComment = action("ShowProgramComment", PictureIcon("FUNCTION_PNG"));
    m_showProgramComment->setCheckable(true);
    connect(m_showProgramComment, &QAction::triggered, this,
            [this] { SetCommentVisible(m_showProgramComment->isChecked()); });
    // Step commands of a program's pictogram; their owner connects them.
    m_addPictogramToProgram = action("AddPictogramToProgram");
    m_deletePictogramFromProgram = action("DeletePictogramFromProgram");
    m_addPictogramToProgram->setEnabled(false);
    m_deletePictogramFromProgram->setEnabled(false);

    // Items of the list menu and of the tree menu: their shortcuts reach the menu of the control
    // that has the focus, and only while the item is enabled.
    auto item = [this](const char* name, const QKeySequence& key) {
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

    for (QAction* disabled : {m_moveUp, m_moveDown, m_moveUp2, m_moveDown2, m_rename, m_cut1,
                              m_copy1, m_paste1, m_upOneLevel}) {
        disabled->setEnabled(false);
    }
}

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
    m_pathBar->setTextInteractionFlags(Qt::NoTextInteraction);
    layout->addWidget(m_pathBar);

    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    m_splitter1->setChildrenCollapsible(false);
    m_splitter1->addWidget(BuildLeftPanel());
    m_splitter1->addWidget(BuildMainPanel());
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({kLeftPanelWidth, 800});
    layout->addWidget(m_splitter1, 1);
}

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
    m_treeView->setIconSize(QSize(2 * kEditorIconSize + 2, kEditorIconSize));
    m_treeView->setMouseTracking(true);
    m_treeView->setAttribute(Qt::WA_Hover);
    m_treeView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_treeView->setAcceptDrops(true);
    m_treeView->viewport()->setAcceptDrops(true);
    m_treeView->viewport()->installEventFilter(this);
    m_treeView->installEventFilter(this);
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
    QPalette white = m_pictogramHost->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_pictogramHost->setPalette(white);
    pictograms->addWidget(m_pictogramHost, 1);

    m_splitter4->addWidget(m_categoryPanel);
    m_splitter4->addWidget(m_findPanel);
    m_splitter4->addWidget(m_pictogramPanel);
    m_leftPanel->installEventFilter(this);
    return m_leftPanel;
}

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
    m_listToolBar->addSeparator();
    m_listToolBar->addAction(m_moveDown);
    m_listToolBar->addAction(m_moveUp);
    topLayout->addWidget(m_listToolBar);
    m_listModel = new TCategoryListModel(this);
    m_listView = new TCategoryListView(m_listModel, top);
    m_listView->setObjectName(QStringLiteral("ListView1"));
    m_listView->setContextMenuPolicy(Qt::CustomContextMenu);
    m_listView->installEventFilter(this);
    m_listView->viewport()->installEventFilter(this);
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
    m_scrollBox->setWidgetResizable(true);
    m_scrollBox->setFrameShape(QFrame::NoFrame);
    m_scrollBox->setWidget(BuildProgramPanel());
    m_scrollBox->hide();

    m_splitter2->addWidget(top);
    m_splitter2->addWidget(m_scrollBox);
    m_splitter2->setStretchFactor(0, 0);
    m_splitter2->setStretchFactor(1, 1);
    m_splitter2->setSizes({kListHeight, 500});
    return main;
}

QWidget* TProgramyChild::BuildProgramPanel() {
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
    m_programName->setFocusPolicy(Qt::ClickFocus);
    m_programName->installEventFilter(this);
    m_programNameLabel->setBuddy(m_programName);
    nameColumn->addWidget(m_programNameLabel);
    nameColumn->addWidget(m_programName);
    header->addLayout(nameColumn);
    m_favorite = new QCheckBox(m_programHeader);
    m_favorite->setObjectName(QStringLiteral("cbFavorite"));
    connect(m_favorite, &QCheckBox::clicked, this, &TProgramyChild::FavoriteClicked);
    header->addWidget(m_favorite, 0, Qt::AlignBottom);
    m_image = new QLabel(m_programHeader);
    m_image->setObjectName(QStringLiteral("Image1"));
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
    m_programSplitter->setStretchFactor(0, 1);
    m_programSplitter->setStretchFactor(1, 0);
    m_programSplitter->setStretchFactor(2, 0);
    return m_programPanel;
}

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

// --- document kind, texts, modified state ---------------------------------------------------

void TProgramyChild::SetDocumentKind(uint8_t kind) {
    if (kind == m_documentKind) {
        return;
    }
    m_documentKind = kind;
    if (kind != DOCUMENT_KAVRIN && kind != DOCUMENT_SOLVEK) {
        return;
    }
    const bool kavrin = kind == DOCUMENT_KAVRIN;
    SetCategoryPanelVisible(kavrin);
    for (QAction* action : {m_showCategoryPanel, m_showPictograms, m_addCategory,
                            m_addPictogramToProgram, m_deletePictogramFromProgram, m_moveUp,
                            m_moveDown, m_showFindPanel, m_toolSeparator1, m_toolSeparator2}) {
        action->setVisible(kavrin);
    }
    m_favorite->setVisible(kavrin);
    m_programHeader->setVisible(kavrin);
    SetPictogramPanelVisible(kavrin);
    m_listModel->SetPositionNumbers(!kavrin);
}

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
    m_cut1->setText(UiText(kTextCut));
    m_copy1->setText(UiText(kTextCopy));
    m_paste1->setText(UiText(kTextPaste));
    m_addPictogramToProgram->setText(UiText(kTextAddPictogramToProgram));
    m_deletePictogramFromProgram->setText(UiText(kTextDeletePictogramFromProgram));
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
    m_upOneLevel->setText(QStringLiteral(".."));
    // The type column of entries made from now on follows the language; redo the shown ones.
    for (int row = 0; row < m_listModel->Count(); ++row) {
        const TListEntry& entry = m_listModel->Entry(row);
        if (entry.node == nullptr || IsUpOneLevel(entry) || entry.owner == nullptr) {
            continue;
        }
        m_listModel->Change(row, [](TListEntry& e) {
            e.typeText = UiText(e.node->GetKind() == NODE_CATEGORY ? kTextTypeCategory
                                                                   : kTextTypeProgram);
        });
    }
}

void TProgramyChild::OnDocumentChanged() {
    const bool modified = m_document->IsModified();
    QPalette colours = m_pathBar->palette();
    colours.setColor(QPalette::WindowText, modified ? Qt::red : Qt::black);
    m_pathBar->setPalette(colours);
    // A new document keeps its given caption until it is first saved or changed.
    if (modified || !m_fileName.isEmpty()) {
        setWindowTitle(modified ? m_fileName + QLatin1Char('*') : m_fileName);
    }
    if (m_document->GetPictograms()->IsChanged()) {
        m_pictogramPanel->update();
    }
}

// --- tree -----------------------------------------------------------------------------------

QTreeWidgetItem* TProgramyChild::AddTreeBranch(CProgramNode* category, QTreeWidgetItem* parent) {
    // Iterative, so that deep trees cannot exhaust the stack.
    std::vector<std::pair<CProgramNode*, QTreeWidgetItem*>> pending{{category, parent}};
    QTreeWidgetItem* first = nullptr;
    while (!pending.empty()) {
        auto [node, under] = pending.back();
        pending.pop_back();
        auto* item = under != nullptr ? new QTreeWidgetItem(under)
                                      : new QTreeWidgetItem(m_treeView);
        item->setText(0, Decoded(node->GetName()));
        item->setIcon(0, EntryIcon(kIconCategory, node->GetTick(), kIconCategoryOpen));
        item->setData(0, kNodeRole, QVariant::fromValue<quintptr>(quintptr(node)));
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        m_treeItems.insert(node, item);
        if (first == nullptr) {
            first = item;
        }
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
    const QSignalBlocker blocker(m_treeView);
    m_treeView->clear();
    m_treeItems.clear();
    RefillPictogramPanel();
    if (root == nullptr) {
        return;
    }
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
    return item != nullptr ? reinterpret_cast<CProgramNode*>(item->data(0, kNodeRole).value<quintptr>())
                           : nullptr;
}

CProgramNode* TProgramyChild::SelectedTreeCategory() const {
    const QList<QTreeWidgetItem*> selected = m_treeView->selectedItems();
    return selected.isEmpty() ? nullptr : TreeCategory(selected.first());
}

void TProgramyChild::SelectTreeCategory(CProgramNode* category) {
    QTreeWidgetItem* item = TreeItemOf(category);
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
    for (auto it = m_treeItems.cbegin(); it != m_treeItems.cend(); ++it) {
        it.value()->setIcon(0, EntryIcon(kIconCategory, it.key()->GetTick(), kIconCategoryOpen));
    }
}

void TProgramyChild::UpdateListTicks() {
    for (int row = 0; row < m_listModel->Count(); ++row) {
        const TListEntry& entry = m_listModel->Entry(row);
        if (entry.node == nullptr || IsUpOneLevel(entry)) {
            continue;
        }
        const bool ticked = entry.node->GetKind() == NODE_CATEGORY
                                ? static_cast<CProgramNode*>(entry.node)->GetTick()
                                : static_cast<CProgram*>(entry.node)->GetTick();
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
    const bool selected = item->isSelected();
    const bool expanded = item->isExpanded();
    QTreeWidgetItem* parent = item->parent();
    const int from = parent != nullptr ? parent->indexOfChild(item)
                                       : m_treeView->indexOfTopLevelItem(item);
    parent != nullptr ? parent->takeChild(from) : m_treeView->takeTopLevelItem(from);
    QTreeWidgetItem* next = TreeItemOf(category->GetNext());
    int to = 0;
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
    if (category == nullptr || category == m_currentCategory) {
        return;
    }
    HideProgramPanel();
    {
        const QSignalBlocker blocker(m_listView->selectionModel());
        m_listModel->Clear();
    }
    m_currentCategory = category;
    std::vector<TListEntry> entries;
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
    if (m_documentKind != DOCUMENT_SOLVEK) {
        SortList(entries);
    }
    {
        const QSignalBlocker blocker(m_listView->selectionModel());
        m_listModel->Reset(std::move(entries));
    }
    QString path;
    for (CProgramNode* walked = category; walked->GetParent() != nullptr;
         walked = walked->GetParent()) {
        path.prepend(Decoded(walked->GetName()) + QLatin1Char('/'));
    }
    m_pathBar->setText(path);
    ListSelectionChanged();
}

void TProgramyChild::FindExecute() {
    HideProgramPanel();
    const QString query = m_findPanel->TakeQuery();
    std::vector<TListEntry> entries;
    const std::vector<CNodeType*> hits =
        FindNodes(*m_document, query.toStdString(), m_findPanel->Kinds());
    entries.reserve(hits.size());
    for (CNodeType* hit : hits) {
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
            entry.icon = program->GetFavourite() ? kIconFavourite : kIconProgram;
        }
        entries.push_back(std::move(entry));
    }
    {
        const QSignalBlocker blocker(m_listView->selectionModel());
        m_listModel->Reset(std::move(entries));
    }
    m_findPanel->FocusQuery();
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
    const int row = m_listView->SelectedRow();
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
    const TListEntry& entry = m_listModel->Entry(row);
    const bool real = entry.icon != kIconUpOneLevel;
    m_rename->setEnabled(real);
    m_cut1->setEnabled(real);
    m_copy1->setEnabled(real);
    const bool finding = FindPanelShown();
    switch (entry.node->GetKind()) {
    case NODE_CATEGORY: {
        auto* category = static_cast<CProgramNode*>(entry.node);
        const bool up = IsUpOneLevel(entry);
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
    for (TProgramyChild* window : OpenWindows()) {
        window->m_paste1->setEnabled(filled);
    }
}

void TProgramyChild::ListFocused() {
    RefreshPasteActions();
    const int row = m_listView->SelectedRow();
    if (row < 0 || m_listModel->Entry(row).node == nullptr) {
        m_moveDown->setEnabled(false);
        m_moveUp->setEnabled(false);
        return;
    }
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
    m_moveDown->setEnabled(category != nullptr && category->GetNext() != nullptr);
    m_moveUp->setEnabled(category != nullptr && category->GetPrev() != nullptr);
}

void TProgramyChild::TreeFocused() {
    if (SelectedTreeCategory() != nullptr) {
        UpdateMoveActionsForTree();
    }
}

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
    if (item == nullptr || !item->isSelected() || item->parent() == nullptr) {
        return;
    }
    SelectTreeCategory(TreeCategory(item->parent()));
}

void TProgramyChild::OpenListEntry(int row) {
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
    SelectTileOf(program);
}

CProgram* TProgramyChild::SelectedProgram() const {
    const int row = m_listView->SelectedRow();
    if (row < 0) {
        return nullptr;
    }
    const TListEntry& entry = m_listModel->Entry(row);
    return entry.node != nullptr && entry.node->GetKind() != NODE_CATEGORY
               ? static_cast<CProgram*>(entry.node)
               : nullptr;
}

void TProgramyChild::UpdateProgramIcon(const CProgram* program) {
    const int row = m_listModel->RowOf(program);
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
    }
    ListFocused();
}

void TProgramyChild::SetPictogramPanelVisible(bool visible) {
    m_showPictograms->setChecked(visible);
    m_pictogramPanel->setVisible(visible);
    ArrangeLeftPanel();
}

void TProgramyChild::ShowPictogramsExecute() {
    SetPictogramPanelVisible(m_showPictograms->isChecked());
}

void TProgramyChild::SetCommentVisible(bool visible) {
    m_showProgramComment->setChecked(visible);
    m_commentPanel->setVisible(visible);
    if (visible) {
        QList<int> sizes = m_programSplitter->sizes();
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
    SetAccessLevel(uint8_t(AccessLevelForCode(Host().Settings(), text.toStdString())));
}

void TProgramyChild::SetAccessLevel(uint8_t level) {
    if (level == m_accessLevel) {
        return;
    }
    m_accessLevel = level;
    const bool on = level >= 1 && level <= 4;
    SetStepListBarGraphMode(on);
    m_barGraphPanel->setVisible(on);
    if (on) {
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
    m_treeView->setCurrentItem(item);
    item->setSelected(true);
    m_treeMenu->popup(m_treeView->viewport()->mapToGlobal(pos));
}

bool TProgramyChild::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (m_listView == nullptr || m_programPanel == nullptr) {
        return TChildWindow::eventFilter(watched, event); // still being built
    }
    if (watched == m_listView->viewport() || watched == m_treeView->viewport()) {
        if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop ||
            type == QEvent::DragLeave) {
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
            if (!m_listView->IsEditing()) {
                m_moveDown->setEnabled(false);
                m_moveUp->setEnabled(false);
            }
        } else if (type == QEvent::KeyPress && !m_listView->IsEditing()) {
            auto* key = static_cast<QKeyEvent*>(event);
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
            m_programNameOnEnter = m_programName->text();
        } else if (type == QEvent::FocusOut) {
            ProgramNameCommit();
        } else if (type == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                    ProgramNameCommit();
                    m_programName->selectAll();
                    m_programNameOnEnter = m_programName->text();
                    return true;
                }
                if (key->key() == Qt::Key_Escape) {
                    m_programName->setText(m_programNameOnEnter);
                    return true;
                }
            }
        }
    }
    if (watched == m_comment && type == QEvent::FocusOut) {
        CommentCommit();
    }
    if (watched == m_leftPanel && type == QEvent::Resize) {
        ArrangeLeftPanel();
    }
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Host().SelectChildTab(this);
    }
}

void TProgramyChild::showEvent(QShowEvent* event) {
    TChildWindow::showEvent(event);
    if (m_maximised) {
        return;
    }
    m_maximised = true;
    ArrangeLeftPanel();
    // The window opens maximised inside the frame, once the frame has shown its sub-window.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        QTimer::singleShot(0, window, [window] { window->showMaximized(); });
    }
}

bool TProgramyChild::TreeEditing() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus != m_treeView && m_treeView->isAncestorOf(focus);
}

QAction* TProgramyChild::Action(const QString& name) const {
    return findChild<QAction*>(name);
}
