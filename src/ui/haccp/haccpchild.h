#pragma once

// The window of one HACCP record file: the report list on the left; on the right the
// information panel of the report shown, the record list and, under a splitter, the graph.
// Selecting reports fills the record list and the graph; selecting a record in either selects
// it in the other. The file is read once and never written. No report is left out: a notice
// above the lists counts the reports whose start date or time is impossible, which are listed
// as the file wrote them. The chosen reports go to paper, a PDF or a CSV file through the export
// and print commands of the lists' and the graph's context menu, which the frame's File menu
// offers too.

#include "app/childwindow.h"

#include <QHash>
#include <QList>
#include <memory>
#include <vector>

class CHaccp;
class CHaccpReport;
class CHaccpZaznam;
class QItemSelection;
class QAction;
class QLabel;
class QPrinter;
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

    // The reports the export and print commands use: those selected in the report list, or
    // every report of the file when none is; in file order.
    std::vector<const CHaccpReport*> ChosenReports() const;
    // Write the audit document of the chosen reports as a PDF file, or their records as CSV,
    // crash-safely, while a progress window offers to cancel. False when cancelled or when the
    // file could not be written (then `reason` says why and an existing file is unchanged);
    // the HACCP file itself is never written.
    bool WritePdf(const QString& path, QString* reason = nullptr);
    bool WriteCsv(const QString& path, QString* reason = nullptr);
    // Paints the audit document of the chosen reports on the printer, in the page range it
    // was given, while a progress window offers to cancel; a cancelled run is aborted.
    bool PrintOn(QPrinter& printer);

    // Export PDF..., Print preview..., Print... (Ctrl+P), Export CSV...
    QList<QAction*> FileActions() const override { return m_fileActions; }
    QAction* ExportPdfAction() const { return m_fileActions[0]; }
    QAction* PrintPreviewAction() const { return m_fileActions[1]; }
    QAction* PrintAction() const { return m_fileActions[2]; }
    QAction* ExportCsvAction() const { return m_fileActions[3]; }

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
    void BuildFileActions();
    void ApplyFileActionTexts();
    // The commands behind the actions: a file or print dialog first.
    void ExportPdf();
    void PrintPreview();
    void Print();
    void ExportCsv();
    // A save dialog for a file of this kind beside the HACCP file; empty when cancelled.
    QString AskExportFile(int filterText, const QString& extension);
    void ShowWriteError(const QString& path, const QString& reason);
    // True, with the reason, when `path` is the window's own HACCP file.
    bool RefuseOwnFile(const QString& path, QString* reason) const;
    void ApplyTexts();
    void LoadFile();
    void ShowReportInfo(const std::vector<const CHaccpReport*>& reports);
    // The captions of the information panel that differ for one report and for several.
    void SetInfoCaptions(bool several);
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
    QList<QAction*> m_fileActions;
    bool m_maximised = false;
    // The user placed the splitter between the record list and the graph (now or in an earlier
    // window): the window no longer shares the room out itself.
    bool m_grafSplitterPlaced = false;
    int m_shownReports = 0;
    // The report shown alone, whose place the record list keeps when another is selected.
    const CHaccpReport* m_placeReport = nullptr;
    QHash<const CHaccpReport*, SPlace> m_places;
};
