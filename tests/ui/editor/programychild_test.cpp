// The program editor window: opening, document kinds, the list and tree, navigation, the
// modified indicator, language texts and access levels.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/bargrapharea.h"
#include "editor/findpanel.h"
#include "editorfixture.h"
#include "settings/settings.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace {

// Each case writes the same sample under its own name and opens it, so only the extension differs
// between cases. The match ignores letter case, as "A.PMS" and "B.ZsP" show, and an extension of
// neither kind leaves the document kind unset.
TEST_F(EditorTest, ExtensionInAnyCaseSetsTheDocumentKind) {
    struct Case {
        const char* name;
        uint8_t kind;
    } cases[] = {{"a.pms", DOCUMENT_KAVRIN}, {"A.PMS", DOCUMENT_KAVRIN}, {"b.zsp", DOCUMENT_SOLVEK},
                 {"B.ZsP", DOCUMENT_SOLVEK}, {"c.xml", DOCUMENT_UNSET}};
    for (const Case& c : cases) {
        const std::string path = m_dir.file(c.name);
        WriteSample(path);
        TProgramyChild* window = Open(path);
        // Unset documents behave like Kavrin ones in every check below except the category panel,
        // which appears only for DOCUMENT_KAVRIN.
        const bool kavrin = c.kind != DOCUMENT_SOLVEK;
        EXPECT_EQ(window->DocumentKind(), c.kind) << c.name;
        EXPECT_EQ(window->FileName(), Q(path));
        EXPECT_EQ(window->windowTitle(), Q(path));
        EXPECT_FALSE(window->Document()->IsModified());
        // Each of these actions is visible for the Kavrin and unset kinds and hidden for Solvek.
        // The file name and the action name go into the failure message so that a failing case can
        // be told apart from the others.
        for (const char* action : {"ShowCategoryPanel", "ShowPictograms", "AddCategory", "MoveUp",
                                   "MoveDown", "ShowFindPanel", "AddPictogramToProgram"}) {
            EXPECT_EQ(window->Action(QString::fromLatin1(action))->isVisible(), kavrin)
                << c.name << " " << action;
        }
        EXPECT_EQ(window->ProgramHeader()->isHidden(), !kavrin) << c.name;
        EXPECT_EQ(window->CategoryPanel()->isVisible(), c.kind == DOCUMENT_KAVRIN) << c.name;
        // Position numbers in the list are switched on only for Solvek documents.
        EXPECT_EQ(window->ListModel()->PositionNumbers(), !kavrin);
        // Kavrin and unset kinds sort the programs, letter case ignored; Solvek keeps model
        // order and draws no program icons.
        const QStringList expected =
            kavrin ? QStringList{"Meat", "Fish", "Bread", "Plates"}
                   : QStringList{"Meat", "Fish", "Bread", "Plates"};
        EXPECT_EQ(Captions(window), expected) << c.name;
        // Row 2 is Bread, a program: the Kavrin and unset kinds draw the plain program icon,
        // Solvek draws none.
        EXPECT_EQ(window->ListModel()->Entry(2).icon, kavrin ? kIconProgram : kIconNone);
    }
}

TEST_F(EditorTest, ListEntriesSortedAndSolvekNumbered) {
    TProgramyChild* window = Open(m_sample);
    // The root's first child is Meat, as the path bar check below confirms.
    window->ShowCategoryInList(window->Document()->GetRoot()->GetFirstChild());
    // Row 0 is the up-one-level entry. The rest are sorted with letter case ignored, so "chicken
    // wings" lands between "Beef" and "Peach pie".
    EXPECT_EQ(Captions(window),
              (QStringList{"..", "Beef", "chicken wings", "Peach pie", "Roast chicken"}));
    EXPECT_EQ(window->PathBar()->text(), "Meat/");
    EXPECT_EQ(window->ListModel()->Entry(0).icon, kIconUpOneLevel);
    EXPECT_EQ(window->ListModel()->Entry(1).typeText, "Category");
    EXPECT_EQ(window->ListModel()->Entry(2).typeText, "Program");

    const std::string solvek = m_dir.file("menu.zsp");
    WriteSample(solvek);
    TProgramyChild* other = Open(solvek);
    other->ShowCategoryInList(other->Document()->GetRoot()->GetFirstChild());
    // The Solvek copy of the same sample keeps model order, so Roast chicken comes before chicken
    // wings.
    EXPECT_EQ(Captions(other),
              (QStringList{"..", "Beef", "Roast chicken", "chicken wings", "Peach pie"}));
    std::vector<int> positions;
    // Row 0, the ".." entry, is skipped. The expected {1, 1, 2, 3} gives Beef 1 and the three
    // programs 1, 2, 3, so the category and the programs are numbered apart.
    for (int row = 1; row < other->ListModel()->Count(); ++row) {
        positions.push_back(SiblingPosition(other->ListModel()->Entry(row).node));
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 1, 2, 3}));
}

