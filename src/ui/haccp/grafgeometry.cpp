/*
 * Converts the HACCP graph's time and value ranges to pixels and back, and thins long data series
 * before they are painted. TColumnCursor gives the same column as XOfInstant but remembers which
 * instants fall into the last column, so sorted records mostly cost one comparison.
 * TPolylineReducer is fed points in drawing order through Add, AddColumn and Break. It gathers
 * each pixel column's first, lowest, highest and last point, clips runs to the plot's columns and
 * appends finished polylines to an SPolylines; its destructor ends the last one.
 */
#include "haccp/grafgeometry.h"

#include <algorithm>
#include <cmath>

SPlotArea PlotArea(const QRect& client) {
    // For an 800 x 600 client at the origin this gives left 50, top 30, right 760 and bottom 575.
    return PlotArea(client, static_cast<int>(client.height() * 0.05), 25);
}

SPlotArea PlotArea(const QRect& client, int top, int bottom) {
    SPlotArea plot;
    plot.left = client.left() + 50;
    plot.top = client.top() + top;
    plot.right = client.left() + client.width() - static_cast<int>(client.width() * 0.05);
    plot.bottom = client.top() + client.height() - bottom;
    return plot;
}

int64_t XOfInstant(const SPlotArea& plot, const SGrafRange& range, int64_t t) {
    const int64_t span = range.viewEnd - range.viewStart;
    if (span == 0) {
        return 0;
    }
    // Multiplying before dividing keeps full precision: with a plot 700 wide and a view of 3600 s,
    // an instant 1800 s into the view gives left + 350.
    return plot.left + (t - range.viewStart) * (plot.right - plot.left) / span;
}

int64_t InstantAtX(const SPlotArea& plot, const SGrafRange& range, int x) {
    const int width = plot.right - plot.left;
    if (width == 0) {
        return 0;
    }
    return range.viewStart + int64_t{x - plot.left} * (range.viewEnd - range.viewStart) / width;
}

double ValueAtY(const SPlotArea& plot, const SGrafRange& range, int y) {
    const int height = plot.bottom - plot.top;
    if (height == 0) {
        return 0.0;
    }
    return double(plot.bottom - y) * (double(range.valueHigh) - double(range.valueLow)) / height +
           range.valueLow;
}

int AxisIntervalCount(int available, const std::function<int(int n)>& totalSize) {
    int n = 10;
    // totalSize(1) is never asked: one interval is the floor even when its labels do not fit.
    while (totalSize(n) >= available) {
        --n;
        if (n <= 1) {
            return 1;
        }
    }
    return n;
}

void PlaceValueBoxes(int plotTop, SValueBox (&boxes)[3]) {
    for (int channel = 0; channel < 3; ++channel) {
        SValueBox& placed = boxes[channel];
        if (!placed.shown) {
            continue;
        }
        QRect& box = placed.box;
        // QRect's bottom is inclusive, so a bottom row at y - 5 leaves four free rows above the
        // value.
        box.moveBottom(placed.y - 4 - 1);
        if (box.top() < plotTop) {
            box.moveTop(placed.y + 4);
        }
        for (int other = 0; other < channel; ++other) {
            if (!boxes[other].shown || !box.intersects(boxes[other].box)) {
                continue;
            }
            if (placed.value >= boxes[other].value) {
                box.moveTop(boxes[other].box.top() - box.height());
            } else {
                box.moveTop(boxes[other].box.top() + boxes[other].box.height());
            }
        }
    }
}

QVector<QRect> JoinColumnRects(QVector<QRect> rects) {
    // Sorting puts the pieces of one column next to each other, top first, so each rectangle only
    // needs comparing with the last joined one.
    std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
        if (a.left() != b.left()) {
            return a.left() < b.left();
        }
        if (a.right() != b.right()) {
            return a.right() < b.right();
        }
        return a.top() < b.top();
    });
    QVector<QRect> joined;
    for (const QRect& rect : rects) {
        if (!joined.isEmpty()) {
            QRect& last = joined.last();
            // The + 1 also joins rectangles that merely touch: (5,10)-(5,20) and (5,21)-(5,30)
            // become (5,10)-(5,30).
            if (last.left() == rect.left() && last.right() == rect.right() &&
                rect.top() <= last.bottom() + 1) {
                last.setBottom(std::max(last.bottom(), rect.bottom()));
                continue;
            }
        }
        joined.append(rect);
    }
    return joined;
}

