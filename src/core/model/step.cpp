/*
 * Holds one program step: its name, mode, end kind, set values, flags and up to four bar graphs,
 * linked to its neighbours through m_prev and m_next. Setters clamp or refuse values using the
 * limits entry for the current mode and end kind, then mark the step, and through it its program,
 * changed. A step counts itself in its document from construction until destruction and unlinks
 * itself from its program when destroyed. Cook-and-hold steps derive their chamber temperature
 * from the step before them, worked out over their whole run in one loop.
 */
#include "model/step.h"

#include "model/document.h"
#include "model/program.h"

#include <algorithm>
#include <vector>

namespace {

// These are fixed clamp ranges for water volume (0 up to this value) and for injections (the next
// two constants); they do not depend on mode or end kind.
constexpr int32_t kWaterVolumeMax = 2400;
constexpr int32_t kInjectionsMin = 1;
constexpr int32_t kInjectionsMax = 20;
// This is the ceiling for a derived cook-and-hold chamber temperature, and the whole value for a
// run that starts the program.
constexpr int32_t kCookAndHoldChamberT = 75;

} // namespace

// The step counts itself in the document for its whole life, then ApplyDefaults gives it hot-air,
// time-end values through the normal setters.
CPodprogram::CPodprogram(CProgramNodes* document) : m_document(document) {
    if (m_document != nullptr) {
        ++m_document->m_stepCount;
    }
    ApplyDefaults(HOT_AIR, END_TIME);
}

// Unlinking comes first, while the step is still whole; the count then drops by the one added at
// construction, and the bar graphs go last.
CPodprogram::~CPodprogram() {
    if (m_program != nullptr) {
        m_program->UnlinkStep(this);
    }
    if (m_document != nullptr) {
        --m_document->m_stepCount;
    }
    DestroyBarGrafs();
}

void CPodprogram::DestroyBarGrafs() {
    delete m_timeBarGraf;
    delete m_chamberTBarGraf;
    delete m_coreT1BarGraf;
    delete m_humidityBarGraf;
    m_timeBarGraf = nullptr;
    m_chamberTBarGraf = nullptr;
    m_coreT1BarGraf = nullptr;
    m_humidityBarGraf = nullptr;
}

// The step's position in its program, counted by walking back: 0 for the first step, 2 for the
// third, with the cost growing with the position.
int CPodprogram::PreviousCount() const {
    int count = 0;
    for (const CPodprogram* step = m_prev; step != nullptr; step = step->m_prev) {
        ++count;
    }
    return count;
}

void CPodprogram::Delete() {
    // The program is kept in a local because this object no longer exists after delete; the
    // program is told of the change afterwards.
    CProgram* program = m_program;
    delete this;
    if (program != nullptr) {
        program->MarkChanged();
    }
}

void CPodprogram::MarkChanged() {
    m_changed = true;
    if (m_program != nullptr) {
        m_program->MarkChanged();
    }
}

void CPodprogram::ClearChanged() {
    // Only the step's flag and the flags of its existing bar graphs are cleared; the program's
    // flag is left as it is.
    m_changed = false;
    for (CPodprogramBarGraf* graf : {static_cast<CPodprogramBarGraf*>(m_timeBarGraf),
                                     static_cast<CPodprogramBarGraf*>(m_chamberTBarGraf),
                                     static_cast<CPodprogramBarGraf*>(m_coreT1BarGraf),
                                     static_cast<CPodprogramBarGraf*>(m_humidityBarGraf)}) {
        if (graf != nullptr) {
            graf->ClearModified();
        }
    }
}

