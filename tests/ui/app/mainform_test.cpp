/*
 * Drives TMainForm, the frame that hosts document windows, through its menus, tabs, dialogs and
 * settings. MakeForm registers two test window classes by extension: ProgramChild (.pms, .zsp),
 * which logs close requests into the fixture's list, records PINs and may refuse to close, and
 * ViewerChild (.haccp, .txt), which has neither feature. Tests read results back through
 * Children(), the Window menu entries and the tab texts. Modal boxes are seen through a
 * ModalWatcher. After closing windows, tests call DeleteClosedWindows before they count children.
 * The language loader is a process-wide instance, so the fixture resets it before and after each
 * test.
 */
#include "app/aboutbox.h"
#include "app/childwindow.h"
#include "app/helpwindow.h"
#include "app/mainform.h"
#include "app/mainformtext.h"
#include "app/mytabcontrol.h"
#include "app/recentfiles.h"
#include "app/windowmenu.h"
#include "lang/language.h"
#include "modalwatcher.h"
#include "settings/settings.h"
#include "testfiles.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>

namespace {

// Only checks that the file parses into a CSettings; the values read are thrown away.
bool ReadSettingsFile(const std::string& path) {
    CSettings settings;
    return ReadSettings(path, settings);
}

// A document window as the program editor will be: it takes a PIN and may refuse to close.
class ProgramChild : public TChildWindow, public TAccessLevelTarget {
public:
    // closeLog belongs to the fixture and is shared by every ProgramChild, so tests can check the
    // order in which the frame asks its children to close.
    ProgramChild(const QString& fileName, TChildHost& host, QStringList& closeLog)
        : TChildWindow(fileName, host), m_closeLog(closeLog) {}

    // The name is logged before the answer, so a child that refuses still appears in the log.
    bool MayClose() override {
        m_closeLog.append(FileName());
        return mayClose;
    }
    // Each call is recorded as given; a cancelled prompt shows up here as an empty string (see the
    // PIN test).
    void ApplyPin(const QString& pin) override { pins.append(pin); }
    using TChildWindow::SetFileName;

    // Set to false by a test to make this child refuse the close.
    bool mayClose = true;
    QStringList pins;
    // The frame's File menu title each time the child was told about a language change.
    QStringList frameCaptionsSeen;

protected:
    // Reads the File menu title at the moment of the call, which shows whether the frame had
    // already retitled its menus before it told the child.
    void LanguageChanged() override {
        // The reference cast throws std::bad_cast if the host is not a TMainForm; MakeForm only
        // creates children on a TMainForm.
        const auto& frame = dynamic_cast<const TMainForm&>(Host());
        frameCaptionsSeen.append(frame.findChild<QMenu*>(QStringLiteral("menuFile"))->title());
    }

private:
    // A reference to the fixture's m_closeLog; the fixture outlives each form it makes.
    QStringList& m_closeLog;
};

// A viewer window: no access level.
class ViewerChild : public TChildWindow {
public:
    using TChildWindow::TChildWindow;
};

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Action captions in menu order, used to compare menus and Window entries with expected lists.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions)
        texts.append(action->text());
    return texts;
}

// Only the checked captions: the active child in the Window menu, or the language in use.
QStringList CheckedTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (const QAction* action : actions) {
        if (action->isChecked())
            texts.append(action->text());
    }
    return texts;
}

// Writes a language file: every key given in `texts`, and when `allKeys` also every other key
// with the text "<name>:<key>".
void WriteLanguage(const std::string& path, const std::string& name,
                   const std::map<int, std::string>& texts, bool allKeys) {
    // For each id from 0 up to kTextIdCount, a text given in the map wins. Otherwise, with
    // allKeys, the key gets "<name>:<key>", so a caption that falls back to that text shows which
    // file it came from. Example: Deutsch with allKeys writes "Einstellungen" for id 7 and
    // "Deutsch:" plus the key for ids not in the map; without allKeys those keys are left out of
    // the file.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Language version=\"0.1\" "
                      "name=\"" +
                      name + "\">\n";
    for (int id = 0; id < kTextIdCount; ++id) {
        const auto it = texts.find(id);
        if (it != texts.end())
            xml += "<" + TextKey(id) + " t=\"" + it->second + "\" />\n";
        else if (allKeys)
            xml += "<" + TextKey(id) + " t=\"" + name + ":" + TextKey(id) + "\" />\n";
    }
    WriteText(path, xml + "</Language>\n");
}

