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
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Asks the processor to fetch the memory line at p ahead of its use, where the compiler offers
// a way to.
inline void PrefetchLine(const void* p) {
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(p);
#else
    (void)p;
#endif
}

// Aligned to cache lines: drawing reads summaries spread over a large array.
template <int N> struct alignas(64) SRunSummary {
    static_assert(N >= 1 && N <= 8);
    struct SRun {
        float first;
        float low;
        float high;
        float last;
    };
    uint8_t validFirst = 0;   // bit per line: the first item has the value
    uint8_t validLast = 0;    // the last item has the value
    uint8_t oneRun = 0;       // the line has a run
    uint8_t twoRuns = 0;      // the line has a second run
    bool breaksFirst = false; // the first item breaks every line
    bool plain = true;        // no value is not a number
    bool empty = true;
    SRun head[N]; // the first run of each line
    SRun rest[N]; // every later run, taken as one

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
        validLast = valid;
        for (int line = 0; line < N; ++line) {
            const uint8_t bit = uint8_t(1u << line);
            if (!(valid & bit)) {
                continue;
            }
            const float f = first[line];
            const float l = last[line];
            plain = plain && f == f && l == l;
            const float low = f < l ? f : l;
            const float high = f < l ? l : f;
            if (twoRuns & bit) {
                Extend(rest[line], low, high, l);
            } else if (continues & bit) {
                Extend(head[line], low, high, l);
            } else if (oneRun & bit) {
                rest[line] = {f, low, high, l};
                twoRuns |= bit;
            } else {
                head[line] = {f, low, high, l};
                oneRun |= bit;
            }
        }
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
    static void Extend(SRun& run, float low, float high, float last) {
        run.low = std::min(run.low, low);
        run.high = std::max(run.high, high);
        run.last = last;
    }

    // Adds a run to a line, joined to its last run or as a new one.
    void Add(int line, uint8_t bit, const SRun& run, bool joined) {
        if (!(oneRun & bit)) {
            head[line] = run;
            oneRun |= bit;
        } else if (twoRuns & bit) {
            Extend(rest[line], run.low, run.high, run.last);
        } else if (joined) {
            Extend(head[line], run.low, run.high, run.last);
        } else {
            rest[line] = run;
            twoRuns |= bit;
        }
    }
};

