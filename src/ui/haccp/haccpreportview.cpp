/*
 * Flattens the records of one or more reports into a single row list, with a separator row before
 * each report's records when there are several. The model keeps the records in one vector and the
 * separators, sorted by row, in another, and maps rows to record positions and back by binary
 * search over the separators. The delegate paints each record cell from the model's texts and the
 * view's colours and end texts. The view paints the separators' names and the focus rectangle over
 * the finished table, and sizes the columns so that the information column takes what the others
 * leave.
 */
#include "haccp/haccpreportview.h"

#include "haccp/haccpformat.h"
#include "haccp/haccplistview.h"
#include "haccp/haccptext.h"
#include "haccp/recordrow.h"
#include "haccp/records.h"
#include "haccp/report.h"
#include "imaging/builtinpictures.h"
#include "imaging/colors.h"
#include "widgets/mypanel.h"
#include "widgets/uitext.h"

#include <QHeaderView>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace {

enum EColumn { kTimeColumn, kOvenColumn, kCore1Column, kCore2Column, kInfoColumn, kColumnCount };

// Separator rows: a band across the list with a line above it.
const QColor kSeparatorColor{0xE6, 0xEA, 0xF0};
const QColor kSeparatorLineColor{0xA8, 0xB4, 0xC2};

} // namespace

// ---- Model ---------------------------------------------------------------------------------

void THaccpRecordModel::SetReports(const std::vector<const CHaccpReport*>& reports) {
    // The reset is begun before the vectors are cleared so that no view reads rows that are being
    // removed; the locale is taken again at each fill, so dates follow the language in use.
    beginResetModel();
    m_locale = UiLocale();
    m_records.clear();
    m_separators.clear();
    m_reportCount = static_cast<int>(reports.size());
    // The total is counted first so that the records vector is reserved once and the push_backs
    // below do not reallocate.
    size_t total = 0;
    for (const CHaccpReport* report : reports) {
        total += report->GetRecordCount();
    }
    m_records.reserve(total);
    // A single report gets no separator rows, so its rows and record positions are the same
    // numbers.
    const bool separated = reports.size() > 1;
    if (separated) {
        m_separators.reserve(reports.size());
    }
    for (const CHaccpReport* report : reports) {
        if (separated) {
            // A separator's row is the number of rows already placed, records and separators
            // together. Reports of 3 and 2 records give separators at rows 0 and 4, records at
            // rows 1 to 3 and 5 to 6; the rows only grow, so the vector stays sorted, as
            // SeparatorsUpTo needs.
            m_separators.push_back(
                {static_cast<int>(m_records.size() + m_separators.size()), report});
        }
        const int count = report->GetRecordCount();
        for (int i = 0; i < count; ++i) {
            m_records.push_back(report->GetRecord(i));
        }
    }
    endResetModel();
}

void THaccpRecordModel::Clear() {
    beginResetModel();
    m_records.clear();
    // Besides emptying the vectors, their memory is released.
    m_records.shrink_to_fit();
    m_separators.clear();
    m_separators.shrink_to_fit();
    m_reportCount = 0;
    endResetModel();
}

int THaccpRecordModel::SeparatorsUpTo(int row) const {
    // upper_bound counts the separators whose row is at most the row. With separators at 0 and 4,
    // row 3 gives 1 and row 4 gives 2.
    return static_cast<int>(
        std::upper_bound(m_separators.begin(), m_separators.end(), row,
                         [](int r, const SSeparator& separator) { return r < separator.row; }) -
        m_separators.begin());
}

const CHaccpReport* THaccpRecordModel::SeparatorReport(int row) const {
    const int upTo = SeparatorsUpTo(row);
    // The row is a separator only if the last counted separator sits exactly on it.
    return upTo > 0 && m_separators[upTo - 1].row == row ? m_separators[upTo - 1].report : nullptr;
}

