/*
 * Checks where each cell of a step row stands for every end kind and mode, and how cell widths
 * follow font metrics. SPlaced copies the fields of SCellPlace so rows compare with ==, and its
 * operator<< prints readable failures. Fixed prepends the number, name and end cells shared by
 * every row. The first test compares PlaceCells with the expected rows and RowCellsWidth with the
 * last cell's right edge. The second builds TCellWidths from the default font and a 16-point one
 * and checks each width against its widest text.
 */
#include "editor/steprowlayout.h"
#include "model/limits.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

using enum ECellKind;

struct SPlaced {
    ECellKind kind;
    int left;
    int width;
    bool enabled;
    bool visible;
    bool operator==(const SPlaced&) const = default;
};

// gtest uses this to print mismatching cells, with the kind written as an int.
std::ostream& operator<<(std::ostream& out, const SPlaced& cell) {
    return out << "{kind " << int(cell.kind) << " at " << cell.left << " width " << cell.width
               << (cell.enabled ? "" : " disabled") << (cell.visible ? "" : " hidden") << "}";
}

struct SRowCase {
    const char* what;
    uint8_t end;
    uint8_t mode;
    std::vector<SPlaced> cells;
};

// The number, name and end cells every row starts with.
std::vector<SPlaced> Fixed(std::vector<SPlaced> rest) {
    // Number 0 to 20, name 20 to 170, end 170 to 212; the number and end cells are disabled.
    std::vector<SPlaced> cells = {
        {Index, 0, 20, false, true}, {Name, 20, 150, true, true}, {End, 170, 42, false, true}};
    cells.insert(cells.end(), rest.begin(), rest.end());
    return cells;
}

TEST(StepRowLayout, CellsOfEveryEndKindAndMode) {
    // Worked case: in combi, Mode at 212 width 42 puts Humidity at 254. Without humidity, Mode
    // widens to 42 + 40 = 82 and the hidden Humidity keeps its place. Cook and hold disables every
    // cell and has no functions. The five end kinds with no cells of their own show only the fixed
    // ones.
    const SRowCase cases[] = {
        {"time, combi", END_TIME, COMBI,
         Fixed({{Mode, 212, 42, true, true},
                {Humidity, 254, 40, true, true},
                {Time, 294, 60, true, true},
                {ChamberT, 354, 60, true, true},
                {FanSpeed, 414, 42, true, true},
                {Functions, 456, 200, true, true}})},
        // Hot air and steam have no humidity: the mode cell covers its slot and nothing
        // after it moves.
        {"time, hot air", END_TIME, HOT_AIR,
         Fixed({{Mode, 212, 82, true, true},
                {Humidity, 254, 40, true, false},
                {Time, 294, 60, true, true},
                {ChamberT, 354, 60, true, true},
                {FanSpeed, 414, 42, true, true},
                {Functions, 456, 200, true, true}})},
        {"delta T, steam", END_DELTA_T, STEAM,
         Fixed({{Mode, 212, 82, true, true},
                {Humidity, 254, 40, true, false},
                {CoreT, 294, 60, true, true},
                {DeltaT, 354, 60, true, true},
                {FanSpeed, 414, 42, true, true},
                {Functions, 456, 200, true, true}})},
        {"cook and hold, combi", END_COOK_AND_HOLD, COMBI,
         Fixed({{Mode, 212, 42, false, true},
                {Humidity, 254, 40, false, true},
                {ChamberT, 294, 60, false, true},
                {FanSpeed, 354, 42, false, true}})},
        {"core probe, hot air", END_CORE_PROBE1, HOT_AIR,
         Fixed({{Mode, 212, 82, true, true},
                {Humidity, 254, 40, true, false},
                {CoreT, 294, 60, true, true},
                {ChamberT, 354, 60, true, true},
                {FanSpeed, 414, 42, true, true},
                {Functions, 456, 200, true, true}})},
        {"injection", END_INJECTION, HOT_AIR,
         Fixed({{Duration, 212, 55, true, true},
                {WaterVolume, 267, 55, true, true},
                {Injections, 322, 42, true, true}})},
        {"pause", END_PAUSE, STEAM, Fixed({{Duration, 212, 55, true, true}})},
        {"core probe 2", END_CORE_PROBE2, HOT_AIR, Fixed({})},
        {"rack timing", END_RACK_TIMING, HOT_AIR, Fixed({})},
        {"preheating", END_PREHEATING, COMBI, Fixed({})},
        {"reserved", END_RESERVED, HOT_AIR, Fixed({})},
        {"unknown end kind", 200, HOT_AIR, Fixed({})},
        // A value that is no mode leaves both cells as they are built.
        {"time, no mode", END_TIME, MODE_NONE,
         Fixed({{Mode, 212, 42, true, true},
                {Humidity, 254, 40, true, true},
                {Time, 294, 60, true, true},
                {ChamberT, 354, 60, true, true},
                {FanSpeed, 414, 42, true, true},
                {Functions, 456, 200, true, true}})},
    };
    for (const SRowCase& row : cases) {
        std::vector<SPlaced> placed;
        // The default TCellWidths gives the designed widths used in the table.
        for (const SCellPlace& cell : PlaceCells(row.end, row.mode, TCellWidths())) {
            placed.push_back({cell.kind, cell.left, cell.width, cell.enabled, cell.visible});
        }
        EXPECT_EQ(placed, row.cells) << row.what;
        const SPlaced& last = row.cells.back();
        // RowCellsWidth takes only the end kind and must equal the last cell's right edge: 456 +
        // 200 = 656 for time, 212 + 55 = 267 for pause, and 170 + 42 = 212 for the fixed cells
        // alone.
        EXPECT_EQ(RowCellsWidth(row.end, TCellWidths()), last.left + last.width) << row.what;
    }
}

