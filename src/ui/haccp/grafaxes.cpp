/*
 * Computes the numbers behind the HACCP graph's axes: round tick steps for values and times, the
 * ticks those steps give, their labels, and the visible time range kept within the data. Instants
 * are whole seconds counted from 30 December 1899. Day and time-of-day arithmetic goes through a
 * floor division, so instants before that day still fall into the right day and second of day.
 */
#include "haccp/grafaxes.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;

// Floor division: the day of a negative instant is the one before 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    // Division truncates toward zero, which is one too high for a negative a with a remainder: -1
    // / 86400 gives 0, and 0 > -1 lowers it to -1. This holds only for b above 0.
    return q * b > a ? q - 1 : q;
}

} // namespace

double NiceValueStep(double low, double high, int maxIntervals) {
    const double span = high - low;
    if (maxIntervals < 1 || !std::isfinite(span) || !(span > 0)) {
        return 0.0;
    }
    // This is the power of ten at or below the even share. Larger powers are tried until a step
    // fits: for [0, 105] in 11, power 1 needs 105, 53 and 21 intervals, and then 10 needs 11, so
    // the step is 10.
    double power = std::pow(10.0, std::floor(std::log10(span / maxIntervals)));
    for (;;) {
        for (double factor : {1.0, 2.0, 5.0}) {
            const double step = factor * power;
            const double first = std::floor(low / step) * step;
            // The 1e-9 keeps a rounding error in the division from counting an exact fit as one
            // more interval.
            if (std::ceil((high - first) / step - 1e-9) <= maxIntervals) {
                return step;
            }
        }
        power *= 10.0;
    }
}

std::vector<double> ValueTicks(double low, double high, double step) {
    std::vector<double> ticks;
    if (!(step > 0) || !std::isfinite(low) || !std::isfinite(high)) {
        return ticks;
    }
    const double tolerance = step * 1e-6;
    // Each tick is k * step rather than a running sum, so errors do not add up. The tolerance
    // keeps a tick that meets low or high within rounding.
    for (double k = std::ceil((low - tolerance) / step);; ++k) {
        const double value = k * step;
        if (value > high + tolerance) {
            break;
        }
        ticks.push_back(value);
    }
    return ticks;
}

float ValueAxisTop(float highest) {
    if (highest == -1000.0f || !std::isfinite(highest)) {
        return highest;
    }
    const double wanted = std::max(double(highest) * 1.05, 10.0);
    const double step = NiceValueStep(0.0, wanted, 11);
    // For highest 200, wanted is 210 and the step is 20 (10 would need 21 intervals), so the top
    // is ceil(10.5) * 20 = 220. Data at or below 0 give wanted 10 and a top of 10.
    const double top = std::ceil(wanted / step - 1e-9) * step;
    // A top beyond the float range would turn infinite, so the data's own value is kept then.
    return std::isfinite(float(top)) ? float(top) : highest;
}

int64_t NiceTimeStep(int64_t span, int maxIntervals) {
    static constexpr int64_t kSteps[] = {1,
                                         2,
                                         5,
                                         10,
                                         15,
                                         30,
                                         kMinute,
                                         2 * kMinute,
                                         5 * kMinute,
                                         10 * kMinute,
                                         15 * kMinute,
                                         30 * kMinute,
                                         kHour,
                                         2 * kHour,
                                         3 * kHour,
                                         6 * kHour,
                                         12 * kHour,
                                         kDay,
                                         2 * kDay,
                                         7 * kDay,
                                         14 * kDay};
    maxIntervals = std::max(maxIntervals, 1);
    if (span <= 0) {
        return 1;
    }
    for (int64_t step : kSteps) {
        // This is a ceiling division: 3600 s in at most 10 intervals passes over 5 min (12
        // intervals) and takes 10 min (6).
        if ((span + step - 1) / step <= maxIntervals) {
            return step;
        }
    }
    for (int64_t power = 30 * kDay;; power *= 10) {
        for (int64_t factor : {1, 2, 5}) {
            const int64_t step = factor * power;
            if (span / step < maxIntervals || step > span) {
                return step;
            }
        }
    }
}

std::vector<int64_t> TimeTicks(int64_t start, int64_t end, int64_t origin, int64_t step) {
    std::vector<int64_t> ticks;
    if (step <= 0 || end < start) {
        return ticks;
    }
    // The first multiple at or after start: origin + ceil((start - origin) / step) * step.
    int64_t t = origin - FloorDiv(origin - start, step) * step;
    for (; t <= end; t += step) {
        ticks.push_back(t);
    }
    return ticks;
}

QString ElapsedTickText(int64_t seconds, int64_t step) {
    const QString sign = seconds < 0 ? QStringLiteral("-") : QString();
    const int64_t magnitude = seconds < 0 ? -seconds : seconds;
    const auto hours = static_cast<long long>(magnitude / kHour);
    const int minutes = static_cast<int>(magnitude / kMinute % 60);
    // -3725 s reads -1:02 with a minute step, or -1:02:05 with a 5 s step.
    if (step % kMinute == 0) {
        return sign + QString::asprintf("%lld:%02d", hours, minutes);
    }
    return sign + QString::asprintf("%lld:%02d:%02d", hours, minutes,
                                    static_cast<int>(magnitude % 60));
}

QString DayTimeTickText(int64_t instant, int64_t step) {
    // This is the second of the day, always in [0, 86400): instant -60 gives 86340, which reads
    // 23:59.
    const int64_t ofDay = instant - FloorDiv(instant, kDay) * kDay;
    return ElapsedTickText(ofDay, step);
}

int64_t DayOf(int64_t instant) {
    return FloorDiv(instant, kDay);
}

QString DayText(int64_t instant, const QLocale& locale) {
    const QDate date = QDate(1899, 12, 30).addDays(DayOf(instant));
    return locale.dayName(date.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ') +
           locale.toString(date, QLocale::ShortFormat);
}

std::pair<int64_t, int64_t> FitView(int64_t dataStart, int64_t dataEnd) {
    if (dataEnd <= dataStart) {
        // A span of zero or less would make the pixel conversions divide by zero.
        return {dataStart, dataStart + kMinute};
    }
    return {dataStart, dataEnd};
}

std::pair<int64_t, int64_t> ClampView(int64_t start, int64_t end, int64_t dataStart,
                                      int64_t dataEnd) {
    const auto [fitStart, fitEnd] = FitView(dataStart, dataEnd);
    // For data [0, 1000], the view [-100, 100] becomes [0, 200], [950, 1150] becomes [800, 1000],
    // and [-600, 600] becomes [0, 1000].
    if (end - start >= fitEnd - fitStart) {
        return {fitStart, fitEnd};
    }
    if (start < fitStart) {
        return {fitStart, fitStart + (end - start)};
    }
    if (end > fitEnd) {
        return {fitEnd - (end - start), fitEnd};
    }
    return {start, end};
}
