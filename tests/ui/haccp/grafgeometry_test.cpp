#include "haccp/columnraster.h"
#include "haccp/grafgeometry.h"
#include "haccp/haccpformat.h"

#include <QPainter>
#include <array>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

TEST(GrafGeometryTest, PlotAreaLeavesRoomForTheAxisLabels) {
    const SPlotArea plot = PlotArea(QRect(0, 0, 1001, 419));
    EXPECT_EQ(plot.left, 50);
    EXPECT_EQ(plot.top, 20);          // 419 * 0.05 = 20.95
    EXPECT_EQ(plot.right, 1001 - 50); // 1001 * 0.05 = 50.05
    EXPECT_EQ(plot.bottom, 419 - 25);
}

TEST(GrafGeometryTest, ValueBoxesSitAboveTheirValuesAndNeverHideEachOther) {
    // Boxes 60 x 20 at x = 100; the plot's top at 20.
    auto place = [](std::array<bool, 3> shown, std::array<float, 3> values, std::array<int, 3> ys) {
        SValueBox boxes[3];
        for (int i = 0; i < 3; ++i) {
            boxes[i] = {shown[i], values[i], ys[i], QRect(100, 0, 60, 20)};
        }
        PlaceValueBoxes(20, boxes);
        std::array<int, 3> tops{};
        for (int i = 0; i < 3; ++i) {
            tops[i] = boxes[i].box.top();
        }
        return tops;
    };
    using Tops = std::array<int, 3>;
    // Far apart: each bottom 4 pixels above its value.
    EXPECT_EQ(place({true, true, true}, {200, 60, 20}, {50, 250, 350}), (Tops{26, 226, 326}));
    // No room above the plot's top: below the value instead.
    EXPECT_EQ(place({true, false, false}, {250, 0, 0}, {30, 0, 0})[0], 34);
    // Core 1 meets the oven's box: above it when hotter, below it when cooler.
    EXPECT_EQ(place({true, true, false}, {100, 101, 0}, {200, 198, 0}), (Tops{176, 156, 0}));
    EXPECT_EQ(place({true, true, false}, {100, 99, 0}, {200, 202, 0}), (Tops{176, 196, 0}));
    // Core 2 meets core 1's box: it moves off it too (only the oven's was looked at before).
    EXPECT_EQ(place({false, true, true}, {0, 95, 94}, {0, 300, 304}), (Tops{0, 276, 296}));
    EXPECT_EQ(place({true, true, true}, {200, 95, 94}, {40, 300, 304}), (Tops{44, 276, 296}));
}

TEST(GrafGeometryTest, ConversionsTruncateTowardZeroAndAreZeroWhenUndefined) {
    const SPlotArea plot{50, 20, 950, 395}; // 900 wide, 375 high
    const SGrafRange range{1000, 1000 + 3600, 0.0f, 250.0f};
    struct XCase {
        int64_t t;
        int64_t x;
    };
    for (const XCase& c : {XCase{1000, 50}, XCase{4600, 950}, XCase{1001, 50}, XCase{1004, 51},
                           XCase{2800, 500}, XCase{999, 50}, XCase{996, 49}, XCase{-5000, -1450}}) {
        SCOPED_TRACE(c.t);
        EXPECT_EQ(XOfInstant(plot, range, c.t), c.x);
    }
    EXPECT_EQ(InstantAtX(plot, range, 50), 1000);
    EXPECT_EQ(InstantAtX(plot, range, 51), 1004);
    EXPECT_EQ(InstantAtX(plot, range, 950), 4600);
    EXPECT_EQ(InstantAtX(plot, range, 40), 1000 - 40);

    EXPECT_EQ(YOfValue(plot, range, 0.0), 395);
    EXPECT_EQ(YOfValue(plot, range, 250.0), 20);
    EXPECT_EQ(YOfValue(plot, range, 100.0), 245);
    EXPECT_EQ(YOfValue(plot, range, 1e30), -1000000); // stays a drawable integer
    const SGrafRange infinite{1000, 4600, 0.0f, std::numeric_limits<float>::infinity()};
    EXPECT_EQ(YOfValue(plot, infinite, 100.0), 395);
    EXPECT_EQ(YOfValue(plot, infinite, std::numeric_limits<double>::infinity()), 0);
    EXPECT_DOUBLE_EQ(ValueAtY(plot, range, 395), 0.0);
    EXPECT_DOUBLE_EQ(ValueAtY(plot, range, 245), 100.0);

    const SGrafRange empty{7, 7, 5.0f, 5.0f};
    EXPECT_EQ(XOfInstant(plot, empty, 100), 0);
    EXPECT_EQ(YOfValue(plot, empty, 100.0), 0);
    const SPlotArea flat{50, 20, 50, 20};
    EXPECT_EQ(InstantAtX(flat, range, 70), 0);
    EXPECT_DOUBLE_EQ(ValueAtY(flat, range, 70), 0.0);
}