CHaccpZaznam* THaccpRecordModel::Record(int row) const {
    if (row < 0 || row >= rowCount() || SeparatorReport(row) != nullptr) {
        return nullptr;
    }
    // The record position is the row minus the separators at or before it: row 5 with separators
    // at 0 and 4 gives position 3, the first record of the second report.
    return m_records[row - SeparatorsUpTo(row)];
}

CHaccpZaznam* THaccpRecordModel::RecordAt(int index) const {
    return index >= 0 && index < Count() ? m_records[index] : nullptr;
}

int THaccpRecordModel::RowOfRecordAt(int index) const {
    if (index < 0 || index >= Count()) {
        return -1;
    }
    // Separator k stands before the records from position (its row - k) on.
    size_t low = 0;
    size_t high = m_separators.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (m_separators[middle].row - static_cast<int>(middle) <= index) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return index + static_cast<int>(low);
}

QString THaccpRecordModel::SeparatorText(const CHaccpReport& report) const {
    return ReportDateText(report, m_locale) + QStringLiteral("   ") + ReportTimeText(report) +
           QStringLiteral("   ") + QString::fromUtf8(report.GetProgramName());
}

int THaccpRecordModel::RowOf(const CHaccpZaznam* record, int start) const {
    const int count = rowCount();
    if (count == 0 || record == nullptr) {
        return -1;
    }
    // A start outside the rows falls back to row 0.
    start = start >= 0 && start < count ? start : 0;
    for (int i = 0; i < count; ++i) {
        // The scan wraps around: with 7 rows and start 5 it tries rows 5, 6, 0, ... 4; separator
        // rows never match, since Record gives null for them.
        const int row = (start + i) % count;
        if (Record(row) == record) {
            return row;
        }
    }
    return -1;
}

void THaccpRecordModel::TextsChanged() {
    m_locale = UiLocale();
    // The captions and every cell are reported as changed, so the views fetch them again in the
    // new language and date form.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    if (rowCount() > 0) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    }
}

int THaccpRecordModel::rowCount(const QModelIndex& parent) const {
    // One row per record plus one per separator.
    return parent.isValid() ? 0 : Count() + static_cast<int>(m_separators.size());
}

int THaccpRecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

Qt::ItemFlags THaccpRecordModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || SeparatorReport(index.row()) != nullptr) {
        // Separator rows get no flags, so they are neither enabled nor selectable.
        return Qt::NoItemFlags;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant THaccpRecordModel::data(const QModelIndex& index, int role) const {
    // The texts of the time and temperature cells, and of a separator in its first cell; the
    // delegate and the view paint them.
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (const CHaccpReport* report = SeparatorReport(index.row())) {
        // Only the first cell of a separator carries its text; the view draws it across the whole
        // row.
        return index.column() == kTimeColumn ? SeparatorText(*report) : QString();
    }
    const CHaccpZaznam* record = Record(index.row());
    if (record == nullptr) {
        return {};
    }
    switch (index.column()) {
    case kTimeColumn:
        return DurationText(record->GetTime());
    case kOvenColumn:
    case kCore1Column:
    case kCore2Column:
        if (const auto* temperatures = dynamic_cast<const CHaccpZaznam_Teplota*>(record)) {
            const SHaccpTemperatures values = temperatures->GetTemperatures();
            // The channel follows the column order: oven 0, core 1 1, core 2 2.
            const int channel = index.column() - kOvenColumn;
            // A valid value wins over an error flag on the same channel; neither gives an empty
            // text.
            if (values.valid[channel]) {
                return TemperatureText(values.value[channel]);
            }
            if (values.error[channel]) {
                return kProbeErrorText;
            }
        }
        return QString();
    default:
        return QString();
    }
}

QVariant THaccpRecordModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        // The captions are indexed by EColumn, so this array must keep the columns' order.
        static constexpr HaccpText kCaptions[kColumnCount] = {
            kTextRecordTime, kTextRecordOven, kTextRecordCore1, kTextRecordCore2, kTextRecordInfo};
        return UiText(kCaptions[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignLeft);
    }
    return {};
}

// ---- Delegate ------------------------------------------------------------------------------