TEST_F(EditorTest, NewDocumentIsEmptyAndShowsItsChanges) {
    // No file is written under this name before opening, so the window starts with an empty
    // document that carries the name.
    TProgramyChild* window = Open(m_dir.file("Programs1.pms"));
    EXPECT_EQ(window->ListModel()->Count(), 0);
    EXPECT_EQ(window->PathBar()->text(), "");
    EXPECT_EQ(window->windowTitle(), Q(m_dir.file("Programs1.pms")));
    // Black path text marks an unmodified document; the check after the change expects red.
    EXPECT_EQ(window->PathBar()->palette().color(QPalette::WindowText), QColor(Qt::black));

    // F7 in the list changes the document. processEvents runs pending events before the title and
    // colour are checked.
    Key(window, window->ListView(), Qt::Key_F7);
    QApplication::processEvents();
    EXPECT_TRUE(window->Document()->IsModified());
    // A new document has no file name until it is saved.
    EXPECT_EQ(window->windowTitle(), "*");
    EXPECT_EQ(window->PathBar()->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(EditorTest, EnteringAndLeavingCategoriesSelectsWhereOneCameFrom) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Meat");
    Key(window, window->ListView(), Qt::Key_Return);
    EXPECT_EQ(window->PathBar()->text(), "Meat/");
    EXPECT_EQ(window->ListView()->SelectedRow(), 0); // the up-one-level entry
    EXPECT_EQ(window->TreeView()->currentItem()->text(0), "Meat");

    SelectEntry(window, "Beef");
    // Key_Enter, the keypad key, enters a category just as Key_Return does.
    Key(window, window->ListView(), Qt::Key_Enter);
    EXPECT_EQ(window->PathBar()->text(), "Meat/Beef/");
    EXPECT_EQ(Captions(window), (QStringList{"..", "Steak"}));

    // ".." goes back up and selects the category one came from; Backspace does the same.
    Key(window, window->ListView(), Qt::Key_Return);
    // Going up returns to Meat with Beef, the category just left, selected.
    EXPECT_EQ(window->PathBar()->text(), "Meat/");
    EXPECT_EQ(window->ListModel()->Entry(window->ListView()->SelectedRow()).caption, "Beef");
    Key(window, window->ListView(), Qt::Key_Backspace);
    EXPECT_EQ(window->PathBar()->text(), "Meat/");
    // Backspace goes up from Beef: the tree selects Meat.
    SelectEntry(window, "Beef");
    Key(window, window->ListView(), Qt::Key_Return);
    Key(window, window->ListView(), Qt::Key_Backspace);
    EXPECT_EQ(window->PathBar()->text(), "Meat/");
    EXPECT_EQ(window->TreeView()->currentItem()->text(0), "Meat");
    // The top-level categories have no tree node above them; ".." goes up to the root.
    window->ListView()->SelectRow(0);
    Key(window, window->ListView(), Qt::Key_Return);
    EXPECT_EQ(window->PathBar()->text(), "");
    // Back at the root, Meat, the category just left, is the selected entry.
    EXPECT_EQ(window->ListModel()->Entry(window->ListView()->SelectedRow()).caption, "Meat");

    // Double-clicking a program does nothing.
    SelectEntry(window, "Bread");
    // The row's rect is in viewport coordinates, so the double-click is sent to the viewport at
    // its centre.
    const QRect rect = window->ListView()->visualRect(
        window->ListModel()->index(RowOf(window, "Bread"), 0));
    QTest::mouseDClick(window->ListView()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(window->PathBar()->text(), "");
    EXPECT_EQ(window->CurrentCategory(), window->Document()->GetRoot());
}

TEST_F(EditorTest, SelectingAProgramShowsItsPanelAndEnablesWhatApplies) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Bread");
    EXPECT_TRUE(window->ProgramScrollBox()->isVisible());
    EXPECT_EQ(window->ProgramNameEdit()->text(), "Bread");
    EXPECT_FALSE(window->Action("MoveUp")->isEnabled());
    EXPECT_TRUE(window->Action("Rename")->isEnabled());
    EXPECT_TRUE(window->Action("Cut1")->isEnabled());

    SelectEntry(window, "Fish");
    // A category entry has no program panel.
    EXPECT_FALSE(window->ProgramScrollBox()->isVisible());
    EXPECT_TRUE(window->Action("MoveUp")->isEnabled());
    EXPECT_FALSE(window->Action("MoveDown")->isEnabled());

    SelectEntry(window, "Meat");
    Key(window, window->ListView(), Qt::Key_Return);
    // The up-one-level entry can be neither renamed, cut nor copied.
    EXPECT_FALSE(window->Action("Rename")->isEnabled());
    EXPECT_FALSE(window->Action("Copy1")->isEnabled());
    EXPECT_FALSE(window->Action("MoveUp")->isEnabled());

    // Favourite sets the program's flag and the entry's icon.
    SelectEntry(window, "Peach pie");
    // click() toggles the check box and emits its signals as a user click would.
    window->FavoriteBox()->click();
    CProgram* pie = window->SelectedProgram();
    // Checked for null first because the following lines dereference the program.
    ASSERT_NE(pie, nullptr);
    EXPECT_TRUE(pie->GetFavourite());
    EXPECT_EQ(window->ListModel()->Entry(RowOf(window, "Peach pie")).icon, kIconFavourite);
}

TEST_F(EditorTest, ProgramNameAndCommentFieldsWriteTheProgram) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Bread");
    CProgram* bread = window->SelectedProgram();
    QLineEdit* name = window->ProgramNameEdit();
    name->setFocus();
    // Ctrl+A selects the whole name so that the typed text replaces it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    // The leading and trailing spaces are trimmed when Enter commits the name, giving "Rye bread".
    QTest::keyClicks(name, "  Rye bread ");
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(bread->GetName(), "Rye bread");
    EXPECT_EQ(name->text(), "Rye bread");
    // The list entry keeps the same program node under its new caption, so RowOf finds it by the
    // new name.
    EXPECT_EQ(window->ListModel()->Entry(RowOf(window, "Rye bread")).node, bread);
    // Esc takes back what was typed since the last Enter; an empty name changes nothing.
    QTest::keyClicks(name, "xyz");
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), "Rye bread");
    // Clearing the field and moving the focus away commits nothing: the program keeps its last
    // name.
    name->clear();
    window->ListView()->setFocus();
    EXPECT_EQ(bread->GetName(), "Rye bread");

    window->ShowProgramPanel(bread);
    QPlainTextEdit* comment = window->CommentMemo();
    // The comment panel is made visible before editing. The last check shows it is still visible
    // after the program panel is shown again.
    window->SetCommentVisible(true);
    comment->setFocus();
    comment->setPlainText(QStringLiteral("Knead well\nBake at 230 °C"));
    // Moving the focus away from the memo writes its text into the program.
    window->ListView()->setFocus();
    // In the stored form the line break becomes "<br />", the degree sign stays as its UTF-8 bytes
    // C2 B0, and a space is appended. The literal is split so that "C" is not read as part of the
    // \xB0 escape.
    EXPECT_EQ(bread->GetComment(), "Knead well<br />Bake at 230 \xC2\xB0" "C ");
    window->ShowProgramPanel(bread);
    // Reading back turns "<br />" into a newline again and keeps the trailing space.
    EXPECT_EQ(comment->toPlainText(), QStringLiteral("Knead well\nBake at 230 °C "));
    EXPECT_TRUE(window->CommentPanel()->isVisibleTo(window));
}

