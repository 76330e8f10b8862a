/*
 * Holds the tables behind a row's layout and the arithmetic over them: the fixed cells, a cell
 * list for each end kind, the designed width of each kind of cell and the widest text each value
 * cell must fit. PlaceCells sets the fixed cells and then the end kind's value cells from left to
 * right with a TCellWidths. ModeSlotOf then widens the mode cell or hides the humidity cell.
 * RowCellsWidth sums the same slots without the mode adjustment. TCellWidths starts from the
 * designed widths and, given font metrics, only ever widens them.
 */
#include "editor/steprowlayout.h"

#include "model/limits.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>

namespace {

using enum ECellKind;

constexpr SCellSlot kFixedCells[] = {{Index, false}, {Name, true}, {End, false}};

constexpr SCellSlot kTimeCells[] = {{Mode, true},     {Humidity, true}, {Time, true},
                                    {ChamberT, true}, {FanSpeed, true}, {Functions, true}};
constexpr SCellSlot kDeltaTCells[] = {{Mode, true},   {Humidity, true}, {CoreT, true},
                                      {DeltaT, true}, {FanSpeed, true}, {Functions, true}};
// A cook-and-hold step follows from the steps before it: its cells show, but edit nothing.
constexpr SCellSlot kCookAndHoldCells[] = {
    {Mode, false}, {Humidity, false}, {ChamberT, false}, {FanSpeed, false}};
constexpr SCellSlot kCoreProbeCells[] = {{Mode, true},     {Humidity, true}, {CoreT, true},
                                         {ChamberT, true}, {FanSpeed, true}, {Functions, true}};
constexpr SCellSlot kInjectionCells[] = {{Duration, true}, {WaterVolume, true}, {Injections, true}};
constexpr SCellSlot kPauseCells[] = {{Duration, true}};

struct SEndKindCells {
    uint8_t end;
    std::span<const SCellSlot> cells;
};

// ValueCellsOf searches this table linearly; an end kind that is not listed gets no value cells.
constexpr SEndKindCells kCellTable[] = {
    {END_TIME, kTimeCells},
    {END_DELTA_T, kDeltaTCells},
    {END_COOK_AND_HOLD, kCookAndHoldCells},
    {END_CORE_PROBE1, kCoreProbeCells},
    {END_INJECTION, kInjectionCells},
    {END_PAUSE, kPauseCells},
};

struct SDesignedWidth {
    ECellKind kind;
    int width;
};

// DesignedCellWidth indexes this table by the ECellKind value, so the entries must stay in enum
// order; the constructor instead stores each width by its entry's kind.
constexpr SDesignedWidth kDesignedWidths[kCellKindCount] = {
    {Index, 20},      {Name, 150},    {End, 42},         {Mode, 42},       {Humidity, 40},
    {Time, 60},       {CoreT, 60},    {ChamberT, 60},    {DeltaT, 60},     {FanSpeed, 42},
    {Functions, 200}, {Duration, 55}, {WaterVolume, 55}, {Injections, 42},
};

// The widest text of a value cell: `digits` of the font's widest digit followed by the unit.
struct SWidestText {
    ECellKind kind;
    int digits;
    const char16_t* unit;
};

// Digits from the largest values the limits allow: 300 degrees in the chamber, 110 at the
// core, 70 of delta T, 100 % humidity, 900 s of injection or pause, 2400 ml of water, 20
// injections; the time reads hours and minutes.
constexpr SWidestText kWidestTexts[] = {
    {Humidity, 3, u""},      {CoreT, 3, u"\u00B0C"}, {ChamberT, 3, u"\u00B0C"},
    {DeltaT, 2, u"\u00B0C"}, {Duration, 3, u"s"},    {WaterVolume, 4, u"ml"},
    {Injections, 2, u""},
};

QChar WidestDigit(const QFontMetrics& metrics) {
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        // The strict > keeps the lower digit when two digits are equally wide.
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QChar(digit);
        }
    }
    return widest;
}

} // namespace

std::span<const SCellSlot> FixedCells() {
    return kFixedCells;
}