// Runs the deletions posted as DeferredDelete events now, without an event loop, so closed windows
// are destroyed before a test counts what is left.
void DeleteClosedWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainFormTest : public ::testing::Test {
protected:
    // CLanguageLoader::Instance() outlives each test; resetting on both sides keeps a language
    // chosen in one test out of the next.
    void SetUp() override { CLanguageLoader::Instance().Reset(); }
    void TearDown() override { CLanguageLoader::Instance().Reset(); }

    // The app folder holds Languages/, Help/ and the settings when it is writable; m_config is the
    // user folder that takes the settings otherwise.
    TAppFolders Folders() const { return {Q(m_app.path()), Q(m_config.path())}; }

    // A frame with program windows for .pms/.zsp and viewers for .haccp/.txt.
    std::unique_ptr<TMainForm> MakeForm(const TAppFolders& folders) {
        // Both registrations use lower-case extensions; the first test shows that file names of
        // any letter case map onto them.
        auto form = std::make_unique<TMainForm>(folders);
        form->ChildRegistry().Register({QStringLiteral(".pms"), QStringLiteral(".zsp")},
                                       [this](const QString& fileName, TChildHost& host) {
                                           // Captures this so that every ProgramChild writes into
                                           // the fixture's close log.
                                           return new ProgramChild(fileName, host, m_closeLog);
                                       });
        form->ChildRegistry().Register({QStringLiteral(".haccp"), QStringLiteral(".txt")},
                                       [](const QString& fileName, TChildHost& host) {
                                           return new ViewerChild(fileName, host);
                                       });
        // A fixed 800 x 600 frame; the open dialog test measures the dialog against this size.
        form->resize(800, 600);
        return form;
    }
    std::unique_ptr<TMainForm> MakeForm() { return MakeForm(Folders()); }

    void Trigger(TMainForm& form, const char* actionName) {
        // Actions are looked up by object name, so the test triggers the same QAction objects the
        // menus and shortcuts use.
        form.findChild<QAction*>(QString::fromLatin1(actionName))->trigger();
    }
    QString MenuTitle(TMainForm& form, const char* menuName) {
        return form.findChild<QMenu*>(QString::fromLatin1(menuName))->title();
    }
    QStringList TabTexts(TMainForm& form) {
        QStringList texts;
        for (int i = 0; i < form.TabControl()->count(); ++i)
            texts.append(form.TabControl()->tabText(i));
        return texts;
    }
    QList<QAction*> LanguageEntries(TMainForm& form) {
        // The language entries are built when the Settings menu is about to show, so this signal
        // must come first; it also refreshes which entry is checked.
        emit form.findChild<QMenu*>(QStringLiteral("menuSettings"))->aboutToShow();
        return form.LanguageMenu()->actions();
    }
    std::string LanguagesDir() {
        // Creates Languages/ inside the app folder, which is where Folders() points the frame.
        std::filesystem::create_directories(m_app.path() / "Languages");
        return (m_app.path() / "Languages").string();
    }

    TempDir m_app;
    TempDir m_config;
    QStringList m_closeLog;
};

// Case by case: the extension is the lower-cased suffix of the last path part. "archive.pms.bak"
// ends in .bak and is ignored, "/folder.pms/file" has no extension in its last part, and
// "noextension" has none at all. Ignored files return nullptr and add no child.
TEST_F(MainFormTest, OpenFileChoosesTheWindowByTheLowerCasedExtension) {
    struct Case {
        const char* fileName;
        const char* kind; // "program", "viewer" or nullptr for ignored
    };
    const Case cases[] = {
        {"C:/Data/MENU.PMS", "program"}, {"/home/chef/menu.zsp", "program"},
        {"report.TXT", "viewer"},        {"oven1.Haccp", "viewer"},
        {"notes.doc", nullptr},          {"archive.pms.bak", nullptr},
        {"noextension", nullptr},        {"/folder.pms/file", nullptr},
    };
    auto form = MakeForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString fileName = QString::fromLatin1(c.fileName);
        TChildWindow* child = form->OpenFile(fileName);
        if (!c.kind) {
            EXPECT_EQ(child, nullptr);
            continue;
        }
        ASSERT_NE(child, nullptr);
        // The child keeps the name exactly as it was given, upper case included.
        EXPECT_EQ(child->FileName(), fileName); // case kept
        EXPECT_EQ(dynamic_cast<ProgramChild*>(child) != nullptr, std::string(c.kind) == "program");
    }
    // Four of the eight cases open, each as its own child, in the order they were opened.
    EXPECT_EQ(form->Children().size(), 4);
    EXPECT_EQ(
        Texts(form->WindowMenu()->ChildEntries()),
        QStringList({QStringLiteral("C:/Data/MENU.PMS"), QStringLiteral("/home/chef/menu.zsp"),
                     QStringLiteral("report.TXT"), QStringLiteral("oven1.Haccp")}));
    // Tabs show only the last path part, so "C:/Data/MENU.PMS" becomes "MENU.PMS".
    EXPECT_EQ(TabTexts(*form),
              QStringList({QStringLiteral("MENU.PMS"), QStringLiteral("menu.zsp"),
                           QStringLiteral("report.TXT"), QStringLiteral("oven1.Haccp")}));
    // The child opened last, oven1.Haccp at index 3, is the current tab.
    EXPECT_EQ(form->TabControl()->currentIndex(), 3);
    // The tab bar is as tall as its rows plus 5 pixels; one row gives kTabHeight + 5.
    EXPECT_EQ(form->TabControl()->height(),
              form->TabControl()->RowCount() * TMyTabControl::kTabHeight + 5);
}

// Only .haccp has a window here. .pms and .zsp are kinds the frame knows but cannot open yet, and
// so is .txt in this setup, since it throws like them. OpenFile throws for those with the name, a
// line break and the reason; unknown kinds return nullptr without any message.
TEST_F(MainFormTest, DocumentKindsWithoutAWindowAreNamedAndOtherFilesIgnored) {
    TMainForm form(Folders());
    form.ChildRegistry().Register({QStringLiteral(".haccp")},
                                  [](const QString& fileName, TChildHost& host) {
                                      return new ViewerChild(fileName, host);
                                  });
    for (const char* name : {"menu.pms", "/data/MENU.ZSP", "report.txt"}) {
        try {
            // A single OpenFile reports the problem by throwing; turning it into a box is left to
            // the caller.
            form.OpenFile(QString::fromLatin1(name));
            ADD_FAILURE() << name << " opened";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string(name) + "\nThis kind of file cannot be opened yet.");
        }
    }
    EXPECT_EQ(form.OpenFile(QStringLiteral("notes.doc")), nullptr);
    // A name that is only ".pms" counts as having no extension: no exception and no window.
    EXPECT_EQ(form.OpenFile(QStringLiteral(".pms")), nullptr);
    // None of the failed attempts leaves a child, a Window entry or a tab behind.
    EXPECT_TRUE(form.Children().isEmpty());
    EXPECT_TRUE(form.WindowMenu()->ChildEntries().isEmpty());
    EXPECT_EQ(form.TabControl()->count(), 0);

    // Opened together (a drop, the open dialog), each file that cannot be opened gets its box
    // and the others open.
    ModalWatcher watcher;
    // OpenFiles catches each failure and shows one box per file, in list order. c.doc is passed
    // over without a box, and both .haccp files still open after a.pms fails.
    form.OpenFiles({QStringLiteral("a.pms"), QStringLiteral("b.haccp"), QStringLiteral("c.doc"),
                    QStringLiteral("d.zsp"), QStringLiteral("e.haccp")});
    EXPECT_EQ(watcher.texts, QStringList({QStringLiteral("a.pms\nThis kind of file cannot be "
                                                         "opened yet."),
                                          QStringLiteral("d.zsp\nThis kind of file cannot be "
                                                         "opened yet.")}));
    EXPECT_EQ(TabTexts(form), QStringList({QStringLiteral("b.haccp"), QStringLiteral("e.haccp")}));
}

