/*
 * Builds, once, a 10 × 4 table of step limits indexed by end kind and mode from a compact list of
 * constant rows, and hands out pointers to its entries. LimitsTable's constructor starts from
 * default entries with every field zero or false, sets the e2 and beep permissions for each end
 * kind, then copies each row of kRows over its cell. LimitsFor holds the only table as a
 * function-local static, so construction happens on the first call and every later call returns
 * pointers into the same storage, which is never changed afterwards.
 */
#include "model/limits.h"

namespace {

// Lower bound, upper bound and default of one setting, in the units the header gives for the entry
// fields.
struct Range {
    int32_t min, max, def;
};

// One table cell in source form: end and mode choose the cell, and the remaining fields are copied
// one by one into the CLimityRezimuPodprogramu there.
struct Row {
    uint8_t end;
    uint8_t mode;
    bool valid;
    Range time, chamberT, coreT1, humidity, fanSpeed, deltaT;
    bool flapAllowed, flapDefault, fanTactAllowed, preheatCoolAllowed;
};

// Every combination except mode 0 and the core-probe-2 end kind, which keep the all-zero,
// invalid entry.
// clang-format off
constexpr Row kRows[] = {
    {END_TIME, HOT_AIR, true, {0, 86340, 1800}, {30, 300, 180}, {30, 110, 75}, {0, 0, 0}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_TIME, COMBI, true, {0, 86340, 1800}, {30, 300, 160}, {30, 110, 75}, {0, 100, 50}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_TIME, STEAM, true, {0, 86340, 1800}, {30, 130, 99}, {30, 110, 75}, {100, 100, 100}, {1, 5, 4}, {20, 70, 35}, false, false, true, true},
    {END_DELTA_T, HOT_AIR, true, {0, 86340, 1800}, {30, 300, 180}, {30, 110, 75}, {0, 0, 0}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_DELTA_T, COMBI, true, {0, 86340, 1800}, {30, 300, 160}, {30, 110, 75}, {0, 100, 50}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_DELTA_T, STEAM, true, {0, 86340, 1800}, {30, 130, 99}, {30, 110, 75}, {100, 100, 100}, {1, 5, 4}, {20, 70, 35}, false, false, true, true},
    {END_COOK_AND_HOLD, HOT_AIR, true, {-1, -1, -1}, {50, 90, 75}, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, true, false, true, true},
    {END_COOK_AND_HOLD, COMBI, true, {-1, -1, -1}, {50, 90, 75}, {0, 0, 0}, {0, 100, 5}, {1, 1, 1}, {0, 0, 0}, true, false, true, false},
    {END_COOK_AND_HOLD, STEAM, false, {-1, -1, -1}, {50, 90, 75}, {0, 0, 0}, {0, 100, 5}, {1, 1, 1}, {0, 0, 0}, false, false, true, false},
    {END_CORE_PROBE1, HOT_AIR, true, {0, 86340, 1800}, {30, 300, 180}, {30, 110, 75}, {0, 0, 0}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_CORE_PROBE1, COMBI, true, {0, 86340, 1800}, {30, 300, 160}, {30, 110, 75}, {0, 100, 50}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_CORE_PROBE1, STEAM, true, {0, 86340, 1800}, {30, 130, 99}, {30, 110, 75}, {100, 100, 100}, {1, 5, 4}, {20, 70, 35}, false, false, true, true},
    {END_INJECTION, HOT_AIR, true, {0, 900, 30}, {30, 300, 180}, {30, 110, 75}, {0, 0, 0}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_INJECTION, COMBI, true, {0, 900, 30}, {30, 300, 160}, {30, 110, 75}, {0, 100, 50}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_INJECTION, STEAM, true, {0, 900, 30}, {30, 130, 99}, {30, 110, 75}, {100, 100, 100}, {1, 5, 4}, {20, 70, 35}, false, false, true, true},
    {END_PAUSE, HOT_AIR, true, {0, 900, 45}, {30, 300, 180}, {30, 110, 75}, {0, 0, 0}, {0, 0, 0}, {20, 70, 50}, true, false, true, true},
    {END_PAUSE, COMBI, true, {0, 900, 45}, {30, 300, 160}, {30, 110, 75}, {0, 100, 50}, {0, 0, 0}, {20, 70, 50}, true, false, true, true},
    {END_PAUSE, STEAM, true, {0, 900, 45}, {30, 130, 99}, {30, 110, 75}, {100, 100, 100}, {0, 0, 0}, {20, 70, 35}, false, false, true, true},
    {END_RACK_TIMING, HOT_AIR, true, {0, 3599, 120}, {30, 280, 180}, {30, 110, 75}, {0, 0, 0}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_RACK_TIMING, COMBI, true, {0, 3599, 120}, {30, 280, 160}, {30, 110, 75}, {0, 100, 50}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_RACK_TIMING, STEAM, true, {0, 3599, 120}, {30, 130, 99}, {30, 110, 75}, {100, 100, 100}, {1, 5, 4}, {20, 70, 35}, false, false, true, true},
    {END_PREHEATING, HOT_AIR, true, {0, 600, 180}, {30, 300, 180}, {30, 110, 75}, {0, 0, 0}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_PREHEATING, COMBI, true, {0, 600, 180}, {30, 300, 160}, {30, 110, 75}, {0, 100, 50}, {1, 5, 4}, {20, 70, 50}, true, false, true, true},
    {END_PREHEATING, STEAM, true, {0, 600, 180}, {30, 130, 99}, {30, 110, 75}, {100, 100, 100}, {1, 5, 4}, {20, 70, 35}, false, false, true, true},
    {END_RESERVED, HOT_AIR, true, {60, 1800, 900}, {180, 300, 230}, {0, 0, 0}, {0, 0, 0}, {1, 5, 4}, {0, 0, 0}, true, true, false, true},
    {END_RESERVED, COMBI, false, {60, 1800, 900}, {180, 300, 230}, {0, 0, 0}, {0, 100, 5}, {1, 5, 4}, {0, 0, 0}, true, true, true, true},
    {END_RESERVED, STEAM, false, {0, 0, 0}, {30, 130, 99}, {0, 0, 0}, {0, 0, 0}, {4, 4, 4}, {0, 0, 0}, false, false, true, true},
};
// clang-format on

struct LimitsTable {
    // Indexed [end kind][mode], the reverse of LimitsFor's argument order; cells that no row names
    // keep valid false and zero limits.
    CLimityRezimuPodprogramu entries[kEndKindCount][kModeCount];