void CPodprogram::CopyFrom(const CPodprogram* source) {
    if (source == nullptr || source == this) {
        return;
    }
    // The copy runs between BeginUpdate and EndUpdate, and every field goes through its setter and
    // so through the limits of this step's current mode and end kind.
    if (m_document != nullptr) {
        m_document->BeginUpdate();
    }
    SetName(source->m_name);
    // The mode is set before the end kind, so SetMode checks the source's mode against this step's
    // current end kind.
    SetMode(source->m_mode);
    SetEnd(source->m_end);
    SetTime(source->m_time);
    SetChamberT(source->m_chamberT);
    SetCoreT1(source->m_coreT1);
    SetHumidity(source->m_humidity);
    SetFanSpeed(source->m_fanSpeed);
    SetDeltaT(source->m_deltaT);
    SetFlap(source->m_flap);
    SetFanTact(source->m_fanTact);
    SetPreheatCool(source->m_preheatCool);
    SetE2(source->m_e2);
    SetBeep(source->m_beep);
    // Each graph is copied into an existing or newly created graph of this step, or removed when
    // the source has none; creating a time graph removes a core-probe graph, and the other way
    // round.
    if (source->m_timeBarGraf != nullptr) {
        EnsureTimeBarGraf()->CopyFrom(source->m_timeBarGraf);
    } else if (m_timeBarGraf != nullptr) {
        m_timeBarGraf->Remove();
    }
    if (source->m_chamberTBarGraf != nullptr) {
        EnsureChamberTBarGraf()->CopyFrom(source->m_chamberTBarGraf);
    } else if (m_chamberTBarGraf != nullptr) {
        m_chamberTBarGraf->Remove();
    }
    if (source->m_coreT1BarGraf != nullptr) {
        EnsureCoreT1BarGraf()->CopyFrom(source->m_coreT1BarGraf);
    } else if (m_coreT1BarGraf != nullptr) {
        m_coreT1BarGraf->Remove();
    }
    if (source->m_humidityBarGraf != nullptr) {
        EnsureHumidityBarGraf()->CopyFrom(source->m_humidityBarGraf);
    } else if (m_humidityBarGraf != nullptr) {
        m_humidityBarGraf->Remove();
    }
    SetWaterVolume(source->m_waterVolume);
    SetInjections(source->m_injections);
    if (m_document != nullptr) {
        m_document->EndUpdate();
    }
}

// Only the name and the set values are compared; bar graphs and change flags are not.
bool CPodprogram::Equals(const CPodprogram* other) const {
    if (other == this) {
        return true;
    }
    return other != nullptr && m_name == other->m_name && m_mode == other->m_mode &&
           m_time == other->m_time && m_chamberT == other->m_chamberT &&
           m_coreT1 == other->m_coreT1 && m_humidity == other->m_humidity &&
           m_fanSpeed == other->m_fanSpeed && m_end == other->m_end &&
           m_deltaT == other->m_deltaT && m_flap == other->m_flap &&
           m_fanTact == other->m_fanTact && m_preheatCool == other->m_preheatCool &&
           m_e2 == other->m_e2 && m_beep == other->m_beep &&
           m_waterVolume == other->m_waterVolume && m_injections == other->m_injections;
}

void CPodprogram::SetName(const std::string& name) {
    m_name = name;
    MarkChanged();
}

void CPodprogram::SetMode(uint8_t mode) {
    const CLimityRezimuPodprogramu* limits = LimitsFor(int8_t(mode), int8_t(m_end));
    // A mode is refused when the limits table has no valid entry for it with the current end kind,
    // and then nothing changes.
    if (limits == nullptr || !limits->valid || mode == m_mode) {
        return;
    }
    m_mode = mode;
    if (m_mode != COMBI && m_humidityBarGraf != nullptr) {
        m_humidityBarGraf->Remove();
    }
    MarkChanged();
}

void CPodprogram::SetEnd(uint8_t end) {
    // The end kind is stored as given, with no limits check and no reclamping of the set values.
    if (end != m_end) {
        m_end = end;
        MarkChanged();
    }
}

const CLimityRezimuPodprogramu* CPodprogram::Limits() const {
    return LimitsFor(int8_t(m_mode), int8_t(m_end));
}

namespace {

// Stores v clamped to lo .. hi into `field` unless v equals the stored value; returns whether
// it stored (the step then counts as changed even when clamping gave the old value).
template <typename T> bool StoreClamped(T& field, int32_t v, int32_t lo, int32_t hi) {
    if (v == int32_t(field)) {
        return false;
    }
    field = T(ClampTo(v, lo, hi));
    return true;
}

} // namespace

// min and max are member pointers into the limits entry, so one template serves every limited
// value; when there is no entry for the current mode and end kind, nothing is stored.
template <typename T, typename L>
void CPodprogram::SetLimited(T& field, int32_t v, L CLimityRezimuPodprogramu::*min,
                             L CLimityRezimuPodprogramu::*max) {
    const CLimityRezimuPodprogramu* limits = Limits();
    if (limits != nullptr && StoreClamped(field, v, limits->*min, limits->*max)) {
        MarkChanged();
    }
}

