#include "editor/stepcellbargraph.h"

#include "editor/steplist.h"
#include "editor/steprow.h"
#include "model/step.h"

namespace {

struct SBarGraphKind {
    QColor colour;
    CPodprogramBarGraf* (*graph)(const CPodprogram&);
    CPodprogramBarGraf* (*ensure)(CPodprogram&);
    int32_t (CPodprogram::*min)() const;
    int32_t (CPodprogram::*max)() const;
};

// By EBarGraphKind.
const SBarGraphKind kKinds[] = {
    {QColor(255, 164, 164),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.TimeBarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureTimeBarGraf(); },
     &CPodprogram::GetTimeMin, &CPodprogram::GetTimeMax},
    {QColor(251, 227, 145),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.CoreT1BarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureCoreT1BarGraf(); },
     &CPodprogram::GetCoreT1Min, &CPodprogram::GetCoreT1Max},
    {QColor(245, 176, 73),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.ChamberTBarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureChamberTBarGraf(); },
     &CPodprogram::GetChamberTMin, &CPodprogram::GetChamberTMax},
    {QColor(183, 173, 239),
     [](const CPodprogram& step) -> CPodprogramBarGraf* { return step.HumidityBarGraf(); },
     [](CPodprogram& step) -> CPodprogramBarGraf* { return step.EnsureHumidityBarGraf(); },
     &CPodprogram::GetHumidityMin, &CPodprogram::GetHumidityMax},
};

const SBarGraphKind& KindOf(EBarGraphKind kind) {
    return kKinds[static_cast<int>(kind)];
}

} // namespace

TCellBarGraph::TCellBarGraph(TPanelPodprogramu& cell, EBarGraphKind kind)
    : m_cell(cell), m_kind(kind) {
    if (CPodprogramBarGraf* graph = Graph()) {
        CreateControl(graph);
    }
}

TCellBarGraph::~TCellBarGraph() {
    delete m_control;
}

QColor TCellBarGraph::Colour() const {
    return KindOf(m_kind).colour;
}

CPodprogramBarGraf* TCellBarGraph::Graph() const {
    const CPodprogram* step = m_cell.Step();
    return step != nullptr ? KindOf(m_kind).graph(*step) : nullptr;
}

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

void TCellBarGraph::MouseEntered() {}

void TCellBarGraph::MouseLeft() {}

void TCellBarGraph::RetireLost() {}

void TCellBarGraph::CreateControl(CPodprogramBarGraf*) {}