TColumnCursor::TColumnCursor(const SPlotArea& plot, const SGrafRange& range)
    : m_plot(plot), m_range(range) {}

int64_t TColumnCursor::X(int64_t t) {
    if (t >= m_low && t < m_high) {
        return m_x;
    }
    m_x = XOfInstant(m_plot, m_range, t);
    const int64_t span = m_range.viewEnd - m_range.viewStart;
    const int64_t width = m_plot.right - m_plot.left;
    const int64_t d = t - m_range.viewStart;
    if (span <= 0 || width <= 0 || d < 0) {
        m_high = m_low; // truncation toward zero makes the negative side uneven; not cached
        return m_x;
    }
    // Column k = floor(d * width / span) holds d in [ceil(k * span / width),
    // ceil((k + 1) * span / width)).
    const int64_t k = m_x - m_plot.left;
    auto ceilQuotient = [](int64_t a, int64_t b) { return (a + b - 1) / b; };
    // With span 3600, width 700 and k 0, ceil(3600 / 700) = 6: d from 0 to 5 maps to column 0 (5 *
    // 700 / 3600 is 0.97), and d = 6 maps to column 1 (1.17).
    m_low = m_range.viewStart + ceilQuotient(k * span, width);
    m_high = m_range.viewStart + ceilQuotient((k + 1) * span, width);
    if (k == 0) {
        // Truncated toward zero, d down to -(ceil(span / width) - 1) lands there as well.
        m_low = m_range.viewStart - (ceilQuotient(span, width) - 1);
    }
    return m_x;
}

TPolylineReducer::TPolylineReducer(int left, int right, SPolylines& out, QVector<QRect>* spans)
    : m_left(left), m_right(right), m_out(out), m_spans(spans), m_lineStart(out.points.size()) {}

void TPolylineReducer::Add(int64_t x, double y) {
    // Only x is clipped. m_prevX keeps the unclipped x, so the next segment's crossing is
    // interpolated from the true point.
    const bool inside = x >= m_left && x <= m_right;
    if (!m_hasPrevious) {
        if (inside) {
            StartRun(static_cast<int>(x), Pixel(y));
        }
    } else {
        const bool prevInside = m_prevX >= m_left && m_prevX <= m_right;
        // y where the segment from the previous point crosses the column `edge`.
        auto crossing = [&](int edge) {
            // This is used only where the ends lie on different sides of an edge, so x never
            // equals m_prevX and the division is safe.
            return m_prevY + (y - m_prevY) * double(edge - m_prevX) / double(x - m_prevX);
        };
        if (prevInside && inside) {
            Aggregate(static_cast<int>(x), Pixel(y));
        } else if (prevInside) {
            const int edge = x < m_left ? m_left : m_right;
            Aggregate(edge, Pixel(crossing(edge)));
            // Leaving the plot ends the polyline at the edge; a later return starts a new one
            // instead of joining across the gap.
            EndLine();
        } else if (inside) {
            const int edge = m_prevX < m_left ? m_left : m_right;
            EndLine();
            Aggregate(edge, Pixel(crossing(edge)));
            Aggregate(static_cast<int>(x), Pixel(y));
        } else if ((m_prevX < m_left) != (x < m_left)) {
            // Both ends outside, on opposite sides: the segment crosses the whole plot.
            const int from = m_prevX < m_left ? m_left : m_right;
            const int to = from == m_left ? m_right : m_left;
            // The crossing gets a two-point polyline of its own. A segment with both ends on the
            // same side draws nothing.
            EndLine();
            Aggregate(from, Pixel(crossing(from)));
            Aggregate(to, Pixel(crossing(to)));
            EndLine();
        }
    }
    m_hasPrevious = true;
    m_prevX = x;
    m_prevY = y;
}

