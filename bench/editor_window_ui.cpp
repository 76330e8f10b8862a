// Speed of the program editor window on a large program file, offscreen, as ratios against
// baselines measured in the same run:
//   1. opening the window (reading the file, filling the tree and the list, showing and
//      painting the window) against `zentro-cli programs stats FILE`;
//   2. a find that matches every category and program ("" with every kind) filling the list
//      and painting it, against opening;
//   3. saving from the window (pictures re-encoded, the file written) against
//      `zentro-cli programs normalize FILE OUT` (a whole process that reads and writes).
// Each figure is the best of a few runs.
//
// Usage: editor_window_ui FILE [ZENTRO_CLI]   (make FILE with gen_programs)

#include "app/application.h"
#include "app/mainform.h"
#include "editor/categorylist.h"
#include "editor/findpanel.h"
#include "editor/programychild.h"
#include "model/programs.h"
#include "uibench.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRuns = 3;

double CliMs(const QString& cli, const QStringList& args) {
    return BestMs(kRuns, [&] {
        QProcess process;
        process.start(cli, args);
        process.waitForFinished(-1);
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            std::fprintf(stderr, "zentro-cli %s failed\n", args.join(QLatin1Char(' ')).toUtf8().constData());
            std::exit(1);
        }
    });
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
    QTemporaryDir folder;
    const QString normalized = QDir(folder.path()).filePath(QStringLiteral("normalized.pms"));
    const QString saved = QDir(folder.path()).filePath(QStringLiteral("saved.pms"));

    const double statsMs = CliMs(cli, {QStringLiteral("programs"), QStringLiteral("stats"), file});
    const double normalizeMs =
        CliMs(cli, {QStringLiteral("programs"), QStringLiteral("normalize"), file, normalized});

    TMainForm frame(TAppFolders{folder.path(), folder.path()});
    std::unique_ptr<TProgramyChild> child;
    const double openMs = BestMs(
        kRuns,
        [&] {
            child = std::make_unique<TProgramyChild>(file, frame);
            child->resize(1155, 749);
            child->show();
            child->repaint();
        },
        [&] { child.reset(); });
    QCoreApplication::processEvents();
    const int programs = child->Document()->ProgramCount();

    child->Action(QStringLiteral("ShowFindPanel"))->trigger();
    child->FindPanel()->QueryEdit()->clear();
    const double findMs = BestMs(
        kRuns,
        [&] {
            child->FindExecute();
            child->repaint();
        },
        [&] {
            child->ListModel()->Clear();
            QCoreApplication::processEvents();
        });
    const int hits = child->ListModel()->Count();

    const double saveMs = BestMs(kRuns, [&] {
        if (!child->SaveToFile(saved)) {
            std::fprintf(stderr, "saving failed\n");
            std::exit(1);
        }
    });

    std::printf("programs: %d, find hits: %d\n", programs, hits);
    std::printf("zentro-cli programs stats:     %8.1f ms\n", statsMs);
    std::printf("zentro-cli programs normalize: %8.1f ms\n", normalizeMs);
    std::printf("open window:  %8.1f ms   ratio %.2f to stats (target <= 2)\n", openMs,
                openMs / statsMs);
    std::printf("find all:     %8.1f ms   ratio %.2f to opening (target <= 0.5)\n", findMs,
                findMs / openMs);
    std::printf("save:         %8.1f ms   ratio %.2f to normalize (target <= 1.5)\n", saveMs,
                saveMs / normalizeMs);
    child.reset();
    return 0;
}