// Turning a flag on requires the limits entry to allow it; turning it off is accepted whenever an
// entry exists.
void CPodprogram::SetFlag(bool& field, bool on, bool CLimityRezimuPodprogramu::*allowed) {
    const CLimityRezimuPodprogramu* limits = Limits();
    if (limits == nullptr || on == field || (on && !(limits->*allowed))) {
        return;
    }
    field = on;
    MarkChanged();
}

void CPodprogram::SetTime(int32_t v) {
    SetLimited(m_time, v, &CLimityRezimuPodprogramu::timeMin, &CLimityRezimuPodprogramu::timeMax);
}

void CPodprogram::SetChamberT(int32_t v) {
    SetLimited(m_chamberT, v, &CLimityRezimuPodprogramu::chamberTMin,
               &CLimityRezimuPodprogramu::chamberTMax);
}

void CPodprogram::SetCoreT1(int32_t v) {
    SetLimited(m_coreT1, v, &CLimityRezimuPodprogramu::coreT1Min,
               &CLimityRezimuPodprogramu::coreT1Max);
}

void CPodprogram::SetHumidity(int32_t v) {
    SetLimited(m_humidity, v, &CLimityRezimuPodprogramu::humidityMin,
               &CLimityRezimuPodprogramu::humidityMax);
}

void CPodprogram::SetFanSpeed(int32_t v) {
    SetLimited(m_fanSpeed, v, &CLimityRezimuPodprogramu::fanSpeedMin,
               &CLimityRezimuPodprogramu::fanSpeedMax);
}

void CPodprogram::SetDeltaT(int32_t v) {
    SetLimited(m_deltaT, v, &CLimityRezimuPodprogramu::deltaTMin,
               &CLimityRezimuPodprogramu::deltaTMax);
}

void CPodprogram::SetFlap(bool on) {
    SetFlag(m_flap, on, &CLimityRezimuPodprogramu::flapAllowed);
}

void CPodprogram::SetFanTact(bool on) {
    SetFlag(m_fanTact, on, &CLimityRezimuPodprogramu::fanTactAllowed);
}

void CPodprogram::SetPreheatCool(bool on) {
    SetFlag(m_preheatCool, on, &CLimityRezimuPodprogramu::preheatCoolAllowed);
}

void CPodprogram::SetE2(bool on) {
    SetFlag(m_e2, on, &CLimityRezimuPodprogramu::e2Allowed);
}

void CPodprogram::SetBeep(bool on) {
    SetFlag(m_beep, on, &CLimityRezimuPodprogramu::beepAllowed);
}

void CPodprogram::SetWaterVolume(int32_t v) {
    // Example: v = 3000 stores kWaterVolumeMax, and v = -5 stores 0.
    if (StoreClamped(m_waterVolume, v, 0, kWaterVolumeMax)) {
        MarkChanged();
    }
}

void CPodprogram::SetInjections(int32_t n) {
    // Example: n = 0 stores 1, and n = 25 stores 20.
    if (StoreClamped(m_injections, n, kInjectionsMin, kInjectionsMax)) {
        MarkChanged();
    }
}

int32_t CPodprogram::LimitOrZero(int32_t CLimityRezimuPodprogramu::*field) const {
    const CLimityRezimuPodprogramu* limits = Limits();
    return limits != nullptr ? limits->*field : 0;
}

CPodprogramBarGrafCas* CPodprogram::EnsureTimeBarGraf() {
    if (m_timeBarGraf == nullptr) {
        // Creating a time graph removes any core-probe graph, and EnsureCoreT1BarGraf does the
        // reverse.
        if (m_coreT1BarGraf != nullptr) {
            m_coreT1BarGraf->Remove();
        }
        m_timeBarGraf = new CPodprogramBarGrafCas(this);
        MarkChanged();
    }
    return m_timeBarGraf;
}

CPodprogramBarGrafTeplota* CPodprogram::EnsureChamberTBarGraf() {
    if (m_chamberTBarGraf == nullptr) {
        m_chamberTBarGraf = new CPodprogramBarGrafTeplota(this);
        MarkChanged();
    }
    return m_chamberTBarGraf;
}

CPodprogramBarGrafJehla* CPodprogram::EnsureCoreT1BarGraf() {
    if (m_coreT1BarGraf == nullptr) {
        if (m_timeBarGraf != nullptr) {
            m_timeBarGraf->Remove();
        }
        m_coreT1BarGraf = new CPodprogramBarGrafJehla(this);
        MarkChanged();
    }
    return m_coreT1BarGraf;
}

