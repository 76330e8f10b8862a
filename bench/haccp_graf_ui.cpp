// The HACCP graph alone on a large file: every record of the file in a 1600 x 500 graph, the
// refill and the first paint after it (which reduces the lines), each the best of a few runs.
// Small enough to run under a profiler, say
//   valgrind --tool=callgrind --toggle-collect='THaccpGraf::Render*' haccp_graf_ui FILE 1
// for the instruction counts of the paints alone.
//
// Usage: haccp_graf_ui FILE [RUNS=5]

#include "haccp/haccp.h"
#include "haccp/haccpchild.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccpreportview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [RUNS=5]\n", argv[0]);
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
    THaccpRecordModel records;
    records.SetReports(reports);

    THaccpGraf graf;
    graf.resize(1600, 500);
    QImage image(graf.size(), QImage::Format_ARGB32_Premultiplied);
    double refill = 1e300;
    double paint = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        FillGraf(graf, records);
        refill = std::min(refill, timer.nsecsElapsed() / 1e6);
        timer.restart();
        QPainter painter(&image);
        graf.Render(painter);
        painter.end();
        paint = std::min(paint, timer.nsecsElapsed() / 1e6);
    }
    std::printf("%d reports, %d records: refill %.2f ms, first paint %.2f ms\n",
                document.GetReportCount(), records.Count(), refill, paint);
    return 0;
}
