#pragma once

// The window of one HACCP record file: the report list on the left; on the right the
// information panel of the report shown, the record list and, under a splitter, the graph.
// Selecting reports fills the record list and the graph; selecting a record in either selects
// it in the other. The file is read once and never written. No report is left out: a notice
// above the lists counts the reports whose start date or time is impossible, which are listed
// as the file wrote them.

#include "app/childwindow.h"

#include <QHash>
#include <memory>

class CHaccp;
class CHaccpReport;
class CHaccpZaznam;
class QItemSelection;
class QLabel;
class QSplitter;
class QWidget;
class THaccpGraf;
class THaccpListView;
class THaccpRecordModel;
class THaccpReportListModel;
class THaccpReportView;

// Refills the graph from the record list as the window does on showing reports: every record
// in order, the data range from the earliest to the latest instant (0 .. 0 for no records) and
// the view fitted to it, the value range from 0 to a round value a little above the highest
// valid temperature or set chamber temperature (ValueAxisTop; -1000 when there is none), and a
// time axis of days and times of day when several reports are shown.
void FillGraf(THaccpGraf& graf, const THaccpRecordModel& records);

class THaccpChild : public TChildWindow {
    Q_OBJECT
public:
    // Builds the window and reads the file. A file that cannot be read (missing, a folder,
    // unreadable) or that holds no HACCP report ends the creation: throws std::runtime_error
    // whose message names the file and the reason; nothing is left behind.
    THaccpChild(const QString& fileName, TChildHost& host);
    // Empties the lists and the graph before the document goes.
    ~THaccpChild() override;

    const CHaccp& Document() const { return *m_document; }
    THaccpListView* ReportList() const { return m_lvHaccp; }
    THaccpReportListModel* ReportListModel() const { return m_reportModel; }
    THaccpReportView* RecordList() const { return m_lvHaccpReport; }
    THaccpRecordModel* RecordModel() const { return m_recordModel; }
    THaccpGraf* Graf() const { return m_graf; }
    QLabel* ProgramNameLabel() const { return m_lblProgramName; }
    QLabel* ConsumptionLabel() const { return m_lblConsumption; }
    QLabel* VerdaroLabel() const { return m_lblVerdaro; }
    QLabel* CookingTimeLabel() const { return m_lblCookingTime; }
    QLabel* EndStatusLabel() const { return m_lblEndStatus; }
    // The caption labels of the information panel, top to bottom.
    QList<QLabel*> InfoCaptions() const;
    // The notice above the lists (hidden when every report's start is possible) and its text.
    QWidget* Notice() const { return m_notice; }
    QLabel* NoticeLabel() const { return m_lblNotice; }
    QSplitter* RecordsAndGrafSplitter() const { return m_sptHaccpGraf; }

    // The report list's selection changed: shows every selected report, in file order.
    void lvHaccpSelectItem();
    // A record row became selected: the graph selects its record.
    void lvHaccpReportSelectItem(const QItemSelection& selected);
    // The graph picked a record: its row is selected and scrolled into view.
    void HaccpGrafOnSelectZaznam(THaccpGraf* sender, CHaccpZaznam* record, bool selected);

protected:
    void LanguageChanged() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where the record list stood for a report: its selected row and its scroll position.
    struct SPlace {
        int row = -1;
        int scroll = 0;
    };

    void BuildControls();
    void ApplyTexts();
    void LoadFile();
    void ShowReportInfo(const std::vector<const CHaccpReport*>& reports);
    void FitReportColumns();
    void RememberPlace();
    void RestorePlace();
    void RestoreSplitters();
    void TearDown();

    std::unique_ptr<CHaccp> m_document;
    THaccpReportListModel* m_reportModel = nullptr;
    THaccpRecordModel* m_recordModel = nullptr;
    THaccpListView* m_lvHaccp = nullptr;
    QSplitter* m_splitter1 = nullptr;
    QWidget* m_pnlHaccpReport = nullptr;
    QWidget* m_pnlInfo = nullptr;
    QLabel* m_lblProgramNameCaption = nullptr;
    QLabel* m_lblConsumptionCaption = nullptr;
    QLabel* m_lblVerdaroCaption = nullptr;
    QLabel* m_lblCookingTimeCaption = nullptr;
    QLabel* m_lblProgramName = nullptr;
    QLabel* m_lblConsumption = nullptr;
    QLabel* m_lblVerdaro = nullptr;
    QLabel* m_lblCookingTime = nullptr;
    QLabel* m_lblEndMark = nullptr;
    QLabel* m_lblEndStatus = nullptr;
    QWidget* m_notice = nullptr;
    QLabel* m_lblNotice = nullptr;
    THaccpReportView* m_lvHaccpReport = nullptr;
    QSplitter* m_sptHaccpGraf = nullptr;
    QWidget* m_pnlHaccpGraf = nullptr;
    THaccpGraf* m_graf = nullptr;
    bool m_maximised = false;
    // The user placed the splitter between the record list and the graph (now or in an earlier
    // window): the window no longer shares the room out itself.
    bool m_grafSplitterPlaced = false;
    int m_shownReports = 0;
    // The report shown alone, whose place the record list keeps when another is selected.
    const CHaccpReport* m_placeReport = nullptr;
    QHash<const CHaccpReport*, SPlace> m_places;
};
