#pragma once

// The report list of the HACCP window: one row per report of the document, the file's last
// report first, with the start date, the start time and the program name.

#include <QAbstractTableModel>
#include <QTableView>
#include <cstdint>
#include <vector>

class CHaccp;
class CHaccpReport;
class QWheelEvent;

// The wheel over a HACCP list moves the selection: with a selected row, the row below (wheel
// turned towards the user) or above (turned away) becomes selected, focused and scrolled into
// view instead. Without a selected row nothing happens. The event is always taken.
void WheelToNeighbourRow(QTableView& view, QWheelEvent* event);

// Settings shared by the HACCP lists: whole rows selected in the given mode, read-only, rows of
// one fixed height, no row header, the last column filling the rest.
void SetUpHaccpList(QTableView& view, QAbstractItemView::SelectionMode mode, int rowHeight);

class THaccpReportListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Lists the document's reports, last first. Throws EConvertError, leaving the list empty,
    // when a report's start date or time is impossible.
    void Fill(const CHaccp& document);
    void Clear();
    // The report of a row, or null.
    CHaccpReport* Report(int row) const;
    // Asks the views to re-read the column captions from the catalogue.
    void TextsChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<CHaccpReport*> m_reports; // in row order
};

class THaccpListView : public QTableView {
    Q_OBJECT
public:
    explicit THaccpListView(QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