// The number in a new name is the count of open children plus one. The viewer counts too, so the
// .zsp opened third becomes Programs3.zsp.
TEST_F(MainFormTest, NewDocumentsAreNumberedAfterTheOpenChildren) {
    auto form = MakeForm();
    Trigger(*form, "actionNewKavrin");
    form->OpenFile(QStringLiteral("report.haccp"));
    Trigger(*form, "actionNewSolvek");
    ASSERT_EQ(form->Children().size(), 3);
    EXPECT_EQ(form->Children()[0]->FileName(), QStringLiteral("Programs1.pms"));
    EXPECT_EQ(form->Children()[2]->FileName(), QStringLiteral("Programs3.zsp"));

    // Closing Programs1.pms leaves two children, so the next new document is named Programs3.pms
    // even though Programs3.zsp is still open.
    form->MdiArea()->subWindowList().first()->close();
    DeleteClosedWindows();
    ASSERT_EQ(form->Children().size(), 2);
    EXPECT_EQ(form->NewDocument(QStringLiteral(".pms"))->FileName(),
              QStringLiteral("Programs3.pms"));
}

TEST_F(MainFormTest, OpenDialogOffersFourFiltersAndOpensEverySelectedFile) {
    // Empty files are enough: the registered windows here do not read them.
    WriteText(m_app.file("a.pms"), "");
    WriteText(m_app.file("b.haccp"), "");
    WriteText(m_app.file("c.txt"), "");
    auto form = MakeForm();
    EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("actionOpen"))->text(),
              QStringLiteral("Open..."));
    QStringList filters;
    QString title;
    QSize size;
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    ModalWatcher watcher;
    // The watcher hands over the dialog it finds. The handler records what the dialog offers, then
    // selects three files from the app folder and accepts the dialog.
    watcher.answer = [&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        // A failed ASSERT here only leaves the lambda; the empty filters then fail the checks
        // below.
        ASSERT_NE(files, nullptr);
        filters = files->nameFilters();
        mode = files->fileMode();
        title = files->windowTitle();
        size = files->size();
        files->setDirectory(Q(m_app.path()));
        // Quoted names separated by spaces select several files at once, which the ExistingFiles
        // mode allows.
        files->selectFile(QStringLiteral("\"a.pms\" \"b.haccp\" \"c.txt\""));
        QMetaObject::invokeMethod(files, &QDialog::accept);
    };
    Trigger(*form, "actionOpen");
    EXPECT_EQ(filters, QStringList({QStringLiteral("Files (*.pms *.zsp *.haccp *.txt)"),
                                    QStringLiteral("Program files (*.pms *.zsp)"),
                                    QStringLiteral("Haccp files (*.haccp *.txt)"),
                                    QStringLiteral("All files (*)")}));
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(title, QStringLiteral("Open"));
    // Nine tenths of the 800 x 600 frame.
    EXPECT_GE(size.width(), 720);
    EXPECT_GE(size.height(), 540);
    // All three selected files open, in the order they were selected.
    EXPECT_EQ(TabTexts(*form), QStringList({QStringLiteral("a.pms"), QStringLiteral("b.haccp"),
                                            QStringLiteral("c.txt")}));
}

TEST_F(MainFormTest, RenamingAChildRetitlesItsTab) {
    auto form = MakeForm();
    form->OpenFile(QStringLiteral("a.pms"));
    // The new document is a ProgramChild because .pms is registered to it, which makes the
    // static_cast valid.
    auto* child = static_cast<ProgramChild*>(form->NewDocument(QStringLiteral(".pms")));
    // Only the last path part reaches the tab, so "/data/Lunch menu.pms" shows as "Lunch
    // menu.pms".
    child->SetFileName(QStringLiteral("/data/Lunch menu.pms"));
    EXPECT_EQ(TabTexts(*form),
              QStringList({QStringLiteral("a.pms"), QStringLiteral("Lunch menu.pms")}));
}

