#pragma once

// One step of a cooking program: its mode, what ends it, its set values and additional
// functions, kept within the limits of its (end kind, mode) combination, and up to four bar
// graphs.

#include "model/bargraf.h"
#include "model/limits.h"
#include "xml/xmldocument.h"

#include <cstdint>
#include <string>

class CProgram;
class CProgramNodes;

class CPodprogram {
public:
    // A step with the defaults of a hot-air step ended by time, water volume 100 ml and ten
    // injections; counted in the document's step count (a null document is allowed for a
    // step outside any document). Not yet part of a program.
    explicit CPodprogram(CProgramNodes* document);
    // Unlinks the step from its program, lowers the document's step count and destroys the
    // bar graphs, without any change notification.
    virtual ~CPodprogram();

    CPodprogram(const CPodprogram&) = delete;
    CPodprogram& operator=(const CPodprogram&) = delete;

    CProgramNodes* GetDocument() const { return m_document; }
    CProgram* GetProgram() const { return m_program; }
    CPodprogram* GetNext() const { return m_next; }
    CPodprogram* GetPrev() const { return m_prev; }
    // Number of steps before this one.
    int PreviousCount() const;

    // Unlinks and destroys the step; the program is marked changed.
    void Delete();

    // changed := true and the program is marked changed.
    void MarkChanged();
    // Clears the changed flags of the step and of its bar graphs.
    void ClearChanged();
    bool IsChanged() const { return m_changed; }

    // Copies name, mode, end kind, values, flags, bar graphs, water volume and injections
    // through the setters; nothing when copying onto itself.
    void CopyFrom(const CPodprogram* source);
    // Same object, or equal name, mode, end kind, values, flags, water volume and injections
    // (bar graphs are not compared).
    bool Equals(const CPodprogram* other) const;

    const std::string& GetName() const { return m_name; }
    uint8_t GetMode() const { return m_mode; }
    uint8_t GetEnd() const { return m_end; }
    int32_t GetTime() const { return m_time; }
    int32_t GetChamberT() const { return m_chamberT; }
    int32_t GetCoreT1() const { return m_coreT1; }
    int32_t GetHumidity() const { return m_humidity; }
    int8_t GetFanSpeed() const { return m_fanSpeed; }
    int32_t GetDeltaT() const { return m_deltaT; }
    bool GetFlap() const { return m_flap; }
    bool GetFanTact() const { return m_fanTact; }
    bool GetPreheatCool() const { return m_preheatCool; }
    bool GetE2() const { return m_e2; }
    bool GetBeep() const { return m_beep; }
    int32_t GetWaterVolume() const { return m_waterVolume; }
    int32_t GetInjections() const { return m_injections; }

    // Stores the name as given and marks the step changed, even when it is the same.
    void SetName(const std::string& name);
    // Ignored unless the mode differs and the limits table marks it valid for the current end
    // kind; a mode other than COMBI removes the humidity bar graph. Values are not re-clamped.
    void SetMode(uint8_t mode);
    // Stores any different end kind, without checks or re-clamping.
    void SetEnd(uint8_t end);
    // Each ignored when equal to the stored value or when the step's mode and end kind have no
    // limits entry; otherwise the value is clamped to the entry's range and stored.
    void SetTime(int32_t v);
    void SetChamberT(int32_t v);
    void SetCoreT1(int32_t v);
    void SetHumidity(int32_t v);
    void SetFanSpeed(int32_t v);
    void SetDeltaT(int32_t v);
    // Each ignored when equal, without a limits entry, or when switching on a flag the entry
    // does not allow; switching off always works.
    void SetFlap(bool on);
    void SetFanTact(bool on);
    void SetPreheatCool(bool on);
    void SetE2(bool on);
    void SetBeep(bool on);
    // Clamped to 0 .. 2400 ml and 1 .. 20.
    void SetWaterVolume(int32_t v);
    void SetInjections(int32_t n);

    // The limits entry of the step's current mode and end kind, or null.
    const CLimityRezimuPodprogramu* Limits() const;
    // The entry's range of each value, or 0 without an entry.
    int32_t GetTimeMin() const { return LimitOrZero(&CLimityRezimuPodprogramu::timeMin); }
    int32_t GetTimeMax() const { return LimitOrZero(&CLimityRezimuPodprogramu::timeMax); }
    int32_t GetChamberTMin() const { return LimitOrZero(&CLimityRezimuPodprogramu::chamberTMin); }
    int32_t GetChamberTMax() const { return LimitOrZero(&CLimityRezimuPodprogramu::chamberTMax); }
    int32_t GetCoreT1Min() const { return LimitOrZero(&CLimityRezimuPodprogramu::coreT1Min); }
    int32_t GetCoreT1Max() const { return LimitOrZero(&CLimityRezimuPodprogramu::coreT1Max); }
    int32_t GetHumidityMin() const { return LimitOrZero(&CLimityRezimuPodprogramu::humidityMin); }
    int32_t GetHumidityMax() const { return LimitOrZero(&CLimityRezimuPodprogramu::humidityMax); }

