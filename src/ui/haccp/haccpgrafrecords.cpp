#include "haccp/haccpgrafrecords.h"

#include "haccp/instants.h"
#include "haccp/records.h"
#include "haccp/setvalues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kNoValue = std::numeric_limits<float>::quiet_NaN();

// The last of the positions from k on before `to` whose instants (in order) fall into the
// cursor's column, where k's does: the next few looked at in turn (they lie side by side in
// memory), then found by doubling steps and bisection.
template <class InstantAt>
size_t LastInColumn(const TColumnCursor& cursor, size_t k, size_t to, InstantAt instantAt) {
    constexpr size_t kNear = 32;
    size_t inside = k;
    for (; inside + 1 < to && inside < k + kNear; ++inside) {
        if (!cursor.InColumn(instantAt(inside + 1))) {
            return inside;
        }
    }
    size_t step = 1;
    while (inside + step < to && cursor.InColumn(instantAt(inside + step))) {
        inside += step;
        step *= 2;
    }
    size_t outside = std::min(inside + step, to);
    while (outside - inside > 1) {
        const size_t middle = inside + (outside - inside) / 2;
        if (cursor.InColumn(instantAt(middle))) {
            inside = middle;
        } else {
            outside = middle;
        }
    }
    return inside;
}

} // namespace

void THaccpGrafRecords::Add(CHaccpZaznam* record) {
    // Records arrive report by report: the report's start is converted once. A report with an
    // impossible start is placed where its fields count to.
    if (record->GetReport() != m_lastReport) {
        // A run's steps end with its last record: the next run's steps are not joined to them.
        if (m_lastStepReport == m_lastReport && m_lastReport != nullptr && !m_steps.empty()) {
            const SStepMark& last = m_steps.back();
            m_steps.push_back({std::max(m_lastInstant, last.t), last.chamber, last.core, 0});
            m_lastStepReport = nullptr;
        }
        m_lastStart = PlacedStartSeconds(record->GetReport());
        m_lastReport = record->GetReport();
    }
    const int64_t t = m_lastStart + record->GetTime();
    m_lastInstant = t;
    auto consider = [this](float value) {
        const float whole = std::trunc(value);
        if (whole > m_highest) {
            m_highest = whole;
        }
    };
    EKind kind = EKind::Other;
    if (auto* temperatures = dynamic_cast<CHaccpZaznam_Teplota*>(record)) {
        kind = EKind::Temperature;
        const SHaccpTemperatures values = temperatures->GetTemperatures();
        STemperaturePoint point{
            t, {}, 0, uint8_t((values.error[0] ? 1 : 0) | (values.error[1] ? 2 : 0) |
                              (values.error[2] ? 4 : 0)),
            record->GetReport() != m_lastTemperatureReport, true};
        for (int channel = 0; channel < 3; ++channel) {
            point.value[channel] = values.value[channel];
            if (values.valid[channel]) {
                point.valid |= uint8_t(1u << channel);
                point.plain = point.plain && !std::isnan(values.value[channel]);
                consider(values.value[channel]);
            }
        }
        m_anyError = m_anyError || point.error != 0;
        m_errorsFound = false;
        m_temperatures.push_back(point);
        m_lastTemperatureReport = record->GetReport();
    } else if (auto* values = dynamic_cast<CHaccpZaznam_NastaveneHodnoty*>(record)) {
        kind = EKind::SetValues;
        const SShownSetValues shown = ShownSetValues(values->GetTermination());
        m_steps.push_back({t, values->GetChamberTemp(), values->GetCoreTemp(),
                           uint8_t((shown.chamberLine ? 1 : 0) | (shown.coreLine ? 2 : 0))});
        m_lastStepReport = record->GetReport();
        consider(values->GetChamberTemp());
    } else if (auto* door = dynamic_cast<CHaccpZaznam_Dvere*>(record)) {
        kind = EKind::Door;
        m_doors.push_back({t, door->GetOpen() != 0});
    } else if (dynamic_cast<CHaccpZaznam_Konec*>(record)) {
        kind = EKind::End;
    }
    if (m_points.empty()) {
        m_earliest = m_latest = t;
    } else {
        m_sorted = m_sorted && t >= m_points.back().t;
        m_earliest = std::min(m_earliest, t);
        m_latest = std::max(m_latest, t);
    }
    m_points.push_back({t, record, kind});
    m_summarized = false;
}