TEST_F(MainFormTest, WindowMenuChecksTheActiveChildAndClosesAllFromLastToFirst) {
    auto form = MakeForm();
    QMenu* menu = form->WindowMenu()->Menu();
    QAction* closeAll = form->findChild<QAction*>(QStringLiteral("actionCloseAll"));
    // Close All is enabled or disabled when the Window menu is about to show; with no child it is
    // off.
    emit menu->aboutToShow();
    EXPECT_FALSE(closeAll->isEnabled());

    TChildWindow* first = form->OpenFile(QStringLiteral("/data/a.pms"));
    form->OpenFile(QStringLiteral("/data/b.haccp"));
    form->OpenFile(QStringLiteral("/data/c.zsp"));
    emit menu->aboutToShow();
    EXPECT_TRUE(closeAll->isEnabled());
    // The last child opened is the active one, so its entry alone is checked.
    EXPECT_EQ(CheckedTexts(form->WindowMenu()->ChildEntries()),
              QStringList{QStringLiteral("/data/c.zsp")});

    // The first entry belongs to the first child opened; triggering it activates that window, and
    // the tab bar follows to index 0.
    form->WindowMenu()->ChildEntries().first()->trigger();
    emit menu->aboutToShow();
    EXPECT_EQ(form->MdiArea()->currentSubWindow()->widget(), first);
    EXPECT_EQ(CheckedTexts(form->WindowMenu()->ChildEntries()),
              QStringList{QStringLiteral("/data/a.pms")});
    EXPECT_EQ(form->TabControl()->currentIndex(), 0);

    closeAll->trigger();
    DeleteClosedWindows();
    // Children are asked from last to first: c.zsp, then the viewer b.haccp, which logs nothing,
    // then a.pms.
    EXPECT_EQ(m_closeLog,
              QStringList({QStringLiteral("/data/c.zsp"), QStringLiteral("/data/a.pms")}));
    EXPECT_TRUE(form->Children().isEmpty());
    EXPECT_TRUE(form->WindowMenu()->ChildEntries().isEmpty());
    EXPECT_EQ(form->TabControl()->count(), 0);
    emit menu->aboutToShow();
    EXPECT_FALSE(closeAll->isEnabled());

    // A new child after the last one closed is listed again.
    form->OpenFile(QStringLiteral("d.pms"));
    EXPECT_EQ(Texts(form->WindowMenu()->ChildEntries()), QStringList{QStringLiteral("d.pms")});
}

TEST_F(MainFormTest, TilingSharesTheAreaAndMinimizeAllMinimizesEveryChild) {
    auto form = MakeForm();
    // Shown so that the MDI area has a real size to tile into.
    form->show();
    for (const char* name : {"a.pms", "b.pms", "c.pms"})
        form->OpenFile(QString::fromLatin1(name));
    const QList<QMdiSubWindow*> windows = form->MdiArea()->subWindowList();
    const QRect area = form->MdiArea()->viewport()->rect();

    // Horizontal tiling stacks the windows at full width: the first starts at 0, each next one
    // starts one pixel below the previous bottom, and the last ends at the area's bottom.
    Trigger(*form, "actionTileHorizontally");
    for (QMdiSubWindow* window : windows)
        EXPECT_EQ(window->geometry().width(), area.width());
    EXPECT_EQ(windows[0]->geometry().top(), 0);
    EXPECT_EQ(windows[1]->geometry().top(), windows[0]->geometry().bottom() + 1);
    EXPECT_EQ(windows[2]->geometry().bottom(), area.bottom());

    // Vertical tiling puts the windows side by side at full height; the last one ends at the
    // area's right edge.
    Trigger(*form, "actionTileVertically");
    for (QMdiSubWindow* window : windows)
        EXPECT_EQ(window->geometry().height(), area.height());
    EXPECT_EQ(windows[1]->geometry().left(), windows[0]->geometry().right() + 1);
    EXPECT_EQ(windows[2]->geometry().right(), area.right());

    Trigger(*form, "actionMinimizeAll");
    for (QMdiSubWindow* window : windows)
        EXPECT_TRUE(window->isMinimized());
}

// CloseAll goes on past a child that refuses. a.pms and c.pms close, and b.pms keeps its entry and
// its tab.
TEST_F(MainFormTest, ChildThatRefusesToCloseStaysWithItsEntryAndTab) {
    auto form = MakeForm();
    form->OpenFile(QStringLiteral("a.pms"));
    auto* refusing = static_cast<ProgramChild*>(form->OpenFile(QStringLiteral("b.pms")));
    form->OpenFile(QStringLiteral("c.pms"));
    refusing->mayClose = false;

    form->WindowMenu()->CloseAll();
    DeleteClosedWindows();
    ASSERT_EQ(form->Children().size(), 1);
    EXPECT_EQ(form->Children().first(), refusing);
    EXPECT_EQ(Texts(form->WindowMenu()->ChildEntries()), QStringList{QStringLiteral("b.pms")});
    EXPECT_EQ(TabTexts(*form), QStringList{QStringLiteral("b.pms")});
}

TEST_F(MainFormTest, SelectingATabRestoresAndActivatesItsChild) {
    auto form = MakeForm();
    TChildWindow* first = form->OpenFile(QStringLiteral("a.pms"));
    form->OpenFile(QStringLiteral("b.pms"));
    auto* firstWindow = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    // The first child is maximized and the second one is then made active, so selecting tab 0 has
    // to both activate and restore the first.
    firstWindow->showMaximized();
    form->MdiArea()->setActiveSubWindow(form->MdiArea()->subWindowList().last());

    form->TabControl()->setCurrentIndex(0);
    EXPECT_EQ(form->MdiArea()->currentSubWindow(), firstWindow);
    EXPECT_FALSE(firstWindow->isMaximized());
}