    // The owned bar graphs, or null.
    CPodprogramBarGrafCas* TimeBarGraf() const { return m_timeBarGraf; }
    CPodprogramBarGrafTeplota* ChamberTBarGraf() const { return m_chamberTBarGraf; }
    CPodprogramBarGrafJehla* CoreT1BarGraf() const { return m_coreT1BarGraf; }
    CPodprogramBarGrafVlhkost* HumidityBarGraf() const { return m_humidityBarGraf; }
    // The bar graph, created first (marking the step changed) when missing. A step never has
    // both a time and a core-temperature graph: creating one removes the other.
    CPodprogramBarGrafCas* EnsureTimeBarGraf();
    CPodprogramBarGrafTeplota* EnsureChamberTBarGraf();
    CPodprogramBarGrafJehla* EnsureCoreT1BarGraf();
    CPodprogramBarGrafVlhkost* EnsureHumidityBarGraf();

    // Sets the end kind and mode (a mode that is not valid for the end kind is refused and the
    // old mode stays) and every value and flag to the defaults of the (mode, end) entry.
    // Nothing when the table has no such entry.
    void ApplyDefaults(uint8_t mode, uint8_t end);
    // The chamber temperature the step runs at. For a cook-and-hold step it follows the steps
    // before it: 75 degrees at most, no more than the preceding step's core temperature when
    // that step ends by the core probe, or its (likewise derived) chamber temperature
    // otherwise, clamped to the step's limits. Other steps give their stored value. Reads
    // only; a view shows this.
    int32_t DerivedChamberT() const;
    // Brings the stored chamber temperature of this step, and of the cook-and-hold steps
    // right before it, in line with DerivedChamberT and returns it. Only a stored value that
    // actually differs is written (and marks the step changed). The editor calls this where it
    // means to store the derived value: when a program is shown and when a value is committed.
    int32_t EffectiveChamberT();

    // Appends a "Step" element to `parent`; false without a parent.
    bool WriteXml(XmlNode* parent) const;
    // Reads a "Step" element through the setters; false when it is not one.
    bool ReadXml(XmlNode* element);

private:
    friend class CProgram;
    friend class CPodprogramBarGraf;
    friend struct SiblingList;

    int32_t LimitOrZero(int32_t CLimityRezimuPodprogramu::*field) const;
    // Works through the run of consecutive cook-and-hold steps that ends at `last`, from its
    // first step, and returns the derived chamber temperature of `last`; visit(step, value) is
    // called for each step of the run with its derived value.
    template <typename Step, typename Visit>
    static int32_t WalkCookAndHoldRun(Step* last, Visit visit);
    // Stores v clamped to the entry's range of the value; nothing without an entry or when v
    // equals the stored value.
    template <typename T, typename L>
    void SetLimited(T& field, int32_t v, L CLimityRezimuPodprogramu::*min,
                    L CLimityRezimuPodprogramu::*max);
    // Stores a flag; switching on only where the entry allows it, nothing without an entry.
    void SetFlag(bool& field, bool on, bool CLimityRezimuPodprogramu::*allowed);
    // Clears whichever bar-graph slot holds `graf`.
    void ForgetBarGraf(const CPodprogramBarGraf* graf);
    void DestroyBarGrafs();

    CProgramNodes* m_document;
    CProgram* m_program = nullptr;
    CPodprogram* m_next = nullptr;
    CPodprogram* m_prev = nullptr;
    bool m_changed = false;
    std::string m_name;
    uint8_t m_mode = MODE_NONE;
    int32_t m_time = 0;
    int32_t m_chamberT = 0;
    int32_t m_coreT1 = 0;
    int32_t m_humidity = 0;
    int8_t m_fanSpeed = 0;
    uint8_t m_end = END_TIME;
    int32_t m_deltaT = 0;
    bool m_flap = false;
    bool m_fanTact = false;
    bool m_preheatCool = false;
    bool m_e2 = false;
    bool m_beep = false;
    CPodprogramBarGrafCas* m_timeBarGraf = nullptr;
    CPodprogramBarGrafTeplota* m_chamberTBarGraf = nullptr;
    CPodprogramBarGrafJehla* m_coreT1BarGraf = nullptr;
    CPodprogramBarGrafVlhkost* m_humidityBarGraf = nullptr;
    int32_t m_waterVolume = 100;
    int32_t m_injections = 10;
};
