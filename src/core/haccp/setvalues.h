#pragma once

// Which values of a set-values record belong to its termination kind. A record carries every
// value the oven wrote, but only some of them mean something for the way the step ends: a
// step ended by time has a duration and a chamber temperature, one ended by the core probe a
// core temperature, and so on. The record list, the graph's box and the graph's set-value
// lines all show what this says.

#include <cstdint>

struct SShownSetValues {
    bool mode = false;        // the mode picture (and, for combi, the humidity)
    bool duration = false;    // the step's duration
    bool coreTemp = false;    // the set core-probe temperature
    bool chamberTemp = false; // the set chamber temperature
    bool deltaT = false;      // the set delta T
    // The graph draws the set chamber temperature as a line from one set-values record to the
    // next for these kinds (not for preheating, which only readies the oven).
    bool chamberLine = false;
    // The graph draws the set core temperature as such a line.
    bool coreLine = false;
};

// The values shown for a termination kind 0..8 (the end kinds of a step); nothing for any
// other value.
SShownSetValues ShownSetValues(uint8_t termination);