TEST_F(MainFormTest, LanguageMenuListsTheFilesAndSwitchesLanguage) {
    // Keys 0, 7, 9 and 16 are, by what this test expects, the File, Settings, Window and About
    // captions.
    const std::string dir = LanguagesDir();
    WriteLanguage(dir + "/Deutsch.hcl", "Deutsch",
                  {{0, "Datei"}, {7, "Einstellungen"}, {9, "Fenster"}, {16, "Über.."}}, true);
    // Misses every key but two: the others show their built-in texts, not German ones.
    WriteLanguage(dir + "/Čeština.hcl", "Čeština", {{0, "Soubor"}, {9, "Okno"}}, false);
    // Not a .hcl file, so it gets no menu entry.
    WriteText(dir + "/readme.txt", "not a language");

    auto form = MakeForm();
    auto* child = static_cast<ProgramChild*>(form->OpenFile(QStringLiteral("a.pms")));
    QList<QAction*> entries = LanguageEntries(*form);
    // Entries are named by the name attribute inside each file, not by the file name.
    ASSERT_EQ(Texts(entries), QStringList({QStringLiteral("Deutsch"), QStringLiteral("Čeština")}));
    // Nothing is checked while the built-in texts are in use.
    EXPECT_TRUE(CheckedTexts(entries).isEmpty());

    entries[0]->trigger();
    EXPECT_EQ(MenuTitle(*form, "menuFile"), QStringLiteral("Datei"));
    EXPECT_EQ(MenuTitle(*form, "menuWindow"), QStringLiteral("Fenster"));
    EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("actionAbout"))->text(),
              QStringLiteral("Über.."));
    // Told once, after the frame had its new captions.
    EXPECT_EQ(child->frameCaptionsSeen, QStringList{QStringLiteral("Datei")});
    EXPECT_EQ(CheckedTexts(LanguageEntries(*form)), QStringList{QStringLiteral("Deutsch")});

    entries = LanguageEntries(*form);
    entries[1]->trigger();
    EXPECT_EQ(MenuTitle(*form, "menuFile"), QStringLiteral("Soubor"));
    EXPECT_EQ(MenuTitle(*form, "menuWindow"), QStringLiteral("Okno"));
    // The Czech file has no Settings key. The caption goes back to the built-in "Settings" instead
    // of keeping "Einstellungen", so each switch starts again from the built-in texts.
    EXPECT_EQ(MenuTitle(*form, "menuSettings"), QStringLiteral("Settings"));
    EXPECT_EQ(child->frameCaptionsSeen,
              QStringList({QStringLiteral("Datei"), QStringLiteral("Soubor")}));
    EXPECT_EQ(CheckedTexts(LanguageEntries(*form)), QStringList{QStringLiteral("Čeština")});
}

// A clean close writes LanguageSettings.xml with the chosen file name and Settings.xml with the
// frame's settings into the writable app folder, and nothing into the user folder. A new frame
// reads both back.
TEST_F(MainFormTest, ShutDownWritesBothSettingsFilesAndTheLanguageComesBack) {
    WriteLanguage(LanguagesDir() + "/Deutsch.hcl", "Deutsch", {{0, "Datei"}}, true);
    {
        auto form = MakeForm();
        LanguageEntries(*form)[0]->trigger();
        form->OpenFile(QStringLiteral("a.pms"));
        // The key has no value before it is set in this run.
        EXPECT_EQ(form->Setting(QStringLiteral("Splitter")), QString());
        form->SetSetting(QStringLiteral("Splitter"), QStringLiteral("240 300"));
        EXPECT_TRUE(form->close());
    }
    std::string languageFile;
    ASSERT_TRUE(ReadLanguageSettings(m_app.file("LanguageSettings.xml"), languageFile));
    EXPECT_EQ(languageFile, "Deutsch.hcl");
    EXPECT_TRUE(ReadSettingsFile(m_app.file("Settings.xml")));
    EXPECT_FALSE(std::filesystem::exists(m_config.file("Settings.xml")));

    // Resets the loader so that the restarted frame gets German from LanguageSettings.xml and not
    // from the language still loaded in memory.
    CLanguageLoader::Instance().Reset();
    auto restarted = MakeForm();
    EXPECT_EQ(restarted->Setting(QStringLiteral("Splitter")), QStringLiteral("240 300"));
    EXPECT_EQ(MenuTitle(*restarted, "menuFile"), QStringLiteral("Datei"));
    EXPECT_EQ(CheckedTexts(LanguageEntries(*restarted)), QStringList{QStringLiteral("Deutsch")});
}

TEST_F(MainFormTest, WithoutLanguageSettingsTheBuiltInTextsShowAndAnEmptyNameIsWritten) {
    auto form = MakeForm();
    // With no settings file the built-in English captions and shortcuts are used.
    EXPECT_EQ(MenuTitle(*form, "menuFile"), QStringLiteral("File"));
    EXPECT_EQ(MenuTitle(*form, "menuHelp"), QStringLiteral("Help"));
    EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("actionOpen"))->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_TRUE(form->close());
    std::string languageFile = "unchanged";
    ASSERT_TRUE(ReadLanguageSettings(m_app.file("LanguageSettings.xml"), languageFile));
    // The language name is written even when no file was chosen; it is then empty, replacing the
    // "unchanged" the test put in first.
    EXPECT_EQ(languageFile, "");
}

// When one child refuses, the frame stays open, all three children remain, and neither settings
// file is written.
TEST_F(MainFormTest, AChildThatMayNotCloseKeepsTheFrameOpenAndWritesNothing) {
    auto form = MakeForm();
    form->OpenFile(QStringLiteral("a.pms"));
    static_cast<ProgramChild*>(form->OpenFile(QStringLiteral("b.pms")))->mayClose = false;
    form->OpenFile(QStringLiteral("c.pms"));

    EXPECT_FALSE(form->close());
    EXPECT_EQ(form->Children().size(), 3);
    EXPECT_FALSE(std::filesystem::exists(m_app.file("LanguageSettings.xml")));
    EXPECT_FALSE(std::filesystem::exists(m_app.file("Settings.xml")));
}

// The app folder given here does not exist, so both settings files go into the user folder, which
// the frame creates when needed.
TEST_F(MainFormTest, SettingsGoToTheUserFolderWhenTheAppFolderCannotBeWritten) {
    // A folder that does not exist cannot be written, not even by root.
    const TAppFolders folders{Q(m_app.path() / "missing"), Q(m_config.path() / "zentro")};
    EXPECT_TRUE(MakeForm(folders)->close());
    EXPECT_TRUE(ReadSettingsFile(m_config.file("zentro/Settings.xml")));
    EXPECT_TRUE(std::filesystem::exists(m_config.file("zentro/LanguageSettings.xml")));
    // Reading then looks in the user folder too, where the files were just written.
    EXPECT_EQ(folders.SettingsFileForReading(QStringLiteral("Settings.xml")),
              Q(m_config.path() / "zentro" / "Settings.xml"));

    // A writable app folder is read and written even when the user folder has a copy.
    EXPECT_EQ(Folders().SettingsFileForReading(QStringLiteral("Settings.xml")),
              Q(m_app.path() / "Settings.xml"));
    // With the app folder unwritable and no copy in the user folder, the app-folder path is still
    // the one returned.
    const TAppFolders noUserCopy{Q(m_app.path() / "missing"), Q(m_config.path() / "other")};
    EXPECT_EQ(noUserCopy.SettingsFileForReading(QStringLiteral("Settings.xml")),
              Q(m_app.path() / "missing" / "Settings.xml"));
}

