/*
 * The main window holds a tab bar above an MDI area, builds the menus, reads and writes the
 * settings files, opens files through the child registry and acts as each child's TChildHost.
 * Opening a file creates the child, wraps it in a sub-window, adds its Window-menu entry and tab,
 * and activates it. Closing asks each child's MayClose before the settings are written. A language
 * change reloads the catalogue, re-captions the frame, then sends each child a
 * TLanguageChangeEvent. The active child's file actions are lent to the File menu only while that
 * menu is open.
 */
#include "app/mainform.h"

#include "app/aboutbox.h"
#include "app/application.h"
#include "app/childwindow.h"
#include "app/helpwindow.h"
#include "app/mainformtext.h"
#include "app/mytabcontrol.h"
#include "app/recentfiles.h"
#include "app/windowmenu.h"
#include "lang/language.h"
#include "settings/settings.h"
#include "widgets/uitext.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

namespace {

// Both names go through SettingsFileForReading and SettingsFileForWriting, so each may live beside
// the executable or in the per-user folder.
const QString kLanguageSettingsFile = QStringLiteral("LanguageSettings.xml");
const QString kSettingsFile = QStringLiteral("Settings.xml");

// File names cross to the core as the bytes the file system uses.
std::string LocalPath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

QString FromLocalPath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

// The URL opener defaults to the desktop's handler; OpenHelpPdf calls it to show the PDF.
TMainForm::TMainForm(const TAppFolders& folders, QWidget* parent)
    : QMainWindow(parent), m_folders(folders),
      m_urlOpener([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setWindowTitle(QStringLiteral("Zentro Combi software"));
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabs = new TMyTabControl(central);
    m_mdiArea = new QMdiArea(central);
    layout->addWidget(m_tabs);
    layout->addWidget(m_mdiArea, 1);
    setCentralWidget(central);
    statusBar();

    // Picking a tab activates its child, and activating a sub-window selects its tab, so the tab
    // bar and the MDI area follow each other.
    connect(m_tabs, &TMyTabControl::ChildSelected, this, &TWindowMenu::ActivateChild);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // The window is null when no sub-window is active any more; the tab selection is then left
        // as it was.
        if (window)
            SelectChildTab(qobject_cast<TChildWindow*>(window->widget()));
    });

    // The menus come first, since ReadStartupSettings updates the Reopen menu and SetCaptions
    // labels them; the saved language is loaded before SetCaptions, so the first captions are
    // already translated.
    BuildMenus();
    RegisterBuiltinTexts();
    ReadStartupSettings();
    SetCaptions();
    m_aboutBox = new TAboutBox(this);
}

TMainForm::~TMainForm() {
    // Children remove their tab and Window-menu entry when destroyed, so they go first.
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList();
    for (QMdiSubWindow* window : windows)
        delete window;
}

