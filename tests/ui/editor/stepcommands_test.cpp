// The step commands on a step list and a pictogram panel of a document, without a window.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/bargrapharea.h"
#include "editor/pictogrampanel.h"
#include "editor/stepcommands.h"
#include "editor/stepkinds.h"
#include "editor/steplist.h"
#include "lang/language.h"
#include "model/document.h"
#include "testfiles.h"
#include "ui/app/modalwatcher.h"
#include "ui/editor/picturechooser.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

class StepCommandsTest : public testing::Test {
protected:
    StepCommandsTest()
        : m_steps((RegisterBuiltinTexts(), nullptr), &m_area), m_tiles(&m_document),
          m_commands(Host()) {
        // Every test starts with one empty program named Goulash that is not yet shown in the
        // list.
        m_program = m_document.GetRoot()->AddProgram(NODE_PROGRAM);
        m_program->SetName("Goulash");
        m_steps.resize(900, 200);
        m_steps.show();
    }

    TStepCommands::THost Host() {
        TStepCommands::THost host;
        host.document = &m_document;
        host.stepList = &m_steps;
        host.pictograms = &m_tiles;
        // selectedProgram answers with whatever m_selected holds when it is called, so tests
        // change the selection by assigning to it.
        host.selectedProgram = [this] { return m_selected; };
        // Each pictogram change is recorded, so the number of entries counts the callbacks.
        host.pictogramChanged = [this](CProgram* program) { m_icons.push_back(program); };
        return host;
    }

    void Add(const char* action) {
        QAction* entry = m_commands.StepKindAction(action);
        ASSERT_NE(entry, nullptr) << action;
        // The menu is refreshed before the trigger so the action's enabled state matches the
        // current program.
        m_commands.UpdateAddStepMenu();
        entry->trigger();
    }

    // The ends of the rows' steps in the order they are drawn.
    std::vector<int> DrawnEnds() const {
        // Slots are indexed by step index rather than by row order, so a row out of place still
        // lands in its step's slot; any slot no row fills stays -1.
        std::vector<int> ends(size_t(m_steps.RowCount()), -1);
        for (int i = 0; i < m_steps.RowCount(); ++i) {
            const TPodprogram* row = m_steps.RowAt(i);
            // A row's step index must equal the number of steps before its step.
            EXPECT_EQ(row->StepIndex(), row->Step()->PreviousCount());
            ends.at(size_t(row->StepIndex())) = row->Step()->GetEnd();
        }
        return ends;
    }

    QStringList ShownKinds() {
        // Which actions are visible depends on the document kind, so the menu is refreshed before
        // it is read.
        m_commands.UpdateAddStepMenu();
        QStringList shown;
        for (QAction* action : m_commands.AddStepMenu()->actions()) {
            if (action->isVisible()) {
                shown << action->text();
            }
        }
        return shown;
    }

    // The host's callbacks read these three from the commands' construction on.
    CProgram* m_program = nullptr;
    CProgram* m_selected = nullptr;
    std::vector<const CProgram*> m_icons;
    CProgramNodes m_document;
    TBarGraphArea m_area;
    TScrollBoxPodprograms m_steps;
    TScrollBoxPictograms m_tiles;
    TStepCommands m_commands;
};

TEST_F(StepCommandsTest, TheMenuOffersTheKindsOfTheDocument) {
    const QStringList all = {"End by time", "End by core probe", "Delta T",
                             "Injection",   "Pause",             "Cook and Hold"};
    EXPECT_EQ(ShownKinds(), all);
    for (QAction* action : m_commands.AddStepMenu()->actions()) {
        EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    }
    // Kind 2 cuts the step kinds down to two and hides both pictogram actions; kind 1 brings them
    // all back.
    m_commands.SetDocumentKind(2);
    EXPECT_EQ(ShownKinds(), (QStringList{"End by time", "End by core probe"}));
    EXPECT_FALSE(m_commands.AddPictogramToProgramAction()->isVisible());
    EXPECT_FALSE(m_commands.DeletePictogramFromProgramAction()->isVisible());
    m_commands.SetDocumentKind(1);
    EXPECT_EQ(ShownKinds(), all);
    EXPECT_TRUE(m_commands.AddPictogramToProgramAction()->isVisible());
}