TEST_F(MainFormTest, DroppingFilesOpensEveryKnownOne) {
    auto form = MakeForm();
    QMimeData data;
    // Two known local files, one unknown local file and one remote URL; only the local files whose
    // extension is registered open.
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/a.pms")),
                  QUrl::fromLocalFile(QStringLiteral("/data/notes.doc")),
                  QUrl::fromLocalFile(QStringLiteral("/data/oven.HACCP")),
                  QUrl(QStringLiteral("https://example.org/remote.pms"))});
    // The drag is accepted because at least one local file is among the URLs.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &drop);
    // oven.HACCP opens because the lower-cased extension is matched; notes.doc and the https URL
    // are passed over.
    EXPECT_EQ(Texts(form->WindowMenu()->ChildEntries()),
              QStringList({QStringLiteral("/data/a.pms"), QStringLiteral("/data/oven.HACCP")}));

    QMimeData remoteOnly;
    remoteOnly.setUrls({QUrl(QStringLiteral("https://example.org/remote.pms"))});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &remoteOnly, Qt::LeftButton,
                            Qt::NoModifier);
    // Events start out accepted, so this is cleared first; otherwise the check below could not
    // tell whether the frame refused the drag.
    refused.setAccepted(false);
    QCoreApplication::sendEvent(form.get(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

TEST_F(MainFormTest, HelpShowsTheGuideAndOffersThePdfOrSaysTheFileDoesNotExist) {
    // pdfBoxShown is the expected result: a "File not exists." box after the PDF button, when the
    // PDF is missing or the opener fails.
    struct Case {
        bool guideExists;
        bool pdfExists;
        bool openerSucceeds;
        bool pdfBoxShown;
    };
    for (const Case c : {Case{false, true, true, false}, Case{true, false, true, true},
                         Case{true, true, true, false}, Case{true, true, false, true}}) {
        SCOPED_TRACE(testing::Message() << "guide " << c.guideExists << " pdf " << c.pdfExists
                                        << " opener " << c.openerSucceeds);
        // Each case gets its own app folder, so the guide and the PDF of one case cannot leak into
        // another.
        TempDir app;
        std::filesystem::create_directories(app.path() / "Help" / "icons");
        if (c.guideExists) {
            // Longer than the window: it opens at its start.
            std::string guide = "# Guide\n\nThe door ![open](icons/DOOR_OPEN.svg) is open.\n";
            // 200 paragraphs make the guide taller than the window, so a non-zero scroll range
            // together with value 0 proves it opens at the start.
            for (int i = 0; i < 200; ++i) {
                guide += "\nParagraph " + std::to_string(i) + " of the guide.\n";
            }
            WriteText(app.file("Help/help.md"), guide);
            // The icon is copied beside the guide so that its relative link resolves.
            WriteText(app.file("Help/icons/DOOR_OPEN.svg"),
                      ReadText(ZENTRO_SOURCE_DIR "/resources/icons/DOOR_OPEN.svg"));
        }
        if (c.pdfExists) {
            WriteText(app.file("Help/Help.pdf"), "%PDF-1.4\n");
        }
        auto form = MakeForm({Q(app.path()), Q(m_config.path())});
        QList<QUrl> opened;
        // Takes the place of handing the PDF to the desktop: it records the URL and reports the
        // case's success or failure.
        form->SetUrlOpener([&](const QUrl& url) {
            opened.append(url);
            return c.openerSucceeds;
        });
        {
            ModalWatcher watcher;
            Trigger(*form, "actionHelp");
            if (!c.guideExists) {
                // With no guide, F1 gives only a box titled Help and creates no help window.
                EXPECT_EQ(watcher.titles, QStringList{QStringLiteral("Help")});
                EXPECT_EQ(watcher.texts, QStringList{QStringLiteral("File not exists.")});
                EXPECT_EQ(form->HelpWindow(), nullptr);
                // The continue ends this case here; the watcher above is destroyed as the loop
                // moves on.
                continue;
            }
            EXPECT_TRUE(watcher.titles.isEmpty());
        }
        THelpWindow* help = form->HelpWindow();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Help"));
        EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("is open")));
        // Lets the browser lay out the text so the scroll bar gets its range.
        QCoreApplication::processEvents();
        EXPECT_GT(help->Browser()->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(help->Browser()->verticalScrollBar()->value(), 0);
        // The picture was found beside the guide.
        const QVariant picture = help->Browser()->document()->resource(
            QTextDocument::ImageResource, QUrl(QStringLiteral("icons/DOOR_OPEN.svg")));
        EXPECT_TRUE(picture.isValid());
        // F1 again brings the same window forward.
        Trigger(*form, "actionHelp");
        EXPECT_EQ(form->HelpWindow(), help);

        ModalWatcher watcher;
        EXPECT_EQ(help->PdfButton()->text(), QStringLiteral("Open PDF for printing"));
        help->PdfButton()->click();
        // The opener is called only when Help.pdf exists. In case 2 it is never called, and the
        // box shows instead.
        EXPECT_EQ(opened.size(), c.pdfExists ? 1 : 0);
        if (!opened.isEmpty()) {
            EXPECT_EQ(opened.first(), QUrl::fromLocalFile(Q(app.path() / "Help" / "Help.pdf")));
        }
        if (c.pdfBoxShown) {
            EXPECT_EQ(watcher.texts, QStringList{QStringLiteral("File not exists.")});
        } else {
            EXPECT_TRUE(watcher.titles.isEmpty());
        }
        help->close();
    }
}

// Only ProgramChild takes the PIN; the .haccp viewer has no access level and receives nothing.
TEST_F(MainFormTest, PinPromptIsMaskedAndReachesOnlyAccessLevelChildren) {
    auto form = MakeForm();
    auto* program = static_cast<ProgramChild*>(form->OpenFile(QStringLiteral("a.pms")));
    form->OpenFile(QStringLiteral("b.haccp"));
    {
        ModalWatcher watcher(QStringLiteral("4711"));
        Trigger(*form, "actionPin");
        EXPECT_EQ(watcher.titles, QStringList{QStringLiteral("PIN")});
        EXPECT_EQ(watcher.texts, QStringList{QStringLiteral("Input PIN")});
        // The input is masked, so the PIN never shows on screen.
        EXPECT_EQ(watcher.echoModes, QList<QLineEdit::EchoMode>{QLineEdit::Password});
    }
    {
        // This watcher is built with false, and the expected pins show that the cancelled prompt
        // still reaches the child, as an empty string.
        ModalWatcher cancelling(QStringLiteral("9999"), false);
        Trigger(*form, "actionPin");
    }
    EXPECT_EQ(program->pins, QStringList({QStringLiteral("4711"), QString()}));
}

TEST_F(MainFormTest, AnExceptionInACommandIsShownAndTheApplicationGoesOn) {
    auto form = MakeForm();
    form->ChildRegistry().Register({QStringLiteral(".bad")},
                                   [](const QString&, TChildHost&) -> TChildWindow* {
                                       throw std::runtime_error("cannot read the file");
                                   });
    ModalWatcher watcher;
    // Running OpenFile from the event loop lets the exception pass through a queued call, as it
    // would for a menu command. qWaitFor then spins the loop until the box has been seen.
    QTimer::singleShot(0, form.get(), [&] { form->OpenFile(QStringLiteral("x.bad")); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.texts.isEmpty(); }));
    EXPECT_EQ(watcher.texts, QStringList{QStringLiteral("cannot read the file")});
    // The failed open leaves no child, and the next open works as before.
    EXPECT_TRUE(form->Children().isEmpty());
    EXPECT_NE(form->OpenFile(QStringLiteral("a.pms")), nullptr);
}

