/*
 * Implements the step list as one painted widget that owns its rows, its two scroll bars and a
 * corner filler. ShowProgram rebuilds the rows with m_batch set and lays them out once. Realign
 * gives each row its step's place in the program, sorts m_placed by that place, sizes the content
 * and scroll bars, and repaints. Scrolling goes through ApplyOffsets, which shifts the drawn
 * pixels, moves the editor and recomputes hover; painting and hit tests binary-search m_placed by
 * place. Hover, focus and the open editor are raw row and cell pointers, which RemoveRow and
 * RowCellsReplaced clear when their target goes.
 */
#include "editor/steplist.h"

#include "model/document.h"
#include "imaging/colors.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Used with stable_sort, so rows that share a place keep the order they have in m_rows.
bool ByStepIndex(const TPodprogram* a, const TPodprogram* b) {
    return a->StepIndex() < b->StepIndex();
}

} // namespace

TScrollBoxPodprograms::TScrollBoxPodprograms(QWidget* parent, TBarGraphArea* barGraphArea)
    : TMyPanel(parent), m_barGraphArea(barGraphArea), m_widths(QFontMetrics(font())),
      m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_vertical(new QScrollBar(Qt::Vertical, this)), m_corner(new QWidget(this)) {
    SetColor(Qt::white);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_corner->setAutoFillBackground(true);
    m_corner->hide();
    struct SBar {
        QScrollBar* bar;
        int lineStep;
        int pageStep;
    };
    // Both bars are wired alike; the lambda captures entry by value, so the handler keeps its bar
    // and step sizes after the loop's temporaries are gone.
    for (const SBar& entry :
         {SBar{m_horizontal, kLineStepX, kPageStepX}, SBar{m_vertical, kLineStepY, kPageStepY}}) {
        QScrollBar* bar = entry.bar;
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(entry.lineStep);
        bar->hide();
        // Filtered so that a wheel event over a bar reaches eventFilter and scrolls the list.
        bar->installEventFilter(this);
        // actionTriggered fires before the value changes, which lets ScrollBarAction replace the
        // bar's step with the list's own line and page steps.
        connect(bar, &QScrollBar::actionTriggered, this, [this, entry](int action) {
            ScrollBarAction(entry.bar, action, entry.lineStep, entry.pageStep);
        });
        // Every value change, whether from the user or from setValue, moves the rows;
        // SetScrollOffsets blocks this so that it can apply both axes at once.
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { ApplyOffsets(-m_horizontal->value(), -m_vertical->value()); });
    }
    // The content starts empty, so both bars stay hidden and the client area is the whole control.
    UpdateScrollBars();
}

TScrollBoxPodprograms::~TScrollBoxPodprograms() {
    // An open editor goes first, while the list can still hear (and ignore) what it reports.
    QWidget* editor = m_editor;
    m_editor = nullptr;
    m_editorRow = nullptr;
    m_editorCell = nullptr;
    delete editor;
    // With m_batch set, each row's destruction skips Realign.
    m_batch = true;
    // The loop ends only because each row's destructor takes it out of m_rows through RemoveRow;
    // deleting from the back makes each erase the last element.
    while (!m_rows.empty()) {
        delete m_rows.back();
    }
}

// ---- Rows ----------------------------------------------------------------------------------

void TScrollBoxPodprograms::ShowProgram(CProgram* program) {
    // A null program leaves the rows already shown in place, because Clear is not reached.
    if (program == nullptr) {
        return;
    }
    Clear();
    m_program = program;
    StoreDerivedChamberTemperatures();
    // The rows are built with the widths their step numbers need.
    UpdateCellWidths(program->StepCount());
    // Rows are added without a layout per row; Realign runs once after the loop.
    m_batch = true;
    for (CPodprogram* step = program->GetFirstStep(); step != nullptr; step = step->GetNext()) {
        AddRow(step);
    }
    m_batch = false;
    Realign();
}