TEST_F(StepCommandsTest, NewStepsTakeTheirDefaultsAndCookAndHoldStaysLast) {
    QAction* hold = m_commands.StepKindAction("AddCookAndHold");
    // Nothing shown: nothing to add to.
    m_commands.UpdateAddStepMenu();
    EXPECT_FALSE(hold->isEnabled());
    // With no program shown, the add has nowhere to go, so no row appears.
    Add("AddKrokUkonceniCasem");
    EXPECT_EQ(m_steps.RowCount(), 0);

    m_steps.ShowProgram(m_program);
    // An empty program takes no cook-and-hold step.
    Add("AddCookAndHold");
    EXPECT_TRUE(m_program->HasNoSteps());
    EXPECT_EQ(m_steps.RowCount(), 0);

    // A new step goes in front of an existing cook-and-hold step: after probe, hold, pause and
    // injection are added, the ends read probe, pause, injection, hold.
    Add("AddKrokUkonceniJehlou");
    Add("AddCookAndHold");
    m_commands.UpdateAddStepMenu();
    // Once the program has a cook-and-hold step, the action is disabled.
    EXPECT_FALSE(hold->isEnabled());
    Add("AddKrokPauza");
    Add("AddKrokStrik");
    EXPECT_EQ(DrawnEnds(), (std::vector<int>{END_CORE_PROBE1, END_PAUSE, END_INJECTION,
                                             END_COOK_AND_HOLD}));
    // The last one added is the one selected, alone, with its own defaults.
    TPodprogram* selected = m_steps.SelectedRow();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Step()->GetEnd(), END_INJECTION);
    EXPECT_EQ(selected->StepIndex(), 2);
    EXPECT_EQ(selected->Step()->GetName(), "");
    // The new injection step comes with its defaults: an empty name and a time of 30 seconds.
    EXPECT_EQ(selected->Step()->GetTime(), 30);
    int selectedRows = 0;
    for (int i = 0; i < m_steps.RowCount(); ++i) {
        selectedRows += m_steps.RowAt(i)->Selected();
    }
    EXPECT_EQ(selectedRows, 1);
    EXPECT_TRUE(m_document.IsModified());
}

TEST_F(StepCommandsTest, DeleteStepRemovesTheSelectedRowAndRenumbersTheRest) {
    for (int i = 0; i < 3; ++i) {
        m_program->AddStep()->SetName(std::string(1, char('a' + i)));
    }
    m_steps.ShowProgram(m_program);
    // Nothing selected: nothing deleted.
    m_commands.DeletePodprogramExecute();
    EXPECT_EQ(m_program->StepCount(), 3);

    m_steps.SelectOnly(m_steps.RowAt(0));
    m_commands.DeletePodprogramExecute();
    EXPECT_EQ(m_program->StepCount(), 2);
    EXPECT_EQ(m_document.StepCount(), 2);
    ASSERT_EQ(m_steps.RowCount(), 2);
    // The deletion clears the selection, which is why the second delete at the end removes
    // nothing.
    EXPECT_EQ(m_steps.SelectedRow(), nullptr);
    for (int i = 0; i < 2; ++i) {
        const TPodprogram* row = m_steps.RowAt(i);
        EXPECT_EQ(row->Step()->GetName(), std::string(1, char('b' + i)));
        // The remaining steps b and c move up to indexes 0 and 1.
        EXPECT_EQ(row->StepIndex(), i);
    }
    m_commands.DeletePodprogramExecute();
    EXPECT_EQ(m_program->StepCount(), 2);
}

TEST_F(StepCommandsTest, DeletingAStepInFrontOfCookAndHoldStoresItsNewChamberTemperature) {
    CPodprogram* probe = AddStepOfKind(m_program, kStepKinds[1]);
    probe->SetCoreT1(60);
    AddStepOfKind(m_program, kStepKinds[0]); // time, chamber 180
    CPodprogram* hold = AddStepOfKind(m_program, CookAndHoldKind());
    EXPECT_EQ(hold->GetChamberT(), 75);
    m_steps.ShowProgram(m_program);
    m_steps.SelectOnly(m_steps.RowAt(1));
    // Deleting the time step leaves the probe step directly before the hold step.
    m_commands.DeletePodprogramExecute();
    // The core probe's 60 °C is now right before it.
    EXPECT_EQ(hold->GetChamberT(), 60);
}

