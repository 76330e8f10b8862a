#pragma once

// The step list of the program editor: one row per step of the shown program, every value
// edited in place in the row's cells. It is one painted control: it lays its rows out from
// the steps' places in the program, draws only the rows that show, scrolls them itself and
// opens one in-place editor at a time over the cell being edited.

#include "editor/stepcelleditors.h"
#include "editor/steprow.h"
#include "editor/steprowlayout.h"
#include "widgets/mypanel.h"

#include <QHash>
#include <QPointer>
#include <optional>
#include <vector>

class CProgram;
class CPodprogram;
class QScrollBar;
class TBarGraphArea;

class TScrollBoxPodprograms : public TMyPanel, private ICellEditorHost {
    Q_OBJECT
public:
    static constexpr int RowHeight = kStepRowHeight;
    // Scroll steps of the scroll bars, in pixels.
    static constexpr int kLineStepX = 8;
    static constexpr int kPageStepX = 16;
    static constexpr int kLineStepY = RowHeight;
    static constexpr int kPageStepY = 2 * RowHeight;

    // The cells put their bar-graph controls into `barGraphArea` (not owned; may be null).
    TScrollBoxPodprograms(QWidget* parent, TBarGraphArea* barGraphArea);
    ~TScrollBoxPodprograms() override;

    TBarGraphArea* BarGraphArea() const { return m_barGraphArea; }

    // Shows the steps of the program, one row each from the first step to the last; nothing
    // for a null program. A cook-and-hold step's chamber temperature is stored as derived
    // from the steps before it.
    void ShowProgram(CProgram* program);
    // Destroys every row, last first, and forgets the program.
    void Clear();
    // The program shown, or null.
    CProgram* Program() const { return m_program; }

    // A new row for the step at the end of the sequence, drawn at the step's place in its
    // program; null for a null step.
    TPodprogram* AddRow(CPodprogram* step);
    // Takes a row out of the list (a row does this itself when it is destroyed); false when
    // the row is not in the list.
    bool RemoveRow(TPodprogram* row);
    int RowCount() const { return int(m_rows.size()); }
    // The row at a position of the sequence, or null outside 0 .. RowCount() - 1.
    TPodprogram* RowAt(int position) const;
    // The row of a step, or null.
    TPodprogram* RowOf(const CPodprogram* step) const;

    // Deselects every other row, then selects the row (none for null).
    void SelectOnly(TPodprogram* row);
    // The first selected row in sequence order, or null.
    TPodprogram* SelectedRow() const;
    // While set, selecting a row does not by itself deselect the others.
    bool KeepOthers() const { return m_keepOthers; }
    void SetKeepOthers(bool keep) { m_keepOthers = keep; }

    // In bar-graph mode the time, core, chamber-temperature and humidity cells show the
    // colour of the step's bar graph of their value and offer to add a missing one.
    bool BarGraphMode() const { return m_barGraphMode; }
    void SetBarGraphMode(bool on);

    // Scroll offsets: 0 or negative, added to every row's position.
    int ScrollOffsetX() const { return m_offsetX; }
    int ScrollOffsetY() const { return m_offsetY; }
    void SetScrollOffsets(int x, int y);
    QScrollBar* HorizontalScrollBar() const { return m_horizontal; }
    QScrollBar* VerticalScrollBar() const { return m_vertical; }
    // The area the rows show in: the control less its scroll bars.
    QRect ClientRect() const;
    // Width and height of all rows together.
    QSize ContentSize() const { return m_content; }

    // Places in the control's coordinates.
    QRect RowRect(const TPodprogram* row) const;
    QRect CellRect(const TPodprogram* row, const TPanelPodprogramu* cell) const;

    // The keyboard focus inside the list: a cell of a row, a row itself (null cell), or the
    // list itself (null row). Focusing a row or one of its cells selects that row alone and
    // scrolls it into view.
    TPodprogram* FocusedRow() const { return m_focusRow; }
    TPanelPodprogramu* FocusedCell() const { return m_focusCell; }
    void FocusCell(TPodprogram* row, TPanelPodprogramu* cell);
    // Opens the cell's editor, as a double click on it does; nothing for a cell that is
    // disabled or edits nothing.
    void OpenEditor(TPodprogram* row, TPanelPodprogramu* cell);
    // The open in-place editor, or null.
    QWidget* OpenEditorWidget() const { return m_editor; }

