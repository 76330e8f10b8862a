#pragma once

// The record list of the HACCP window: one row per record of the reports shown, drawn as
// coloured cell boxes with pictures (time, oven, core 1 and core 2 temperatures, information).
// With several reports shown, each one's records follow a separator row that names it (date,
// time and program). A probe's "Err" is shown in red; an absent probe ("---") leaves its cell
// plain.

#include <QAbstractTableModel>
#include <QLocale>
#include <QStyledItemDelegate>
#include <QTableView>
#include <vector>

class CHaccpReport;
class CHaccpZaznam;
class THaccpReportView;

class THaccpRecordModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the rows by the records of the reports, report after report, in one reset; with
    // more than one report, a separator row comes before each report's records.
    void SetReports(const std::vector<const CHaccpReport*>& reports);
    void Clear();
    // The number of records (rows without the separators).
    int Count() const { return static_cast<int>(m_records.size()); }
    // The number of reports shown.
    int ReportCount() const { return m_reportCount; }
    // The record of a row, or null (also for a separator row).
    CHaccpZaznam* Record(int row) const;
    // The record at a position among the records (separators not counted), or null.
    CHaccpZaznam* RecordAt(int index) const;
    // The row of the record at a position among the records, or -1.
    int RowOfRecordAt(int index) const;
    // The report a separator row names, or null for any other row.
    const CHaccpReport* SeparatorReport(int row) const;
    // The text of a separator row: the report's date and time and its program.
    QString SeparatorText(const CHaccpReport& report) const;
    // The first row of the record searching from `start` (wrapping around), or -1.
    int RowOf(const CHaccpZaznam* record, int start = 0) const;
    void TextsChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Separator rows can be neither selected nor reached with the keys.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct SSeparator {
        int row;
        const CHaccpReport* report;
    };
    // The number of separator rows at or before the row.
    int SeparatorsUpTo(int row) const;

    std::vector<CHaccpZaznam*> m_records;
    std::vector<SSeparator> m_separators; // by row
    int m_reportCount = 0;
    QLocale m_locale;
};

// Paints every cell of a record row: the row background, the cell box and its content.
class THaccpRecordDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit THaccpRecordDelegate(THaccpReportView& view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    THaccpReportView& m_view;
};

class THaccpReportView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kPictureSize = 20;

    explicit THaccpReportView(QWidget* parent = nullptr);

    // The text of an end record of kind 0..3 ("Stopped", "Finished by program", ...).
    const QString& EndText(int kind) const;
    void SetEndText(int kind, const QString& text);

    // The background of a row: the selection colour (focused list) or the inactive selection
    // colour when selected, grey when disabled, otherwise the list's colour.
    QColor RowBackground(bool selected) const;

    // The columns wide enough for their captions and their widest texts in the view's font;
    // the information column takes the rest, but never less than a set-values row needs (the
    // list scrolls sideways instead of cutting it).
    void FitColumns();
    static constexpr int kInfoMinimumWidth = 300;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FitInfoColumn();

    QString m_endTexts[4];
};
