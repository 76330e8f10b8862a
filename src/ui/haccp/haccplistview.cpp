/*
 * Adapts Qt table views to HACCP report lists and supplies the model behind one. SetUpHaccpList
 * gives each list fixed-height whole-row selection with no editing, and WheelToNeighbourRow makes
 * the wheel move the selection to the next selectable row instead of scrolling.
 * THaccpReportListModel keeps pointers to a document's reports in reverse document order and shows
 * date, time and program name per row, with marks, tooltips and an error colour taken from each
 * report's start and end. It also offers sample texts that let callers size the date and program
 * columns to their widest content.
 */
#include "haccp/haccplistview.h"

#include "haccp/haccp.h"
#include "haccp/haccpformat.h"
#include "haccp/haccptext.h"
#include "haccp/instants.h"
#include "imaging/builtinpictures.h"
#include "imaging/colors.h"
#include "widgets/uitext.h"

#include <QDate>
#include <QHeaderView>
#include <QLocale>
#include <QWheelEvent>
#include <algorithm>

// The event is always accepted, even when nothing moves, so the view never scrolls by the wheel.
// Vertical delta wins; a horizontal-only wheel is used as a fallback.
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
    // With several ranges selected, the lowest top is taken; e.g. ranges starting at rows 7 and 3
    // give row 3.
    for (const QItemSelectionRange& range : selection->selection()) {
        if (row < 0 || range.top() < row) {
            row = range.top();
        }
    }
    if (row < 0) {
        return;
    }
    // A negative delta (wheel turned toward the user) moves down one row, a positive one moves up.
    const int direction = delta < 0 ? 1 : -1;
    int next = row + direction;
    // Rows without ItemIsSelectable are skipped; e.g. going down from row 4 with row 5
    // unselectable lands on row 6. Running off either end leaves the selection unchanged.
    while (next >= 0 && next < model->rowCount() &&
           !(model->flags(model->index(next, 0)) & Qt::ItemIsSelectable)) {
        next += direction;
    }
    if (next < 0 || next >= model->rowCount()) {
        return;
    }
    const QModelIndex target = model->index(next, 0);
    // Only the first selected row is deselected, so other rows of an extended selection stay
    // selected alongside the new one.
    selection->select(model->index(row, 0),
                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    selection->setCurrentIndex(target, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    view.scrollTo(target);
}

// Rows keep a fixed height and the last column stretches, so the width left over after the date
// and time columns goes to the program column.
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

// Resets the model around the refill so views drop every old row. The locale is re-read so date
// texts follow the current UI language.
void THaccpReportListModel::Fill(const CHaccp& document) {
    beginResetModel();
    m_locale = UiLocale();
    m_reports.clear();
    m_impossibleStarts = 0;
    const int count = document.GetReportCount();
    m_reports.reserve(count);
    // Walks the document backwards: with three reports, rows 0, 1 and 2 hold reports 2, 1 and 0.
    for (int i = count - 1; i >= 0; --i) {
        CHaccpReport* report = document.GetReport(i);
        m_impossibleStarts += HasValidStart(report) ? 0 : 1;
        m_reports.push_back(report);
    }
    endResetModel();
}

void THaccpReportListModel::Clear() {
    beginResetModel();
    m_reports.clear();
    m_impossibleStarts = 0;
    endResetModel();
}

CHaccpReport* THaccpReportListModel::Report(int row) const {
    return row >= 0 && row < static_cast<int>(m_reports.size()) ? m_reports[row] : nullptr;
}

QString THaccpReportListModel::DateText(const CHaccpReport& report) const {
    return ReportDateText(report, m_locale);
}

// Returns texts for measuring the widest date: each impossible start's own text, plus the 28th of
// every month in the latest valid year, at least 2000. Month names and digit counts differ per
// month, so all twelve are tried.
std::vector<QString> THaccpReportListModel::WidestDateCandidates() const {
    std::vector<QString> texts;
    int latestYear = 2000;
    for (const CHaccpReport* report : m_reports) {
        if (HasValidStart(report)) {
            // Years are clamped to 9999 so the sample dates stay within four digits.
            latestYear = std::max(latestYear, std::min(report->GetYear(), 9999));
        } else {
            texts.push_back(DateText(*report));
        }
    }
    for (int month = 1; month <= 12; ++month) {
        // The 28th has two digits, like the longest days, and exists in every month.
        texts.push_back(m_locale.toString(QDate(latestYear, month, 28), QLocale::ShortFormat));
    }
    return texts;
}

// Collects up to 16 names whose byte length is within kSlack of the longest; e.g. a 20-byte
// longest name admits names of 16 bytes or more.
std::vector<QString> THaccpReportListModel::LongestProgramNames() const {
    constexpr size_t kSlack = 4; // bytes: letters of one name may be wider than another's
    constexpr size_t kMost = 16;
    size_t longest = 0;
    for (const CHaccpReport* report : m_reports) {
        longest = std::max(longest, report->GetProgramName().size());
    }
    std::vector<QString> names;
    for (const CHaccpReport* report : m_reports) {
        const std::string& name = report->GetProgramName();
        if (name.size() + kSlack >= longest && names.size() < kMost) {
            names.push_back(QString::fromUtf8(name));
        }
    }
    return names;
}

// Re-reads the locale and tells views that every header and cell may have new text; with no rows
// no cell range is signalled.
void THaccpReportListModel::TextsChanged() {
    m_locale = UiLocale();
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    if (!m_reports.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
}

int THaccpReportListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_reports.size());
}

int THaccpReportListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 3;
}

// Column 0 shows the date and column 1 the time, both right-aligned; column 2 shows the program
// name, left-aligned.
QVariant THaccpReportListModel::data(const QModelIndex& index, int role) const {
    const CHaccpReport* report = Report(index.row());
    if (report == nullptr) {
        return {};
    }
    const bool dateColumn = index.column() == 0;
    const bool programColumn = index.column() == 2;
    const int endKind = report->GetEndKind();
    switch (role) {
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (index.column() < 2 ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return DateText(*report);
        case 1:
            return ReportTimeText(*report);
        case 2:
            return QString::fromUtf8(report->GetProgramName());
        default:
            return {};
        }
    case Qt::DecorationRole: {
        // Marks: an impossible start beside the date, an error end or a missing end beside the
        // program.
        const QString mark = dateColumn ? StartMark(*report) : programColumn ? EndMark(*report)
                                                                             : QString();
        return mark.isEmpty() ? QVariant() : QVariant(BuiltinPicture(mark, 16));
    }
    case Qt::ToolTipRole:
        if (dateColumn) {
            return HasValidStart(report)
                       ? m_locale.toString(
                             QDate(report->GetYear(), report->GetMonth(), report->GetDay()),
                             QLocale::LongFormat)
                       : UiText(kTextImpossibleStart);
        }
        if (programColumn && !EndMark(*report).isEmpty()) {
            // End kind 3 means the run was stopped by an error; any other marked end means the end
            // record is missing.
            return UiText(endKind == 3 ? kTextEndStoppedByError : kTextNoEndRecord);
        }
        return {};
    case Qt::ForegroundRole:
        // Only error-stopped runs colour the program text, in a darkened error colour.
        if (programColumn && endKind == 3) {
            return QColor(Darken(kErrorColor, 25));
        }
        return {};
    default:
        return {};
    }
}

QVariant THaccpReportListModel::headerData(int section, Qt::Orientation orientation,
                                           int role) const {
    // Only the three horizontal sections carry captions; vertical headers are hidden anyway.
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

// Lists of this view allow extended selection, with 17-pixel rows and 70-pixel default columns.
THaccpListView::THaccpListView(QWidget* parent) : QTableView(parent) {
    SetUpHaccpList(*this, QAbstractItemView::ExtendedSelection, 17);
    setShowGrid(true);
    horizontalHeader()->setDefaultSectionSize(70);
}

void THaccpListView::wheelEvent(QWheelEvent* event) {
    WheelToNeighbourRow(*this, event);
}