    // The widths the cells are laid out with (from the list's font).
    const TCellWidths& CellWidths() const { return m_widths; }
    // The cells' texts as they were laid out for the list's font.
    TCellTextCache& TextCache() { return m_texts; }

    // Used by the rows.
    void ScrollRowIntoView(TPodprogram* row);
    void RefreshRow(const TPodprogram* row);
    // The row is about to replace its value cells: an editor, focus or hover on them goes.
    void RowCellsReplaced(TPodprogram* row);
    // The row's cells changed place or width.
    void RowCellsMoved(TPodprogram* row);

signals:
    // A row's selection changed.
    void RowSelected(TPodprogram* row, bool selected);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ICellEditorHost
    void ReturnFocusToCell(QWidget* editor) override;
    void EditorLeft(QWidget* editor) override;
    void EditorTab(QWidget* editor, bool forward) override;

    // Places the rows by their steps' places, measures the content and sets the scroll bars.
    void Realign();
    // Measures the cells for the font and the largest step number; when that changes their
    // widths, lays every row's cells out again.
    void UpdateCellWidths(int largestStepNumber);
    void UpdateScrollBars();
    // Moves the rows to the offsets (the scroll bars are where they should be).
    void ApplyOffsets(int x, int y);
    void ScrollBarAction(QScrollBar* bar, int action, int lineStep, int pageStep);
    void ScrollRectIntoView(const QRect& rect, bool horizontally);
    void PlaceEditor();
    // Closes the editor without committing (its row or cell is going).
    void DiscardEditor();
    // The row drawn at y, or null.
    TPodprogram* RowAtY(int y) const;
    // Hover of the row, cell and add-bar-graph button under `pos` (outside: none).
    void UpdateHot(const QPoint& pos);
    void SetHot(TPodprogram* row, TPanelPodprogramu* cell, bool addButton);
    // The next or previous cell of the row that can take the focus, or null.
    TPanelPodprogramu* NeighbourCell(TPodprogram* row, TPanelPodprogramu* cell, bool forward) const;
    // The cell of `row` under the middle of `like` (a cell of another row), or null.
    TPanelPodprogramu* CellBelow(TPodprogram* row, const TPanelPodprogramu* like) const;
    // The row placed `delta` rows from `row` (clamped to the first and the last), or null.
    TPodprogram* RowNear(const TPodprogram* row, int delta) const;
    // Cook-and-hold steps of the program store the chamber temperature they derive.
    void StoreDerivedChamberTemperatures();
    int RowWidth() const;

    TBarGraphArea* m_barGraphArea;
    CProgram* m_program = nullptr;
    std::vector<TPodprogram*> m_rows;   // owned, in the order they were added
    std::vector<TPodprogram*> m_placed; // the same rows by their steps' places
    // The rows stand one under the other from the top of the content, none missing.
    bool m_rowsContiguous = true;
    int m_offsetX = 0;
    int m_offsetY = 0;
    QSize m_content;
    QSize m_client;
    bool m_barGraphMode = false;
    bool m_keepOthers = false;
    // Set while many rows come or go at once: the list is laid out once at the end.
    bool m_batch = false;
    // Counts every change of the rows, so that a caller can tell they were rebuilt.
    unsigned m_rowsGeneration = 0;
    TCellWidths m_widths;
    TCellTextCache m_texts;
    int m_stepNumberDigits = 2;
    // The widths for the font, by the digits of the step numbers, measured once each.
    QHash<int, TCellWidths> m_measuredWidths;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
    QWidget* m_corner;

    TPodprogram* m_focusRow = nullptr;
    TPanelPodprogramu* m_focusCell = nullptr;
    TPodprogram* m_hotRow = nullptr;
    TPanelPodprogramu* m_hotCell = nullptr;
    bool m_addButtonHot = false;
    // Where the pointer was last seen over the list, while it is over it.
    std::optional<QPoint> m_mousePos;

    QPointer<QWidget> m_editor;
    TPodprogram* m_editorRow = nullptr;
    TPanelPodprogramu* m_editorCell = nullptr;
};
