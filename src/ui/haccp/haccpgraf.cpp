#include "haccp/haccpgraf.h"

#include "haccp/columnraster.h"
#include "haccp/grafaxes.h"
#include "haccp/haccpformat.h"
#include "haccp/haccptext.h"
#include "haccp/instants.h"
#include "haccp/records.h"
#include "haccp/setvalues.h"
#include "imaging/builtinpictures.h"
#include "model/limits.h"
#include "imaging/colors.h"
#include "widgets/uitext.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Views further than this from the calendar's origin (some two million years) are refused, so
// that no instant or pixel arithmetic can overflow.
constexpr int64_t kViewLimit = int64_t{1} << 46;
constexpr int kPictureSize = 20;
// Axes never carry more ticks than can be read at a glance.
constexpr int kMaxAxisIntervals = 12;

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

// A rectangle of points as the rectangle of device pixels that covers it.
QRect DevicePixels(const QRect& rect, qreal pixelRatio) {
    if (pixelRatio == 1) {
        return rect;
    }
    return QRect(QPoint(qFloor(rect.left() * pixelRatio), qFloor(rect.top() * pixelRatio)),
                 QPoint(qCeil((rect.right() + 1) * pixelRatio) - 1,
                        qCeil((rect.bottom() + 1) * pixelRatio) - 1));
}

// What reduced lines 1 or 2 pixels wide draw. The painter's wide pens stroke outlines,
// which costs far more on many segments, so a 2-pixel line is drawn as two 1-pixel lines side
// by side: one pixel up for flat segments, one pixel left for steep ones. Zoomed out, nearly
// everything is a vertical stroke within one pixel column (a run's points in that column, or
// its span): those and the column spans become rectangles covering the same pixels.
// The segments are read from the polylines only when drawn: zoomed out, the columns cover
// most of them.
struct SStrokes {
    QColor color;
    int width;
    const SPolylines* polylines;
    QVector<QRect> columns;
};

SStrokes Strokes(const THaccpGrafRecords::SLines& lines, const QColor& color, int width) {
    SStrokes strokes{color, width, &lines.polylines, lines.spans};
    if (width == 2) {
        for (QRect& span : strokes.columns) {
            span.adjust(-1, -1, 0, 0);
        }
    }
    const qsizetype points = lines.polylines.points.size();
    strokes.columns.reserve(strokes.columns.size() + points);
    for (qsizetype l = 0; l < lines.polylines.size(); ++l) {
        const std::span<const QPoint> line = lines.polylines.Points(l);
        for (size_t i = 1; i < line.size(); ++i) {
            const QLine segment(line[i - 1], line[i]);
            if (segment.dx() == 0 && segment.dy() != 0) {
                const int x = segment.x1();
                strokes.columns.append(
                    QRect(QPoint(x - (width - 1), std::min(segment.y1(), segment.y2())),
                          QPoint(x, std::max(segment.y1(), segment.y2()))));
            }
        }
    }
    return strokes;
}

// The 1-pixel segments of a stroke that `shows` accepts, into `out`: every segment that is not
// a column, and for a 2-pixel line the same segments once more beside them.
template <class Shows>
void StrokeSegments(const SStrokes& strokes, QVector<QLine>& out, Shows shows) {
    out.clear();
    for (const bool beside : {false, true}) {
        if (beside && strokes.width != 2) {
            break;
        }
        for (qsizetype l = 0; l < strokes.polylines->size(); ++l) {
            const std::span<const QPoint> line = strokes.polylines->Points(l);
            for (size_t i = 1; i < line.size(); ++i) {
                QLine segment(line[i - 1], line[i]);
                if (segment.dx() == 0 && segment.dy() != 0) {
                    continue;
                }
                if (beside) {
                    const bool flat = std::abs(segment.dx()) >= std::abs(segment.dy());
                    segment.translate(flat ? QPoint(0, -1) : QPoint(-1, 0));
                }
                if (shows(segment)) {
                    out.append(segment);
                }
            }
        }
    }
}