TEST(GrafGeometryTest, AxisIntervalCountLowersUntilTheLabelsFitButNotBelowOne) {
    auto labels = [](int labelSize) { return [labelSize](int n) { return (n + 1) * labelSize; }; };
    EXPECT_EQ(AxisIntervalCount(1000, labels(40)), 10); // 11 labels of 40 fit in 1000
    EXPECT_EQ(AxisIntervalCount(440, labels(40)), 9);   // 440 is not below 440
    EXPECT_EQ(AxisIntervalCount(441, labels(40)), 10);
    EXPECT_EQ(AxisIntervalCount(200, labels(40)), 3); // 4 labels: 160 < 200
    EXPECT_EQ(AxisIntervalCount(50, labels(40)), 1);  // 2 labels never fit: stops at 1
    EXPECT_EQ(AxisIntervalCount(0, labels(40)), 1);
}

TEST(GrafGeometryTest, ColumnCursorGivesExactlyTheConversion) {
    std::mt19937 random(7);
    const SPlotArea plot{50, 20, 1570, 475};
    for (const SGrafRange range : {SGrafRange{3'900'000'000, 3'900'086'400, 0, 1},
                                   SGrafRange{100, 107, 0, 1}, SGrafRange{0, 1'000'003, 0, 1}}) {
        TColumnCursor cursor(plot, range);
        const int64_t span = range.viewEnd - range.viewStart;
        std::uniform_int_distribution<int64_t> offset(-span / 3, span + span / 3);
        std::vector<int64_t> instants;
        for (int i = 0; i < 5000; ++i) {
            instants.push_back(range.viewStart + offset(random));
        }
        std::sort(instants.begin(), instants.end());
        instants.push_back(range.viewStart); // and back again: out of order
        for (size_t i = 0; i < instants.size(); ++i) {
            const int64_t t = instants[i];
            const int64_t x = cursor.X(t);
            ASSERT_EQ(x, XOfInstant(plot, range, t)) << t;
            // Whether instants around it share its column, as the conversion says (instants
            // just before the view land on the first column too).
            for (int64_t other : {t - 1, t + 1, range.viewStart - 1, instants[i / 2],
                                  instants[(i + instants.size()) / 2]}) {
                ASSERT_EQ(cursor.InColumn(other), XOfInstant(plot, range, other) == x)
                    << t << " " << other;
            }
        }
    }
}

// Points of all polylines in column x.
std::vector<int> ColumnYs(const SPolylines& lines, int x) {
    std::vector<int> ys;
    for (const QPolygon& line : lines) {
        for (const QPoint& point : line) {
            if (point.x() == x) {
                ys.push_back(point.y());
            }
        }
    }
    return ys;
}

TEST(GrafGeometryTest, ReducerKeepsAtMostFourPointsPerColumnAndTheirExtremes) {
    SPolylines lines;
    {
        TPolylineReducer reducer(0, 100, lines);
        for (int i = 0; i < 1000; ++i) {
            // Ten points per column, the extremes in the middle of each run.
            reducer.Add(i / 10, i % 10 == 4 ? 90 : i % 10 == 6 ? 10 : 50 + i % 3);
        }
    }
    ASSERT_EQ(lines.size(), 1);
    for (int x = 0; x < 100; ++x) {
        const std::vector<int> ys = ColumnYs(lines, x);
        ASSERT_LE(ys.size(), 4u);
        EXPECT_EQ(*std::min_element(ys.begin(), ys.end()), 10);
        EXPECT_EQ(*std::max_element(ys.begin(), ys.end()), 90);
        EXPECT_EQ(ys.front(), 50 + (x * 10) % 3); // first and last points are kept in place
        EXPECT_EQ(ys.back(), 50 + (x * 10 + 9) % 3);
    }
}

