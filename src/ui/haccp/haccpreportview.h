#pragma once

// The record list of the HACCP window: one row per record of the reports shown, drawn as
// coloured cell boxes with pictures (time, oven, core 1 and core 2 temperatures, information).

#include <QAbstractTableModel>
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

    // Replaces the rows by the records of the reports, report after report, in one reset.
    void SetReports(const std::vector<const CHaccpReport*>& reports);
    void Clear();
    int Count() const { return static_cast<int>(m_records.size()); }
    // The record of a row, or null.
    CHaccpZaznam* Record(int row) const;
    // The first row of the record searching from `start` (wrapping around), or -1.
    int RowOf(const CHaccpZaznam* record, int start = 0) const;
    void TextsChanged();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<CHaccpZaznam*> m_records;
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QString m_endTexts[4];
};
