#include "haccp/haccpgraf.h"

#include "haccp/haccpformat.h"
#include "haccp/instants.h"
#include "haccp/records.h"
#include "imaging/builtinpictures.h"
#include "widgets/colors.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// Views further than this from the calendar's origin (some two million years) are refused, so
// that no instant or pixel arithmetic can overflow.
constexpr int64_t kViewLimit = int64_t{1} << 46;
constexpr int kPictureSize = 20;

// The outline QPainter draws for a box whose right and bottom edges are exclusive.
QRect Outline(const QRect& box) {
    return QRect(box.left(), box.top(), box.width() - 1, box.height() - 1);
}

// A box 10 pixels wider and higher than its text, the text 5 pixels in from the left and top.
QSize TextBoxSize(const QFontMetrics& metrics, const QString& text) {
    return QSize(metrics.horizontalAdvance(text) + 10, metrics.height() + 10);
}

void DrawTextBox(QPainter& painter, const QRect& box, const QString& text, const QColor& pen,
                 const QColor& brush) {
    DrawRoundBox(painter, box, pen, brush);
    painter.setPen(Qt::black);
    painter.drawText(box.left() + 5, box.top() + 5 + painter.fontMetrics().ascent(), text);
}

// Draws reduced lines 1 or 2 pixels wide, each kind of mark in one call. The painter's wide
// pens stroke outlines, which costs far more on many segments, so a 2-pixel line is drawn as
// two 1-pixel lines side by side: one pixel up for flat segments, one pixel left for steep
// ones. Column spans become rectangles covering the same pixels.
void DrawLines(QPainter& painter, const THaccpGraf::SLines& lines, const QColor& color, int width) {
    QVector<QLine> segments;
    QVector<QLine> beside;
    for (const QPolygon& line : lines.polylines) {
        for (qsizetype i = 1; i < line.size(); ++i) {
            const QLine segment(line[i - 1], line[i]);
            segments.append(segment);
            if (width == 2) {
                const bool flat = std::abs(segment.dx()) >= std::abs(segment.dy());
                beside.append(segment.translated(flat ? QPoint(0, -1) : QPoint(-1, 0)));
            }
        }
    }
    painter.setPen(QPen(color, 1));
    painter.drawLines(segments);
    painter.drawLines(beside);
    QVector<QRect> spans = lines.spans;
    if (width == 2) {
        for (QRect& span : spans) {
            span.adjust(-1, -1, 0, 0);
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRects(spans);
}

bool DrawsOvenStep(uint8_t termination) {
    return termination == 0 || termination == 2 || termination == 3 || termination == 4 ||
           termination == 7;
}

bool DrawsCoreStep(uint8_t termination) {
    return termination == 1 || termination == 3 || termination == 4;
}

} // namespace

THaccpGraf::THaccpGraf(QWidget* parent) : TMyPanel(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void THaccpGraf::Clear() {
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
    m_selected = -1;
    m_picked = -1;
    Changed();
}

void THaccpGraf::AddRecord(CHaccpZaznam* record) {
    if (record == nullptr) {
        return;
    }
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
    Changed();
    Redraw();
}

void THaccpGraf::AddToBlock(int64_t t, const CHaccpReport* report, const STemperatures& values) {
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

void THaccpGraf::EndUpdate() {
    if (m_updateLock <= 0) {
        return;
    }
    if (--m_updateLock == 0) {
        Redraw();
    }
}

CHaccpZaznam* THaccpGraf::Record(int index) const {
    return index >= 0 && index < RecordCount() ? m_points[index].record : nullptr;
}

int64_t THaccpGraf::RecordInstant(int index) const {
    return index >= 0 && index < RecordCount() ? m_points[index].t : 0;
}

int THaccpGraf::IndexOf(const CHaccpZaznam* record) const {
    if (record == nullptr) {
        return -1;
    }
    for (int known : {m_picked, m_selected}) {
        if (Record(known) == record) {
            return known;
        }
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

void THaccpGraf::SelectRecord(CHaccpZaznam* record) {
    if (record == Selected()) {
        return;
    }
    m_selected = IndexOf(record);
    if (record != nullptr) {
        const int64_t position = m_selected >= 0 ? m_points[m_selected].t : RecordSeconds(record);
        if (position < m_range.viewStart) {
            ShiftView(position - m_range.viewStart);
        } else if (position > m_range.viewEnd) {
            ShiftView(position - m_range.viewEnd);
        }
    }
    Redraw();
}

void THaccpGraf::SetDataRange(int64_t start, int64_t end) {
    m_dataStart = start;
    m_dataEnd = end;
}

void THaccpGraf::SetViewRange(int64_t start, int64_t end) {
    m_range.viewStart = start;
    m_range.viewEnd = end;
}

void THaccpGraf::SetValueRange(float low, float high) {
    m_range.valueLow = low;
    m_range.valueHigh = high;
}

void THaccpGraf::ShiftView(int64_t delta) {
    m_range.viewStart += delta;
    m_range.viewEnd += delta;
}

void THaccpGraf::Redraw() {
    if (m_updateLock == 0) {
        update();
    }
}

void THaccpGraf::Changed() {
    ++m_version;
}

// ---- Picking ------------------------------------------------------------------------------

void THaccpGraf::Pick(int index) {
    if (index < 0 || index >= RecordCount()) {
        return;
    }
    m_picked = index;
    emit OnSelectZaznam(this, m_points[index].record, true);
}

void THaccpGraf::PickRelative(int step) {
    if (m_selected < 0) {
        return;
    }
    Pick(m_selected + step);
}

int THaccpGraf::NearestIndex(int64_t t) const {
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

void THaccpGraf::mousePressEvent(QMouseEvent* event) {
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    const SPlotArea plot = Plot();
    const QPoint at = event->position().toPoint();
    if (at.y() <= plot.top || at.y() >= plot.bottom || m_points.empty()) {
        return;
    }
    if (at.x() < plot.left) {
        Pick(0);
    } else if (at.x() > plot.right) {
        Pick(RecordCount() - 1);
    } else {
        Pick(NearestIndex(InstantAtX(plot, m_range, at.x())));
    }
}

QString THaccpGraf::HintAt(const QPoint& point) const {
    const SPlotArea plot = Plot();
    const int64_t t = InstantAtX(plot, m_range, point.x());
    const int64_t elapsed = t - m_dataStart;
    return SignedClockText(elapsed) + QStringLiteral(" (") + DayClockText(t) +
           QStringLiteral(") ") + QString::asprintf("%0.5f", ValueAtY(plot, m_range, point.y())) +
           QStringLiteral("\u00B0C");
}

void THaccpGraf::mouseMoveEvent(QMouseEvent* event) {
    QToolTip::hideText();
    setToolTip(HintAt(event->position().toPoint()));
}

void THaccpGraf::wheelEvent(QWheelEvent* event) {
    event->accept();
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0) {
        return;
    }
    const bool away = delta > 0;
    const Qt::KeyboardModifiers keys = event->modifiers();
    if (!(keys & (Qt::ControlModifier | Qt::ShiftModifier))) {
        PickRelative(away ? 1 : -1);
        return;
    }
    int64_t start = m_range.viewStart;
    int64_t end = m_range.viewEnd;
    if (keys & Qt::ControlModifier) {
        const int64_t t = InstantAtX(Plot(), m_range, event->position().toPoint().x());
        if (away) {
            start = t + (start - t) / 2;
            end = t + (end - t) / 2;
            if (end <= start) {
                end = start + 1;
            }
        } else {
            start = t + (start - t) * 2;
            end = t + (end - t) * 2;
        }
    } else {
        const int64_t tenth = (end - start) / 10;
        start += away ? -tenth : tenth;
        end += away ? -tenth : tenth;
    }
    if (std::abs(start) > kViewLimit || std::abs(end) > kViewLimit) {
        return;
    }
    m_range.viewStart = start;
    m_range.viewEnd = end;
    update();
}

void THaccpGraf::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
        PickRelative(1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        PickRelative(-1);
        break;
    default:
        TMyPanel::keyPressEvent(event);
    }
}

// ---- Geometry ------------------------------------------------------------------------------

void THaccpGraf::VisibleSpan(const SPlotArea& plot, size_t count,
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
    const int64_t column = (m_range.viewEnd - m_range.viewStart) / width + 1;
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
    from = firstWhere([&](int64_t t) { return t >= m_range.viewStart - column; });
    to = firstWhere([&](int64_t t) { return t > m_range.viewEnd + column; });
    from = from > 0 ? from - 1 : 0;
    to = std::min(count, to + 1);
}

const THaccpGraf::SGeometry& THaccpGraf::Geometry(qreal pixelRatio) {
    const QRect client = rect();
    SGeometry& g = m_geometry;
    const SGrafRange& r = m_range;
    if (g.valid && g.version == m_version && g.client == client && g.pixelRatio == pixelRatio &&
        g.range.viewStart == r.viewStart && g.range.viewEnd == r.viewEnd &&
        g.range.valueLow == r.valueLow && g.range.valueHigh == r.valueHigh) {
        return g;
    }
    g = SGeometry();
    g.valid = true;
    g.version = m_version;
    g.client = client;
    g.pixelRatio = pixelRatio;
    g.range = r;
    const SPlotArea plot = PlotArea(client);
    BuildDoorBands(plot, g);
    SLines temperature[3];
    SLines ovenSteps;
    SLines coreSteps;
    BuildTemperatureLines(plot, temperature);
    BuildStepLines(plot, ovenSteps, coreSteps);

    // The lines are drawn once into a layer that later paints (a new selection, the focus, a
    // hint) only copy.
    g.lines = QImage(client.size() * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    g.lines.setDevicePixelRatio(pixelRatio);
    g.lines.fill(Qt::transparent);
    QPainter painter(&g.lines);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setClipRect(
        QRect(QPoint(plot.left, plot.top), QPoint(plot.right - 1, plot.bottom - 1)));
    for (int channel = 0; channel < 3; ++channel) {
        DrawLines(painter, temperature[channel], kChannelColors[channel], 2);
    }
    DrawLines(painter, ovenSteps, kOvenColor, 1);
    DrawLines(painter, coreSteps, kCore1Color, 1);
    return g;
}

void THaccpGraf::BuildDoorBands(const SPlotArea& plot, SGeometry& g) const {
    size_t from = 0;
    size_t to = 0;
    VisibleSpan(
        plot, m_doors.size(), [this](size_t k) { return m_doors[k].t; }, from, to);
    TColumnCursor cursor(plot, m_range);
    auto band = [&](int64_t x0, int64_t x1) {
        const int left = static_cast<int>(std::clamp<int64_t>(x0, plot.left, plot.right));
        const int right = static_cast<int>(std::clamp<int64_t>(x1, plot.left, plot.right));
        if (right <= left) {
            return;
        }
        // Bands that touch or overlap become one rectangle.
        if (!g.doorBands.isEmpty() && left <= g.doorBands.last().right() + 1 &&
            left >= g.doorBands.last().left()) {
            QRect& last = g.doorBands.last();
            last.setRight(std::max(last.right(), right - 1));
            return;
        }
        g.doorBands.append(QRect(QPoint(left, plot.top), QPoint(right - 1, plot.bottom - 1)));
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

void THaccpGraf::BuildTemperatureLines(const SPlotArea& plot, SLines* out) const {
    size_t from = 0;
    size_t to = 0;
    VisibleSpan(
        plot, m_temperatures.size(), [this](size_t k) { return m_points[m_temperatures[k]].t; },
        from, to);
    TColumnCursor cursor(plot, m_range);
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
                            lines[channel].Add(x, YOfValue(plot, m_range, v));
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
                lines[channel].Add(x, YOfValue(plot, m_range, value[channel]));
            }
            previousValid[channel] = valid[channel];
        }
        previousReport = record->GetReport();
        ++k;
    }
}

void THaccpGraf::BuildStepLines(const SPlotArea& plot, SLines& ovenOut, SLines& coreOut) const {
    size_t from = 0;
    size_t to = 0;
    VisibleSpan(
        plot, m_steps.size(), [this](size_t k) { return m_steps[k].t; }, from, to);
    TColumnCursor cursor(plot, m_range);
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
            const double y1 = YOfValue(plot, m_range, current.chamber);
            step(oven, ovenOpen, x0, x, YOfValue(plot, m_range, previous.chamber), &y1);
        } else {
            ovenOpen = false;
        }
        if (DrawsCoreStep(previous.termination)) {
            const double y1 = YOfValue(plot, m_range, current.core);
            step(core, coreOpen, x0, x, YOfValue(plot, m_range, previous.core), &y1);
        } else {
            coreOpen = false;
        }
    }
    // The last step runs on to the plot's right edge.
    if (to == m_steps.size() && to > from) {
        const SStepMark& last = m_steps[to - 1];
        const int64_t lastX = cursor.X(last.t);
        if (DrawsOvenStep(last.termination)) {
            step(oven, ovenOpen, lastX, plot.right, YOfValue(plot, m_range, last.chamber), nullptr);
        }
        if (DrawsCoreStep(last.termination)) {
            step(core, coreOpen, lastX, plot.right, YOfValue(plot, m_range, last.core), nullptr);
        }
    }
}

// ---- Painting ------------------------------------------------------------------------------

void THaccpGraf::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter);
}

