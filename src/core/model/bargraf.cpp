/*
 * Keeps a step's bar graphs: each graph holds scale bounds, captions, a name and a list of
 * labelled values that it owns through unique_ptr, and each value points back to its graph so that
 * its setters and Delete can mark the graph modified. Every marking of a graph also marks its step
 * changed. The base class has no parameter limits, so its SetMin and SetMax return without storing
 * anything. The time, chamber-temperature, core-temperature and humidity subclasses fetch their
 * limits from the step through StepLimits, and ApplyToStep writes a value back to the step after
 * clamping it to the graph's own bounds.
 */
#include "model/bargraf.h"

#include "model/limits.h"
#include "model/step.h"

#include <algorithm>

CPodprogramBarGrafValue::CPodprogramBarGrafValue(CPodprogramBarGraf* graf, int32_t v,
                                                 const std::string& n)
    : m_graf(graf), m_v(v), m_n(n) {}

void CPodprogramBarGrafValue::SetV(int32_t v) {
    if (v != m_v) {
        m_v = v;
        m_graf->MarkModified();
    }
}

void CPodprogramBarGrafValue::SetN(const std::string& n) {
    if (n != m_n) {
        m_n = n;
        m_graf->MarkModified();
    }
}

void CPodprogramBarGrafValue::Delete() {
    // The graph is kept in a local because erasing the owning unique_ptr destroys this value,
    // after which m_graf can no longer be read.
    CPodprogramBarGraf* graf = m_graf;
    auto& values = graf->m_values;
    auto it = std::find_if(values.begin(), values.end(),
                           [this](const auto& value) { return value.get() == this; });
    // A value that is not in its graph's list is destroyed directly, and the graph is not marked
    // modified.
    if (it == values.end()) {
        delete this;
        return;
    }
    values.erase(it); // destroys this value
    graf->MarkModified();
}

CPodprogramBarGraf::CPodprogramBarGraf(CPodprogram* step) : m_step(step) {}

CPodprogramBarGraf::~CPodprogramBarGraf() = default;

bool CPodprogramBarGraf::ParameterLimits(int32_t&, int32_t&) const {
    return false;
}

bool CPodprogramBarGraf::StepLimits(int32_t (CPodprogram::*min)() const,
                                    int32_t (CPodprogram::*max)() const, int32_t& lo,
                                    int32_t& hi) const {
    // Both a step and its limits entry are needed; when false is returned, lo and hi are left as
    // they were.
    if (m_step == nullptr || m_step->Limits() == nullptr) {
        return false;
    }
    // The member-function pointers let each subclass name its own pair of limit getters on the
    // step.
    lo = (m_step->*min)();
    hi = (m_step->*max)();
    return true;
}

void CPodprogramBarGraf::SetMin(int32_t v) {
    int32_t lo, hi;
    if (!ParameterLimits(lo, hi)) {
        return;
    }
    // Raising the minimum above the maximum first pulls the maximum up through the virtual SetMax.
    // For example, with limits 0..300, max 100 and SetMin(150), max becomes 150 first; SetMax then
    // finds v >= m_min and does not call back into SetMin.
    v = ClampTo(v, lo, hi);
    if (m_max < v) {
        SetMax(v);
    }
    m_min = v;
}

void CPodprogramBarGraf::SetMax(int32_t v) {
    int32_t lo, hi;
    if (!ParameterLimits(lo, hi)) {
        return;
    }
    // This is the mirror case: with min 50, SetMax(20) lowers min to 20 through SetMin before max
    // is stored.
    v = ClampTo(v, lo, hi);
    if (v < m_min) {
        SetMin(v);
    }
    m_max = v;
}

int32_t CPodprogramBarGraf::StepValue() const {
    return 0;
}

void CPodprogramBarGraf::ApplyToStep(int32_t) {}

void CPodprogramBarGraf::SetName(const std::string& name) {
    if (name != m_name) {
        m_name = name;
        MarkModified();
    }
}

void CPodprogramBarGraf::SetMinCaption(const std::string& text) {
    if (text != m_minc) {
        m_minc = text;
        MarkModified();
    }
}

void CPodprogramBarGraf::SetMaxCaption(const std::string& text) {
    if (text != m_maxc) {
        m_maxc = text;
        MarkModified();
    }
}

CPodprogramBarGrafValue* CPodprogramBarGraf::AddValue(int32_t v, const std::string& n) {
    m_values.push_back(std::make_unique<CPodprogramBarGrafValue>(this, v, n));
    CPodprogramBarGrafValue* value = m_values.back().get();
    MarkModified();
    return value;
}

void CPodprogramBarGraf::ClearValues() {
    m_values.clear();
    MarkModified();
}

CPodprogramBarGrafValue* CPodprogramBarGraf::ValueAt(int index) const {
    if (index < 0 || index >= ValueCount()) {
        return nullptr;
    }
    return m_values[size_t(index)].get();
}

void CPodprogramBarGraf::MarkModified() {
    // Every setter of a graph or a value passes through here, so the step learns of any change.
    m_modified = true;
    if (m_step != nullptr) {
        m_step->MarkChanged();
    }
}

