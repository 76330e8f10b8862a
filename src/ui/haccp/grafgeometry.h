#pragma once

// The arithmetic of the HACCP graph, apart from any painting: the plot area inside the control,
// conversions between instants, values and pixels, the number of axis intervals that fit, and
// the reduction of long polylines to a few points per pixel column.

#include <QPolygon>
#include <QRect>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <span>

// The plot inside the client rectangle; right and bottom are the exclusive edges.
struct SPlotArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // The plot as a rectangle of the pixels inside its exclusive edges.
    QRect Rect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    bool operator==(const SPlotArea&) const = default;
};

// left = 50 in, top = 5 % of the height down, right = 5 % of the width in, bottom = 25 up (the
// percentages truncated toward zero).
SPlotArea PlotArea(const QRect& client);
// The same with the top and bottom margins given.
SPlotArea PlotArea(const QRect& client, int top, int bottom);

// The span of time across the plot and the span of values from bottom to top.
struct SGrafRange {
    int64_t viewStart = 0;
    int64_t viewEnd = 0;
    float valueLow = 0.0f;
    float valueHigh = 0.0f;

    bool operator==(const SGrafRange&) const = default;
};

// x of an instant: left + (t - view start) * (right - left) / (view end - view start) in 64-bit
// integers truncated toward zero; 0 when the view is empty.
int64_t XOfInstant(const SPlotArea& plot, const SGrafRange& range, int64_t t);
// y of a value: bottom - (bottom - top) * (v - low) / (high - low) in floating point, truncated
// toward zero and kept within +-1e6; 0 when high = low or the result is not a number.
// Inline: the graph converts every point it draws.
inline int YOfValue(const SPlotArea& plot, const SGrafRange& range, double v) {
    const double span = double(range.valueHigh) - double(range.valueLow);
    if (span == 0.0) {
        return 0;
    }
    const double y = plot.bottom - (plot.bottom - plot.top) * (v - range.valueLow) / span;
    // Values far outside the range (a broken probe reads 1e30) stay drawable integers; an
    // infinite value over an infinite range has no place at all.
    if (std::isnan(y)) {
        return 0;
    }
    return static_cast<int>(std::clamp(y, -1e6, 1e6));
}
// The instant at a pixel column: view start + (x - left) * (view end - view start) /
// (right - left) in 64-bit integers; 0 when right = left.
int64_t InstantAtX(const SPlotArea& plot, const SGrafRange& range, int x);
// The value at a pixel row: (bottom - y) * (high - low) / (bottom - top) + low; 0 when
// bottom = top.
double ValueAtY(const SPlotArea& plot, const SGrafRange& range, int y);

// The number of intervals of an axis: starting at 10, lowered by one while the total size of
// the n + 1 labels (totalSize(n)) is not below the space available, but never below 1.
int AxisIntervalCount(int available, const std::function<int(int n)>& totalSize);

// A label box of one value of the selected temperature record.
struct SValueBox {
    bool shown = false; // the value is valid
    float value = 0.0f;
    int y = 0;  // where the value lies
    QRect box;  // its left edge and size given; its top set by PlaceValueBoxes
};

// Places the boxes of the oven, core 1 and core 2 values (in that order): each with its bottom
// 4 pixels above its value, or its top 4 pixels below it where it would rise above the plot's
// top. A box that meets one placed before it then sits directly above that one (its value at
// least as high) or below it, so that no value's box hides another's.
void PlaceValueBoxes(int plotTop, SValueBox (&boxes)[3]);

// Joins rectangles that share their left and right edges and overlap or touch vertically into
// one, so that the same pixels are filled once. Returns them ordered by left edge, then top.
QVector<QRect> JoinColumnRects(QVector<QRect> rects);

// XOfInstant for instants that mostly arrive in ascending order: remembers the range of
// instants that map to the last column, so a run of records costs one comparison each and
// only a change of column costs a division. Gives exactly XOfInstant for any instant.
class TColumnCursor {
public:
    TColumnCursor(const SPlotArea& plot, const SGrafRange& range);
    int64_t X(int64_t t);
    // Whether t maps to the column the last X returned, without moving the cursor. Where that
    // column's range of instants is known, a comparison with it answers without a division.
    bool InColumn(int64_t t) const {
        if (m_high > m_low) {
            return t >= m_low && t < m_high;
        }
        return XOfInstant(m_plot, m_range, t) == m_x;
    }

private:
    SPlotArea m_plot;
    SGrafRange m_range;
    int64_t m_low = 0;  // exactly the instants in [m_low, m_high) map to m_x
    int64_t m_high = 0; // m_high <= m_low: nothing cached
    int64_t m_x = 0;
};

