#include "imaging/colors.h"

#include <gtest/gtest.h>

namespace {

struct ChannelCase {
    int channel;
    int percent;
    int lightened;
    int darkened;
};

// Halves go away from zero; plain truncation or banker's rounding fail several rows.
const ChannelCase kChannelCases[] = {
    {0, 25, 64, 0},                                         // 63.75 up
    {100, 25, 139, 75},                                     // 38.75 up, 25 exact
    {253, 25, 254, 190},                                    // 0.5 up, 63.25 down
    {254, 50, 255, 127},                                    // 0.5 up, 127 exact
    {3, 50, 129, 1},                                        // 126 exact, 1.5 up
    {5, 10, 30, 4},                                         // 25 exact, 0.5 up
    {255, 4, 255, 245},                                     // 0, 10.2 down
    {250, 8, 250, 230},                                     // 0.4 down, 20 exact
    {77, 0, 77, 77},     {77, 100, 255, 0}, {5, -10, 0, 6}, // -25 exact, -0.5 away from zero
    {200, 150, 255, 0},                                     // clamped both ways
};

TEST(ColorsTest, LightenAndDarkenRoundHalvesAwayFromZero) {
    for (const ChannelCase& c : kChannelCases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << ", " << c.percent << " %");
        const QColor color(c.channel, 255 - c.channel, c.channel, 40);
        const QColor light = Lighten(color, c.percent);
        const QColor dark = Darken(color, c.percent);
        EXPECT_EQ(light.red(), c.lightened);
        EXPECT_EQ(light.blue(), c.lightened);
        EXPECT_EQ(dark.red(), c.darkened);
        EXPECT_EQ(dark.blue(), c.darkened);
        EXPECT_EQ(light.alpha(), 40);
    }
}

TEST(ColorsTest, ChannelsAreIndependent) {
    EXPECT_EQ(Lighten(SelectionColor, 25), QColor(222, 231, 242));
    EXPECT_EQ(Darken(QColor(255, 128, 1), 50), QColor(127, 64, 0));
    EXPECT_EQ(SelectionColor, QColor(0xD3, 0xDF, 0xEE));
}

TEST(ColorsTest, RoundedQuotient) {
    const int cases[][3] = {{5, 10, 1},    {4, 10, 0}, {15, 10, 2}, {-5, 10, -1}, {-4, 10, 0},
                            {-15, 10, -2}, {7, 2, 4},  {-7, 2, -4}, {0, 3, 0},    {8, 3, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundedQuotient(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
    }
}

TEST(ColorsTest, MixRoundsEachProductAndClamps) {
    // 127.5 + 0 and 50 + 50.5: each product is rounded before adding.
    EXPECT_EQ(Mix(QColor(255, 0, 100), QColor(0, 255, 101), 50), QColor(128, 128, 101));
    EXPECT_EQ(Mix(QColor(10, 20, 30), QColor(200, 200, 200), 0), QColor(10, 20, 30));
    EXPECT_EQ(Mix(QColor(10, 20, 30), QColor(200, 200, 200), 100), QColor(200, 200, 200));
    // 255 * 0.5 + 255 * 0.5 rounds each half up to 128: the sum is clamped.
    EXPECT_EQ(Mix(QColor(255, 255, 255), QColor(255, 255, 255), 50), QColor(255, 255, 255));
}

} // namespace