void THaccpGrafRecords::FindErrorMarks() const {
    if (m_errorsFound) {
        return;
    }
    m_errorsFound = true;
    for (std::vector<SErrorMark>& marks : m_errors) {
        marks.clear();
    }
    if (!m_anyError) {
        return;
    }
    // One walk for the three channels: per channel the last value in the report, whether the
    // reading before was "Err", and where the marks waiting for the report's first value begin.
    float last[3] = {kNoValue, kNoValue, kNoValue};
    uint8_t inError = 0;
    size_t waiting[3] = {};
    uint8_t anyWaiting = 0;
    for (const STemperaturePoint& point : m_temperatures) {
        if (point.reportStart) {
            for (int channel = 0; channel < 3; ++channel) {
                last[channel] = kNoValue;
            }
            inError = 0;
            anyWaiting = 0;
        }
        if ((point.error | inError | anyWaiting) == 0) {
            // Most records: no error now, none before, nothing waiting.
            for (int channel = 0; channel < 3; ++channel) {
                if (point.valid & (1u << channel)) {
                    last[channel] = point.value[channel];
                }
            }
            continue;
        }
        for (int channel = 0; channel < 3; ++channel) {
            const uint8_t bit = uint8_t(1u << channel);
            std::vector<SErrorMark>& marks = m_errors[channel];
            if (point.valid & bit) {
                // Stretches of errors before the report's first value are marked where its
                // line begins.
                if (anyWaiting & bit) {
                    for (size_t k = waiting[channel]; k < marks.size(); ++k) {
                        marks[k].value = point.value[channel];
                    }
                    anyWaiting &= uint8_t(~bit);
                }
                last[channel] = point.value[channel];
            } else if ((point.error & bit) && !(inError & bit)) {
                marks.push_back({point.t, last[channel]});
                if (std::isnan(last[channel]) && !(anyWaiting & bit)) {
                    waiting[channel] = marks.size() - 1;
                    anyWaiting |= bit;
                }
            }
        }
        inError = point.error;
    }
}

void THaccpGrafRecords::Summarize() const {
    if (m_summarized) {
        return;
    }
    FindErrorMarks();
    m_temperatureTree.Build(
        m_temperatures.size(),
        [this](size_t k, SRunSummary<3>& summary) { return IncludeTemperature(k, summary); },
        [this](size_t k) { return m_temperatures[k].t; });
    // Item k of the steps runs from step k to step k + 1.
    m_stepTree.Build(
        m_steps.empty() ? 0 : m_steps.size() - 1,
        [this](size_t k, SRunSummary<2>& summary) { return IncludeStep(k, summary); },
        [this](size_t k) { return m_steps[k + 1].t; });
    m_summarized = true;
}

bool THaccpGrafRecords::IncludeTemperature(size_t k, SRunSummary<3>& summary) const {
    const STemperaturePoint& point = m_temperatures[k];
    if (!point.plain) {
        return false;
    }
    summary.Include(point.valid, point.reportStart, point.value, point.value);
    return true;
}

bool THaccpGrafRecords::IncludeStep(size_t k, SRunSummary<2>& summary) const {
    const SStepMark& step = m_steps[k];
    const SStepMark& next = m_steps[k + 1];
    const uint8_t draws = step.lines;
    const float first[2] = {step.chamber, step.core};
    const float last[2] = {next.chamber, next.core};
    for (int line = 0; line < 2; ++line) {
        if ((draws & (1 << line)) && (std::isnan(first[line]) || std::isnan(last[line]))) {
            return false;
        }
    }
    summary.Include(draws, false, first, last);
    return true;
}

bool THaccpGrafRecords::SummariesDraw(const SPlotArea& plot, const SGrafRange& range) const {
    const double valueSpan = double(range.valueHigh) - double(range.valueLow);
    return m_sorted && std::isfinite(valueSpan) && valueSpan != 0.0 && plot.bottom != plot.top;
}

CHaccpZaznam* THaccpGrafRecords::Record(int index) const {
    return index >= 0 && index < Count() ? m_points[index].record : nullptr;
}

int64_t THaccpGrafRecords::Instant(int index) const {
    return index >= 0 && index < Count() ? m_points[index].t : 0;
}

