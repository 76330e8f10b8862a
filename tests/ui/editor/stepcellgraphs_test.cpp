// The additional-functions picker opened from its cell, and bar graphs added from the cells.

#include "editor/bargrafcontrol.h"
#include "editor/functionbutton.h"
#include "editor/functiondialog.h"
#include "steplistfixture.h"
#include "imaging/colors.h"

#include <QToolButton>

namespace {

// Order of the five buttons in the picker, used as indexes into Buttons().
enum EFunction { kFlap, kFanTact, kPreheatCool, kHalfPower, kBeep };

// Adds helpers to the step list fixture for opening the functions picker and clicking a cell's
// add-bar-graph button.
class StepCellGraphs : public StepListFixture {
protected:
    // qobject_cast yields null when the cell's editor is not a TFunctionDialog, which each caller
    // asserts against.
    TFunctionDialog* OpenPicker(int row) {
        return qobject_cast<TFunctionDialog*>(OpenEditor(row, ECellKind::Functions));
    }
    // Hovers over the cell's add-bar-graph button and clicks it.
    void ClickAddButton(int row, ECellKind kind) {
        const QRect cell = m_list.CellRect(Row(row), Cell(row, kind));
        // The point is 4 pixels in from the cell's top-right corner, where the add button is
        // drawn.
        const QPoint button(cell.right() - 4, cell.top() + 4);
        // The button is drawn only while the mouse is over the cell, so the hover comes before the
        // click.
        MoveMouse(button);
        QTest::mouseClick(&m_list, Qt::LeftButton, Qt::NoModifier, button);
    }
};

TEST_F(StepCellGraphs, ThePickerShowsTheFunctionsTheStepMayHave) {
    CPodprogram* first = AddStep(HOT_AIR, END_TIME);
    // With beep set on the first step, its Beep button shows as down in the first case.
    first->SetBeep(true);
    AddStep(STEAM, END_TIME);
    AddStep(COMBI, END_TIME);
    Show();
    struct SExpected {
        int row;
        std::vector<bool> enabled;
        std::vector<bool> down;
    };
    // Each case lists, in EFunction order, whether each button is enabled and whether it is down.
    const SExpected cases[] = {
        {0, {true, true, true, true, true}, {false, false, false, false, true}},
        // No flap with steam; preheat cooling only on the program's first step.
        {1, {false, true, false, true, true}, {false, false, false, false, false}},
        {2, {true, true, false, true, true}, {false, false, false, false, false}},
    };
    for (const SExpected& expected : cases) {
        TFunctionDialog* picker = OpenPicker(expected.row);
        ASSERT_NE(picker, nullptr);
        ASSERT_EQ(picker->Buttons().size(), 5u);
        std::vector<bool> enabled;
        std::vector<bool> down;
        for (const TFunctionButton* button : picker->Buttons()) {
            enabled.push_back(button->isEnabled());
            down.push_back(button->IsDown());
        }
        EXPECT_EQ(enabled, expected.enabled) << expected.row;
        EXPECT_EQ(down, expected.down) << expected.row;
        const QRect cell =
            m_list.CellRect(Row(expected.row), Cell(expected.row, ECellKind::Functions));
        // The picker opens 16 pixels to the right of the cell's top-left corner, and its OK button
        // has the focus.
        EXPECT_EQ(picker->geometry().topLeft(), cell.topLeft() + QPoint(16, 0));
        EXPECT_TRUE(picker->OkButton()->hasFocus());
        // One screenshot is saved, of the steam step's picker.
        if (expected.row == 1) {
            SaveShot(Grab(), "functions-picker");
        }
        // Return on OK closes the picker. Nothing was toggled in any case, so the document stays
        // unmodified at the end.
        QTest::keyClick(picker->OkButton(), Qt::Key_Return);
        EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    }
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(StepCellGraphs, LeavingThePickerStoresItsButtonsEveryWay) {
    CPodprogram* step = AddStep(HOT_AIR, END_TIME);
    AddStep(HOT_AIR, END_TIME);
    Show();
    // Enter on OK.
    TFunctionDialog* picker = OpenPicker(0);
    ASSERT_NE(picker, nullptr);
    // Flap and preheat cool are both switched on here.
    QTest::mouseClick(picker->Buttons()[kFlap], Qt::LeftButton);
    QTest::mouseClick(picker->Buttons()[kPreheatCool], Qt::LeftButton);
    QTest::keyClick(picker->Buttons()[kPreheatCool], Qt::Key_Return); // toggles back
    QTest::keyClick(picker->Buttons()[kPreheatCool], Qt::Key_Escape); // closes, keeps
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_TRUE(step->GetFlap());
    // Preheat cool ends up off because Return toggled it back. Escape closed the picker but kept
    // the toggles, so flap stays on and the document is modified.
    EXPECT_FALSE(step->GetPreheatCool());
    EXPECT_TRUE(m_document.IsModified());
    // The focus returns to the list, on the functions cell the picker came from.
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::Functions));
    EXPECT_TRUE(m_list.hasFocus());

