#pragma once

// The report list of the HACCP window: one row per report of the document, the file's last
// report first, with the start date, the start time and the program name. Nothing of a report
// is hidden: a start date or time that is no calendar date or time of day is shown as the file
// wrote it, with a warning mark; a run that ended by an error or has no end record is marked.

#include <QAbstractTableModel>
#include <QLocale>
#include <QTableView>
#include <cstdint>
#include <vector>

class CHaccp;
class CHaccpReport;
class QWheelEvent;

// The wheel over a HACCP list moves the selection: with a selected row, the row below (wheel
// turned towards the user) or above (turned away) becomes selected, focused and scrolled into
// view instead; rows that cannot be selected (separators) are passed over. Without a selected
// row nothing happens. The event is always taken.
void WheelToNeighbourRow(QTableView& view, QWheelEvent* event);

// Settings shared by the HACCP lists: whole rows selected in the given mode, read-only, rows of
// one fixed height, no row header, the last column filling the rest.
void SetUpHaccpList(QTableView& view, QAbstractItemView::SelectionMode mode, int rowHeight);

class THaccpReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Lists the document's reports, last first.
    void Fill(const CHaccp& document);
    void Clear();
    // The report of a row, or null.
    CHaccpReport* Report(int row) const;
    // The number of reports whose start date or time is impossible.
    int ImpossibleStartCount() const { return m_impossibleStarts; }
    // The texts of the date column: the date in the short form of the language in use, or the
    // date as the file wrote it ("Feb 30 2009") when it is no calendar date.
    QString DateText(const CHaccpReport& report) const;
    // The widest date text of the list, for the column's width: the dates written as the file
    // wrote them, and one date of every month of the latest year (the short form of a date
    // varies in width only with its month name).
    std::vector<QString> WidestDateCandidates() const;
    // The program names most likely the widest, for the list's first width: the longest ones
    // in bytes (at most a few, without measuring every name of a large file).
    std::vector<QString> LongestProgramNames() const;
    // Asks the views to re-read the column captions from the catalogue and to show the dates
    // in the form of the language in use.
    void TextsChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<CHaccpReport*> m_reports; // in row order
    int m_impossibleStarts = 0;
    QLocale m_locale;
};

class THaccpListView : public QTableView {
    Q_OBJECT
public:
    explicit THaccpListView(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
