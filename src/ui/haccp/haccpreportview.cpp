#include "haccp/haccpreportview.h"

#include "haccp/haccpformat.h"
#include "haccp/haccplistview.h"
#include "haccp/haccptext.h"
#include "haccp/records.h"
#include "haccp/report.h"
#include "haccp/setvalues.h"
#include "imaging/builtinpictures.h"
#include "model/limits.h"
#include "imaging/colors.h"
#include "widgets/mypanel.h"
#include "widgets/uitext.h"

#include <QPainter>
#include <QWheelEvent>

namespace {

enum EColumn { kTimeColumn, kOvenColumn, kCore1Column, kCore2Column, kInfoColumn, kColumnCount };

// A cell box: from the cell's left edge + 1 to its right edge, from the row's top to its
// bottom - 1, corners cut by 5 x 5 ellipses.
void DrawCellBox(QPainter& painter, const QRect& cell, const QColor& fill, const QColor& outline) {
    DrawRoundBox(painter, QRect(cell.left() + 1, cell.top(), cell.width() - 1, cell.height() - 1),
                 outline, fill);
}

// Time and temperature cells: the colour lightened by 50 % and mixed half and half with the
// row, outlined with the colour darkened by 30 %; the text right-aligned 5 pixels from the edge.
void PaintValueCell(QPainter& painter, const QRect& cell, const QColor& background,
                    const QColor& color, const QString& text) {
    DrawCellBox(painter, cell, Mix(Lighten(color, 50), background, 50), Darken(color, 30));
    painter.setPen(Qt::black);
    painter.drawText(QRect(cell.left(), cell.top(), cell.width() - 5, cell.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
}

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
    case kInfoColumn:
        PaintInformation(*painter, cell, background, selected, record);
        break;
    default:
        break;
    }
    painter->restore();
}

void THaccpRecordDelegate::PaintInformation(QPainter& painter, const QRect& cell,
                                            const QColor& background, bool selected,
                                            const CHaccpZaznam* record) const {
    // The information box is the colour itself, mixed half and half with the selection colour
    // on a selected row, outlined with the colour darkened by 50 %.
    auto box = [&](const QColor& color) {
        DrawCellBox(painter, cell, selected ? Mix(color, background, 50) : color,
                    Darken(color, 50));
    };
    const int size = THaccpReportView::kPictureSize;
    const int pictureTop = cell.top() + (cell.height() - size) / 2;
    if (const auto* door = dynamic_cast<const CHaccpZaznam_Dvere*>(record)) {
        box(kEventColor);
        painter.drawImage(cell.left() + 5, pictureTop,
                          BuiltinPicture(door->GetOpen() ? QStringLiteral("DOOR_OPEN")
                                                         : QStringLiteral("DOOR_CLOSE"),
                                         size));
    } else if (const auto* end = dynamic_cast<const CHaccpZaznam_Konec*>(record)) {
        box(kEventColor);
        painter.setPen(Qt::black);
        painter.drawText(QRect(cell.left() + 5, cell.top(), cell.width() - 5, cell.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, m_view.EndText(end->GetEndKind()));
    } else if (dynamic_cast<const CHaccpZaznam_NastaveneHodnoty*>(record)) {
        box(kSetValuesColor);
        PaintSetValues(painter, cell, record);
    }
}

void THaccpRecordDelegate::PaintSetValues(QPainter& painter, const QRect& cell,
                                          const CHaccpZaznam* record) const {
    const auto* values = static_cast<const CHaccpZaznam_NastaveneHodnoty*>(record);
    const int size = THaccpReportView::kPictureSize;
    const int pictureTop = cell.top() + (cell.height() - size) / 2;
    int x = cell.left();
    auto picture = [&](const QString& name) {
        painter.drawImage(x, pictureTop, BuiltinPicture(name, size));
        x += size;
    };
    // A section: separator, picture, and (unless it is the last one) its text in a fixed slot.
    auto section = [&](const QString& name, const QString* text) {
        x += 5;
        painter.setPen(kSilver);
        painter.drawLine(x, cell.top(), x, cell.bottom() - 1);
        x += 5;
        picture(name);
        if (text != nullptr) {
            x += 5;
            painter.setPen(Qt::black);
            painter.drawText(QRect(x, cell.top(), 1000, cell.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, *text);
            x += 35;
        }
    };

    const SShownSetValues shown = ShownSetValues(values->GetTermination());
    if (shown.mode) {
        switch (values->GetMode()) {
        case HOT_AIR:
            x += 5;
            picture(QStringLiteral("HOT_AIR"));
            break;
        case COMBI: {
            x += 5;
            picture(QStringLiteral("COMBI"));
            const QString humidity = QString::number(values->GetHumidity());
            section(QStringLiteral("HUMIDITY"), &humidity);
            break;
        }
        case STEAM:
            x += 5;
            picture(QStringLiteral("STEAM"));
            break;
        default:
            break;
        }
    }
    if (shown.duration) {
        const QString text = DayClockText(values->GetDuration());
        section(QStringLiteral("TIME"), &text);
    }
    if (shown.coreTemp) {
        const QString text = TemperatureText(values->GetCoreTemp());
        section(QStringLiteral("CORE_PROBE"), &text);
    }
    if (shown.chamberTemp) {
        const QString text = TemperatureText(values->GetChamberTemp());
        section(QStringLiteral("TEMPERATURE"), &text);
    }
    if (shown.deltaT) {
        const QString text = TemperatureText(values->GetDeltaT());
        section(QStringLiteral("DELTA_T"), &text);
    }
    const uint8_t fan = values->GetFanSpeed();
    section(fan >= 1 && fan <= 5 ? QStringLiteral("FAN_SPEED_%1").arg(fan)
                                 : QStringLiteral("FAN_SPEED_0"),
            nullptr);
    if (values->GetFlap()) {
        picture(QStringLiteral("FLAP"));
        x += 5;
    }
    if (values->GetHalfEnergy()) {
        picture(QStringLiteral("E_HALF"));
        x += 5;
    }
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
