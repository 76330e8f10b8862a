#include "haccp/grafgeometry.h"
#include "haccp/haccp.h"
#include "haccp/haccpformat.h"
#include "haccp/haccpgrafrecords.h"
#include "haccp/instants.h"
#include "haccp/records.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// A HACCP file of many runs, each starting half an hour after the previous one. Runs hold up
// to 120 temperature records, a few up to 900 (so they span many summary blocks), a few
// seconds apart, sometimes several in the same second, between door lines. Probes are
// connected for a whole run or come and go within it, some drop out for single readings
// ("---" or "Err"), and some runs write no third field; values wander with now and then a
// broken probe's 1e30, an overflow to minus infinity, or `extreme` (say "1e39", plus
// infinity). With `shuffled` the runs are written out of time order; with `round` every run
// holds 16, 32 or 64 temperature records.
std::string RandomFile(std::mt19937& random, int runs, const char* extreme, bool shuffled,
                       bool round) {
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(random) < p; };
    auto uniform = [&](int low, int high) {
        return std::uniform_int_distribution<>(low, high)(random);
    };
    std::vector<int> order(runs);
    for (int i = 0; i < runs; ++i) {
        order[i] = i;
    }
    if (shuffled) {
        std::shuffle(order.begin(), order.end(), random);
    }
    std::string text;
    char line[160];
    for (int run : order) {
        const int minute = run * 30;
        std::snprintf(line, sizeof line,
                      "HACCP data report\nDate:Jan %02d 2020\nTime:%02d:%02d:%02d\nProgram "
                      "name:Run\n",
                      1 + minute / 1440, minute / 60 % 24, minute % 60, uniform(0, 59));
        text += line;
        bool connected[3] = {chance(0.9), chance(0.6), chance(0.3)};
        const bool flickering = chance(0.3);
        const bool dropping = chance(0.3);
        const int fieldCount = chance(0.1) ? 2 : 3;
        double value[3] = {20.0, 5.0, 5.0};
        int t = 0;
        const int count = round          ? 16 << uniform(0, 2)
                          : chance(0.05) ? uniform(200, 900)
                                         : uniform(1, 120);
        for (int i = 0; i < count; ++i) {
            t += chance(0.2) ? 0 : uniform(1, 15);
            std::string fields;
            for (int channel = 0; channel < fieldCount; ++channel) {
                if (flickering && chance(0.1)) {
                    connected[channel] = !connected[channel];
                }
                value[channel] += uniform(-50, 60) / 10.0;
                if (!connected[channel]) {
                    fields += " ---";
                } else if ((dropping && chance(0.15)) || chance(0.005)) {
                    fields += chance(0.7) ? " ---" : " Err";
                } else if (chance(0.01)) {
                    fields += chance(0.5)   ? " 1e30"
                              : chance(0.5) ? " -1e39"
                                            : " " + std::string(extreme);
                } else {
                    std::snprintf(line, sizeof line, " %.1f", value[channel]);
                    fields += line;
                }
                fields += "\xC2\xB0"
                          "C";
            }
            std::snprintf(line, sizeof line, "%d:%02d:%02d ", t / 3600, t / 60 % 60, t % 60);
            text += line + fields + "\n";
            if (i == 0 || chance(0.04)) {
                static const char* const kTerminations[] = {
                    "time",      "deltaT", "cook & hold", "core probe 1", "core probe 2",
                    "injection", "pause",  "rack timing", "preheating"};
                const char* termination = kTerminations[uniform(0, 8)];
                std::snprintf(line, sizeof line,
                              "%d:%02d:%02d  Termination by=%s Mode=hot air Chamber temp=%d\xC2\xB0"
                              "C Core probe 1=%d\xC2\xB0"
                              "C Fan speed=3 Flap=no E/2=no\n",
                              t / 3600, t / 60 % 60, t % 60, termination, uniform(30, 250),
                              uniform(40, 95));
                text += line;
            }
            if (chance(0.05)) {
                std::snprintf(line, sizeof line, "%d:%02d:%02d  Door %s\n", t / 3600, t / 60 % 60,
                              t % 60, chance(0.5) ? "open" : "closed");
                text += line;
            }
        }
    }
    return text;
}

