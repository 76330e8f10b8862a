#pragma once

// The display of a bar-graph editing control: a vertical axis over the scale of one bar graph,
// the graph's labelled values as markers that can be dragged along it, and two markers for
// the scale ends. The four kinds differ only in how a value is turned into text.

#include "editor/bargrafscale.h"
#include "widgets/mypanel.h"

#include <cstdint>
#include <vector>

class CPodprogramBarGraf;
class CPodprogramBarGrafValue;
class QMenu;
class TControlValue;
class TScaleValue;

class TBarGraf : public TMyPanel {
    Q_OBJECT
public:
    // Rows kept free above and below the scale.
    static constexpr int kMargin = 10;

    // A display on `owner` for `graph` (which may be null), converting stored values for
    // display by v * multiplier / divisor + offset; it takes the owner's colour. Each kind's
    // constructor then shows the graph (ShowGraph).
    TBarGraf(QWidget* owner, int offset, int divisor, int multiplier, CPodprogramBarGraf* graph);

    CPodprogramBarGraf* Graph() const { return m_graph; }
    // Drops the graph and every marker's value, for a graph that no longer exists; the
    // display shows what it showed and changes nothing any more.
    void ForgetGraph();

    // The scale ends in stored units; -2147483647 and 2147483647 until set.
    int32_t ScaleMin() const { return m_scaleMin; }
    int32_t ScaleMax() const { return m_scaleMax; }
    // Each only when v keeps the scale the right way up (v below the maximum / above the
    // minimum). With a graph, the graph's bound is set first and the value it accepted (it
    // clamps to the step's limits) becomes the scale end. The end's marker follows.
    void SetScaleMin(int32_t v);
    void SetScaleMax(int32_t v);

    // x of the axis from the left edge, passed on to every value marker.
    int AxisX() const { return m_axisX; }
    void SetAxisX(int x);

    // The fill of the display and of its markers.
    void SetDisplayColor(const QColor& color);

    // Appends a marker for a value of the graph.
    TControlValue* AddMarker(CPodprogramBarGrafValue* value);
    // Adds a value to the graph at row y with an empty label, adds its marker and opens the
    // marker's name editor; nothing without a graph. (The context menu's command.)
    void AddValueAt(int y);

    // Stored units to display units, and a display value as text.
    int32_t ToDisplay(int32_t v) const;
    virtual QString FormatLabel(int32_t d) const = 0;
    // The text of a stored value: FormatLabel(ToDisplay(v)).
    QString ValueLabel(int32_t v) const { return FormatLabel(ToDisplay(v)); }
    // The widest text the kind shows for the values of a step, for placing the axis.
    virtual QString WidestLabel() const = 0;

    // The scale over the client rows, and the conversions of the markers.
    SBarScale Scale() const;
    int ValueToY(int32_t v) const { return ::ValueToY(Scale(), v); }
    int32_t YToValue(int y) const { return ::YToValue(Scale(), y); }
    EScaleZone ZoneOf(int y) const { return ::ZoneOfY(Scale(), y); }

    // Places the markers: each at the height of its value, except one that its left mouse
    // button holds, and a scale marker whose value is off the scale.
    void Realign();

    TScaleValue* MinMarker() const { return m_minMarker; }
    TScaleValue* MaxMarker() const { return m_maxMarker; }
    const std::vector<TControlValue*>& ValueMarkers() const { return m_valueMarkers; }
    // Its one command, "Add value", applies to the row where the menu was asked for.
    QMenu* ContextMenu() const { return m_menu; }

protected:
    // With a graph: the scale from its bounds (a graph whose ends are equal gets a scale of
    // that one value) and a marker for each of its values. Called once the kind's FormatLabel
    // is there.
    void ShowGraph();

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // The end's marker takes the new end and its text; the markers are placed again.
    void ShowScaleEnd(TScaleValue* marker, int32_t v);
    int ScaleMarkerWidth() const;
    void PlaceScaleMarker(TScaleValue* marker);
    void WatchMarker(TMyPanel* marker);

    CPodprogramBarGraf* m_graph;
    int32_t m_scaleMin = -2147483647;
    int32_t m_scaleMax = 2147483647;
    SDisplayConversion m_conversion;
    int m_axisX = 0;
    TScaleValue* m_minMarker = nullptr;
    TScaleValue* m_maxMarker = nullptr;
    std::vector<TControlValue*> m_valueMarkers;
    QMenu* m_menu = nullptr;
    int m_menuY = 0;
};

// A kind of display: Label turns a display value into text, and Widest is the stored value
// whose text is the widest the kind shows for the values of a step.
template <QString (*Label)(int32_t), int32_t Widest> class TBarGrafKind : public TBarGraf {
public:
    TBarGrafKind(QWidget* owner, int offset, int divisor, int multiplier, CPodprogramBarGraf* graph)
        : TBarGraf(owner, offset, divisor, multiplier, graph) {
        ShowGraph();
    }
    QString FormatLabel(int32_t d) const override { return Label(d); }
    QString WidestLabel() const override { return ValueLabel(Widest); }
};

// Time: seconds shown as minutes, "1:30h:m"; a step runs 23:59 at the most.
class TBarGrafCas : public TBarGrafKind<MinutesLabel, 23 * 3600 + 59 * 60> {
public:
    using TBarGrafKind::TBarGrafKind;
};

// Core temperature, "65°C".
class TBarGrafJehla : public TBarGrafKind<DegreesLabel, 110> {
public:
    using TBarGrafKind::TBarGrafKind;
};

// Oven (chamber) temperature, "180°C".
class TBarGrafTeplota : public TBarGrafKind<DegreesLabel, 300> {
public:
    using TBarGrafKind::TBarGrafKind;
};

// Humidity, "50%".
class TBarGrafVlhkost : public TBarGrafKind<PercentLabel, 100> {
public:
    using TBarGrafKind::TBarGrafKind;
};
