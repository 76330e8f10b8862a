// The frame with the application's document windows registered: which file opens which
// window.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "app/mainform.h"
#include "app/mytabcontrol.h"
#include "documentwindows.h"
#include "editor/programychild.h"
#include "haccp/haccp.h"
#include "haccp/haccpchild.h"
#include "haccp/haccplistview.h"
#include "haccp/instants.h"
#include "haccpsample.h"
#include "lang/language.h"
#include "model/programs.h"
#include "testfiles.h"
#include "ui/app/modalwatcher.h"
#include "ui/qtprint.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Makes a QString from the std::string paths that TempDir hands out.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// The form uses the test's temporary folder for both its app folder and its user folder. TearDown
// destroys the form while that folder still exists.
class DocumentWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The language loader is shared by the whole process; resetting it keeps a language chosen
        // in another test out of this form's texts.
        CLanguageLoader::Instance().Reset();
        m_form = std::make_unique<TMainForm>(
            TAppFolders{Q(m_app.path().string()), Q(m_app.path().string())});
        // Without this call the form has no document window kinds; the bare frame in the
        // program-file test shows the message that then appears.
        RegisterDocumentWindows(m_form->ChildRegistry());
    }
    void TearDown() override { m_form.reset(); }

    TempDir m_app;
    std::unique_ptr<TMainForm> m_form;
};

TEST_F(DocumentWindowsTest, HaccpAndTxtFilesOpenInTheViewerInAnyLetterCase) {
    // The three names differ only in the letter case of the extension, and each must open the
    // HACCP viewer.
    for (const char* name : {"oven.haccp", "report.TXT", "oven1.Haccp"}) {
        const std::string path = m_app.file(name);
        WriteText(path, kTwoHaccpReports);
        EXPECT_NE(dynamic_cast<THaccpChild*>(m_form->OpenFile(Q(path))), nullptr) << name;
    }
    // An extension with no registered window returns nullptr and adds neither a child nor a tab.
    EXPECT_EQ(m_form->OpenFile(Q(m_app.file("notes.doc"))), nullptr);
    EXPECT_EQ(m_form->Children().size(), 3);
    EXPECT_EQ(m_form->TabControl()->count(), 3);
}