// Draws the strokes in order, each over the ones before. The painter pays for every pixel row
// of a rectangle, so when the columns hold many rows (zoomed out over many records) they are
// filled through a raster and written over the segments at the end instead; where a segment
// crosses a column of a later stroke, the column then lies on top. The painter's rectangles of
// one stroke are joined first so that no pixel is filled twice; the raster fills overlapping
// ones for less than joining them costs. Zoomed out, most segments run inside the columns'
// spans: the raster is filled first, and a segment whose pixels (all inside the box of its
// ends) the raster covers is not drawn at all, since the columns would overwrite it.
void DrawStrokes(QPainter& painter, QImage& image, const QRect& clip,
                 const std::vector<SStrokes>& strokes) {
    constexpr qsizetype kRasterRows = 100'000;
    qsizetype rows = 0;
    for (const SStrokes& s : strokes) {
        for (const QRect& column : s.columns) {
            rows += column.height();
        }
    }
    const qreal pixelRatio = image.devicePixelRatio();
    std::optional<TColumnRaster> raster;
    if (rows > kRasterRows && strokes.size() <= size_t{TColumnRaster::kMaxColors}) {
        raster.emplace(DevicePixels(clip, pixelRatio));
    }
    painter.setClipRect(clip);
    if (raster) {
        for (const SStrokes& s : strokes) {
            const QRgb color = s.color.rgba();
            for (const QRect& column : s.columns) {
                raster->Fill(DevicePixels(column, pixelRatio), color);
            }
        }
    }
    QVector<QLine> shown;
    for (const SStrokes& s : strokes) {
        painter.setPen(QPen(s.color, 1));
        if (raster && pixelRatio == 1) {
            StrokeSegments(s, shown, [&](const QLine& segment) {
                return !raster->Covers(QRect(QPoint(std::min(segment.x1(), segment.x2()),
                                                    std::min(segment.y1(), segment.y2())),
                                             QPoint(std::max(segment.x1(), segment.x2()),
                                                    std::max(segment.y1(), segment.y2()))));
            });
        } else {
            StrokeSegments(s, shown, [](const QLine&) { return true; });
        }
        painter.drawLines(shown);
        if (!raster) {
            for (const QRect& column : JoinColumnRects(s.columns)) {
                painter.fillRect(column, s.color);
            }
        }
    }
    painter.end();
    if (raster) {
        raster->WriteTo(image);
    }
}

// The mark of an "Err" reading: a small red cross centred on the point, each stroke two
// 1-pixel lines side by side (a wide pen costs far more where thousands of marks are drawn).
void AppendErrorMark(QVector<QLine>& lines, const QPoint& at) {
    for (const QPoint& beside : {QPoint(0, 0), QPoint(1, 0)}) {
        lines.append(QLine(at + beside + QPoint(-3, -3), at + beside + QPoint(3, 3)));
        lines.append(QLine(at + beside + QPoint(-3, 3), at + beside + QPoint(3, -3)));
    }
}

void DrawErrorMarks(QPainter& painter, const QVector<QLine>& lines) {
    painter.setPen(QPen(kErrorColor, 1));
    painter.drawLines(lines);
}

} // namespace