TEST_F(StepCommandsTest, AStepWithBarGraphsGoesWithItsRow) {
    m_program->AddStep();
    CPodprogram* graphed = m_program->AddStep();
    graphed->EnsureTimeBarGraf();
    graphed->EnsureChamberTBarGraf();
    m_steps.SetBarGraphMode(true);
    m_steps.ShowProgram(m_program);
    m_steps.SelectOnly(m_steps.RowAt(1));
    m_commands.DeletePodprogramExecute();
    EXPECT_EQ(m_steps.RowCount(), 1);
    // Pending events are processed before the area is checked for bar-graph controls left over
    // from the deleted step.
    QApplication::processEvents();
    EXPECT_TRUE(m_area.Controls().isEmpty());
}

TEST_F(StepCommandsTest, APictogramForTheSelectedProgram) {
    TempDir dir;
    const QString wide = SavePicture(dir.file("wide.png"), SolidPicture(160, 80, Qt::red));
    TestPictureChooser chooser({wide});
    CProgram* rack = m_document.GetRoot()->AddProgram(NODE_RACK_TIMING);

    // No program, a rack-timing program: nothing offered, nothing done.
    for (CProgram* selected : {static_cast<CProgram*>(nullptr), rack}) {
        m_selected = selected;
        m_commands.UpdatePictogramActions();
        EXPECT_FALSE(m_commands.AddPictogramToProgramAction()->isEnabled());
        m_commands.AddPictogramToProgramExecute();
    }
    EXPECT_EQ(m_document.GetPictograms()->Count(), 0);
    EXPECT_TRUE(chooser.requests.empty());

    m_selected = m_program;
    m_program->SetFavourite(true);
    m_commands.UpdatePictogramActions();
    EXPECT_TRUE(m_commands.AddPictogramToProgramAction()->isEnabled());
    EXPECT_FALSE(m_commands.DeletePictogramFromProgramAction()->isEnabled());
    m_commands.AddPictogramToProgramAction()->trigger();
    // The chooser was asked exactly once, and it recorded false for that request.
    EXPECT_EQ(chooser.requests, std::vector<bool>{false});
    CPictogram* pictogram = m_program->GetPictogram();
    ASSERT_NE(pictogram, nullptr);
    TPictogram* tile = m_tiles.TileOf(pictogram);
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->Selected());
    // The 160 x 80 picture becomes an 80 x 40 tile, half its size with the 2:1 shape kept.
    EXPECT_EQ(tile->Image().size(), QSize(80, 40));
    EXPECT_EQ(m_icons, std::vector<const CProgram*>{m_program});
    // With a pictogram in place, add turns off and delete turns on; deleting it reverses this.
    EXPECT_FALSE(m_commands.AddPictogramToProgramAction()->isEnabled());
    EXPECT_TRUE(m_commands.DeletePictogramFromProgramAction()->isEnabled());

    m_commands.DeletePictogramFromProgramAction()->trigger();
    EXPECT_EQ(m_program->GetPictogram(), nullptr);
    EXPECT_EQ(m_document.GetPictograms()->Count(), 0);
    EXPECT_EQ(m_tiles.TileCount(), 0);
    // The delete calls back a second time, which makes two entries.
    EXPECT_EQ(m_icons.size(), 2u);
    EXPECT_TRUE(m_commands.AddPictogramToProgramAction()->isEnabled());
}

TEST_F(StepCommandsTest, APictureThatCannotBeLoadedGivesTheProgramNothing) {
    TempDir dir;
    const std::string bad = dir.file("bad.jpg");
    WriteText(bad, "no picture");
    TestPictureChooser chooser({QString::fromStdString(bad)});
    ModalWatcher watcher;
    m_selected = m_program;
    m_commands.AddPictogramToProgramExecute();
    // The unreadable file raises exactly one message naming its path, and nothing is created or
    // reported to the host.
    ASSERT_EQ(watcher.texts.size(), 1);
    EXPECT_EQ(watcher.texts[0],
              QStringLiteral("Error while loading picture:\n") + QString::fromStdString(bad));
    EXPECT_EQ(m_program->GetPictogram(), nullptr);
    EXPECT_EQ(m_document.GetPictograms()->Count(), 0);
    EXPECT_EQ(m_tiles.TileCount(), 0);
    EXPECT_TRUE(m_icons.empty());
}

} // namespace
