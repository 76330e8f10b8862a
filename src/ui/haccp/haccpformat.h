#pragma once

// Colours, text formats and the rounded box shared by the HACCP window's lists and its graph.

#include "imaging/colors.h"

#include <QColor>
#include <QLocale>
#include <QRect>
#include <QString>
#include <cstdint>

class CHaccpReport;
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
// The graph's lines of the three channels: darker than the cells, so that they read on white,
// and core 2 clearly darker than core 1, so that the two probes are told apart at a glance.
inline const QColor kChannelLineColors[3] = {QColor(0x5E, 0xA0, 0x5E), QColor(0x6F, 0xA6, 0xDE),
                                             QColor(0x3B, 0x3F, 0x9E)};
// A probe that reported an error ("Err"): red cells and markers.
inline const QColor kErrorColor{0xD0, 0x30, 0x30};
// Door bands of the graph: a tint that shows on any screen, with darker edges.
inline const QColor kDoorBandColor{0xF4, 0xD2, 0xD2};
inline const QColor kDoorEdgeColor{0xE0, 0xA0, 0xA0};
// End records by end kind (0 stopped, 1 finished, 2 stopped by the user, 3 stopped by an error):
// unlike the door rows, a run's end stands out, an error end most of all.
inline const QColor kEndColors[4] = {QColor(0xFF, 0xE2, 0xB0), QColor(0xD6, 0xEE, 0xD0),
                                     QColor(0xFF, 0xE2, 0xB0), QColor(0xF2, 0xA6, 0xA6)};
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

// A report's start date in the locale's short form, or as the file wrote it ("Feb 30 2009")
// when it is no calendar date.
QString ReportDateText(const CHaccpReport& report, const QLocale& locale);
// A report's start time as "%d:%2.2d:%2.2d" of the values the file gives.
QString ReportTimeText(const CHaccpReport& report);
// The built-in picture that marks a report's start date or time as impossible ("MARK_DATE"),
// or an empty name.
QString StartMark(const CHaccpReport& report);
// The built-in picture that marks how a report's run ended when an audit must see it: stopped
// by an error ("MARK_ERROR") or without an end record ("MARK_NO_END"); otherwise an empty name.
QString EndMark(const CHaccpReport& report);

// A box with corners cut by 5 x 5 ellipses covering `box` (right and bottom edges exclusive),
// outlined with a 1-pixel pen and filled with the brush colour.
void DrawRoundBox(QPainter& painter, const QRect& box, const QColor& pen, const QColor& brush);
