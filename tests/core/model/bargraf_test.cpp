/*
 * Tests the bar-graph scales attached to a program step: how each kind clamps its minimum and
 * maximum, which setters mark the document modified, CopyFrom, and ApplyToStep writing a chosen
 * value back into the step. Every test builds a fresh Fixture: a counting document with one
 * program and one step. The step's defaults come from ApplyDefaults, and a scale is created on
 * demand by the step's Ensure methods before it is used.
 */
#include "countingdocument.h"

#include <gtest/gtest.h>

namespace {

// A program with one step of the given kind; the document counts notifications.
struct Fixture {
    CountingDocument doc;
    // The members initialise in declaration order; the document must exist before the program is
    // added to its root, and the program before its step.
    CProgram* program = doc.GetRoot()->AddProgram(NODE_PROGRAM);
    CPodprogram* step = program->AddStep();
};

// The expected bounds in the table work out like this. Humidity runs 0 to 100, so SetMin(150) and
// SetMax(150) both land on 100. Core cannot go below 30, so SetMax(5) gives 30 and pulls the
// minimum of 40 down to 30. For time the maximum 200000 is kept, but a minimum of 100000 is
// clamped to 86340. SetMin(100) above a maximum of 50 raises the maximum to 100.
TEST(BarGraf, BoundsAreClampedAndKeepMinBelowMax) {
    enum Kind { Time, Chamber, Core, Humidity };
    struct Case {
        Kind kind;
        uint8_t mode;
        bool setMinFirst;
        int first, second;
        int min, max;
    } cases[] = {
        {Humidity, COMBI, true, 150, 150, 100, 100}, // SetMin(150) on 0..100
        {Core, HOT_AIR, true, 40, 5, 30, 30}, // SetMax below min lowers min (30 is the limit)
        {Core, HOT_AIR, true, 40, 60, 40, 60},
        {Chamber, HOT_AIR, false, 400, 20, 30, 300},           // SetMax(400) then SetMin(20)
        {Time, HOT_AIR, false, 200000, 100000, 86340, 200000}, // max not clamped, min clamped
        {Time, HOT_AIR, false, 50, 100, 100, 100},             // min above max raises max
    };
    for (const Case& c : cases) {
        Fixture f;
        f.step->ApplyDefaults(c.mode, END_TIME);
        CPodprogramBarGraf* graf = nullptr;
        switch (c.kind) {
        case Time:
            graf = f.step->EnsureTimeBarGraf();
            break;
        case Chamber:
            graf = f.step->EnsureChamberTBarGraf();
            break;
        case Core:
            graf = f.step->EnsureCoreT1BarGraf();
            break;
        case Humidity:
            graf = f.step->EnsureHumidityBarGraf();
            break;
        }
        if (c.setMinFirst) {
            graf->SetMin(c.first);
            graf->SetMax(c.second);
        } else {
            graf->SetMax(c.first);
            graf->SetMin(c.second);
        }
        EXPECT_EQ(graf->GetMin(), c.min) << c.kind << " " << c.first << " " << c.second;
        EXPECT_EQ(graf->GetMax(), c.max) << c.kind << " " << c.first << " " << c.second;
    }
}

// Bounds do not count as changes, but names and value texts do: they mark both the document and
// the program. Setting the same name or value again marks nothing. Clearing the document also
// clears the scale's own flag, and out-of-range ValueAt returns null.
TEST(BarGraf, OnlyTextsAndValuesMarkTheDocumentModified) {
    Fixture f;
    CPodprogramBarGraf* graf = f.step->EnsureChamberTBarGraf();
    f.doc.ClearModified();
    graf->SetMin(100);
    graf->SetMax(200);
    EXPECT_FALSE(f.doc.IsModified());
    EXPECT_FALSE(graf->IsModified());

    graf->SetName("Roast");
    EXPECT_TRUE(f.doc.IsModified());
    EXPECT_TRUE(f.program->IsChanged());
    f.doc.ClearModified();
    EXPECT_FALSE(graf->IsModified());

    graf->SetName("Roast");
    EXPECT_FALSE(f.doc.IsModified());
    CPodprogramBarGrafValue* value = graf->AddValue(150, "medium");
    f.doc.ClearModified();
    value->SetV(150);
    EXPECT_FALSE(f.doc.IsModified());
    value->SetN("well done");
    EXPECT_TRUE(f.doc.IsModified());
    value->Delete();
    EXPECT_EQ(graf->ValueCount(), 0);
    EXPECT_EQ(graf->ValueAt(0), nullptr);
    EXPECT_EQ(graf->ValueAt(-1), nullptr);
}

// Copying from itself must keep both values, neither cleared nor doubled. Copying into the target
// replaces its "old" value, giving 2 values rather than 3.
TEST(BarGraf, CopyFromMirrorsTheOtherAndIgnoresItself) {
    Fixture f;
    CPodprogramBarGraf* source = f.step->EnsureCoreT1BarGraf();
    source->SetMin(40);
    source->SetMax(90);
    source->SetMinCaption("raw");
    source->SetMaxCaption("done");
    source->SetName("Core");
    source->AddValue(55, "rare");
    source->AddValue(70, "medium");
    source->CopyFrom(source);
    EXPECT_EQ(source->ValueCount(), 2);

    CPodprogram* other = f.program->AddStep();
    CPodprogramBarGraf* target = other->EnsureCoreT1BarGraf();
    target->AddValue(1, "old");
    target->CopyFrom(source);
    EXPECT_EQ(target->GetMin(), 40);
    EXPECT_EQ(target->GetMax(), 90);
    EXPECT_EQ(target->GetMinCaption(), "raw");
    EXPECT_EQ(target->GetMaxCaption(), "done");
    EXPECT_EQ(target->GetName(), "Core");
    ASSERT_EQ(target->ValueCount(), 2);
    EXPECT_EQ(target->ValueAt(1)->GetV(), 70);
    EXPECT_EQ(target->ValueAt(1)->GetN(), "medium");
}

// ApplyToStep(70) writes 70 into its own step only; the first step keeps 60. The chamber
// temperature of 50 is below 70 - 15 = 55, so it is raised to 70 + 15 = 85. A value above the
// scale is clamped first: 500 becomes 100. For the chamber scale, 220 leaves the flap set while
// 180 clears it, and StepValue then reads back 180.
TEST(BarGraf, ApplyToStepWritesTheStepAndItsNeighbours) {
    Fixture f;
    f.step->ApplyDefaults(HOT_AIR, END_CORE_PROBE1);
    CPodprogram* step = f.program->AddStep();
    step->ApplyDefaults(HOT_AIR, END_CORE_PROBE1);
    step->SetChamberT(50);
    CPodprogramBarGraf* core = step->EnsureCoreT1BarGraf();
    core->SetMin(0);
    core->SetMax(100);
    core->ApplyToStep(70);
    EXPECT_EQ(step->GetCoreT1(), 70);
    EXPECT_EQ(f.step->GetCoreT1(), 60);
    EXPECT_EQ(step->GetChamberT(), 85); // was below 70 - 15
    core->ApplyToStep(500);             // clamped to the scale first
    EXPECT_EQ(step->GetCoreT1(), 100);

    CPodprogramBarGraf* chamber = f.step->EnsureChamberTBarGraf();
    chamber->SetMin(100);
    chamber->SetMax(250);
    f.step->SetFlap(true);
    chamber->ApplyToStep(220);
    EXPECT_TRUE(f.step->GetFlap());
    chamber->ApplyToStep(180);
    EXPECT_EQ(f.step->GetChamberT(), 180);
    EXPECT_FALSE(f.step->GetFlap());
    EXPECT_EQ(chamber->StepValue(), 180);
}

} // namespace