void TScrollBoxPodprograms::Clear() {
    // The editor goes first because it points into a row that is about to be destroyed.
    DiscardEditor();
    m_batch = true;
    while (!m_rows.empty()) {
        delete m_rows.back();
    }
    m_batch = false;
    m_program = nullptr;
    // With no program and no rows, the content is 0 by 0 and both scroll bars hide.
    Realign();
}

TPodprogram* TScrollBoxPodprograms::AddRow(CPodprogram* step) {
    if (step == nullptr) {
        return nullptr;
    }
    auto* row = new TPodprogram(this, step);
    m_rows.push_back(row);
    ++m_rowsGeneration;
    // Outside a batch, each add lays the list out at once, so the new row gets its place and the
    // scroll range grows.
    if (!m_batch) {
        Realign();
    }
    return row;
}

bool TScrollBoxPodprograms::RemoveRow(TPodprogram* row) {
    const auto found = std::find(m_rows.begin(), m_rows.end(), row);
    // An unknown or already removed row returns false and changes nothing.
    if (found == m_rows.end()) {
        return false;
    }
    m_rows.erase(found);
    // The row also leaves m_placed, so painting and hit tests cannot reach it even in a batch,
    // where no Realign follows.
    std::erase(m_placed, row);
    ++m_rowsGeneration;
    // Every pointer that may still name the row is cleared, because the row is on its way out.
    if (m_editorRow == row) {
        DiscardEditor();
    }
    if (m_focusRow == row) {
        m_focusRow = nullptr;
        m_focusCell = nullptr;
    }
    if (m_hotRow == row) {
        m_hotRow = nullptr;
        m_hotCell = nullptr;
        m_addButtonHot = false;
    }
    if (!m_batch) {
        Realign();
    }
    return true;
}

TPodprogram* TScrollBoxPodprograms::RowAt(int position) const {
    return position >= 0 && position < RowCount() ? m_rows[position] : nullptr;
}

TPodprogram* TScrollBoxPodprograms::RowOf(const CPodprogram* step) const {
    for (TPodprogram* row : m_rows) {
        if (row->Step() == step) {
            return row;
        }
    }
    return nullptr;
}

// Only rows that are selected are deselected, so rows that are already clear are not touched.
void TScrollBoxPodprograms::SelectOnly(TPodprogram* row) {
    for (TPodprogram* other : m_rows) {
        if (other != row && other->Selected()) {
            other->SetSelected(false);
        }
    }
    if (row != nullptr) {
        row->SetSelected(true);
    }
}

TPodprogram* TScrollBoxPodprograms::SelectedRow() const {
    for (TPodprogram* row : m_rows) {
        if (row->Selected()) {
            return row;
        }
    }
    return nullptr;
}

void TScrollBoxPodprograms::SetBarGraphMode(bool on) {
    if (on != m_barGraphMode) {
        m_barGraphMode = on;
        update();
    }
}

void TScrollBoxPodprograms::StoreDerivedChamberTemperatures() {
    if (m_program == nullptr) {
        return;
    }
    CProgramNodes* document = m_program->GetDocument();
    // The update bracket is used only when the program has a document.
    if (document != nullptr) {
        document->BeginUpdate();
    }
    for (CPodprogram* step = m_program->GetFirstStep(); step != nullptr; step = step->GetNext()) {
        if (step->GetEnd() == END_COOK_AND_HOLD) {
            step->EffectiveChamberT();
        }
    }
    if (document != nullptr) {
        document->EndUpdate();
    }
}

// ---- Layout and scrolling ------------------------------------------------------------------

