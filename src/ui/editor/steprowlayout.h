#pragma once

// Which cells a step row shows for each end kind, how wide each cell is and where it stands:
// plain arithmetic, kept apart from the painting so that it can be checked without a widget.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class QFontMetrics;

// Every kind of cell a step row can hold.
enum class ECellKind : uint8_t {
    Index,
    Name,
    End,
    Mode,
    Humidity,
    Time,
    CoreT,
    ChamberT,
    DeltaT,
    FanSpeed,
    Functions,
    Duration,
    WaterVolume,
    Injections,
};
constexpr int kCellKindCount = 14;

constexpr int kStepRowHeight = 25;
// Cells leave the row's bottom pixel to the row's separating line.
constexpr int kStepCellHeight = kStepRowHeight - 1;
// Every picture of a cell is drawn at this size.
constexpr int kCellPictureSize = 16;
// Gap between a cell's picture and its text.
constexpr int kCellTextGap = 3;

// One cell of a row's cell table: its kind and whether it can be focused and edited.
struct SCellSlot {
    ECellKind kind;
    bool enabled;
};

// The number, name and end cells every row starts with.
std::span<const SCellSlot> FixedCells();
// The cells a row shows after the end cell for a step of this end kind, left to right; none
// for the end kinds without values of their own (core probe 2, rack timing, preheating and
// anything unknown).
std::span<const SCellSlot> ValueCellsOf(uint8_t end);

// The designed width of each kind of cell.
int DesignedCellWidth(ECellKind kind);

// The widths the cells are laid out with: the designed widths, or, for a font, each widened
// just enough for the widest text the cell can show ("2400ml", a step number of
// `stepNumberDigits` digits, ...) where the designed width would cut it.
class TCellWidths {
public:
    TCellWidths();
    explicit TCellWidths(const QFontMetrics& metrics, int stepNumberDigits = 2);

    int operator[](ECellKind kind) const { return m_widths[static_cast<int>(kind)]; }
    bool operator==(const TCellWidths&) const = default;

private:
    std::array<int, kCellKindCount> m_widths;
};

// How a mode shares the mode cell's and the humidity cell's slot: hot air and steam have no
// humidity to show, so the mode cell covers both; combi shows both side by side.
struct SModeSlot {
    int modeWidth;
    bool humidityShown;
};
// The slot of a mode, or nothing for a value that is no mode (the cells keep their geometry).
std::optional<SModeSlot> ModeSlotOf(uint8_t mode, const TCellWidths& widths);

// A cell of a row with its place, in row coordinates.
struct SCellPlace {
    ECellKind kind;
    int left;
    int width;
    bool enabled;
    bool visible;
};

// The cells of a row for a step of this end kind and mode, left to right: each directly right
// of the one before. The cell after the humidity cell starts after the humidity slot whether
// the humidity cell shows or not.
std::vector<SCellPlace> PlaceCells(uint8_t end, uint8_t mode, const TCellWidths& widths);

// How far the cells of a row for a step of this end kind reach: the right edge of its last cell
// in any mode (the mode cell covers the humidity slot when it is hidden).
int RowCellsWidth(uint8_t end, const TCellWidths& widths);

// Top of the row of the step at `stepIndex` (0 for the first step) in the list's client area.
constexpr int StepRowTop(int stepIndex, int offsetY) {
    return stepIndex * kStepRowHeight + offsetY;
}
