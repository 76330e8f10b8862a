#pragma once

// What the window benchmarks share: best-of timing and their command line
// `NAME FILE [ZENTRO_CLI]` on the offscreen platform.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

// Wall time in milliseconds since an arbitrary start.
inline double WallMs() {
    static const QElapsedTimer start = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return start.nsecsElapsed() / 1e6;
}

// Processor time of this thread in milliseconds: unlike wall time it leaves out the time other
// processes of a shared machine take from it.
inline double ThreadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Best time of `runs` calls by `clock` (wall time unless another is given), in milliseconds;
// `prepare` runs before each call, untimed.
inline double BestMs(int runs, const std::function<void()>& work,
                     const std::function<void()>& prepare = {}, double (*clock)() = WallMs) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        if (prepare) {
            prepare();
        }
        const double start = clock();
        work();
        best = std::min(best, clock() - start);
    }
    return best;
}

// Before the application object: false (usage printed) without a FILE; otherwise the
// offscreen platform unless another one is asked for.
inline bool PrepareUiBench(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [ZENTRO_CLI]\n", argv[0]);
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return true;
}

// The zentro-cli to time: the second argument, or the one of the same build tree.
inline QString UiBenchCli(int argc, char** argv) {
    return argc > 2 ? QString::fromLocal8Bit(argv[2])
                    : QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("../src/cli/zentro-cli"));
}
