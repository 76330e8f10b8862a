#pragma once

// The graph of the HACCP window: the records being shown, plotted over time. Measured
// temperatures are lines, the temperatures set for each step are step lines, door openings are
// shaded bands, and the selected record gets a marker with value labels. The user picks
// records by clicking, with the arrow keys and with the wheel, zooms with Ctrl + wheel and pans
// with Shift + wheel; the owner answers a pick by calling SelectRecord. The graph keeps
// references to records it does not own and never changes them.

#include "haccp/grafgeometry.h"
#include "haccp/haccpformat.h"
#include "widgets/mypanel.h"

#include <QImage>
#include <QPolygon>
#include <QVector>
#include <cstdint>
#include <functional>
#include <vector>

class CHaccpZaznam;
class CHaccpReport;

class THaccpGraf : public TMyPanel {
    Q_OBJECT
public:
    explicit THaccpGraf(QWidget* parent = nullptr);

    // Forgets all records and the selection (no redraw).
    void Clear();
    // Appends a record; redraws unless updates are held back. Null is ignored. Throws
    // EConvertError when the record's report has an impossible start date or time.
    void AddRecord(CHaccpZaznam* record);
    void BeginUpdate() { ++m_updateLock; }
    // Lowering the lock from 1 to 0 redraws; at 0 it does nothing.
    void EndUpdate();

    int RecordCount() const { return static_cast<int>(m_points.size()); }
    // The earliest and latest instant of the records (0 without records).
    int64_t EarliestInstant() const { return m_earliest; }
    int64_t LatestInstant() const { return m_latest; }
    // The highest valid temperature of the temperature records and set chamber temperature of
    // the set-values records, each first truncated to a whole number; -1000 without any.
    float HighestTemperature() const { return m_highest; }
    CHaccpZaznam* Record(int index) const;
    // The instant (as RecordSeconds) of the record at index; 0 outside the records.
    int64_t RecordInstant(int index) const;
    // The position of a record among the graph's records, or -1.
    int IndexOf(const CHaccpZaznam* record) const;

    CHaccpZaznam* Selected() const {
        return m_selected < 0 ? nullptr : m_points[m_selected].record;
    }
    // Makes the record the selected one and moves the view so that it shows the record's
    // marker (to the nearer edge when it was outside). Nothing when it is already selected.
    void SelectRecord(CHaccpZaznam* record);

    // Ranges set by the owner inside an update bracket.
    void SetDataRange(int64_t start, int64_t end);
    void SetViewRange(int64_t start, int64_t end);
    void SetValueRange(float low, float high);
    int64_t DataStart() const { return m_dataStart; }
    int64_t DataEnd() const { return m_dataEnd; }
    int64_t ViewStart() const { return m_range.viewStart; }
    int64_t ViewEnd() const { return m_range.viewEnd; }
    float ValueLow() const { return m_range.valueLow; }
    float ValueHigh() const { return m_range.valueHigh; }

    SPlotArea Plot() const { return PlotArea(rect()); }
    const SGrafRange& Range() const { return m_range; }

    // The hint text for the mouse at a point of the control.
    QString HintAt(const QPoint& point) const;

    // Paints the whole control; paintEvent calls it, tests and benchmarks may call it on an
    // image of the control's size.
    void Render(QPainter& painter);

    // Reduced lines: polylines plus the vertical spans of crowded columns.
    struct SLines {
        QVector<QPolygon> polylines;
        QVector<QRect> spans;
    };

signals:
    // The user picked a record (selected is always true); the owner selects it.
    void OnSelectZaznam(THaccpGraf* sender, CHaccpZaznam* record, bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum class EKind : uint8_t { Temperature, Door, End, SetValues, Other };
    struct SPoint {
        int64_t t;
        CHaccpZaznam* record;
        EKind kind;
    };
    // A summary of up to kTemperatureBlock consecutive temperature records of one report, so
    // that a paint over many records can take a block that falls into one pixel column as a
    // whole.
    static constexpr uint32_t kTemperatureBlock = 32;
    struct STemperatureBlock {
        const CHaccpReport* report = nullptr;
        uint32_t begin = 0; // position of its first record in m_temperatures
        uint32_t count = 0;
        uint8_t validAll = 7; // per channel bit: valid in every record of the block
        uint8_t validAny = 0; // per channel bit: valid in some record
        int64_t tFirst = 0;
        int64_t tLast = 0;
        float first[3] = {};
        float low[3] = {};
        float high[3] = {};
        float last[3] = {};
        bool lowFirst[3] = {}; // the lowest value came before the highest
    };
    // Door bands and the layer of temperature and step lines for one plot, view and value
    // range; rebuilt only when one of them or the records change.
    struct SGeometry {
        bool valid = false;
        int version = -1;
        QRect client;
        qreal pixelRatio = 1;
        SGrafRange range;
        QVector<QRect> doorBands;
        QImage lines; // transparent but for the lines
    };

    void AddToBlock(int64_t t, const CHaccpReport* report, const STemperatures& values);
    void Redraw();
    void Changed();
    void Pick(int index);
    void PickRelative(int step);
    int NearestIndex(int64_t t) const;
    // The part of `indices` (positions in m_points) to draw: every record whose marker falls
    // on a column of the plot, plus one neighbour on each side; everything when the instants
    // are not in order.
    void VisibleSpan(const SPlotArea& plot, size_t count,
                     const std::function<int64_t(size_t)>& instantAt, size_t& from,
                     size_t& to) const;
    void ShiftView(int64_t delta);

    const SGeometry& Geometry(qreal pixelRatio);
    // Lines of the oven, core 1 and core 2 temperatures (out[0..2]).
    void BuildTemperatureLines(const SPlotArea& plot, SLines* out) const;
    void BuildStepLines(const SPlotArea& plot, SLines& oven, SLines& core) const;
    void BuildDoorBands(const SPlotArea& plot, SGeometry& geometry) const;
    void DrawAxes(QPainter& painter, const SPlotArea& plot);
    void DrawSelection(QPainter& painter, const SPlotArea& plot);
    void DrawSetValuesBox(QPainter& painter, const SPlotArea& plot, int x, const CHaccpZaznam* r);

    std::vector<SPoint> m_points;
    // Positions in m_points of the temperature records, in order.
    std::vector<uint32_t> m_temperatures;
    // What the door bands and step lines need, kept apart from the records so that drawing
    // walks small arrays instead of records spread over the whole document.
    struct SDoorMark {
        int64_t t;
        bool open;
    };
    struct SStepMark {
        int64_t t;
        float chamber;
        float core;
        uint8_t termination;
    };
    std::vector<SDoorMark> m_doors;
    std::vector<SStepMark> m_steps;
    std::vector<STemperatureBlock> m_temperatureBlocks;
    int64_t m_earliest = 0;
    int64_t m_latest = 0;
    float m_highest = -1000.0f;
    bool m_sorted = true; // instants never decrease: spans are found by binary search
    int m_version = 0;    // raised whenever the records change
    const CHaccpReport* m_lastReport = nullptr;
    int64_t m_lastStart = 0;

    int m_selected = -1;
    int m_picked = -1; // the record last raised by OnSelectZaznam
    int m_updateLock = 0;
    int64_t m_dataStart = 0;
    int64_t m_dataEnd = 0;
    SGrafRange m_range;
    SGeometry m_geometry;
};
