/*
 * Checks the HACCP graph's axis arithmetic through free functions, each fed a table of inputs and
 * expected results. The checks cover step sizes for values and times, the ticks laid on those
 * steps, the top of the value axis, the tick and day texts, and the fitting and clamping of the
 * visible time span. The time line counts whole seconds, so instants are plain integers and days
 * begin at multiples of 86400. Degenerate inputs sit in the same tables as ordinary ones, such as
 * empty or reversed ranges, zero interval counts and infinity, each with the fixed result it must
 * give.
 */
#include "haccp/grafaxes.h"

#include <QDate>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Times on the graph are whole seconds, so a day is 86400 of them and kMarch14 below is a whole
// number of days from the time line's zero.
constexpr int64_t kDay = 86400;
// 14 March 2009 0:00 (a Saturday) on the graph's time line.
constexpr int64_t kMarch14 = 39886 * kDay;

// A step is chosen so the range splits into no more than maxIntervals: 210 in 10 needs at least 21
// a step, so 50 is the first fitting step, while 210 in 11 needs 19.1 and gets 20; an empty,
// reversed or infinite range or 0 intervals gives 0.
TEST(GrafAxesTest, ValueStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    struct Case {
        double low, high;
        int maxIntervals;
        double step;
    } cases[] = {
        {0, 200, 10, 20},   {0, 200, 11, 20},    {0, 210, 10, 50},  {0, 210, 11, 20},
        {0, 45, 10, 5},     {0, 1, 10, 0.1},     {0, 0.3, 4, 0.1},  {0, 1000, 5, 200},
        {0, 1000, 3, 500},  {0, 1e6, 10, 1e5},   {-20, 80, 10, 10}, {5, 7, 10, 0.2},
        {0, 250, 2, 200},   {0, 100, 1, 100},    {0, 0, 10, 0},     {3, 1, 10, 0},
        {0, 100, 0, 0},     {0, std::numeric_limits<double>::infinity(), 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(NiceValueStep(c.low, c.high, c.maxIntervals), c.step)
            << c.low << ".." << c.high << " in " << c.maxIntervals;
    }
    // Ticks are the step's multiples within the range: 220 stops at 200 because 250 lies past it,
    // and -15..12 starts at -10, the first multiple not below -15.
    EXPECT_EQ(ValueTicks(0, 200, 50), (std::vector<double>{0, 50, 100, 150, 200}));
    EXPECT_EQ(ValueTicks(0, 220, 50), (std::vector<double>{0, 50, 100, 150, 200}));
    EXPECT_EQ(ValueTicks(-15, 12, 10), (std::vector<double>{-10, 0, 10}));
    // Three steps of 0.1 land just above 0.3 in double arithmetic, so the fourth tick must still
    // count as inside the range.
    const std::vector<double> tenths = ValueTicks(0, 0.3, 0.1);
    ASSERT_EQ(tenths.size(), 4u); // 0.3 is reached despite rounding
    // A step of 0 gives no ticks at all.
    EXPECT_TRUE(ValueTicks(0, 10, 0).empty());
}

TEST(GrafAxesTest, ValueAxisTopLeavesHeadroomOnARoundValue) {
    struct Case {
        float highest;
        float top;
    } cases[] = {
        {190, 200}, {200, 220}, {45, 50},  {100, 110},   {0, 10},          {-5, 10},
        {3, 10},    {9.6f, 11}, {999, 1100}, {1e30f, 1.1e30f}, {-1000, -1000},
    };
    // Each top is a round value above the highest one: 190 gives 200, 200 gives 220 and 9.6 gives
    // 11; a highest of 0, -5 or 3 gives 10, and -1000 stays -1000.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(ValueAxisTop(c.highest), c.top) << c.highest;
        // Headroom is only required for positive highs: at least a twentieth of the value, with
        // 1e-3 allowed for float error, so 200 needs 10 and gets 20.
        if (c.highest > 0) {
            EXPECT_GE(ValueAxisTop(c.highest) - c.highest, c.highest / 20 - 1e-3) << c.highest;
        }
    }
    // Infinity comes back unchanged.
    EXPECT_EQ(ValueAxisTop(std::numeric_limits<float>::infinity()),
              std::numeric_limits<float>::infinity());
}

// A step is a whole number of seconds, minutes, hours or days: 4800 s in 10 intervals needs 480 s
// each and gets 600, in 5 it needs 960 and gets 1800; an empty span gives 1 and 0 intervals give
// 120.
TEST(GrafAxesTest, TimeStepsAreWholeSecondsMinutesHoursOrDays) {
    struct Case {
        int64_t span;
        int maxIntervals;
        int64_t step;
    } cases[] = {
        {10, 10, 1},           {60, 10, 10},         {600, 10, 60},       {4800, 10, 600},
        {4800, 5, 1800},       {3600, 12, 300},      {25 * 3600, 10, 3 * 3600},
        {2 * kDay, 10, 6 * 3600}, {3 * kDay, 3, kDay}, {30 * kDay, 10, 7 * kDay},
        {365 * kDay, 10, 60 * kDay}, {0, 10, 1},      {100, 0, 120},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NiceTimeStep(c.span, c.maxIntervals), c.step)
            << c.span << " in " << c.maxIntervals;
    }
}