TEST_F(EditorTest, LanguageSwitchRecaptionsTheOpenWindow) {
    TProgramyChild* window = Open(m_sample);
    EXPECT_EQ(window->Action("AddCategory")->text(), "New category");
    // LoadLanguage returning 0 is what the test requires before checking any recaptioned text.
    const std::string german = std::string(ZENTRO_SOURCE_DIR) + "/resources/languages/Deutsch.hcl";
    ASSERT_EQ(LoadLanguage(german), 0);
    // Sending this event makes the open window take its action, find panel and list texts from the
    // newly loaded table.
    TLanguageChangeEvent event;
    QApplication::sendEvent(window, &event);
    // Expected texts come from GetText at PRG0000 offsets. The test therefore compares against the
    // loaded table instead of fixed German words, and checks first that the text really changed.
    const QString newCategory = QString::fromUtf8(GetText(PRG0000 + 22));
    EXPECT_NE(newCategory, "New category");
    EXPECT_EQ(window->Action("AddCategory")->text(), newCategory);
    EXPECT_EQ(window->FindPanel()->FindButton()->text(), QString::fromUtf8(GetText(PRG0000 + 16)));
    EXPECT_EQ(window->ListModel()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8(GetText(PRG0000 + 3)));
    EXPECT_EQ(window->ListModel()->Entry(RowOf(window, "Meat")).typeText,
              QString::fromUtf8(GetText(PRG0000 + 29)));
}

