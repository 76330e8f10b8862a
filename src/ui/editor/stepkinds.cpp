/*
 * Holds the table of step kinds the add-step menu offers and the rules for adding one to a
 * program. AddStepOfKind brackets its change in the document's BeginUpdate and EndUpdate. It
 * chooses to append or to insert so that a cook-and-hold step stays last. Then it gives the new
 * step its kind's defaults and has every cook-and-hold step store its derived chamber temperature.
 */
#include "editor/stepkinds.h"

#include "model/document.h"

const TStepKind kStepKinds[kStepKindCount] = {
    {"AddKrokUkonceniCasem", "End by time", HOT_AIR, END_TIME},
    {"AddKrokUkonceniJehlou", "End by core probe", HOT_AIR, END_CORE_PROBE1},
    {"AddKrokDeltaT", "Delta T", HOT_AIR, END_DELTA_T},
    {"AddKrokStrik", "Injection", HOT_AIR, END_INJECTION},
    {"AddKrokPauza", "Pause", HOT_AIR, END_PAUSE},
    {"AddCookAndHold", "Cook and Hold", COMBI, END_COOK_AND_HOLD},
};

const TStepKind& CookAndHoldKind() {
    // This relies on cook and hold being the table's last entry, so reordering kStepKinds changes
    // what this returns.
    return kStepKinds[kStepKindCount - 1];
}

bool StepKindOffered(const TStepKind& kind, uint8_t documentKind) {
    return documentKind != DOCUMENT_SOLVEK || kind.end == END_TIME || kind.end == END_CORE_PROBE1;
}

bool HasCookAndHoldStep(const CProgram* program) {
    for (const CPodprogram* step = program->GetFirstStep(); step != nullptr;
         step = step->GetNext()) {
        if (step->GetEnd() == END_COOK_AND_HOLD) {
            return true;
        }
    }
    return false;
}

void StoreCookAndHoldChamberT(CProgram* program) {
    for (CPodprogram* step = program->GetFirstStep(); step != nullptr; step = step->GetNext()) {
        if (step->GetEnd() == END_COOK_AND_HOLD) {
            // The call is made for its effect and its return value is dropped; only cook-and-hold
            // steps are touched.
            step->EffectiveChamberT();
        }
    }
}

CPodprogram* AddStepOfKind(CProgram* program, const TStepKind& kind) {
    if (program == nullptr) {
        return nullptr;
    }
    CPodprogram* step = nullptr;
    CProgramNodes* document = program->GetDocument();
    document->BeginUpdate();
    if (kind.end == END_COOK_AND_HOLD) {
        // Cook and hold cannot be a program's first step, and there is only one.
        if (!program->HasNoSteps() && !HasCookAndHoldStep(program)) {
            step = program->AddStep();
        }
    } else {
        const int count = program->StepCount();
        CPodprogram* last = program->GetStep(count - 1);
        // For example, steps time, pause, cook-and-hold give a count of 3, so InsertStep(2) puts
        // the new step in front of the cook-and-hold step, which stays last.
        step = last != nullptr && last->GetEnd() == END_COOK_AND_HOLD
                   ? program->InsertStep(count - 1)
                   : program->AddStep();
    }
    if (step != nullptr) {
        step->SetName(std::string());
        step->ApplyDefaults(kind.mode, kind.end);
        // This runs after the defaults are applied, so the stored temperature already counts the
        // new step.
        StoreCookAndHoldChamberT(program);
    }
    document->EndUpdate();
    return step;
}
