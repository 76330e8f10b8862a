#include "haccp/haccpgrafrecords.h"

#include "haccp/instants.h"
#include "haccp/records.h"
#include "haccp/setvalues.h"

#include <algorithm>
#include <cmath>

void THaccpGrafRecords::Add(CHaccpZaznam* record) {
    // Records arrive report by report: the report's start is converted once. A report with an
    // impossible start is placed where its fields count to.
    if (record->GetReport() != m_lastReport) {
        m_lastStart = PlacedStartSeconds(record->GetReport());
        m_lastReport = record->GetReport();
    }
    const int64_t t = m_lastStart + record->GetTime();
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
        AddTemperature(t, record->GetReport(), values);
        m_temperatures.push_back({t, values});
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

void THaccpGrafRecords::SSummary::Include(uint32_t position, int64_t t, const CHaccpReport* report,
                                          const STemperatures& values) {
    uint8_t valid = 0;
    for (int channel = 0; channel < 3; ++channel) {
        valid |= values.valid[channel] ? static_cast<uint8_t>(1 << channel) : 0;
    }
    if (begin == end) {
        begin = position;
        tFirst = t;
        firstReport = report;
        validFirst = valid;
    }
    end = position + 1;
    tLast = t;
    lastReport = report;
    validLast = valid;
    validAll &= valid;
    for (int channel = 0; channel < 3; ++channel) {
        if (!values.valid[channel]) {
            continue;
        }
        const float v = values.value[channel];
        plain = plain && !std::isnan(v);
        if (!(validAny & (1 << channel))) {
            first[channel] = low[channel] = high[channel] = v;
        } else {
            low[channel] = std::min(low[channel], v);
            high[channel] = std::max(high[channel], v);
        }
        last[channel] = v;
    }
    validAny |= valid;
}

THaccpGrafRecords::SSummary THaccpGrafRecords::SSummary::Join(const SSummary& a,
                                                              const SSummary& b) {
    SSummary joined = a;
    joined.end = b.end;
    joined.tLast = b.tLast;
    joined.lastReport = b.lastReport;
    joined.validLast = b.validLast;
    joined.validAll = a.validAll & b.validAll;
    joined.validAny = a.validAny | b.validAny;
    joined.plain = a.plain && b.plain;
    for (int channel = 0; channel < 3; ++channel) {
        const int bit = 1 << channel;
        if (!(b.validAny & bit)) {
            continue;
        }
        if (!(a.validAny & bit)) {
            joined.first[channel] = b.first[channel];
            joined.low[channel] = b.low[channel];
            joined.high[channel] = b.high[channel];
        } else {
            joined.low[channel] = std::min(a.low[channel], b.low[channel]);
            joined.high[channel] = std::max(a.high[channel], b.high[channel]);
        }
        joined.last[channel] = b.last[channel];
    }
    return joined;
}

void THaccpGrafRecords::AddTemperature(int64_t t, const CHaccpReport* report,
                                       const STemperatures& values) {
    const auto position = static_cast<uint32_t>(m_temperatures.size());
    if (m_sections.empty() || m_sections.back().lastReport != report) {
        m_sections.emplace_back();
        m_sectionBlocks.push_back(static_cast<uint32_t>(m_blocks.size()));
        m_blocks.emplace_back();
    } else if (m_blocks.back().end - m_blocks.back().begin == kTemperatureBlock) {
        m_blocks.emplace_back();
    }
    m_sections.back().Include(position, t, report, values);
    m_blocks.back().Include(position, t, report, values);
    m_groups.clear();
}

const std::vector<std::vector<THaccpGrafRecords::SSummary>>& THaccpGrafRecords::Groups() const {
    if (m_groups.empty()) {
        const std::vector<SSummary>* below = &m_sections;
        while (below->size() > 1) {
            std::vector<SSummary> level;
            level.reserve((below->size() + 1) / 2);
            for (size_t i = 0; i < below->size(); i += 2) {
                level.push_back(i + 1 < below->size() ? SSummary::Join((*below)[i], (*below)[i + 1])
                                                      : (*below)[i]);
            }
            m_groups.push_back(std::move(level));
            below = &m_groups.back();
        }
    }
    return m_groups;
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
        plot, range, m_temperatures.size(), [this](size_t k) { return m_temperatures[k].t; }, from,
        to);
    ReduceChannels(plot, range, from, to, out);
}

