/*
 * Tests CPodprogram, one step of a program. It covers the limit table per mode and end kind
 * reached through LimitsFor, the defaults and clamping that setters apply, and how ApplyDefaults
 * differs from SetMode. It also covers flags the table allows or forbids, the cook-and-hold
 * chamber temperature derived from earlier steps, the bar graphs a step owns, and CopyFrom with
 * Equals. Values and ValuesOf gather the main settings into one comparable, printable record, so a
 * whole step is checked in one expectation. Steps built with nullptr stand alone; steps from
 * AddStep belong to a program, which the derived-chamber tests need in order to see earlier steps.
 */
#include "countingdocument.h"
#include "model/bargraf.h"
#include "model/document.h"

#include <gtest/gtest.h>

namespace {

// Field order matches the brace lists in the cases below, and ValuesOf fills the fields in that
// order.
struct Values {
    int mode, end, time, chamberT, coreT1, humidity, fan, deltaT;
    bool flap;
};

Values ValuesOf(const CPodprogram& s) {
    return {s.GetMode(),     s.GetEnd(),      s.GetTime(),   s.GetChamberT(), s.GetCoreT1(),
            s.GetHumidity(), s.GetFanSpeed(), s.GetDeltaT(), s.GetFlap()};
}

// Compares every field, so a whole-step expectation fails on any single difference; operator<<
// prints both records when it does.
bool operator==(const Values& a, const Values& b) {
    return a.mode == b.mode && a.end == b.end && a.time == b.time && a.chamberT == b.chamberT &&
           a.coreT1 == b.coreT1 && a.humidity == b.humidity && a.fan == b.fan &&
           a.deltaT == b.deltaT && a.flap == b.flap;
}

std::ostream& operator<<(std::ostream& os, const Values& v) {
    return os << "mode " << v.mode << " end " << v.end << " time " << v.time << " chamber "
              << v.chamberT << " core " << v.coreT1 << " humidity " << v.humidity << " fan "
              << v.fan << " deltaT " << v.deltaT << " flap " << v.flap;
}

TEST(Limits, LookupOutsideTheTableGivesNothing) {
    EXPECT_NE(LimitsFor(HOT_AIR, END_TIME), nullptr);
    EXPECT_NE(LimitsFor(STEAM, END_RESERVED), nullptr);
    // Modes -1 and 4 and end kinds 10 and -1 have no entry. int8_t(200) converts to a negative
    // value, which must also find nothing.
    for (auto [mode, end] : {std::pair{-1, 0}, {4, 0}, {1, 10}, {1, -1}, {1, int8_t(200)}}) {
        EXPECT_EQ(LimitsFor(int8_t(mode), int8_t(end)), nullptr) << mode << "/" << end;
    }
    // An entry can exist yet be marked invalid: the second core probe under hot air has valid and
    // beepAllowed false and a chamberTMax of 0.
    const CLimityRezimuPodprogramu* probe2 = LimitsFor(HOT_AIR, END_CORE_PROBE2);
    ASSERT_NE(probe2, nullptr);
    EXPECT_FALSE(probe2->valid);
    EXPECT_FALSE(probe2->beepAllowed);
    EXPECT_EQ(probe2->chamberTMax, 0);
}

TEST(Step, NewStepHasHotAirTimeDefaults) {
    CPodprogram step(nullptr);
    // A fresh step is hot air ending on time: time 1800, chamber 180, core 75, humidity 0, fan 4,
    // deltaT 50, with no flags set.
    EXPECT_EQ(ValuesOf(step), (Values{HOT_AIR, END_TIME, 1800, 180, 75, 0, 4, 50, false}));
    EXPECT_FALSE(step.GetFanTact() || step.GetPreheatCool() || step.GetE2() || step.GetBeep());
    EXPECT_EQ(step.GetWaterVolume(), 100);
    EXPECT_EQ(step.GetInjections(), 10);
    EXPECT_EQ(step.TimeBarGraf(), nullptr);
}

TEST(Step, SettersClampToTheLimitsOfModeAndEnd) {
    struct Case {
        uint8_t mode, end;
        void (CPodprogram::*set)(int32_t);
        int32_t (CPodprogram::*get)() const;
        int32_t in, stored;
    } cases[] = {
        {HOT_AIR, END_TIME, &CPodprogram::SetTime, &CPodprogram::GetTime, 100000, 86340},
        {HOT_AIR, END_TIME, &CPodprogram::SetTime, &CPodprogram::GetTime, -5, 0},
        {HOT_AIR, END_TIME, &CPodprogram::SetChamberT, &CPodprogram::GetChamberT, 10, 30},
        {STEAM, END_TIME, &CPodprogram::SetChamberT, &CPodprogram::GetChamberT, 250, 130},
        {HOT_AIR, END_TIME, &CPodprogram::SetHumidity, &CPodprogram::GetHumidity, 40, 0},
        {COMBI, END_TIME, &CPodprogram::SetHumidity, &CPodprogram::GetHumidity, 140, 100},
        {HOT_AIR, END_INJECTION, &CPodprogram::SetTime, &CPodprogram::GetTime, 1000, 900},
        {HOT_AIR, END_RACK_TIMING, &CPodprogram::SetTime, &CPodprogram::GetTime, 4000, 3599},
        {HOT_AIR, END_RACK_TIMING, &CPodprogram::SetChamberT, &CPodprogram::GetChamberT, 300, 280},
        {COMBI, END_COOK_AND_HOLD, &CPodprogram::SetTime, &CPodprogram::GetTime, 600, -1},
        {HOT_AIR, END_DELTA_T, &CPodprogram::SetDeltaT, &CPodprogram::GetDeltaT, 5, 20},
        {HOT_AIR, END_CORE_PROBE1, &CPodprogram::SetCoreT1, &CPodprogram::GetCoreT1, 150, 110},
    };
    // Limits depend on both mode and end kind, so each case first applies those defaults and then
    // sets an out-of-range value. For example, chamber 10 under hot air/time rises to 30, and 250
    // under steam falls to 130. Humidity under hot air is forced to 0, and cook-and-hold time
    // stays -1 whatever is given.
    for (const Case& c : cases) {
        CPodprogram step(nullptr);
        step.ApplyDefaults(c.mode, c.end);
        (step.*c.set)(c.in);
        EXPECT_EQ((step.*c.get)(), c.stored)
            << "mode " << int(c.mode) << " end " << int(c.end) << " in " << c.in;
    }

    // A pause has fan speed 0, and setting another speed leaves it at 0.
    CPodprogram pause(nullptr);
    pause.ApplyDefaults(HOT_AIR, END_PAUSE);
    EXPECT_EQ(pause.GetFanSpeed(), 0);
    pause.SetFanSpeed(3);
    EXPECT_EQ(pause.GetFanSpeed(), 0);

    // Water volume and injections are clamped without any ApplyDefaults: 5000 becomes 2400, and 0
    // injections become 1.
    CPodprogram water(nullptr);
    water.SetWaterVolume(5000);
    water.SetInjections(0);
    EXPECT_EQ(water.GetWaterVolume(), 2400);
    EXPECT_EQ(water.GetInjections(), 1);
}

TEST(Step, ApplyDefaultsResetsValuesWhileSetModeDoesNot) {
    struct Case {
        uint8_t fromMode, fromEnd, mode, end;
        Values expected;
    } cases[] = {
        {HOT_AIR, END_TIME, STEAM, END_TIME, {STEAM, END_TIME, 1800, 99, 75, 100, 4, 35, false}},
        // Steam is not valid for cook and hold: the end kind changes, the mode stays.
        {HOT_AIR,
         END_TIME,
         STEAM,
         END_COOK_AND_HOLD,
         {HOT_AIR, END_COOK_AND_HOLD, -1, 75, 0, 0, 1, 0, false}},
        {HOT_AIR,
         END_TIME,
         COMBI,
         END_COOK_AND_HOLD,
         {COMBI, END_COOK_AND_HOLD, -1, 75, 0, 5, 1, 0, false}},
        {HOT_AIR,
         END_TIME,
         HOT_AIR,
         END_RESERVED,
         {HOT_AIR, END_RESERVED, 900, 230, 0, 0, 4, 0, true}},
        {COMBI,
         END_TIME,
         HOT_AIR,
         END_INJECTION,
         {HOT_AIR, END_INJECTION, 30, 180, 75, 0, 4, 50, false}},
        // No entry for end kind 10: nothing changes.
        {HOT_AIR, END_TIME, HOT_AIR, 10, {HOT_AIR, END_TIME, 1800, 180, 75, 0, 4, 50, false}},
    };
    // Applying defaults twice shows that the second call replaces every value, not only those the
    // first call set. Where the mode is not valid for the new end kind (steam with cook and hold),
    // the end kind changes and the mode is kept. End kind 10 has no entry and changes nothing.
    for (const Case& c : cases) {
        CPodprogram step(nullptr);
        step.ApplyDefaults(c.fromMode, c.fromEnd);
        step.ApplyDefaults(c.mode, c.end);
        EXPECT_EQ(ValuesOf(step), c.expected) << int(c.mode) << "/" << int(c.end);
    }

    // SetMode changes only the mode. Hot air's chamber 180 stays although steam would clamp a set
    // value to 130, the flap stays on, and mode 0 is refused.
    CPodprogram step(nullptr);
    step.SetFlap(true);
    step.SetMode(STEAM);
    EXPECT_EQ(step.GetMode(), STEAM);
    EXPECT_EQ(step.GetChamberT(), 180); // no re-clamping
    EXPECT_TRUE(step.GetFlap());
    step.SetMode(0);
    EXPECT_EQ(step.GetMode(), STEAM);
}

TEST(Step, FlagsOnlySwitchOnWhereAllowed) {
    CPodprogram steam(nullptr);
    // Flags are checked against the current mode and end kind: steam forbids the flap but allows
    // beep, and cook and hold forbids preheat/cool.
    steam.ApplyDefaults(STEAM, END_TIME);
    steam.SetFlap(true);
    EXPECT_FALSE(steam.GetFlap());
    steam.SetBeep(true);
    EXPECT_TRUE(steam.GetBeep());

    CPodprogram hold(nullptr);
    hold.ApplyDefaults(COMBI, END_COOK_AND_HOLD);
    hold.SetPreheatCool(true);
    EXPECT_FALSE(hold.GetPreheatCool());

    // A step that reached an end kind without an entry keeps every value.
    CPodprogram odd(nullptr);
    // The flap is switched on while still allowed. After SetEnd(12) reaches an end kind with no
    // entry, setters change nothing: the flap stays on and time stays 1800.
    odd.SetFlap(true);
    odd.SetEnd(12);
    odd.SetFlap(false);
    odd.SetTime(5);
    EXPECT_TRUE(odd.GetFlap());
    EXPECT_EQ(odd.GetTime(), 1800);
}

TEST(Step, CookAndHoldChamberFollowsThePreviousSteps) {
    struct Case {
        int prevEnd; // -1: no previous step
        int prevCoreT1, prevChamberT;
        int expected;
    } cases[] = {
        {-1, 0, 0, 75},         {END_CORE_PROBE1, 68, 200, 68}, {END_CORE_PROBE1, 95, 200, 75},
        {END_TIME, 60, 65, 65}, {END_TIME, 60, 40, 50}, // clamped to the cook-and-hold minimum
    };
    // Each case builds a fresh program with an optional earlier hot-air step followed by a
    // cook-and-hold step. After a core-probe step the hold takes that step's core target (68 stays
    // 68, 95 gives 75). After a time step it takes that step's chamber: 65 stays, and 40 is lifted
    // to the minimum 50.
    for (const Case& c : cases) {
        CProgramNodes doc;
        CProgram* program = doc.GetRoot()->AddProgram(NODE_PROGRAM);
        if (c.prevEnd >= 0) {
            CPodprogram* prev = program->AddStep();
            prev->ApplyDefaults(HOT_AIR, uint8_t(c.prevEnd));
            prev->SetCoreT1(c.prevCoreT1);
            prev->SetChamberT(c.prevChamberT);
        }
        CPodprogram* hold = program->AddStep();
        hold->ApplyDefaults(COMBI, END_COOK_AND_HOLD);
        // EffectiveChamberT also stores the derived value, which GetChamberT then reads back.
        EXPECT_EQ(hold->EffectiveChamberT(), c.expected) << c.prevEnd << " " << c.prevCoreT1;
        EXPECT_EQ(hold->GetChamberT(), c.expected);
    }
}

TEST(Step, LongRunOfCookAndHoldStepsIsWorkedThroughWithoutRecursion) {
    CProgramNodes doc;
    CProgram* program = doc.GetRoot()->AddProgram(NODE_PROGRAM);
    // One core-probe step at 62 is followed by 200000 cook-and-hold steps. The last step's value
    // must be traced back through all of them, and that one call also stores 62 in the steps
    // between, as step 100 shows.
    CPodprogram* probe = program->AddStep();
    probe->ApplyDefaults(HOT_AIR, END_CORE_PROBE1);
    probe->SetCoreT1(62);
    CPodprogram* last = nullptr;
    for (int i = 0; i < 200000; ++i) {
        last = program->AddStep();
        last->ApplyDefaults(COMBI, END_COOK_AND_HOLD);
    }
    EXPECT_EQ(last->EffectiveChamberT(), 62);
    EXPECT_EQ(program->GetStep(100)->GetChamberT(), 62);
    EXPECT_EQ(doc.StepCount(), 200001);
}

TEST(Step, ReadingTheDerivedChamberStoresNothingAndStoringChangesOnlyWhatDiffers) {
    // CountingDocument counts change notifications in changes; together with IsModified this shows
    // whether a call wrote anything.
    CountingDocument doc;
    CProgram* program = doc.GetRoot()->AddProgram(NODE_PROGRAM);
    CPodprogram* roast = program->AddStep();
    roast->ApplyDefaults(HOT_AIR, END_TIME);
    roast->SetChamberT(60);
    CPodprogram* hold = program->AddStep();
    hold->ApplyDefaults(COMBI, END_COOK_AND_HOLD); // stores the default 75
    CPodprogram* hold2 = program->AddStep();
    hold2->ApplyDefaults(COMBI, END_COOK_AND_HOLD);
    // The bar graph is created before the counters are reset, so its creation is not counted
    // below.
    const CPodprogramBarGraf* graph = hold2->EnsureChamberTBarGraf();
    doc.ClearModified();
    doc.changes = 0;

    // A view reads the derived values again and again: nothing is stored or announced.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hold->DerivedChamberT(), 60);
        EXPECT_EQ(hold2->DerivedChamberT(), 60);
        EXPECT_EQ(graph->StepValue(), 60);
    }
    // hold still stores 75 while its derived value is 60, so the stored and derived values now
    // differ.
    EXPECT_EQ(hold->GetChamberT(), 75);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.changes, 0);

    // Storing brings the whole run in line once; a second time finds nothing to change.
    EXPECT_EQ(hold2->EffectiveChamberT(), 60);
    // One EffectiveChamberT on the last step of the run also rewrote the earlier hold step.
    EXPECT_EQ(hold->GetChamberT(), 60);
    EXPECT_EQ(hold2->GetChamberT(), 60);
    EXPECT_TRUE(doc.IsModified());
    doc.ClearModified();
    doc.changes = 0;
    EXPECT_EQ(hold2->EffectiveChamberT(), 60);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.changes, 0);

    // A value below the step's limits is clamped the way storing clamps it, so a stored 50
    // counts as in line with a derived 40.
    roast->SetChamberT(40);
    doc.ClearModified();
    // The derived 40 is below the cook-and-hold minimum and is reported as 50. The second
    // EffectiveChamberT finds the stored 50 equal and writes nothing.
    EXPECT_EQ(hold2->DerivedChamberT(), 50);
    EXPECT_EQ(hold2->EffectiveChamberT(), 50);
    doc.ClearModified();
    EXPECT_EQ(hold2->EffectiveChamberT(), 50);
    EXPECT_FALSE(doc.IsModified());
}