// The lines drawn record by record: consecutive temperature records of one report joined
// where both have the value.
void ReferenceLines(const THaccpGrafRecords& records, const SPlotArea& plot,
                    const SGrafRange& range, THaccpGrafRecords::SLines* out) {
    for (int channel = 0; channel < 3; ++channel) {
        TPolylineReducer line(plot.left, plot.right, out[channel].polylines, &out[channel].spans);
        const CHaccpReport* previousReport = nullptr;
        bool previousValid = false;
        for (int i = 0; i < records.Count(); ++i) {
            if (records.Kind(i) != THaccpGrafRecords::EKind::Temperature) {
                continue;
            }
            const auto* record = static_cast<const CHaccpZaznam_Teplota*>(records.Record(i));
            const SHaccpTemperatures values = record->GetTemperatures();
            const bool valid = values.valid[channel];
            if (record->GetReport() != previousReport || !previousValid || !valid) {
                line.Break();
            }
            if (valid) {
                line.Add(XOfInstant(plot, range, records.Instant(i)),
                         YOfValue(plot, range, values.value[channel]));
            }
            previousReport = record->GetReport();
            previousValid = valid;
        }
    }
}

// The step lines drawn record by record: from each set-values record to the next one of its
// report at its own temperature and then to the next one's, and from a report's last one on
// to the report's last record (never across the time between two reports).
void ReferenceSteps(const THaccpGrafRecords& records, const SPlotArea& plot,
                    const SGrafRange& range, THaccpGrafRecords::SLines& ovenOut,
                    THaccpGrafRecords::SLines& coreOut) {
    TPolylineReducer oven(plot.left, plot.right, ovenOut.polylines, &ovenOut.spans);
    TPolylineReducer core(plot.left, plot.right, coreOut.polylines, &coreOut.spans);
    bool ovenOpen = false;
    bool coreOpen = false;
    auto step = [&](TPolylineReducer& line, bool& open, int64_t x0, int64_t x, float v0,
                    const float* v1) {
        if (!open) {
            line.Break();
            line.Add(x0, YOfValue(plot, range, v0));
        }
        line.Add(x, YOfValue(plot, range, v0));
        if (v1 != nullptr) {
            line.Add(x, YOfValue(plot, range, *v1));
        }
        open = v1 != nullptr;
    };
    auto drawsOven = [](int kind) { return kind == 0 || (kind >= 2 && kind <= 4) || kind == 7; };
    auto drawsCore = [](int kind) { return kind == 1 || kind == 3 || kind == 4; };
    const CHaccpZaznam_NastaveneHodnoty* previous = nullptr;
    int64_t t0 = 0;
    // The last step of a report runs on to its last record, not before the step itself.
    auto close = [&](int64_t last) {
        if (previous == nullptr) {
            return;
        }
        const int64_t x0 = XOfInstant(plot, range, t0);
        const int64_t x = XOfInstant(plot, range, std::max(last, t0));
        if (drawsOven(previous->GetTermination())) {
            step(oven, ovenOpen, x0, x, previous->GetChamberTemp(), nullptr);
        }
        if (drawsCore(previous->GetTermination())) {
            step(core, coreOpen, x0, x, previous->GetCoreTemp(), nullptr);
        }
        ovenOpen = coreOpen = false;
        previous = nullptr;
    };
    for (int i = 0; i < records.Count(); ++i) {
        if (i > 0 && records.Record(i)->GetReport() != records.Record(i - 1)->GetReport()) {
            close(records.Instant(i - 1));
        }
        if (records.Kind(i) != THaccpGrafRecords::EKind::SetValues) {
            continue;
        }
        const auto* current = static_cast<const CHaccpZaznam_NastaveneHodnoty*>(records.Record(i));
        const int64_t t = records.Instant(i);
        if (previous != nullptr) {
            const int64_t x0 = XOfInstant(plot, range, t0);
            const int64_t x = XOfInstant(plot, range, t);
            const float chamber = current->GetChamberTemp();
            const float probe = current->GetCoreTemp();
            if (drawsOven(previous->GetTermination())) {
                step(oven, ovenOpen, x0, x, previous->GetChamberTemp(), &chamber);
            } else {
                ovenOpen = false;
            }
            if (drawsCore(previous->GetTermination())) {
                step(core, coreOpen, x0, x, previous->GetCoreTemp(), &probe);
            } else {
                coreOpen = false;
            }
        }
        previous = current;
        t0 = t;
    }
    if (records.Count() > 0) {
        close(records.Instant(records.Count() - 1));
    }
}

