#pragma once

// Modes and end kinds of a cooking step, and the table of per-(end kind, mode) limits and
// defaults that every step setter obeys.

#include <cstdint>

// Step modes.
enum : uint8_t {
    MODE_NONE = 0, // never valid
    HOT_AIR = 1,
    COMBI = 2, // hot air and steam; the only mode with adjustable humidity
    STEAM = 3,
};

// What ends a step.
enum : uint8_t {
    END_TIME = 0,
    END_DELTA_T = 1,
    END_COOK_AND_HOLD = 2,
    END_CORE_PROBE1 = 3,
    END_CORE_PROBE2 = 4,
    END_INJECTION = 5,
    END_PAUSE = 6,
    END_RACK_TIMING = 7,
    END_PREHEATING = 8,
    END_RESERVED = 9,
};

constexpr int kEndKindCount = 10;
constexpr int kModeCount = 4;

// Limits and defaults of one (end kind, mode) combination. Time in seconds, temperatures in
// degrees Celsius, humidity in percent.
class CLimityRezimuPodprogramu {
public:
    CLimityRezimuPodprogramu() = default; // every field zero or false
    virtual ~CLimityRezimuPodprogramu() = default;

    bool valid = false; // the mode may be chosen for this end kind
    int32_t timeMin = 0, timeMax = 0, timeDefault = 0;
    int32_t chamberTMin = 0, chamberTMax = 0, chamberTDefault = 0;
    int32_t coreT1Min = 0, coreT1Max = 0, coreT1Default = 0;
    int32_t humidityMin = 0, humidityMax = 0, humidityDefault = 0;
    int8_t fanSpeedMin = 0, fanSpeedMax = 0, fanSpeedDefault = 0;
    int32_t deltaTMin = 0, deltaTMax = 0, deltaTDefault = 0;
    bool flapAllowed = false, flapDefault = false;
    bool fanTactAllowed = false, fanTactDefault = false;
    bool preheatCoolAllowed = false, preheatCoolDefault = false;
    bool e2Allowed = false, e2Default = false;
    bool beepAllowed = false, beepDefault = false;
};

// The table entry for the mode and end kind (both taken as signed 8-bit values), or null when
// the mode is outside 0..3 or the end kind outside 0..9. The table is built on first use and
// never changes afterwards.
const CLimityRezimuPodprogramu* LimitsFor(int8_t mode, int8_t end);

// v limited to lo .. hi (lo wins should the bounds ever cross).
inline int32_t ClampTo(int32_t v, int32_t lo, int32_t hi) {
    return v > hi ? (hi < lo ? lo : hi) : (v < lo ? lo : v);
}