TEST(Step, TimeAndCoreBarGraphsExcludeEachOther) {
    CPodprogram step(nullptr);
    // Ensuring the time graph drops the core graph, and ensuring the core graph drops the time
    // graph.
    step.EnsureCoreT1BarGraf()->SetName("core");
    step.EnsureTimeBarGraf();
    EXPECT_NE(step.TimeBarGraf(), nullptr);
    EXPECT_EQ(step.CoreT1BarGraf(), nullptr);
    step.EnsureCoreT1BarGraf();
    EXPECT_EQ(step.TimeBarGraf(), nullptr);

    CPodprogram combi(nullptr);
    // The combi step's humidity graph is dropped when the mode switches to steam.
    combi.ApplyDefaults(COMBI, END_TIME);
    combi.EnsureHumidityBarGraf();
    combi.SetMode(STEAM);
    EXPECT_EQ(combi.HumidityBarGraf(), nullptr);
}

TEST(Step, CopyFromCopiesEverythingAndEqualsIgnoresBarGraphs) {
    CProgramNodes doc;
    CProgram* program = doc.GetRoot()->AddProgram(NODE_PROGRAM);
    // The source has a name, extra settings and a humidity graph with one value; the target has
    // only a chamber graph, so the two differ at first.
    CPodprogram* source = program->AddStep();
    source->ApplyDefaults(COMBI, END_INJECTION);
    source->SetName("Steam shot");
    source->SetHumidity(80);
    source->SetE2(true);
    source->SetWaterVolume(300);
    source->SetInjections(4);
    source->EnsureHumidityBarGraf()->AddValue(60, "moist");
    CPodprogram* target = program->AddStep();
    target->EnsureChamberTBarGraf();
    EXPECT_FALSE(target->Equals(source));

    // CopyFrom also copies the bar graphs: the target's chamber graph is gone, and the humidity
    // graph arrives with its named value.
    target->CopyFrom(source);
    EXPECT_TRUE(target->Equals(source));
    EXPECT_EQ(ValuesOf(*target), ValuesOf(*source));
    EXPECT_EQ(target->GetWaterVolume(), 300);
    EXPECT_EQ(target->GetInjections(), 4);
    EXPECT_EQ(target->ChamberTBarGraf(), nullptr);
    ASSERT_NE(target->HumidityBarGraf(), nullptr);
    EXPECT_EQ(target->HumidityBarGraf()->ValueAt(0)->GetN(), "moist");

    // Equals ignores the graphs: removing the copied one leaves the steps equal, and only the name
    // change makes them differ.
    target->HumidityBarGraf()->Remove();
    EXPECT_TRUE(target->Equals(source));
    target->SetName("other");
    EXPECT_FALSE(target->Equals(source));
}

} // namespace