THaccpRecordDelegate::THaccpRecordDelegate(THaccpReportView& view)
    : QStyledItemDelegate(&view), m_view(view) {}

QSize THaccpRecordDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    // Every cell asks for the same size, whatever its text.
    return QSize(60, THaccpReportView::kRowHeight);
}

void THaccpRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* model = static_cast<const THaccpRecordModel*>(index.model());
    if (model->SeparatorReport(index.row()) != nullptr) {
        // The band; the view writes the report's name across it.
        painter->fillRect(option.rect, kSeparatorColor);
        // A one-pixel line along the band's top edge.
        painter->fillRect(QRect(option.rect.left(), option.rect.top(), option.rect.width(), 1),
                          kSeparatorLineColor);
        return;
    }
    const CHaccpZaznam* record = model->Record(index.row());
    if (record == nullptr) {
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background =
        (option.state & QStyle::State_Enabled) ? m_view.RowBackground(selected) : QColor(Qt::gray);
    const QRect cell = option.rect;
    // The painter's state is saved because the font and render hint are changed for this cell
    // only.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setFont(option.font);
    painter->fillRect(cell, background);

    switch (index.column()) {
    case kTimeColumn:
        PaintValueCell(*painter, cell, background, kSilver, index.data().toString());
        break;
    case kOvenColumn:
    case kCore1Column:
    case kCore2Column: {
        // The model gives a text for the valid temperatures of temperature records and for a
        // probe's error, which is red; an absent probe's cell stays plain.
        const QString text = index.data().toString();
        const auto* temperatures = dynamic_cast<const CHaccpZaznam_Teplota*>(record);
        // The error flag is read from the record itself, so the red cell is painted from the
        // probe's state and the model's text is only its caption.
        if (temperatures != nullptr &&
            temperatures->GetTemperatures().error[index.column() - kOvenColumn]) {
            PaintProbeErrorCell(*painter, cell, background, text);
        } else if (!text.isEmpty()) {
            PaintValueCell(*painter, cell, background, kChannelColors[index.column() - kOvenColumn],
                           text);
        }
        break;
    }
    case kInfoColumn: {
        // Only end records get a text of their kind; other records pass an empty one.
        const auto* end = dynamic_cast<const CHaccpZaznam_Konec*>(record);
        PaintInformationCell(*painter, cell, background, selected, *record,
                             end ? m_view.EndText(end->GetEndKind()) : QString());
        break;
    }
    default:
        break;
    }
    painter->restore();
}

// ---- View ----------------------------------------------------------------------------------

