// Speed of the HACCP window on large files, offscreen, as ratios against baselines measured in
// the same run:
//   1. opening the window (reading the file and filling the report list) against
//      `zentro-cli haccp stats FILE` (a whole process that reads the file and counts);
//   2. selecting every report (Ctrl+A in the report list: record list and graph refilled and
//      the window painted) against opening;
//   3. one paint of a 1600 x 500 graph showing every record against one showing a typical
//      report (the one with the median number of records); the first paint after a refill
//      (which reduces the lines) and a repaint, in wall time and in processor time (steadier on a
//      shared machine).
// Each figure is the best of a few runs; the peak memory is that of the process measuring the
// file. Every file is measured in a process of its own.
//
// Without FILE, gen_haccp (beside this program) writes one file of every run shape and one that
// mixes them, and a table sums up the ratios per shape.
//
// Usage: haccp_viewer_ui [--cli=ZENTRO_CLI] [--megabytes=N] [FILE...]

#include "app/application.h"
#include "app/mainform.h"
#include "haccp/haccp.h"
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
#include <vector>

namespace {

constexpr int kRuns = 3;
constexpr int kPaintRuns = 5;
// Shapes of gen_haccp measured by default, and the mix of them all (no --shape).
const char* const kShapes[] = {"typical", "short", "long",  "days", "absent",
                               "flaky",   "err",   "doors", "mix"};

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

// A graph paint in wall time and in processor time, each the best of the runs.
struct STimes {
    double wall = 1e300;
    double cpu = 1e300;
};

STimes PaintMs(THaccpGraf& graf, int runs) {
    QImage image(graf.size(), QImage::Format_ARGB32_Premultiplied);
    STimes times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = ThreadMs();
        QPainter painter(&image);
        graf.Render(painter);
        painter.end();
        times.cpu = std::min(times.cpu, ThreadMs() - cpu);
        times.wall = std::min(times.wall, timer.nsecsElapsed() / 1e6);
    }
    return times;
}

// First paint after a refill (the reduced lines are built) and a repaint of the same view.
struct SPaint {
    STimes cold;
    STimes warm;
};

SPaint MeasurePaint(THaccpGraf& graf, const THaccpRecordModel& records) {
    SPaint paint;
    for (int i = 0; i < kPaintRuns; ++i) {
        FillGraf(graf, records);
        const STimes times = PaintMs(graf, 1);
        paint.cold.wall = std::min(paint.cold.wall, times.wall);
        paint.cold.cpu = std::min(paint.cold.cpu, times.cpu);
    }
    paint.warm = PaintMs(graf, 5);
    return paint;
}

// The report with the median number of records.
const CHaccpReport* TypicalReport(const CHaccp& document) {
    std::vector<const CHaccpReport*> reports;
    for (int i = 0; i < document.GetReportCount(); ++i) {
        reports.push_back(document.GetReport(i));
    }
    if (reports.empty()) {
        return nullptr;
    }
    auto middle = reports.begin() + reports.size() / 2;
    std::nth_element(reports.begin(), middle, reports.end(),
                     [](auto* a, auto* b) { return a->GetRecordCount() < b->GetRecordCount(); });
    return *middle;
}