void TScrollBoxPodprograms::Realign() {
    // A row stands at its step's place in the program, which differs from its place in the
    // sequence when its step was inserted before others.
    QHash<const CPodprogram*, int> places;
    // Walks the program to number each step by its zero-based place; for example, steps A, B, C
    // map to 0, 1, 2.
    if (m_program != nullptr) {
        int index = 0;
        for (const CPodprogram* step = m_program->GetFirstStep(); step != nullptr;
             step = step->GetNext()) {
            places.insert(step, index++);
        }
    }
    int contentHeight = 0;
    for (TPodprogram* row : m_rows) {
        const CPodprogram* step = row->Step();
        const auto place = places.constFind(step);
        // A row whose step is not in the map, for example when no program is shown, falls back to
        // the step's PreviousCount; a row with a null step goes to place 0.
        row->SetStepIndex(place != places.cend() ? *place
                          : step != nullptr      ? step->PreviousCount()
                                                 : 0);
        // The height covers the lowest placed row rather than the row count: rows at places 0 and
        // 3 give four rows' height.
        contentHeight = std::max(contentHeight, (row->StepIndex() + 1) * RowHeight);
    }
    // Height divided by RowHeight is the highest place plus one, which is the largest step number
    // shown. Widths settle here, before CellsRight is read below.
    UpdateCellWidths(contentHeight / RowHeight);
    int contentWidth = 0;
    for (const TPodprogram* row : m_rows) {
        contentWidth = std::max(contentWidth, row->CellsRight());
    }
    // m_placed is rebuilt from m_rows each time rather than patched.
    m_placed = m_rows;
    std::stable_sort(m_placed.begin(), m_placed.end(), ByStepIndex);
    // The rows count as contiguous only when the sorted places run 0, 1, 2 and so on; places 0, 1,
    // 3 or 0, 0 do not. paintEvent leaves the band to the rows only in the contiguous case.
    m_rowsContiguous = true;
    for (size_t i = 0; i < m_placed.size(); ++i) {
        m_rowsContiguous = m_rowsContiguous && m_placed[i]->StepIndex() == int(i);
    }
    m_content = QSize(contentWidth, contentHeight);
    UpdateScrollBars();
    PlaceEditor();
    update();
}

QRect TScrollBoxPodprograms::ClientRect() const {
    return QRect(QPoint(0, 0), m_client);
}

int TScrollBoxPodprograms::RowWidth() const {
    // Rows reach at least across the list, and as far as their cells go, so that a list
    // narrower than its cells scrolls sideways to them.
    return std::max(m_client.width(), m_content.width());
}

void TScrollBoxPodprograms::UpdateScrollBars() {
    const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int fullWidth = width();
    const int fullHeight = height();
    // Each bar can force the other: a horizontal bar takes height. For example, a 200 by 100
    // control with an extent of 16 and content of 210 by 95 needs no vertical bar at first, needs
    // a horizontal one because 210 > 200, and then 95 > 84 turns the vertical bar on.
    bool vertical = m_content.height() > fullHeight;
    const bool horizontal = m_content.width() > (vertical ? fullWidth - extent : fullWidth);
    if (horizontal && !vertical) {
        vertical = m_content.height() > fullHeight - extent;
    }
    // Clamped at zero for a control smaller than the bars.
    m_client = QSize(std::max(0, fullWidth - (vertical ? extent : 0)),
                     std::max(0, fullHeight - (horizontal ? extent : 0)));
    m_vertical->setGeometry(m_client.width(), 0, extent, m_client.height());
    m_horizontal->setGeometry(0, m_client.height(), m_client.width(), extent);
    m_corner->setGeometry(m_client.width(), m_client.height(), extent, extent);
    m_vertical->setVisible(vertical);
    m_horizontal->setVisible(horizontal);
    m_corner->setVisible(vertical && horizontal);
    // Range and page as the platform counts them: positions 0 .. content - page.
    m_horizontal->setPageStep(std::max(1, m_client.width()));
    // For example, content 300 wide in a client 200 wide gives the range 0 to 100 and a page of
    // 200.
    m_horizontal->setRange(0, std::max(0, m_content.width() - m_client.width()));
    m_vertical->setPageStep(std::max(1, m_client.height()));
    m_vertical->setRange(0, std::max(0, m_content.height() - m_client.height()));
    // setRange may have clamped the values, so the offsets are taken again from the bars.
    ApplyOffsets(-m_horizontal->value(), -m_vertical->value());
}