THaccpGrafRecords::EKind THaccpGrafRecords::Kind(int index) const {
    return index >= 0 && index < Count() ? m_points[index].kind : EKind::Other;
}

int THaccpGrafRecords::IndexOf(const CHaccpZaznam* record) const {
    if (record == nullptr) {
        return -1;
    }
    if (m_sorted && !m_points.empty()) {
        const int64_t t = PlacedRecordSeconds(record);
        auto it = std::lower_bound(m_points.begin(), m_points.end(), t,
                                   [](const SPoint& p, int64_t value) { return p.t < value; });
        for (; it != m_points.end() && it->t == t; ++it) {
            if (it->record == record) {
                return static_cast<int>(it - m_points.begin());
            }
        }
        return -1;
    }
    for (size_t i = 0; i < m_points.size(); ++i) {
        if (m_points[i].record == record) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int THaccpGrafRecords::NearestIndex(int64_t t) const {
    if (m_points.empty()) {
        return -1;
    }
    if (!m_sorted) {
        int best = 0;
        for (size_t i = 1; i < m_points.size(); ++i) {
            if (std::abs(m_points[i].t - t) < std::abs(m_points[best].t - t)) {
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    auto byInstant = [](const SPoint& p, int64_t value) { return p.t < value; };
    const auto after = std::lower_bound(m_points.begin(), m_points.end(), t, byInstant);
    if (after == m_points.begin()) {
        return 0;
    }
    // The earliest record at the instant just before t.
    const auto before = std::lower_bound(m_points.begin(), after, std::prev(after)->t, byInstant);
    if (after == m_points.end() || t - before->t <= after->t - t) {
        return static_cast<int>(before - m_points.begin());
    }
    return static_cast<int>(after - m_points.begin());
}

void THaccpGrafRecords::VisibleSpan(const SPlotArea& plot, const SGrafRange& range, size_t count,
                                    const std::function<int64_t(size_t)>& instantAt, size_t& from,
                                    size_t& to) const {
    from = 0;
    to = count;
    const int64_t width = plot.right - plot.left;
    if (!m_sorted || width <= 0) {
        return;
    }
    // Instants up to one column's span beyond either end still land on the plot's edge
    // columns, since x is truncated toward zero.
    const int64_t column = (range.viewEnd - range.viewStart) / width + 1;
    // The first position whose instant passes the test, by bisection.
    auto firstWhere = [&](auto passes) {
        size_t low = 0;
        size_t high = count;
        while (low < high) {
            const size_t middle = low + (high - low) / 2;
            if (passes(instantAt(middle))) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    };
    from = firstWhere([&](int64_t t) { return t >= range.viewStart - column; });
    to = firstWhere([&](int64_t t) { return t > range.viewEnd + column; });
    from = from > 0 ? from - 1 : 0;
    to = std::min(count, to + 1);
}

void THaccpGrafRecords::BuildDoorBands(const SPlotArea& plot, const SGrafRange& range,
                                       QVector<QRect>& bands) const {
    size_t from = 0;
    size_t to = 0;
    VisibleSpan(
        plot, range, m_doors.size(), [this](size_t k) { return m_doors[k].t; }, from, to);
    TColumnCursor cursor(plot, range);
    auto band = [&](int64_t x0, int64_t x1) {
        // A door opened and closed within one pixel column still shades that column.
        x1 = std::max(x1, x0 + 1);
        const int left = static_cast<int>(std::clamp<int64_t>(x0, plot.left, plot.right));
        const int right = static_cast<int>(std::clamp<int64_t>(x1, plot.left, plot.right));
        if (right <= left) {
            return;
        }
        // Bands that touch or overlap become one rectangle.
        if (!bands.isEmpty() && left <= bands.last().right() + 1 && left >= bands.last().left()) {
            QRect& last = bands.last();
            last.setRight(std::max(last.right(), right - 1));
            return;
        }
        bands.append(QRect(QPoint(left, plot.top), QPoint(right - 1, plot.bottom - 1)));
    };
    const SDoorMark* last = nullptr;
    int64_t lastX = 0;
    for (size_t k = from; k < to; ++k) {
        const SDoorMark& door = m_doors[k];
        const int64_t x = cursor.X(door.t);
        if (last != nullptr && last->open && !door.open) {
            band(lastX, x);
        }
        last = &door;
        lastX = x;
        // Of the doors after this one in its column, only whether one opens and a later one
        // closes there (the column is shaded) and the last one matter.
        if (m_sorted) {
            const size_t end = LastInColumn(cursor, k, to, [this](size_t i) { return m_doors[i].t; });
            if (end > k) {
                // Doors mostly alternate: both are found within the first few.
                size_t opened = k;
                while (opened < end && !m_doors[opened].open) {
                    ++opened;
                }
                size_t closed = opened + 1;
                while (closed <= end && m_doors[closed].open) {
                    ++closed;
                }
                if (closed <= end) {
                    band(x, x);
                }
            }
            k = end;
            last = &m_doors[k];
        }
    }
    if (to == m_doors.size() && last != nullptr && last->open) {
        band(lastX, plot.right);
    }
}

void THaccpGrafRecords::BuildTemperatureLines(const SPlotArea& plot, const SGrafRange& range,
                                              SLines* out) const {
    size_t from = 0;
    size_t to = 0;
    VisibleSpan(
        plot, range, m_temperatures.size(), [this](size_t k) { return m_temperatures[k].t; }, from,
        to);
    ReduceChannels(plot, range, from, to, out);
}

// Consecutive temperature records of one report are joined where both have the value. The three
// channels are walked together, so the records are read once. Where several records fall into
// one pixel column they are summed up, by the summaries of whole stretches where those fit into
// the column, and drawn from the sum (which draws exactly what they would).
void THaccpGrafRecords::ReduceChannels(const SPlotArea& plot, const SGrafRange& range, size_t from,
                                       size_t to, SLines* out) const {
    TColumnCursor cursor(plot, range);
    TPolylineReducer lines[3] = {{plot.left, plot.right, out[0].polylines, &out[0].spans},
                                 {plot.left, plot.right, out[1].polylines, &out[1].spans},
                                 {plot.left, plot.right, out[2].polylines, &out[2].spans}};
    const bool summaries = SummariesDraw(plot, range);
    if (summaries) {
        Summarize();
    }
    auto y = [&](float v) { return YOfValue(plot, range, v); };
    auto include = [this](size_t k, SRunSummary<3>& summary) {
        return IncludeTemperature(k, summary);
    };
    auto instantAt = [this](size_t k) { return m_temperatures[k].t; };
    uint8_t previousValid = 0; // channels the record drawn last had
    for (size_t k = from; k < to;) {
        const STemperaturePoint& point = m_temperatures[k];
        const int64_t x = cursor.X(point.t);
        if (summaries && k + 1 < to && cursor.InColumn(m_temperatures[k + 1].t)) {
            SRunSummary<3> column;
            const size_t end =
                m_temperatureTree.Gather(cursor, k, to, column, include, instantAt,
                                         [this](size_t i) { return &m_temperatures[i]; });
            if (end > k) {
                DrawRunSummary(column, x, lines, previousValid, y);
                k = end;
                continue;
            }
        }
        for (int channel = 0; channel < 3; ++channel) {
            const uint8_t bit = uint8_t(1u << channel);
            TPolylineReducer& line = lines[channel];
            if (point.reportStart || !(previousValid & bit) || !(point.valid & bit)) {
                line.Break();
            }
            if (point.valid & bit) {
                line.Add(x, y(point.value[channel]));
            }
        }
        previousValid = point.valid;
        ++k;
    }
}

// A step runs from a set-values record at its own temperature and then rises or falls to the
// next one's; consecutive steps join into one polyline. Steps lying wholly in one pixel column
// are summed up like the temperature records.
void THaccpGrafRecords::BuildStepLines(const SPlotArea& plot, const SGrafRange& range,
                                       SLines& ovenOut, SLines& coreOut) const {
    size_t from = 0;
    size_t to = 0;
    VisibleSpan(
        plot, range, m_steps.size(), [this](size_t k) { return m_steps[k].t; }, from, to);
    TColumnCursor cursor(plot, range);
    TPolylineReducer lines[2] = {{plot.left, plot.right, ovenOut.polylines, &ovenOut.spans},
                                 {plot.left, plot.right, coreOut.polylines, &coreOut.spans}};
    const bool summaries = SummariesDraw(plot, range);
    if (summaries) {
        Summarize();
    }
    auto y = [&](float v) { return YOfValue(plot, range, v); };
    uint8_t open = 0; // lines whose step before ran on to this one
    auto step = [&](int line, int64_t x0, int64_t x, float v0, const float* v1) {
        const uint8_t bit = uint8_t(1u << line);
        if (!(open & bit)) {
            lines[line].Break();
            lines[line].Add(x0, y(v0));
        }
        lines[line].Add(x, y(v0));
        if (v1 != nullptr) {
            lines[line].Add(x, y(*v1));
        }
        open = v1 != nullptr ? open | bit : open & ~bit;
    };
    auto include = [this](size_t k, SRunSummary<2>& summary) { return IncludeStep(k, summary); };
    auto instantAt = [this](size_t k) { return m_steps[k + 1].t; };
    int64_t x = from < to ? cursor.X(m_steps[from].t) : 0;
    for (size_t k = from; k + 1 < to;) {
        const SStepMark& previous = m_steps[k];
        const SStepMark& current = m_steps[k + 1];
        const int64_t x0 = x;
        x = cursor.X(current.t);
        if (summaries && x == x0) {
            SRunSummary<2> column;
            const size_t end = m_stepTree.Gather(cursor, k, to - 1, column, include, instantAt,
                                                 [this](size_t i) { return &m_steps[i]; });
            if (end > k) {
                DrawRunSummary(column, x, lines, open, y);
                k = end;
                continue;
            }
        }
        if (previous.lines & 1) {
            step(0, x0, x, previous.chamber, &current.chamber);
        } else {
            open &= ~1u;
        }
        if (previous.lines & 2) {
            step(1, x0, x, previous.core, &current.core);
        } else {
            open &= ~2u;
        }
        ++k;
    }
    // The last step runs on to its run's last record, the record added last.
    if (to == m_steps.size() && to > from) {
        const SStepMark& last = m_steps[to - 1];
        const int64_t lastX = cursor.X(last.t);
        const int64_t endX = std::max(cursor.X(m_lastInstant), lastX);
        if (last.lines & 1) {
            step(0, lastX, endX, last.chamber, nullptr);
        }
        if (last.lines & 2) {
            step(1, lastX, endX, last.core, nullptr);
        }
    }
}

void THaccpGrafRecords::BuildErrorMarks(const SPlotArea& plot, const SGrafRange& range,
                                        QVector<QPoint>* out) const {
    FindErrorMarks();
    for (int channel = 0; channel < 3; ++channel) {
        const std::vector<SErrorMark>& marks = m_errors[channel];
        auto instantAt = [&marks](size_t k) { return marks[k].t; };
        size_t from = 0;
        size_t to = 0;
        VisibleSpan(plot, range, marks.size(), instantAt, from, to);
        TColumnCursor cursor(plot, range);
        for (size_t k = from; k < to; ++k) {
            const int64_t x = cursor.X(marks[k].t);
            if (x >= plot.left && x <= plot.right) {
                const float value = marks[k].value;
                const int y = std::isnan(value) ? plot.bottom - 1
                                                : std::clamp(YOfValue(plot, range, value),
                                                             plot.top, plot.bottom - 1);
                out[channel].append(QPoint(static_cast<int>(x), y));
            }
            // The other stretches beginning in this column are not marked again.
            if (m_sorted) {
                k = LastInColumn(cursor, k, to, instantAt);
            }
        }
    }
}

void THaccpGrafRecords::Reserve(size_t records) {
    m_points.reserve(records);
    m_temperatures.reserve(records);
}

void THaccpGrafRecords::Clear() {
    m_points.clear();
    m_temperatures.clear();
    m_doors.clear();
    m_steps.clear();
    for (std::vector<SErrorMark>& marks : m_errors) {
        marks.clear();
    }
    m_anyError = false;
    m_errorsFound = false;
    m_temperatureTree.Clear();
    m_stepTree.Clear();
    m_summarized = false;
    m_earliest = 0;
    m_latest = 0;
    m_highest = -1000.0f;
    m_sorted = true;
    m_lastReport = nullptr;
    m_lastInstant = 0;
    m_lastTemperatureReport = nullptr;
    m_lastStepReport = nullptr;
}