    // A click on another cell.
    picker = OpenPicker(0);
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(picker->Buttons()[kBeep], Qt::LeftButton);
    // A click on another cell closes the picker, stores beep, and moves the focus to the clicked
    // cell.
    Click(1, ECellKind::Time);
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_TRUE(step->GetBeep());
    EXPECT_EQ(m_list.FocusedCell(), Cell(1, ECellKind::Time));

    // The OK button clicked.
    picker = OpenPicker(0);
    ASSERT_NE(picker, nullptr);
    // Flap was on from the first round, so this click turns it off; beep from the second round
    // stays.
    QTest::mouseClick(picker->Buttons()[kFlap], Qt::LeftButton);
    QTest::mouseClick(picker->OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_FALSE(step->GetFlap());
    EXPECT_TRUE(step->GetBeep());
}

// ---- Bar graphs ----------------------------------------------------------------------------

TEST_F(StepCellGraphs, TheAddButtonShowsOnlyInBarGraphModeForAValueWithoutGraph) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    // Chamber temperature already has a graph, so its cell offers no add button.
    step->EnsureChamberTBarGraf();
    Show();
    TPanelPodprogramu* time = Cell(0, ECellKind::Time);
    TPanelPodprogramu* oven = Cell(0, ECellKind::ChamberT);
    // Outside bar-graph mode the time cell offers no button. In bar-graph mode it does with true
    // as the argument and not with false.
    EXPECT_FALSE(time->ShowsAddButton(true));
    m_list.SetBarGraphMode(true);
    EXPECT_TRUE(time->ShowsAddButton(true));
    EXPECT_FALSE(time->ShowsAddButton(false));
    EXPECT_FALSE(oven->ShowsAddButton(true));
    EXPECT_FALSE(Cell(0, ECellKind::DeltaT) != nullptr);
    EXPECT_FALSE(Cell(0, ECellKind::FanSpeed)->ShowsAddButton(true));

    // Drawn in the cell's top-right corner while the mouse is over the cell.
    MoveMouse(CellCentre(0, ECellKind::Time));
    const QRect cell = m_list.CellRect(Row(0), time);
    // Both grabs are taken with the mouse on the time cell, one in bar-graph mode and one out of
    // it.
    const QImage hot = Grab();
    m_list.SetBarGraphMode(false);
    const QImage off = Grab();
    // Only the button's area differs between the grabs. The rest of the cell, with a 10-pixel band
    // at the top and the right cut off, is the same.
    EXPECT_NE(hot.copy(TPanelPodprogramu::AddButtonRect(cell)),
              off.copy(TPanelPodprogramu::AddButtonRect(cell)));
    EXPECT_EQ(hot.copy(cell.adjusted(0, 10, -10, 0)), off.copy(cell.adjusted(0, 10, -10, 0)));
}

