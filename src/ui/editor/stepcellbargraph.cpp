/*
 * Manages one kind of optional bar graph for one step cell. kKinds holds four rows, indexed by
 * EBarGraphKind, each with a display colour, functions that read or create the step's graph, the
 * step's min and max getters, and a factory for the matching control. TCellBarGraph looks its row
 * up for every operation. It builds a control at construction when the step already has the graph,
 * and on Add it first creates the graph with the step's range and then the control. Controls are
 * registered with the row list's bar graph area and deleted by this object when replaced or
 * destroyed.
 */
#include "editor/stepcellbargraph.h"

#include "editor/bargrafcontrol.h"
#include "editor/bargrapharea.h"
#include "editor/steplist.h"
#include "editor/steprow.h"
#include "model/step.h"

namespace {

// graph returns the step's existing graph or null, while ensure creates it when needed. min and
// max are member-function pointers called on the step, and control builds the control type for
// this kind.
struct SBarGraphKind {
    QColor colour;
    CPodprogramBarGraf* (*graph)(const CPodprogram&);
    CPodprogramBarGraf* (*ensure)(CPodprogram&);
    int32_t (CPodprogram::*min)() const;
    int32_t (CPodprogram::*max)() const;
    TControlBarGraf* (*control)(QWidget* cell, CPodprogramBarGraf* graph);
};

// Each instantiation yields a plain function pointer that fits the table's control field.
template <typename Control> TControlBarGraf* NewControl(QWidget* cell, CPodprogramBarGraf* graph) {
    return new Control(cell, graph);
}

// Marks the control of the cell under the mouse.
const QColor kHotControlColor(255, 0, 0);

// By EBarGraphKind.
const SBarGraphKind kKinds[] = {
    {QColor(255, 164, 164),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.TimeBarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureTimeBarGraf(); },
     &CPodprogram::GetTimeMin, &CPodprogram::GetTimeMax, &NewControl<TControlBarGrafCas>},
    {QColor(251, 227, 145),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.CoreT1BarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureCoreT1BarGraf(); },
     &CPodprogram::GetCoreT1Min, &CPodprogram::GetCoreT1Max, &NewControl<TControlBarGrafJehla>},
    {QColor(245, 176, 73),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.ChamberTBarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureChamberTBarGraf(); },
     &CPodprogram::GetChamberTMin, &CPodprogram::GetChamberTMax,
     &NewControl<TControlBarGrafTeplota>},
    {QColor(183, 173, 239),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.HumidityBarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureHumidityBarGraf(); },
     &CPodprogram::GetHumidityMin, &CPodprogram::GetHumidityMax,
     &NewControl<TControlBarGrafVlhkost>},
};

// The enum value indexes the array directly, so the enum order must match the rows of kKinds, and
// kind must name one of the four.
const SBarGraphKind& KindOf(EBarGraphKind kind) {
    return kKinds[static_cast<int>(kind)];
}

} // namespace

// When the step has no graph of this kind, the cell has no control until Add.
TCellBarGraph::TCellBarGraph(TPanelPodprogramu& cell, EBarGraphKind kind)
    : m_cell(cell), m_kind(kind) {
    if (CPodprogramBarGraf* graph = Graph()) {
        CreateControl(graph);
    }
}

TCellBarGraph::~TCellBarGraph() {
    delete m_control;
}

TControlBarGraf* TCellBarGraph::Control() const {
    return m_control;
}

QColor TCellBarGraph::Colour() const {
    return KindOf(m_kind).colour;
}

CPodprogramBarGraf* TCellBarGraph::Graph() const {
    const CPodprogram* step = m_cell.Step();
    return step != nullptr ? KindOf(m_kind).graph(*step) : nullptr;
}

// Returns early without a step or when the graph already exists, so repeated calls create at most
// one graph. A new graph starts with the step's own min and max for this kind.
void TCellBarGraph::Add() {
    CPodprogram* step = m_cell.Step();
    if (step == nullptr || Graph() != nullptr) {
        return;
    }
    const SBarGraphKind& kind = KindOf(m_kind);
    CPodprogramBarGraf* graph = kind.ensure(*step);
    graph->SetMin((step->*kind.min)());
    graph->SetMax((step->*kind.max)());
    CreateControl(graph);
}

void TCellBarGraph::MouseEntered() {
    if (m_control != nullptr) {
        m_control->SetColor(kHotControlColor);
    }
}

void TCellBarGraph::MouseLeft() {
    if (m_control != nullptr) {
        // Restores the button colour from the control's palette, undoing the highlight of
        // MouseEntered.
        m_control->SetColor(m_control->palette().color(QPalette::Button));
    }
}

// Retires the control only when it has a graph and that graph is not the step's current one,
// including when the step now has none. A control that is already graphless is left alone.
void TCellBarGraph::RetireLost() {
    // The control still names the graph it was made for; the step may have dropped it.
    if (m_control != nullptr && m_control->Graph() != nullptr && m_control->Graph() != Graph()) {
        m_control->Retire();
    }
}

void TCellBarGraph::CreateControl(CPodprogramBarGraf* graph) {
    // A control left over from a closed graph is hidden and graphless; the new one replaces it.
    delete m_control;
    TScrollBoxPodprograms* list = m_cell.Row().List();
    const SBarGraphKind& kind = KindOf(m_kind);
    // The row list, not the cell, is passed as the widget argument, and it may be null. The
    // control is added to the bar graph area only when both the list and its area exist.
    TControlBarGraf* control = kind.control(list, graph);
    control->SetDisplayColor(kind.colour);
    m_control = control;
    if (list != nullptr && list->BarGraphArea() != nullptr) {
        list->BarGraphArea()->AddControl(control);
    }
}
