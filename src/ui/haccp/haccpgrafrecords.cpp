#include "haccp/haccpgrafrecords.h"

#include "haccp/instants.h"
#include "haccp/records.h"

#include <algorithm>
#include <cmath>

namespace {

bool DrawsOvenStep(uint8_t termination) {
    return termination == 0 || termination == 2 || termination == 3 || termination == 4 ||
           termination == 7;
}

bool DrawsCoreStep(uint8_t termination) {
    return termination == 1 || termination == 3 || termination == 4;
}

} // namespace

void THaccpGrafRecords::Add(CHaccpZaznam* record) {
    // Records arrive report by report: the report's start is converted once.
    if (record->GetReport() != m_lastReport) {
        m_lastStart = StartSeconds(record->GetReport());
        m_lastReport = record->GetReport();
    }
    const int64_t t = m_lastStart + record->GetTime();
    const auto index = static_cast<uint32_t>(m_points.size());
    auto consider = [this](float value) {
        const float whole = std::trunc(value);
        if (whole > m_highest) {
            m_highest = whole;
        }
    };
    EKind kind = EKind::Other;
    if (auto* temperatures = dynamic_cast<CHaccpZaznam_Teplota*>(record)) {
        kind = EKind::Temperature;
        const STemperatures values = TemperaturesOf(*temperatures);
        AddToBlock(t, record->GetReport(), values);
        m_temperatures.push_back(index);
        for (int channel = 0; channel < 3; ++channel) {
            if (values.valid[channel]) {
                consider(values.value[channel]);
            }
        }
    } else if (auto* values = dynamic_cast<CHaccpZaznam_NastaveneHodnoty*>(record)) {
        kind = EKind::SetValues;
        m_steps.push_back(
            {t, values->GetChamberTemp(), values->GetCoreTemp(), values->GetTermination()});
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
}

void THaccpGrafRecords::AddToBlock(int64_t t, const CHaccpReport* report,
                                   const STemperatures& values) {
    if (m_temperatureBlocks.empty() || m_temperatureBlocks.back().count == kTemperatureBlock ||
        m_temperatureBlocks.back().report != report) {
        m_temperatureBlocks.emplace_back();
        m_temperatureBlocks.back().report = report;
        m_temperatureBlocks.back().begin = static_cast<uint32_t>(m_temperatures.size());
        m_temperatureBlocks.back().tFirst = t;
    }
    STemperatureBlock& block = m_temperatureBlocks.back();
    ++block.count;
    block.tLast = t;
    for (int channel = 0; channel < 3; ++channel) {
        const auto bit = static_cast<uint8_t>(1 << channel);
        if (!values.valid[channel]) {
            block.validAll &= static_cast<uint8_t>(~bit);
            continue;
        }
        const float v = values.value[channel];
        if (!(block.validAny & bit)) {
            block.validAny |= bit;
            block.first[channel] = block.low[channel] = block.high[channel] = v;
            block.lowFirst[channel] = true;
        } else if (v < block.low[channel]) {
            block.low[channel] = v;
            block.lowFirst[channel] = false;
        } else if (v > block.high[channel]) {
            block.high[channel] = v;
            block.lowFirst[channel] = true;
        }
        block.last[channel] = v;
    }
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
        int64_t t = 0;
        try {
            t = RecordSeconds(record);
        } catch (const EConvertError&) {
            return -1; // every record of the graph has a valid instant
        }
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
        plot, range, m_temperatures.size(),
        [this](size_t k) { return m_points[m_temperatures[k]].t; }, from, to);
    TColumnCursor cursor(plot, range);
    TPolylineReducer lines[3] = {{plot.left, plot.right, out[0].polylines, &out[0].spans},
                                 {plot.left, plot.right, out[1].polylines, &out[1].spans},
                                 {plot.left, plot.right, out[2].polylines, &out[2].spans}};
    const CHaccpReport* previousReport = nullptr;
    bool previousValid[3] = {false, false, false};
    const auto& blocks = m_temperatureBlocks;
    size_t b =
        std::upper_bound(blocks.begin(), blocks.end(), from,
                         [](size_t k, const STemperatureBlock& block) { return k < block.begin; }) -
        blocks.begin();
    b = b > 0 ? b - 1 : 0;
    for (size_t k = from; k < to;) {
        while (b < blocks.size() && blocks[b].begin + blocks[b].count <= k) {
            ++b;
        }
        // A whole block that falls into one column, with each value valid in all or none of
        // its records, is drawn from its summary.
        if (m_sorted && b < blocks.size() && blocks[b].begin == k && k + blocks[b].count <= to) {
            const STemperatureBlock& block = blocks[b];
            const int64_t x = cursor.X(block.tFirst);
            if (block.validAll == block.validAny && cursor.X(block.tLast) == x) {
                const bool sameReport = k > from && block.report == previousReport;
                for (int channel = 0; channel < 3; ++channel) {
                    const bool valid = block.validAll & (1 << channel);
                    if (!valid || !sameReport || !previousValid[channel]) {
                        lines[channel].Break();
                    }
                    if (valid) {
                        const bool lowFirst = block.lowFirst[channel];
                        for (float v : {block.first[channel],
                                        lowFirst ? block.low[channel] : block.high[channel],
                                        lowFirst ? block.high[channel] : block.low[channel],
                                        block.last[channel]}) {
                            lines[channel].Add(x, YOfValue(plot, range, v));
                        }
                    }
                    previousValid[channel] = valid;
                }
                previousReport = block.report;
                k += block.count;
                continue;
            }
        }
        const SPoint& point = m_points[m_temperatures[k]];
        const auto* record = static_cast<const CHaccpZaznam_Teplota*>(point.record);
        const auto [valid, value] = TemperaturesOf(*record);
        const bool sameReport = k > from && record->GetReport() == previousReport;
        const int64_t x = cursor.X(point.t);
        for (int channel = 0; channel < 3; ++channel) {
            if (!valid[channel] || !sameReport || !previousValid[channel]) {
                lines[channel].Break();
            }
            if (valid[channel]) {
                lines[channel].Add(x, YOfValue(plot, range, value[channel]));
            }
            previousValid[channel] = valid[channel];
        }
        previousReport = record->GetReport();
        ++k;
    }
}

