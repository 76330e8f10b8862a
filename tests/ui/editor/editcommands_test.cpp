// Editing commands of the program editor window by their keys: new, rename, delete, move, tick,
// cut, copy and paste (also between two windows), and drag and drop.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "dialoganswers.h"
#include "editor/nodedrag.h"
#include "editorfixture.h"

#include <QAction>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QMimeData>

namespace {

// Looks the name up from the root of the window's own document, so each window of a test is
// checked against its own model.
CProgramNode* Category(TProgramyChild* window, const char* name) {
    return window->Document()->GetRoot()->FindCategory(name);
}

TEST_F(EditorTest, NewEntriesGetUniqueNamesAndStartEditing) {
    TProgramyChild* window = Open(m_sample);
    for (int i = 0; i < 3; ++i) {
        // F7 adds a category in the list and opens its caption editor with a proposed name. When a
        // sibling already has that name, the next free number in brackets is added.
        Key(window, window->ListView(), Qt::Key_F7);
        ASSERT_TRUE(window->ListView()->IsEditing());
        // Accepting the proposed name stores it without a message.
        QTest::keyClick(window->ListView()->CaptionEditor(), Qt::Key_Return);
        // Processing events lets the commit reach the model, the list and the tree before the next
        // key.
        QApplication::processEvents();
    }
    EXPECT_NE(Category(window, "New category"), nullptr);
    EXPECT_NE(Category(window, "New category(1)"), nullptr);
    EXPECT_NE(Category(window, "New category(2)"), nullptr);
    EXPECT_NE(window->TreeView()->findItems("New category(2)", Qt::MatchExactly).size(), 0);

    // Shift+F4 adds a program the same way. The first is named Pizza; the second keeps its
    // proposed name, because Escape leaves the new entry in place.
    Key(window, window->ListView(), Qt::Key_F4, Qt::ShiftModifier);
    TypeCaption(window, QStringLiteral("Pizza"));
    Key(window, window->ListView(), Qt::Key_F4, Qt::ShiftModifier);
    QTest::keyClick(window->ListView()->CaptionEditor(), Qt::Key_Escape);
    QApplication::processEvents();
    CProgramNode* root = window->Document()->GetRoot();
    EXPECT_NE(root->FindProgram("Pizza"), nullptr);
    EXPECT_NE(root->FindProgram("New program"), nullptr);
    EXPECT_TRUE(window->ProgramScrollBox()->isVisible());

    // Solvek programs get no name and no editing; they are selected.
    const std::string solvek = m_dir.file("s.zsp");
    // In the window of the .zsp file, the new program is left without a name and selected in row 0
    // instead of being edited.
    TProgramyChild* other = Open(solvek);
    Key(other, other->ListView(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_FALSE(other->ListView()->IsEditing());
    EXPECT_EQ(other->ListView()->SelectedRow(), 0);
    EXPECT_EQ(other->Document()->GetRoot()->GetFirstProgram()->GetName(), "");
}

TEST_F(EditorTest, RenameInListRefusesSiblingNamesTreeAcceptsThem) {
    TProgramyChild* window = Open(m_sample);
    // No answer is queued, so the message box that refuses the name is rejected and only its text
    // is kept.
    DialogAnswers answers;
    SelectEntry(window, "Fish");
    Key(window, window->ListView(), Qt::Key_F2);
    TypeCaption(window, QStringLiteral("Meat"));
    // The wait gives the 5 ms poll of DialogAnswers time to find and close the box.
    QTest::qWait(50);
    EXPECT_EQ(answers.texts, QStringList{"Name already exists. Choose another name."});
    EXPECT_NE(Category(window, "Fish"), nullptr);
    // The list entry keeps the old caption too, not only the model.
    EXPECT_EQ(window->ListModel()->Entry(RowOf(window, "Fish")).caption, "Fish");

    // Long names are cut to 34 characters, in the list and in the tree.
    SelectEntry(window, "Bread");
    Key(window, window->ListView(), Qt::Key_F2);
    // Forty characters are typed, and the stored name is cut to its first 34.
    TypeCaption(window, QString(40, QLatin1Char('b')));
    EXPECT_NE(window->Document()->GetRoot()->FindProgram(std::string(34, 'b')), nullptr);

    QTreeWidgetItem* fish = window->TreeView()->findItems("Fish", Qt::MatchExactly).first();
    window->TreeView()->setCurrentItem(fish);
    Key(window, window->TreeView(), Qt::Key_F2);
    // F2 in the tree opens a line editor of its own, which takes the focus.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
    // Ctrl+A selects the old name so that the typed text replaces it.
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, QStringLiteral("Meat"));
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // Counting the root's direct children shows that the tree stored a second Meat beside the
    // first.
    int meats = 0;
    for (CProgramNode* c = window->Document()->GetRoot()->GetFirstChild(); c; c = c->GetNext()) {
        meats += c->GetName() == "Meat";
    }
    EXPECT_EQ(meats, 2);
    // Still one text: the rename in the tree opened no message.
    EXPECT_EQ(answers.texts.size(), 1);
}

TEST_F(EditorTest, DeleteAndMoveByKeys) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Fish");
    // Ctrl+U moves the selected Fish up before Meat in the model, the list and the tree, and keeps
    // it selected. Ctrl+D moves it back down.
    Key(window, window->ListView(), Qt::Key_U, Qt::ControlModifier);
    CProgramNode* root = window->Document()->GetRoot();
    EXPECT_EQ(root->GetFirstChild()->GetName(), "Fish");
    EXPECT_EQ(Captions(window).mid(0, 2), (QStringList{"Fish", "Meat"}));
    EXPECT_EQ(window->TreeView()->topLevelItem(0)->text(0), "Fish");
    EXPECT_EQ(window->ListModel()->Entry(window->ListView()->SelectedRow()).caption, "Fish");
    Key(window, window->ListView(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(root->GetFirstChild()->GetName(), "Meat");
    EXPECT_EQ(window->TreeView()->topLevelItem(1)->text(0), "Fish");

    // Delete in the list: a program, then a category with everything in it.
    SelectEntry(window, "Bread");
    Key(window, window->ListView(), Qt::Key_Delete);
    EXPECT_EQ(root->FindProgram("Bread"), nullptr);
    // With Bread gone, the program scroll box hides.
    EXPECT_FALSE(window->ProgramScrollBox()->isVisible());
    const int programs = window->Document()->ProgramCount();
    SelectEntry(window, "Meat");
    // Deleting a category takes its programs with it: four fewer than before.
    Key(window, window->ListView(), Qt::Key_Delete);
    EXPECT_EQ(Category(window, "Meat"), nullptr);
    EXPECT_EQ(window->Document()->ProgramCount(), programs - 4);
    EXPECT_EQ(window->TreeView()->topLevelItemCount(), 1);

    // Delete in the tree deletes the selected category and shows its parent.
    QTreeWidgetItem* fish = window->TreeView()->topLevelItem(0);
    window->TreeView()->setCurrentItem(fish);
    // Selecting the tree node makes Fish the current category, shown in the path bar.
    EXPECT_EQ(window->PathBar()->text(), "Fish/");
    Key(window, window->TreeView(), Qt::Key_Delete);
    EXPECT_EQ(root->GetFirstChild(), nullptr);
    EXPECT_EQ(window->CurrentCategory(), root);
    // The root's list keeps only its program Plates.
    EXPECT_EQ(Captions(window), QStringList{"Plates"});
}

TEST_F(EditorTest, TickingACategoryTicksEverythingInside) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Meat");
    // Space ticks the category and every category and program inside it, yet the document stays
    // unmodified.
    Key(window, window->ListView(), Qt::Key_Space);
    CProgramNode* meat = Category(window, "Meat");
    EXPECT_TRUE(meat->GetTick());
    EXPECT_TRUE(meat->GetFirstChild()->GetTick());
    EXPECT_TRUE(meat->GetFirstChild()->GetFirstProgram()->GetTick());
    EXPECT_TRUE(window->ListModel()->Entry(RowOf(window, "Meat")).ticked);
    EXPECT_FALSE(window->Document()->IsModified());
    // The tick survives moving around.
    Key(window, window->ListView(), Qt::Key_Return);
    EXPECT_TRUE(window->ListModel()->Entry(RowOf(window, "Beef")).ticked);
    EXPECT_TRUE(window->ListModel()->Entry(RowOf(window, "Peach pie")).ticked);
    SelectEntry(window, "Peach pie");
    // Space on a ticked program unticks only that program.
    Key(window, window->ListView(), Qt::Key_Space);
    EXPECT_FALSE(window->ListModel()->Entry(RowOf(window, "Peach pie")).ticked);
    // The tree's Space ticks too.
    window->TreeView()->setCurrentItem(window->TreeView()->topLevelItem(1));
    // Top-level item 1 is Fish here, after Meat.
    Key(window, window->TreeView(), Qt::Key_Space);
    EXPECT_TRUE(Category(window, "Fish")->GetTick());
}

TEST_F(EditorTest, CopyPasteNamesCopiesAndStopsAtItself) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Bread");
    Key(window, window->ListView(), Qt::Key_C, Qt::ControlModifier);
    // Each paste into the same place makes a copy with the next free number, Bread(1) then
    // Bread(2), and modifies the document.
    Key(window, window->ListView(), Qt::Key_V, Qt::ControlModifier);
    Key(window, window->ListView(), Qt::Key_V, Qt::ControlModifier);
    CProgramNode* root = window->Document()->GetRoot();
    EXPECT_NE(root->FindProgram("Bread(1)"), nullptr);
    EXPECT_NE(root->FindProgram("Bread(2)"), nullptr);
    EXPECT_TRUE(window->Document()->IsModified());

    // A category pasted into itself stops the paste.
    SelectEntry(window, "Meat");
    Key(window, window->ListView(), Qt::Key_C, Qt::ControlModifier);
    Key(window, window->ListView(), Qt::Key_Return);
    const int before = window->ListModel()->Count();
    // Inside Meat, the copied Meat would contain itself, so the paste does nothing and the list
    // keeps its count.
    Key(window, window->ListView(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(window->ListModel()->Count(), before);
    // Elsewhere it copies deeply.
    window->ListView()->SelectRow(0);
    Key(window, window->ListView(), Qt::Key_Return);
    SelectEntry(window, "Fish");
    Key(window, window->ListView(), Qt::Key_Return);
    // Pasted into Fish, the copy brings its sub-category Beef and Roast chicken with both its
    // steps, while the original Meat stays.
    Key(window, window->ListView(), Qt::Key_V, Qt::ControlModifier);
    CProgramNode* copy = Category(window, "Fish")->FindCategory("Meat");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->FindCategory("Beef"), nullptr);
    EXPECT_EQ(copy->FindProgram("Roast chicken")->StepCount(), 2);
    EXPECT_NE(Category(window, "Meat"), nullptr);
}

TEST_F(EditorTest, CutInOneWindowPasteInAnotherMovesTheProgram) {
    TProgramyChild* a = Open(m_sample);
    const std::string other = m_dir.file("other.pms");
    WriteSample(other);
    TProgramyChild* b = Open(other);
    SelectEntry(a, "Meat");
    Key(a, a->ListView(), Qt::Key_Return);
    SelectEntry(a, "Roast chicken");
    // Ctrl+X only marks the entry as cut; window a stays unchanged and unmodified until the paste.
    Key(a, a->ListView(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(a->ListModel()->Entry(RowOf(a, "Roast chicken")).cut);
    EXPECT_FALSE(a->Document()->IsModified());

    SelectEntry(b, "Fish");
    Key(b, b->ListView(), Qt::Key_Return);
    // The paste in b moves the program, with its two steps, out of a, which then becomes modified
    // and shows * in its title.
    Key(b, b->ListView(), Qt::Key_V, Qt::ControlModifier);
    CProgram* pasted = Category(b, "Fish")->FindProgram("Roast chicken");
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->StepCount(), 2);
    EXPECT_EQ(RowOf(a, "Roast chicken"), -1);
    EXPECT_EQ(Category(a, "Meat")->FindProgram("Roast chicken"), nullptr);
    EXPECT_TRUE(a->Document()->IsModified());
    EXPECT_TRUE(a->windowTitle().endsWith('*'));
    // The cut is used up.
    Key(b, b->ListView(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Category(b, "Fish")->FindProgram("Roast chicken(1)"), nullptr);

    // A copy from a window that closes is forgotten.
    SelectEntry(a, "Peach pie");
    Key(a, a->ListView(), Qt::Key_C, Qt::ControlModifier);
    // Erasing the first window closes a, so its copy is forgotten and the paste in b adds nothing.
    m_windows.erase(m_windows.begin());
    Key(b, b->ListView(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Category(b, "Fish")->FindProgram("Peach pie"), nullptr);
}

// Drops the drag of the source list's selected entry at a point of a view's viewport.
void DropAt(TProgramyChild* source, QWidget* viewport, QPoint point) {
    // Fakes a drag of the selected entry's node. Enter and move are sent as for a real drag, and
    // the drop follows only when the move was accepted.
    const int row = source->ListView()->SelectedRow();
    auto* data = new TNodeDragData(source->ListView(), {source->ListModel()->Entry(row).node});
    QDragEnterEvent enter(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    if (move.isAccepted()) {
        QDropEvent drop(point, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
    }
    // The events do not take the drag data, so it is deleted here.
    delete data;
}

TEST_F(EditorTest, DroppingEntriesOnTheListAndTheTreeMovesThem) {
    TProgramyChild* window = Open(m_sample);
    CProgramNode* root = window->Document()->GetRoot();
    // A program onto a category entry of the list.
    SelectEntry(window, "Bread");
    const QRect fish =
        window->ListView()->visualRect(window->ListModel()->index(RowOf(window, "Fish"), 0));
    // Dropped on the centre of the Fish entry, Bread moves into Fish and leaves the list.
    DropAt(window, window->ListView()->viewport(), fish.center());
    EXPECT_NE(Category(window, "Fish")->FindProgram("Bread"), nullptr);
    EXPECT_EQ(RowOf(window, "Bread"), -1);

    // Refused: onto a program, and a category onto itself.
    SelectEntry(window, "Meat");
    const QRect meat =
        window->ListView()->visualRect(window->ListModel()->index(RowOf(window, "Meat"), 0));
    // Meat is dropped on its own entry and then on the program Plates, and both drops are refused.
    DropAt(window, window->ListView()->viewport(), meat.center());
    const QRect plates =
        window->ListView()->visualRect(window->ListModel()->index(RowOf(window, "Plates"), 0));
    DropAt(window, window->ListView()->viewport(), plates.center());
    EXPECT_EQ(root->GetFirstChild()->GetName(), "Meat");
    EXPECT_NE(RowOf(window, "Meat"), -1);

    // A category onto a tree node, then into another window's tree.
    QTreeWidgetItem* fishNode = window->TreeView()->findItems("Fish", Qt::MatchExactly).first();
    // On the Fish node of the tree, Meat becomes the only child of Fish and leaves the list.
    DropAt(window, window->TreeView()->viewport(),
           window->TreeView()->visualItemRect(fishNode).center());
    EXPECT_NE(Category(window, "Fish")->FindCategory("Meat"), nullptr);
    EXPECT_EQ(fishNode->childCount(), 1);
    EXPECT_EQ(RowOf(window, "Meat"), -1);

    const std::string other = m_dir.file("other.pms");
    WriteSample(other);
    TProgramyChild* b = Open(other);
    const int programs = window->Document()->ProgramCount();
    SelectEntry(window, "Plates");
    // Empty space of the other tree is its root.
    DropAt(window, b->TreeView()->viewport(), QPoint(5, b->TreeView()->viewport()->height() - 5));
    // The drop into b's tree moves the program: a loses one, and b's root now holds its own Plates
    // and the moved one.
    EXPECT_EQ(window->Document()->ProgramCount(), programs - 1);
    int plates2 = 0;
    for (CProgram* p = b->Document()->GetRoot()->GetFirstProgram(); p; p = p->GetNext()) {
        plates2 += p->GetName() == "Plates";
    }
    EXPECT_EQ(plates2, 2);
    EXPECT_NE(RowOf(b, "Plates"), -1);
    EXPECT_TRUE(b->Document()->IsModified());
}

} // namespace