// Measures one file; prints the figures and a last line "result" with the ratios for the
// table of the calling process.
int MeasureFile(int argc, char** argv, const QString& file, const QString& cli) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication app(argc, argv);
    std::printf("file: %s (%.1f MB)\n", file.toLocal8Bit().constData(),
                QFileInfo(file).size() / 1e6);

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

    THaccpRecordModel typical;
    if (const CHaccpReport* report = TypicalReport(child->Document())) {
        typical.SetReports({report});
    }
    THaccpGraf single;
    single.resize(1600, 500);
    const SPaint one = MeasurePaint(single, typical);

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
    const double peak = PeakMemoryMb();

    std::printf("reports: %d, records: %d, typical report: %d records\n", reports, records,
                typical.Count());
    std::printf("zentro-cli haccp stats: %8.1f ms\n", statsMs);
    std::printf("open window:            %8.1f ms   ratio %.2f (target <= 1.5)\n", openMs,
                openMs / statsMs);
    std::printf("select every report:    %8.1f ms   ratio %.2f to opening (target <= 2)\n",
                selectMs, selectMs / openMs);
    std::printf(
        "graph paint, one report:    first %7.2f ms (%.2f ms processor), repaint %7.2f ms\n",
        one.cold.wall, one.cold.cpu, one.warm.wall);
    std::printf(
        "graph paint, every record:  first %7.2f ms (%.2f ms processor), repaint %7.2f ms\n",
        every.cold.wall, every.cold.cpu, every.warm.wall);
    std::printf("paint ratio: first %.2f (processor time %.2f), repaint %.2f (target <= 10)\n",
                every.cold.wall / one.cold.wall, every.cold.cpu / one.cold.cpu,
                every.warm.wall / one.warm.wall);
    std::printf("peak memory: %.0f MB\n", peak);
    std::printf("result %.1f %d %d %.2f %.2f %.2f %.2f %.2f %.2f %.0f\n",
                QFileInfo(file).size() / 1e6, reports, records, openMs / statsMs, selectMs / openMs,
                every.cold.wall, every.cold.wall / one.cold.wall, every.cold.cpu / one.cold.cpu,
                every.warm.wall / one.warm.wall, peak);
    std::fflush(stdout);
    child.reset();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QString cli;
    int megabytes = 100;
    bool one = false;
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument.startsWith(QStringLiteral("--cli="))) {
            cli = argument.mid(6);
        } else if (argument.startsWith(QStringLiteral("--megabytes="))) {
            megabytes = argument.mid(12).toInt();
        } else if (argument == QStringLiteral("--one")) {
            one = true;
        } else if (!argument.startsWith(QLatin1Char('-'))) {
            files.append(argument);
        } else {
            std::fprintf(stderr, "usage: %s [--cli=ZENTRO_CLI] [--megabytes=N] [FILE...]\n",
                         argv[0]);
            return 64;
        }
    }
    if (one && files.size() == 1) {
        return MeasureFile(argc, argv, files[0], cli);
    }

    QCoreApplication app(argc, argv);
    const QDir here(QCoreApplication::applicationDirPath());
    if (cli.isEmpty()) {
        cli = here.filePath(QStringLiteral("../src/cli/zentro-cli"));
    }
    QTemporaryDir folder;
    QStringList names = files;
    if (files.isEmpty()) {
        for (const char* shape : kShapes) {
            const QString path =
                folder.filePath(QStringLiteral("%1.haccp").arg(QLatin1String(shape)));
            QStringList arguments;
            if (QLatin1String(shape) != QLatin1String("mix")) {
                arguments << QStringLiteral("--shape=%1").arg(QLatin1String(shape));
            }
            arguments << path << QString::number(megabytes);
            if (QProcess::execute(here.filePath(QStringLiteral("gen_haccp")), arguments) != 0) {
                std::fprintf(stderr, "gen_haccp failed\n");
                return 1;
            }
            files.append(path);
            names.append(QLatin1String(shape));
        }
    }

    struct SRow {
        QString name;
        QString figures;
    };
    std::vector<SRow> rows;
    for (qsizetype i = 0; i < files.size(); ++i) {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(),
                      {QStringLiteral("--one"), QStringLiteral("--cli=") + cli, files[i]});
        process.waitForFinished(-1);
        const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
        QString figures;
        for (const QString& line : output.split(QLatin1Char('\n'))) {
            if (line.startsWith(QStringLiteral("result "))) {
                figures = line.mid(7);
            } else if (!line.isEmpty()) {
                std::printf("%s\n", line.toLocal8Bit().constData());
            }
        }
        std::printf("\n");
        if (process.exitCode() != 0 || figures.isEmpty()) {
            std::fprintf(stderr, "measuring %s failed\n", files[i].toLocal8Bit().constData());
            return 1;
        }
        rows.push_back({names[i], figures});
    }

    std::printf("%-18s %6s %7s %8s %10s %11s %9s %9s %9s %8s %7s\n", "shape", "MB", "reports",
                "records", "open/stats", "select/open", "paint ms", "first/one", "(cpu)", "repaint",
                "peak MB");
    for (const SRow& row : rows) {
        const QStringList f = row.figures.split(QLatin1Char(' '));
        std::printf("%-18s", QFileInfo(row.name).fileName().toLocal8Bit().constData());
        const int widths[] = {6, 7, 8, 10, 11, 9, 9, 9, 8, 7};
        for (int i = 0; i < 10; ++i) {
            std::printf(" %*s", widths[i], f.value(i).toLocal8Bit().constData());
        }
        std::printf("\n");
    }
    std::printf("targets: open/stats <= 1.5, select/open <= 2, first/one <= 10\n");
    return 0;
}
