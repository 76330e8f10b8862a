#pragma once

// The graph of the HACCP window: the records being shown, plotted over time. Measured
// temperatures are lines, the temperatures set for each step are step lines, door openings are
// shaded bands, and the selected record gets a marker with value labels; a legend above the
// plot names them. The axes tick at round values and times: elapsed time for one report, the
// day and the time of day for several. The user picks records by clicking, with the arrow keys
// and with the wheel, zooms with Ctrl + wheel and pans with Shift + wheel within the data, and
// fits the view to the data with Home or a double click; the owner answers a pick by calling
// SelectRecord. The graph keeps references to records it does not own and never changes them.

#include "haccp/grafgeometry.h"
#include "haccp/haccpgrafrecords.h"
#include "widgets/mypanel.h"

#include <QColor>
#include <QImage>
#include <QPolygon>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdint>

class CHaccpZaznam;
class CHaccpReport;
class QPainter;

// The axes of the graph: ticks at round times (elapsed from `dataStart`, or the day and the time
// of day when `showsDays`) under the plot and at round values left of it, with solid outer and
// dotted inner grid lines, as many as the labels leave room for, and the unit above the value
// labels. The window's graph and the graph on paper both draw them.
void DrawGrafAxes(QPainter& painter, const SPlotArea& plot, const SGrafRange& range,
                  int64_t dataStart, bool showsDays = false);

class THaccpGraf : public TMyPanel {
    Q_OBJECT
public:
    explicit THaccpGraf(QWidget* parent = nullptr);

    // Forgets all records and the selection (no redraw).
    void Clear();
    // Appends a record; redraws unless updates are held back. Null is ignored. A record of a
    // report with an impossible start date or time is placed where the report's fields count
    // to (PlacedRecordSeconds).
    void AddRecord(CHaccpZaznam* record);
    // Makes room for this many records in all, before adding them.
    void Reserve(int records) { m_records.Reserve(static_cast<size_t>(std::max(records, 0))); }
    void BeginUpdate() { ++m_updateLock; }
    // Lowering the lock from 1 to 0 redraws; at 0 it does nothing.
    void EndUpdate();

    int RecordCount() const { return m_records.Count(); }
    // The earliest and latest instant of the records (0 without records).
    int64_t EarliestInstant() const { return m_records.Earliest(); }
    int64_t LatestInstant() const { return m_records.Latest(); }
    // The highest valid temperature of the temperature records and set chamber temperature of
    // the set-values records, each first truncated to a whole number; -1000 without any.
    float HighestTemperature() const { return m_records.Highest(); }
    CHaccpZaznam* Record(int index) const { return m_records.Record(index); }
    // The instant (as RecordSeconds) of the record at index; 0 outside the records.
    int64_t RecordInstant(int index) const { return m_records.Instant(index); }
    // The position of a record among the graph's records, or -1.
    int IndexOf(const CHaccpZaznam* record) const;

    CHaccpZaznam* Selected() const { return m_records.Record(m_selected); }
    // Makes the record the selected one and moves the view so that it shows the record's
    // marker (to the nearer edge when it was outside). Nothing when it is already selected.
    void SelectRecord(CHaccpZaznam* record);

    // Ranges set by the owner inside an update bracket.
    void SetDataRange(int64_t start, int64_t end);
    void SetViewRange(int64_t start, int64_t end);
    void SetValueRange(float low, float high);
    // The view that shows all data (FitView of the data range); redraws.
    void FitToData();
    // Whether the time axis shows the day and the time of day (several reports) rather than
    // the time elapsed from the data start (one report). Set by the owner.
    void SetShowsDays(bool days) { m_showsDays = days; }
    bool ShowsDays() const { return m_showsDays; }
    int64_t DataStart() const { return m_dataStart; }
    int64_t DataEnd() const { return m_dataEnd; }
    int64_t ViewStart() const { return m_range.viewStart; }
    int64_t ViewEnd() const { return m_range.viewEnd; }
    float ValueLow() const { return m_range.valueLow; }
    float ValueHigh() const { return m_range.valueHigh; }

    // The plot inside the control: room above it for the legend, below it for the time axis
    // (two rows of labels when it shows days).
    SPlotArea Plot() const;
    const SGrafRange& Range() const { return m_range; }

    // One entry of the legend: its text and where it is drawn.
    struct SLegendItem {
        enum EKind { Line, StepLine, Band, ErrorMark } kind;
        QString text;
        QColor color;
        QRect box; // sample and text
    };
    // The legend laid out in rows from the top left, as wide as the control.
    QVector<SLegendItem> Legend() const;
    // Catalogue texts of the legend changed (a language switch).
    void TextsChanged() {
        ++m_textsVersion;
        update();
    }

    // The hint text for the mouse at a point of the control.
    QString HintAt(const QPoint& point) const;

    // Paints the whole control; paintEvent calls it, tests and benchmarks may call it on an
    // image of the control's size.
    void Render(QPainter& painter);

signals:
    // The user picked a record (selected is always true); the owner selects it.
    void OnSelectZaznam(THaccpGraf* sender, CHaccpZaznam* record, bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Door bands and the layer of temperature and step lines and marks of "Err" readings for
    // one plot, view and value range; rebuilt only when one of them or the records change.
    struct SGeometry {
        bool valid = false;
        int version = -1;
        QRect client;
        qreal pixelRatio = 1;
        SGrafRange range;
        SPlotArea plot;
        QVector<QRect> doorBands;
        QImage lines; // transparent but for the lines
        // What lies under the marker and the lines (background, frame, door bands, axes and
        // legend), kept while the focus, the colour, the texts and the axes' origin stay.
        QImage background;
        bool backgroundFocus = false;
        QColor backgroundColor;
        int backgroundTexts = -1;
        bool backgroundDays = false;
        int64_t backgroundDataStart = 0;
    };

    void Redraw();
    void Changed();
    void Pick(int index);
    void PickRelative(int step);
    void ShiftView(int64_t delta);

    // For the plot as Plot() gives it, which moves with the legend's rows and the rows of
    // time labels.
    const SGeometry& Geometry(const SPlotArea& plot, qreal pixelRatio);
    // The layer under the marker and the lines, drawn again only when what it shows changed.
    const QImage& Background(qreal pixelRatio);
    // The control's background and the plot's frame.
    void DrawFrame(QPainter& painter, const SPlotArea& plot);
    void DrawBackground(QPainter& painter, const SGeometry& g);
    void DrawAxes(QPainter& painter, const SPlotArea& plot);
    void DrawLegend(QPainter& painter);
    // The text of a record's instant in the time box and the hint: the elapsed time, or the
    // day and time of day when the axis shows days.
    QString InstantText(int64_t t) const;
    void DrawSelection(QPainter& painter, const SPlotArea& plot);
    void DrawSetValuesBox(QPainter& painter, const SPlotArea& plot, int x, const CHaccpZaznam* r);
    // The left edge of a label box of the selected record's marker at x: 4 pixels to its right,
    // or to its left when the box would not fit in the control there.
    int BoxLeft(int x, int boxWidth) const;

    THaccpGrafRecords m_records;
    int m_version = 0; // raised whenever the records change
    int m_selected = -1;
    int m_picked = -1; // the record last raised by OnSelectZaznam
    int m_updateLock = 0;
    int64_t m_dataStart = 0;
    int64_t m_dataEnd = 0;
    SGrafRange m_range;
    bool m_showsDays = false;
    int m_textsVersion = 0; // raised whenever the catalogue's texts change
    SGeometry m_geometry;
};