// Ticks are the origin plus whole steps within the range: from 1000 in steps of 1800 up to 5800
// gives 1000, 2800 and 4600, as 6400 lies past the end.
TEST(GrafAxesTest, TimeTicksAreMultiplesFromTheOrigin) {
    // Elapsed time: from the data start.
    EXPECT_EQ(TimeTicks(1000, 1000 + 4800, 1000, 1800),
              (std::vector<int64_t>{1000, 2800, 4600}));
    // Time of day: from midnight, so a view starting at 11:02:40 ticks at 11:30, 12:00, ...
    const int64_t start = kMarch14 + 11 * 3600 + 160;
    EXPECT_EQ(TimeTicks(start, start + 3600, 0, 1800),
              (std::vector<int64_t>{kMarch14 + 11 * 3600 + 1800, kMarch14 + 12 * 3600}));
    // Multiples before the origin count too, so -100..100 ticks at -60, 0 and 60.
    EXPECT_EQ(TimeTicks(-100, 100, 0, 60), (std::vector<int64_t>{-60, 0, 60}));
    // A reversed range or a step of 0 gives no ticks.
    EXPECT_TRUE(TimeTicks(10, 5, 0, 1).empty());
    EXPECT_TRUE(TimeTicks(0, 5, 0, 0).empty());
}

// Elapsed hours keep counting past 24, seconds are shown only when the step is not whole minutes,
// and a negative time keeps its minus sign.
TEST(GrafAxesTest, TickTextsNeverWrapAtADayOrGoNegativeUnasked) {
    EXPECT_EQ(ElapsedTickText(0, 600), QStringLiteral("0:00"));
    EXPECT_EQ(ElapsedTickText(25 * 3600 + 600, 600), QStringLiteral("25:10"));
    EXPECT_EQ(ElapsedTickText(3 * kDay, kDay), QStringLiteral("72:00"));
    EXPECT_EQ(ElapsedTickText(75, 15), QStringLiteral("0:01:15"));
    EXPECT_EQ(ElapsedTickText(-90, 30), QStringLiteral("-0:01:30"));
    // The time of day starts again at midnight.
    EXPECT_EQ(DayTimeTickText(kMarch14 + 25 * 3600, 3600), QStringLiteral("1:00"));
    EXPECT_EQ(DayTimeTickText(kMarch14 + 11 * 3600 + 2 * 60 + 40, 10), QStringLiteral("11:02:40"));
    // An instant before the time line's zero falls on the previous day, one minute before
    // midnight.
    EXPECT_EQ(DayTimeTickText(-60, 60), QStringLiteral("23:59"));
    const QLocale german(QLocale::German);
    // The day text is the locale's short weekday name, a space and its short date; dayName(6) is
    // Saturday in Qt, which counts Monday as 1.
    EXPECT_EQ(DayText(kMarch14 + 3600, german),
              german.dayName(6, QLocale::ShortFormat) + QLatin1Char(' ') +
                  german.toString(QDate(2009, 3, 14), QLocale::ShortFormat));
    // Every instant of one day gives the same text, and the next day's first second gives another.
    EXPECT_EQ(DayText(kMarch14 + kDay - 1, german), DayText(kMarch14, german));
    EXPECT_NE(DayText(kMarch14 + kDay, german), DayText(kMarch14, german));
}

// Fitting gives the whole data, and an instant with no duration is widened to 60 seconds; clamping
// moves a view back inside the data with its span kept, or shrinks it to the data when it is
// wider.
TEST(GrafAxesTest, ZoomingOutStopsAtTheDataAndPanningStaysInIt) {
    using View = std::pair<int64_t, int64_t>;
    EXPECT_EQ(FitView(1000, 5000), View(1000, 5000));
    EXPECT_EQ(FitView(1000, 1000), View(1000, 1060)); // a single instant
    struct Case {
        int64_t start, end;
        View clamped;
    } cases[] = {
        {2000, 3000, {2000, 3000}}, // inside: unchanged
        {0, 9000, {1000, 5000}},    // wider than the data: the whole data
        {500, 1500, {1000, 2000}},  // before the data: moved in, span kept
        {4800, 5300, {4500, 5000}}, // after it
        {1000, 5000, {1000, 5000}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClampView(c.start, c.end, 1000, 5000), c.clamped) << c.start << ".." << c.end;
    }
    // With data of a single instant the 50-second span is kept from the data's start, so the view
    // reaches past the data's end.
    EXPECT_EQ(ClampView(900, 950, 1000, 1000), View(1000, 1050));
}

} // namespace
