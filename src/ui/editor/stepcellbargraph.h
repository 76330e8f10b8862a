#pragma once

// The bar graph a step cell can attach to its value (time, core temperature, chamber
// temperature, humidity): the step's graph of that value, the colour the cell shows it with,
// and the bar-graph control the cell keeps for it in the editor's bar-graph area.

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>

class CPodprogram;
class CPodprogramBarGraf;
class TControlBarGraf;
class TPanelPodprogramu;

enum class EBarGraphKind : uint8_t { Time, CoreT, ChamberT, Humidity };

class TCellBarGraph {
public:
    // When the step already has the graph, the control for it is made at once.
    TCellBarGraph(TPanelPodprogramu& cell, EBarGraphKind kind);
    // Destroys the control.
    ~TCellBarGraph();

    TCellBarGraph(const TCellBarGraph&) = delete;
    TCellBarGraph& operator=(const TCellBarGraph&) = delete;

    EBarGraphKind Kind() const { return m_kind; }
    // The colour of a cell whose step has the graph, in bar-graph mode.
    QColor Colour() const;
    // The step's graph of this kind, or null.
    CPodprogramBarGraf* Graph() const;
    // The control, or null (none made yet, or the one made is gone with the bar-graph area).
    TControlBarGraf* Control() const;

    // Gives the step the graph when it has none: scaled to the value's limits of the step's
    // mode and end kind, with a control in the bar-graph area. A time graph and a core graph
    // exclude each other, so the step may lose the other one.
    void Add();
    // The control is marked red while the mouse is over the cell.
    void MouseEntered();
    void MouseLeft();
    // Hides the control and lets go of its graph when the step no longer has that graph.
    void RetireLost();

private:
    void CreateControl(CPodprogramBarGraf* graph);

    TPanelPodprogramu& m_cell;
    EBarGraphKind m_kind;
    QPointer<TControlBarGraf> m_control;
};
