/*
 * Checks the scale arithmetic of the bar graph without any widget: value to row and back, which
 * zone a row lies in, converting stored values for display, and the texts of the minutes, degrees
 * and percent labels. Each SBarScale here ends with its min and max. The expected rows put the
 * minimum on the lower margin row and the maximum on the upper one.
 */
#include "editor/bargrafscale.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// A display 120 rows high: 100 rows between the two margins.
const SBarScale kCore{0, 120, 10, 0, 100};

TEST(BarGrafScaleTest, ValueAndRowConvertBothWaysTruncatingTowardZero) {
    struct Case {
        SBarScale scale;
        int32_t v;
        int y;
    };
    const SBarScale time{0, 120, 10, 600, 5400}; // 48 s per row
    const SBarScale below{0, 213, 10, -40, 60};  // 193 rows for 100 degrees
    // On kCore, a value v lands at row 110 - v: 37 gives 73, and values off the scale go past the
    // margins, 150 to row -40 and -20 to row 130. On time, 647 is 47 seconds above 600, under one
    // 48-second row, so it stays at row 110, while 648 reaches 109. On below, 0 is 40 of 100
    // degrees, 77.2 rows, truncated to 77.
    for (const Case& c : {Case{kCore, 0, 110}, Case{kCore, 100, 10}, Case{kCore, 37, 73},
                          Case{kCore, 150, -40}, Case{kCore, -20, 130}, Case{time, 600, 110},
                          Case{time, 5400, 10}, Case{time, 647, 110}, Case{time, 648, 109},
                          Case{below, -40, 203}, Case{below, 0, 203 - 77}, Case{below, 60, 10}}) {
        SCOPED_TRACE(testing::Message() << c.v << " on " << c.scale.min << ".." << c.scale.max);
        EXPECT_EQ(ValueToY(c.scale, c.v), c.y);
    }
    // Back from rows: row 73 of kCore gives 37, and row 60 of time is 50 rows of 48 seconds above
    // 600, which is 3000.
    EXPECT_EQ(YToValue(kCore, 110), 0);
    EXPECT_EQ(YToValue(kCore, 10), 100);
    EXPECT_EQ(YToValue(kCore, 73), 37);
    EXPECT_EQ(YToValue(kCore, 0), 110); // beyond the margin the scale goes on
    EXPECT_EQ(YToValue(kCore, 120), -10);
    EXPECT_EQ(YToValue(time, 109), 648);
    EXPECT_EQ(YToValue(time, 60), 3000);
    // (60 - -40) * (203 - y) / 193 - 40: the quotient is truncated toward zero on both sides.
    EXPECT_EQ(YToValue(below, 126), 39 - 40); // 7700 / 193 = 39.9
    EXPECT_EQ(YToValue(below, 205), -1 - 40); // -200 / 193 = -1.04
}

TEST(BarGrafScaleTest, EqualEndsTinyDisplaysAndHugeRangesAreSafe) {
    const SBarScale flat{0, 120, 10, 75, 75};
    // With equal ends, both directions give 0 rather than dividing by a zero range.
    EXPECT_EQ(ValueToY(flat, 75), 0);
    EXPECT_EQ(YToValue(flat, 50), 0);
    // No rows between the margins: every row means the minimum instead of a division by 0.
    const SBarScale low{0, 20, 10, 0, 100};
    EXPECT_EQ(YToValue(low, 5), 0);
    // Here 15 rows less two margins of 10 leave a negative span, and the minimum 30 is returned as
    // well.
    EXPECT_EQ(YToValue(SBarScale{0, 15, 10, 30, 100}, 5), 30);
    // A display that was never given a graph spans the whole 32-bit range.
    const SBarScale unset{0, 120, 10, -2147483647, 2147483647};
    // Value 0 is the middle of that range, row 60, halfway between rows 10 and 110.
    EXPECT_EQ(ValueToY(unset, 0), 60);
    EXPECT_EQ(YToValue(unset, 10), 2147483647);
    EXPECT_EQ(YToValue(unset, 110), -2147483647);
    // Far above the margin, the result is held at the largest int32_t rather than overflowing.
    EXPECT_EQ(YToValue(unset, -1000), std::numeric_limits<int32_t>::max());
    // One degree over 100 rows would put the largest value immeasurably high, so the row is held
    // at -1000000.
    EXPECT_EQ(ValueToY(SBarScale{0, 120, 10, 0, 1}, std::numeric_limits<int32_t>::max()), -1000000);
}

TEST(BarGrafScaleTest, ZonesEndExactlyAtTheMargins) {
    // The margin rows 10 and 110 themselves belong to the inside; one row further either way is
    // outside.
    EXPECT_EQ(ZoneOfY(kCore, 9), EScaleZone::Above);
    EXPECT_EQ(ZoneOfY(kCore, 10), EScaleZone::Inside);
    EXPECT_EQ(ZoneOfY(kCore, 110), EScaleZone::Inside);
    EXPECT_EQ(ZoneOfY(kCore, 111), EScaleZone::Below);
    EXPECT_EQ(ZoneOfY(kCore, -500), EScaleZone::Above);
}

TEST(BarGrafScaleTest, DisplayConversionAndLabels) {
    const SDisplayConversion minutes{0, 60, 1};
    const SDisplayConversion plain{0, 100, 100};
    // The minutes conversion divides by 60: 5400 gives 90, and 119 and -119 truncate toward zero
    // to 1 and -1.
    EXPECT_EQ(ToDisplay(minutes, 5400), 90);
    EXPECT_EQ(ToDisplay(minutes, 119), 1);
    EXPECT_EQ(ToDisplay(minutes, -119), -1);
    // The plain conversion multiplies and divides by 100, yet the largest int32_t comes back
    // unchanged.
    EXPECT_EQ(ToDisplay(plain, 2147483647), 2147483647); // the product does not overflow
    EXPECT_EQ(ToDisplay(SDisplayConversion{5, 0, 3}, 7), 12);

    struct Case {
        QString text;
        QString expected;
    };
    // Minutes print as hours and two-digit minutes with no wrap at 24 hours, so 6000 gives 100:00.
    // A negative time puts its sign before the hours, so -70 gives -1:10.
    for (const Case& c : {Case{MinutesLabel(90), QStringLiteral("1:30h:m")},
                          Case{MinutesLabel(10), QStringLiteral("0:10h:m")},
                          Case{MinutesLabel(0), QStringLiteral("0:00h:m")},
                          Case{MinutesLabel(1439), QStringLiteral("23:59h:m")},
                          Case{MinutesLabel(6000), QStringLiteral("100:00h:m")},
                          Case{MinutesLabel(-70), QStringLiteral("-1:10h:m")},
                          Case{DegreesLabel(65), QStringLiteral("65°C")},
                          Case{DegreesLabel(-5), QStringLiteral("-5°C")},
                          Case{PercentLabel(100), QStringLiteral("100%")}}) {
        EXPECT_EQ(c.text, c.expected);
    }
}

} // namespace