// The marks of "Err" readings found record by record: per channel, one where each stretch of
// "Err" readings of a report begins, at the height of the channel's last value before it in
// the report, else of its first value after it, else at the plot's bottom; of the marks
// falling into one pixel column of the plot only the first (when the instants are in order).
void ReferenceErrorMarks(const THaccpGrafRecords& records, const SPlotArea& plot,
                         const SGrafRange& range, QVector<QPoint>* out) {
    bool sorted = true;
    for (int i = 1; i < records.Count(); ++i) {
        sorted = sorted && records.Instant(i) >= records.Instant(i - 1);
    }
    for (int channel = 0; channel < 3; ++channel) {
        struct SMark {
            int64_t t;
            float value;
        };
        std::vector<SMark> marks;
        const CHaccpReport* report = nullptr;
        float last = NAN; // none in the report yet
        bool inError = false;
        size_t waiting = 0; // marks from here on lack a value
        for (int i = 0; i < records.Count(); ++i) {
            if (records.Kind(i) != THaccpGrafRecords::EKind::Temperature) {
                continue;
            }
            const auto* record = static_cast<const CHaccpZaznam_Teplota*>(records.Record(i));
            if (record->GetReport() != report) {
                report = record->GetReport();
                last = NAN;
                inError = false;
                waiting = marks.size();
            }
            const SHaccpTemperatures values = record->GetTemperatures();
            const bool error = values.error[channel];
            if (values.valid[channel]) {
                for (; waiting < marks.size(); ++waiting) {
                    marks[waiting].value = values.value[channel];
                }
                last = values.value[channel];
            } else if (error && !inError) {
                marks.push_back({records.Instant(i), last});
                if (!std::isnan(last)) {
                    waiting = marks.size();
                }
            }
            inError = error;
        }
        std::optional<int64_t> lastX;
        for (const SMark& mark : marks) {
            const int64_t x = XOfInstant(plot, range, mark.t);
            if (sorted && lastX == x) {
                continue;
            }
            lastX = x;
            if (x >= plot.left && x <= plot.right) {
                const int y = std::isnan(mark.value)
                                  ? plot.bottom - 1
                                  : std::clamp(YOfValue(plot, range, mark.value), plot.top,
                                               plot.bottom - 1);
                out[channel].append(QPoint(static_cast<int>(x), y));
            }
        }
    }
}