THaccpGraf::THaccpGraf(QWidget* parent) : TMyPanel(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void THaccpGraf::Clear() {
    m_records.Clear();
    m_selected = -1;
    m_picked = -1;
    Changed();
}

void THaccpGraf::AddRecord(CHaccpZaznam* record) {
    if (record == nullptr) {
        return;
    }
    m_records.Add(record);
    Changed();
    Redraw();
}

int THaccpGraf::IndexOf(const CHaccpZaznam* record) const {
    // Picks and selections move one record at a time: look there first.
    for (int known : {m_picked, m_selected}) {
        if (record != nullptr && m_records.Record(known) == record) {
            return known;
        }
    }
    return m_records.IndexOf(record);
}

void THaccpGraf::EndUpdate() {
    if (m_updateLock <= 0) {
        return;
    }
    if (--m_updateLock == 0) {
        m_records.Summarize();
        Redraw();
    }
}

void THaccpGraf::SelectRecord(CHaccpZaznam* record) {
    if (record == Selected()) {
        return;
    }
    m_selected = IndexOf(record);
    if (record != nullptr) {
        const int64_t position =
            m_selected >= 0 ? m_records.Instant(m_selected) : PlacedRecordSeconds(record);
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

void THaccpGraf::FitToData() {
    std::tie(m_range.viewStart, m_range.viewEnd) = FitView(m_dataStart, m_dataEnd);
    Redraw();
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
    emit OnSelectZaznam(this, m_records.Record(index), true);
}

void THaccpGraf::PickRelative(int step) {
    if (m_selected < 0) {
        return;
    }
    Pick(m_selected + step);
}

void THaccpGraf::mousePressEvent(QMouseEvent* event) {
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    const SPlotArea plot = Plot();
    const QPoint at = event->position().toPoint();
    if (at.y() <= plot.top || at.y() >= plot.bottom || RecordCount() == 0) {
        return;
    }
    if (at.x() < plot.left) {
        Pick(0);
    } else if (at.x() > plot.right) {
        Pick(RecordCount() - 1);
    } else {
        Pick(m_records.NearestIndex(InstantAtX(plot, m_range, at.x())));
    }
}

void THaccpGraf::mouseDoubleClickEvent(QMouseEvent*) {
    FitToData();
}

QString THaccpGraf::InstantText(int64_t t) const {
    if (m_showsDays) {
        return DayText(t, UiLocale()) + QLatin1Char(' ') + DayTimeTickText(t, 1);
    }
    return DurationText(t - m_dataStart);
}

QString THaccpGraf::HintAt(const QPoint& point) const {
    const SPlotArea plot = Plot();
    const int64_t t = InstantAtX(plot, m_range, point.x());
    const QString when = m_showsDays ? DayText(t, UiLocale()) + QLatin1Char(' ') + DayClockText(t)
                                     : DayClockText(t);
    return DurationText(t - m_dataStart) + QStringLiteral(" (") + when + QStringLiteral(") ") +
           QString::asprintf("%0.5f", ValueAtY(plot, m_range, point.y())) +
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
    // Zooming out stops at the whole data, panning at its ends.
    std::tie(m_range.viewStart, m_range.viewEnd) = ClampView(start, end, m_dataStart, m_dataEnd);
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
    case Qt::Key_Home:
        FitToData();
        break;
    default:
        TMyPanel::keyPressEvent(event);
    }
}

// ---- Geometry ------------------------------------------------------------------------------

const THaccpGraf::SGeometry& THaccpGraf::Geometry(const SPlotArea& plot, qreal pixelRatio) {
    const QRect client = rect();
    SGeometry& g = m_geometry;
    if (g.valid && g.version == m_version && g.client == client && g.pixelRatio == pixelRatio &&
        g.plot == plot && g.range == m_range) {
        return g;
    }
    // The layer's memory is kept for the next one of the same size.
    QImage lines = std::move(g.lines);
    QImage background = std::move(g.background);
    g = SGeometry();
    g.background = std::move(background); // drawn again before it is used
    g.valid = true;
    g.version = m_version;
    g.client = client;
    g.pixelRatio = pixelRatio;
    g.range = m_range;
    g.plot = plot;
    m_records.BuildDoorBands(plot, m_range, g.doorBands);
    THaccpGrafRecords::SLines temperature[3];
    THaccpGrafRecords::SLines ovenSteps;
    THaccpGrafRecords::SLines coreSteps;
    m_records.BuildTemperatureLines(plot, m_range, temperature);
    m_records.BuildStepLines(plot, m_range, ovenSteps, coreSteps);

    // The lines are drawn once into a layer that later paints (a new selection, the focus, a
    // hint) only copy.
    const QSize pixels = client.size() * pixelRatio;
    g.lines = lines.size() == pixels ? std::move(lines)
                                     : QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    g.lines.setDevicePixelRatio(pixelRatio);
    g.lines.fill(Qt::transparent);
    std::vector<SStrokes> strokes;
    for (int channel = 0; channel < 3; ++channel) {
        strokes.push_back(Strokes(temperature[channel], kChannelLineColors[channel], 2));
    }
    strokes.push_back(Strokes(ovenSteps, kChannelLineColors[0], 1));
    strokes.push_back(Strokes(coreSteps, kChannelLineColors[1], 1));
    const QRect plotRect = plot.Rect();
    {
        QPainter painter(&g.lines);
        painter.setRenderHint(QPainter::Antialiasing, false);
        DrawStrokes(painter, g.lines, plotRect, strokes);
    }
    // The marks of "Err" readings lie over the lines, in the same layer.
    QVector<QPoint> errorMarks[3];
    m_records.BuildErrorMarks(plot, m_range, errorMarks);
    QVector<QLine> markLines;
    for (const QVector<QPoint>& marks : errorMarks) {
        for (const QPoint& mark : marks) {
            AppendErrorMark(markLines, mark);
        }
    }
    if (!markLines.isEmpty()) {
        QPainter painter(&g.lines);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipRect(plotRect.adjusted(-4, -4, 4, 4));
        DrawErrorMarks(painter, markLines);
    }
    return g;
}

// ---- Painting ------------------------------------------------------------------------------

void THaccpGraf::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Render(painter);
}

const QImage& THaccpGraf::Background(qreal pixelRatio) {
    SGeometry& g = m_geometry;
    const bool focus = hasFocus();
    if (g.background.isNull() || g.backgroundFocus != focus || g.backgroundColor != Color() ||
        g.backgroundTexts != m_textsVersion || g.backgroundDays != m_showsDays ||
        g.backgroundDataStart != m_dataStart) {
        const QSize pixels = g.client.size() * pixelRatio;
        if (g.background.size() != pixels) {
            g.background = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        }
        g.background.setDevicePixelRatio(pixelRatio);
        g.backgroundFocus = focus;
        g.backgroundColor = Color();
        g.backgroundTexts = m_textsVersion;
        g.backgroundDays = m_showsDays;
        g.backgroundDataStart = m_dataStart;
        QPainter painter(&g.background);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setFont(font());
        painter.setBackgroundMode(Qt::TransparentMode);
        DrawBackground(painter, g);
    }
    return g.background;
}

void THaccpGraf::DrawFrame(QPainter& painter, const SPlotArea& plot) {
    painter.fillRect(rect(), hasFocus() ? Darken(Color(), 3) : Color());
    painter.setPen(QPen(kSilver, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Outline(plot.Rect()));
}

void THaccpGraf::DrawBackground(QPainter& painter, const SGeometry& g) {
    const SPlotArea& plot = g.plot;
    DrawFrame(painter, plot);

    // The bands and their edges in one call each: zoomed out there may be one in every column.
    // A band one or two pixels wide is all edge.
    painter.setClipRect(plot.Rect());
    QVector<QLine> edges;
    QVector<QRect> fills;
    edges.reserve(g.doorBands.size() * 2);
    for (const QRect& band : g.doorBands) {
        edges.append(QLine(band.topLeft(), band.bottomLeft()));
        if (band.width() > 1) {
            edges.append(QLine(band.topRight(), band.bottomRight()));
        }
        if (band.width() > 2) {
            fills.append(band.adjusted(1, 0, -1, 0));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kDoorBandColor);
    painter.drawRects(fills);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kDoorEdgeColor, 1));
    painter.drawLines(edges);
    painter.setClipping(false);

    DrawAxes(painter, plot);
    DrawLegend(painter);
}

void THaccpGraf::Render(QPainter& painter) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font());
    painter.setBackgroundMode(Qt::TransparentMode);

    const SPlotArea plot = Plot();
    if (m_range.viewStart >= m_range.viewEnd || !(m_range.valueLow < m_range.valueHigh) ||
        plot.right <= plot.left || plot.bottom <= plot.top) {
        DrawFrame(painter, plot);
        painter.restore();
        return;
    }
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    const SGeometry& g = Geometry(plot, pixelRatio);
    // Background, frame, door bands, axes and legend come from a layer; a repaint (a new
    // selection, the focus, a hint) draws only the marker and the labels afresh.
    painter.drawImage(QRectF(rect()), Background(pixelRatio));

    // The selected record's marker lies under the lines.
    const int64_t selectedX =
        m_selected >= 0 ? XOfInstant(plot, m_range, m_records.Instant(m_selected)) : 0;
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

    // The lines and the marks of "Err" readings lie over the marker and under the labels.
    painter.drawImage(QRectF(rect()), g.lines);

    if (markerShown) {
        DrawSelection(painter, plot);
    }
    painter.restore();
}