TEST_F(StepCellGraphs, AddingAGraphScalesItToTheLimitsAndShowsItsControl) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    Show();
    m_list.SetBarGraphMode(true);
    // Each case gives a cell kind, the getter of that cell's graph, the graph's expected limits,
    // and the colour the cell shows once it has a graph.
    const struct {
        ECellKind kind;
        CPodprogramBarGraf* (*graph)(const CPodprogram&);
        int min;
        int max;
        QColor colour;
    } cases[] = {
        {ECellKind::Time,
         [](const CPodprogram& s) -> CPodprogramBarGraf* { return s.TimeBarGraf(); }, 0, 86340,
         QColor(255, 164, 164)},
        {ECellKind::ChamberT,
         [](const CPodprogram& s) -> CPodprogramBarGraf* { return s.ChamberTBarGraf(); }, 30, 300,
         QColor(245, 176, 73)},
        {ECellKind::Humidity,
         [](const CPodprogram& s) -> CPodprogramBarGraf* { return s.HumidityBarGraf(); }, 0, 100,
         QColor(183, 173, 239)},
    };
    int controls = 0;
    for (const auto& entry : cases) {
        // Cleared before each click, so IsModified proves that this click alone changed the
        // document.
        m_document.ClearModified();
        ClickAddButton(0, entry.kind);
        const CPodprogramBarGraf* graph = entry.graph(*step);
        ASSERT_NE(graph, nullptr) << int(entry.kind);
        EXPECT_EQ(graph->GetMin(), entry.min);
        EXPECT_EQ(graph->GetMax(), entry.max);
        EXPECT_TRUE(m_document.IsModified());
        TControlBarGraf* control = Cell(0, entry.kind)->BarGraphControl();
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->Graph(), graph);
        // Each new control is appended to the area's list, so the count grows by one per case and
        // the newest control is last.
        EXPECT_EQ(m_area.Controls().size(), size_t(++controls));
        EXPECT_EQ(m_area.Controls().back(), control);
        // The button is no focus target: the focus stays where it was.
        EXPECT_EQ(m_list.FocusedRow(), nullptr);
        EXPECT_FALSE(Cell(0, entry.kind)->ShowsAddButton(true));
        // The cell shows the graph's colour, in bar-graph mode only.
        MoveMouse(QPoint(m_list.width() - 5, 60));
        const QRect cell = m_list.CellRect(Row(0), Cell(0, entry.kind));
        EXPECT_EQ(Grab().pixelColor(cell.right() - 2, cell.bottom() - 2), entry.colour);
    }
    m_list.SetBarGraphMode(false);
    const QRect time = m_list.CellRect(Row(0), Cell(0, ECellKind::Time));
    // Out of bar-graph mode the time cell is white again despite its graph.
    EXPECT_EQ(Grab().pixelColor(time.right() - 2, time.bottom() - 2), QColor(Qt::white));
    SaveShot(Grab(), "bar-graph-cells-off");
}

TEST_F(StepCellGraphs, ACoreGraphReplacesATimeGraphAndTheirCellsFollow) {
    CPodprogram* step = AddStep(HOT_AIR, END_DELTA_T);
    // The step already has a time graph. Adding a core graph removes it, so the step ends with the
    // core graph alone.
    step->EnsureTimeBarGraf();
    Show();
    m_list.SetBarGraphMode(true);
    ClickAddButton(0, ECellKind::CoreT);
    EXPECT_NE(step->CoreT1BarGraf(), nullptr);
    EXPECT_EQ(step->TimeBarGraf(), nullptr);
    // A new core graph is scaled to 30..110.
    EXPECT_EQ(step->CoreT1BarGraf()->GetMin(), 30);
    EXPECT_EQ(step->CoreT1BarGraf()->GetMax(), 110);
}

TEST_F(StepCellGraphs, ExistingGraphsGetTheirControlsWhenTheProgramIsShown) {
    CPodprogram* first = AddStep(COMBI, END_CORE_PROBE1);
    first->EnsureCoreT1BarGraf()->SetName("Doneness");
    first->EnsureHumidityBarGraf();
    AddStep(HOT_AIR, END_TIME)->EnsureTimeBarGraf();
    AddStep(HOT_AIR, END_TIME);
    // Before anything is drawn: the rows of steps with graphs have made their cells.
    m_list.ShowProgram(m_program);
    EXPECT_EQ(m_area.Controls().size(), 3u);
    Show();
    ASSERT_EQ(m_area.Controls().size(), 3u);
    EXPECT_EQ(Cell(0, ECellKind::CoreT)->BarGraphControl()->Graph(), first->CoreT1BarGraf());
    EXPECT_EQ(Cell(0, ECellKind::Humidity)->BarGraphControl()->Graph(), first->HumidityBarGraf());
    EXPECT_NE(Cell(1, ECellKind::Time)->BarGraphControl(), nullptr);
    // Building controls for graphs already in the document does not mark it modified.
    EXPECT_FALSE(m_document.IsModified());

    // Showing another program takes the controls away.
    m_list.Clear();
    EXPECT_TRUE(m_area.Controls().isEmpty());
}