// Every menu and action starts with empty text and SetCaptions fills in the words, so a language
// change only has to call it again; the fixed object names identify entries whatever the language.
void TMainForm::BuildMenus() {
    m_fileMenu = menuBar()->addMenu(QString());
    m_newMenu = m_fileMenu->addMenu(QString());
    m_newKavrin =
        m_newMenu->addAction(QString(), this, [this] { NewDocument(QStringLiteral(".pms")); });
    m_newSolvek =
        m_newMenu->addAction(QString(), this, [this] { NewDocument(QStringLiteral(".zsp")); });
    m_open = m_fileMenu->addAction(QString(), this, &TMainForm::ShowOpenDialog);
    m_open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // A chosen Reopen entry goes through OpenFiles, which shows an exception in a box instead of
    // letting it leave the menu.
    m_recentFiles = new TRecentFilesMenu(
        m_fileMenu->addMenu(QString()), m_settings.recentFiles,
        [this](const QString& fileName) { OpenFiles({fileName}); }, this);
    m_close = m_fileMenu->addAction(QString(), m_mdiArea, &QMdiArea::closeActiveSubWindow);
    // Saving is done by the children.
    m_save = m_fileMenu->addAction(QString());
    m_save->setVisible(false);
    m_saveAs = m_fileMenu->addAction(QString());
    m_saveAs->setVisible(false);
    // The separator before Exit is where the active child's file actions are inserted.
    m_exitSeparator = m_fileMenu->addSeparator();
    m_exit = m_fileMenu->addAction(QString(), this, &QWidget::close);
    connect(m_fileMenu, &QMenu::aboutToShow, this, &TMainForm::InsertChildFileActions);
    // The entries leave once the menu has closed and a chosen one has run.
    connect(m_fileMenu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, &TMainForm::RemoveChildFileActions); });

    m_settingsMenu = menuBar()->addMenu(QString());
    m_languageMenu = m_settingsMenu->addMenu(QString());
    m_languageGroup = new QActionGroup(m_languageMenu);
    // Rebuilt each time Settings opens, so language files added or removed while the program runs
    // show up.
    connect(m_settingsMenu, &QMenu::aboutToShow, this, &TMainForm::RebuildLanguageMenu);

    m_windowMenu = new TWindowMenu(menuBar()->addMenu(QString()), m_mdiArea);

    m_pin = menuBar()->addAction(QString(), this, &TMainForm::ShowPinPrompt);

    m_helpMenu = menuBar()->addMenu(QString());
    m_help = m_helpMenu->addAction(QString(), this, &TMainForm::ShowHelp);
    m_help->setShortcut(QKeySequence(Qt::Key_F1));
    m_about = m_helpMenu->addAction(QString(), this, &TMainForm::ShowAbout);

    m_fileMenu->setObjectName(QStringLiteral("menuFile"));
    m_newMenu->setObjectName(QStringLiteral("menuNew"));
    m_recentFiles->Menu()->setObjectName(QStringLiteral("menuReopen"));
    m_settingsMenu->setObjectName(QStringLiteral("menuSettings"));
    m_languageMenu->setObjectName(QStringLiteral("menuLanguage"));
    m_windowMenu->Menu()->setObjectName(QStringLiteral("menuWindow"));
    m_helpMenu->setObjectName(QStringLiteral("menuHelp"));
    m_newKavrin->setObjectName(QStringLiteral("actionNewKavrin"));
    m_newSolvek->setObjectName(QStringLiteral("actionNewSolvek"));
    m_open->setObjectName(QStringLiteral("actionOpen"));
    m_close->setObjectName(QStringLiteral("actionClose"));
    m_exit->setObjectName(QStringLiteral("actionExit"));
    m_pin->setObjectName(QStringLiteral("actionPin"));
    m_help->setObjectName(QStringLiteral("actionHelp"));
    m_about->setObjectName(QStringLiteral("actionAbout"));
}

// Clears what an earlier showing left, so actions are never inserted twice; without an active
// TChildWindow, or when it offers no actions, the File menu stays as built.
void TMainForm::InsertChildFileActions() {
    RemoveChildFileActions();
    const QMdiSubWindow* window = m_mdiArea->activeSubWindow();
    const auto* child = window ? qobject_cast<const TChildWindow*>(window->widget()) : nullptr;
    if (!child)
        return;
    const QList<QAction*> actions = child->FileActions();
    if (actions.isEmpty())
        return;
    // With child actions F1 and F2 the menu reads: Save As, separator, F1, F2, separator, Exit.
    m_childFileSeparator = m_fileMenu->insertSeparator(m_exitSeparator);
    m_fileMenu->insertActions(m_exitSeparator, actions);
    // Held as QPointer, so an action its child has deleted in the meantime is skipped when the
    // actions are removed.
    for (QAction* action : actions)
        m_childFileActions.append(action);
}

// Takes the lent actions out of the menu without deleting them, since the child owns them; only
// the separator belongs to the frame and is deleted.
void TMainForm::RemoveChildFileActions() {
    for (const QPointer<QAction>& action : std::as_const(m_childFileActions)) {
        if (action)
            m_fileMenu->removeAction(action);
    }
    m_childFileActions.clear();
    // Deleting a null separator does nothing, so this may run when nothing was inserted.
    delete m_childFileSeparator;
    m_childFileSeparator = nullptr;
}