TEST_F(MainFormTest, AboutBoxShowsTheVersion) {
    auto form = MakeForm();
    ModalWatcher watcher;
    Trigger(*form, "actionAbout");
    EXPECT_EQ(watcher.titles, QStringList{QStringLiteral("About")});
    // The version the application was built as, the one the command-line tool reports too.
    const QString version = QCoreApplication::applicationVersion();
    // The version must be three dot-separated numbers.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();
    EXPECT_EQ(form->AboutBox()->VersionLabel()->text(),
              QStringLiteral("Software version: ") + version);

    // The caption is a translated text.
    WriteLanguage(LanguagesDir() + "/Čeština.hcl", "Čeština",
                  {{kTextSoftwareVersion, "Verze SW:"}, {16, "O programu…"}}, true);
    LanguageEntries(*form)[0]->trigger();
    ModalWatcher czech;
    Trigger(*form, "actionAbout");
    // The box title is the About caption without its trailing ellipsis: "O programu…" gives "O
    // programu".
    EXPECT_EQ(czech.titles, QStringList{QStringLiteral("O programu")});
    EXPECT_EQ(form->AboutBox()->VersionLabel()->text(), QStringLiteral("Verze SW: ") + version);
}

} // namespace

namespace {

QStringList RecentEntryTexts(TMainForm& form) {
    // Entries are rebuilt when the menu is about to show, so the signal is sent before the actions
    // are read.
    QMenu* menu = form.RecentFilesMenu()->Menu();
    emit menu->aboutToShow();
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Only actions carrying data are file entries; separators and the clear command are
        // skipped, and disabled entries get " [grey]".
        if (!action->isSeparator() && action->data().isValid())
            texts.append(action->text() + (action->isEnabled() ? QString() : QStringLiteral(" [grey]")));
    }
    return texts;
}

// Twelve opens keep only the ten newest, newest first: menu11 down to menu2. The new unsaved
// document adds nothing. saved.zsp enters at the top, written without "sub/..", and pushes menu2
// out. Reopening menu5 by a relative name moves its absolute name to the top without duplicating
// it. The result is menu5, saved.zsp, menu11 to menu6, then menu4 and menu3.
TEST_F(MainFormTest, ReopenListsTheLastTenFilesOpenedOrSavedAndKeepsThemForTheNextStart) {
    auto form = MakeForm();
    EXPECT_FALSE(form->RecentFilesMenu()->Menu()->menuAction()->isEnabled());
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
        files.push_back(m_app.file("menu" + std::to_string(i) + ".pms"));
        WriteText(files.back(), "");
        form->OpenFile(Q(files.back()));
    }
    // A new document that is not on disk yet is not listed; one saved by a child is.
    form->NewDocument(QStringLiteral(".pms"));
    form->AddRecentFile(Q(m_app.path() / "sub" / ".." / "saved.zsp"));
    // Opening a listed file again moves it to the top, under its absolute name.
    QDir::setCurrent(Q(m_app.path()));
    form->OpenFile(QStringLiteral("menu5.pms"));

    const QStringList expected = {Q(m_app.path() / "menu5.pms"), Q(m_app.path() / "saved.zsp"),
                                  Q(m_app.path() / "menu11.pms"), Q(m_app.path() / "menu10.pms"),
                                  Q(m_app.path() / "menu9.pms"),  Q(m_app.path() / "menu8.pms"),
                                  Q(m_app.path() / "menu7.pms"),  Q(m_app.path() / "menu6.pms"),
                                  Q(m_app.path() / "menu4.pms"),  Q(m_app.path() / "menu3.pms")};
    EXPECT_EQ(form->RecentFilesMenu()->Files(), expected);
    EXPECT_TRUE(form->RecentFilesMenu()->Menu()->menuAction()->isEnabled());
    const QStringList entries = RecentEntryTexts(*form);
    ASSERT_EQ(entries.size(), 10);
    EXPECT_EQ(entries.first(), QStringLiteral("&1 ") + expected.first());
    // saved.zsp was never written to disk, so its entry is greyed.
    EXPECT_EQ(entries[1], QStringLiteral("&2 ") + expected[1] + QStringLiteral(" [grey]"));
    // Entries carry mnemonics "&1" to "&9", and the tenth is "1&0".
    EXPECT_EQ(entries.last(), QStringLiteral("1&0 ") + expected.last());

    EXPECT_TRUE(form->close());
    // A frame made after the close reads back the same list in the same order.
    EXPECT_EQ(MakeForm()->RecentFilesMenu()->Files(), expected);
}