CPodprogramBarGrafVlhkost* CPodprogram::EnsureHumidityBarGraf() {
    if (m_humidityBarGraf == nullptr) {
        m_humidityBarGraf = new CPodprogramBarGrafVlhkost(this);
        MarkChanged();
    }
    return m_humidityBarGraf;
}

void CPodprogram::ForgetBarGraf(const CPodprogramBarGraf* graf) {
    // Only the pointer matching graf is cleared; the graph is not deleted here, and an unknown
    // pointer changes nothing.
    if (graf == m_timeBarGraf) {
        m_timeBarGraf = nullptr;
    } else if (graf == m_chamberTBarGraf) {
        m_chamberTBarGraf = nullptr;
    } else if (graf == m_coreT1BarGraf) {
        m_coreT1BarGraf = nullptr;
    } else if (graf == m_humidityBarGraf) {
        m_humidityBarGraf = nullptr;
    }
}

void CPodprogram::ApplyDefaults(uint8_t mode, uint8_t end) {
    // An unknown mode and end pair changes nothing. The end kind is set before the mode, so
    // SetMode validates the mode against the new end kind; water volume and injections are left
    // alone.
    const CLimityRezimuPodprogramu* limits = LimitsFor(int8_t(mode), int8_t(end));
    if (limits == nullptr) {
        return;
    }
    SetEnd(end);
    SetMode(mode);
    SetTime(limits->timeDefault);
    SetChamberT(limits->chamberTDefault);
    SetCoreT1(limits->coreT1Default);
    SetHumidity(limits->humidityDefault);
    SetFanSpeed(limits->fanSpeedDefault);
    SetDeltaT(limits->deltaTDefault);
    SetFlap(limits->flapDefault);
    SetFanTact(limits->fanTactDefault);
    SetPreheatCool(limits->preheatCoolDefault);
    SetE2(limits->e2Default);
    SetBeep(limits->beepDefault);
}

template <typename Step, typename Visit>
int32_t CPodprogram::WalkCookAndHoldRun(Step* last, Visit visit) {
    // Each cook-and-hold step depends on the one before it. The run is worked through from its
    // first step, without recursion, since a file may hold any number of them.
    Step* first = last;
    // Walks back to the first step of the run, which is the first step whose predecessor is
    // missing or does not end in cook-and-hold.
    while (first->m_prev != nullptr && first->m_prev->m_end == END_COOK_AND_HOLD) {
        first = first->m_prev;
    }
    int32_t value = last->m_chamberT;
    for (Step* step = first;; step = step->m_next) {
        // Example: a run S1, S2 after a step P that ends on core probe 1 with core 60 gives S1
        // min(75, 60) = 60, and S2 then takes S1's 60. After a P that ends otherwise, with chamber
        // 200, S1 gets 75. A run at the start of the program begins at 75.
        int32_t derived = kCookAndHoldChamberT;
        if (const CPodprogram* prev = step->m_prev) {
            // Inside the run, the predecessor's derived value is used rather than its stored
            // chamber temperature, so the result is the same whether or not earlier steps were
            // already updated.
            const int32_t before = prev->m_end == END_CORE_PROBE1 ? prev->m_coreT1
                                   : prev == first->m_prev        ? prev->m_chamberT
                                                                  : value;
            derived = std::min(derived, before);
        }
        // What SetChamberT would store: clamped to the step's limits, or the stored value
        // when the step has none.
        const CLimityRezimuPodprogramu* limits = step->Limits();
        value = limits != nullptr ? ClampTo(derived, limits->chamberTMin, limits->chamberTMax)
                                  : step->m_chamberT;
        visit(step, value);
        if (step == last) {
            return value;
        }
    }
}

int32_t CPodprogram::DerivedChamberT() const {
    if (m_end != END_COOK_AND_HOLD) {
        return m_chamberT;
    }
    // The visitor does nothing, so no step is changed.
    return WalkCookAndHoldRun(this, [](const CPodprogram*, int32_t) {});
}

int32_t CPodprogram::EffectiveChamberT() {
    if (m_end != END_COOK_AND_HOLD) {
        return m_chamberT;
    }
    // Each run step whose stored chamber temperature differs from its derived value gets that
    // value through SetChamberT and is marked changed; the returned m_chamberT is the value just
    // stored.
    WalkCookAndHoldRun(this, [](CPodprogram* step, int32_t value) {
        if (value != step->m_chamberT) {
            step->SetChamberT(value);
        }
    });
    return m_chamberT;
}
