#pragma once

// Summaries that let the HACCP graph draw a stretch of many consecutive items (temperature
// records, steps) that falls into one pixel column without visiting them, exactly as drawing
// them one by one would, even where the lines break inside the stretch.
//
// Each item gives each of N lines a value (or a first and a last value) or none. A line runs on
// from one item to the next while both have a value and the second does not break every line
// (a new report). Inside one column, TPolylineReducer keeps the first run of a line apart and
// gathers every later run there into one (a column holds at most two runs of its own), so a
// stretch is summed up per line by its first run and by the rest, each as its first, lowest,
// highest and last value, plus whether its first and last items have the value.

#include "haccp/grafgeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

template <int N> struct SRunSummary {
    static_assert(N >= 1 && N <= 8);
    struct SRun {
        float first;
        float low;
        float high;
        float last;
    };
    SRun head[N];             // the first run of each line
    SRun rest[N];             // every later run, taken as one
    uint8_t validFirst = 0;   // bit per line: the first item has the value
    uint8_t validLast = 0;    // the last item has the value
    uint8_t oneRun = 0;       // the line has a run
    uint8_t twoRuns = 0;      // the line has a second run
    bool breaksFirst = false; // the first item breaks every line
    bool plain = true;        // no value is not a number
    bool empty = true;

    // Appends an item: `valid` has a bit per line that has a value, `first` and `last` give
    // it (equal for a single value); `breaks` breaks every line before the item.
    void Include(uint8_t valid, bool breaks, const float* first, const float* last) {
        uint8_t continues = 0;
        if (empty) {
            empty = false;
            validFirst = valid;
            breaksFirst = breaks;
        } else if (!breaks) {
            continues = validLast & valid;
        }
        for (int line = 0; line < N; ++line) {
            const uint8_t bit = uint8_t(1u << line);
            if (!(valid & bit)) {
                continue;
            }
            const float f = first[line];
            const float l = last[line];
            plain = plain && !std::isnan(f) && !std::isnan(l);
            const SRun run{f, std::min(f, l), std::max(f, l), l};
            Add(line, bit, run, continues & bit);
        }
        validLast = valid;
    }

    // Appends the items of another summary.
    void Append(const SRunSummary& b) {
        if (b.empty) {
            return;
        }
        if (empty) {
            *this = b;
            return;
        }
        const uint8_t continues = b.breaksFirst ? 0 : validLast & b.validFirst;
        for (int line = 0; line < N; ++line) {
            const uint8_t bit = uint8_t(1u << line);
            if (!(b.oneRun & bit)) {
                continue;
            }
            Add(line, bit, b.head[line], continues & bit);
            if (b.twoRuns & bit) {
                Add(line, bit, b.rest[line], 0);
            }
        }
        validLast = b.validLast;
        plain = plain && b.plain;
    }

private:
    static void Extend(SRun& run, const SRun& next) {
        run.low = std::min(run.low, next.low);
        run.high = std::max(run.high, next.high);
        run.last = next.last;
    }

    // Adds a run to a line, joined to its last run or as a new one.
    void Add(int line, uint8_t bit, const SRun& run, bool joined) {
        if (!(oneRun & bit)) {
            head[line] = run;
            oneRun |= bit;
        } else if (twoRuns & bit) {
            Extend(rest[line], run);
        } else if (joined) {
            Extend(head[line], run);
        } else {
            rest[line] = run;
            twoRuns |= bit;
        }
    }
};