// Runs at start-up and after each language change; every text comes from UiText, so the frame and
// an open help window follow the loaded catalogue.
void TMainForm::SetCaptions() {
    m_fileMenu->setTitle(UiText(kTextFileMenu));
    m_newMenu->setTitle(UiText(kTextNewMenu));
    m_newKavrin->setText(UiText(kTextNewKavrin));
    m_newSolvek->setText(UiText(kTextNewSolvek));
    // Entries that open a dialog end in an ellipsis.
    m_open->setText(WithEllipsis(UiText(kTextOpen)));
    m_recentFiles->SetCaptions();
    m_close->setText(UiText(kTextClose));
    m_save->setText(UiText(kTextSave));
    m_saveAs->setText(WithEllipsis(UiText(kTextSaveAs)));
    m_exit->setText(UiText(kTextExit));
    m_settingsMenu->setTitle(UiText(kTextSettingsMenu));
    m_languageMenu->setTitle(UiText(kTextLanguageMenu));
    m_windowMenu->Menu()->setTitle(UiText(kTextWindowMenu));
    m_windowMenu->SetCaptions();
    m_pin->setText(UiText(kTextPin));
    m_helpMenu->setTitle(UiText(kTextHelp));
    m_help->setText(UiText(kTextHelp));
    m_about->setText(UiText(kTextAbout));
    if (m_helpWindow) {
        m_helpWindow->SetCaptions();
    }
}

// A missing or unreadable language setting, or an empty file name, leaves the built-in texts in
// place.
void TMainForm::ReadStartupSettings() {
    std::string languageFile;
    if (ReadLanguageSettings(LocalPath(m_folders.SettingsFileForReading(kLanguageSettingsFile)),
                             languageFile) &&
        !languageFile.empty()) {
        // The settings name a file inside Languages/; any folder part is dropped.
        const QString name = QFileInfo(FromLocalPath(languageFile)).fileName();
        // A setting of /old/lang/Deutsch.hcl loads Deutsch.hcl from the current LanguagesDir.
        LoadLanguage(LocalPath(QDir(m_folders.LanguagesDir()).filePath(name)));
    }
    // The Reopen list lives in m_settings, so the menu's enabled state is updated after the file
    // is read.
    ReadSettings(LocalPath(m_folders.SettingsFileForReading(kSettingsFile)), m_settings);
    m_recentFiles->UpdateEnabled();
}

void TMainForm::WriteSettingsFiles() {
    // A settings file that cannot be written is not worth stopping the shut-down for.
    WriteLanguageSettings(LocalPath(m_folders.SettingsFileForWriting(kLanguageSettingsFile)));
    WriteSettings(LocalPath(m_folders.SettingsFileForWriting(kSettingsFile)), m_settings);
}

QString TMainForm::Setting(const QString& name) const {
    // Names and values cross as UTF-8 std::string; an unknown name gives an empty string.
    const auto found = m_settings.values.find(name.toStdString());
    return found == m_settings.values.end() ? QString() : QString::fromStdString(found->second);
}

void TMainForm::SetSetting(const QString& name, const QString& value) {
    // Overwrites an earlier value of the same name; it is kept in m_settings and so is written to
    // Settings.xml at shut-down.
    m_settings.values[name.toStdString()] = value.toStdString();
}

// The extensions the application counts as its documents, whether or not a window is registered
// for them; OpenFile uses them to tell a file that is not supported yet from a foreign one.
const QStringList& TMainForm::DocumentExtensions() {
    static const QStringList extensions = {QStringLiteral(".pms"), QStringLiteral(".zsp"),
                                           QStringLiteral(".haccp"), QStringLiteral(".txt")};
    return extensions;
}

// Returns the new child, or null when there is no factory or the factory declines; throws for a
// known extension without a factory and lets a factory's exception pass to the caller.
TChildWindow* TMainForm::OpenFile(const QString& fileName) {
    const TChildFactory factory = m_registry.FactoryFor(fileName);
    if (!factory) {
        // A kind of document the application knows but has no window for yet is named, not
        // silently passed over; any other file is none of the application's business.
        const QString name = QFileInfo(fileName.toLower()).fileName();
        for (const QString& extension : DocumentExtensions()) {
            // The size test needs a name before the extension: "menu.pms" matches, a file called
            // just ".pms" does not.
            if (name.endsWith(extension) && name.size() > extension.size()) {
                throw std::runtime_error(
                    (fileName + QLatin1Char('\n') + UiText(kTextNotSupportedYet)).toStdString());
            }
        }
        return nullptr;
    }
    // Owned here until addSubWindow takes it; a null child opens nothing.
    std::unique_ptr<TChildWindow> created(factory(fileName, *this));
    if (!created)
        return nullptr;
    TChildWindow* child = created.get();
    QMdiSubWindow* window = m_mdiArea->addSubWindow(created.release());
    // The sub-window deletes itself, and its child with it, when closed; the child's destructor
    // then removes its tab and Window-menu entry.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A child smaller than two thirds of the area opens at that size, so a document shows
    // more than its minimum.
    const QSize roomy = m_mdiArea->viewport()->size() * 2 / 3;
    // For a 900×600 viewport the floor is 600×400, so a child hinting 400×300 opens at 600×400 and
    // one hinting 700×300 at 700×400.
    window->resize(window->sizeHint().expandedTo(roomy));
    m_windowMenu->AddChildEntry(child);
    AddChildTab(child);
    window->show();
    m_mdiArea->setActiveSubWindow(window);
    // Only an existing file joins the Reopen list, so a new document's made-up name stays out of
    // it.
    if (QFileInfo(fileName).isFile())
        AddRecentFile(fileName);
    return child;
}

