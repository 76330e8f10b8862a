// The frame with the application's document windows registered: which file opens which
// window.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "app/mainform.h"
#include "app/mytabcontrol.h"
#include "documentwindows.h"
#include "editor/programychild.h"
#include "haccp/haccpchild.h"
#include "haccp/instants.h"
#include "haccpsample.h"
#include "lang/language.h"
#include "model/programs.h"
#include "testfiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

class DocumentWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLanguageLoader::Instance().Reset();
        m_form = std::make_unique<TMainForm>(
            TAppFolders{Q(m_app.path().string()), Q(m_app.path().string())});
        RegisterDocumentWindows(m_form->ChildRegistry());
    }
    void TearDown() override { m_form.reset(); }

    TempDir m_app;
    std::unique_ptr<TMainForm> m_form;
};

TEST_F(DocumentWindowsTest, HaccpAndTxtFilesOpenInTheViewerInAnyLetterCase) {
    for (const char* name : {"oven.haccp", "report.TXT", "oven1.Haccp"}) {
        const std::string path = m_app.file(name);
        WriteText(path, kTwoHaccpReports);
        EXPECT_NE(dynamic_cast<THaccpChild*>(m_form->OpenFile(Q(path))), nullptr) << name;
    }
    EXPECT_EQ(m_form->OpenFile(Q(m_app.file("notes.doc"))), nullptr);
    EXPECT_EQ(m_form->Children().size(), 3);
    EXPECT_EQ(m_form->TabControl()->count(), 3);
}

TEST_F(DocumentWindowsTest, TheFileMenuOffersTheHaccpWindowsExportAndPrintCommands) {
    const std::string path = m_app.file("oven.haccp");
    WriteText(path, kTwoHaccpReports);
    m_form->OpenFile(Q(path));
    QMenu* file = m_form->findChild<QMenu*>("menuFile");
    emit file->aboutToShow();
    QStringList texts;
    for (const QAction* action : file->actions())
        texts.append(action->text());
    emit file->aboutToHide();
    QCoreApplication::processEvents();
    const QStringList commands{"Export PDF...", "Print preview...", "Print...", "Export CSV..."};
    ASSERT_GE(texts.size(), 6);
    // Above the separator and Exit.
    EXPECT_EQ(texts.mid(texts.size() - 6, 4), commands) << texts.join('|').toStdString();
}

TEST_F(DocumentWindowsTest, AWindowThatCannotBeBuiltLeavesNoTabBehind) {
    const std::string bad = m_app.file("bad.haccp");
    WriteText(bad, "HACCP data report\nDate:Feb 30 2009\nTime:10:00:00\nProgram name:X\n");
    EXPECT_THROW(m_form->OpenFile(Q(bad)), EConvertError);
    EXPECT_TRUE(m_form->Children().isEmpty());
    EXPECT_EQ(m_form->TabControl()->count(), 0);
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
    EXPECT_EQ(editor->DocumentKind(), DOCUMENT_KAVRIN);
    EXPECT_NE(editor->Document()->GetRoot()->FindProgram("Soup"), nullptr);
    EXPECT_EQ(m_form->TabControl()->tabText(0), "MENU.PMS");

    // File > New names the documents after the number of open children.
    auto* kavrin = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    auto* solvek = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".zsp"));
    ASSERT_NE(kavrin, nullptr);
    ASSERT_NE(solvek, nullptr);
    EXPECT_EQ(kavrin->windowTitle(), "Programs2.pms");
    EXPECT_EQ(solvek->windowTitle(), "Programs3.zsp");
    EXPECT_EQ(solvek->DocumentKind(), DOCUMENT_SOLVEK);
    EXPECT_EQ(m_form->TabControl()->count(), 3);
}

TEST_F(DocumentWindowsTest, ClosingTheApplicationAsksAboutModifiedDocuments) {
    auto* first = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    auto* second = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".zsp"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->Document()->GetRoot()->AddCategory()->SetName("Soups");
    second->Document()->GetRoot()->AddProgram(NODE_PROGRAM)->SetName("Stew");
    m_form->show();

    // Each question gets the next answer.
    QStringList questions;
    std::vector<QMessageBox::StandardButton> answers;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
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

    answers = {QMessageBox::No, QMessageBox::No};
    EXPECT_TRUE(m_form->close());
}

TEST_F(DocumentWindowsTest, PinSwitchesTheBarGraphsOfTheOpenEditors) {
    auto* first = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    auto* second = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".zsp"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto typePin = [this](const QString& pin) {
        QTimer::singleShot(50, [pin] {
            if (auto* prompt = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
                prompt->setTextValue(pin);
                prompt->accept();
            }
        });
        m_form->ShowPinPrompt();
    };
    typePin("3649");
    EXPECT_EQ(first->AccessLevel(), 3);
    EXPECT_EQ(second->AccessLevel(), 3);
    EXPECT_FALSE(first->BarGraphPanel()->isHidden());
    // A window opened afterwards starts without them.
    auto* third = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    EXPECT_EQ(third->AccessLevel(), 0);
    EXPECT_TRUE(third->BarGraphPanel()->isHidden());
    typePin("wrong");
    EXPECT_EQ(first->AccessLevel(), 0);
    EXPECT_TRUE(first->BarGraphPanel()->isHidden());
}

} // namespace