// With any font, every cell is wide enough for the widest text it can show, and no wider than
// designed where the designed width already holds it.
TEST(StepRowLayout, WidthsHoldTheWidestTextsOfTheFont) {
    QFont large = QApplication::font();
    // A 16-point font makes some texts outgrow the designed widths.
    large.setPointSize(16);
    for (const QFont& font : {QApplication::font(), large}) {
        const QFontMetrics metrics(font);
        const TCellWidths widths(metrics);
        const struct {
            ECellKind kind;
            QString text;
        } widest[] = {
            {Humidity, QStringLiteral("100")},       {Time, QStringLiteral("23:59")},
            {CoreT, QStringLiteral("110\u00B0C")},   {ChamberT, QStringLiteral("300\u00B0C")},
            {DeltaT, QStringLiteral("70\u00B0C")},   {Duration, QStringLiteral("900s")},
            {WaterVolume, QStringLiteral("2400ml")}, {Injections, QStringLiteral("20")},
        };
        for (const auto& [kind, text] : widest) {
            // A cell needs room for its picture, the gap and the text, plus one pixel.
            const int needed =
                kCellPictureSize + kCellTextGap + metrics.horizontalAdvance(text) + 1;
            EXPECT_GE(widths[kind], needed) << text.toStdString() << " at " << font.pointSize();
            EXPECT_GE(widths[kind], DesignedCellWidth(kind));
            // Where the designed width leaves at least 8 pixels to spare, the width stays exactly
            // as designed.
            if (DesignedCellWidth(kind) >= needed + 8) {
                EXPECT_EQ(widths[kind], DesignedCellWidth(kind)) << text.toStdString();
            }
        }
        EXPECT_GE(widths[Index], metrics.horizontalAdvance(QStringLiteral("99")) + 2);
        // Passing 3 sizes the number cell for three digits, checked against "300".
        EXPECT_GE(TCellWidths(metrics, 3)[Index],
                  metrics.horizontalAdvance(QStringLiteral("300")) + 2);
        // These kinds keep their designed width with any font.
        for (ECellKind kind : {Name, End, Mode, FanSpeed, Functions}) {
            EXPECT_EQ(widths[kind], DesignedCellWidth(kind));
        }
    }
}

} // namespace