// The door bands drawn record by record: from each opening to the closing after it (at least
// one pixel column), touching bands joined, and from an opening left open to the plot's right
// edge.
QVector<QRect> ReferenceDoorBands(const THaccpGrafRecords& records, const SPlotArea& plot,
                                  const SGrafRange& range) {
    QVector<QRect> bands;
    auto band = [&](int64_t x0, int64_t x1) {
        x1 = std::max(x1, x0 + 1);
        const int left = static_cast<int>(std::clamp<int64_t>(x0, plot.left, plot.right));
        const int right = static_cast<int>(std::clamp<int64_t>(x1, plot.left, plot.right));
        if (right <= left) {
            return;
        }
        if (!bands.isEmpty() && left <= bands.last().right() + 1 && left >= bands.last().left()) {
            bands.last().setRight(std::max(bands.last().right(), right - 1));
            return;
        }
        bands.append(QRect(QPoint(left, plot.top), QPoint(right - 1, plot.bottom - 1)));
    };
    const CHaccpZaznam_Dvere* last = nullptr;
    int64_t lastX = 0;
    for (int i = 0; i < records.Count(); ++i) {
        if (records.Kind(i) != THaccpGrafRecords::EKind::Door) {
            continue;
        }
        const auto* door = static_cast<const CHaccpZaznam_Dvere*>(records.Record(i));
        const int64_t x = XOfInstant(plot, range, records.Instant(i));
        if (last != nullptr && last->GetOpen() && !door->GetOpen()) {
            band(lastX, x);
        }
        last = door;
        lastX = x;
    }
    if (last != nullptr && last->GetOpen()) {
        band(lastX, plot.right);
    }
    return bands;
}

// One mark where each stretch of "Err" readings begins, at the height where the probe's line
// broke off; "---" is no error; every report starts afresh.
TEST(HaccpGrafRecordsTest, ErrorMarksSitWhereTheLineBreaksOff) {
    const std::string degrees = "\xC2\xB0" "C";
    auto line = [&](const char* time, const char* oven, const char* core1, const char* core2) {
        return std::string(time) + "  " + oven + degrees + " " + core1 + degrees + " " + core2 +
               degrees + "\n";
    };
    const std::string text =
        "HACCP data report\nDate:Jun 01 2020\nTime:08:00:00\nProgram name:A\n" +
        line("0:00:00", "100.0", "---", "50.0") + line("0:00:10", "Err", "Err", "60.0") +
        line("0:00:20", "Err", "---", "Err") + line("0:00:30", "120.0", "40.0", "Err") +
        line("0:00:40", "Err", "Err", "Err") +
        "HACCP data report\nDate:Jun 01 2020\nTime:08:10:00\nProgram name:B\n" +
        line("0:00:00", "Err", "Err", "Err") + line("0:00:10", "80.0", "---", "---");
    CHaccp document;
    document.ReadMemory(text.data(), text.size());
    ASSERT_EQ(document.GetReportCount(), 2);
    THaccpGrafRecords records;
    for (int r = 0; r < document.GetReportCount(); ++r) {
        for (int i = 0; i < document.GetReport(r)->GetRecordCount(); ++i) {
            records.Add(document.GetReport(r)->GetRecord(i));
        }
    }
    const int64_t start = StartSeconds(document.GetReport(0));
    const SPlotArea plot = PlotArea(QRect(0, 0, 1400, 400));
    const SGrafRange range{start - 10, start + 1000, 0.0f, 200.0f};
    QVector<QPoint> marks[3];
    records.BuildErrorMarks(plot, range, marks);
    struct SCase {
        int channel;
        int64_t offset; // from the first report's start
        float value;    // not a number: at the plot's bottom
    };
    const SCase cases[] = {
        {0, 10, 100.0f}, {0, 40, 120.0f}, {0, 600, 80.0f}, // oven: the value before, or after
        {1, 10, 40.0f},  {1, 40, 40.0f},  {1, 600, NAN},   // core 1: the value after, or none
        {2, 20, 60.0f},  {2, 600, NAN},                    // core 2: one stretch of three
    };
    QVector<QPoint> expected[3];
    for (const SCase& c : cases) {
        const int y = std::isnan(c.value) ? plot.bottom - 1 : YOfValue(plot, range, c.value);
        expected[c.channel].append(
            QPoint(static_cast<int>(XOfInstant(plot, range, start + c.offset)), y));
    }
    for (int channel = 0; channel < 3; ++channel) {
        EXPECT_EQ(marks[channel], expected[channel]) << "channel " << channel;
    }
}

