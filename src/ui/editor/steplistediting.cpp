// The step list's keyboard, its focus inside the rows and the in-place editors it opens over
// its cells.

#include "editor/inplaceedit.h"
#include "editor/steplist.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <algorithm>

namespace {

bool IsArrowKey(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

// Left and Up count as backward, both for moving between cells and for moving between rows.
bool IsBackwardArrow(int key) {
    return key == Qt::Key_Left || key == Qt::Key_Up;
}

} // namespace

// ---- Keyboard and focus --------------------------------------------------------------------

void TScrollBoxPodprograms::FocusCell(TPodprogram* row, TPanelPodprogramu* cell) {
    // A disabled or hidden cell is never focused; the row takes the focus as a whole instead. A
    // null row clears both the row and the cell focus.
    if (row == nullptr || (cell != nullptr && (!cell->IsEnabled() || !cell->IsVisible()))) {
        cell = nullptr;
    }
    TPodprogram* oldRow = m_focusRow;
    m_focusRow = row;
    m_focusCell = cell;
    // The list itself takes the keyboard focus, so the arrows and Enter reach keyPressEvent.
    if (!hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    if (row != nullptr) {
        SelectOnly(row);
        if (cell != nullptr) {
            ScrollRectIntoView(CellRect(row, cell), true);
        } else {
            ScrollRowIntoView(row);
        }
    }
    if (oldRow == nullptr || row == nullptr) {
        // The list's own focus rectangle comes or goes.
        update();
    } else {
        // The old row is repainted to drop its focus mark and the new one to draw it. When both
        // are the same row it is simply repainted twice.
        RefreshRow(oldRow);
        RefreshRow(row);
    }
}

void TScrollBoxPodprograms::focusInEvent(QFocusEvent* event) {
    TMyPanel::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    // The focus coming back to the row or cell that had it selects that row again; a click
    // chooses its own target.
    if (m_focusRow != nullptr && reason != Qt::ActiveWindowFocusReason &&
        reason != Qt::PopupFocusReason && reason != Qt::MouseFocusReason) {
        SelectOnly(m_focusRow);
        ScrollRowIntoView(m_focusRow);
    }
    // Repaints on every gain of focus, whether or not a row was reselected; focusOutEvent does the
    // same on loss.
    update();
}

void TScrollBoxPodprograms::focusOutEvent(QFocusEvent* event) {
    TMyPanel::focusOutEvent(event);
    update();
}

TPanelPodprogramu* TScrollBoxPodprograms::NeighbourCell(TPodprogram* row, TPanelPodprogramu* cell,
                                                        bool forward) const {
    // Walks from the cell's index one step at a time and returns the first cell that is both
    // enabled and visible. It returns null at either end of the row. A cell that is not in the row
    // has index -1, so a forward walk then starts at the row's first cell and a backward walk
    // finds nothing.
    if (row == nullptr || cell == nullptr) {
        return nullptr;
    }
    const int step = forward ? 1 : -1;
    for (int i = row->IndexOfCell(cell) + step; i >= 0 && i < row->CellCount(); i += step) {
        TPanelPodprogramu* other = row->CellAt(i);
        if (other->IsEnabled() && other->IsVisible()) {
            return other;
        }
    }
    return nullptr;
}

TPanelPodprogramu* TScrollBoxPodprograms::CellBelow(TPodprogram* row,
                                                    const TPanelPodprogramu* like) const {
    // Callers pass a non-null row and cell. The same kind of cell is preferred, so the column
    // stays put between rows of one layout.
    TPanelPodprogramu* same = row->Cell(like->Kind());
    if (same != nullptr && same->IsEnabled() && same->IsVisible()) {
        return same;
    }
    // Otherwise the focusable cell nearest to the middle of the one left.
    const int middle = like->Left() + like->Width() / 2;
    TPanelPodprogramu* nearest = nullptr;
    int distance = 0;
    for (int i = 0; i < row->CellCount(); ++i) {
        TPanelPodprogramu* cell = row->CellAt(i);
        if (!cell->IsEnabled() || !cell->IsVisible()) {
            continue;
        }
        // The distance is 0 when the middle lies inside the cell, otherwise the gap to its nearer
        // edge; the last covered pixel is Left + Width - 1, hence the + 1. For example, with
        // middle 81, a cell covering 100 to 159 is 19 away and one covering 20 to 59 is 22 away.
        const int to = middle < cell->Left() ? cell->Left() - middle
                       : middle >= cell->Left() + cell->Width()
                           ? middle - cell->Left() - cell->Width() + 1
                           : 0;
        // The strict < keeps the leftmost of cells at equal distance.
        if (nearest == nullptr || to < distance) {
            nearest = cell;
            distance = to;
        }
    }
    return nearest;
}

void TScrollBoxPodprograms::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool backward = IsBackwardArrow(key);
    // With no row focused the arrows move the selection. With a row but no cell they move the row
    // focus. With a cell focused, Up and Down change rows while keeping the column, and Left and
    // Right move within the row.
    if (m_focusRow == nullptr) {
        // The list itself: the arrows move the selection from row to row.
        if (!IsArrowKey(key) || RowCount() < 2) {
            TMyPanel::keyPressEvent(event);
            return;
        }
        const TPodprogram* selected = SelectedRow();
        // The selected row's step index serves as its place in m_placed; with no selection -1 is
        // used. Down then selects index 0, and Up clamps to 0 as well. From index 3 of 5 rows, Up
        // gives 2 and Down gives 4; at index 4, Down stays at 4.
        const int position = selected != nullptr ? selected->StepIndex() : -1;
        const int target =
            backward ? std::max(position - 1, 0) : std::min(position + 1, int(m_placed.size()) - 1);
        TPodprogram* row = m_placed[target];
        SelectOnly(row);
        row->ScrollIntoView();
        return;
    }
    if (IsArrowKey(key)) {
        if (m_focusCell == nullptr) {
            TPodprogram* row = RowNear(m_focusRow, backward ? -1 : 1);
            // Nothing moves when RowNear gives null or the focused row itself.
            if (row != nullptr && row != m_focusRow) {
                FocusCell(row, nullptr);
            }
        } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
            TPodprogram* row = RowNear(m_focusRow, backward ? -1 : 1);
            if (row != nullptr && row != m_focusRow) {
                FocusCell(row, CellBelow(row, m_focusCell));
            }
        } else if (TPanelPodprogramu* cell = NeighbourCell(m_focusRow, m_focusCell, !backward)) {
            FocusCell(m_focusRow, cell);
        }
        // Every arrow key is consumed here, even when the focus did not move.
        return;
    }
    // Enter opens the focused cell's editor only while no mouse button is held.
    if (m_focusCell != nullptr && IsPlainEnter(event) &&
        QGuiApplication::mouseButtons() == Qt::NoButton) {
        OpenEditor(m_focusRow, m_focusCell);
        return;
    }
    TMyPanel::keyPressEvent(event);
}

