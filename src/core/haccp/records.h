#pragma once

// The records of a HACCP report. Kinds are told apart by their run-time class
// (dynamic_cast); apart from the destructor the classes have no virtual operation. Records
// are small and hold no heap memory, since a file of a few hundred megabytes has millions.

#include "haccp/recordline.h"

#include <bit>
#include <cmath>
#include <cstdint>

class CHaccpReport;

// Base of all records: the owning report and the time since the report's start.
class CHaccpZaznam {
public:
    CHaccpZaznam(CHaccpReport* report, int elapsed) : m_report(report), m_time(elapsed) {}
    virtual ~CHaccpZaznam() = default;

    CHaccpZaznam(const CHaccpZaznam&) = delete;
    CHaccpZaznam& operator=(const CHaccpZaznam&) = delete;

    // The owning report; null for a record that belongs to none.
    CHaccpReport* GetReport() const { return m_report; }
    // Seconds since the report's start time.
    int GetTime() const { return m_time; }

private:
    CHaccpReport* m_report;
    int m_time;
};

// Oven, core probe 1 and core probe 2 temperatures (deg C), each with a validity flag; a value
// that is not valid reads as 0. A value that is not valid was either absent ("---", no probe)
// or an error the probe reported ("Err"); the record keeps which.
class CHaccpZaznam_Teplota : public CHaccpZaznam {
public:
    CHaccpZaznam_Teplota(CHaccpReport* report, int elapsed, const SHaccpTemperatures& t)
        : CHaccpZaznam(report, elapsed), m_oven(Stored(t, 0)), m_core1(Stored(t, 1)),
          m_core2(Stored(t, 2)) {}

    float GetOvenTemp() const { return Value(m_oven); }
    float GetCore1Temp() const { return Value(m_core1); }
    float GetCore2Temp() const { return Value(m_core2); }
    bool IsOvenValid() const { return !std::isnan(m_oven); }
    bool IsCore1Valid() const { return !std::isnan(m_core1); }
    bool IsCore2Valid() const { return !std::isnan(m_core2); }
    // The probe reported an error ("Err"); such a value is not valid.
    bool IsOvenError() const { return IsError(m_oven); }
    bool IsCore1Error() const { return IsError(m_core1); }
    bool IsCore2Error() const { return IsError(m_core2); }
    // All three probes at once (oven, core 1, core 2), as the record was built from.
    SHaccpTemperatures GetTemperatures() const {
        SHaccpTemperatures t;
        const float stored[3] = {m_oven, m_core1, m_core2};
        for (int k = 0; k < 3; ++k) {
            t.value[k] = Value(stored[k]);
            t.valid[k] = !std::isnan(stored[k]);
            t.error[k] = IsError(stored[k]);
        }
        return t;
    }

private:
    // A value that is not valid is kept as NaN, which no number of a file reads as: without
    // separate flags the record takes 32 bytes instead of 40, and a file holds millions. An
    // error is a NaN of its own bit pattern.
    static constexpr uint32_t kAbsentBits = 0x7FC00000u;
    static constexpr uint32_t kErrorBits = 0x7FC0E770u;
    static float Stored(const SHaccpTemperatures& t, int channel) {
        if (t.valid[channel]) {
            return t.value[channel];
        }
        return std::bit_cast<float>(t.error[channel] ? kErrorBits : kAbsentBits);
    }
    static float Value(float stored) { return std::isnan(stored) ? 0.0f : stored; }
    static bool IsError(float stored) { return std::bit_cast<uint32_t>(stored) == kErrorBits; }

    float m_oven;
    float m_core1;
    float m_core2;
};

// A door opening (1) or closing (0).
class CHaccpZaznam_Dvere : public CHaccpZaznam {
public:
    CHaccpZaznam_Dvere(CHaccpReport* report, int elapsed, bool open)
        : CHaccpZaznam(report, elapsed), m_open(open ? 1 : 0) {}

    uint8_t GetOpen() const { return m_open; }

private:
    uint8_t m_open;
};

// How the run ended: 0 "Stopped", 1 "Finished", 2 "Stopped by user", 3 "Stopped by error".
class CHaccpZaznam_Konec : public CHaccpZaznam {
public:
    CHaccpZaznam_Konec(CHaccpReport* report, int elapsed, uint8_t kind)
        : CHaccpZaznam(report, elapsed), m_kind(kind) {}

    uint8_t GetEndKind() const { return m_kind; }

private:
    uint8_t m_kind;
};

// The values set for one step of the program. Termination is 255 until set; every other
// value is 0 when the line did not carry it.
class CHaccpZaznam_NastaveneHodnoty : public CHaccpZaznam {
public:
    CHaccpZaznam_NastaveneHodnoty(CHaccpReport* report, int elapsed)
        : CHaccpZaznam(report, elapsed) {}

    uint8_t GetTermination() const { return m_termination; } // end kind 0..8
    uint8_t GetMode() const { return m_mode; }               // 0 none, 1..3 as a step's mode
    int GetHumidity() const { return m_humidity; }           // per cent
    int GetDuration() const { return m_duration; }           // seconds
    float GetChamberTemp() const { return m_chamberTemp; }   // deg C
    float GetCoreTemp() const { return m_coreTemp; }         // deg C, core probe 1
    uint8_t GetFanSpeed() const { return m_fanSpeed; }
    float GetDeltaT() const { return m_deltaT; } // deg C
    uint8_t GetFlap() const { return m_flap; }   // 0 or 1
    uint8_t GetHalfEnergy() const { return m_halfEnergy; }

    void SetTermination(uint8_t value) { m_termination = value; }
    void SetMode(uint8_t value) { m_mode = value; }
    void SetHumidity(int value) { m_humidity = value; }
    void SetDuration(int value) { m_duration = value; }
    void SetChamberTemp(float value) { m_chamberTemp = value; }
    void SetCoreTemp(float value) { m_coreTemp = value; }
    void SetFanSpeed(uint8_t value) { m_fanSpeed = value; }
    void SetDeltaT(float value) { m_deltaT = value; }
    void SetFlap(uint8_t value) { m_flap = value; }
    void SetHalfEnergy(uint8_t value) { m_halfEnergy = value; }

private:
    uint8_t m_termination = 255;
    uint8_t m_mode = 0;
    int m_humidity = 0;
    int m_duration = 0;
    float m_chamberTemp = 0.0f;
    float m_coreTemp = 0.0f;
    uint8_t m_fanSpeed = 0;
    float m_deltaT = 0.0f;
    uint8_t m_flap = 0;
    uint8_t m_halfEnergy = 0;
};