void TScrollBoxPodprograms::ScrollBarAction(QScrollBar* bar, int action, int lineStep,
                                            int pageStep) {
    // The slider has not taken the new position yet: value() is still the old one.
    const int position = bar->value();
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
        // Setting the slider position here overrides the step the bar was about to take, so a
        // vertical page is two rows and not the client height.
        bar->setSliderPosition(position + lineStep);
        break;
    case QAbstractSlider::SliderSingleStepSub:
        bar->setSliderPosition(position - lineStep);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        bar->setSliderPosition(position + pageStep);
        break;
    case QAbstractSlider::SliderPageStepSub:
        bar->setSliderPosition(position - pageStep);
        break;
    // A drag keeps the position the bar already chose.
    case QAbstractSlider::SliderMove:
        break;
    default:
        // Jumps to either end are not among the list's scroll requests.
        bar->setSliderPosition(position);
        break;
    }
}

// Offsets are negated bar values, so x = -30 puts the bar at 30. Signals are blocked so that the
// two setValue calls do not each move the rows; one ApplyOffsets follows with the values as the
// bars clamped them.
void TScrollBoxPodprograms::SetScrollOffsets(int x, int y) {
    {
        const QSignalBlocker blockHorizontal(m_horizontal);
        const QSignalBlocker blockVertical(m_vertical);
        m_horizontal->setValue(-x);
        m_vertical->setValue(-y);
    }
    ApplyOffsets(-m_horizontal->value(), -m_vertical->value());
}

void TScrollBoxPodprograms::ApplyOffsets(int x, int y) {
    // With the same offsets there is nothing to move, and the editor and hover stay as they are.
    if (x == m_offsetX && y == m_offsetY) {
        return;
    }
    const int dx = x - m_offsetX;
    const int dy = y - m_offsetY;
    m_offsetX = x;
    m_offsetY = y;
    if (isVisible()) {
        // What stays in view moves; only the uncovered strip is drawn.
        scroll(dx, dy, ClientRect());
    }
    // QWidget::scroll with a rectangle does not move child widgets, so the editor is placed again
    // by hand.
    PlaceEditor();
    // The pointer stays where it was; what lies under it moved.
    if (m_mousePos) {
        UpdateHot(*m_mousePos);
    }
}

void TScrollBoxPodprograms::ScrollRowIntoView(TPodprogram* row) {
    // Only vertically: the horizontal offset stays as it is.
    if (row != nullptr) {
        ScrollRectIntoView(RowRect(row), false);
    }
}

void TScrollBoxPodprograms::ScrollRectIntoView(const QRect& rect, bool horizontally) {
    int vertical = m_vertical->value();
    // The rect is in control coordinates, so a negative top lies above the view and the bar moves
    // by the overhang. For example, with a client 100 high, a row from 90 to 109 gives bottom + 1
    // = 110, so the bar goes up by 10.
    if (rect.top() < 0) {
        vertical += rect.top();
    } else if (rect.bottom() + 1 > m_client.height()) {
        vertical += rect.bottom() + 1 - m_client.height();
    }
    int horizontal = m_horizontal->value();
    if (horizontally) {
        if (rect.left() < 0) {
            horizontal += rect.left();
        } else if (rect.right() + 1 > m_client.width()) {
            horizontal += rect.right() + 1 - m_client.width();
        }
    }
    SetScrollOffsets(-horizontal, -vertical);
}

QRect TScrollBoxPodprograms::RowRect(const TPodprogram* row) const {
    return QRect(m_offsetX, StepRowTop(row->StepIndex(), m_offsetY), RowWidth(), RowHeight);
}

