/*
 * Tests the step kind table and the helper that adds a step of a chosen kind to a program. Ends
 * walks a program's step chain to read off the end codes in order, and Kind looks up a table entry
 * by its end code. The tests check three things: each kind yields a nameless step with the
 * defaults of its mode and end, a cook-and-hold step is only ever the last one, and the document
 * kind filters which captions are offered.
 */
#include "editor/stepkinds.h"
#include "model/document.h"

#include <gtest/gtest.h>

namespace {

// The ends of the program's steps, first to last.
std::vector<int> Ends(const CProgram* program) {
    // Walks the chain from GetFirstStep through GetNext until nullptr, so a program with no steps
    // gives an empty vector.
    std::vector<int> ends;
    for (const CPodprogram* step = program->GetFirstStep(); step != nullptr;
         step = step->GetNext()) {
        ends.push_back(step->GetEnd());
    }
    return ends;
}

// Returns the first entry whose end matches. It throws when none does, so a test that asks for an
// absent end fails loudly instead of holding a bad reference.
const TStepKind& Kind(uint8_t end) {
    for (const TStepKind& kind : kStepKinds) {
        if (kind.end == end) {
            return kind;
        }
    }
    throw std::logic_error("no such kind");
}

TEST(StepKindsTest, EveryKindGivesANamelessStepWithTheDefaultsOfItsModeAndEnd) {
    for (const TStepKind& kind : kStepKinds) {
        SCOPED_TRACE(kind.caption);
        CProgramNodes document;
        CProgram* program = document.GetRoot()->AddProgram(NODE_PROGRAM);
        // A named step ahead of the new one lets the test check that the addition lands at index 1
        // and carries no name of its own.
        program->AddStep()->SetName("first");
        CPodprogram* step = AddStepOfKind(program, kind);
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(program->GetStep(1), step);
        // A parentless step given the same defaults is the reference, and Equals compares the
        // added step against it field by field.
        CPodprogram expected(nullptr);
        expected.ApplyDefaults(kind.mode, kind.end);
        EXPECT_TRUE(step->Equals(&expected));
        EXPECT_EQ(step->GetName(), "");
        EXPECT_EQ(step->GetMode(), kind.mode);
        EXPECT_EQ(step->GetEnd(), kind.end);
        EXPECT_TRUE(document.IsModified());
    }
    // The pause kind runs in hot air mode, while cook-and-hold runs in combi.
    EXPECT_EQ(Kind(END_PAUSE).mode, HOT_AIR);
    EXPECT_EQ(CookAndHoldKind().mode, COMBI);
    EXPECT_EQ(CookAndHoldKind().end, END_COOK_AND_HOLD);
}

TEST(StepKindsTest, CookAndHoldStaysTheLastStep) {
    CProgramNodes document;
    CProgram* program = document.GetRoot()->AddProgram(NODE_PROGRAM);
    // Not as the first step.
    EXPECT_EQ(AddStepOfKind(program, CookAndHoldKind()), nullptr);
    // The refused addition left nothing behind in the program.
    EXPECT_TRUE(program->HasNoSteps());
    CPodprogram* probe = AddStepOfKind(program, Kind(END_CORE_PROBE1));
    ASSERT_NE(probe, nullptr);
    // The core probe step's target of 68 is the value the hold step then picks up.
    probe->SetCoreT1(68);
    CPodprogram* hold = AddStepOfKind(program, CookAndHoldKind());
    ASSERT_NE(hold, nullptr);
    EXPECT_TRUE(HasCookAndHoldStep(program));
    // Its chamber temperature is the one it derives from the core probe's, and it is stored.
    EXPECT_EQ(hold->GetChamberT(), 68);
    // Only once.
    EXPECT_EQ(AddStepOfKind(program, CookAndHoldKind()), nullptr);
    // Every other kind goes in front of it.
    CPodprogram* time = AddStepOfKind(program, Kind(END_TIME));
    CPodprogram* pause = AddStepOfKind(program, Kind(END_PAUSE));
    // Time and pause were added after the hold step, yet both sit in front of it, so the hold step
    // is still last.
    EXPECT_EQ(Ends(program), (std::vector<int>{END_CORE_PROBE1, END_TIME, END_PAUSE,
                                               END_COOK_AND_HOLD}));
    // PreviousCount counts the steps ahead of a step: time stands at index 1 and pause at index 2.
    EXPECT_EQ(time->PreviousCount(), 1);
    EXPECT_EQ(pause->PreviousCount(), 2);
    EXPECT_EQ(document.StepCount(), 4);
    // Without one at the end, steps are appended.
    program->GetStep(3)->Delete();
    AddStepOfKind(program, Kind(END_INJECTION));
    EXPECT_EQ(Ends(program).back(), END_INJECTION);
    // With no program, no step is made.
    EXPECT_EQ(AddStepOfKind(nullptr, Kind(END_TIME)), nullptr);
}

TEST(StepKindsTest, SolvekDocumentsOfferTwoKinds) {
    const struct {
        uint8_t documentKind;
        std::vector<std::string> offered;
    } cases[] = {
        {1,
         {"End by time", "End by core probe", "Delta T", "Injection", "Pause", "Cook and Hold"}},
        {2, {"End by time", "End by core probe"}},
        // A document whose kind was never set keeps every entry.
        {0,
         {"End by time", "End by core probe", "Delta T", "Injection", "Pause", "Cook and Hold"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> offered;
        for (const TStepKind& kind : kStepKinds) {
            // Captions are gathered in table order, so each expected list follows the order of
            // kStepKinds.
            if (StepKindOffered(kind, c.documentKind)) {
                offered.push_back(kind.caption);
            }
        }
        // The document kind is cast to int because a uint8_t would otherwise print as a character.
        EXPECT_EQ(offered, c.offered) << int(c.documentKind);
    }
}

} // namespace
