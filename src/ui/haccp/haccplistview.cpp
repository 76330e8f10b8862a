#include "haccp/haccplistview.h"

#include "haccp/haccp.h"
#include "haccp/haccpformat.h"
#include "haccp/haccptext.h"
#include "haccp/instants.h"
#include "widgets/uitext.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QWheelEvent>

void WheelToNeighbourRow(QTableView& view, QWheelEvent* event) {
    event->accept();
    QItemSelectionModel* selection = view.selectionModel();
    QAbstractItemModel* model = view.model();
    if (selection == nullptr || model == nullptr) {
        return;
    }
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    if (delta == 0) {
        return;
    }
    // The selected row is the first selected one, as the list reports it.
    int row = -1;
    for (const QItemSelectionRange& range : selection->selection()) {
        if (row < 0 || range.top() < row) {
            row = range.top();
        }
    }
    if (row < 0) {
        return;
    }
    const int next = delta < 0 ? row + 1 : row - 1;
    if (next < 0 || next >= model->rowCount()) {
        return;
    }
    const QModelIndex target = model->index(next, 0);
    selection->select(model->index(row, 0),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    selection->setCurrentIndex(target, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.scrollTo(target);
}

void SetUpHaccpList(QTableView& view, QAbstractItemView::SelectionMode mode, int rowHeight) {
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(mode);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    view.setTabKeyNavigation(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(rowHeight);
    view.horizontalHeader()->setStretchLastSection(true);
    view.horizontalHeader()->setHighlightSections(false);
}

void THaccpReportListModel::Fill(const CHaccp& document) {
    beginResetModel();
    m_reports.clear();
    try {
        const int count = document.GetReportCount();
        m_reports.reserve(count);
        for (int i = count - 1; i >= 0; --i) {
            CHaccpReport* report = document.GetReport(i);
            // An impossible date or time ends the filling here, as the date column cannot show it.
            StartSeconds(report);
            m_reports.push_back(report);
        }
    } catch (...) {
        m_reports.clear();
        endResetModel();
        throw;
    }
    endResetModel();
}

void THaccpReportListModel::Clear() {
    beginResetModel();
    m_reports.clear();
    endResetModel();
}

CHaccpReport* THaccpReportListModel::Report(int row) const {
    return row >= 0 && row < static_cast<int>(m_reports.size()) ? m_reports[row] : nullptr;
}

void THaccpReportListModel::TextsChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int THaccpReportListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_reports.size());
}

int THaccpReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

QVariant THaccpReportListModel::data(const QModelIndex& index, int role) const {
    const CHaccpReport* report = Report(index.row());
    if (report == nullptr) {
        return {};
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() < 2 ? Qt::AlignRight : Qt::AlignLeft));
    }
    if (role != Qt::DisplayRole) {
        return {};
    }
    switch (index.column()) {
    case 0:
        return QLocale::system().toString(
            QDate(report->GetYear(), report->GetMonth(), report->GetDay()), QLocale::ShortFormat);
    case 1:
        return QString::asprintf("%d:%2.2d:%2.2d", report->GetHour(), report->GetMinute(),
                                 report->GetSecond());
    case 2:
        return QString::fromUtf8(report->GetProgramName());
    default:
        return {};
    }
}

QVariant THaccpReportListModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section > 2) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        static constexpr HaccpText kCaptions[] = {kTextReportDate, kTextReportTime,
                                                  kTextReportProgram};
        return UiText(kCaptions[section]);
    }
    if (role == Qt::TextAlignmentRole) {
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (section < 2 ? Qt::AlignRight : Qt::AlignLeft));
    }
    return {};
}

THaccpListView::THaccpListView(QWidget* parent) : QTableView(parent) {
    SetUpHaccpList(*this, QAbstractItemView::ExtendedSelection, 17);
    setShowGrid(true);
    horizontalHeader()->setDefaultSectionSize(70);
}

void THaccpListView::wheelEvent(QWheelEvent* event) {
    WheelToNeighbourRow(*this, event);
}