SPlotArea THaccpGraf::Plot() const {
    const QFontMetrics metrics(font());
    const QVector<SLegendItem> legend = Legend();
    const int legendBottom = legend.isEmpty() ? 0 : legend.last().box.bottom() + 1;
    // The unit above the value labels shares the legend's first row.
    const int top = std::max({static_cast<int>(height() * 0.05), legendBottom + 6,
                              metrics.height() + 6});
    const int bottom = m_showsDays ? 25 + metrics.height() : 25;
    return PlotArea(rect(), top, bottom);
}

QVector<THaccpGraf::SLegendItem> THaccpGraf::Legend() const {
    const QFontMetrics metrics(font());
    const int sample = 22;
    const int rowHeight = metrics.height();
    using EKind = SLegendItem::EKind;
    QVector<SLegendItem> items = {
        {EKind::Line, UiText(kTextRecordOven), kChannelLineColors[0], {}},
        {EKind::Line, UiText(kTextRecordCore1), kChannelLineColors[1], {}},
        {EKind::Line, UiText(kTextRecordCore2), kChannelLineColors[2], {}},
        {EKind::StepLine, UiText(kTextLegendSetValues), kChannelLineColors[0], {}},
        {EKind::Band, UiText(kTextLegendDoorOpen), kDoorBandColor, {}},
        {EKind::ErrorMark, UiText(kTextLegendProbeError), kErrorColor, {}},
    };
    // Rows as wide as the control but for the unit's room on the left, each row flush with the
    // right edge; an item that does not fit starts the next row.
    const int left = 50;
    const int right = std::max(width() - 6, left + 1);
    const int gap = 14;
    int rowStart = 0;
    int x = left;
    int y = 3;
    auto flushRow = [&](qsizetype end) {
        // Move the row's items right so that its last one ends at the right edge.
        const int shift = std::max(right - (x - gap), 0);
        for (qsizetype i = rowStart; i < end; ++i) {
            items[i].box.translate(shift, 0);
        }
        rowStart = static_cast<int>(end);
    };
    for (qsizetype i = 0; i < items.size(); ++i) {
        SLegendItem& item = items[i];
        const int itemWidth = sample + 4 + metrics.horizontalAdvance(item.text);
        if (x > left && x + itemWidth > right) {
            flushRow(i);
            x = left;
            y += rowHeight + 2;
        }
        item.box = QRect(x, y, itemWidth, rowHeight);
        x += itemWidth + gap;
    }
    flushRow(items.size());
    return items;
}

