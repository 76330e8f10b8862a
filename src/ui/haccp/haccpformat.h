#pragma once

// Colours, text formats and the rounded box shared by the HACCP window's lists and its graph.

#include "imaging/colors.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>

class CHaccpZaznam_Teplota;
class QPainter;

// Cell boxes, graph lines and labels.
inline const QColor kOvenColor{0x85, 0xC1, 0x85};
inline const QColor kCore1Color{0xA6, 0xCA, 0xF0};
inline const QColor kCore2Color{0xA6, 0xAA, 0xF0};
inline const QColor kEventColor{0xFB, 0xEE, 0xEE};     // door and end
inline const QColor kSetValuesColor{0xFF, 0xF0, 0xCD}; // values set for a step
// Colours of the measured temperatures by channel: oven, core 1, core 2.
inline const QColor kChannelColors[3] = {kOvenColor, kCore1Color, kCore2Color};
inline const QColor kInactiveSelectionColor{0xD4, 0xD0, 0xC8};
inline const QColor kGrey{0x80, 0x80, 0x80};

// "%d:%2.2d:%2.2d" of a number of seconds taken as a time of day: hours wrap at 24. Negative
// seconds count from the end of the previous day.
QString DayClockText(int64_t seconds);
// "%d:%2.2d:%2.2d" with the hours not wrapped (a duration).
QString DurationText(int64_t seconds);
// An elapsed time that may be negative: "-" before the day-clock text of its absolute value.
QString SignedClockText(int64_t seconds);
// "%0.5g" followed by "°C".
QString TemperatureText(float value);
// "%5.4fkWh".
QString EnergyText(float kWh);
// "%d%%".
QString ShareText(int percent);

// The three measured temperatures of a record by channel (oven, core 1, core 2).
struct STemperatures {
    bool valid[3];
    float value[3];
};
STemperatures TemperaturesOf(const CHaccpZaznam_Teplota& record);

// A box with corners cut by 5 x 5 ellipses covering `box` (right and bottom edges exclusive),
// outlined with a 1-pixel pen and filled with the brush colour.
void DrawRoundBox(QPainter& painter, const QRect& box, const QColor& pen, const QColor& brush);