// Polylines kept one after another in one array of points, so that thousands of short ones
// cost no allocation each. Read as QPolygons by index or in a range-for, or as spans of points.
struct SPolylines {
    QVector<QPoint> points;
    QVector<qsizetype> ends; // where each polyline's points end in `points`

    qsizetype size() const { return ends.size(); }
    std::span<const QPoint> Points(qsizetype i) const {
        const qsizetype begin = i == 0 ? 0 : ends[i - 1];
        return {points.constData() + begin, static_cast<size_t>(ends[i] - begin)};
    }
    QPolygon operator[](qsizetype i) const {
        const std::span<const QPoint> line = Points(i);
        return QPolygon(line.begin(), line.end());
    }
    bool operator==(const SPolylines& other) const {
        return points == other.points && ends == other.ends;
    }

    class TIterator {
    public:
        TIterator(const SPolylines& lines, qsizetype i) : m_lines(&lines), m_i(i) {}
        QPolygon operator*() const { return (*m_lines)[m_i]; }
        TIterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator!=(const TIterator& other) const { return m_i != other.m_i; }

    private:
        const SPolylines* m_lines;
        qsizetype m_i;
    };
    TIterator begin() const { return {*this, 0}; }
    TIterator end() const { return {*this, size()}; }
};

// Builds polylines from points given in drawing order and appends them to `out`, keeping for
// every pixel column only the first, the lowest, the highest and the last point of a run
// (so nothing drawn changes, but a column never holds more than three segments). Segments are
// clipped to the columns [left, right]; a run leaving that span ends there. Where many runs
// crowd into one column (zoomed far out), the third and later runs there join the column's
// extremes instead of starting polylines of their own, so a column never holds more than a
// few segments whatever the data.
class TPolylineReducer {
public:
    // Runs ending in one column that are still drawn apart.
    static constexpr int kSeparateRuns = 2;

    // With `spans`, a column's extremes go there as a 1-pixel-wide rectangle from its lowest to
    // its highest point, and the polyline keeps only the column's first and last point: the
    // same pixels with far less drawing over each other.
    TPolylineReducer(int left, int right, SPolylines& out, QVector<QRect>* spans = nullptr);
    ~TPolylineReducer() { EndLine(); }

    // Continues the current run with a segment to (x, y); the first point of a run only
    // starts it.
    void Add(int64_t x, double y);
    // The same as adding (x, first), (x, low), (x, high) and (x, last) in turn.
    void AddColumn(int64_t x, int first, int low, int high, int last);
    // Ends the current run: the next Add starts a new one.
    void Break();
    // Whether column x is crowded: every further run starting there only widens the column's
    // extremes and moves its last point, so a summary of those runs (their lowest, highest and
    // last point) draws the same as the runs themselves.
    bool Crowded(int64_t x) const {
        return m_hasColumn && m_columnX == x && m_columnRuns >= kSeparateRuns;
    }

private:
    void StartRun(int x, int y);
    void Aggregate(int x, int y);
    void Flush();
    // Ends the polyline being built and hands it over.
    void EndLine();
    static int Pixel(double y) {
        return std::isnan(y) ? 0 : static_cast<int>(std::clamp(y, -1e6, 1e6));
    }

    int m_left;
    int m_right;
    SPolylines& m_out;
    QVector<QRect>* m_spans;
    qsizetype m_lineStart = 0; // where the polyline being built starts in m_out.points

    bool m_hasPrevious = false; // the last point added, unclipped
    int64_t m_prevX = 0;
    double m_prevY = 0.0;

    bool m_broken = false; // Break() was called: the next point starts a new run

    bool m_hasColumn = false; // the column being gathered
    int m_columnX = 0;
    int m_columnRuns = 0; // runs that reached this column
    int m_firstY = 0;
    int m_lowY = 0;
    int m_highY = 0;
    int m_lastY = 0;
    bool m_lowFirst = true; // the lowest y came before the highest
};
