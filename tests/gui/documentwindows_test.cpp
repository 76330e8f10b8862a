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
#include <QMessageBox>
#include <QTimer>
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
    auto* editor = dynamic_cast<TProgramyChild*>(m_form->NewDocument(".pms"));
    ASSERT_NE(editor, nullptr);
    editor->Document()->GetRoot()->AddCategory()->SetName("Soups");
    ASSERT_TRUE(editor->Document()->IsModified());
    m_form->show();

    // Cancel keeps the application open; No lets it close.
    QStringList questions;
    for (QMessageBox::StandardButton answer : {QMessageBox::Cancel, QMessageBox::No}) {
        QTimer::singleShot(50, [&questions, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr) {
                questions << box->text();
                box->button(answer)->click();
            }
        });
        const bool closed = m_form->close();
        EXPECT_EQ(closed, answer == QMessageBox::No);
    }
    EXPECT_EQ(questions, (QStringList{"Save changes to  ?", "Save changes to  ?"}));
}

} // namespace