// Files dropped together: each one that is no HACCP file gets a box that names it and says
// why, opens no window and leaves no tab; the damaged HACCP files open with nothing lost.
TEST_F(DocumentWindowsTest, DamagedAndForeignFilesSayWhyAndTheOthersOpen) {
    // Writes the text into the test folder and returns the path, so cases can create their file
    // inline.
    auto file = [this](const char* name, const std::string& text) {
        const std::string path = m_app.file(name);
        WriteText(path, text);
        return path;
    };
    // The first three lines of a report with no program-name line; reused below for the
    // header-only and impossible-date cases.
    const std::string header = "HACCP data report\nDate:Mar 14 2009\nTime:11:02:40\n";
    const std::string kept = std::string(kTwoHaccpReports);
    // A folder with a HACCP name: reading it fails with EISDIR.
    std::filesystem::create_directories(m_app.path() / "folder.haccp");
    const std::string noFile = m_app.file("absent.haccp");
    const std::string folder = m_app.file("folder.haccp");
    const std::string plain = file("notes.haccp", "Shopping list\n2 kg flour\n");
    // Treats the plain file as a folder, so opening the path fails with ENOTDIR.
    const std::string throughFile = plain + "/inner.haccp";
    // A file that opens but fails to read: the process's memory, whose first page is never
    // mapped, by a name the viewer takes.
    const std::string unreadable = m_app.file("memory.haccp");
    // Opening this link works but reading from its start fails, which gives the EIO case.
    std::filesystem::create_symlink("/proc/self/mem", unreadable);
    // A failing file's expected box reads its path, a line break and the message. The header.txt
    // case shows that a header followed by a record, without a program-name line, counts as no
    // report.
    struct Case {
        std::string path;
        QString message; // empty: the window opens
    } cases[] = {
        {noFile, QStringLiteral("The file cannot be read: ") + QString::fromLocal8Bit(std::strerror(ENOENT))},
        {folder, QStringLiteral("The file cannot be read: ") + QString::fromLocal8Bit(std::strerror(EISDIR))},
        {throughFile,
         QStringLiteral("The file cannot be read: ") + QString::fromLocal8Bit(std::strerror(ENOTDIR))},
        {unreadable,
         QStringLiteral("The file cannot be read: ") + QString::fromLocal8Bit(std::strerror(EIO))},
        {file("empty.haccp", ""), QStringLiteral("The file holds no HACCP reports.")},
        {file("binary.haccp", std::string("\x00\xFF\x13\x8C\xC2\xB0PK\x03\x04\x00", 11) +
                                  std::string(3000, '\xA5')),
         QStringLiteral("The file holds no HACCP reports.")},
        {plain, QStringLiteral("The file holds no HACCP reports.")},
        {file("header.txt", header + "0:00:10  Door open\n"),
         QStringLiteral("The file holds no HACCP reports.")},
        {file("bom.haccp", "\xEF\xBB\xBF" + kept), QString()},
        {file("cut.haccp", kept.substr(0, kept.find("0:25:00"))), QString()},
        {file("date.haccp", header + "Program name:A\n" +
                                "HACCP data report\nDate:Feb 30 2009\nTime:25:61:00\n"
                                "Program name:B\n0:00:10  Door open\n"),
         QString()},
    };
    // Boxes are expected only for the failing cases, in the order of the paths, so the list checks
    // both the messages and their order.
    QStringList paths;
    QStringList expected;
    for (const Case& c : cases) {
        paths.append(Q(c.path));
        if (!c.message.isEmpty()) {
            expected.append(Q(c.path) + QLatin1Char('\n') + c.message);
        }
    }
    ModalWatcher watcher;
    // OpenFiles tries all eleven paths. The eight failures each get a box, and bom, cut and date
    // open.
    m_form->OpenFiles(paths);
    EXPECT_EQ(watcher.texts, expected);
    // An ASSERT, since the three children are indexed below. They are in opening order: bom, cut,
    // date.
    ASSERT_EQ(m_form->Children().size(), 3);
    EXPECT_EQ(m_form->TabControl()->count(), 3);

    // The byte-order mark hides nothing: both reports are there.
    auto* bom = dynamic_cast<THaccpChild*>(m_form->Children()[0]);
    ASSERT_NE(bom, nullptr);
    // Both reports of the sample are found even with the byte-order mark before the first line.
    EXPECT_EQ(bom->Document().GetReportCount(), 2);
    // The first header line is read intact behind the mark, so the first report keeps its program
    // name.
    EXPECT_EQ(bom->Document().GetReport(0)->GetProgramName(), "Roast pork");

    // The file cut in the middle of the bread: its report shows that it has no end record.
    auto* cut = dynamic_cast<THaccpChild*>(m_form->Children()[1]);
    ASSERT_NE(cut, nullptr);
    // The file stops at the first "0:25:00", inside the bread's opening record after "Time=". The
    // stop line and the rest are lost, yet the bread report still opens.
    EXPECT_EQ(cut->ProgramNameLabel()->text(), QStringLiteral("Bread"));
    EXPECT_EQ(cut->EndStatusLabel()->text(), QStringLiteral("No end record"));
    // Column 2 of the report list carries a decoration on row 0 and none on row 1, so the two
    // reports are told apart by their end state.
    EXPECT_FALSE(cut->ReportListModel()->index(0, 2).data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(cut->ReportListModel()->index(1, 2).data(Qt::DecorationRole).isNull());

    // The impossible date: listed as written, marked, counted in the notice.
    auto* date = dynamic_cast<THaccpChild*>(m_form->Children()[2]);
    ASSERT_NE(date, nullptr);
    // The notice bar is shown inside the window only when at least one report has a bad start.
    EXPECT_TRUE(date->Notice()->isVisibleTo(date));
    EXPECT_EQ(date->NoticeLabel()->text(),
              QStringLiteral("Reports with an impossible start date or time: 1"));
    // The impossible date and time are listed exactly as written in the file, not corrected.
    EXPECT_EQ(date->ReportListModel()->index(0, 0).data().toString(), QStringLiteral("Feb 30 2009"));
    EXPECT_EQ(date->ReportListModel()->index(0, 1).data().toString(), QStringLiteral("25:61:00"));
    // Column 0 of that row carries a mark in addition to the count in the notice.
    EXPECT_FALSE(date->ReportListModel()->index(0, 0).data(Qt::DecorationRole).isNull());
}

// Program files open in the editor once it is registered; until a window is registered for
// them the frame says that they cannot be opened yet.
TEST_F(DocumentWindowsTest, ProgramFilesWithoutTheirWindowAreNamedAsNotOpenableYet) {
    // A frame with no windows registered. menu.pms need not exist, since the message comes before
    // any reading.
    TMainForm bare(TAppFolders{Q(m_app.path().string()), Q(m_app.path().string())});
    ModalWatcher watcher;
    bare.OpenFiles({QStringLiteral("menu.pms")});
    EXPECT_EQ(watcher.texts,
              QStringList{QStringLiteral("menu.pms\nThis kind of file cannot be opened yet.")});
    // The fixture's registered form does have a factory for the same name, so only registration
    // decides between the editor and the message.
    EXPECT_TRUE(m_form->ChildRegistry().FactoryFor(QStringLiteral("menu.pms")) != nullptr);
}

TEST_F(DocumentWindowsTest, TheFileMenuOffersTheHaccpWindowsExportAndPrintCommands) {
    const std::string path = m_app.file("oven.haccp");
    // A HACCP window is opened first, so the File menu has an active window to take commands from.
    WriteText(path, kTwoHaccpReports);
    m_form->OpenFile(Q(path));
    QMenu* file = m_form->findChild<QMenu*>("menuFile");
    // The window's commands are in the menu only while it shows; the captions are read between the
    // show and hide signals.
    emit file->aboutToShow();
    QStringList texts;
    for (const QAction* action : file->actions())
        texts.append(action->text());
    emit file->aboutToHide();
    QCoreApplication::processEvents();
    const QStringList commands{"Export PDF...", "Print preview...", "Print...", "Export CSV..."};
    // At least six entries are needed for the slice below.
    ASSERT_GE(texts.size(), 6);
    // Above the separator and Exit.
    EXPECT_EQ(texts.mid(texts.size() - 6, 4), commands) << texts.join('|').toStdString();
}

TEST_F(DocumentWindowsTest, ProgramFilesOpenInTheEditorInAnyLetterCase) {
    const std::string menu = m_app.file("MENU.PMS");
    {
        CProgramNodes doc;
        doc.GetRoot()->AddProgram(NODE_PROGRAM)->SetName("Soup");
        ASSERT_TRUE(doc.SaveToFile(menu, false));
    }
    auto* editor = dynamic_cast<TProgramyChild*>(m_form->OpenFile(Q(menu)));
    ASSERT_NE(editor, nullptr);
    // A .pms file opens as DOCUMENT_KAVRIN even when its name is in upper case.
    EXPECT_EQ(editor->DocumentKind(), DOCUMENT_KAVRIN);
    EXPECT_NE(editor->Document()->GetRoot()->FindProgram("Soup"), nullptr);
    // The tab shows the file name as written, upper case kept.
    EXPECT_EQ(m_form->TabControl()->tabText(0), "MENU.PMS");

    // File > New names the documents after the number of open children.
    auto* kavrin = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    auto* solvek = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".zsp"));
    ASSERT_NE(kavrin, nullptr);
    ASSERT_NE(solvek, nullptr);
    EXPECT_EQ(kavrin->windowTitle(), "Programs2.pms");
    EXPECT_EQ(solvek->windowTitle(), "Programs3.zsp");
    // The .zsp extension alone decides the document kind.
    EXPECT_EQ(solvek->DocumentKind(), DOCUMENT_SOLVEK);
    EXPECT_EQ(m_form->TabControl()->count(), 3);
}

