// Pictures of the step list for the eye: every end kind, modes, bar-graph mode.

#include "steplistfixture.h"

namespace {

using StepShots = StepListFixture;

// One step of each end kind, so a single shot shows every end kind's cells side by side; the two
// steps after the loop add the combi and steam modes at a time end.
TEST_F(StepShots, EveryEndKind) {
    for (uint8_t end : {END_TIME, END_DELTA_T, END_COOK_AND_HOLD, END_CORE_PROBE1, END_CORE_PROBE2,
                        END_INJECTION, END_PAUSE, END_RACK_TIMING, END_PREHEATING}) {
        // Cook-and-hold steps are made in combi mode, every other end kind in hot air.
        AddStep(end == END_COOK_AND_HOLD ? COMBI : HOT_AIR, end)->SetName("Step name");
    }
    AddStep(COMBI, END_TIME)->SetName("Combi");
    AddStep(STEAM, END_TIME)->SetName("Steam");
    Show(760, 320);
    SaveShot(Grab(), "every-end-kind");
}

} // namespace

namespace {

TEST_F(StepShots, OpenBoxesAndTheAddButton) {
    AddStep(COMBI, END_TIME)->EnsureChamberTBarGraf();
    AddStep(HOT_AIR, END_INJECTION)->SetWaterVolume(2400);
    AddStep(HOT_AIR, END_CORE_PROBE1)->SetName("A name longer than the name cell is wide");
    Show(700, 100);
    m_list.SetBarGraphMode(true);
    // The mouse rests right of and above the centre of the first step's time cell, where the
    // add-button shot is taken.
    MoveMouse(CellCentre(0, ECellKind::Time) + QPoint(25, -8));
    SaveShot(Grab(), "add-button");
    // Each editor must open before its shot, so a failed open stops the test rather than saving a
    // picture without its box.
    ASSERT_NE(OpenEditor(1, ECellKind::WaterVolume), nullptr);
    SaveShot(Grab(), "water-volume-box");
    ASSERT_NE(OpenEditor(0, ECellKind::Time), nullptr);
    SaveShot(Grab(), "time-box");
    ASSERT_NE(OpenEditor(2, ECellKind::Name), nullptr);
    SaveShot(Grab(), "name-box");
}

} // namespace