// Consecutive temperature records of one report are joined where both have the value. The three
// channels are walked together, so the summaries and records are read once. A run of records
// that falls into one pixel column is taken from its summary when that draws the same as its
// records in every channel: in a channel whose value is valid in none of the run's records; in
// one valid in all or none of them when the run is one report's (the points are added in
// another order, which a reducer gathering spans does not see); or when the column lies outside
// the plot or is already crowded (every record there only widens the column's extremes).
// Otherwise the run is split: groups of sections, then sections, then blocks, then single
// records.
void THaccpGrafRecords::ReduceChannels(const SPlotArea& plot, const SGrafRange& range, size_t from,
                                       size_t to, SLines* out) const {
    TColumnCursor cursor(plot, range);
    TPolylineReducer lines[3] = {{plot.left, plot.right, out[0].polylines, &out[0].spans},
                                 {plot.left, plot.right, out[1].polylines, &out[1].spans},
                                 {plot.left, plot.right, out[2].polylines, &out[2].spans}};
    // Summaries stand for their records only where y falls steadily as the value rises, so
    // that the lowest and highest value give the column's extremes.
    const double valueSpan = double(range.valueHigh) - double(range.valueLow);
    const bool summaries =
        m_sorted && std::isfinite(valueSpan) && valueSpan != 0.0 && plot.bottom != plot.top;
    const auto& groups = summaries ? Groups() : m_groups;

    const CHaccpReport* previousReport = nullptr;
    bool previousValid[3] = {};
    bool started = false; // a record before this one was drawn
    auto y = [&](float v) { return YOfValue(plot, range, v); };
    // Draws the run of a summary that falls into one column; false when it cannot stand for
    // its records there in some channel.
    auto drawSummary = [&](const SSummary& s, bool oneReport) {
        if (!s.plain || s.end > to) {
            return false;
        }
        const int64_t x = cursor.X(s.tFirst);
        if (!cursor.InColumn(s.tLast)) {
            return false;
        }
        if (x >= plot.left && x <= plot.right) {
            for (int channel = 0; channel < 3; ++channel) {
                const int bit = 1 << channel;
                const bool clean =
                    !(s.validAny & bit) || (oneReport && ((s.validAll ^ s.validAny) & bit) == 0);
                if (!clean && !lines[channel].Crowded(x)) {
                    return false;
                }
            }
        }
        for (int channel = 0; channel < 3; ++channel) {
            const int bit = 1 << channel;
            TPolylineReducer& line = lines[channel];
            if (!started || s.firstReport != previousReport || !previousValid[channel] ||
                !(s.validFirst & bit)) {
                line.Break();
            }
            if (s.validAny & bit) {
                for (float v :
                     {s.first[channel], s.low[channel], s.high[channel], s.last[channel]}) {
                    line.Add(x, y(v));
                }
            }
            previousValid[channel] = s.validLast & bit;
            if (!previousValid[channel]) {
                line.Break();
            }
        }
        previousReport = s.lastReport;
        started = true;
        return true;
    };

    // The section holding the first record; later ones follow record by record or are
    // skipped by the summaries drawn.
    size_t section = std::upper_bound(m_sections.begin(), m_sections.end(), from,
                                      [](size_t k, const SSummary& s) { return k < s.begin; }) -
                     m_sections.begin();
    section = section > 0 ? section - 1 : 0;
    for (size_t k = from; k < to;) {
        if (m_sections[section].end <= k) {
            ++section;
        }
        if (summaries) {
            const SSummary& first = m_sections[section];
            if (first.begin == k) {
                // The largest group of sections starting here that lies within one column (a
                // group of 2^level sections starts at a multiple of 2^level), else the section.
                cursor.X(first.tFirst);
                size_t level = 0;
                while (level < groups.size() && section % (size_t{2} << level) == 0) {
                    const SSummary& group = groups[level][section >> (level + 1)];
                    if (group.end > to || !cursor.InColumn(group.tLast)) {
                        break;
                    }
                    ++level;
                }
                if (level > 0 && drawSummary(groups[level - 1][section >> level], false)) {
                    k = groups[level - 1][section >> level].end;
                    section += size_t{1} << level;
                    continue;
                }
                if (drawSummary(first, true)) {
                    k = first.end;
                    ++section;
                    continue;
                }
            }
            // Blocks split each section from its start.
            const SSummary& block =
                m_blocks[m_sectionBlocks[section] + (k - first.begin) / kTemperatureBlock];
            if (block.begin == k && drawSummary(block, true)) {
                k = block.end;
                continue;
            }
        }
        const CHaccpReport* report = m_sections[section].firstReport;
        const STemperaturePoint& point = m_temperatures[k];
        const int64_t x = cursor.X(point.t);
        for (int channel = 0; channel < 3; ++channel) {
            const bool valid = point.values.valid[channel];
            TPolylineReducer& line = lines[channel];
            if (!started || report != previousReport || !previousValid[channel] || !valid) {
                line.Break();
            }
            if (valid) {
                line.Add(x, y(point.values.value[channel]));
            }
            previousValid[channel] = valid;
        }
        previousReport = report;
        started = true;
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
    auto y = [&](float v) { return YOfValue(plot, range, v); };
    // Steps that lie wholly in a crowded column only widen its extremes and move its last
    // point: their values are gathered and added once as the lowest, highest and last (where y
    // falls steadily as the value rises, as for the temperature summaries).
    const double valueSpan = double(range.valueHigh) - double(range.valueLow);
    const bool gather =
        m_sorted && std::isfinite(valueSpan) && valueSpan != 0.0 && plot.bottom != plot.top;
    struct SGathered {
        bool any = false;
        int64_t x = 0;
        float low = 0;
        float high = 0;
        float last = 0;
    };
    SGathered ovenGathered;
    SGathered coreGathered;
    auto flush = [&](TPolylineReducer& line, SGathered& gathered) {
        if (gathered.any) {
            for (float v : {gathered.low, gathered.high, gathered.last}) {
                line.Add(gathered.x, y(v));
            }
            gathered.any = false;
        }
    };
    // A step runs from the previous set-values record at its own temperature and then rises or
    // falls to the next one's; consecutive steps join into one polyline.
    auto step = [&](TPolylineReducer& line, SGathered& gathered, bool& open, int64_t x0, int64_t x,
                    float v0, const float* v1) {
        if (gather && v1 != nullptr && x0 == x && !std::isnan(v0) && !std::isnan(*v1) &&
            (gathered.any ? gathered.x == x : line.Crowded(x))) {
            if (!gathered.any) {
                gathered = {true, x, v0, v0, v0};
            }
            gathered.low = std::min({gathered.low, v0, *v1});
            gathered.high = std::max({gathered.high, v0, *v1});
            gathered.last = *v1;
            open = true;
            return;
        }
        flush(line, gathered);
        if (!open) {
            line.Break();
            line.Add(x0, y(v0));
        }
        line.Add(x, y(v0));
        if (v1 != nullptr) {
            line.Add(x, y(*v1));
        }
        open = v1 != nullptr;
    };
    bool ovenOpen = false;
    bool coreOpen = false;
    int64_t x = from < to ? cursor.X(m_steps[from].t) : 0;
    for (size_t k = from + 1; k < to; ++k) {
        const SStepMark& previous = m_steps[k - 1];
        const SStepMark& current = m_steps[k];
        const int64_t x0 = x;
        x = cursor.X(current.t);
        if (ShownSetValues(previous.termination).chamberLine) {
            step(oven, ovenGathered, ovenOpen, x0, x, previous.chamber, &current.chamber);
        } else {
            ovenOpen = false;
        }
        if (ShownSetValues(previous.termination).coreLine) {
            step(core, coreGathered, coreOpen, x0, x, previous.core, &current.core);
        } else {
            coreOpen = false;
        }
    }
    flush(oven, ovenGathered);
    flush(core, coreGathered);
    // The last step runs on to the plot's right edge.
    if (to == m_steps.size() && to > from) {
        const SStepMark& last = m_steps[to - 1];
        const int64_t lastX = cursor.X(last.t);
        if (ShownSetValues(last.termination).chamberLine) {
            step(oven, ovenGathered, ovenOpen, lastX, plot.right, last.chamber, nullptr);
        }
        if (ShownSetValues(last.termination).coreLine) {
            step(core, coreGathered, coreOpen, lastX, plot.right, last.core, nullptr);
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
    m_blocks.clear();
    m_sections.clear();
    m_sectionBlocks.clear();
    m_groups.clear();
    m_earliest = 0;
    m_latest = 0;
    m_highest = -1000.0f;
    m_sorted = true;
    m_lastReport = nullptr;
}