TEST(GrafGeometryTest, ReducerClipsSegmentsToTheColumnsAndBreaksRuns) {
    SPolylines lines;
    {
        TPolylineReducer reducer(100, 200, lines);
        reducer.Add(-1'000'000'000'000, 0); // far left: enters at the left edge
        reducer.Add(150, 100);
        reducer.Add(250, 200); // leaves at the right edge
        reducer.Break();
        reducer.Add(50, 10); // crosses the whole plot
        reducer.Add(250, 210);
        reducer.Break();
        reducer.Add(10, 5); // entirely outside: nothing
        reducer.Add(20, 5);
        reducer.Break();
        reducer.Add(120, 7); // a single point: no segment
    }
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QPolygon({QPoint(100, 99), QPoint(150, 100), QPoint(200, 150)}));
    EXPECT_EQ(lines[1], QPolygon({QPoint(100, 60), QPoint(200, 160)}));
}

TEST(GrafGeometryTest, ReducerJoinsRunsOnlyWhereTheyCrowdIntoOneColumn) {
    SPolylines lines;
    {
        TPolylineReducer reducer(0, 1000, lines);
        // Two short runs ending in column 10 stay apart.
        reducer.Add(5, 50);
        reducer.Add(10, 60);
        reducer.Break();
        reducer.Add(10, 20);
        reducer.Add(15, 30);
        reducer.Break();
        // A hundred runs each within column 500 (a far zoomed-out view of many reports).
        for (int run = 0; run < 100; ++run) {
            reducer.Add(500, 100 + run);
            reducer.Add(500, 300 - run);
            reducer.Break();
        }
    }
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QPolygon({QPoint(5, 50), QPoint(10, 60)}));
    EXPECT_EQ(lines[1], QPolygon({QPoint(10, 20), QPoint(15, 30)}));
    const std::vector<int> crowded = ColumnYs(lines, 500);
    EXPECT_LE(crowded.size(), 8u); // two runs apart, the rest joined: at most 4 points each
    EXPECT_EQ(*std::min_element(crowded.begin(), crowded.end()), 100);
    EXPECT_EQ(*std::max_element(crowded.begin(), crowded.end()), 300);
}

TEST(GrafGeometryTest, ColumnRectsJoinWhereTheyOverlapOrTouchInTheSameColumns) {
    const QVector<QRect> joined = JoinColumnRects({
        QRect(QPoint(10, 50), QPoint(11, 60)), QRect(QPoint(5, 0), QPoint(5, 9)),
        QRect(QPoint(10, 61), QPoint(11, 70)), // touches the first: joined
        QRect(QPoint(10, 20), QPoint(11, 30)), // apart above it
        QRect(QPoint(11, 55), QPoint(11, 90)), // other columns: kept
        QRect(QPoint(10, 52), QPoint(11, 58)), // inside the first
        QRect(QPoint(5, 5), QPoint(5, 40)),    // overlaps
    });
    EXPECT_EQ(joined,
              QVector<QRect>(
                  {QRect(QPoint(5, 0), QPoint(5, 40)), QRect(QPoint(10, 20), QPoint(11, 30)),
                   QRect(QPoint(10, 50), QPoint(11, 70)), QRect(QPoint(11, 55), QPoint(11, 90))}));
}

TEST(GrafGeometryTest, ColumnRasterPaintsWhatThePainterWould) {
    struct SFill {
        QRect rect;
        QColor color;
    };
    const QRect area(QPoint(10, 5), QPoint(89, 54));
    const std::vector<SFill> fills = {
        {QRect(QPoint(20, 0), QPoint(21, 40)), QColor(0x85C185)},    // sticks out at the top
        {QRect(QPoint(21, 30), QPoint(21, 70)), QColor(0xA6CAF0)},   // over it, out at the bottom
        {QRect(QPoint(5, 10), QPoint(12, 12)), QColor(0xA6AAF0)},    // out at the left
        {QRect(QPoint(89, 50), QPoint(95, 60)), QColor(0x85C185)},   // the corner only
        {QRect(QPoint(200, 10), QPoint(201, 20)), QColor(0xA6CAF0)}, // outside: nothing
    };
    QImage expected(100, 60, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::white); // pixels never filled keep it
    QImage image = expected;
    {
        QPainter painter(&expected);
        painter.setClipRect(area);
        for (const SFill& fill : fills) {
            painter.fillRect(fill.rect, fill.color);
        }
    }
    TColumnRaster raster(area);
    for (const SFill& fill : fills) {
        raster.Fill(fill.rect, fill.color.rgba());
    }
    raster.WriteTo(image);
    EXPECT_EQ(image, expected);

    // Covered: every pixel of the box inside the area is filled (what lies outside the area is
    // never drawn).
    struct SCover {
        QRect box;
        bool covered;
    };
    for (const SCover& c : {SCover{QRect(QPoint(20, 5), QPoint(21, 40)), true},
                            SCover{QRect(QPoint(20, 5), QPoint(21, 41)), false}, // (20, 41) is not
                            SCover{QRect(QPoint(21, 0), QPoint(21, 70)), true},
                            SCover{QRect(QPoint(19, 20), QPoint(20, 20)), false},
                            SCover{QRect(QPoint(21, 10), QPoint(22, 20)), false},
                            SCover{QRect(QPoint(89, 50), QPoint(99, 70)), true},
                            SCover{QRect(QPoint(200, 0), QPoint(210, 10)), true}}) {
        EXPECT_EQ(raster.Covers(c.box), c.covered) << c.box.x() << "," << c.box.y();
    }
}