void TPolylineReducer::AddColumn(int64_t x, int first, int low, int high, int last) {
    // Add clips the first point and starts or continues the run. The other points join the column
    // directly, so m_prevY is set to last afterwards and the next segment starts from there.
    Add(x, first);
    // The first point leaves the run in column x; the others only join its extremes there.
    if (x >= m_left && x <= m_right) {
        Aggregate(static_cast<int>(x), low);
        Aggregate(static_cast<int>(x), high);
        Aggregate(static_cast<int>(x), last);
    }
    m_prevY = last;
}

void TPolylineReducer::StartRun(int x, int y) {
    if (!m_broken) {
        Aggregate(x, y);
        return;
    }
    const bool sameColumn = m_hasColumn && x == m_columnX;
    // Suppose a run ends in a column and, after a Break, a second run starts there: each gets its
    // own polyline. A third run in that column only continues the current polyline.
    if (sameColumn && m_columnRuns >= kSeparateRuns) {
        // A crowded column: this run joins the column's extremes instead of adding lines.
        m_broken = false;
        ++m_columnRuns;
        Aggregate(x, y);
        return;
    }
    // The count is taken before EndLine and Aggregate, because they reset the column and its count
    // to 1.
    const int runs = sameColumn ? m_columnRuns + 1 : 1;
    EndLine();
    Aggregate(x, y);
    m_columnRuns = runs;
}

void TPolylineReducer::Aggregate(int x, int y) {
    if (m_hasColumn && x == m_columnX) {
        if (y < m_lowY) {
            m_lowY = y;
            // The later extreme decides the order: a new low after the high clears m_lowFirst, and
            // a new high sets it.
            m_lowFirst = false;
        } else if (y > m_highY) {
            m_highY = y;
            m_lowFirst = true;
        }
        m_lastY = y;
        return;
    }
    Flush();
    m_hasColumn = true;
    m_columnX = x;
    m_columnRuns = 1;
    m_firstY = m_lowY = m_highY = m_lastY = y;
    m_lowFirst = true;
}

void TPolylineReducer::Flush() {
    if (!m_hasColumn) {
        return;
    }
    m_hasColumn = false;
    auto append = [this](int y) {
        const QPoint point(m_columnX, y);
        // A point equal to the polyline's last one is dropped, such as a first point that is also
        // the column's low. Points of earlier polylines are not compared.
        if (m_out.points.size() == m_lineStart || m_out.points.constLast() != point) {
            m_out.points.append(point);
        }
    };
    append(m_firstY);
    if (m_spans != nullptr) {
        // The vertical segment from first to last already covers that range, so a span is needed
        // only where an extreme lies beyond it.
        if (m_lowY < std::min(m_firstY, m_lastY) || m_highY > std::max(m_firstY, m_lastY)) {
            m_spans->append(QRect(QPoint(m_columnX, m_lowY), QPoint(m_columnX, m_highY)));
        }
    } else {
        // For first 10, low 5, high 30 and last 20 with the low seen first, this gives 10, 5, 30,
        // 20.
        append(m_lowFirst ? m_lowY : m_highY);
        append(m_lowFirst ? m_highY : m_lowY);
    }
    append(m_lastY);
}

void TPolylineReducer::Break() {
    m_hasPrevious = false;
    // With nothing gathered there is no run to separate from, so the next point simply continues
    // the current polyline.
    if (m_hasColumn || m_out.points.size() > m_lineStart) {
        m_broken = true;
    }
}

void TPolylineReducer::EndLine() {
    Flush();
    // A single point draws no segment, so it is dropped rather than handed over.
    if (m_out.points.size() - m_lineStart >= 2) {
        m_out.ends.append(m_out.points.size());
    } else {
        m_out.points.resize(m_lineStart);
    }
    m_lineStart = m_out.points.size();
    m_broken = false;
}