TEST_F(DocumentWindowsTest, ClosingTheApplicationAsksAboutModifiedDocuments) {
    auto* first = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    auto* second = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".zsp"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One change in each document, so both are modified and closing the frame must ask twice.
    first->Document()->GetRoot()->AddCategory()->SetName("Soups");
    second->Document()->GetRoot()->AddProgram(NODE_PROGRAM)->SetName("Stew");
    m_form->show();

    // Each question gets the next answer.
    QStringList questions;
    // Answers are used from the front, one per question.
    std::vector<QMessageBox::StandardButton> answers;
    QTimer poll;
    // The close questions block inside their own event loop, so a timer firing every 10 ms answers
    // whichever message box is modal at that moment.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Does nothing until a message box is visible and an answer is left, so stray ticks are
        // harmless.
        if (box != nullptr && !answers.empty() && box->isVisible()) {
            questions << box->text();
            const auto answer = answers.front();
            answers.erase(answers.begin());
            box->button(answer)->click();
        }
    });
    poll.start(10);

    // No for the first, Cancel for the second: nothing closes, and the first keeps its
    // contents and its changes.
    answers = {QMessageBox::No, QMessageBox::Cancel};
    EXPECT_FALSE(m_form->close());
    EXPECT_EQ(questions, (QStringList{"Save changes to  ?", "Save changes to  ?"}));
    EXPECT_EQ(m_form->Children().size(), 2);
    EXPECT_EQ(first->CurrentCategory(), first->Document()->GetRoot());
    EXPECT_TRUE(first->Document()->IsModified());

    // Two No answers drop both documents unsaved, and the frame closes.
    answers = {QMessageBox::No, QMessageBox::No};
    EXPECT_TRUE(m_form->close());
}

TEST_F(DocumentWindowsTest, PinSwitchesTheBarGraphsOfTheOpenEditors) {
    auto* first = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    auto* second = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".zsp"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto typePin = [this](const QString& pin) {
        // The timer is set before the prompt opens, because ShowPinPrompt blocks in its dialog
        // until it is accepted.
        QTimer::singleShot(50, [pin] {
            if (auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                prompt->setTextValue(pin);
                prompt->accept();
            }
        });
        m_form->ShowPinPrompt();
    };
    typePin("3649");
    // With this PIN both open editors get access level 3 and show their bar graphs.
    EXPECT_EQ(first->AccessLevel(), 3);
    EXPECT_EQ(second->AccessLevel(), 3);
    EXPECT_FALSE(first->BarGraphPanel()->isHidden());
    // A window opened afterwards starts without them.
    auto* third = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    // A PIN reaches only the editors open when it is typed, so the third window starts at level 0.
    EXPECT_EQ(third->AccessLevel(), 0);
    EXPECT_TRUE(third->BarGraphPanel()->isHidden());
    typePin("wrong");
    // A PIN that is not accepted drops the open editors back to level 0 and hides their bar graphs
    // again.
    EXPECT_EQ(first->AccessLevel(), 0);
    EXPECT_TRUE(first->BarGraphPanel()->isHidden());
}

} // namespace