void THaccpGraf::DrawLegend(QPainter& painter) {
    const QFontMetrics metrics = painter.fontMetrics();
    using EKind = SLegendItem::EKind;
    for (const SLegendItem& item : Legend()) {
        const QRect sample(item.box.left(), item.box.top(), 22, item.box.height());
        const int middle = sample.center().y();
        switch (item.kind) {
        case EKind::Line:
            painter.fillRect(QRect(sample.left(), middle - 1, sample.width(), 2), item.color);
            break;
        case EKind::StepLine:
            // The set chamber and core temperatures: thin steps in the oven and core 1 colours.
            painter.setPen(QPen(kChannelLineColors[0], 1));
            painter.drawLine(sample.left(), middle + 3, sample.left() + 8, middle + 3);
            painter.drawLine(sample.left() + 8, middle + 3, sample.left() + 8, middle - 3);
            painter.drawLine(sample.left() + 8, middle - 3, sample.left() + 10, middle - 3);
            painter.setPen(QPen(kChannelLineColors[1], 1));
            painter.drawLine(sample.left() + 12, middle + 1, sample.right(), middle + 1);
            break;
        case EKind::Band: {
            const QRect band(sample.left() + 3, sample.top() + 1, sample.width() - 6,
                             sample.height() - 2);
            painter.fillRect(band, item.color);
            painter.setPen(QPen(kDoorEdgeColor, 1));
            painter.drawLine(band.topLeft(), band.bottomLeft());
            painter.drawLine(band.topRight(), band.bottomRight());
            break;
        }
        case EKind::ErrorMark: {
            QVector<QLine> mark;
            AppendErrorMark(mark, QPoint(sample.center().x(), middle));
            DrawErrorMarks(painter, mark);
            break;
        }
        }
        painter.setPen(Qt::black);
        painter.drawText(sample.right() + 5, item.box.top() + metrics.ascent(), item.text);
    }
}

