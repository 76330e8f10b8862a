// The HACCP graph alone on a large file: every record of the file in a 1600 x 500 graph, the
// refill and the first paint after it (which reduces the lines), each the best of a few runs;
// the paint also in the processor time of this thread, which leaves out the time other
// processes of a shared machine took from it. Small enough to run under a profiler, say
//   valgrind --tool=callgrind --toggle-collect='THaccpGraf::Render*' haccp_graf_ui FILE 1
// for the instruction counts of the paints alone.
//
// With "typical" after RUNS the graph shows only the report with the median number of records
// (the baseline of the window's benchmark).
//
// Usage: haccp_graf_ui FILE [RUNS=5] [typical]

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
#include <cstring>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace {

// The processor time of this thread in nanoseconds, where the system allows counting it.
class CThreadClock {
public:
    CThreadClock() {
        perf_event_attr attr{};
        attr.size = sizeof attr;
        attr.type = PERF_TYPE_SOFTWARE;
        attr.config = PERF_COUNT_SW_TASK_CLOCK;
        attr.disabled = 1;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        m_fd = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~CThreadClock() {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    void Start() {
        if (m_fd >= 0) {
            ioctl(m_fd, PERF_EVENT_IOC_RESET, 0);
            ioctl(m_fd, PERF_EVENT_IOC_ENABLE, 0);
        }
    }
    // The count since Start, or -1.
    double Stop() {
        uint64_t count = 0;
        if (m_fd < 0 || ioctl(m_fd, PERF_EVENT_IOC_DISABLE, 0) != 0 ||
            read(m_fd, &count, sizeof count) != sizeof count) {
            return -1;
        }
        return double(count);
    }

private:
    int m_fd = -1;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE [RUNS=5] [typical]\n", argv[0]);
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
    if (argc > 3 && std::strcmp(argv[3], "typical") == 0 && !reports.empty()) {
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
    CThreadClock clock;
    double refill = 1e300;
    double paint = 1e300;
    double paintCpu = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        FillGraf(graf, records);
        refill = std::min(refill, timer.nsecsElapsed() / 1e6);
        timer.restart();
        clock.Start();
        QPainter painter(&image);
        graf.Render(painter);
        painter.end();
        paintCpu = std::min(paintCpu, clock.Stop() / 1e6);
        paint = std::min(paint, timer.nsecsElapsed() / 1e6);
    }
    std::printf("%d reports, %d records shown: refill %.2f ms, first paint %.2f ms (%.2f ms of "
                "processor time)\n",
                int(reports.size()), records.Count(), refill, paint, paintCpu);
    return 0;
}
