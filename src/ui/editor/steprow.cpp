/*
 * Implements one row of the step list: it reads the end kind, mode and fan speed from its step,
 * builds its cells from the layout tables and passes repaints, scrolling and selection on to the
 * list that owns it. The cells are made on first demand through EnsureCells, which every cell
 * accessor and Paint call, or in the constructor when the step has a bar graph. BuildCells only
 * appends the cells the row lacks. RebuildCells therefore trims the vector to the fixed cells
 * before it builds, with the list's RowCellsReplaced before and RowCellsMoved after. Selection
 * goes through SetSelected, which clears the other rows first and then stores and reports this
 * one.
 */
#include "editor/steprow.h"

#include "editor/steplist.h"
#include "model/step.h"
#include "imaging/colors.h"
#include "widgets/mypanel.h"

#include <QPainter>

namespace {

// End() returns this when the row has no step.
constexpr uint8_t kNoEnd = 255;

} // namespace

TPodprogram::TPodprogram(TScrollBoxPodprograms* list, CPodprogram* step)
    : m_list(list), m_step(step) {
    if (m_step != nullptr &&
        (m_step->TimeBarGraf() != nullptr || m_step->ChamberTBarGraf() != nullptr ||
         m_step->CoreT1BarGraf() != nullptr || m_step->HumidityBarGraf() != nullptr)) {
        EnsureCells();
    }
}

TPodprogram::~TPodprogram() {
    if (m_list != nullptr) {
        m_list->RemoveRow(this);
    }
    m_step = nullptr;
}

uint8_t TPodprogram::End() const {
    return m_step != nullptr ? m_step->GetEnd() : kNoEnd;
}

uint8_t TPodprogram::Mode() const {
    return m_step != nullptr ? m_step->GetMode() : uint8_t(MODE_NONE);
}

int TPodprogram::FanSpeed() const {
    return m_step != nullptr ? m_step->GetFanSpeed() : 0;
}

// For example, with KeepOthers true, selecting row B while row A is selected leaves A selected.
// Deselecting B afterwards clears A as well. A row without a list never changes its flag.
void TPodprogram::SetSelected(bool selected) {
    if (selected == m_selected || m_list == nullptr) {
        return;
    }
    if (!selected || !m_list->KeepOthers()) {
        for (int i = 0; i < m_list->RowCount(); ++i) {
            TPodprogram* other = m_list->RowAt(i);
            if (other != this && other->m_selected) {
                other->StoreSelected(false);
            }
        }
    }
    StoreSelected(selected);
}

// Sets the flag and repaints the cells before RowSelected is emitted.
void TPodprogram::StoreSelected(bool selected) {
    m_selected = selected;
    RefreshCells();
    emit m_list->RowSelected(this, selected);
}

QColor TPodprogram::Color() const {
    return m_selected ? SelectionColor : QColor(Qt::white);
}

void TPodprogram::ScrollIntoView() {
    if (m_list != nullptr) {
        m_list->ScrollRowIntoView(this);
    }
}

void TPodprogram::RefreshCells() {
    if (m_list != nullptr) {
        m_list->RefreshRow(this);
    }
}

void TPodprogram::RebuildCells() {
    if (m_step == nullptr) {
        return;
    }
    // Returning here leaves m_cellsMade false, so EnsureCells later builds every cell at once.
    if (!m_cellsMade) {
        // Made later, from the end kind the step has then.
        return;
    }
    // The list hears of the replacement before the value cells are destroyed, and of the move only
    // once the new ones exist.
    if (m_list != nullptr) {
        m_list->RowCellsReplaced(this);
    }
    // Drops every value cell and keeps at most the fixed ones. For example, 9 cells with 3 fixed
    // ones shrink to 3; BuildCells then appends from index 3, adding one Duration cell for a pause
    // step.
    m_cells.resize(std::min(m_cells.size(), FixedCells().size()));
    BuildCells();
    if (m_list != nullptr) {
        m_list->RowCellsMoved(this);
    }
    RefreshCells();
}

// The loop starts at the current cell count, so existing cells are neither replaced nor moved.
// Without a list the designed widths are used.
void TPodprogram::BuildCells() {
    const TCellWidths widths = m_list != nullptr ? m_list->CellWidths() : TCellWidths();
    const std::vector<SCellPlace> places = PlaceCells(End(), Mode(), widths);
    m_cells.reserve(places.size());
    for (size_t i = m_cells.size(); i < places.size(); ++i) {
        std::unique_ptr<TPanelPodprogramu> cell = CreateStepCell(*this, places[i].kind);
        cell->SetPlace(places[i].left, places[i].width);
        cell->SetEnabled(places[i].enabled);
        cell->SetVisible(places[i].visible);
        m_cells.push_back(std::move(cell));
    }
}

void TPodprogram::EnsureCells() const {
    if (!m_cellsMade) {
        // The flag is set before building, so a call made while the cells are being built returns
        // at once instead of building a second time.
        m_cellsMade = true;
        // The cells belong to this row, which only looked unchanged from outside.
        const_cast<TPodprogram*>(this)->BuildCells();
    }
}

int TPodprogram::CellCount() const {
    EnsureCells();
    return int(m_cells.size());
}

