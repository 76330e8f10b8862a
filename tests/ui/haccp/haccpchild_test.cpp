/*
 * Drives THaccpChild, the window over one HACCP file, through its report list, record list,
 * information panel and graph, then through its PDF, print and CSV exports. Each test writes
 * sample text to oven.haccp in a temporary directory and opens the window at 1000 by 700 with
 * pending events processed, so list widths and the plot area are settled before tests read them.
 * Selections go through the views' selection models, and wheel and context-menu events are sent
 * straight to the widgets, so no real mouse is needed. The language loader is reset around every
 * test, so captions compare against the built-in English texts unless a test loads a language.
 */
#include "haccp/haccp.h"
#include "haccp/haccpchild.h"
#include "haccp/haccpcsv.h"
#include "haccp/haccpformat.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccplistview.h"
#include "haccp/haccpreportview.h"
#include "haccp/instants.h"
#include "haccp/papersize.h"
#include "haccp/records.h"
#include "haccp/report.h"
#include "haccpsample.h"
#include "imaging/colors.h"
#include "lang/language.h"
#include "pdftext.h"
#include "testfiles.h"
#include "ui/qtprint.h"
#include "ui/testchildhost.h"
#include "imaging/colors.h"
#include "widgets/uitext.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// Three runs of one day, in file order: a roast with a door opening, a bread stopped by the
// user, and a fish whose oven and core 2 probes read nothing.
const std::string kThreeReports =
    std::string(kTwoHaccpReports) +
    "HACCP data report\r\n"
    "Date:Mar 15 2009\r\n"
    "Time:09:00:00\r\n"
    "Program name:Fish\r\n"
    "0:00:00  Termination by=injection Mode=combi Humidity=80% Time=0:10:00 Fan speed=2\r\n"
    "0:05:00  ---\xC2\xB0"
    "C 45.0\xC2\xB0"
    "C Err\xC2\xB0"
    "C\r\n"
    "0:10:00  Stopped\r\n"
    "Energy consumption:1.5kWh\r\n"
    "Cooking in Verdaro:5%\r\n";

// Builds one temperature record line: the seconds split into h:mm:ss, so 3725 gives 1:02:05, then
// the oven and core values to one decimal, each with its unit, ended by a carriage return and line
// feed.
std::string TemperatureLine(int seconds, double oven, double core) {
    char line[128];
    std::snprintf(line, sizeof line,
                  "%d:%02d:%02d  %.1f\xC2\xB0"
                  "C %.1f\xC2\xB0"
                  "C\r\n",
                  seconds / 3600, seconds / 60 % 60, seconds % 60, oven, core);
    return line;
}