std::span<const SCellSlot> ValueCellsOf(uint8_t end) {
    for (const SEndKindCells& entry : kCellTable) {
        if (entry.end == end) {
            return entry.cells;
        }
    }
    return {};
}

int DesignedCellWidth(ECellKind kind) {
    return kDesignedWidths[static_cast<int>(kind)].width;
}

TCellWidths::TCellWidths() {
    for (const SDesignedWidth& entry : kDesignedWidths) {
        m_widths[static_cast<int>(entry.kind)] = entry.width;
    }
}

TCellWidths::TCellWidths(const QFontMetrics& metrics, int stepNumberDigits) : TCellWidths() {
    const QChar digit = WidestDigit(metrics);
    auto widen = [this](ECellKind kind, int needed) {
        int& width = m_widths[static_cast<int>(kind)];
        // A width only ever grows. For example, with 7-pixel digits and a 14-pixel "ml", the water
        // volume needs 16 + 3 + 28 + 14 + 2 = 63 and widens from 55. The chamber temperature with
        // a 12-pixel unit needs 54 and keeps 60.
        width = std::max(width, needed);
    };
    // A text right of the picture and the gap, one free pixel before the separating line.
    auto pictureAndText = [&](const QString& text) {
        return kCellPictureSize + kCellTextGap + metrics.horizontalAdvance(text) + 2;
    };
    for (const SWidestText& entry : kWidestTexts) {
        widen(entry.kind,
              pictureAndText(QString(entry.digits, digit) + QString::fromUtf16(entry.unit)));
    }
    widen(Time, pictureAndText(QString(2, digit) + u':' + QString(2, digit)));
    // The step number is centred, with a free pixel on either side.
    widen(Index, metrics.horizontalAdvance(QString(stepNumberDigits, digit)) + 3);
}

std::optional<SModeSlot> ModeSlotOf(uint8_t mode, const TCellWidths& widths) {
    switch (mode) {
    case HOT_AIR:
    case STEAM:
        // With the designed widths, hot air and steam give the mode cell 42 + 40 = 82.
        return SModeSlot{widths[Mode] + widths[Humidity], false};
    case COMBI:
        return SModeSlot{widths[Mode], true};
    default:
        return std::nullopt;
    }
}

std::vector<SCellPlace> PlaceCells(uint8_t end, uint8_t mode, const TCellWidths& widths) {
    const std::span<const SCellSlot> valueCells = ValueCellsOf(end);
    std::vector<SCellPlace> places;
    places.reserve(FixedCells().size() + valueCells.size());
    int left = 0;
    auto place = [&](const SCellSlot& slot) {
        // Every cell starts visible, takes its enabled flag from the table and starts where the
        // previous cell ends.
        places.push_back({slot.kind, left, widths[slot.kind], slot.enabled, true});
        left += widths[slot.kind];
    };
    for (const SCellSlot& slot : FixedCells()) {
        place(slot);
    }
    for (const SCellSlot& slot : valueCells) {
        place(slot);
    }
    // For a time step in hot air with designed widths, the mode cell at 212 becomes 82 wide, the
    // humidity cell at 254 is hidden, and the time cell still starts at 294. Without a mode cell,
    // as in a pause step, nothing changes.
    if (const std::optional<SModeSlot> slot = ModeSlotOf(mode, widths)) {
        for (SCellPlace& cell : places) {
            if (cell.kind == Mode) {
                cell.width = slot->modeWidth;
            } else if (cell.kind == Humidity) {
                cell.visible = slot->humidityShown;
            }
        }
    }
    return places;
}

int RowCellsWidth(uint8_t end, const TCellWidths& widths) {
    // Equals the right edge of the last cell PlaceCells gives, because the widened mode cell
    // covers exactly the hidden humidity slot.
    int width = 0;
    for (const SCellSlot& slot : FixedCells()) {
        width += widths[slot.kind];
    }
    for (const SCellSlot& slot : ValueCellsOf(end)) {
        width += widths[slot.kind];
    }
    return width;
}