bool TScrollBoxPodprograms::focusNextPrevChild(bool next) {
    // Tab from an open editor's own parts (the drop-down list) closes it and moves on.
    if (m_editor != nullptr &&
        (m_editor->hasFocus() || m_editor->isAncestorOf(QApplication::focusWidget()))) {
        EditorTab(m_editor, next);
        return true;
    }
    // Tab walks the cells of the focused row, then leaves the list.
    if (hasFocus() && m_focusCell != nullptr) {
        // At the row's last cell (first for a backward Tab) the base panel's Tab handling moves
        // the focus out of the list.
        if (TPanelPodprogramu* cell = NeighbourCell(m_focusRow, m_focusCell, next)) {
            FocusCell(m_focusRow, cell);
            return true;
        }
    }
    return TMyPanel::focusNextPrevChild(next);
}

// ---- In-place editors ----------------------------------------------------------------------

void TScrollBoxPodprograms::OpenEditor(TPodprogram* row, TPanelPodprogramu* cell) {
    // Refuses rows without a step, as well as cells that are disabled, hidden, without an editor
    // or not part of the row.
    if (row == nullptr || cell == nullptr || row->Step() == nullptr || !cell->IsEnabled() ||
        !cell->IsVisible() || !cell->HasEditor() || row->IndexOfCell(cell) < 0) {
        return;
    }
    if (m_editor != nullptr) {
        // Only one editor is open at a time: the open one is committed through EditorLeft first.
        EditorLeft(m_editor);
    }
    // The focus moves before the editor is made, so the cell is focused and scrolled into view
    // even when CreateEditor gives null.
    FocusCell(row, cell);
    QWidget* editor = cell->CreateEditor(*this, this);
    if (editor == nullptr) {
        return;
    }
    // These fields are set before PlaceEditor, which reads all three.
    m_editor = editor;
    m_editorRow = row;
    m_editorCell = cell;
    editor->setFont(font());
    PlaceEditor();
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    cell->EditorShown(editor);
}