void CPodprogramBarGraf::CopyFrom(const CPodprogramBarGraf* other) {
    if (other == nullptr || other == this) {
        return;
    }
    ClearValues();
    // The bounds go through the virtual setters, so they are clamped to this graph's own step
    // limits. When this graph has no limits, its bounds stay as they were.
    SetMin(other->m_min);
    SetMax(other->m_max);
    SetMinCaption(other->m_minc);
    SetMaxCaption(other->m_maxc);
    SetName(other->m_name);
    for (const auto& value : other->m_values) {
        AddValue(value->GetV(), value->GetN());
    }
}

void CPodprogramBarGraf::DetachAndDestroy() {
    // The step forgets the graph while the graph is still alive. MarkModified then still reaches
    // the step through m_step, and nothing may touch the graph after delete this.
    if (m_step != nullptr) {
        m_step->ForgetBarGraf(this);
    }
    MarkModified();
    delete this;
}

// Time graph.

bool CPodprogramBarGrafCas::ParameterLimits(int32_t& lo, int32_t& hi) const {
    return StepLimits(&CPodprogram::GetTimeMin, &CPodprogram::GetTimeMax, lo, hi);
}

void CPodprogramBarGrafCas::Remove() {
    DetachAndDestroy();
}

void CPodprogramBarGrafCas::SetMin(int32_t v) {
    int32_t lo, hi;
    if (!ParameterLimits(lo, hi)) {
        return;
    }
    v = ClampTo(v, lo, hi);
    // The maximum is raised directly instead of through SetMax, since the time maximum is not
    // clamped.
    if (m_max < v) {
        m_max = v;
    }
    m_min = v;
}

void CPodprogramBarGrafCas::SetMax(int32_t v) {
    // The time scale may reach beyond the step's time limit.
    if (v < m_min) {
        m_min = v;
    }
    m_max = v;
}

int32_t CPodprogramBarGrafCas::StepValue() const {
    // A graph without a step reports 0.
    return m_step != nullptr ? m_step->GetTime() : 0;
}

void CPodprogramBarGrafCas::ApplyToStep(int32_t v) {
    if (m_step == nullptr) {
        return;
    }
    // The written time is clamped to the graph's bounds, not to the step's limits.
    m_step->SetTime(ClampTo(v, m_min, m_max));
}

// Chamber-temperature graph.

bool CPodprogramBarGrafTeplota::ParameterLimits(int32_t& lo, int32_t& hi) const {
    return StepLimits(&CPodprogram::GetChamberTMin, &CPodprogram::GetChamberTMax, lo, hi);
}

void CPodprogramBarGrafTeplota::Remove() {
    DetachAndDestroy();
}

int32_t CPodprogramBarGrafTeplota::StepValue() const {
    return m_step != nullptr ? m_step->DerivedChamberT() : 0;
}

void CPodprogramBarGrafTeplota::ApplyToStep(int32_t v) {
    if (m_step == nullptr) {
        return;
    }
    v = ClampTo(v, m_min, m_max);
    m_step->SetChamberT(v);
    // An open flap is closed by a value of 200 or less: 180 gives SetFlap(false), and 220 keeps
    // the flap open. A closed flap is never opened here.
    if (m_step->GetFlap()) {
        m_step->SetFlap(v > 200);
    }
}

// Core-temperature graph.

bool CPodprogramBarGrafJehla::ParameterLimits(int32_t& lo, int32_t& hi) const {
    return StepLimits(&CPodprogram::GetCoreT1Min, &CPodprogram::GetCoreT1Max, lo, hi);
}

void CPodprogramBarGrafJehla::Remove() {
    DetachAndDestroy();
}

int32_t CPodprogramBarGrafJehla::StepValue() const {
    return m_step != nullptr ? m_step->GetCoreT1() : 0;
}

void CPodprogramBarGrafJehla::ApplyToStep(int32_t v) {
    if (m_step == nullptr) {
        return;
    }
    v = ClampTo(v, m_min, m_max);
    m_step->SetCoreT1(v);
    // Example with v = 70: a previous step that ends on core probe 1 gets core temperature 60, and
    // a chamber temperature below 55 is raised to 85. The chamber value is written without the
    // chamber graph's clamping.
    CPodprogram* prev = m_step->GetPrev();
    if (prev != nullptr && prev->GetEnd() == END_CORE_PROBE1) {
        prev->SetCoreT1(v - 10);
    }
    if (m_step->EffectiveChamberT() < v - 15) {
        m_step->SetChamberT(v + 15);
    }
}

// Humidity graph.

bool CPodprogramBarGrafVlhkost::ParameterLimits(int32_t& lo, int32_t& hi) const {
    return StepLimits(&CPodprogram::GetHumidityMin, &CPodprogram::GetHumidityMax, lo, hi);
}

void CPodprogramBarGrafVlhkost::Remove() {
    DetachAndDestroy();
}

int32_t CPodprogramBarGrafVlhkost::StepValue() const {
    return m_step != nullptr ? m_step->GetHumidity() : 0;
}

void CPodprogramBarGrafVlhkost::ApplyToStep(int32_t v) {
    if (m_step == nullptr) {
        return;
    }
    m_step->SetHumidity(ClampTo(v, m_min, m_max));
}