void THaccpGrafRecords::BuildStepLines(const SPlotArea& plot, const SGrafRange& range,
                                       SLines& ovenOut, SLines& coreOut) const {
    size_t from = 0;
    size_t to = 0;
    VisibleSpan(
        plot, range, m_steps.size(), [this](size_t k) { return m_steps[k].t; }, from, to);
    TColumnCursor cursor(plot, range);
    TPolylineReducer oven(plot.left, plot.right, ovenOut.polylines, &ovenOut.spans);
    TPolylineReducer core(plot.left, plot.right, coreOut.polylines, &coreOut.spans);
    // A step runs from the previous set-values record at its own temperature and then rises or
    // falls to the next one's; consecutive steps join into one polyline.
    auto step = [&](TPolylineReducer& line, bool& open, int64_t x0, int64_t x, double y0,
                    const double* y1) {
        if (!open) {
            line.Break();
            line.Add(x0, y0);
        }
        line.Add(x, y0);
        if (y1 != nullptr) {
            line.Add(x, *y1);
        }
        open = y1 != nullptr;
    };
    bool ovenOpen = false;
    bool coreOpen = false;
    int64_t x = from < to ? cursor.X(m_steps[from].t) : 0;
    for (size_t k = from + 1; k < to; ++k) {
        const SStepMark& previous = m_steps[k - 1];
        const SStepMark& current = m_steps[k];
        const int64_t x0 = x;
        x = cursor.X(current.t);
        if (DrawsOvenStep(previous.termination)) {
            const double y1 = YOfValue(plot, range, current.chamber);
            step(oven, ovenOpen, x0, x, YOfValue(plot, range, previous.chamber), &y1);
        } else {
            ovenOpen = false;
        }
        if (DrawsCoreStep(previous.termination)) {
            const double y1 = YOfValue(plot, range, current.core);
            step(core, coreOpen, x0, x, YOfValue(plot, range, previous.core), &y1);
        } else {
            coreOpen = false;
        }
    }
    // The last step runs on to the plot's right edge.
    if (to == m_steps.size() && to > from) {
        const SStepMark& last = m_steps[to - 1];
        const int64_t lastX = cursor.X(last.t);
        if (DrawsOvenStep(last.termination)) {
            step(oven, ovenOpen, lastX, plot.right, YOfValue(plot, range, last.chamber), nullptr);
        }
        if (DrawsCoreStep(last.termination)) {
            step(core, coreOpen, lastX, plot.right, YOfValue(plot, range, last.core), nullptr);
        }
    }
}

void THaccpGrafRecords::Clear() {
    m_points.clear();
    m_temperatures.clear();
    m_doors.clear();
    m_steps.clear();
    m_temperatureBlocks.clear();
    m_earliest = 0;
    m_latest = 0;
    m_highest = -1000.0f;
    m_sorted = true;
    m_lastReport = nullptr;
}