void TScrollBoxPodprograms::PlaceEditor() {
    // Does nothing without an open editor; the cell derives the editor's rectangle from its own
    // rectangle in the list.
    if (m_editor != nullptr && m_editorRow != nullptr && m_editorCell != nullptr) {
        m_editor->setGeometry(
            m_editorCell->EditorRect(CellRect(m_editorRow, m_editorCell), m_editor));
    }
}

void TScrollBoxPodprograms::ReturnFocusToCell(QWidget* editor) {
    // An editor that is no longer the open one is ignored.
    if (editor == nullptr || editor != m_editor) {
        return;
    }
    // The focus fields are set before setFocus, so focusInEvent reselects and scrolls to the
    // editor's row.
    m_focusRow = m_editorRow;
    m_focusCell = m_editorCell;
    setFocus(Qt::OtherFocusReason);
    // In a window that is not active the focus does not move at once; leave all the same.
    if (m_editor == editor) {
        EditorLeft(editor);
    }
}

void TScrollBoxPodprograms::EditorLeft(QWidget* editor) {
    // An editor that is not the open one is ignored; clearing the fields first makes a repeated
    // call for the same editor return here.
    if (editor == nullptr || editor != m_editor) {
        return;
    }
    TPodprogram* row = m_editorRow;
    TPanelPodprogramu* cell = m_editorCell;
    m_editor = nullptr;
    m_editorRow = nullptr;
    m_editorCell = nullptr;
    editor->hide();
    // Deletion waits for the event loop, so the editor stays valid through CommitEditor below.
    editor->deleteLater();
    // The generation is read before the commit; a different value afterwards means the rows were
    // rebuilt.
    const unsigned generation = m_rowsGeneration;
    cell->CommitEditor(editor);
    StoreDerivedChamberTemperatures();
    // Whoever heard of the change may have rebuilt the rows; then the cell is gone.
    if (generation == m_rowsGeneration) {
        m_focusRow = row;
        m_focusCell = cell;
    }
    update();
}

void TScrollBoxPodprograms::EditorTab(QWidget* editor, bool forward) {
    if (editor == nullptr || editor != m_editor) {
        return;
    }
    // Row and cell are copied first, since ReturnFocusToCell clears the editor fields.
    TPodprogram* row = m_editorRow;
    TPanelPodprogramu* cell = m_editorCell;
    const unsigned generation = m_rowsGeneration;
    ReturnFocusToCell(editor);
    // After a rebuild the copied row and cell must not be used again.
    if (generation != m_rowsGeneration) {
        return;
    }
    // Tab moves on to the neighbouring focusable cell; past the row's end it leaves the list.
    if (TPanelPodprogramu* next = NeighbourCell(row, cell, forward)) {
        FocusCell(row, next);
    } else {
        TMyPanel::focusNextPrevChild(forward);
    }
}

void TScrollBoxPodprograms::DiscardEditor() {
    // Unlike EditorLeft, this never calls CommitEditor, so the edit is dropped and the focus
    // fields stay as they were.
    QWidget* editor = m_editor;
    if (editor == nullptr) {
        return;
    }
    m_editor = nullptr;
    m_editorRow = nullptr;
    m_editorCell = nullptr;
    // Hiding the focused editor would pass the focus on; the list keeps it instead.
    if (editor->hasFocus() || editor->isAncestorOf(QApplication::focusWidget())) {
        setFocus(Qt::OtherFocusReason);
    }
    editor->hide();
    editor->deleteLater();
}