// Views from far out to a few seconds, inside, around and beside the data, on plots from a
// few pixels to a screen wide.
TEST(HaccpGrafRecordsTest, ReducedLinesBandsAndErrorMarksEqualThoseFoundRecordByRecord) {
    std::mt19937 random(11);
    struct SCase {
        int runs;
        const char* extreme;
        bool shuffled;
        bool round;
    };
    for (const SCase& c : {SCase{300, "1e30", false, false}, SCase{40, "1e30", false, false},
                           SCase{200, "1e39", false, false}, SCase{60, "1e30", true, false},
                           SCase{200, "1e30", false, true}}) {
        const std::string text = RandomFile(random, c.runs, c.extreme, c.shuffled, c.round);
        CHaccp document;
        document.ReadMemory(text.data(), text.size());
        THaccpGrafRecords records;
        for (int r = 0; r < document.GetReportCount(); ++r) {
            const CHaccpReport* report = document.GetReport(r);
            for (int i = 0; i < report->GetRecordCount(); ++i) {
                records.Add(report->GetRecord(i));
            }
        }
        ASSERT_GT(records.Count(), 0);
        const int64_t earliest = records.Earliest();
        const int64_t span = records.Latest() - earliest;
        for (int view = 0; view < 150; ++view) {
            const SPlotArea plot =
                PlotArea(QRect(0, 0, std::uniform_int_distribution<>(52, 1700)(random),
                               std::uniform_int_distribution<>(20, 600)(random)));
            const int64_t width =
                std::max<int64_t>(1, (span * 4) >> std::uniform_int_distribution<>(0, 18)(random));
            const int64_t start =
                earliest + std::uniform_int_distribution<int64_t>(-width, span)(random);
            const float high = view % 5 == 0 ? 150.0f : records.Highest();
            const SGrafRange range{start, start + width, 0.0f, high};
            THaccpGrafRecords::SLines summarized[3];
            THaccpGrafRecords::SLines reference[3];
            records.BuildTemperatureLines(plot, range, summarized);
            ReferenceLines(records, plot, range, reference);
            THaccpGrafRecords::SLines steps[2];
            THaccpGrafRecords::SLines referenceSteps[2];
            records.BuildStepLines(plot, range, steps[0], steps[1]);
            ReferenceSteps(records, plot, range, referenceSteps[0], referenceSteps[1]);
            QVector<QPoint> marks[3];
            QVector<QPoint> referenceMarks[3];
            records.BuildErrorMarks(plot, range, marks);
            ReferenceErrorMarks(records, plot, range, referenceMarks);
            for (int channel = 0; channel < 3; ++channel) {
                ASSERT_EQ(marks[channel], referenceMarks[channel])
                    << "runs " << c.runs << ", view " << view << ", channel " << channel;
            }
            QVector<QRect> bands;
            records.BuildDoorBands(plot, range, bands);
            ASSERT_EQ(bands, ReferenceDoorBands(records, plot, range))
                << "runs " << c.runs << ", view " << view;
            for (int line = 0; line < 2; ++line) {
                ASSERT_EQ(steps[line].polylines, referenceSteps[line].polylines)
                    << "runs " << c.runs << ", view " << view << ", step line " << line;
                ASSERT_EQ(steps[line].spans, referenceSteps[line].spans)
                    << "runs " << c.runs << ", view " << view << ", step line " << line;
            }
            for (int channel = 0; channel < 3; ++channel) {
                ASSERT_EQ(summarized[channel].polylines, reference[channel].polylines)
                    << "runs " << c.runs << ", view " << view << ", channel " << channel;
                ASSERT_EQ(summarized[channel].spans, reference[channel].spans)
                    << "runs " << c.runs << ", view " << view << ", channel " << channel;
            }
        }
    }
}

} // namespace