THaccpReportView::THaccpReportView(QWidget* parent) : QTableView(parent) {
    SetUpHaccpList(*this, QAbstractItemView::SingleSelection, kRowHeight);
    // The last section does not stretch because FitInfoColumn sets the information column's width
    // itself.
    horizontalHeader()->setStretchLastSection(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setShowGrid(false);
    setItemDelegate(new THaccpRecordDelegate(*this));
}

const QString& THaccpReportView::EndText(int kind) const {
    static const QString kNone;
    // Kinds outside 0..3 get an empty static string, so the returned reference stays valid.
    return kind >= 0 && kind < 4 ? m_endTexts[kind] : kNone;
}

void THaccpReportView::SetEndText(int kind, const QString& text) {
    if (kind >= 0 && kind < 4) {
        m_endTexts[kind] = text;
    }
}

QColor THaccpReportView::RowBackground(bool selected) const {
    if (!selected) {
        return palette().color(QPalette::Base);
    }
    // A selected row keeps a distinct colour when the list loses focus.
    return hasFocus() ? SelectionColor : kInactiveSelectionColor;
}

void THaccpReportView::FitColumns() {
    const QFontMetrics metrics(font());
    const QFontMetrics header(horizontalHeader()->font());
    auto* records = qobject_cast<THaccpRecordModel*>(model());
    if (records == nullptr) {
        return;
    }
    // Room for the caption (with the header's margins) and for the widest text of the column:
    // a run of 100 hours, a five-digit temperature, a probe's "Err" in bold.
    QFont bold = font();
    bold.setBold(true);
    // The probe error text is measured in bold, as it is painted.
    const int err = QFontMetrics(bold).horizontalAdvance(kProbeErrorText);
    const int widest[kInfoColumn] = {
        metrics.horizontalAdvance(QStringLiteral("100:00:00")),
        std::max(metrics.horizontalAdvance(QStringLiteral("-888.8\u00B0C")), err),
        std::max(metrics.horizontalAdvance(QStringLiteral("-888.8\u00B0C")), err),
        std::max(metrics.horizontalAdvance(QStringLiteral("-888.8\u00B0C")), err)};
    for (int column = 0; column < kInfoColumn; ++column) {
        const QString caption = records->headerData(column, Qt::Horizontal).toString();
        // Each column is the widest of a floor (70 for the time, 60 for the others), its widest
        // text plus 14 and its caption plus 16; a caption of 80 pixels over 65-pixel temperatures
        // gives 96.
        const int width = std::max({column == kTimeColumn ? 70 : 60, widest[column] + 14,
                                    header.horizontalAdvance(caption) + 16});
        setColumnWidth(column, width);
    }
    FitInfoColumn();
}

void THaccpReportView::FitInfoColumn() {
    int used = 0;
    for (int column = 0; column < kInfoColumn; ++column) {
        used += columnWidth(column);
    }
    // With a 600-pixel viewport and 300 pixels used, the information column gets 300; with 500 it
    // still gets 300 and the list scrolls sideways.
    setColumnWidth(kInfoColumn, std::max(viewport()->width() - used, kInfoMinimumWidth));
}

bool THaccpReportView::viewportEvent(QEvent* event) {
    // The viewport also changes width when the vertical scroll bar comes or goes.
    if (event->type() == QEvent::Resize) {
        FitInfoColumn();
    }
    return QTableView::viewportEvent(event);
}

void THaccpReportView::paintEvent(QPaintEvent* event) {
    // The base class paints first, with the delegate's bands, so the separator texts are drawn
    // over them.
    QTableView::paintEvent(event);
    // The separator rows' texts run across the whole row: the report's marks, its date, time
    // and program.
    if (auto* records = qobject_cast<THaccpRecordModel*>(model())) {
        const int first = std::max(rowAt(0), 0);
        // rowAt gives -1 below the last row, then the last row is taken instead.
        int last = rowAt(viewport()->height() - 1);
        last = last < 0 ? records->rowCount() - 1 : last;
        QPainter painter(viewport());
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.setPen(Qt::black);
        for (int row = first; row <= last; ++row) {
            const CHaccpReport* report = records->SeparatorReport(row);
            if (report == nullptr) {
                continue;
            }
            const QRect band(0, rowViewportPosition(row), viewport()->width(), rowHeight(row));
            // The horizontal offset is taken off so the text scrolls with the columns.
            int x = band.left() + 6 - horizontalOffset();
            // Each non-empty mark takes a 16-pixel picture and moves the text 20 pixels right;
            // absent marks take no room.
            for (const QString& mark : {StartMark(*report), EndMark(*report)}) {
                if (!mark.isEmpty()) {
                    painter.drawImage(x, band.top() + (band.height() - 16) / 2,
                                      BuiltinPicture(mark, 16));
                    x += 20;
                }
            }
            painter.drawText(QRect(x, band.top(), band.width() - x, band.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, records->SeparatorText(*report));
        }
    }
    // The focus rectangle covers the whole current row (its bottom edge one pixel up).
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid()) {
        return;
    }
    const int top = rowViewportPosition(current.row());
    // A row wholly above or below the viewport gets no focus rectangle.
    if (top < -kRowHeight || top > viewport()->height()) {
        return;
    }
    QPainter painter(viewport());
    const QRect row(0, top, viewport()->width(), rowHeight(current.row()) - 1);
    DrawFocusRect(painter, row, RowBackground(selectionModel()->isSelected(current)));
}

void THaccpReportView::wheelEvent(QWheelEvent* event) {
    WheelToNeighbourRow(*this, event);
}
