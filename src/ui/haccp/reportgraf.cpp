/*
 * Draws one report's graph on a white box. It collects the report's records into THaccpGrafRecords
 * and takes the time span and the highest value from them. It then frames the plot area and, only
 * when both the time and value ranges are non-empty, adds axes, door bands, three temperature
 * lines and the oven and core step lines. Everything is painted between save and restore, so the
 * caller's font and pen are kept.
 */
#include "haccp/reportgraf.h"

#include "haccp/grafgeometry.h"
#include "haccp/haccpformat.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccpgrafrecords.h"
#include "haccp/instants.h"
#include "haccp/report.h"

#include <QPainter>

namespace {

// Polylines are drawn as given; each span becomes a vertical line at its left edge from top to
// bottom.
void DrawLines(QPainter& painter, const THaccpGrafRecords::SLines& lines, const QColor& color,
               double width) {
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPolygon& line : lines.polylines)
        painter.drawPolyline(line);
    for (const QRect& span : lines.spans)
        painter.drawLine(span.left(), span.top(), span.left(), span.bottom());
}

} // namespace

void DrawReportGraf(QPainter& painter, const QRect& box, const CHaccpReport& report,
                    const QFont& font) {
    painter.save();
    painter.setFont(font);
    painter.fillRect(box, Qt::white);
    THaccpGrafRecords records;
    // A conversion error in any record drops every record gathered so far, so the graph then shows
    // only its frame.
    try {
        for (int i = 0; i < report.GetRecordCount(); ++i)
            records.Add(report.GetRecord(unsigned(i)));
    } catch (const EConvertError&) {
        records.Clear();
    }
    const SPlotArea plot = PlotArea(box);
    SGrafRange range;
    range.viewStart = records.Earliest();
    range.viewEnd = records.Latest();
    // The value axis always starts at 0.
    range.valueLow = 0;
    range.valueHigh = records.Highest();
    painter.setPen(QPen(kSilver, 1));
    painter.drawRect(plot.Rect());
    // With a single instant, or a highest value of 0 or below, only the empty frame is drawn.
    if (range.viewStart < range.viewEnd && range.valueLow < range.valueHigh) {
        DrawGrafAxes(painter, plot, range, range.viewStart);
        QVector<QRect> bands;
        records.BuildDoorBands(plot, range, bands);
        for (const QRect& band : bands)
            painter.fillRect(band, kEventColor);
        THaccpGrafRecords::SLines temperature[3];
        THaccpGrafRecords::SLines oven;
        THaccpGrafRecords::SLines core;
        records.BuildTemperatureLines(plot, range, temperature);
        records.BuildStepLines(plot, range, oven, core);
        // Drawn after the door bands so the lines lie on top; the temperature lines are twice as
        // wide as the step lines.
        for (int c = 0; c < 3; ++c)
            DrawLines(painter, temperature[c], kChannelColors[c], 2);
        DrawLines(painter, oven, kOvenColor, 1);
        DrawLines(painter, core, kCore1Color, 1);
    }
    painter.restore();
}
