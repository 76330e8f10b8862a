// The frame with the application's document windows registered: which file opens which
// window.

#include "app/mainform.h"
#include "app/mytabcontrol.h"
#include "documentwindows.h"
#include "haccp/haccpchild.h"
#include "haccp/instants.h"
#include "haccpsample.h"
#include "lang/language.h"
#include "testfiles.h"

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

} // namespace
