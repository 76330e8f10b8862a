#pragma once

// The cells of a step row: each shows one value of the row's step as a picture and a short
// text, and edits it in place (a value box, the time box, a drop-down list of pictures or the
// additional-functions picker) through the step's own setters, which keep every value within
// the limits of the step's mode and end kind. Cells are drawn by the step list; they are not
// widgets of their own, and only an open editor is one.

#include "editor/steprowlayout.h"

#include <QColor>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QStaticText>
#include <memory>

class CPodprogram;
class CPodprogramBarGraf;
class ICellEditorHost;
class QPainter;
class QWidget;
class TCellBarGraph;
class TControlBarGraf;
class TPodprogram;

// The texts of the cells, each laid out once and kept: the same numbers and names come back
// on every paint. One cache serves a list; it forgets everything when it grows large.
class TCellTextCache {
public:
    // Draws the single-line text vertically centred in `box`, from its left edge or centred,
    // and cut at the box where it is wider.
    void Draw(QPainter& painter, const QRect& box, const QString& text, bool centred);
    void Clear() { m_texts.clear(); }

private:
    QHash<QString, QStaticText> m_texts;
};

// How a cell is drawn at the moment.
struct SCellPaint {
    bool hot = false;          // the mouse is over the cell
    bool focused = false;      // the cell has the keyboard focus
    bool addButtonHot = false; // the mouse is over the cell's add-bar-graph button
};

class TPanelPodprogramu {
public:
    TPanelPodprogramu(TPodprogram& row, ECellKind kind);
    virtual ~TPanelPodprogramu();

    TPanelPodprogramu(const TPanelPodprogramu&) = delete;
    TPanelPodprogramu& operator=(const TPanelPodprogramu&) = delete;

    ECellKind Kind() const { return m_kind; }
    TPodprogram& Row() const { return m_row; }
    // The row's step, taken when the cell was built.
    CPodprogram* Step() const { return m_step; }

    // Place in the row: from the row's left edge, as high as the row less its bottom line.
    int Left() const { return m_left; }
    int Width() const { return m_width; }
    QRect Rect() const { return QRect(m_left, 0, m_width, kStepCellHeight); }
    void SetPlace(int left, int width);
    // A disabled cell can neither be focused nor edited; a hidden one is not drawn.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The fill colour: the row's colour.
    virtual QColor Color() const;
    // Draws the cell into `area` (its place in painter coordinates): the fill, darker while
    // hot, the content, the separating line at the right and the focus rectangle.
    void Paint(QPainter& painter, const QRect& area, const SCellPaint& state) const;

    // Editing. Cells without an editor keep the defaults.
    virtual bool HasEditor() const { return false; }
    // The cell's editor, a hidden child of `parent` filled with the current value, which the
    // list then places (EditorRect), shows and focuses; null when the cell edits nothing.
    virtual QWidget* CreateEditor(ICellEditorHost& host, QWidget* parent);
    // Where the open editor stands when the cell is at `area`.
    virtual QRect EditorRect(const QRect& area, const QWidget* editor) const;
    // Writes the value of the closing editor into the step.
    virtual void CommitEditor(QWidget* editor);

    // Shows the editor's drop-down where it has one; after the editor was placed and focused.
    virtual void EditorShown(QWidget* editor) { (void)editor; }

    // Bar graphs: the time, core-temperature, chamber-temperature and humidity cells can
    // attach a bar graph to their value. Nothing for the other cells.
    bool HasBarGraphSlot() const { return m_barGraph != nullptr; }
    // The step's graph of the cell's value, or null.
    CPodprogramBarGraf* BarGraph() const;
    // The cell's bar-graph control, or null.
    TControlBarGraf* BarGraphControl() const;
    // The add-bar-graph button shows on a hot cell of a list in bar-graph mode while the step
    // has no graph of the cell's value; it stands in the cell's top-right corner.
    bool ShowsAddButton(bool hot) const;
    static QRect AddButtonRect(const QRect& area);
    // The add-bar-graph button was clicked: the step gets the graph, scaled to the limits of
    // the value, and the cell a control for it.
    void AddBarGraph();
    // The mouse entered or left the cell: its bar-graph control is marked while it is hot.
    void MouseEntered();
    void MouseLeft();
    // Lets go of a bar-graph control whose graph the step no longer has.
    void RetireLostBarGraph();

protected:
    // Draws a text of the cell (see TCellTextCache::Draw).
    void PaintText(QPainter& painter, const QRect& box, const QString& text, bool centred) const;

    // Gives the cell its bar-graph slot (see TCellBarGraph); made in the constructor.
    void AttachBarGraphSlot(std::unique_ptr<TCellBarGraph> slot);

    // Draws what the cell shows; `area` is its place, the fill is done.
    virtual void PaintContent(QPainter& painter, const QRect& area) const = 0;
    // A picture at the left edge and the text 3 pixels right of it, both vertically centred,
    // the text kept right of the picture.
    void PaintPictureAndText(QPainter& painter, const QRect& area, const QPixmap& picture,
                             const QString& text) const;

private:
    TPodprogram& m_row;
    CPodprogram* m_step;
    ECellKind m_kind;
    int m_left = 0;
    int m_width = 0;
    bool m_enabled = true;
    bool m_visible = true;
    std::unique_ptr<TCellBarGraph> m_barGraph;
};

// Draws the picture centred in `area` (nothing for a null picture).
void DrawPictureCentred(QPainter& painter, const QRect& area, const QPixmap& picture);

// Builds the cell of a kind for a row.
std::unique_ptr<TPanelPodprogramu> CreateStepCell(TPodprogram& row, ECellKind kind);

// The pictures of the cells, drawn once at the cell picture size and shared by all cells.
struct SStepPictures {
    QPixmap time, temperature, coreProbe, deltaT, humidity, waterVolume, injections;
    QPixmap modes[4];     // by mode; none for 0
    QPixmap fanSpeeds[6]; // by speed
    QPixmap ends[10];     // by end kind; none for the kinds without a picture
    QPixmap function, flap, fanTact, preheatCool, halfPower, beep;
    QPixmap addBarGraph; // 10 x 10

    static const SStepPictures& Get();
};
