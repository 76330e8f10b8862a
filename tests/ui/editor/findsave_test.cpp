// The find panel, saving and the close question of the program editor window.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "dialoganswers.h"
#include "editor/findpanel.h"
#include "editorfixture.h"
#include "editor/pictogrampanel.h"
#include "imaging/imageops.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <cerrno>
#include <cstring>

namespace {

// Clicks the box's indicator.
void ClickBox(QCheckBox* box) {
    // The click lands 6 pixels from the left edge at half the height, so a box 20 pixels high is
    // clicked at (6, 10), away from the label text.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// The query edit needs the focus before Return is sent. setText replaces any earlier query rather
// than adding to it, so each call searches for exactly the given text.
void Find(TProgramyChild* window, const QString& query) {
    QLineEdit* edit = window->FindPanel()->QueryEdit();
    edit->setFocus();
    edit->setText(query);
    QTest::keyClick(edit, Qt::Key_Return);
}

// Each case's hits are listed in list order. "ch" matches only at the start of a word, so "Peach
// pie" is left out. The empty query lists every node, with the nested Steak and Beef ahead of
// their parent Meat. The path bar stays empty while results are shown instead of a folder.
TEST_F(EditorTest, FindListsWordPrefixHits) {
    TProgramyChild* window = Open(m_sample);
    window->Action("ShowFindPanel")->trigger();
    struct Case {
        const char* query;
        QStringList hits;
    } cases[] = {
        {"ch", {"Roast chicken", "chicken wings"}},
        {"  PEA", {"Peach pie"}},
        {"", {"Steak", "Beef", "Roast chicken", "chicken wings", "Peach pie", "Meat", "Fish",
              "Bread", "Plates"}},
        {"x", {}},
    };
    // All cases run one after another on the same window, so after the loop the edit still holds
    // the last query, "x".
    for (const Case& c : cases) {
        Find(window, QString::fromUtf8(c.query));
        EXPECT_EQ(Captions(window), c.hits) << c.query;
        EXPECT_EQ(window->PathBar()->text(), "");
    }
    EXPECT_EQ(window->FindPanel()->QueryEdit()->text(), "x");
    // Leading spaces are trimmed from the query that the edit keeps, so "  PEA" reads back as
    // "PEA".
    Find(window, QStringLiteral("  PEA"));
    EXPECT_EQ(window->FindPanel()->QueryEdit()->text(), "PEA");
    EXPECT_EQ(window->ListModel()->Entry(0).typeText, "Program");

    // Unchecking "All" leaves every kind unchecked: no hits.
    ClickBox(window->FindPanel()->AllBox());
    // Unchecking "All" leaves the kind boxes enabled, so each can then be checked on its own.
    EXPECT_FALSE(window->FindPanel()->ProgramBox()->isChecked());
    EXPECT_TRUE(window->FindPanel()->ProgramBox()->isEnabled());
    Find(window, QString());
    EXPECT_TRUE(Captions(window).isEmpty());
    // With only the category box checked, the categories are listed alone, in the same order they
    // had in the full listing.
    ClickBox(window->FindPanel()->CategoryBox());
    Find(window, QString());
    EXPECT_EQ(Captions(window), (QStringList{"Beef", "Meat", "Fish"}));
    EXPECT_EQ(window->ListModel()->Entry(0).typeText, "Kategorie");

    // A category hit opens the category and selects its first entry; while the find panel is
    // shown, new entries cannot be made.
    window->ListView()->setFocus();
    // Row 1 of {Beef, Meat, Fish} is Meat.
    window->ListView()->SelectRow(1);
    EXPECT_FALSE(window->Action("AddCategory")->isEnabled());
    Key(window, window->ListView(), Qt::Key_Return);
    EXPECT_EQ(window->PathBar()->text(), "Meat/");
    EXPECT_EQ(window->ListView()->SelectedRow(), 0);
}

// Deleting Meat in the tree takes its nodes out of the find results while Fish stays. The program
// panel that was shown for the selected Steak hides once that program is gone.
TEST_F(EditorTest, DeletingACategoryTakesItsHitsOutOfTheList) {
    TProgramyChild* window = Open(m_sample);
    window->Action("ShowFindPanel")->trigger();
    Find(window, "");
    window->ListView()->setFocus();
    window->ListView()->SelectRow(RowOf(window, "Steak"));
    // Selecting a program hit shows its program panel; the deletion must later undo this.
    EXPECT_TRUE(window->ProgramScrollBox()->isVisible());
    // The tree is hidden behind the find panel; its node goes the same way.
    window->Action("ShowCategoryPanel")->trigger();
    QTreeWidgetItem* meat = window->TreeView()->findItems("Meat", Qt::MatchExactly).first();
    {
        // The blocker keeps the tree's signals from reaching the window while Meat becomes
        // current, so the find list and the selected Steak stay as they were until Delete.
        const QSignalBlocker blocker(window->TreeView());
        window->TreeView()->setCurrentItem(meat);
    }
    // Delete is sent to the tree, which has the focus, so it deletes the current tree node rather
    // than the selected list entry.
    Key(window, window->TreeView(), Qt::Key_Delete);
    EXPECT_FALSE(window->ProgramScrollBox()->isVisible());
    for (const char* gone : {"Steak", "Beef", "Roast chicken", "Meat"}) {
        EXPECT_EQ(RowOf(window, gone), -1) << gone;
    }
    EXPECT_NE(RowOf(window, "Fish"), -1);
}

// Case folding covers letters beyond ASCII. Lower-case "čoč" finds "Čočka na kyselo", upper-case
// "CRÈME" finds "Crème brûlée", and each query yields exactly one hit.
TEST_F(EditorTest, FindIgnoresTheCaseOfEveryLetter) {
    CProgramNodes doc;
    doc.GetRoot()->AddProgram(NODE_PROGRAM)->SetName("Čočka na kyselo");
    doc.GetRoot()->AddProgram(NODE_PROGRAM)->SetName("Crème brûlée");
    const std::string path = m_dir.file("czech.pms");
    doc.SaveToFile(path, false);
    TProgramyChild* window = Open(path);
    window->Action("ShowFindPanel")->trigger();
    Find(window, QStringLiteral("čoč"));
    EXPECT_EQ(Captions(window), QStringList{QStringLiteral("Čočka na kyselo")});
    Find(window, QStringLiteral("CRÈME"));
    EXPECT_EQ(Captions(window), QStringList{QStringLiteral("Crème brûlée")});
}

TEST_F(EditorTest, SavingWritesTheDocumentAndClearsTheMarks) {
    // Nothing in the test creates this file, and the save dialog is later offered an empty name,
    // so the window starts with a new document.
    TProgramyChild* window = Open(m_dir.file("Programs1.pms"));
    // Shift+F4 starts a new program with its caption open for editing; TypeCaption names it
    // Goulash, and the document becomes modified.
    Key(window, window->ListView(), Qt::Key_F4, Qt::ShiftModifier);
    TypeCaption(window, QStringLiteral("Goulash"));
    ASSERT_TRUE(window->Document()->IsModified());

    const QString target = Q(m_dir.file("saved"));
    DialogAnswers* answers = new DialogAnswers;
    // The dialog's answer has no suffix; the checks below show that ".pms" is added to the saved
    // file, the title and the file name.
    answers->File(target);
    window->Action("FileSave")->trigger();
    EXPECT_EQ(answers->fileDialogNames.value(0), ""); // a new document has no file name yet
    EXPECT_EQ(answers->fileDialogFilters.value(0), "Program files (*.pms)");
    EXPECT_EQ(answers->fileDialogSuffixes.value(0), "pms");
    delete answers;
    EXPECT_FALSE(window->Document()->IsModified());
    EXPECT_EQ(window->windowTitle(), target + ".pms");
    EXPECT_EQ(window->FileName(), target + ".pms");
    EXPECT_EQ(m_host.TabCaptions().last(), "saved.pms");
    // After a successful save, the path bar's text is black again.
    EXPECT_EQ(window->PathBar()->palette().color(QPalette::WindowText), QColor(Qt::black));

    // Reading the file back checks its content: the saved Goulash equals the one in the window,
    // and the program counts agree.
    CProgramNodes reread;
    ASSERT_EQ(reread.LoadFromFile(m_dir.file("saved.pms")), LOAD_OK);
    ASSERT_NE(reread.GetRoot()->FindProgram("Goulash"), nullptr);
    EXPECT_TRUE(reread.GetRoot()->FindProgram("Goulash")->Equals(
        window->Document()->GetRoot()->FindProgram("Goulash")));
    EXPECT_EQ(reread.ProgramCount(), window->Document()->ProgramCount());

    // A Solvek document offers its own filter.
    TProgramyChild* solvek = Open(m_dir.file("Programs2.zsp"));
    // An empty file name makes the dialog act as cancelled, so FileSaveExecute returns false. The
    // filter offered follows the .zsp suffix of the opened path.
    DialogAnswers cancel;
    cancel.File(QString());
    EXPECT_FALSE(solvek->FileSaveExecute());
    EXPECT_EQ(cancel.fileDialogFilters.value(0), "Program files (*.zsp)");
}

TEST_F(EditorTest, SavingWritesEachTilesPictureAsPng) {
    {
        // The first document is built and saved inside its own scope, with one pictogram linked to
        // Soup, and is gone before the window loads the file.
        CProgramNodes doc;
        CProgram* soup = doc.GetRoot()->AddProgram(NODE_PROGRAM);
        soup->SetName("Soup");
        QImage blue(8, 6, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        QByteArray png;
        ASSERT_TRUE(EncodePng(blue, png));
        CPictogram* pictogram = doc.GetPictograms()->NewPictogram();
        pictogram->SetPngImage(reinterpret_cast<const uint8_t*>(png.constData()),
                               int32_t(png.size()));
        pictogram->SetProgramLink(soup);
        ASSERT_TRUE(doc.SaveToFile(m_dir.file("soup.pms"), false));
    }
    TProgramyChild* window = Open(m_dir.file("soup.pms"));
    CPictogram* pictogram = window->Document()->GetPictograms()->Item(0);
    TPictogram* tile = window->Pictograms()->TileOf(pictogram);
    ASSERT_NE(tile, nullptr);
    QImage red(5, 7, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The new 5×7 red image differs from the stored 8×6 blue one in both size and colour, so the
    // checks after re-reading show which image was saved.
    tile->SetImage(red);
    ASSERT_TRUE(window->SaveToFile(Q(m_dir.file("soup2.pms"))));

    CProgramNodes reread;
    ASSERT_EQ(reread.LoadFromFile(m_dir.file("soup2.pms")), LOAD_OK);
    const CPictogram* stored = reread.GetPictograms()->Item(0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->GetRepresentation(), PICTOGRAM_PNG);
    // The link to the program survives the round trip: the stored pictogram points at the re-read
    // Soup.
    EXPECT_EQ(stored->GetProgram(), reread.GetRoot()->FindProgram("Soup"));
    const QImage decoded =
        DecodePng(QByteArray(reinterpret_cast<const char*>(stored->GetData()), stored->GetSize()));
    ASSERT_EQ(decoded.size(), QSize(5, 7));
    EXPECT_EQ(decoded.pixelColor(2, 3), QColor(Qt::red));
}

TEST_F(EditorTest, AFailedSaveSaysSoAndKeepsEverything) {
    TProgramyChild* window = Open(m_sample);
    const std::string before = ReadText(m_sample);
    SelectEntry(window, "Bread");
    // Deleting Bread marks the document modified, giving the failed save a change to keep.
    Key(window, window->ListView(), Qt::Key_Delete);
    // A folder that is a regular file cannot hold the new file, not even for root.
    WriteText(m_dir.file("plain"), "x");
    const QString target = Q(m_dir.file("plain")) + "/menu.pms";
    DialogAnswers answers;
    answers.Button(QMessageBox::Ok);
    // SaveToFile reports failure with one message, which names the target path and ends with the
    // system's text for ENOTDIR.
    EXPECT_FALSE(window->SaveToFile(target));
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts[0].contains(target)) << answers.texts[0].toStdString();
    // The system's reason: "Not a directory".
    EXPECT_TRUE(answers.texts[0].endsWith(QString::fromLocal8Bit(std::strerror(ENOTDIR))))
        << answers.texts[0].toStdString();
    // After the failure the document stays modified, the title keeps its '*', and the file on disk
    // is unchanged.
    EXPECT_TRUE(window->Document()->IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith('*'));
    EXPECT_EQ(ReadText(m_sample), before);
}

TEST_F(EditorTest, CloseQuestionAnswers) {
    const QString question = QStringLiteral("Save changes to  %1?").arg(Q(m_sample));
    // Cancel keeps the window; No closes it; Yes with a cancelled dialog keeps it; Yes with a
    // name saves and closes.
    struct Case {
        std::vector<QMessageBox::StandardButton> buttons;
        bool saveAs;
        bool closes;
    } cases[] = {
        {{QMessageBox::Cancel}, false, false},
        {{QMessageBox::No}, false, true},
        {{QMessageBox::Yes}, false, false},
        {{QMessageBox::Yes}, true, true},
    };
    // Each case opens a fresh window on the sample and deletes Fish, so MayClose has an unsaved
    // change to ask about.
    for (const Case& c : cases) {
        TProgramyChild* window = Open(m_sample);
        SelectEntry(window, "Fish");
        Key(window, window->ListView(), Qt::Key_Delete);
        DialogAnswers answers;
        for (auto button : c.buttons) {
            answers.Button(button);
        }
        // An empty file name answers the save dialog as cancelled; only the last case gives a real
        // name.
        answers.File(c.saveAs ? Q(m_dir.file("closed.pms")) : QString());
        EXPECT_EQ(window->MayClose(), c.closes);
        EXPECT_EQ(answers.texts.value(0), question);
        // Only a save that actually ran clears the modified mark, and that happens only in the
        // last case.
        EXPECT_EQ(window->Document()->IsModified(), !(c.saveAs));
    }
    // Nothing to ask for an unmodified document.
    TProgramyChild* clean = Open(m_sample);
    DialogAnswers none;
    EXPECT_TRUE(clean->MayClose());
    EXPECT_TRUE(none.texts.isEmpty());
}

} // namespace