QRect TScrollBoxPodprograms::CellRect(const TPodprogram* row, const TPanelPodprogramu* cell) const {
    return cell->Rect().translated(RowRect(row).topLeft());
}

TPodprogram* TScrollBoxPodprograms::RowAtY(int y) const {
    // A y above the content's top has no row; without the y - m_offsetY < 0 test, integer division
    // would turn -5 / 20 into 0 and hit the first row.
    if (y < 0 || y >= m_client.height() || y - m_offsetY < 0) {
        return nullptr;
    }
    // For example, with offset -50 and a row height of 20, y 15 gives (15 + 50) / 20 = 3, the row
    // placed at 3 if there is one.
    const int index = (y - m_offsetY) / RowHeight;
    // m_placed is sorted by place, so a binary search finds the row; a gap in the places yields
    // null.
    const auto found = std::lower_bound(
        m_placed.begin(), m_placed.end(), index,
        [](const TPodprogram* row, int wanted) { return row->StepIndex() < wanted; });
    return found != m_placed.end() && (*found)->StepIndex() == index ? *found : nullptr;
}

TPodprogram* TScrollBoxPodprograms::RowNear(const TPodprogram* row, int delta) const {
    const auto found = std::find(m_placed.begin(), m_placed.end(), row);
    if (found == m_placed.end()) {
        return nullptr;
    }
    // Moves by position in m_placed, not by place number, so gaps are skipped; delta -1 from the
    // first row stays on the first.
    const int position =
        std::clamp(int(found - m_placed.begin()) + delta, 0, int(m_placed.size()) - 1);
    return m_placed[position];
}

void TScrollBoxPodprograms::RefreshRow(const TPodprogram* row) {
    if (row != nullptr) {
        // Only the part of the row inside the client area is invalidated.
        update(RowRect(row) & ClientRect());
    }
}

void TScrollBoxPodprograms::RowCellsReplaced(TPodprogram* row) {
    // Cells at indices from FixedCells().size() onward are value cells. The fixed cells before
    // them survive the replacement, so an editor, focus or hover on them is kept.
    const auto isValueCell = [row](const TPanelPodprogramu* cell) {
        return cell != nullptr && row->IndexOfCell(cell) >= int(FixedCells().size());
    };
    ++m_rowsGeneration;
    if (m_editorRow == row && isValueCell(m_editorCell)) {
        DiscardEditor();
    }
    if (m_focusRow == row && isValueCell(m_focusCell)) {
        m_focusCell = nullptr;
    }
    if (m_hotRow == row && isValueCell(m_hotCell)) {
        m_hotCell = nullptr;
        m_addButtonHot = false;
    }
}

void TScrollBoxPodprograms::RowCellsMoved(TPodprogram*) {
    // Any change to a row's cells can change the content width, so the whole list is laid out
    // again.
    Realign();
}

// ---- Painting ------------------------------------------------------------------------------

