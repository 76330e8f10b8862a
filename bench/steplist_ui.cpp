// Speed of the program editor's step list, offscreen, as ratios of processor time measured in
// one run:
//   1. showing a program of many steps (ShowProgram and the first paint of the list) against
//      showing a program of 3 steps;
//   2. scrolling the long list by one page (the list's page step, and a whole view for
//      comparison) against a full paint of the 3-step list.
// The list stands in a window of a typical size. Each run shows programs it has not shown
// before (their names are new; the numbers it shows recur, as they do in use), the long and the
// short one taking turns, so that both meet the same load of the machine; each figure is the
// best of the runs.
//
// Usage: steplist_ui [STEPS] [RUNS]   (300 steps and 15 runs by default)

#include "editor/bargrapharea.h"
#include "editor/steplist.h"
#include "model/document.h"
#include "uibench.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 400;

// A program whose steps cycle through the kinds the editor makes, with names and set values.
CProgram* MakeProgram(CProgramNodes& document, int steps, int number) {
    struct SKind {
        uint8_t mode;
        uint8_t end;
    };
    const SKind kinds[] = {{HOT_AIR, END_TIME},      {COMBI, END_TIME},
                           {STEAM, END_CORE_PROBE1}, {COMBI, END_DELTA_T},
                           {HOT_AIR, END_INJECTION}, {COMBI, END_COOK_AND_HOLD},
                           {HOT_AIR, END_PAUSE}};
    CProgram* program = document.GetRoot()->AddProgram(NODE_PROGRAM);
    for (int i = 0; i < steps; ++i) {
        CPodprogram* step = program->AddStep();
        const SKind& kind = kinds[i % std::size(kinds)];
        step->ApplyDefaults(kind.mode, kind.end);
        // Names as short as cooks give them, new in every program.
        step->SetName("Step " + std::to_string(i + 1) + "/" + std::to_string(number));
        step->SetTime(60 * (i % 90));
        step->SetBeep(i % 3 == 0);
        step->SetFanTact(i % 4 == 0);
    }
    return program;
}

// Paints whatever waits to be painted, as the event loop would.
void PaintPending(QWidget& widget) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int steps = argc > 1 ? std::max(3, std::atoi(argv[1])) : 300;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

    CProgramNodes document;
    std::vector<CProgram*> smalls;
    std::vector<CProgram*> larges;
    for (int run = 0; run < runs; ++run) {
        smalls.push_back(MakeProgram(document, 3, 2 * run));
        larges.push_back(MakeProgram(document, steps, 2 * run + 1));
    }

    TBarGraphArea area;
    TScrollBoxPodprograms list(nullptr, &area);
    list.resize(kWidth, kHeight);
    list.show();
    if (!QTest::qWaitForWindowExposed(&list)) {
        std::fprintf(stderr, "the list did not show\n");
        return 1;
    }

    auto showAndPaint = [&](CProgram* program) {
        list.ShowProgram(program);
        list.repaint();
    };
    auto clear = [&] {
        list.Clear();
        list.repaint();
    };
    double smallShowMs = 1e300;
    double largeShowMs = 1e300;
    for (int run = 0; run < runs; ++run) {
        smallShowMs =
            std::min(smallShowMs, BestMs(1, [&] { showAndPaint(smalls[run]); }, clear, ThreadMs));
        largeShowMs =
            std::min(largeShowMs, BestMs(1, [&] { showAndPaint(larges[run]); }, clear, ThreadMs));
    }

    showAndPaint(smalls.front());
    const double smallPaintMs = BestMs(runs, [&] { list.repaint(); }, {}, ThreadMs);

    showAndPaint(larges.front());
    QScrollBar* vertical = list.VerticalScrollBar();
    auto scrollBy = [&](QAbstractSlider::SliderAction action) {
        return BestMs(
            runs,
            [&] {
                vertical->triggerAction(action);
                PaintPending(list);
            },
            [&] {
                vertical->setValue(vertical->maximum() / 2);
                PaintPending(list);
            },
            ThreadMs);
    };
    const double pageMs = scrollBy(QAbstractSlider::SliderPageStepAdd);
    const double viewMs = BestMs(
        runs,
        [&] {
            vertical->setValue(list.ClientRect().height());
            PaintPending(list);
        },
        [&] {
            vertical->setValue(0);
            PaintPending(list);
        },
        ThreadMs);

    std::printf("steps: %d, list %d x %d, best of %d runs\n", steps, kWidth, kHeight, runs);
    std::printf("show + first paint: %d steps %.3f ms, 3 steps %.3f ms, ratio %.2f (at most 5)\n",
                steps, largeShowMs, smallShowMs, largeShowMs / smallShowMs);
    std::printf("paint of the 3-step list: %.3f ms\n", smallPaintMs);
    std::printf("scroll by one page (%d px): %.3f ms, ratio %.2f (at most 2)\n",
                TScrollBoxPodprograms::kPageStepY, pageMs, pageMs / smallPaintMs);
    std::printf("scroll by a whole view (%d px): %.3f ms, ratio %.2f\n", list.ClientRect().height(),
                viewMs, viewMs / smallPaintMs);
    return 0;
}