void THaccpGraf::DrawAxes(QPainter& painter, const SPlotArea& plot) {
    DrawGrafAxes(painter, plot, m_range, m_dataStart, m_showsDays);
}

void DrawGrafAxes(QPainter& painter, const SPlotArea& plot, const SGrafRange& range,
                  int64_t dataStart, bool showsDays) {
    const QFontMetrics metrics = painter.fontMetrics();
    QPen solid(kSilver, 1);
    QPen dotted(kSilver, 1, Qt::DotLine);
    const int plotWidth = plot.right - plot.left;
    const int plotHeight = plot.bottom - plot.top;

    // Time axis: ticks at whole seconds, minutes, hours or days, from the data start (elapsed
    // time) or from midnight (time of day), as many as their labels leave room for.
    const int64_t span = range.viewEnd - range.viewStart;
    // At most twelve intervals, each at least a label and a gap wide.
    const QString widest = showsDays ? QStringLiteral("00:00:00") : ElapsedTickText(span, 1);
    const int labelWidth = metrics.horizontalAdvance(widest) + 24;
    int64_t step =
        NiceTimeStep(span, std::clamp(plotWidth / std::max(labelWidth, 1), 1, kMaxAxisIntervals));
    const QLocale locale = UiLocale();
    if (showsDays && step < 86400) {
        // A date under the first tick of each day needs room too.
        const int dayWidth = metrics.horizontalAdvance(DayText(range.viewStart, locale)) + 16;
        while (step < 86400 &&
               double(plotWidth) * 86400 / double(span) < double(dayWidth) && step < span) {
            step = NiceTimeStep(span, std::max(int(span / step) - 1, 1));
        }
    }
    const int64_t origin = showsDays ? 0 : dataStart;
    const std::vector<int64_t> ticks =
        TimeTicks(range.viewStart, range.viewEnd, origin, step);
    painter.setPen(solid);
    painter.drawLine(plot.left, plot.bottom + 2, plot.left, plot.top);
    painter.drawLine(plot.right - 1, plot.bottom + 2, plot.right - 1, plot.top);
    const bool wholeDays = showsDays && step % 86400 == 0;
    for (const int64_t t : ticks) {
        const int x = static_cast<int>(XOfInstant(plot, range, t));
        painter.setPen(dotted);
        painter.drawLine(x, plot.bottom + 2, x, plot.top);
        painter.setPen(Qt::black);
        const QString label = !showsDays ? ElapsedTickText(t - dataStart, step)
                              : wholeDays  ? DayText(t, locale)
                                           : DayTimeTickText(t, step);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2,
                         plot.bottom + 5 + metrics.ascent(), label);
    }
    if (showsDays && !wholeDays) {
        // Under the times, the day: the view's first day at the left edge, each later one under
        // the tick where it starts. The first gives way to the second where they would meet;
        // any other that would touch the one before is left out.
        std::vector<std::pair<int, QString>> days = {{plot.left, DayText(range.viewStart, locale)}};
        int64_t day = DayOf(range.viewStart);
        for (const int64_t t : ticks) {
            if (DayOf(t) != day) {
                day = DayOf(t);
                const QString text = DayText(t, locale);
                const int x = static_cast<int>(XOfInstant(plot, range, t));
                days.emplace_back(std::max(x - metrics.horizontalAdvance(text) / 2, plot.left), text);
            }
        }
        if (days.size() > 1 &&
            days[0].first + metrics.horizontalAdvance(days[0].second) + 8 > days[1].first) {
            days.erase(days.begin());
        }
        const int dayRow = plot.bottom + 5 + metrics.height() + metrics.ascent();
        int lastRight = std::numeric_limits<int>::min();
        for (const auto& [left, text] : days) {
            if (left > lastRight + 8) {
                painter.drawText(left, dayRow, text);
                lastRight = left + metrics.horizontalAdvance(text);
            }
        }
    }

    // Value axis: ticks at 1, 2 or 5 times a power of ten, a label's height apart at least;
    // the unit above the labels.
    const float low = range.valueLow;
    const float high = range.valueHigh;
    const int maxIntervals =
        std::clamp(plotHeight / std::max(metrics.height() * 2, 1), 1, kMaxAxisIntervals);
    const double valueStep = NiceValueStep(low, high, maxIntervals);
    painter.setPen(solid);
    painter.drawLine(plot.left - 2, plot.bottom - 1, plot.right, plot.bottom - 1);
    painter.drawLine(plot.left - 2, plot.top, plot.right, plot.top);
    for (const double v : ValueTicks(low, high, valueStep)) {
        const int y = std::min(YOfValue(plot, range, v), plot.bottom - 1);
        painter.setPen(v == low ? solid : dotted);
        painter.drawLine(plot.left - 2, y, plot.right, y);
        const QString label = QString::asprintf("%0.5g", v);
        painter.setPen(Qt::black);
        painter.drawText(plot.left - 4 - metrics.horizontalAdvance(label),
                         y - metrics.height() / 2 + metrics.ascent(), label);
    }
    const QString unit = QStringLiteral("\u00B0C");
    painter.drawText(plot.left - 4 - metrics.horizontalAdvance(unit),
                     plot.top - 4 - metrics.descent(), unit);
}