TEST_F(StepCellGraphs, ClosingAGraphGivesTheCellItsRowColourAndButtonBack) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    step->EnsureTimeBarGraf();
    Show();
    m_list.SetBarGraphMode(true);
    TPanelPodprogramu* time = Cell(0, ECellKind::Time);
    TControlBarGraf* control = time->BarGraphControl();
    ASSERT_NE(control, nullptr);
    // Closing removes the graph from the step, hides the control and marks the document modified.
    QTest::mouseClick(control->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(step->TimeBarGraf(), nullptr);
    EXPECT_TRUE(control->isHidden());
    EXPECT_TRUE(m_document.IsModified());
    const QRect cell = m_list.CellRect(Row(0), time);
    // The cell's lower-left pixel is white again, and the cell offers the add button once more.
    EXPECT_EQ(Grab().pixelColor(cell.left() + 2, cell.bottom() - 2), QColor(Qt::white));
    EXPECT_TRUE(time->ShowsAddButton(true));

    // Adding again makes a new control in place of the closed one.
    ClickAddButton(0, ECellKind::Time);
    ASSERT_NE(step->TimeBarGraf(), nullptr);
    EXPECT_NE(time->BarGraphControl(), nullptr);
    EXPECT_EQ(time->BarGraphControl()->Graph(), step->TimeBarGraf());
    // Still one control: the new one takes the closed one's place instead of being added beside
    // it.
    EXPECT_EQ(m_area.Controls().size(), 1u);
}

TEST_F(StepCellGraphs, LeavingCombiRetiresTheHumidityControl) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    step->EnsureHumidityBarGraf();
    Show();
    TControlBarGraf* control = Cell(0, ECellKind::Humidity)->BarGraphControl();
    ASSERT_NE(control, nullptr);
    // The step switches to hot air first, then the row follows with ChangeMode. After both, the
    // humidity graph is gone and the control is hidden with no graph.
    step->ApplyDefaults(HOT_AIR, END_TIME);
    Row(0)->ChangeMode(HOT_AIR);
    EXPECT_EQ(step->HumidityBarGraf(), nullptr);
    EXPECT_EQ(control->Graph(), nullptr);
    EXPECT_TRUE(control->isHidden());
}

TEST_F(StepCellGraphs, TheControlOfTheCellUnderTheMouseIsMarked) {
    AddStep(HOT_AIR, END_TIME)->EnsureChamberTBarGraf();
    Show();
    TControlBarGraf* control = Cell(0, ECellKind::ChamberT)->BarGraphControl();
    ASSERT_NE(control, nullptr);
    // The control's colour while its cell is not hovered, compared again after the mouse leaves.
    const QColor buttonFace = control->Color();
    MoveMouse(CellCentre(0, ECellKind::ChamberT));
    // Hovering the control's cell turns the control red.
    EXPECT_EQ(control->Color(), QColor(Qt::red));
    MoveMouse(CellCentre(0, ECellKind::Time));
    EXPECT_EQ(control->Color(), buttonFace);
}

} // namespace

namespace {

// What "Delete step" does to a step with bar graphs: the step and its graphs go first, then
// its row with the cells and their controls.
TEST_F(StepCellGraphs, AStepWithGraphsDeletedBeforeItsRowLeavesNothingBehind) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    // The time graph gets a labelled value at 600, so it carries content beyond its defaults.
    step->EnsureTimeBarGraf()->AddValue(600, "Rare");
    step->EnsureHumidityBarGraf();
    AddStep(HOT_AIR, END_TIME);
    Show();
    // Two controls, for the first step's time and humidity graphs.
    ASSERT_EQ(m_area.Controls().size(), 2u);
    TPodprogram* row = Row(0);
    // The mouse rests over a cell of the row about to be deleted, so the list's hover state points
    // into that row.
    MoveMouse(CellCentre(0, ECellKind::Time));
    // The step and its graphs go first, then the row widget with its cells and controls, the order
    // the test's heading gives for "Delete step".
    step->Delete();
    delete row;
    EXPECT_TRUE(m_area.Controls().isEmpty());
    EXPECT_EQ(m_list.RowCount(), 1);
    // A final grab paints the list after both deletions.
    Grab();
}

} // namespace