void TScrollBoxPodprograms::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect exposed = event->rect() & ClientRect();
    if (exposed.isEmpty()) {
        return;
    }
    // The background is lightened while Hot() holds.
    const QColor fill = Hot() ? Lighten(Color(), 25) : Color();
    // The rows cover their band whole; the list fills the rest.
    const int rowsTop = m_rowsContiguous ? m_offsetY : exposed.bottom() + 1;
    // When the rows are not contiguous the band is empty and lies below the exposed area, so the
    // first fill covers all of it and rows paint over the fill. For example, contiguous rows at
    // offset -10 with content 60 high leave only y 50 and below to fill.
    const int rowsBottom = m_rowsContiguous ? m_offsetY + m_content.height() : rowsTop;
    if (exposed.top() < rowsTop) {
        painter.fillRect(QRect(exposed.left(), exposed.top(), exposed.width(),
                               std::min(rowsTop, exposed.bottom() + 1) - exposed.top()),
                         fill);
    }
    if (exposed.bottom() >= rowsBottom) {
        const int top = std::max(rowsBottom, exposed.top());
        painter.fillRect(QRect(exposed.left(), top, exposed.width(), exposed.bottom() + 1 - top),
                         fill);
    }
    painter.setClipRect(exposed);
    painter.setFont(font());
    const bool focused = hasFocus();
    // With no focused row, the focus rectangle goes around the whole client area, inset by one
    // pixel.
    if (focused && m_focusRow == nullptr) {
        DrawFocusRect(painter, ClientRect().adjusted(1, 1, -1, -1), fill);
    }
    // These are the first and last places the exposed strip touches; for example, offset -30, row
    // height 20 and exposed 0 to 39 give places 1 to 3.
    const int first = (exposed.top() - m_offsetY) / RowHeight;
    const int last = (exposed.bottom() - m_offsetY) / RowHeight;
    auto row = std::lower_bound(
        m_placed.begin(), m_placed.end(), first,
        [](const TPodprogram* placed, int wanted) { return placed->StepIndex() < wanted; });
    for (; row != m_placed.end() && (*row)->StepIndex() <= last; ++row) {
        // Only the hot row gets its hot cell and add button. Focus shows only on the focus row
        // while the list has focus: on the row when no cell is focused, otherwise on the cell.
        SRowPaint state;
        const bool hot = *row == m_hotRow;
        const bool hasFocusTarget = focused && *row == m_focusRow;
        state.hot = hot;
        state.hotCell = hot ? m_hotCell : nullptr;
        state.addButtonHot = hot && m_addButtonHot;
        state.focused = hasFocusTarget && m_focusCell == nullptr;
        state.focusedCell = hasFocusTarget ? m_focusCell : nullptr;
        (*row)->Paint(painter, RowRect(*row), exposed, state);
    }
}

void TScrollBoxPodprograms::resizeEvent(QResizeEvent* event) {
    TMyPanel::resizeEvent(event);
    // A new size can show or hide bars and clamp their values, so the client area and offsets are
    // worked out again.
    UpdateScrollBars();
    PlaceEditor();
    update();
}

void TScrollBoxPodprograms::changeEvent(QEvent* event) {
    TMyPanel::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Texts and cached widths belong to the old font and are dropped. Widths are measured
        // again for the current digit count before every row lays out and Realign runs.
        m_texts.Clear();
        m_measuredWidths.clear();
        m_widths = TCellWidths(QFontMetrics(font()), m_stepNumberDigits);
        for (TPodprogram* row : m_rows) {
            row->Relayout();
        }
        Realign();
    }
}

void TScrollBoxPodprograms::UpdateCellWidths(int largestStepNumber) {
    // Two digits at least, so that the cells stay put for every usual program.
    const int digits = std::max(2, int(QString::number(largestStepNumber).size()));
    if (digits == m_stepNumberDigits) {
        return;
    }
    m_stepNumberDigits = digits;
    // Widths are cached per digit count, so a program growing past 99 steps and shrinking back
    // measures each count only once per font.
    auto measured = m_measuredWidths.constFind(digits);
    if (measured == m_measuredWidths.cend()) {
        measured = m_measuredWidths.insert(digits, TCellWidths(QFontMetrics(font()), digits));
    }
    // Equal widths leave every row's layout as it is.
    if (*measured == m_widths) {
        return;
    }
    m_widths = *measured;
    for (TPodprogram* row : m_rows) {
        row->Relayout();
    }
}

// ---- Mouse ---------------------------------------------------------------------------------