int THaccpGraf::BoxLeft(int x, int boxWidth) const {
    // Right of the marker; left of it where the box would leave the control.
    if (x + 4 + boxWidth <= width()) {
        return x + 4;
    }
    return std::max(x - 4 - boxWidth, 0);
}

void THaccpGraf::DrawSelection(QPainter& painter, const SPlotArea& plot) {
    using EKind = THaccpGrafRecords::EKind;
    const EKind kind = m_records.Kind(m_selected);
    const CHaccpZaznam* record = m_records.Record(m_selected);
    const int64_t t = m_records.Instant(m_selected);
    const int x = static_cast<int>(XOfInstant(plot, m_range, t));
    const QFontMetrics metrics = painter.fontMetrics();

    if (kind == EKind::Temperature) {
        const SHaccpTemperatures values =
            static_cast<const CHaccpZaznam_Teplota*>(record)->GetTemperatures();
        const bool(&valid)[3] = values.valid;
        const float(&value)[3] = values.value;
        painter.setPen(QPen(kSilver, 1));
        painter.setBrush(Qt::NoBrush);
        for (int channel = 0; channel < 3; ++channel) {
            if (valid[channel]) {
                const int y = YOfValue(plot, m_range, value[channel]);
                painter.drawRect(Outline(QRect(x - 3, y - 3, 6, 6)));
            }
        }
        SValueBox boxes[3];
        for (int channel = 0; channel < 3; ++channel) {
            const QSize size = TextBoxSize(metrics, TemperatureText(value[channel]));
            boxes[channel] = {valid[channel], value[channel], YOfValue(plot, m_range, value[channel]),
                              QRect(QPoint(BoxLeft(x, size.width()), 0), size)};
        }
        PlaceValueBoxes(plot.top, boxes);
        for (int channel = 0; channel < 3; ++channel) {
            if (valid[channel]) {
                DrawTextBox(painter, boxes[channel].box, TemperatureText(value[channel]),
                            kChannelLineColors[channel], Lighten(kChannelLineColors[channel], 90));
            }
        }
    } else if (kind == EKind::Door) {
        const auto* door = static_cast<const CHaccpZaznam_Dvere*>(record);
        const QImage picture = BuiltinPicture(
            door->GetOpen() ? QStringLiteral("DOOR_OPEN") : QStringLiteral("DOOR"), kPictureSize);
        const QRect box(BoxLeft(x, kPictureSize + 10), plot.top + 4, kPictureSize + 10,
                        kPictureSize + 10);
        DrawRoundBox(painter, box, Darken(kEventColor, 30), Lighten(kEventColor, 90));
        painter.drawImage(box.left() + 5, box.top() + 5, picture);
    } else if (kind == EKind::SetValues) {
        DrawSetValuesBox(painter, plot, x, record);
    }

    const QString time = InstantText(t);
    const QSize size = TextBoxSize(metrics, time);
    // The time box stays whole inside the control, even under a marker at its edge.
    const int timeLeft = std::clamp(x - size.width() / 2, 0, std::max(width() - size.width(), 0));
    DrawTextBox(painter, QRect(QPoint(timeLeft, plot.bottom + 1), size), time, kGrey,
                Lighten(kGrey, 95));
}