// Only position, width and visibility change; kinds and enabled flags stay. If the table and the
// cells differ in length, only their common prefix is updated.
void TPodprogram::Relayout() {
    if (m_step == nullptr || !m_cellsMade) {
        return;
    }
    const TCellWidths widths = m_list != nullptr ? m_list->CellWidths() : TCellWidths();
    const std::vector<SCellPlace> places = PlaceCells(m_step->GetEnd(), m_step->GetMode(), widths);
    for (size_t i = 0; i < places.size() && i < m_cells.size(); ++i) {
        m_cells[i]->SetPlace(places[i].left, places[i].width);
        m_cells[i]->SetVisible(places[i].visible);
    }
}

void TPodprogram::ChangeMode(uint8_t mode) {
    if (m_step == nullptr) {
        return;
    }
    m_step->SetMode(mode);
    EnsureCells();
    const TCellWidths widths = m_list != nullptr ? m_list->CellWidths() : TCellWidths();
    // The slot follows the mode read back from the step, not the argument, so a mode the step
    // refused leaves the layout of the mode it kept. With the designed widths, hot air gives the
    // mode cell 42 + 40 = 82 pixels and hides the humidity cell. The mode cell keeps its left
    // edge.
    if (const std::optional<SModeSlot> slot = ModeSlotOf(m_step->GetMode(), widths)) {
        TPanelPodprogramu* modeCell = Cell(ECellKind::Mode);
        TPanelPodprogramu* humidityCell = Cell(ECellKind::Humidity);
        if (modeCell != nullptr) {
            modeCell->SetPlace(modeCell->Left(), slot->modeWidth);
        }
        if (humidityCell != nullptr) {
            humidityCell->SetVisible(slot->humidityShown);
        }
    }
    // Any mode but combi takes the humidity bar graph away from the step.
    RetireLostBarGraphs();
    if (m_list != nullptr) {
        m_list->RowCellsMoved(this);
    }
    RefreshCells();
}

void TPodprogram::ChangeFanSpeed(int speed) {
    if (m_step == nullptr) {
        return;
    }
    m_step->SetFanSpeed(speed);
    RefreshCells();
}

void TPodprogram::RetireLostBarGraphs() {
    for (const auto& cell : m_cells) {
        cell->RetireLostBarGraph();
    }
}

TPanelPodprogramu* TPodprogram::CellAt(int index) const {
    EnsureCells();
    // An index outside 0 to CellCount() - 1 gives null.
    return index >= 0 && index < CellCount() ? m_cells[index].get() : nullptr;
}

TPanelPodprogramu* TPodprogram::Cell(ECellKind kind) const {
    EnsureCells();
    for (const auto& cell : m_cells) {
        if (cell->Kind() == kind) {
            return cell.get();
        }
    }
    return nullptr;
}

TPanelPodprogramu* TPodprogram::CellAtX(int x) const {
    EnsureCells();
    for (const auto& cell : m_cells) {
        // The range is half-open: a cell at left 20 with width 150 covers x 20 to 169. A hidden
        // humidity cell is never hit, so x in its slot finds the widened mode cell instead.
        if (cell->IsVisible() && x >= cell->Left() && x < cell->Left() + cell->Width()) {
            return cell.get();
        }
    }
    return nullptr;
}

int TPodprogram::IndexOfCell(const TPanelPodprogramu* cell) const {
    EnsureCells();
    for (int i = 0; i < CellCount(); ++i) {
        if (m_cells[i].get() == cell) {
            return i;
        }
    }
    // Gives -1 when the cell is not one of this row's.
    return -1;
}

int TPodprogram::CellsRight() const {
    // Sums every slot of the end kind whatever the mode. For a time step with designed widths this
    // is 212 for the fixed cells plus 444 for the value cells, 656 in all.
    return RowCellsWidth(End(), m_list != nullptr ? m_list->CellWidths() : TCellWidths());
}

void TPodprogram::Paint(QPainter& painter, const QRect& area, const QRect& exposed,
                        const SRowPaint& state) const {
    EnsureCells();
    const QColor color = Color();
    // A hovered row is drawn lightened by 25 (Lighten's argument).
    const QColor fill = state.hot ? Lighten(color, 25) : color;
    // The cells cover the row from its left edge; the row fills what lies right of them.
    const int cellsRight = area.left() + CellsRight();
    // QRect::right() is left + width - 1, hence the + 1, so the fill reaches the row's last
    // column.
    painter.fillRect(QRect(cellsRight, area.top(), area.right() + 1 - cellsRight, area.height()),
                     fill);
    // The separating bottom line and the focus rectangle are drawn only for rows with a step.
    if (m_step != nullptr) {
        painter.fillRect(QRect(area.left(), area.bottom(), area.width(), 1), kSilver);
        if (state.focused) {
            DrawFocusRect(painter,
                          QRect(area.left() + 1, area.top(), area.width() - 2, area.height() - 1),
                          fill);
        }
    }
    for (const auto& cell : m_cells) {
        if (!cell->IsVisible()) {
            continue;
        }
        const QRect cellArea = cell->Rect().translated(area.topLeft());
        // Cells outside the exposed rectangle are skipped without painting.
        if (!cellArea.intersects(exposed)) {
            continue;
        }
        SCellPaint cellState;
        cellState.hot = cell.get() == state.hotCell;
        cellState.focused = cell.get() == state.focusedCell;
        // The add-button highlight is passed to the hot cell alone.
        cellState.addButtonHot = cellState.hot && state.addButtonHot;
        cell->Paint(painter, cellArea, cellState);
    }
}
