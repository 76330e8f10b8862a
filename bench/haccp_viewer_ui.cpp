// Speed of the HACCP window on a large file, offscreen, as ratios against baselines measured in
// the same run:
//   1. opening the window (reading the file and filling the report list) against
//      `zentro-cli haccp stats FILE` (a whole process that reads the file and counts);
//   2. selecting every report (Ctrl+A in the report list: record list and graph refilled and
//      the window painted) against opening;
//   3. one paint of a 1600 x 500 graph showing every record against one showing a typical
//      report; the first paint after a refill (which reduces the lines) and a repaint.
// Each figure is the best of a few runs.
//
// Usage: haccp_viewer_ui FILE [ZENTRO_CLI]   (make FILE with gen_haccp)

#include "app/application.h"
#include "app/mainform.h"
#include "haccp/haccpchild.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccplistview.h"
#include "haccp/haccpreportview.h"
#include "uibench.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr int kRuns = 3;


// Peak resident memory of this process in MB.
double PeakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0.0;
}

double PaintMs(THaccpGraf& graf, int runs) {
    QImage image(graf.size(), QImage::Format_ARGB32_Premultiplied);
    return BestMs(runs, [&] {
        QPainter painter(&image);
        graf.Render(painter);
    });
}

// First paint after a refill (the reduced lines are built) and a repaint of the same view.
struct SPaint {
    double cold = 0;
    double warm = 0;
};

SPaint MeasurePaint(THaccpGraf& graf, const THaccpRecordModel& records) {
    SPaint paint;
    paint.cold = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        FillGraf(graf, records);
        paint.cold = std::min(paint.cold, PaintMs(graf, 1));
    }
    paint.warm = PaintMs(graf, 5);
    return paint;
}

} // namespace

int main(int argc, char** argv) {
    if (!PrepareUiBench(argc, argv)) {
        return 2;
    }
    TApplication app(argc, argv);
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString cli = UiBenchCli(argc, argv);
    std::printf("file: %s (%.1f MB)\n", argv[1], QFileInfo(file).size() / 1e6);

    const double statsMs = BestMs(kRuns, [&] {
        QProcess process;
        process.start(cli, {QStringLiteral("haccp"), QStringLiteral("stats"), file});
        process.waitForFinished(-1);
        if (process.exitCode() != 0) {
            std::fprintf(stderr, "zentro-cli failed\n");
            std::exit(1);
        }
    });

    QTemporaryDir folder;
    TMainForm frame(TAppFolders{folder.path(), folder.path()});
    std::unique_ptr<THaccpChild> child;
    const double openMs = BestMs(kRuns, [&] {
        child.reset();
        child = std::make_unique<THaccpChild>(file, frame);
    });
    child->resize(1865, 1000);
    child->show();
    QCoreApplication::processEvents();
    const int reports = child->ReportListModel()->rowCount();

    // A typical report: the one shown at opening (the file's last).
    THaccpGraf single;
    single.resize(1600, 500);
    const SPaint one = MeasurePaint(single, *child->RecordModel());
    const int typicalRecords = child->RecordModel()->Count();

    const double selectMs = BestMs(kRuns, [&] {
        child->ReportList()->clearSelection();
        child->ReportList()->setFocus();
        QTest::keyClick(child->ReportList(), Qt::Key_A, Qt::ControlModifier);
        child->repaint();
    });
    const int records = child->RecordModel()->Count();

    THaccpGraf all;
    all.resize(1600, 500);
    const SPaint every = MeasurePaint(all, *child->RecordModel());

    std::printf("reports: %d, records: %d, typical report: %d records\n", reports, records,
                typicalRecords);
    std::printf("zentro-cli haccp stats: %8.1f ms\n", statsMs);
    std::printf("open window:            %8.1f ms   ratio %.2f (target <= 1.5)\n", openMs,
                openMs / statsMs);
    std::printf("select every report:    %8.1f ms   ratio %.2f to opening (target <= 2)\n",
                selectMs, selectMs / openMs);
    std::printf("graph paint, one report:    first %7.2f ms, repaint %7.2f ms\n", one.cold,
                one.warm);
    std::printf("graph paint, every record:  first %7.2f ms, repaint %7.2f ms\n", every.cold,
                every.warm);
    std::printf("paint ratio: first %.2f, repaint %.2f (target <= 10)\n", every.cold / one.cold,
                every.warm / one.warm);
    std::printf("peak memory: %.0f MB\n", PeakMemoryMb());
    child.reset();
    return 0;
}
