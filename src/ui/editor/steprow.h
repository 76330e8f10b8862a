#pragma once

// One row of the step list: the cells of one step, which of them exist, in which order and
// how wide, from the step's end kind and mode. The list places and draws its rows; a row
// keeps its cells and its selection.

#include "editor/stepcells.h"

#include <QColor>
#include <cstdint>
#include <memory>
#include <vector>

class CPodprogram;
class TScrollBoxPodprograms;

// How a row is drawn at the moment.
struct SRowPaint {
    bool hot = false;                           // the mouse is over the row
    bool focused = false;                       // the row itself has the keyboard focus
    const TPanelPodprogramu* hotCell = nullptr; // the cell under the mouse
    const TPanelPodprogramu* focusedCell = nullptr;
    bool addButtonHot = false; // the mouse is over the hot cell's add-bar-graph button
};

class TPodprogram {
public:
    // A row of the step in the list: the number, name and end cells, then the value cells of
    // the step's end kind. Rows are made by the list (AddRow).
    TPodprogram(TScrollBoxPodprograms* list, CPodprogram* step);
    // Takes the row out of its list and forgets the step.
    ~TPodprogram();

    TPodprogram(const TPodprogram&) = delete;
    TPodprogram& operator=(const TPodprogram&) = delete;

    TScrollBoxPodprograms* List() const { return m_list; }
    CPodprogram* Step() const { return m_step; }
    // The step's end kind (255 without a step), mode and fan speed (0 without a step).
    uint8_t End() const;
    uint8_t Mode() const;
    int FanSpeed() const;

    bool Selected() const { return m_selected; }
    // Nothing when the flag is unchanged. Deselecting a row deselects every other selected row
    // too; selecting one deselects the others unless the list keeps them. Every row whose flag
    // changes is reported through the list's RowSelected, this row last.
    void SetSelected(bool selected);
    // White, or the selection colour while selected; the cells take it.
    QColor Color() const;

    // Scrolls the list so that the row shows whole.
    void ScrollIntoView();
    // Repaints every cell (the step numbers after a step was deleted, for example).
    void RefreshCells();
    // Replaces the value cells by those of the step's end kind, laid out for its mode.
    void RebuildCells();
    // Sets the step's mode (a mode its end kind forbids is refused); hot air and steam hide
    // the humidity cell and let the mode cell cover its slot, combi shows both. Any bar-graph
    // control whose graph went with the mode is let go. Repaints the cells.
    void ChangeMode(uint8_t mode);
    // Sets the step's fan speed (clamped to its limits) and repaints the cells.
    void ChangeFanSpeed(int speed);
    // Lets go of every bar-graph control of the row whose graph the step no longer has (after
    // a change of mode, or a new time or core graph that replaced the other one).
    void RetireLostBarGraphs();

    // The cells left to right, hidden ones included. A row makes its cells when it is first
    // drawn or asked for them; a row whose step has a bar graph makes them at once, since its
    // cells keep the graph's control in the bar-graph area.
    int CellCount() const;
    TPanelPodprogramu* CellAt(int index) const;
    // The row's cell of a kind, or null.
    TPanelPodprogramu* Cell(ECellKind kind) const;
    // The visible cell at x (row coordinates), or null.
    TPanelPodprogramu* CellAtX(int x) const;
    int IndexOfCell(const TPanelPodprogramu* cell) const;
    // Right edge of the rightmost visible cell.
    int CellsRight() const;

    // The step's place in its program (0 for the first step), as the list last laid it out.
    int StepIndex() const { return m_stepIndex; }
    void SetStepIndex(int index) { m_stepIndex = index; }

    // Draws the row into `area` (its place in painter coordinates); only cells that meet
    // `exposed` are drawn.
    void Paint(QPainter& painter, const QRect& area, const QRect& exposed,
               const SRowPaint& state) const;

private:
    friend class TScrollBoxPodprograms;

    // The selection without its effect on the other rows.
    void StoreSelected(bool selected);
    // Makes the cells the row lacks: the number, name and end cells, then the value cells of
    // the step's end kind.
    void BuildCells();
    void EnsureCells() const;
    // Places the cells again with the list's widths (after a change of the font).
    void Relayout();

    TScrollBoxPodprograms* m_list;
    CPodprogram* m_step;
    bool m_selected = false;
    int m_stepIndex = 0;
    mutable std::vector<std::unique_ptr<TPanelPodprogramu>> m_cells;
    mutable bool m_cellsMade = false;
};