void THaccpGraf::Render(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.fillRect(rect(), hasFocus() ? Darken(Color(), 3) : Color());

    const SPlotArea plot = Plot();
    const QRect plotRect(QPoint(plot.left, plot.top), QPoint(plot.right - 1, plot.bottom - 1));
    painter.setPen(QPen(kSilver, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Outline(plotRect));
    if (m_range.viewStart >= m_range.viewEnd || !(m_range.valueLow < m_range.valueHigh) ||
        plot.right <= plot.left || plot.bottom <= plot.top) {
        painter.restore();
        return;
    }
    const SGeometry& g = Geometry(painter.device()->devicePixelRatioF());

    painter.setClipRect(plotRect);
    for (const QRect& band : g.doorBands) {
        painter.fillRect(band, kEventColor);
    }
    painter.setClipping(false);

    DrawAxes(painter, plot);

    // The selected record's marker lies under the lines.
    const int64_t selectedX =
        m_selected >= 0 ? XOfInstant(plot, m_range, m_points[m_selected].t) : 0;
    const bool markerShown = m_selected >= 0 && selectedX >= -1000 && selectedX <= width() + 1000;
    const int mx = static_cast<int>(selectedX);
    if (markerShown) {
        painter.setPen(QPen(kSilver, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(mx, plot.bottom, mx, plot.top);
        if (hasFocus()) {
            painter.drawPolygon(QPolygon({QPoint(mx, plot.bottom), QPoint(mx - 5, plot.bottom + 5),
                                          QPoint(mx + 5, plot.bottom + 5)}));
            painter.drawPolygon(QPolygon({QPoint(mx, plot.top), QPoint(mx - 5, plot.top - 5),
                                          QPoint(mx + 5, plot.top - 5)}));
        }
    }

    // The lines lie over the marker and under the labels.
    painter.drawImage(QRectF(rect()), g.lines);

    if (markerShown) {
        DrawSelection(painter, plot);
    }
    painter.restore();
}

void THaccpGraf::DrawAxes(QPainter& painter, const SPlotArea& plot) {
    const QFontMetrics metrics = painter.fontMetrics();
    const int64_t span = m_range.viewEnd - m_range.viewStart;
    auto instant = [&](int i, int n) { return m_range.viewStart + span * i / n; };
    auto elapsed = [&](int64_t t) { return t - m_dataStart; };
    const int timeCount = AxisIntervalCount(plot.right - plot.left, [&](int n) {
        int total = 0;
        for (int i = 0; i <= n; ++i) {
            const int64_t d = elapsed(instant(i, n));
            total += metrics.horizontalAdvance(DayClockText(d < 0 ? -d : d));
        }
        return total;
    });
    QPen solid(kSilver, 1);
    QPen dotted(kSilver, 1, Qt::DotLine);
    for (int i = 0; i <= timeCount; ++i) {
        const int64_t t = instant(i, timeCount);
        const int x = static_cast<int>(XOfInstant(plot, m_range, t));
        painter.setPen(i == 0 || i == timeCount ? solid : dotted);
        painter.drawLine(x, plot.bottom + 2, x, plot.top);
        const QString label = SignedClockText(elapsed(t));
        painter.setPen(Qt::black);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2,
                         plot.bottom + 5 + metrics.ascent(), label);
    }

    const int valueCount = AxisIntervalCount(plot.bottom - plot.top,
                                             [&](int n) { return (n + 1) * metrics.height(); });
    const float low = m_range.valueLow;
    const float high = m_range.valueHigh;
    for (int i = 0; i <= valueCount; ++i) {
        const float v = low + (high - low) * i / valueCount;
        const int y = YOfValue(plot, m_range, v);
        painter.setPen(i == 0 || i == valueCount ? solid : dotted);
        painter.drawLine(plot.left - 2, y, plot.right, y);
        const QString label = QString::asprintf("%0.5g", double(v));
        painter.setPen(Qt::black);
        painter.drawText(plot.left - 4 - metrics.horizontalAdvance(label),
                         y - metrics.height() / 2 + metrics.ascent(), label);
    }
}

void THaccpGraf::DrawSelection(QPainter& painter, const SPlotArea& plot) {
    const SPoint& point = m_points[m_selected];
    const int x = static_cast<int>(XOfInstant(plot, m_range, point.t));
    const QFontMetrics metrics = painter.fontMetrics();

    if (point.kind == EKind::Temperature) {
        const auto [valid, value] =
            TemperaturesOf(*static_cast<const CHaccpZaznam_Teplota*>(point.record));
        painter.setPen(QPen(kSilver, 1));
        painter.setBrush(Qt::NoBrush);
        for (int channel = 0; channel < 3; ++channel) {
            if (valid[channel]) {
                const int y = YOfValue(plot, m_range, value[channel]);
                painter.drawRect(Outline(QRect(x - 3, y - 3, 6, 6)));
            }
        }
        QRect boxes[3];
        for (int channel = 0; channel < 3; ++channel) {
            if (!valid[channel]) {
                continue;
            }
            const int y = YOfValue(plot, m_range, value[channel]);
            const QSize size = TextBoxSize(metrics, TemperatureText(value[channel]));
            QRect box(QPoint(x + 4, y - 4 - size.height()), size);
            if (box.top() < plot.top) {
                box.moveTop(y + 4);
            }
            if (channel > 0 && valid[0] && box.intersects(boxes[0])) {
                if (value[channel] >= value[0]) {
                    box.moveTop(boxes[0].top() - box.height());
                } else {
                    box.moveTop(boxes[0].top() + boxes[0].height());
                }
            }
            boxes[channel] = box;
        }
        for (int channel = 0; channel < 3; ++channel) {
            if (valid[channel]) {
                DrawTextBox(painter, boxes[channel], TemperatureText(value[channel]),
                            kChannelColors[channel], Lighten(kChannelColors[channel], 90));
            }
        }
    } else if (point.kind == EKind::Door) {
        const auto* door = static_cast<const CHaccpZaznam_Dvere*>(point.record);
        const QImage picture = BuiltinPicture(
            door->GetOpen() ? QStringLiteral("DOOR_OPEN") : QStringLiteral("DOOR"), kPictureSize);
        const QRect box(x + 4, plot.top + 4, kPictureSize + 10, kPictureSize + 10);
        DrawRoundBox(painter, box, Darken(kEventColor, 30), Lighten(kEventColor, 90));
        painter.drawImage(box.left() + 5, box.top() + 5, picture);
    } else if (point.kind == EKind::SetValues) {
        DrawSetValuesBox(painter, plot, x, point.record);
    }

    const QString time = SignedClockText(point.t - m_dataStart);
    const QSize size = TextBoxSize(metrics, time);
    DrawTextBox(painter, QRect(QPoint(x - size.width() / 2, plot.bottom + 1), size), time, kGrey,
                Lighten(kGrey, 95));
}

void THaccpGraf::DrawSetValuesBox(QPainter& painter, const SPlotArea& plot, int x,
                                  const CHaccpZaznam* r) {
    const auto* values = static_cast<const CHaccpZaznam_NastaveneHodnoty*>(r);
    const QFontMetrics metrics = painter.fontMetrics();
    const uint8_t kind = values->GetTermination();
    const uint8_t mode = values->GetMode();
    static const QString kModes[] = {QStringLiteral("HOT_AIR"), QStringLiteral("COMBI"),
                                     QStringLiteral("STEAM")};
    const bool modeShown = (kind <= 4 || kind == 7 || kind == 8) && mode >= 1 && mode <= 3;
    struct SRow {
        QString picture;
        QString text;
    };
    std::vector<SRow> rows;
    if (kind == 0 || kind == 5 || kind == 6 || kind == 7) {
        rows.push_back({QStringLiteral("TIME"), DayClockText(values->GetDuration())});
    }
    if (kind == 1 || kind == 3 || kind == 4) {
        rows.push_back({QStringLiteral("CORE_PROBE"), TemperatureText(values->GetCoreTemp())});
    }
    if (kind == 0 || kind == 2 || kind == 3 || kind == 4 || kind == 7 || kind == 8) {
        rows.push_back({QStringLiteral("TEMPERATURE"), TemperatureText(values->GetChamberTemp())});
    }
    if (kind == 1) {
        rows.push_back({QStringLiteral("DELTA_T"), TemperatureText(values->GetDeltaT())});
    }

    // The box is 80 x 95; a mode picture with three rows below it needs a few pixels more, and
    // the box grows to hold them rather than letting the fan picture stick out.
    const int contentHeight = 2 + (modeShown ? kPictureSize : 0) +
                              static_cast<int>(rows.size() + 1) * (kPictureSize + 5) + 3;
    DrawRoundBox(painter, QRect(x + 4, plot.top + 4, 80, std::max(95, contentHeight)),
                 Darken(kSetValuesColor, 30), kSetValuesColor);
    const QPen linePen(Lighten(kSilver, 50), 1);
    const int left = x + 6;
    int y = plot.top + 6;
    auto rule = [&] {
        painter.setPen(linePen);
        painter.drawLine(left, y + 2, x + 81, y + 2);
    };
    if (modeShown) {
        painter.drawImage(left, y, BuiltinPicture(kModes[mode - 1], kPictureSize));
        y += kPictureSize;
    }
    rule();
    for (const SRow& row : rows) {
        y += 5;
        painter.drawImage(left, y, BuiltinPicture(row.picture, kPictureSize));
        painter.setPen(Qt::black);
        painter.drawText(left + kPictureSize + 5,
                         y + (kPictureSize - metrics.height()) / 2 + metrics.ascent(), row.text);
        y += kPictureSize;
        rule();
    }
    y += 5;
    const uint8_t fan = values->GetFanSpeed();
    const QString fanPicture = fan >= 1 && fan <= 5 ? QStringLiteral("FAN_SPEED_%1").arg(fan)
                                                    : QStringLiteral("FAN_SPEED_0");
    int px = left;
    painter.drawImage(px, y, BuiltinPicture(fanPicture, kPictureSize));
    px += kPictureSize;
    if (values->GetFlap()) {
        px += 2;
        painter.drawImage(px, y, BuiltinPicture(QStringLiteral("FLAP"), kPictureSize));
        px += kPictureSize;
    }
    if (values->GetHalfEnergy()) {
        px += 2;
        painter.drawImage(px, y, BuiltinPicture(QStringLiteral("E_HALF"), kPictureSize));
    }
}