// Summaries of aligned stretches of items: level 0 of 2^blockShift items each, level j of
// 2^(blockShift + j), with the instant of each stretch's last item.
template <int N, size_t blockShift> class TRunTree {
public:
    static constexpr size_t kBlock = size_t{1} << blockShift;

    void Clear() {
        m_levels.clear();
        m_lastInstants.clear();
        m_count = 0;
    }

    // Builds the levels over `count` items; include(i, summary) appends item i to a summary
    // and instantAt(i) gives its instant.
    template <class IncludeItem, class InstantAt>
    void Build(size_t count, IncludeItem include, InstantAt instantAt) {
        Clear();
        m_count = count;
        if (count == 0) {
            return;
        }
        std::vector<SRunSummary<N>> blocks((count + kBlock - 1) / kBlock);
        std::vector<int64_t> instants(blocks.size());
        for (size_t b = 0; b < blocks.size(); ++b) {
            const size_t end = std::min(count, (b + 1) * kBlock);
            for (size_t i = b * kBlock; i < end; ++i) {
                include(i, blocks[b]);
            }
            instants[b] = instantAt(end - 1);
        }
        m_levels.push_back(std::move(blocks));
        m_lastInstants.push_back(std::move(instants));
        while (m_levels.back().size() > 1) {
            const std::vector<SRunSummary<N>>& below = m_levels.back();
            const std::vector<int64_t>& belowInstants = m_lastInstants.back();
            std::vector<SRunSummary<N>> level((below.size() + 1) / 2);
            std::vector<int64_t> levelInstants(level.size());
            for (size_t i = 0; i < level.size(); ++i) {
                level[i] = below[2 * i];
                if (2 * i + 1 < below.size()) {
                    level[i].Append(below[2 * i + 1]);
                }
                levelInstants[i] = belowInstants[std::min(2 * i + 1, below.size() - 1)];
            }
            m_levels.push_back(std::move(level));
            m_lastInstants.push_back(std::move(levelInstants));
        }
    }

    // Appends to `summary` the items from k on that lie in the cursor's column (all of them
    // before `to`), taking whole stretches where they fit; include(i, summary) appends item i
    // and returns false, appending nothing, where the item cannot be summed up. Returns the
    // position after the last item appended.
    template <class IncludeItem, class InstantAt>
    size_t Gather(const TColumnCursor& cursor, size_t k, size_t to, SRunSummary<N>& summary,
                  IncludeItem include, InstantAt instantAt) const {
        const int levels = int(m_levels.size());
        // The level of stretch to try next: it rises while stretches fit and falls once one
        // does not, so a column costs a few stretches per level.
        int level = 0;
        bool rising = true;
        while (k < to) {
            if ((k & (kBlock - 1)) == 0 && levels > 0) {
                // The stretch at k of the current level, or the largest below it, that lies
                // within the column; stretches at k are aligned to every level k is a multiple of.
                while (level > 0 && (k & ((kBlock << level) - 1)) != 0) {
                    --level;
                }
                while (rising && level + 1 < levels && (k & ((kBlock << (level + 1)) - 1)) == 0) {
                    if (!Fits(level + 1, k, to, cursor)) {
                        rising = false;
                        break;
                    }
                    ++level;
                }
                while (level >= 0 && !Fits(level, k, to, cursor)) {
                    --level;
                    rising = false;
                }
                if (level >= 0) {
                    const size_t shift = blockShift + size_t(level);
                    summary.Append(m_levels[level][k >> shift]);
                    k = std::min(m_count, k + (size_t{1} << shift));
                    continue;
                }
                level = 0;
                rising = false;
            }
            if (!cursor.InColumn(instantAt(k)) || !include(k, summary)) {
                break;
            }
            ++k;
        }
        return k;
    }

private:
    // Whether the stretch of a level at k (aligned to it) ends before `to` within the
    // cursor's column and can be summed up.
    bool Fits(int level, size_t k, size_t to, const TColumnCursor& cursor) const {
        const size_t shift = blockShift + size_t(level);
        const size_t index = k >> shift;
        return std::min(m_count, k + (size_t{1} << shift)) <= to &&
               cursor.InColumn(m_lastInstants[level][index]) && m_levels[level][index].plain;
    }

    std::vector<std::vector<SRunSummary<N>>> m_levels;
    std::vector<std::vector<int64_t>> m_lastInstants;
    size_t m_count = 0;
};

// Draws a summary of items lying in column x onto the lines as drawing the items one by one
// would: `previousValid` has a bit per line whose last item drawn had the value (none at the
// start), and is updated. y converts a value to its pixel row.
template <int N, class YOf>
void DrawRunSummary(const SRunSummary<N>& s, int64_t x, TPolylineReducer* lines,
                    uint8_t& previousValid, YOf y) {
    auto addRun = [&](TPolylineReducer& line, const typename SRunSummary<N>::SRun& run) {
        // Adding the point just added again changes nothing.
        float previous = run.first;
        line.Add(x, y(previous));
        for (float v : {run.low, run.high, run.last}) {
            if (v != previous) {
                line.Add(x, y(v));
                previous = v;
            }
        }
    };
    for (int i = 0; i < N; ++i) {
        const uint8_t bit = uint8_t(1u << i);
        TPolylineReducer& line = lines[i];
        if (s.breaksFirst || !(s.validFirst & bit) || !(previousValid & bit)) {
            line.Break();
        }
        if (s.oneRun & bit) {
            addRun(line, s.head[i]);
            if (s.twoRuns & bit) {
                line.Break();
                addRun(line, s.rest[i]);
            }
        }
        if (!(s.validLast & bit)) {
            line.Break();
        }
    }
    previousValid = s.validLast;
}
