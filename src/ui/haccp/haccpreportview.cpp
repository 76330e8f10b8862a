#include "haccp/haccpreportview.h"

#include "haccp/haccpformat.h"
#include "haccp/haccplistview.h"
#include "haccp/haccptext.h"
#include "haccp/recordrow.h"
#include "haccp/records.h"
#include "haccp/report.h"
#include "imaging/colors.h"
#include "widgets/mypanel.h"
#include "widgets/uitext.h"

#include <QPainter>
#include <QWheelEvent>

namespace {

enum EColumn { kTimeColumn, kOvenColumn, kCore1Column, kCore2Column, kInfoColumn, kColumnCount };

} // namespace

// ---- Model ---------------------------------------------------------------------------------

void THaccpRecordModel::SetReports(const std::vector<const CHaccpReport*>& reports) {
    beginResetModel();
    m_records.clear();
    size_t total = 0;
    for (const CHaccpReport* report : reports) {
        total += report->GetRecordCount();
    }
    m_records.reserve(total);
    for (const CHaccpReport* report : reports) {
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
    m_records.shrink_to_fit();
    endResetModel();
}

CHaccpZaznam* THaccpRecordModel::Record(int row) const {
    return row >= 0 && row < Count() ? m_records[row] : nullptr;
}

int THaccpRecordModel::RowOf(const CHaccpZaznam* record, int start) const {
    const int count = Count();
    if (count == 0) {
        return -1;
    }
    start = start >= 0 && start < count ? start : 0;
    for (int i = 0; i < count; ++i) {
        const int row = (start + i) % count;
        if (m_records[row] == record) {
            return row;
        }
    }
    return -1;
}

void THaccpRecordModel::TextsChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
}

int THaccpRecordModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

int THaccpRecordModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant THaccpRecordModel::data(const QModelIndex& index, int role) const {
    // The texts of the time and temperature cells; the delegate paints them in their boxes.
    const CHaccpZaznam* record = Record(index.row());
    if (record == nullptr || role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case kTimeColumn:
        return DayClockText(record->GetTime());
    case kOvenColumn:
    case kCore1Column:
    case kCore2Column:
        if (const auto* temperatures = dynamic_cast<const CHaccpZaznam_Teplota*>(record)) {
            const STemperatures values = TemperaturesOf(*temperatures);
            const int channel = index.column() - kOvenColumn;
            if (values.valid[channel]) {
                return TemperatureText(values.value[channel]);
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
    return QSize(60, THaccpReportView::kRowHeight);
}

void THaccpRecordDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    const auto* model = static_cast<const THaccpRecordModel*>(index.model());
    const CHaccpZaznam* record = model->Record(index.row());
    if (record == nullptr) {
        return;
    }
    const bool selected = option.state & QStyle::State_Selected;
    const QColor background =
        (option.state & QStyle::State_Enabled) ? m_view.RowBackground(selected) : QColor(Qt::gray);
    const QRect cell = option.rect;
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
        // The model gives a text only for the valid temperatures of temperature records; the
        // other cells stay plain.
        const QString text = index.data().toString();
        if (!text.isEmpty()) {
            PaintValueCell(*painter, cell, background, kChannelColors[index.column() - kOvenColumn],
                           text);
        }
        break;
    }
    case kInfoColumn: {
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
    setShowGrid(false);
    setItemDelegate(new THaccpRecordDelegate(*this));
}

const QString& THaccpReportView::EndText(int kind) const {
    static const QString kNone;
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
    return hasFocus() ? SelectionColor : kInactiveSelectionColor;
}

void THaccpReportView::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // The focus rectangle covers the whole current row (its bottom edge one pixel up).
    const QModelIndex current = currentIndex();
    if (!hasFocus() || !current.isValid()) {
        return;
    }
    const int top = rowViewportPosition(current.row());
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
