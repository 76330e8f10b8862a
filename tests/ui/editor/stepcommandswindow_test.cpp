// The step commands in the program editor window: the step toolbar, the list menu, list icons.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/pictogrampanel.h"
#include "editor/stepcommands.h"
#include "editor/steplist.h"
#include "ui/editor/editorfixture.h"
#include "ui/editor/picturechooser.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {

class StepCommandsWindowTest : public EditorTest {
protected:
    // Separators are written as "-", so the list shows the toolbar's layout as well as its
    // commands.
    static QStringList ToolBarTexts(TProgramyChild* window) {
        QStringList texts;
        for (QAction* action : window->StepToolBar()->actions()) {
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        }
        return texts;
    }
    static QStringList ShownKinds(TProgramyChild* window) {
        QMenu* menu = window->StepCommands()->AddStepMenu();
        // Emitting aboutToShow lets the menu update its actions as it would just before it opens.
        emit menu->aboutToShow();
        QStringList shown;
        for (QAction* action : menu->actions()) {
            if (action->isVisible()) {
                shown << action->text();
            }
        }
        return shown;
    }
    static void ShowRoastChicken(TProgramyChild* window) {
        SelectEntry(window, "Meat");
        // Return on the list view enters the Meat entry so that Roast chicken can be selected
        // inside it.
        Key(window, window->ListView(), Qt::Key_Return);
        SelectEntry(window, "Roast chicken");
    }
};

TEST_F(StepCommandsWindowTest, TheStepToolBarAddsAndDeletesSteps) {
    TProgramyChild* window = Open(m_sample);
    EXPECT_EQ(ToolBarTexts(window), (QStringList{"Add step", "Delete step", "-",
                                                 "Add pictogram \u2026", "-", "Comment"}));
    auto* button = qobject_cast<QToolButton*>(
        window->StepToolBar()->widgetForAction(window->Action("AddStep")));
    ASSERT_NE(button, nullptr);
    // The add button opens the kind menu at once when clicked, and that menu is the same one the
    // step commands own.
    EXPECT_EQ(button->popupMode(), QToolButton::InstantPopup);
    EXPECT_EQ(button->defaultAction()->menu(), window->StepCommands()->AddStepMenu());

    ShowRoastChicken(window);
    TScrollBoxPodprograms* steps = window->StepList();
    ASSERT_EQ(steps->RowCount(), 2);
    QAction* deleteStep = window->Action("DeletePodprogram");
    // No row is selected after the program is shown, so delete starts out disabled.
    EXPECT_FALSE(deleteStep->isEnabled());
    window->Action("AddKrokUkonceniJehlou")->trigger();
    ASSERT_EQ(steps->RowCount(), 3);
    EXPECT_EQ(steps->SelectedRow()->Step()->GetEnd(), END_CORE_PROBE1);
    EXPECT_TRUE(deleteStep->isEnabled());
    // The trailing asterisk in the title marks the window's document as modified.
    EXPECT_TRUE(window->windowTitle().endsWith('*'));

    steps->SelectOnly(steps->RowAt(0));
    deleteStep->trigger();
    EXPECT_EQ(window->SelectedProgram()->StepCount(), 2);
    EXPECT_EQ(steps->RowCount(), 2);
    // Deleting row 0 leaves Roast as the first step.
    EXPECT_EQ(window->SelectedProgram()->GetFirstStep()->GetName(), "Roast");

    // What the commands did survives saving and opening again.
    const std::string saved = m_dir.file("saved.pms");
    // The reopened file must show the deletion, and the new core-probe step with its empty name at
    // index 1.
    ASSERT_TRUE(window->SaveToFile(Q(saved)));
    CProgramNodes reopened;
    ASSERT_EQ(reopened.LoadFromFile(saved), LOAD_OK);
    const CProgram* program = reopened.FindProgramByPath("Meat/Roast chicken");
    ASSERT_NE(program, nullptr);
    ASSERT_EQ(program->StepCount(), 2);
    EXPECT_EQ(program->GetStep(0)->GetName(), "Roast");
    EXPECT_EQ(program->GetStep(1)->GetEnd(), END_CORE_PROBE1);
    EXPECT_EQ(program->GetStep(1)->GetName(), "");
}

TEST_F(StepCommandsWindowTest, SolvekWindowsOfferTwoStepKindsAndNoPictograms) {
    const std::string solvek = m_dir.file("menu.zsp");
    // A .zsp document opens with only two step kinds and hides both pictogram actions.
    WriteSample(solvek);
    TProgramyChild* window = Open(solvek);
    EXPECT_EQ(ShownKinds(window), (QStringList{"End by time", "End by core probe"}));
    EXPECT_FALSE(window->Action("AddPictogramToProgram")->isVisible());
    EXPECT_FALSE(window->Action("DeletePictogramFromProgram")->isVisible());

    TProgramyChild* kavrin = Open(m_sample);
    ShowRoastChicken(kavrin);
    EXPECT_EQ(ShownKinds(kavrin), (QStringList{"End by time", "End by core probe", "Delta T",
                                               "Injection", "Pause", "Cook and Hold"}));
    // Cook and Hold is greyed out once the program has one.
    QAction* hold = kavrin->Action("AddCookAndHold");
    EXPECT_TRUE(hold->isEnabled());
    hold->trigger();
    // The menu is refreshed so the hold action's state follows the new cook-and-hold step.
    ShownKinds(kavrin);
    EXPECT_FALSE(hold->isEnabled());
}

TEST_F(StepCommandsWindowTest, AFavouritesPictogramShowsInItsIcon) {
    TProgramyChild* window = Open(m_sample);
    ShowRoastChicken(window);
    // Ticking the favourite box gives the list entry the favourite icon.
    window->FavoriteBox()->click();
    EXPECT_EQ(window->ListModel()->Entry(RowOf(window, "Roast chicken")).icon, kIconFavourite);
    // Both commands are in the list menu.
    EXPECT_TRUE(window->ListMenu()->actions().contains(window->Action("AddPictogramToProgram")));
    EXPECT_TRUE(
        window->ListMenu()->actions().contains(window->Action("DeletePictogramFromProgram")));
    QAction* add = window->Action("AddPictogramToProgram");
    QAction* remove = window->Action("DeletePictogramFromProgram");
    EXPECT_TRUE(add->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    const QString picture = SavePicture(m_dir.file("p.png"), SolidPicture(40, 40, Qt::red));
    TestPictureChooser chooser({picture});
    // Adding a pictogram switches the list icon to the favourite-with-pictogram one, shows one
    // selected tile and the pictogram image, and swaps which of the two actions is enabled.
    add->trigger();
    EXPECT_EQ(window->ListModel()->Entry(RowOf(window, "Roast chicken")).icon,
              kIconFavouriteWithPictogram);
    EXPECT_EQ(window->Pictograms()->TileCount(), 1);
    EXPECT_TRUE(window->Pictograms()->TileAt(0)->Selected());
    EXPECT_TRUE(window->PictogramImage()->isVisible());
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(remove->isEnabled());

    remove->trigger();
    // Removing the pictogram restores the plain favourite icon, empties the tiles and hides the
    // image.
    EXPECT_EQ(window->ListModel()->Entry(RowOf(window, "Roast chicken")).icon, kIconFavourite);
    EXPECT_EQ(window->Pictograms()->TileCount(), 0);
    EXPECT_FALSE(window->PictogramImage()->isVisible());
    EXPECT_TRUE(add->isEnabled());
}

} // namespace
