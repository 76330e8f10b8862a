// The HACCP graph alone on a large file: every record of the file in a 1600 x 500 graph, the
// refill and the first paint after it (which reduces the lines), each the best of a few runs;
// the paint also in the processor time of this thread, which leaves out the time other
// processes of a shared machine took from it. Small enough to run under a profiler, say
//   valgrind --tool=callgrind --toggle-collect='THaccpGraf::Render*' haccp_graf_ui FILE 1
// for the instruction counts of the paints alone.
//
// With "typical" after RUNS the graph shows only the report with the median number of records
// (the baseline of the window's benchmark); with save=PNG the last paint is saved.
//
// Usage: haccp_graf_ui FILE [RUNS=5] [typical] [save=PNG]

#include "haccp/haccp.h"
#include "haccp/haccpchild.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccpreportview.h"
#include "uibench.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [RUNS=5] [typical] [save=PNG]\n", argv[0]);
        return 64;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    CHaccp document;
    document.ReadFile(argv[1]);
    std::vector<const CHaccpReport*> reports;
    for (int i = 0; i < document.GetReportCount(); ++i) {
        reports.push_back(document.GetReport(i));
    }
    bool typical = false;
    const char* save = nullptr;
    for (int i = 3; i < argc; ++i) {
        typical = typical || std::strcmp(argv[i], "typical") == 0;
        if (std::strncmp(argv[i], "save=", 5) == 0) {
            save = argv[i] + 5;
        }
    }
    if (typical && !reports.empty()) {
        auto middle = reports.begin() + reports.size() / 2;
        std::nth_element(reports.begin(), middle, reports.end(), [](auto* a, auto* b) {
            return a->GetRecordCount() < b->GetRecordCount();
        });
        reports = {*middle};
    }
    THaccpRecordModel records;
    records.SetReports(reports);

    THaccpGraf graf;
    graf.resize(1600, 500);
    QImage image(graf.size(), QImage::Format_ARGB32_Premultiplied);
    double refill = 1e300;
    double paint = 1e300;
    double paintCpu = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        FillGraf(graf, records);
        refill = std::min(refill, timer.nsecsElapsed() / 1e6);
        timer.restart();
        const double cpu = ThreadMs();
        QPainter painter(&image);
        graf.Render(painter);
        painter.end();
        paintCpu = std::min(paintCpu, ThreadMs() - cpu);
        paint = std::min(paint, timer.nsecsElapsed() / 1e6);
    }
    if (save != nullptr && !image.save(QString::fromLocal8Bit(save))) {
        std::fprintf(stderr, "cannot save %s\n", save);
    }
    std::printf("%d reports, %d records shown: refill %.2f ms, first paint %.2f ms (%.2f ms of "
                "processor time)\n",
                int(reports.size()), records.Count(), refill, paint, paintCpu);
    return 0;
}