// Summaries of aligned stretches of items: level 0 of 2^blockShift items each (blocks, with the
// instant of each block's last item), level j of 2^(blockShift + j).
template <int N, size_t blockShift> class TRunTree {
public:
    static constexpr size_t kBlock = size_t{1} << blockShift;

    void Clear() {
        m_levels.clear();
        m_blockInstants.clear();
        m_count = 0;
        m_plain = true;
    }

    // Builds the levels over `count` items; include(i, summary) appends item i to a summary
    // (false where it cannot be summed up: its stretches are then never used) and
    // instantAt(i) gives its instant.
    template <class IncludeItem, class InstantAt>
    void Build(size_t count, IncludeItem include, InstantAt instantAt) {
        Clear();
        m_count = count;
        if (count == 0) {
            return;
        }
        std::vector<SRunSummary<N>> blocks((count + kBlock - 1) / kBlock);
        m_blockInstants.resize(blocks.size());
        for (size_t b = 0; b < blocks.size(); ++b) {
            const size_t end = std::min(count, (b + 1) * kBlock);
            for (size_t i = b * kBlock; i < end; ++i) {
                if (!include(i, blocks[b])) {
                    blocks[b].plain = false;
                }
            }
            m_blockInstants[b] = instantAt(end - 1);
            m_plain = m_plain && blocks[b].plain;
        }
        m_levels.push_back(std::move(blocks));
        while (m_levels.back().size() > 1) {
            const std::vector<SRunSummary<N>>& below = m_levels.back();
            std::vector<SRunSummary<N>> level((below.size() + 1) / 2);
            for (size_t i = 0; i < level.size(); ++i) {
                level[i] = below[2 * i];
                if (2 * i + 1 < below.size()) {
                    level[i].Append(below[2 * i + 1]);
                }
            }
            m_levels.push_back(std::move(level));
        }
    }

    // Appends to `summary` the items from k on that lie in the cursor's column (all of them
    // before `to`), taking whole stretches where they fit; include(i, summary) appends item i
    // and returns false, appending nothing, where the item cannot be summed up; instantAt(i)
    // gives its instant and address(i) where it lies. Returns the position after the last item
    // appended. Instants must not decrease.
    template <class IncludeItem, class InstantAt, class Address>
    size_t Gather(const TColumnCursor& cursor, size_t k, size_t to, SRunSummary<N>& summary,
                  IncludeItem include, InstantAt instantAt, Address address) const {
        while (k < to) {
            if ((k & (kBlock - 1)) == 0 && !m_levels.empty()) {
                const size_t end = GatherStretches(cursor, k, to, summary, address);
                if (end > k) {
                    k = end;
                    continue;
                }
            }
            if (!cursor.InColumn(instantAt(k)) || !include(k, summary)) {
                break;
            }
            ++k;
        }
        return k;
    }

private:
    // Appends the stretches from k on (a multiple of kBlock) that lie in the cursor's column
    // and end before `to`; returns the position after them. The blocks are found from their
    // instants alone (doubling steps, then bisection), the largest stretches covering them by
    // their positions, and the summaries fetched together before being appended, so that a
    // column waits for memory a few times rather than once per stretch.
    template <class Address>
    size_t GatherStretches(const TColumnCursor& cursor, size_t k, size_t to,
                           SRunSummary<N>& summary, Address address) const {
        const std::vector<int64_t>& instants = m_blockInstants;
        const size_t blocks = instants.size();
        auto fits = [&](size_t block) {
            return std::min(m_count, (block + 1) << blockShift) <= to &&
                   cursor.InColumn(instants[block]);
        };
        size_t first = k >> blockShift;
        if (!fits(first)) {
            return k;
        }
        size_t inside = first;
        size_t step = 1;
        while (inside + step < blocks && fits(inside + step)) {
            inside += step;
            step *= 2;
        }
        size_t outside = std::min(inside + step, blocks);
        while (outside - inside > 1) {
            const size_t middle = inside + (outside - inside) / 2;
            (fits(middle) ? inside : outside) = middle;
        }
        // The items after the stretches are read next.
        if (outside << blockShift < m_count) {
            const char* from = reinterpret_cast<const char*>(address(outside << blockShift));
            const char* last = reinterpret_cast<const char*>(
                address(std::min(m_count, (outside + 1) << blockShift) - 1));
            for (; from <= last; from += 64) {
                PrefetchLine(from);
            }
        }
        constexpr int kPending = 32;
        const SRunSummary<N>* pending[kPending];
        int count = 0;
        const int top = int(m_levels.size()) - 1;
        while (first < outside) {
            // The largest stretch starting at this block that ends before `outside`.
            int level = first == 0 ? top : std::min(top, std::countr_zero(first));
            while ((size_t{1} << level) > outside - first) {
                --level;
            }
            if (!m_plain) {
                // A stretch holding a value that is not a number is split; such a block ends
                // the stretches.
                while (level > 0 && !m_levels[level][first >> level].plain) {
                    --level;
                }
                if (!m_levels[level][first >> level].plain) {
                    outside = first;
                    break;
                }
            }
            const SRunSummary<N>* stretch = &m_levels[level][first >> level];
            for (size_t line = 0; line < sizeof(SRunSummary<N>); line += 64) {
                PrefetchLine(reinterpret_cast<const char*>(stretch) + line);
            }
            if (count == kPending) {
                for (int i = 0; i < count; ++i) {
                    summary.Append(*pending[i]);
                }
                count = 0;
            }
            pending[count++] = stretch;
            first += size_t{1} << level;
        }
        for (int i = 0; i < count; ++i) {
            summary.Append(*pending[i]);
        }
        return std::min(m_count, outside << blockShift);
    }

    std::vector<std::vector<SRunSummary<N>>> m_levels;
    std::vector<int64_t> m_blockInstants; // the instant of each block's last item
    bool m_plain = true;                  // every block can be summed up
    size_t m_count = 0;
};

// Draws a summary of items lying in column x onto the lines as drawing the items one by one
// would: `previousValid` has a bit per line whose last item drawn had the value (none at the
// start), and is updated. y converts a value to its pixel row.
template <int N, class YOf>
void DrawRunSummary(const SRunSummary<N>& s, int64_t x, TPolylineReducer* lines,
                    uint8_t& previousValid, YOf y) {
    auto addRun = [&](TPolylineReducer& line, const typename SRunSummary<N>::SRun& run) {
        line.AddColumn(x, y(run.first), y(run.low), y(run.high), y(run.last));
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
