// Pictures of the step list for the eye: every end kind, modes, bar-graph mode.

#include "steplistfixture.h"

namespace {

using StepShots = StepListFixture;

TEST_F(StepShots, EveryEndKind) {
    for (uint8_t end : {END_TIME, END_DELTA_T, END_COOK_AND_HOLD, END_CORE_PROBE1, END_CORE_PROBE2,
                        END_INJECTION, END_PAUSE, END_RACK_TIMING, END_PREHEATING}) {
        AddStep(end == END_COOK_AND_HOLD ? COMBI : HOT_AIR, end)->SetName("Step name");
    }
    AddStep(COMBI, END_TIME)->SetName("Combi");
    AddStep(STEAM, END_TIME)->SetName("Steam");
    Show(760, 320);
    SaveShot(Grab(), "every-end-kind");
}

} // namespace