// One report of `count` temperature records a minute apart.
std::string LongReport(const char* date, const char* time, int count) {
    // The header lines end in a bare line feed while TemperatureLine ends its lines in carriage
    // return and line feed, so one report mixes both; no end record, energy or share line follows
    // the records.
    std::string text =
        std::string("HACCP data report\nDate:") + date + "\nTime:" + time + "\nProgram name:Long\n";
    for (int i = 0; i < count; ++i) {
        // Record i lies i minutes after the start, with the oven cycling through 100 to 149 and
        // core 1 rising by 0.1 a minute, so 300 records span 299 minutes and 61 records exactly
        // one hour.
        text += TemperatureLine(i * 60, 100 + i % 50, 20 + i * 0.1);
    }
    return text;
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Both pane sizes as one text such as "100 400", the form the host's setting is compared in;
// value() gives 0 for a pane that is not there.
QString SizesOf(const QSplitter* splitter) {
    const QList<int> sizes = splitter->sizes();
    return QStringLiteral("%1 %2").arg(sizes.value(0)).arg(sizes.value(1));
}

// Gives each test a temporary directory for the HACCP file and its exports and a host that the
// window stores its settings in; the static helpers read and change selections through the views'
// models, as a user's clicks would.
class HaccpChildTest : public ::testing::Test {
protected:
    // Resetting the loader and registering the built-in texts before each test, and resetting
    // again after it, keeps a language loaded by one test from changing the captions another test
    // compares.
    void SetUp() override {
        CLanguageLoader::Instance().Reset();
        RegisterBuiltinTexts();
    }
    void TearDown() override { CLanguageLoader::Instance().Reset(); }

    // A window on its own, laid out at a fixed size.
    std::unique_ptr<THaccpChild> Open(const std::string& text) {
        // Every call writes the same file name, so a second Open in one test overwrites the file
        // the earlier window was read from.
        const std::string path = m_app.file("oven.haccp");
        WriteText(path, text);
        auto child = std::make_unique<THaccpChild>(Q(path), m_host);
        // A fixed size keeps the column widths and plot area, which tests derive their points
        // from, the same on every run.
        child->resize(1000, 700);
        child->show();
        // Processing pending events lets the shown window finish its layout before the test reads
        // its geometry.
        QCoreApplication::processEvents();
        return child;
    }

    // The display texts of a report row's three columns: date, start time and program name.
    static QStringList Row(const THaccpChild& child, int row) {
        QStringList texts;
        for (int column = 0; column < 3; ++column) {
            texts.append(child.ReportListModel()->index(row, column).data().toString());
        }
        return texts;
    }
    // Rows are sorted so comparisons don't depend on the order the selection model returns them
    // in.
    static QList<int> SelectedReportRows(const THaccpChild& child) {
        QList<int> rows;
        for (const QModelIndex& index : child.ReportList()->selectionModel()->selectedRows()) {
            rows.append(index.row());
        }
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // The records of the record list in order, separator rows left out.
    static std::vector<const CHaccpZaznam*> Records(const THaccpChild& child) {
        std::vector<const CHaccpZaznam*> records;
        for (int i = 0; i < child.RecordModel()->Count(); ++i) {
            records.push_back(child.RecordModel()->RecordAt(i));
        }
        return records;
    }
    // A report's records straight from the document; comparing these pointer lists with the record
    // list's shows the list holds the document's own records, in the document's order.
    static std::vector<const CHaccpZaznam*> Records(const CHaccpReport* report) {
        std::vector<const CHaccpZaznam*> records;
        for (int i = 0; i < report->GetRecordCount(); ++i) {
            records.push_back(report->GetRecord(i));
        }
        return records;
    }
    // -1 when no row or more than one row is selected, so a multiple selection is never mistaken
    // for one row.
    static int SelectedRecordRow(const THaccpChild& child) {
        const QModelIndexList rows = child.RecordList()->selectionModel()->selectedRows();
        return rows.size() == 1 ? rows.front().row() : -1;
    }
    // ClearAndSelect with Rows makes the row both the only selected one and the current one, so
    // the current row and the selection agree.
    static void SelectRecordRow(THaccpChild& child, int row) {
        child.RecordList()->selectionModel()->setCurrentIndex(child.RecordModel()->index(row, 0),
                                                              QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    }
    // Each row is selected across columns 0 to 2, and the whole set replaces the old selection in
    // a single call.
    static void SelectReportRows(THaccpChild& child, const QList<int>& rows) {
        QItemSelection selection;
        for (int row : rows) {
            selection.select(child.ReportListModel()->index(row, 0),
                             child.ReportListModel()->index(row, 2));
        }
        child.ReportList()->selectionModel()->select(selection,
                                                     QItemSelectionModel::ClearAndSelect);
    }
    // Sends a vertical wheel turn straight to the widget: a delta of 120 is one notch away from
    // the user, -120 one notch towards them, with no mouse button held.
    static void Wheel(QWidget* widget, QPoint at, int delta, Qt::KeyboardModifiers keys = {}) {
        QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          keys, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(widget, &event);
    }
    // A point in the column of instant t, halfway down the plot, so a click or zoom there lands
    // inside the plot area.
    static QPoint GrafPoint(const THaccpGraf& graf, int64_t t) {
        const SPlotArea plot = graf.Plot();
        return QPoint(static_cast<int>(XOfInstant(plot, graf.Range(), t)),
                      (plot.top + plot.bottom) / 2);
    }

    TempDir m_app;
    // The window stores its settings through the host, where the splitter test reads them back.
    TTestChildHost m_host;
};

// The list shows the document's reports in reverse, so row 0 is the fish, document report 2, which
// is selected at once and fills the record list, labels and graph; its energy of 1.5 is shown with
// four decimals.
TEST_F(HaccpChildTest, ReportsAreListedLastFirstAndTheLastOneIsShownAtOnce) {
    auto child = Open(kThreeReports);
    const CHaccp& document = child->Document();
    ASSERT_EQ(document.GetReportCount(), 3);
    const QString march14 = UiLocale().toString(QDate(2009, 3, 14), QLocale::ShortFormat);
    const QString march15 = UiLocale().toString(QDate(2009, 3, 15), QLocale::ShortFormat);
    EXPECT_EQ(Row(*child, 0),
              QStringList({march15, QStringLiteral("9:00:00"), QStringLiteral("Fish")}));
    EXPECT_EQ(Row(*child, 1),
              QStringList({march14, QStringLiteral("14:00:00"), QStringLiteral("Bread")}));
    EXPECT_EQ(Row(*child, 2),
              QStringList({march14, QStringLiteral("11:02:40"), QStringLiteral("Roast pork")}));

    EXPECT_EQ(SelectedReportRows(*child), QList<int>{0});
    EXPECT_EQ(Records(*child), Records(document.GetReport(2)));
    EXPECT_EQ(child->ProgramNameLabel()->text(), QStringLiteral("Fish"));
    EXPECT_EQ(child->ConsumptionLabel()->text(), QStringLiteral("1.5000kWh"));
    EXPECT_EQ(child->VerdaroLabel()->text(), QStringLiteral("5%"));
    EXPECT_EQ(child->CookingTimeLabel()->text(), QStringLiteral("0:10:00"));

    const THaccpGraf& graf = *child->Graf();
    EXPECT_EQ(graf.RecordCount(), 3);
    const int64_t start = StartSeconds(document.GetReport(2));
    EXPECT_EQ(graf.DataStart(), start);
    // The view starts as the whole data: the fish's last record, Stopped, lies 10 minutes, 600 s,
    // after its first.
    EXPECT_EQ(graf.DataEnd(), start + 600);
    EXPECT_EQ(graf.ViewStart(), start);
    EXPECT_EQ(graf.ViewEnd(), start + 600);
    EXPECT_EQ(graf.ValueLow(), 0.0f);
    // Only core 1 is valid (45); the step sets no temperature. The axis ends a little above.
    EXPECT_EQ(graf.ValueHigh(), 50.0f);
    EXPECT_FALSE(graf.ShowsDays());
    // The notice stays hidden because every report has a possible start date.
    EXPECT_FALSE(child->Notice()->isVisibleTo(child.get()));
}

// List rows 1 and 2 are the bread and the roast; the record list holds the roast's records first
// because records follow file order, not the list's reversed order.
TEST_F(HaccpChildTest, TwoSelectedReportsListTheEarlierFirstAndShowTheirTotals) {
    auto child = Open(kThreeReports);
    const CHaccp& document = child->Document();
    SelectReportRows(*child, {1, 2});

    std::vector<const CHaccpZaznam*> expected = Records(document.GetReport(0));
    const auto bread = Records(document.GetReport(1));
    expected.insert(expected.end(), bread.begin(), bread.end());
    EXPECT_EQ(Records(*child), expected);
    // How many reports, the total energy and cooking time, and the Verdaro share of the whole
    // cooking time (30 % of 80 minutes and 0 % of 25 minutes).
    const QList<QLabel*> captions = child->InfoCaptions();
    EXPECT_EQ(captions[0]->text(), QStringLiteral("Reports shown:"));
    EXPECT_EQ(captions[1]->text(), QStringLiteral("Total energy:"));
    EXPECT_EQ(captions[3]->text(), QStringLiteral("Total cooking time:"));
    // With several reports the program-name label holds the count of reports shown.
    EXPECT_EQ(child->ProgramNameLabel()->text(), QStringLiteral("2"));
    EXPECT_EQ(child->ConsumptionLabel()->text(), QStringLiteral("4.2500kWh"));
    // Thirty per cent of 80 minutes is 24 minutes, and 24 of the 105 minutes in all is 22.9%,
    // shown rounded as 23%; 105 minutes is the 1:45:00 below.
    EXPECT_EQ(child->VerdaroLabel()->text(), QStringLiteral("23%"));
    EXPECT_EQ(child->CookingTimeLabel()->text(), QStringLiteral("1:45:00"));

    const THaccpGraf& graf = *child->Graf();
    // Six records of the roast and two of the bread.
    EXPECT_EQ(graf.RecordCount(), 8);
    EXPECT_EQ(graf.DataStart(), StartSeconds(document.GetReport(0)));
    // The bread's last record lies 25 minutes, 1500 s, after its start, ending the data.
    EXPECT_EQ(graf.DataEnd(), StartSeconds(document.GetReport(1)) + 1500);
    EXPECT_EQ(graf.ValueHigh(), 220.0f); // above the bread's chamber temperature of 200
    // Both reports lie on 14 March, yet with two of them the graph shows days; it stops again once
    // one report is selected.
    EXPECT_TRUE(graf.ShowsDays());

    // One report again: its own captions and values.
    SelectReportRows(*child, {1});
    EXPECT_EQ(captions[0]->text(), QStringLiteral("Program name:"));
    EXPECT_EQ(child->ProgramNameLabel()->text(), QStringLiteral("Bread"));
    EXPECT_EQ(child->CookingTimeLabel()->text(), QStringLiteral("0:25:00"));
    EXPECT_FALSE(child->Graf()->ShowsDays());
}

// Only the record list empties; the graph and labels keep the fish they last showed, so the graph
// still counts its 3 records.
TEST_F(HaccpChildTest, DeselectingAllReportsEmptiesOnlyTheRecordList) {
    auto child = Open(kThreeReports);
    child->ReportList()->clearSelection();
    EXPECT_EQ(child->RecordModel()->Count(), 0);
    EXPECT_EQ(child->Graf()->RecordCount(), 3);
    EXPECT_EQ(child->ProgramNameLabel()->text(), QStringLiteral("Fish"));
}

// In the lists the wheel steps the selected row: towards the user to the row below, away to the
// row above, never past the first or last row; the current index follows the selection.
TEST_F(HaccpChildTest, WheelOverTheListsMovesASelectedRowAndIgnoresNoSelection) {
    auto child = Open(kThreeReports);
    THaccpListView* reports = child->ReportList();
    const QPoint inside(20, 20);
    Wheel(reports->viewport(), inside, -120); // towards the user: the row below
    EXPECT_EQ(SelectedReportRows(*child), QList<int>{1});
    EXPECT_EQ(child->ProgramNameLabel()->text(), QStringLiteral("Bread"));
    Wheel(reports->viewport(), inside, -120);
    Wheel(reports->viewport(), inside, -120); // no row below the last
    EXPECT_EQ(SelectedReportRows(*child), QList<int>{2});
    Wheel(reports->viewport(), inside, 120); // away: the row above
    EXPECT_EQ(SelectedReportRows(*child), QList<int>{1});
    EXPECT_EQ(reports->currentIndex().row(), 1);

    // The record list starts with no record selected, so the first turn over it must change
    // nothing.
    THaccpReportView* records = child->RecordList();
    Wheel(records->viewport(), inside, -120);
    EXPECT_EQ(SelectedRecordRow(*child), -1); // nothing selected: nothing happens
    SelectRecordRow(*child, 0);
    Wheel(records->viewport(), inside, -120);
    EXPECT_EQ(SelectedRecordRow(*child), 1);
    // The graph's selected record follows the record list's selection.
    EXPECT_EQ(child->Graf()->Selected(), child->RecordModel()->Record(1));

    // With no report selected, a turn does not select one.
    reports->clearSelection();
    Wheel(reports->viewport(), inside, 120);
    EXPECT_TRUE(SelectedReportRows(*child).isEmpty());
}

// A click picks the record nearest the clicked instant: 250 minutes and 20 seconds in lies 20 s
// from record 250, but a pixel column spans about a minute, so either neighbour passes.
TEST_F(HaccpChildTest, ClickingInTheGrafSelectsAndScrollsToTheNearestRecord) {
    auto child = Open(LongReport("Jun 01 2020", "08:00:00", 300));
    THaccpGraf* graf = child->Graf();
    ASSERT_EQ(graf->RecordCount(), 300);
    const int64_t start = graf->DataStart();
    // 250.4 minutes in: record 250 is nearest.
    QTest::mouseClick(graf, Qt::LeftButton, {}, GrafPoint(*graf, start + 250 * 60 + 20));
    const int row = SelectedRecordRow(*child);
    ASSERT_GE(row, 249);
    ASSERT_LE(row, 251); // one pixel column spans about a minute
    EXPECT_EQ(graf->Selected(), child->RecordModel()->Record(row));
    EXPECT_TRUE(graf->hasFocus());
    // The picked row is scrolled into view, with its centre inside the record list's viewport.
    const QRect rowRect = child->RecordList()->visualRect(child->RecordModel()->index(row, 0));
    EXPECT_TRUE(child->RecordList()->viewport()->rect().contains(rowRect.center()));

    const SPlotArea plot = graf->Plot();
    // Clicks level with the plot but left or right of it pick the first and the last record.
    QTest::mouseClick(graf, Qt::LeftButton, {}, QPoint(plot.left - 10, plot.top + 10));
    EXPECT_EQ(SelectedRecordRow(*child), 0);
    QTest::mouseClick(graf, Qt::LeftButton, {}, QPoint(plot.right + 10, plot.top + 10));
    EXPECT_EQ(SelectedRecordRow(*child), 299);
    // Just below the plot a click picks nothing, so record 299 stays selected.
    QTest::mouseClick(graf, Qt::LeftButton, {}, QPoint(plot.left + 10, plot.bottom + 3));
    EXPECT_EQ(SelectedRecordRow(*child), 299); // below the plot: nothing picked
}

// List row 2 is the roast, with six records in rows 0 to 5; in the graph Right and Up pick the
// next record, Left and Down the previous one, and a wheel turn away from the user the next,
// unlike in the lists.
TEST_F(HaccpChildTest, KeysAndWheelInTheGrafPickTheNextAndPreviousRecord) {
    auto child = Open(kThreeReports);
    SelectReportRows(*child, {2});
    THaccpGraf* graf = child->Graf();
    graf->setFocus();
    QTest::keyClick(graf, Qt::Key_Right);
    // Keys do nothing until a record is selected.
    EXPECT_EQ(SelectedRecordRow(*child), -1); // no selection: nothing to move from

    SelectRecordRow(*child, 2);
    EXPECT_EQ(graf->Selected(), child->RecordModel()->Record(2));
    struct Step {
        Qt::Key key;
        int delta; // wheel turn instead of a key when not 0
        int row;
    };
    const Step steps[] = {{Qt::Key_Right, 0, 3},     {Qt::Key_Up, 0, 4},
                          {Qt::Key_Left, 0, 3},      {Qt::Key_Down, 0, 2},
                          {Qt::Key_unknown, 120, 3}, {Qt::Key_unknown, -120, 2}};
    const QPoint center = graf->rect().center();
    for (const Step& step : steps) {
        if (step.delta != 0) {
            Wheel(graf, center, step.delta);
        } else {
            QTest::keyClick(graf, step.key);
        }
        EXPECT_EQ(SelectedRecordRow(*child), step.row);
        EXPECT_EQ(graf->Selected(), child->RecordModel()->Record(step.row));
    }
    // At either end the keys and wheel stay put: Right at the last record, a turn towards the user
    // at the first.
    SelectRecordRow(*child, 5);
    QTest::keyClick(graf, Qt::Key_Right); // the last record: nothing after it
    EXPECT_EQ(SelectedRecordRow(*child), 5);
    SelectRecordRow(*child, 0);
    Wheel(graf, center, -120);
    EXPECT_EQ(SelectedRecordRow(*child), 0);
}

TEST_F(HaccpChildTest, CtrlWheelZoomsAroundTheMouseAndShiftWheelPans) {
    auto child = Open(LongReport("Jun 01 2020", "08:00:00", 300));
    THaccpGraf* graf = child->Graf();
    const SPlotArea plot = graf->Plot();
    const QPoint mouse(plot.left + (plot.right - plot.left) / 3, (plot.top + plot.bottom) / 2);
    const int64_t under = InstantAtX(plot, graf->Range(), mouse.x());
    const int64_t span = graf->ViewEnd() - graf->ViewStart();

    // Ctrl with a turn away halves the view about the mouse, keeping the instant under it within a
    // second; two turns back undo two halvings within a few seconds of rounding.
    Wheel(graf, mouse, 120, Qt::ControlModifier);
    EXPECT_LE(std::abs(graf->ViewEnd() - graf->ViewStart() - span / 2), 1);
    EXPECT_LE(std::abs(InstantAtX(plot, graf->Range(), mouse.x()) - under), 1);
    Wheel(graf, mouse, 120, Qt::ControlModifier);
    EXPECT_LE(std::abs(InstantAtX(plot, graf->Range(), mouse.x()) - under), 1);
    Wheel(graf, mouse, -120, Qt::ControlModifier);
    Wheel(graf, mouse, -120, Qt::ControlModifier);
    EXPECT_LE(std::abs(graf->ViewEnd() - graf->ViewStart() - span), 4);
    EXPECT_LE(std::abs(InstantAtX(plot, graf->Range(), mouse.x()) - under), 4);

    // Zoomed in, panning moves by a tenth of the view.
    Wheel(graf, mouse, 120, Qt::ControlModifier);
    const int64_t viewStart = graf->ViewStart();
    const int64_t tenth = (graf->ViewEnd() - graf->ViewStart()) / 10;
    // Shift with a turn away moves the view a tenth earlier, and each turn towards the user a
    // tenth later.
    Wheel(graf, mouse, 120, Qt::ShiftModifier);
    EXPECT_EQ(graf->ViewStart(), viewStart - tenth);
    Wheel(graf, mouse, -120, Qt::ShiftModifier);
    Wheel(graf, mouse, -120, Qt::ShiftModifier);
    EXPECT_EQ(graf->ViewStart(), viewStart + tenth);
    EXPECT_EQ(SelectedRecordRow(*child), -1); // zooming and panning pick nothing
    // Panning stops at the ends of the data.
    for (int i = 0; i < 30; ++i) {
        // Enough turns that panning ends at the data start and goes no further.
        Wheel(graf, mouse, 120, Qt::ShiftModifier);
    }
    EXPECT_EQ(graf->ViewStart(), graf->DataStart());

    // Zooming in as far as it goes keeps a view of at least one second.
    for (int i = 0; i < 40; ++i) {
        // Forty halvings would take the 299-minute view far below a second; it stops at one second
        // at least.
        Wheel(graf, mouse, 120, Qt::ControlModifier);
    }
    EXPECT_GE(graf->ViewEnd() - graf->ViewStart(), 1);
    // Zooming out stops at the whole data.
    for (int i = 0; i < 100; ++i) {
        // A hundred turns outward end at the whole data and go no further.
        Wheel(graf, mouse, -120, Qt::ControlModifier);
    }
    EXPECT_EQ(graf->ViewStart(), graf->DataStart());
    EXPECT_EQ(graf->ViewEnd(), graf->DataEnd());
    // Grabbing paints the graph after these extreme views.
    graf->grab(); // still paints
}

// Home, with the graph focused, and a double-click each undo five zoom steps at once; the second
// pass zooms in again from the view the first pass fitted.
TEST_F(HaccpChildTest, HomeAndADoubleClickFitTheGrafToTheData) {
    auto child = Open(LongReport("Jun 01 2020", "08:00:00", 300));
    THaccpGraf* graf = child->Graf();
    const SPlotArea plot = graf->Plot();
    const QPoint mouse(plot.left + (plot.right - plot.left) / 4, (plot.top + plot.bottom) / 2);
    for (const bool key : {true, false}) {
        for (int i = 0; i < 5; ++i) {
            Wheel(graf, mouse, 120, Qt::ControlModifier);
        }
        ASSERT_LT(graf->ViewEnd() - graf->ViewStart(), graf->DataEnd() - graf->DataStart());
        if (key) {
            graf->setFocus();
            QTest::keyClick(graf, Qt::Key_Home);
        } else {
            QTest::mouseDClick(graf, Qt::LeftButton, {}, mouse);
        }
        EXPECT_EQ(graf->ViewStart(), graf->DataStart()) << key;
        EXPECT_EQ(graf->ViewEnd(), graf->DataEnd()) << key;
    }
}

// Two reports of 100 records, a day apart, shown together; selecting a record beyond the zoomed
// view shifts the view, with its span kept, until the record sits on the edge it lay beyond.
TEST_F(HaccpChildTest, SelectingARecordOutsideTheViewMovesItsMarkerToTheNearerEdge) {
    const std::string text =
        LongReport("Jun 01 2020", "08:00:00", 100) + LongReport("Jun 02 2020", "08:00:00", 100);
    auto child = Open(text);
    SelectReportRows(*child, {0, 1});
    THaccpGraf* graf = child->Graf();
    ASSERT_EQ(graf->RecordCount(), 200);
    const SPlotArea plot = graf->Plot();
    // Rows of records by their position: a separator row stands before each report.
    auto selectRecord = [&](int index) {
        SelectRecordRow(*child, child->RecordModel()->RowOfRecordAt(index));
    };
    // Zoom to the middle of the first report.
    selectRecord(50);
    // Eight zooms about record 50, each halving the span, shrink the view of about 25 hours to
    // about six minutes.
    for (int i = 0; i < 8; ++i) {
        Wheel(graf, GrafPoint(*graf, graf->RecordInstant(50)), 120, Qt::ControlModifier);
    }
    const int64_t span = graf->ViewEnd() - graf->ViewStart();
    ASSERT_LT(graf->RecordInstant(50) - graf->ViewStart(), 3600);

    for (int row : {150, 5, 199, 0}) { // later ones of the second report, earlier ones
        SCOPED_TRACE(row);
        // Whether the record lies after the view decides the edge it lands on: 150 and 199 lie in
        // the later report, 5 and 0 before the view the previous step left.
        const bool later = graf->RecordInstant(row) > graf->ViewEnd();
        selectRecord(row);
        EXPECT_EQ(graf->ViewEnd() - graf->ViewStart(), span);
        const int64_t t = graf->RecordInstant(row);
        EXPECT_EQ(later ? graf->ViewEnd() : graf->ViewStart(), t);
        // The marker lands exactly on the plot's edge column.
        EXPECT_EQ(XOfInstant(plot, graf->Range(), t), later ? plot.right : plot.left);
    }
    // A record inside the view leaves it where it is.
    const int64_t viewStart = graf->ViewStart();
    // Record 1 lies one minute after record 0, which now starts the view, so the view stays where
    // it is.
    selectRecord(1);
    EXPECT_EQ(graf->ViewStart(), viewStart);
}

// The 61 records span one hour with oven values up to 149, and the value axis ends at 160; the
// hint gives elapsed time, the time of day in parentheses and the value at the point to five
// decimals.
TEST_F(HaccpChildTest, GrafHintShowsElapsedTimeTimeOfDayAndValue) {
    auto child = Open(LongReport("Jun 01 2020", "08:00:00", 61)); // one hour, values to 149
    const THaccpGraf& graf = *child->Graf();
    const SPlotArea plot = graf.Plot();
    EXPECT_EQ(graf.HintAt(QPoint(plot.left, plot.bottom)),
              QStringLiteral("0:00:00 (8:00:00) 0.00000\u00B0C"));
    EXPECT_EQ(graf.HintAt(QPoint(plot.right, plot.top)),
              QStringLiteral("1:00:00 (9:00:00) 160.00000\u00B0C")); // the axis ends at 160
    // Left of the plot the elapsed time turns negative, with a leading minus.
    EXPECT_TRUE(graf.HintAt(QPoint(plot.left - 20, plot.bottom)).startsWith(QLatin1Char('-')));
}

// Grabs the whole widget on every call, so each read pixel is freshly painted.
QColor PixelAt(QWidget& widget, QPoint point) {
    return QColor(widget.grab().toImage().pixel(point));
}

// The door opens at 10 minutes, closes at 20 and opens again at 40 with no close, so the band is
// shaded from 10 to 20 and from 40 to the right edge; the 0:60:00 record ends the data at one
// hour.
TEST_F(HaccpChildTest, GrafShadesOpenDoorsAndDrawsOnlyItsFrameWithoutData) {
    auto child = Open("HACCP data report\nDate:Jun 01 2020\nTime:08:00:00\nProgram name:Door\n"
                      "0:00:00  100.0\xC2\xB0"
                      "C 20.0\xC2\xB0"
                      "C\n0:10:00  Door open\n"
                      "0:20:00  Door closed\n0:40:00  Door open\n0:60:00  150.0\xC2\xB0"
                      "C 30.0\xC2\xB0"
                      "C\n");
    THaccpGraf& graf = *child->Graf();
    const SPlotArea plot = graf.Plot();
    auto at = [&](int64_t seconds) {
        return QPoint(static_cast<int>(XOfInstant(plot, graf.Range(), graf.DataStart() + seconds)),
                      plot.bottom - 3);
    };
    EXPECT_EQ(PixelAt(graf, at(15 * 60)), kDoorBandColor);
    EXPECT_EQ(PixelAt(graf, at(30 * 60)), QColor(Qt::white));
    EXPECT_EQ(PixelAt(graf, at(50 * 60)), kDoorBandColor); // open to the end: shaded to the edge
    EXPECT_EQ(PixelAt(graf, QPoint(plot.right - 3, plot.bottom - 3)), kDoorBandColor);
    // The column where the door opens carries the edge colour rather than the band's.
    EXPECT_EQ(PixelAt(graf, QPoint(at(10 * 60).x(), plot.bottom - 3)), kDoorEdgeColor);

    graf.BeginUpdate();
    graf.Clear();
    // Empty data and view ranges and a value range whose top lies below its bottom leave nothing
    // to plot: only the silver frame is drawn, the inside stays white, no labels appear and a
    // click selects nothing.
    graf.SetDataRange(0, 0);
    graf.SetViewRange(0, 0);
    graf.SetValueRange(0.0f, -1000.0f);
    graf.EndUpdate();
    const QImage empty = graf.grab().toImage();
    EXPECT_EQ(QColor(empty.pixel(plot.left, (plot.top + plot.bottom) / 2)), kSilver);
    EXPECT_EQ(QColor(empty.pixel((plot.left + plot.right) / 2, plot.bottom - 1)), kSilver);
    EXPECT_EQ(QColor(empty.pixel((plot.left + plot.right) / 2, (plot.top + plot.bottom) / 2)),
              QColor(Qt::white));
    EXPECT_EQ(QColor(empty.pixel(plot.left - 20, plot.bottom + 10)),
              QColor(Qt::white)); // no labels
    QTest::mouseClick(&graf, Qt::LeftButton, {}, QPoint(plot.left + 5, plot.top + 5));
    EXPECT_EQ(graf.Selected(), nullptr);
}

// The fish's second record, row 1, has no oven value, 45 on core 1 and Err on core 2; a tinted
// cell is its colour lightened by 50 and then mixed half and half with the base colour, while the
// missing oven value leaves its cell plain and empty.
TEST_F(HaccpChildTest, RecordRowsColourTheValidTemperaturesAndShowErrInRed) {
    // The fish: its oven probe is absent ("---"), core 1 reads 45 and core 2 reports "Err".
    auto child = Open(kThreeReports);
    THaccpReportView* list = child->RecordList();
    const QImage image = list->viewport()->grab().toImage();
    const QRect row = list->visualRect(child->RecordModel()->index(1, 0));
    auto cellPixel = [&](int column) {
        return QColor(image.pixel(list->columnViewportPosition(column) + 4, row.center().y()));
    };
    const QColor plain = list->palette().color(QPalette::Base);
    EXPECT_EQ(cellPixel(0), Mix(Lighten(kSilver, 50), plain, 50));
    EXPECT_EQ(cellPixel(1), plain);
    EXPECT_EQ(cellPixel(2), Mix(Lighten(kCore1Color, 50), plain, 50));
    EXPECT_EQ(cellPixel(3), Mix(Lighten(kErrorColor, 50), plain, 50));
    EXPECT_EQ(child->RecordModel()->index(1, 1).data().toString(), QString());
    EXPECT_EQ(child->RecordModel()->index(1, 3).data().toString(), QStringLiteral("Err"));
    // A run's end stands out from the door rows.
    const QRect endRow = list->visualRect(child->RecordModel()->index(2, 0));
    // Row 2 is the fish's Stopped record, whose end column shows the first end colour; EndText
    // gives each end kind's text, with Stopped as kind 0.
    EXPECT_EQ(QColor(image.pixel(list->columnViewportPosition(4) + 3, endRow.center().y())),
              kEndColors[0]);
    EXPECT_EQ(list->EndText(0), QStringLiteral("Stopped"));
    EXPECT_EQ(list->EndText(1), QStringLiteral("Finished by program"));
    // Core 1's 45 is shown with no decimal.
    EXPECT_EQ(child->RecordModel()->index(1, 2).data().toString(), QStringLiteral("45\u00B0C"));
}

// A language file with only three keys loads with LANG_KEYS_MISSING, yet its texts are used; the
// window shows them only once a TLanguageChangeEvent is sent to it.
TEST_F(HaccpChildTest, ALanguageChangeReappliesTheTexts) {
    auto child = Open(kThreeReports);
    ASSERT_EQ(child->RecordList()->EndText(1), QStringLiteral("Finished by program"));
    const std::string file = m_app.file("Test.hcl");
    WriteText(file, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                    "<Language version=\"0.1\" name=\"Test\">\n"
                    "<HAC0000 t=\"Datum\" /><HAC0008 t=\"Hotovo\" /><HAC0012 t=\"Program:\" />\n"
                    "</Language>\n");
    ASSERT_EQ(LoadLanguage(file), LANG_KEYS_MISSING);
    TLanguageChangeEvent event;
    QCoreApplication::sendEvent(child.get(), &event);
    EXPECT_EQ(child->RecordList()->EndText(1), QStringLiteral("Hotovo"));
    EXPECT_EQ(child->findChild<QLabel*>(QStringLiteral("lblProgramNameCaption"))->text(),
              QStringLiteral("Program:"));
    EXPECT_EQ(child->ReportListModel()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral("Datum"));
}

// All three reports selected give 11 records, 6 + 2 + 3, plus a selected record, so the window is
// destroyed with both selections and the graph full.
TEST_F(HaccpChildTest, ClosingTheWindowWithEverythingSelectedLeavesNothingBehind) {
    auto child = Open(kThreeReports);
    child->ReportList()->selectAll();
    SelectRecordRow(*child, 3);
    EXPECT_EQ(child->RecordModel()->Count(), 11);
    child.reset(); // sanitizers watch the teardown
    SUCCEED();
}

// Three reports give 11 records and 3 separators, 14 rows: separators at 0, at 7 after the roast's
// six records and at 10 after the bread's two.
TEST_F(HaccpChildTest, SeveralReportsAreSeparatedByRowsThatNameThem) {
    auto child = Open(kThreeReports);
    SelectReportRows(*child, {0, 1, 2}); // every report, in file order
    const THaccpRecordModel& model = *child->RecordModel();
    const CHaccp& document = child->Document();
    // A separator before each report's records: roast (6 records), bread (2), fish (3).
    ASSERT_EQ(model.Count(), 11);
    ASSERT_EQ(model.rowCount(), 14);
    const int separators[] = {0, 7, 10};
    const QString march14 = UiLocale().toString(QDate(2009, 3, 14), QLocale::ShortFormat);
    EXPECT_EQ(model.SeparatorReport(0), document.GetReport(0));
    EXPECT_EQ(model.SeparatorReport(7), document.GetReport(1));
    EXPECT_EQ(model.SeparatorReport(10), document.GetReport(2));
    // A separator's text is its report's short date, start time and program name, three spaces
    // apart.
    EXPECT_EQ(model.index(7, 0).data().toString(),
              march14 + QStringLiteral("   14:00:00   Bread"));
    for (int row = 0; row < model.rowCount(); ++row) {
        const bool separator = std::find(std::begin(separators), std::end(separators), row) !=
                               std::end(separators);
        EXPECT_EQ(model.SeparatorReport(row) != nullptr, separator) << row;
        EXPECT_EQ(model.Record(row) == nullptr, separator) << row;
        // Separators carry no item flags, so they can't be selected.
        EXPECT_EQ(model.flags(model.index(row, 0)) == Qt::NoItemFlags, separator) << row;
    }
    // Records by their position and back.
    for (int i = 0; i < model.Count(); ++i) {
        const int row = model.RowOfRecordAt(i);
        EXPECT_EQ(model.Record(row), model.RecordAt(i)) << i;
    }
    // Records 0 to 5 take rows 1 to 6, so record 6, the bread's first, sits at row 8 past
    // separator 7; a position past the last record gives -1.
    EXPECT_EQ(model.RowOfRecordAt(6), 8); // the bread's first record
    EXPECT_EQ(model.RowOfRecordAt(11), -1);

    // The keys and the wheel pass over the separators.
    SelectRecordRow(*child, 6);
    child->RecordList()->setFocus();
    // Down from row 6, the roast's last record, skips separator 7 to row 8, and a turn away brings
    // it back to 6.
    QTest::keyClick(child->RecordList(), Qt::Key_Down);
    EXPECT_EQ(SelectedRecordRow(*child), 8);
    Wheel(child->RecordList()->viewport(), QPoint(20, 20), 120);
    EXPECT_EQ(SelectedRecordRow(*child), 6);
    // A click in the graph finds the row of its record past the separators.
    THaccpGraf* graf = child->Graf();
    graf->setFocus();
    // The graph steps from the record in row 6 to the next record and selects its row, 8.
    QTest::keyClick(graf, Qt::Key_Right);
    EXPECT_EQ(SelectedRecordRow(*child), 8);
    EXPECT_EQ(graf->Selected(), model.Record(8));

    // One report alone has no separator.
    SelectReportRows(*child, {1});
    EXPECT_EQ(child->RecordModel()->rowCount(), child->RecordModel()->Count());
}

// The later 14:00 report is listed first and shown; after scrolling down it, switching away and
// back restores both its scroll position and its selected record, while a report not shown before
// starts at the top with nothing selected.
TEST_F(HaccpChildTest, TheRecordListKeepsItsPlacePerReport) {
    const std::string text = LongReport("Jun 01 2020", "08:00:00", 300) +
                             LongReport("Jun 01 2020", "14:00:00", 300);
    auto child = Open(text);
    THaccpReportView* list = child->RecordList();
    // The later report is shown; go down its list.
    SelectRecordRow(*child, 250);
    list->scrollTo(child->RecordModel()->index(250, 0));
    const int scroll = list->verticalScrollBar()->value();
    ASSERT_GT(scroll, 0);
    // Another report starts at its first record.
    SelectReportRows(*child, {1});
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(SelectedRecordRow(*child), -1);
    // Back to the first one: where the user left it.
    SelectReportRows(*child, {0});
    EXPECT_EQ(list->verticalScrollBar()->value(), scroll);
    EXPECT_EQ(SelectedRecordRow(*child), 250);
    EXPECT_EQ(child->Graf()->Selected(), child->RecordModel()->Record(250));
}

// 1561 records from 22:00 make the last one 26:00:00 elapsed; crossing midnight within one report
// doesn't switch the graph to days.
TEST_F(HaccpChildTest, RunsLongerThanADayKeepCountingTheHours) {
    // A run of 26 hours: the list and the information panel do not start again at midnight.
    auto child = Open(LongReport("Jun 01 2020", "22:00:00", 26 * 60 + 1));
    const THaccpRecordModel& model = *child->RecordModel();
    EXPECT_EQ(model.index(model.Count() - 1, 0).data().toString(), QStringLiteral("26:00:00"));
    EXPECT_EQ(child->CookingTimeLabel()->text(), QStringLiteral("26:00:00"));
    EXPECT_EQ(child->Graf()->DataEnd() - child->Graf()->DataStart(), 26 * 3600);
    EXPECT_FALSE(child->Graf()->ShowsDays());
}

// Listed in reverse, row 0 is C, cut off with no end record, and row 1 is E, stopped by error;
// both get a decoration and a tooltip giving the status, while the bread, stopped by the user, and
// the finished roast get neither and an empty status.
TEST_F(HaccpChildTest, TheInformationPanelSaysHowARunEnded) {
    // The roast finished, the bread was stopped by the user; a run stopped by an error and one
    // cut off before its end are named.
    const std::string text = std::string(kTwoHaccpReports) +
                             "HACCP data report\nDate:Mar 15 2009\nTime:08:00:00\nProgram name:E\n"
                             "0:10:00  Stopped by error\n"
                             "HACCP data report\nDate:Mar 15 2009\nTime:09:00:00\nProgram name:C\n"
                             "0:10:00  Door open\n";
    auto child = Open(text);
    struct Case {
        int row;
        QString status;
        bool marked;
    } cases[] = {{0, QStringLiteral("No end record"), true},
                 {1, QStringLiteral("Stopped by error"), true},
                 {2, QString(), false},
                 {3, QString(), false}};
    for (const Case& c : cases) {
        SelectReportRows(*child, {c.row});
        EXPECT_EQ(child->EndStatusLabel()->text(), c.status) << c.row;
        const QModelIndex program = child->ReportListModel()->index(c.row, 2);
        EXPECT_EQ(!program.data(Qt::DecorationRole).isNull(), c.marked) << c.row;
        EXPECT_EQ(program.data(Qt::ToolTipRole).toString(), c.status) << c.row;
    }
}

// A start on 30 February: the notice counts one such report, the list shows the date as written
// with a tooltip, and report X, last in the file, is row 0.
TEST_F(HaccpChildTest, AReportWithAnImpossibleStartIsShownAndPlaced) {
    const std::string text = std::string(kTwoHaccpReports) +
                             "HACCP data report\nDate:Feb 30 2009\nTime:10:00:00\nProgram name:X\n"
                             "0:00:10  100.0\xC2\xB0"
                             "C 20.0\xC2\xB0"
                             "C\n0:20:00  Finished\n";
    auto child = Open(text);
    EXPECT_TRUE(child->Notice()->isVisibleTo(child.get()));
    EXPECT_EQ(child->NoticeLabel()->text(),
              QStringLiteral("Reports with an impossible start date or time: 1"));
    EXPECT_EQ(Row(*child, 0), QStringList({QStringLiteral("Feb 30 2009"),
                                           QStringLiteral("10:00:00"), QStringLiteral("X")}));
    EXPECT_EQ(child->ReportListModel()->index(0, 0).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Impossible start date or time"));
    // Its records show with their elapsed times, and the graph places them from the start
    // its fields count to (2 March).
    EXPECT_EQ(child->RecordModel()->Count(), 2);
    EXPECT_EQ(child->RecordModel()->index(1, 0).data().toString(), QStringLiteral("0:20:00"));
    // Report 0 is the roast, starting 14 March at 11:02:40; taking off 11 hours 160 seconds and 12
    // days gives 2 March at 0:00, and the first record lies 10 hours 10 seconds after that.
    const int64_t march2 = StartSeconds(child->Document().GetReport(0)) - 11 * 3600 - 160 -
                           12 * 86400; // 14 March 11:02:40 back to 2 March 0:00
    EXPECT_EQ(child->Graf()->DataStart(), march2 + 10 * 3600 + 10);
    // Shown with the others, it is one of them.
    SelectReportRows(*child, {0, 1, 2});
    // Shown with the roast and the bread, it adds its 2 records to their 8, making 10.
    EXPECT_EQ(child->Graf()->RecordCount(), 10);
}

// Each of four language files is loaded and announced to the window, and the captions must then
// fit and differ in that language.
TEST_F(HaccpChildTest, EveryLanguageFitsItsCaptionsAndTellsTheProbesApart) {
    const std::filesystem::path languages =
        std::filesystem::path(ZENTRO_SOURCE_DIR) / "resources" / "languages";
    auto child = Open(kThreeReports);
    child->resize(800, 550);
    for (const char* name : {"English", "Deutsch", "\xC4\x8C"
                                                   "e\xC5\xA1tina",
                             "Fran\xC3\xA7"
                             "ais"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(LoadLanguage((languages / (std::string(name) + ".hcl")).string()), LANG_LOADED);
        TLanguageChangeEvent event;
        QCoreApplication::sendEvent(child.get(), &event);
        QCoreApplication::processEvents();

        // Column captions fit their columns, and the two core probes' captions differ.
        for (QTableView* view : {static_cast<QTableView*>(child->ReportList()),
                                 static_cast<QTableView*>(child->RecordList())}) {
            const QFontMetrics metrics(view->horizontalHeader()->font());
            // Every column but the last must be at least its caption's width plus 8 pixels.
            for (int column = 0; column < view->model()->columnCount() - 1; ++column) {
                const QString caption = view->model()->headerData(column, Qt::Horizontal).toString();
                EXPECT_GE(view->columnWidth(column), metrics.horizontalAdvance(caption) + 8)
                    << caption.toStdString();
            }
        }
        const QAbstractItemModel* records = child->RecordList()->model();
        // Columns 2 and 3 hold the two core probes.
        EXPECT_NE(records->headerData(2, Qt::Horizontal), records->headerData(3, Qt::Horizontal));
        // The information panel's captions are shown whole.
        for (QLabel* caption : child->InfoCaptions()) {
            EXPECT_GE(caption->width(), caption->sizeHint().width()) << caption->text().toStdString();
        }
        // The date in the language's short form, fitting its column.
        const QString date = UiLocale().toString(QDate(2009, 3, 15), QLocale::ShortFormat);
        EXPECT_EQ(Row(*child, 0).front(), date);
        EXPECT_GE(child->ReportList()->columnWidth(0),
                  QFontMetrics(child->ReportList()->font()).horizontalAdvance(date) + 8);
        // The legend names the lines in the language.
        const auto legend = child->Graf()->Legend();
        // Six legend entries, each inside the graph and wholly above the plot.
        ASSERT_EQ(legend.size(), 6);
        EXPECT_EQ(legend[1].text, UiText(HAC0000 + 5));
        EXPECT_EQ(legend[4].text, UiText(HAC0016 + 7));
        for (const auto& item : legend) {
            EXPECT_TRUE(child->Graf()->rect().contains(item.box)) << item.text.toStdString();
            EXPECT_LT(item.box.bottom(), child->Graf()->Plot().top);
        }
    }
    // LocaleForLanguage turns a language file's name into its locale, here Deutsch into German.
    const QLocale german = LocaleForLanguage(QStringLiteral("Deutsch"), QLocale::system());
    EXPECT_EQ(german.language(), QLocale::German);
}

// The report list opens wide enough for a program name of common length beside the date and
// time, but a name of any length takes no more than a reasonable share of the window.
TEST_F(HaccpChildTest, TheReportListOpensWideEnoughForItsProgramNames) {
    // The common name fits whole in what the date and time columns leave of the viewport, the long
    // one does not, and the list stays under half the window in both cases.
    struct Case {
        const char* name;
        bool whole;
    } cases[] = {{"Steamed vegetables", true},
                 {"Steamed vegetables with rosemary, thyme and a little garlic", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = Open(std::string("HACCP data report\nDate:Mar 14 2009\nTime:11:02:40\n"
                                      "Program name:") +
                          c.name + "\n0:00:10  Door open\n");
        QTableView* list = child->ReportList();
        const int program = list->viewport()->width() - list->columnWidth(0) - list->columnWidth(1);
        const int needed = list->fontMetrics().horizontalAdvance(QString::fromUtf8(c.name));
        EXPECT_EQ(program >= needed, c.whole) << program << " " << needed;
        EXPECT_LT(list->width(), child->width() / 2);
    }
}

TEST_F(HaccpChildTest, WhereTheUserLeftTheSplittersIsKeptForTheNextWindow) {
    auto child = Open(kThreeReports);
    // setSizes doesn't emit splitterMoved, so the test emits it to make the window store the sizes
    // as after a drag.
    child->RecordsAndGrafSplitter()->setSizes({100, 400});
    emit child->RecordsAndGrafSplitter()->splitterMoved(100, 1);
    EXPECT_EQ(m_host.Setting(QStringLiteral("HaccpRecordsAndGraf")),
              SizesOf(child->RecordsAndGrafSplitter()));
    const QString kept = m_host.Setting(QStringLiteral("HaccpRecordsAndGraf"));
    child.reset();
    auto next = Open(kThreeReports);
    // The next window, opened after the first is destroyed, takes the sizes stored in the host.
    EXPECT_EQ(SizesOf(next->RecordsAndGrafSplitter()), kept);
}

// ---- Export and print ----------------------------------------------------------------------

TEST_F(HaccpChildTest, TheChosenReportsAreTheSelectedOnesInFileOrderOrAllWhenNoneIs) {
    // The chosen reports follow the document's order, whatever the list's order or the order the
    // rows were selected in; with none selected every report is chosen.
    auto child = Open(kThreeReports);
    const CHaccp& document = child->Document();
    std::vector<const CHaccpReport*> all;
    for (int i = 0; i < 3; ++i) {
        all.push_back(document.GetReport(i));
    }
    // The list shows the last report first and selects it when the window opens.
    EXPECT_EQ(child->ChosenReports(), (std::vector<const CHaccpReport*>{all[2]}));
    SelectReportRows(*child, {2, 0});
    EXPECT_EQ(child->ChosenReports(), (std::vector<const CHaccpReport*>{all[0], all[2]}));
    child->ReportList()->clearSelection();
    EXPECT_EQ(child->ChosenReports(), all);
}

TEST_F(HaccpChildTest, PrintingPaintsThePagesOfThePdfInThePrintersPageRange) {
    auto child = Open(std::string(kTwoHaccpReports) + LongReport("Mar 16 2009", "06:00:00", 150));
    // Rows 0 and 2 are the 150-record report of 16 March and the roast: the title page counts 2 of
    // the 3 reports in the file, and the pages after it hold the roast but not the bread.
    SelectReportRows(*child, {0, 2}); // the long report and the roast
    const std::string pdf = m_app.file("audit.pdf");
    QString reason;
    ASSERT_TRUE(child->WritePdf(Q(pdf), &reason)) << reason.toStdString();
    const std::vector<std::string> exported = PdfPages(pdf);
    ASSERT_GE(exported.size(), 5u);
    EXPECT_NE(exported[0].find("2 of 3"), std::string::npos) << exported[0];
    const std::string body = exported[1] + exported[2];
    EXPECT_NE(body.find("Roast pork"), std::string::npos);
    EXPECT_EQ(body.find("Bread"), std::string::npos);

    // Printer ranges count pages from 1, the expected PDF pages from 0: 0 to 0 prints every page,
    // 2 to 3 gives PDF pages 1 and 2, and 4 to 99 runs from page 3 to the end.
    struct Case {
        int from, to;
        size_t first, count; // expected pages of the PDF, from 0
    } cases[] = {
        {0, 0, 0, exported.size()},
        {2, 3, 1, 2},
        {4, 99, 3, exported.size() - 3},
    };
    for (const Case& c : cases) {
        const std::string printed = m_app.file("printed.pdf");
        {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(Q(printed));
            printer.setPageSize(LocalePageSize());
            printer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
            printer.setFromTo(c.from, c.to);
            ASSERT_TRUE(child->PrintOn(printer));
        }
        const std::vector<std::string> pages = PdfPages(printed);
        ASSERT_EQ(pages.size(), c.count) << c.from;
        // The title page names the time of the export, which may have moved on meanwhile.
        for (size_t i = c.first == 0 ? 1 : 0; i < c.count; ++i) {
            EXPECT_EQ(pages[i], exported[c.first + i]) << c.from << ": page " << c.first + i + 1;
        }
    }
}

// Rows 0 and 2 are the fish and the roast, written as the same text WriteHaccpCsv gives for the
// chosen reports; a write to a missing folder, to a directory or to the HACCP file itself fails
// with a reason and changes neither the old CSV nor the source file.
TEST_F(HaccpChildTest, TheCsvHoldsTheRecordsOfTheChosenReportsAndAFailureChangesNothing) {
    auto child = Open(kThreeReports);
    SelectReportRows(*child, {0, 2});
    const std::string csv = m_app.file("records.csv");
    QString reason;
    ASSERT_TRUE(child->WriteCsv(Q(csv), &reason)) << reason.toStdString();
    std::string expected;
    WriteHaccpCsv(child->ChosenReports(), [&](std::string_view text) {
        expected += text;
        return true;
    });
    EXPECT_EQ(ReadText(csv), expected);
    EXPECT_NE(expected.find(",Roast pork,"), std::string::npos);
    EXPECT_NE(expected.find(",Fish,"), std::string::npos);
    EXPECT_EQ(expected.find(",Bread,"), std::string::npos);

    // The old export's text, which no failed write may replace.
    WriteText(csv, "last week");
    // Neither export takes the place of the HACCP file it is made from.
    for (const std::string& target :
         {m_app.file("missing/records.csv"), m_app.path().string(), m_app.file("oven.haccp")}) {
        reason.clear();
        EXPECT_FALSE(child->WriteCsv(Q(target), &reason)) << target;
        EXPECT_FALSE(reason.isEmpty()) << target;
        EXPECT_FALSE(child->WritePdf(Q(target), &reason)) << target;
        EXPECT_FALSE(reason.isEmpty()) << target;
    }
    EXPECT_EQ(ReadText(csv), "last week");
    EXPECT_EQ(ReadText(m_app.file("oven.haccp")), kThreeReports);
}

TEST_F(HaccpChildTest, TheCommandsSitInTheContextMenusOfTheListsAndTheGraf) {
    auto child = Open(kThreeReports);
    QStringList texts;
    for (QAction* action : child->FileActions()) {
        texts.append(action->text());
    }
    // The window's four file commands in this order, with Ctrl+P on Print.
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Export PDF..."), QStringLiteral("Print preview..."),
                           QStringLiteral("Print..."), QStringLiteral("Export CSV...")}));
    EXPECT_EQ(child->PrintAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));

    // Ctrl+P in the record list opens the print dialog.
    child->activateWindow();
    child->RecordList()->setFocus();
    QCoreApplication::processEvents();
    bool printDialog = false;
    // The timer runs inside the print dialog's modal loop, which the Ctrl+P below starts, and
    // rejects the dialog so the test can go on.
    QTimer::singleShot(0, [&printDialog] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            printDialog = true;
            dialog->reject();
        }
    });
    QTest::keyClick(child->RecordList(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(printDialog);

    const QList<QWidget*> areas{child->ReportList()->viewport(), child->RecordList()->viewport(),
                                child->Graf()};
    for (QWidget* area : areas) {
        QList<QAction*> offered;
        // Likewise the timer fires while the context menu runs, keeps its actions and closes it.
        QTimer::singleShot(0, [&offered] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                offered = menu->actions();
                menu->close();
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20),
                                area->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(area, &event);
        // Both list viewports and the graph offer exactly the file commands.
        EXPECT_EQ(offered, child->FileActions()) << area->objectName().toStdString();
    }
}

} // namespace