TEST_F(MainFormTest, AFileGoneWhenChosenIsRemovedWithAMessageAndTheListCanBeCleared) {
    auto form = MakeForm();
    const std::string kept = m_app.file("kept & sound.haccp");
    const std::string gone = m_app.file("gone.haccp");
    WriteText(kept, "");
    WriteText(gone, "");
    form->OpenFile(Q(gone));
    form->OpenFile(Q(kept));
    ASSERT_EQ(form->Children().size(), 2);
    // The & in the file name is doubled so it shows as a character and does not become a mnemonic.
    EXPECT_EQ(RecentEntryTexts(*form).first(), QStringLiteral("&1 ") +
                                                   Q(m_app.path() / "kept && sound.haccp"));

    std::filesystem::remove(gone);
    {
        ModalWatcher watcher;
        // Choosing a file that no longer exists shows a box titled Reopen with its name, drops it
        // from the list and opens no window.
        form->RecentFilesMenu()->Choose(Q(gone));
        ASSERT_EQ(watcher.texts.size(), 1);
        EXPECT_TRUE(watcher.texts.first().contains(Q(gone))) << watcher.texts.first().toStdString();
        EXPECT_EQ(watcher.titles.first(), QStringLiteral("Reopen"));
    }
    EXPECT_EQ(form->RecentFilesMenu()->Files(), QStringList{Q(kept)});
    EXPECT_EQ(form->Children().size(), 2);

    // Choosing a listed file opens another window even when the file is already open.
    form->RecentFilesMenu()->Choose(Q(kept));
    EXPECT_EQ(form->Children().size(), 3);
    EXPECT_EQ(form->Children().last()->FileName(), Q(kept));

    // The menu is shown first, as a user would reach the clear command through it.
    RecentEntryTexts(*form);
    Trigger(*form, "actionClearRecentFiles");
    EXPECT_TRUE(form->RecentFilesMenu()->Files().isEmpty());
    // An empty list disables the Reopen submenu.
    EXPECT_FALSE(form->RecentFilesMenu()->Menu()->menuAction()->isEnabled());
}

} // namespace

namespace {

// A document window with file commands of its own.
class ExportingChild : public TChildWindow {
public:
    ExportingChild(const QString& fileName, TChildHost& host) : TChildWindow(fileName, host) {
        // Parented to the child, so the action is destroyed with the window.
        m_export = new QAction(QStringLiteral("Export"), this);
    }
    // The only File-menu command this window offers; the frame adds it while its File menu shows.
    QList<QAction*> FileActions() const override { return {m_export}; }

private:
    QAction* m_export;
};

TEST_F(MainFormTest, TheFileMenuOffersTheActiveWindowsCommandsWhileItShows) {
    auto form = MakeForm();
    // This registration takes over .haccp from the viewer that MakeForm registered.
    form->ChildRegistry().Register({QStringLiteral(".haccp")},
                                   [](const QString& fileName, TChildHost& host) {
                                       return new ExportingChild(fileName, host);
                                   });
    QMenu* file = form->findChild<QMenu*>(QStringLiteral("menuFile"));
    auto shown = [&] {
        emit file->aboutToShow();
        QStringList texts;
        for (const QAction* action : file->actions())
            texts.append(action->isSeparator() ? QStringLiteral("--") : action->objectName() +
                                                                            action->text());
        emit file->aboutToHide();
        QCoreApplication::processEvents();
        // Only the last four entries, the part where the window's commands appear before Exit.
        return texts.mid(texts.size() - 4);
    };
    const QStringList plain = shown();
    // The entry count without any window commands, compared again after the menu has hidden.
    const auto entries = file->actions().size();
    EXPECT_EQ(plain.mid(2), QStringList({QStringLiteral("--"), QStringLiteral("actionExitExit")}));

    // While shown, the menu holds a separator, the active window's commands, another separator and
    // Exit.
    TChildWindow* exporting = form->OpenFile(QStringLiteral("oven.haccp"));
    EXPECT_EQ(shown(), QStringList({QStringLiteral("--"), QStringLiteral("Export"),
                                    QStringLiteral("--"), QStringLiteral("actionExitExit")}));
    // Once the menu has closed the entries are gone again.
    EXPECT_EQ(file->actions().size(), entries);
    EXPECT_EQ(shown(), QStringList({QStringLiteral("--"), QStringLiteral("Export"),
                                    QStringLiteral("--"), QStringLiteral("actionExitExit")}));

    // The active ProgramChild offers no commands, so the menu looks as it does with no window.
    form->OpenFile(QStringLiteral("menu.pms"));
    EXPECT_EQ(shown(), plain);
    // Reactivating the exporting window through its MDI subwindow brings its Export entry back.
    form->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(exporting->parentWidget()));
    EXPECT_EQ(shown()[1], QStringLiteral("Export"));
}

} // namespace