    LimitsTable() {
        // Half power and beep are allowed in every entry but those of the second core probe,
        // which forbid every flag. Every flag other than the flap defaults to off.
        for (int end = 0; end < kEndKindCount; ++end) {
            for (int mode = 0; mode < kModeCount; ++mode) {
                // Set for all four modes, so the mode 0 entries, though invalid, still report
                // these two flags as allowed.
                entries[end][mode].e2Allowed = end != END_CORE_PROBE2;
                entries[end][mode].beepAllowed = end != END_CORE_PROBE2;
            }
        }
        // Each row's end (at most 9) and mode (at most 3) lie inside the array bounds, so cells
        // are indexed without a check; a row listed twice would overwrite the earlier one.
        for (const Row& row : kRows) {
            CLimityRezimuPodprogramu& e = entries[row.end][row.mode];
            e.valid = row.valid;
            // Values are copied as they stand, including the -1 time bounds of the cook-and-hold
            // rows and the limits of rows whose valid flag is false.
            e.timeMin = row.time.min;
            e.timeMax = row.time.max;
            e.timeDefault = row.time.def;
            e.chamberTMin = row.chamberT.min;
            e.chamberTMax = row.chamberT.max;
            e.chamberTDefault = row.chamberT.def;
            e.coreT1Min = row.coreT1.min;
            e.coreT1Max = row.coreT1.max;
            e.coreT1Default = row.coreT1.def;
            e.humidityMin = row.humidity.min;
            e.humidityMax = row.humidity.max;
            e.humidityDefault = row.humidity.def;
            // The fan speed values in the rows lie between 0 and 5, so narrowing them to the
            // int8_t fields keeps each value.
            e.fanSpeedMin = int8_t(row.fanSpeed.min);
            e.fanSpeedMax = int8_t(row.fanSpeed.max);
            e.fanSpeedDefault = int8_t(row.fanSpeed.def);
            e.deltaTMin = row.deltaT.min;
            e.deltaTMax = row.deltaT.max;
            e.deltaTDefault = row.deltaT.def;
            e.flapAllowed = row.flapAllowed;
            e.flapDefault = row.flapDefault;
            e.fanTactAllowed = row.fanTactAllowed;
            e.preheatCoolAllowed = row.preheatCoolAllowed;
        }
    }
};

} // namespace

const CLimityRezimuPodprogramu* LimitsFor(int8_t mode, int8_t end) {
    // Built on the first call only; C++ initializes a function-local static once, even when
    // several first calls run at the same time.
    static const LimitsTable table;
    // Checked before indexing because callers pass signed 8-bit values: a mode of -1 or 4, or an
    // end kind of 10, returns null instead of reading outside the table.
    if (mode < 0 || mode >= kModeCount || end < 0 || end >= kEndKindCount) {
        return nullptr;
    }
    // Example: LimitsFor(COMBI, END_PAUSE) returns entries[6][2], with time 0..900 s (default 45),
    // chamber 30..300 °C (default 160) and humidity 0..100 % (default 50).
    return &table.entries[end][mode];
}
