#pragma once

// The main window: an MDI frame with the menus, the tab bar of the open children, the open
// dialog, drag and drop of files, the language and PIN prompts, help and the about box, and the
// start-up and shut-down of the settings.

#include "app/appfolders.h"
#include "app/childregistry.h"
#include "app/childwindow.h"
#include "settings/settings.h"

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QActionGroup;
class QFileDialog;
class QMdiArea;
class QMenu;
class QUrl;
class TAboutBox;
class THelpWindow;
class TMyTabControl;
class TRecentFilesMenu;
class TWindowMenu;

class TMainForm : public QMainWindow, public TChildHost {
    Q_OBJECT
public:
    // Opens a document with the desktop's default program; false when that failed.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // Registers the built-in texts, applies the language named in LanguageSettings.xml, reads
    // Settings.xml and builds the window. Language files and the help file are looked up in
    // folders.appDir.
    explicit TMainForm(const TAppFolders& folders, QWidget* parent = nullptr);
    // Destroys the children while the frame is still whole.
    ~TMainForm() override;

    TChildRegistry& ChildRegistry() { return m_registry; }
    const TAppFolders& Folders() const { return m_folders; }
    void SetUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }

    // Creates the child window registered for the extension of the lower-cased file name and
    // returns it; null (and nothing reported) for an extension that is no document kind of the
    // application. A document kind without a registered window throws an exception that names
    // the file and says so. Exceptions of the child's construction pass through. A file that
    // exists and opened goes to the top of File > Reopen.
    TChildWindow* OpenFile(const QString& fileName);
    // OpenFile for each name in order; a file that cannot be opened gets its message box and
    // the others still open.
    void OpenFiles(const QStringList& fileNames);
    // Opens "Programs" + (open children + 1) + extension, e.g. ".pms".
    TChildWindow* NewDocument(const QString& extension);

    // Loads the language file, re-captions the frame, then tells every child synchronously.
    void ApplyLanguage(const QString& languageFile);
    // Empties the language submenu and lists every Languages/*.hcl, checking the one in use.
    void RebuildLanguageMenu();

    void ShowOpenDialog();
    // The open dialog as ShowOpenDialog shows it: its title, filters, size and mode.
    QFileDialog* CreateOpenDialog();
    // Asks for the PIN with masked input and hands it (empty when cancelled) to every child
    // that takes an access level.
    void ShowPinPrompt();
    // Shows the user guide (Help/help.md) in the help window; "File not exists." when it is
    // missing.
    void ShowHelp();
    // Opens Help/Help.pdf with the desktop's program for printing; "File not exists." when it is
    // missing or cannot be opened.
    void OpenHelpPdf();
    // The help window while it is open, or null.
    THelpWindow* HelpWindow() const;
    void ShowAbout();

    // Appends a tab captioned with the child's file name without folder and selects it.
    void AddChildTab(TChildWindow* child);
    // TChildHost: the operations the children call.
    void RemoveChildTab(const TChildWindow* child) override;
    void SelectChildTab(const TChildWindow* child) override;
    void RenameChildTab(const TChildWindow* child) override;
    void RemoveWindowMenuItem(const TChildWindow* child) override;
    const CSettings& Settings() const override { return m_settings; }
    // Values kept in Settings.xml from one run to the next.
    QString Setting(const QString& name) const override;
    void SetSetting(const QString& name, const QString& value) override;
    void AddRecentFile(const QString& fileName) override;

    // The open children in the order they were opened.
    QList<TChildWindow*> Children() const;
    QMdiArea* MdiArea() const { return m_mdiArea; }
    TMyTabControl* TabControl() const { return m_tabs; }
    TWindowMenu* WindowMenu() const { return m_windowMenu; }
    TRecentFilesMenu* RecentFilesMenu() const { return m_recentFiles; }
    QMenu* LanguageMenu() const { return m_languageMenu; }
    TAboutBox* AboutBox() const { return m_aboutBox; }

    // The four filters of the open dialog, in Qt's filter syntax.
    static QStringList OpenDialogFilters();
    // The extensions of the documents the application works with, whether or not a window is
    // registered for them yet.
    static const QStringList& DocumentExtensions();

protected:
    // Closes only when every child may close; then writes the settings files.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void SetCaptions();
    // Puts the active child's file commands into the File menu, above Exit, while it shows.
    void InsertChildFileActions();
    void RemoveChildFileActions();
    void ReadStartupSettings();
    void WriteSettingsFiles();

    TAppFolders m_folders;
    CSettings m_settings;
    TChildRegistry m_registry;
    UrlOpener m_urlOpener;
    QPointer<THelpWindow> m_helpWindow;

    QMdiArea* m_mdiArea;
    TMyTabControl* m_tabs;
    TWindowMenu* m_windowMenu = nullptr;
    TRecentFilesMenu* m_recentFiles = nullptr;
    TAboutBox* m_aboutBox;

    QMenu* m_fileMenu = nullptr;
    QMenu* m_newMenu = nullptr;
    QMenu* m_settingsMenu = nullptr;
    QMenu* m_languageMenu = nullptr;
    QActionGroup* m_languageGroup = nullptr;
    QMenu* m_helpMenu = nullptr;
    QAction* m_newKavrin = nullptr;
    QAction* m_newSolvek = nullptr;
    QAction* m_open = nullptr;
    QAction* m_close = nullptr;
    QAction* m_save = nullptr;
    QAction* m_saveAs = nullptr;
    QAction* m_exitSeparator = nullptr;
    QAction* m_exit = nullptr;
    // The active child's commands in the File menu while it shows, after a separator of the
    // menu's own; a child that closes meanwhile takes its commands along.
    QAction* m_childFileSeparator = nullptr;
    QList<QPointer<QAction>> m_childFileActions;
    QAction* m_pin = nullptr;
    QAction* m_help = nullptr;
    QAction* m_about = nullptr;
};