void TScrollBoxPodprograms::UpdateHot(const QPoint& pos) {
    m_mousePos = pos;
    TPodprogram* row = nullptr;
    TPanelPodprogramu* cell = nullptr;
    bool addButton = false;
    if (ClientRect().contains(pos)) {
        row = RowAtY(pos.y());
    }
    if (row != nullptr) {
        // A disabled cell takes no mouse: the pointer counts as over the row.
        cell = row->CellAtX(pos.x() - m_offsetX);
        if (cell != nullptr && !cell->IsEnabled()) {
            cell = nullptr;
        }
        // The add button counts as hot only while the pointer is inside its rectangle within the
        // cell.
        addButton = cell != nullptr && cell->ShowsAddButton(true) &&
                    TPanelPodprogramu::AddButtonRect(CellRect(row, cell)).contains(pos);
    }
    SetHot(row, cell, addButton);
}

void TScrollBoxPodprograms::SetHot(TPodprogram* row, TPanelPodprogramu* cell, bool addButton) {
    // An unchanged hover does nothing, so moves within one cell cost no repaint.
    if (row == m_hotRow && cell == m_hotCell && addButton == m_addButtonHot) {
        return;
    }
    TPodprogram* oldRow = m_hotRow;
    TPanelPodprogramu* oldCell = m_hotCell;
    m_hotRow = row;
    m_hotCell = cell;
    m_addButtonHot = addButton;
    // Cells hear of enter and leave only when the hot cell itself changes, not when only the add
    // button's state does.
    if (cell != oldCell) {
        if (oldCell != nullptr) {
            oldCell->MouseLeft();
        }
        if (cell != nullptr) {
            cell->MouseEntered();
        }
    }
    // RefreshRow ignores null, so a hover that starts or ends outside the rows repaints only one
    // row.
    RefreshRow(oldRow);
    RefreshRow(row);
}

void TScrollBoxPodprograms::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // Hover is brought up to date first, so m_hotCell below is the cell under this press.
    UpdateHot(pos);
    if (!ClientRect().contains(pos)) {
        return;
    }
    TPodprogram* row = RowAtY(pos.y());
    // A press below the rows focuses the list itself; a press on a row but outside any enabled
    // cell focuses the row.
    if (row == nullptr) {
        FocusCell(nullptr, nullptr);
        return;
    }
    TPanelPodprogramu* cell = m_hotRow == row ? m_hotCell : nullptr;
    if (cell == nullptr) {
        FocusCell(row, nullptr);
        return;
    }
    if (event->button() == Qt::LeftButton && m_addButtonHot) {
        // The add-bar-graph button is a flat button on the cell: it takes no focus.
        cell->AddBarGraph();
        RefreshRow(row);
        // Hover is taken again so that the button's state follows the cell after the bar graph was
        // added.
        UpdateHot(pos);
        return;
    }
    FocusCell(row, cell);
}

void TScrollBoxPodprograms::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    UpdateHot(pos);
    // A double click on the add button opens no editor; the press before it has already added the
    // bar graph.
    if (m_hotRow != nullptr && m_hotCell != nullptr && !m_addButtonHot) {
        OpenEditor(m_hotRow, m_hotCell);
    }
}

void TScrollBoxPodprograms::mouseMoveEvent(QMouseEvent* event) {
    UpdateHot(event->position().toPoint());
}

void TScrollBoxPodprograms::leaveEvent(QEvent* event) {
    TMyPanel::leaveEvent(event);
    // Forgetting the position stops ApplyOffsets from recomputing hover at a place the pointer has
    // left.
    m_mousePos.reset();
    SetHot(nullptr, nullptr, false);
}

void TScrollBoxPodprograms::wheelEvent(QWheelEvent* event) {
    event->accept();
    // One notch (120) moves 120 pixels.
    m_vertical->setValue(m_vertical->value() - event->angleDelta().y());
}

bool TScrollBoxPodprograms::eventFilter(QObject* watched, QEvent* event) {
    // The scroll bars belong to the list: the wheel over them scrolls the list as over it.
    if (event->type() == QEvent::Wheel && (watched == m_vertical || watched == m_horizontal)) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return TMyPanel::eventFilter(watched, event);
}