// The graph leaves out a segment whose box the raster covers: the painter's 1-pixel lines must
// never set a pixel outside the box of their ends.
TEST(GrafGeometryTest, PainterLinesStayInsideTheBoxOfTheirEnds) {
    std::mt19937 random(5);
    std::uniform_int_distribution<> coordinate(2, 61);
    std::uniform_int_distribution<> step(-1, 1);
    for (int i = 0; i < 400; ++i) {
        const QPoint from(coordinate(random), coordinate(random));
        // Steep lines into the next column (as between crowded columns) and lines of any slope.
        const QPoint to = i % 2 == 0 ? QPoint(from.x() + step(random), coordinate(random))
                                     : QPoint(coordinate(random), coordinate(random));
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(QColor(0x85C185), 1));
            painter.drawLines(QVector<QLine>{QLine(from, to)});
        }
        const QRect box(QPoint(std::min(from.x(), to.x()), std::min(from.y(), to.y())),
                        QPoint(std::max(from.x(), to.x()), std::max(from.y(), to.y())));
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0) {
                    ASSERT_TRUE(box.contains(x, y))
                        << "(" << from.x() << "," << from.y() << ") to (" << to.x() << "," << to.y()
                        << ") sets " << x << "," << y;
                }
            }
        }
    }
}

// The raster keeps a byte per pixel: a colour beyond the ones it can index is refused and
// fills nothing, while a colour already held still fills.
TEST(GrafGeometryTest, ColumnRasterRefusesOneColourTooMany) {
    TColumnRaster raster(QRect(0, 0, TColumnRaster::kMaxColors + 2, 4));
    for (int i = 0; i < TColumnRaster::kMaxColors; ++i) {
        ASSERT_TRUE(raster.Fill(QRect(i, 0, 1, 4), qRgb(i, 0, 0)));
    }
    EXPECT_FALSE(raster.Fill(QRect(TColumnRaster::kMaxColors, 0, 1, 4), qRgb(0, 1, 0)));
    EXPECT_TRUE(raster.Fill(QRect(TColumnRaster::kMaxColors + 1, 0, 1, 4), qRgb(7, 0, 0)));
    QImage image(TColumnRaster::kMaxColors + 2, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    raster.WriteTo(image);
    EXPECT_EQ(image.pixel(0, 3), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(TColumnRaster::kMaxColors - 1, 0),
              qRgb(TColumnRaster::kMaxColors - 1, 0, 0));
    EXPECT_EQ(image.pixel(TColumnRaster::kMaxColors, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(TColumnRaster::kMaxColors + 1, 1), qRgb(7, 0, 0));
}

TEST(HaccpFormatTest, TextsFollowTheirFormats) {
    EXPECT_EQ(DayClockText(0), QStringLiteral("0:00:00"));
    EXPECT_EQ(DayClockText(4800), QStringLiteral("1:20:00"));
    EXPECT_EQ(DayClockText(93600 + 61), QStringLiteral("2:01:01")); // hours wrap at 24
    EXPECT_EQ(DurationText(93600 + 61), QStringLiteral("26:01:01"));
    EXPECT_EQ(SignedClockText(-65), QStringLiteral("-0:01:05"));
    EXPECT_EQ(TemperatureText(182.5f), QStringLiteral("182.5\u00B0C"));
    EXPECT_EQ(TemperatureText(179.8f), QStringLiteral("179.8\u00B0C"));
    EXPECT_EQ(TemperatureText(123456.0f), QStringLiteral("1.2346e+05\u00B0C"));
    EXPECT_EQ(EnergyText(4.25f), QStringLiteral("4.2500kWh"));
    EXPECT_EQ(EnergyText(0.0f), QStringLiteral("0.0000kWh"));
    EXPECT_EQ(ShareText(30), QStringLiteral("30%"));
}

} // namespace