// Each file is tried on its own: a failure shows a box, and the next file is still opened.
void TMainForm::OpenFiles(const QStringList& fileNames) {
    for (const QString& fileName : fileNames) {
        try {
            OpenFile(fileName);
        } catch (...) {
            ShowCurrentException();
        }
    }
}

// With two children open the new name is Programs3.pms, relative and without a folder.
TChildWindow* TMainForm::NewDocument(const QString& extension) {
    const auto number = Children().size() + 1;
    return OpenFile(QStringLiteral("Programs") + QString::number(number) + extension);
}

// The catalogue is loaded, the frame re-captions itself, and only then does each child get the
// event, sent synchronously so every caption has changed by the time this returns.
void TMainForm::ApplyLanguage(const QString& languageFile) {
    LoadLanguage(LocalPath(languageFile));
    SetCaptions();
    for (TChildWindow* child : Children()) {
        TLanguageChangeEvent event;
        QCoreApplication::sendEvent(child, &event);
    }
}

// Lists each readable *.hcl file in LanguagesDir, sorted by name and captioned by its base name;
// the entry whose cleaned path equals the loaded file is checked, and choosing an entry applies
// that file.
void TMainForm::RebuildLanguageMenu() {
    m_languageMenu->clear();

    const QDir dir(m_folders.LanguagesDir());
    // Both sides are cleaned so that "Languages/./Deutsch.hcl" and "Languages/Deutsch.hcl" compare
    // equal.
    const QString inUse = QDir::cleanPath(FromLocalPath(LanguageFilePath()));
    const QStringList files =
        dir.entryList({QStringLiteral("*.hcl")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& file : files) {
        // The caption ends at the first ".hcl" in any case: "Deutsch.HCL" gives "Deutsch".
        const QString caption =
            file.left(file.indexOf(QStringLiteral(".hcl"), 0, Qt::CaseInsensitive));
        const QString path = QDir::cleanPath(dir.filePath(file));
        // A single "&" would mark a shortcut letter, so it is doubled to show as written.
        QAction* entry = m_languageMenu->addAction(
            QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
        entry->setCheckable(true);
        entry->setActionGroup(m_languageGroup);
        entry->setChecked(path == inUse);
        entry->setData(path);
        // The path is captured by value, so each entry applies its own file.
        connect(entry, &QAction::triggered, this, [this, path] { ApplyLanguage(path); });
    }
}

QStringList TMainForm::OpenDialogFilters() {
    // HACCP files are also read when an oven names them .txt.
    return {UiText(kTextFilterFiles) + QStringLiteral(" (*.pms *.zsp *.haccp *.txt)"),
            UiText(kTextFilterPrograms) + QStringLiteral(" (*.pms *.zsp)"),
            UiText(kTextFilterHaccp) + QStringLiteral(" (*.haccp *.txt)"),
            UiText(kTextFilterAll) + QStringLiteral(" (*)")};
}

// The caller owns the dialog; ShowOpenDialog holds it in a unique_ptr.
QFileDialog* TMainForm::CreateOpenDialog() {
    auto* dialog = new QFileDialog(this, WithoutEllipsis(UiText(kTextOpen)));
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(OpenDialogFilters());
    dialog->setOption(QFileDialog::ReadOnly);
    // Large enough to show a folder of files with their full names, within the frame.
    const QSize roomy = QSize(900, 600).boundedTo(size() * 9 / 10);
    // A 1000×600 frame bounds the floor to 900×540, and the dialog grows to that unless its own
    // hint is larger.
    dialog->resize(dialog->sizeHint().expandedTo(roomy));
    return dialog;
}

void TMainForm::ShowOpenDialog() {
    std::unique_ptr<QFileDialog> dialog(CreateOpenDialog());
    if (dialog->exec() != QDialog::Accepted)
        return;
    OpenFiles(dialog->selectedFiles());
}

// A cancelled prompt sends an empty PIN, so each access-level child still gets a call.
void TMainForm::ShowPinPrompt() {
    QInputDialog prompt(this);
    prompt.setWindowTitle(UiText(kTextPin));
    prompt.setLabelText(UiText(kTextPinPrompt));
    prompt.setTextEchoMode(QLineEdit::Password);
    prompt.setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    const QString pin = prompt.exec() == QDialog::Accepted ? prompt.textValue() : QString();
    for (TChildWindow* child : Children()) {
        // Only children that also derive from TAccessLevelTarget are told; reaching that second
        // base needs dynamic_cast.
        if (auto* target = dynamic_cast<TAccessLevelTarget*>(child))
            target->ApplyPin(pin);
    }
}

namespace {

void ShowMissingHelp(QWidget* parent) {
    QMessageBox::warning(parent, QStringLiteral("Help"), QStringLiteral("File not exists."),
                         QMessageBox::Ok);
}

} // namespace

// Keeps one help window: another F1 brings the open one to the front, and a missing guide file
// gives a warning instead of an empty window.
void TMainForm::ShowHelp() {
    if (m_helpWindow) {
        m_helpWindow->show();
        m_helpWindow->raise();
        m_helpWindow->activateWindow();
        return;
    }
    const QString guide = m_folders.HelpGuide();
    if (!QFileInfo(guide).isFile()) {
        ShowMissingHelp(this);
        return;
    }
    m_helpWindow = new THelpWindow(guide, this);
    m_helpWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_helpWindow, &THelpWindow::PdfRequested, this, &TMainForm::OpenHelpPdf);
    m_helpWindow->show();
}

THelpWindow* TMainForm::HelpWindow() const {
    return m_helpWindow;
}

// A missing PDF and an opener that reports failure give the same warning, shown over the help
// window when one is open.
void TMainForm::OpenHelpPdf() {
    const QString helpFile = m_folders.HelpFile();
    if (QFileInfo::exists(helpFile) && m_urlOpener(QUrl::fromLocalFile(helpFile)))
        return;
    ShowMissingHelp(m_helpWindow ? static_cast<QWidget*>(m_helpWindow) : this);
}

void TMainForm::ShowAbout() {
    m_aboutBox->exec();
}

void TMainForm::AddRecentFile(const QString& fileName) {
    m_recentFiles->Add(fileName);
}

void TMainForm::AddChildTab(TChildWindow* child) {
    m_tabs->AddChild(child, QFileInfo(child->FileName()).fileName());
}

void TMainForm::RemoveChildTab(const TChildWindow* child) {
    m_tabs->RemoveChild(child);
}

void TMainForm::SelectChildTab(const TChildWindow* child) {
    m_tabs->SelectChild(child);
}

void TMainForm::RenameChildTab(const TChildWindow* child) {
    m_tabs->SetChildCaption(child, QFileInfo(child->FileName()).fileName());
}

void TMainForm::RemoveWindowMenuItem(const TChildWindow* child) {
    m_windowMenu->RemoveChildEntries(child);
}

// In creation order, skipping sub-windows whose widget is not a TChildWindow; the PIN prompt, the
// language event and the close check all walk this list.
QList<TChildWindow*> TMainForm::Children() const {
    QList<TChildWindow*> children;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (auto* child = qobject_cast<TChildWindow*>(window->widget()))
            children.append(child);
    }
    return children;
}

// One child that refuses stops the whole close; the settings are written only when every child
// agrees.
void TMainForm::closeEvent(QCloseEvent* event) {
    for (TChildWindow* child : Children()) {
        if (!child->MayClose()) {
            event->ignore();
            return;
        }
    }
    WriteSettingsFiles();
    event->accept();
}

namespace {

QStringList DroppedFiles(const QMimeData* data) {
    QStringList files;
    if (data && data->hasUrls()) {
        for (const QUrl& url : data->urls()) {
            if (url.isLocalFile())
                files.append(url.toLocalFile());
        }
    }
    return files;
}

} // namespace

// Only a drag that carries at least one local file is accepted; anything else cannot be dropped
// here.
void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    const QStringList files = DroppedFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    // Dropped files go through OpenFiles, so each one that fails shows its own error box and
    // foreign files are passed over.
    OpenFiles(files);
}
