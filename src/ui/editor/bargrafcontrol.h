#pragma once

// The editing control of one bar graph of a step, standing in the editor's bar-graph area:
// from top to bottom the graph's title, the caption of the scale's maximum, the scale with the
// graph's values (a TBarGraf display) and the caption of the minimum. The three texts are
// edited in place; the close button removes the graph from its step.
//
// A control belongs to the step cell that created it: it is deleted together with the cell
// (a cell may also delete it earlier itself). The cell puts it into the bar-graph area
// (TBarGraphArea::AddControl), which becomes its parent; hold it in a QPointer, as the area's
// own end takes the control with it.

#include <QPointer>
#include <QWidget>

class CPodprogramBarGraf;
class QToolButton;
class TBarGraf;
class TBarGrafTextPanel;

class TControlBarGraf : public QWidget {
    Q_OBJECT
public:
    // Width of the control and where its axis stands; a kind whose value texts need more room
    // gets a wider control and axis (see AxisXFor).
    static constexpr int kWidth = 150;
    static constexpr int kAxisX = 50;

    // The graph edited; null after closing or retiring.
    CPodprogramBarGraf* Graph() const { return m_graph; }
    // The cell that created the control and is repainted after closing.
    QWidget* Cell() const { return m_cell; }

    // The colour of the display (the cell's bar-graph colour).
    void SetDisplayColor(const QColor& color);
    // The colour of the control's frame: the cells show which control is theirs by it.
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

    // The close button: removes the graph from its step, forgets it, repaints the cell, hides
    // the control and raises Closed. Nothing more without a graph.
    void CloseGraph();
    // For a graph the model removed on its own (the humidity graph when the step leaves the
    // combination mode): hides the control and drops every reference to the graph.
    void Retire();

    TBarGraf* Display() const { return m_display; }
    TBarGrafTextPanel* TitlePanel() const { return m_title; }
    TBarGrafTextPanel* MaxCaptionPanel() const { return m_maxCaption; }
    TBarGrafTextPanel* MinCaptionPanel() const { return m_minCaption; }
    QToolButton* CloseButton() const { return m_closeButton; }

signals:
    // After the close button removed the graph. A cell that wants to delete the control here
    // must use deleteLater: the click is still being handled.
    void Closed(TControlBarGraf* control);

protected:
    // The control of a kind for `graph` (or none); the kind's constructor then installs its
    // display. The control deletes itself when `cell` is destroyed.
    TControlBarGraf(QWidget* cell, CPodprogramBarGraf* graph);
    // Puts the kind's display between the two caption panels and places its axis.
    void InstallDisplay(TBarGraf* display);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // 50, or the width of the widest value text of the kind plus room on both sides of it
    // when that is more.
    int AxisXFor(const TBarGraf& display) const;
    void FitToFont();

    QPointer<QWidget> m_cell;
    CPodprogramBarGraf* m_graph;
    QColor m_color;
    TBarGrafTextPanel* m_title;
    TBarGrafTextPanel* m_maxCaption;
    TBarGrafTextPanel* m_minCaption;
    QToolButton* m_closeButton;
    TBarGraf* m_display = nullptr;
};

// Time graph: seconds shown as minutes.
class TControlBarGrafCas : public TControlBarGraf {
    Q_OBJECT
public:
    TControlBarGrafCas(QWidget* cell, CPodprogramBarGraf* graph);
};

// Core-temperature graph.
class TControlBarGrafJehla : public TControlBarGraf {
    Q_OBJECT
public:
    TControlBarGrafJehla(QWidget* cell, CPodprogramBarGraf* graph);
};

// Oven-temperature graph.
class TControlBarGrafTeplota : public TControlBarGraf {
    Q_OBJECT
public:
    TControlBarGrafTeplota(QWidget* cell, CPodprogramBarGraf* graph);
};

// Humidity graph.
class TControlBarGrafVlhkost : public TControlBarGraf {
    Q_OBJECT
public:
    TControlBarGrafVlhkost(QWidget* cell, CPodprogramBarGraf* graph);
};
