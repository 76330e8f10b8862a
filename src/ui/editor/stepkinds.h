#pragma once

// The kinds of step the editor's "Add step" menu creates, and how a new step joins a program:
// a cook-and-hold step always stays the last step of its program.

#include "editor/documentkind.h"

#include <cstdint>

class CPodprogram;
class CProgram;

struct TStepKind {
    const char* action;  // the menu entry's object name
    const char* caption; // the menu entry's text
    uint8_t mode;        // mode and end kind whose defaults the new step takes
    uint8_t end;
};

// The menu's entries in their order: "End by time", "End by core probe", "Delta T",
// "Injection", "Pause", "Cook and Hold".
inline constexpr int kStepKindCount = 6;
extern const TStepKind kStepKinds[kStepKindCount];
// The last entry, which has rules of its own.
const TStepKind& CookAndHoldKind();

// Whether a document of the kind (a DocumentKind) offers the step kind: Solvek documents offer
// only steps ended by time or by the core probe.
bool StepKindOffered(const TStepKind& kind, uint8_t documentKind);

// Whether one of the program's steps ends by cook and hold.
bool HasCookAndHoldStep(const CProgram* program);

// Stores the chamber temperature a cook-and-hold step of the program derives from the steps
// before it (after a step before it came or went, the oven must get the derived value).
void StoreCookAndHoldChamberT(CProgram* program);

// Adds a step of the kind to the program with an empty name and the defaults of the kind's
// mode and end kind. A step goes in front of a last cook-and-hold step, so that one stays last.
// A cook-and-hold step is appended, but only to a program that has steps and none of its own
// kind. A cook-and-hold step's derived chamber temperature is stored. Returns the new step, or
// null when nothing was added.
CPodprogram* AddStepOfKind(CProgram* program, const TStepKind& kind);