void THaccpGraf::DrawSetValuesBox(QPainter& painter, const SPlotArea& plot, int x,
                                  const CHaccpZaznam* r) {
    const auto* values = static_cast<const CHaccpZaznam_NastaveneHodnoty*>(r);
    const QFontMetrics metrics = painter.fontMetrics();
    const SShownSetValues shown = ShownSetValues(values->GetTermination());
    const uint8_t mode = values->GetMode();
    static const QString kModes[] = {QStringLiteral("HOT_AIR"), QStringLiteral("COMBI"),
                                     QStringLiteral("STEAM")};
    const bool modeShown = shown.mode && mode >= HOT_AIR && mode <= STEAM;
    struct SRow {
        QString picture;
        QString text;
    };
    std::vector<SRow> rows;
    if (shown.duration) {
        rows.push_back({QStringLiteral("TIME"), DayClockText(values->GetDuration())});
    }
    if (shown.coreTemp) {
        rows.push_back({QStringLiteral("CORE_PROBE"), TemperatureText(values->GetCoreTemp())});
    }
    if (shown.chamberTemp) {
        rows.push_back({QStringLiteral("TEMPERATURE"), TemperatureText(values->GetChamberTemp())});
    }
    if (shown.deltaT) {
        rows.push_back({QStringLiteral("DELTA_T"), TemperatureText(values->GetDeltaT())});
    }

    // The box is 80 x 95; a mode picture with three rows below it needs a few pixels more, and
    // the box grows to hold them rather than letting the fan picture stick out.
    const int contentHeight = 2 + (modeShown ? kPictureSize : 0) +
                              static_cast<int>(rows.size() + 1) * (kPictureSize + 5) + 3;
    const int boxLeft = BoxLeft(x, 80);
    DrawRoundBox(painter, QRect(boxLeft, plot.top + 4, 80, std::max(95, contentHeight)),
                 Darken(kSetValuesColor, 30), kSetValuesColor);
    const QPen linePen(Lighten(kSilver, 50), 1);
    const int left = boxLeft + 2;
    int y = plot.top + 6;
    auto rule = [&] {
        painter.setPen(linePen);
        painter.drawLine(left, y + 2, boxLeft + 77, y + 2);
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
