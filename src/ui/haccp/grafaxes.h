#pragma once

// The axes of the HACCP graph apart from any painting: round steps for the ticks of the value
// and the time axis, the ticks they give, their label texts, and the view the user may zoom
// and pan to (never beyond the data).

#include <QLocale>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// The smallest step of the series 1, 2, 5 x 10^n with which at most `maxIntervals` intervals
// of the step, starting at a multiple of it, cover [low, high]; 0 when the range is empty or
// not finite or maxIntervals is below 1.
double NiceValueStep(double low, double high, int maxIntervals);

// The multiples of `step` within [low, high] (allowing for rounding), lowest first; none for a
// step that is not above 0.
std::vector<double> ValueTicks(double low, double high, double step);

// The top of the value axis, which starts at 0, for data whose highest value is `highest`: a
// round value (a multiple of a step of at most 11 intervals) at least a twentieth of the
// range above the data, and at least 10. The value -1000, which stands for "no temperature at
// all", and values that are not finite stay as they are.
float ValueAxisTop(float highest);

// The smallest round time step with which at most `maxIntervals` intervals cover `span`
// seconds: 1, 2, 5, 10, 15, 30 s; 1, 2, 5, 10, 15, 30 min; 1, 2, 3, 6, 12 h; 1, 2, 7, 14 days;
// then 1, 2, 5 x 10^n times 30 days. At least 1.
int64_t NiceTimeStep(int64_t span, int maxIntervals);

// The instants origin + k * step (k any integer) within [start, end], earliest first.
std::vector<int64_t> TimeTicks(int64_t start, int64_t end, int64_t origin, int64_t step);

// The label of a tick of elapsed time: "h:mm" with the hours not wrapped at 24, "h:mm:ss" for
// steps that are no whole minutes; "-" before a negative time.
QString ElapsedTickText(int64_t seconds, int64_t step);
// The label of a tick of the time of day of an instant (seconds since 30 December 1899):
// "H:mm", or "H:mm:ss" for steps that are no whole minutes.
QString DayTimeTickText(int64_t instant, int64_t step);
// The day number of an instant (seconds since 30 December 1899): its seconds divided by a day's,
// rounded down.
int64_t DayOf(int64_t instant);
// The calendar day of an instant: the short day name and the locale's short date.
QString DayText(int64_t instant, const QLocale& locale);

// The view that shows all data: the data range, or a minute from the only instant when the
// data has no span.
std::pair<int64_t, int64_t> FitView(int64_t dataStart, int64_t dataEnd);

// A view after a zoom or a pan, kept to the data: no wider than the fitted view (a wider one
// becomes the fitted view) and moved back inside it where it would leave it, keeping its span.
std::pair<int64_t, int64_t> ClampView(int64_t start, int64_t end, int64_t dataStart,
                                      int64_t dataEnd);