// A host whose settings carry their own access codes.
class CodesHost : public TTestChildHost {
public:
    // Returns the public member, so a test can set access codes before building a window on this
    // host.
    const CSettings& Settings() const override { return settings; }
    CSettings settings;
};

TEST_F(EditorTest, AccessCodesSwitchTheBarGraphPanel) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Bread");
    EXPECT_FALSE(window->BarGraphPanel()->isVisible());
    // Each of the four fixed codes raises the level from 0 to at least 1 and shows the bar graph
    // panel. The level is reset before each code so that no earlier code carries over.
    for (const char* code : {"3649", "4826", "7582", "5173"}) {
        window->SetAccessLevel(0);
        window->ApplyPin(QString::fromLatin1(code));
        EXPECT_GE(window->AccessLevel(), 1) << code;
        EXPECT_TRUE(window->BarGraphPanel()->isVisible()) << code;
    }
    // An unknown code drops the level back to 0 and hides the panel.
    window->ApplyPin(QStringLiteral("1234"));
    EXPECT_EQ(window->AccessLevel(), 0);
    EXPECT_FALSE(window->BarGraphPanel()->isVisible());

    CodesHost host;
    // Index 2 yields access level 3. "chef-ä" still matches "Chef-Ä", so the comparison ignores
    // letter case, including non-ASCII letters.
    host.settings.accessCodes[2] = "Chef-Ä";
    // This window is built directly on the custom host instead of through Open, so it reads the
    // host's settings.
    TProgramyChild configured(Q(m_sample), host);
    configured.ApplyPin(QStringLiteral("chef-ä"));
    EXPECT_EQ(configured.AccessLevel(), 3);
    // Once the settings carry their own codes, a fixed code that worked above gives level 0.
    configured.ApplyPin(QStringLiteral("3649"));
    EXPECT_EQ(configured.AccessLevel(), 0);
}

TEST_F(EditorTest, LeftPanelArrangement) {
    TProgramyChild* window = Open(m_sample);
    // A Kavrin document shows the categories and the pictograms.
    EXPECT_TRUE(window->CategoryPanel()->isVisible());
    EXPECT_TRUE(window->PictogramPanel()->isVisible());
    window->Action("ShowPictograms")->trigger();
    EXPECT_FALSE(window->PictogramPanel()->isVisible());
    // The find panel replaces the category panel, unchecks the category action and gives its query
    // field the focus.
    window->Action("ShowFindPanel")->trigger();
    EXPECT_FALSE(window->CategoryPanel()->isVisible());
    EXPECT_TRUE(window->FindPanel()->isVisible());
    EXPECT_FALSE(window->Action("ShowCategoryPanel")->isChecked());
    EXPECT_TRUE(window->FindPanel()->QueryEdit()->hasFocus());
    window->Action("ShowPictograms")->trigger();
    EXPECT_TRUE(window->PictogramPanel()->isVisible());
    // Pending layout events run before heights are measured.
    QApplication::processEvents();
    const int half = window->LeftPanel()->height() / 2;
    // Shown beside the find panel, the pictogram panel takes about half the left panel's height,
    // within 8 pixels.
    EXPECT_NEAR(window->PictogramPanel()->height(), half, 8);
    window->Action("ShowCategoryPanel")->trigger();
    EXPECT_TRUE(window->CategoryPanel()->isVisible());
    EXPECT_FALSE(window->FindPanel()->isVisible());
    EXPECT_FALSE(window->Action("ShowFindPanel")->isChecked());
    // The category panel is hidden again, and then the pictograms; with neither shown, the whole
    // left panel hides.
    window->Action("ShowCategoryPanel")->trigger();
    window->Action("ShowPictograms")->trigger();
    EXPECT_FALSE(window->LeftPanel()->isVisible());
}

} // namespace
