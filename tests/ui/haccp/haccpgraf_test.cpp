#include "haccp/haccp.h"
#include "haccp/haccpchild.h"
#include "haccp/haccpformat.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccpgrafrecords.h"
#include "haccp/haccpreportview.h"
#include "haccp/instants.h"
#include "lang/language.h"
#include "imaging/colors.h"

#include <QImage>
#include <QPainter>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// A roast in the morning (its only step sets 150 degrees) and a second run in the afternoon;
// both hold the oven at 110 degrees, the afternoon ends at 190.
const std::string kTwoRuns = "HACCP data report\nDate:Jun 01 2020\nTime:08:00:00\n"
                             "Program name:Morning\n"
                             "0:00:00  Termination by=time Chamber temp=150\xC2\xB0"
                             "C Time=0:10:00\n"
                             "0:00:10  110.0\xC2\xB0"
                             "C ---\xC2\xB0"
                             "C\n"
                             "0:10:00  110.0\xC2\xB0"
                             "C ---\xC2\xB0"
                             "C\n"
                             "HACCP data report\nDate:Jun 01 2020\nTime:12:00:00\n"
                             "Program name:Afternoon\n"
                             "0:00:10  110.0\xC2\xB0"
                             "C ---\xC2\xB0"
                             "C\n"
                             "0:10:00  190.0\xC2\xB0"
                             "C ---\xC2\xB0"
                             "C\n";

class HaccpGrafTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_document.ReadMemory(kTwoRuns.data(), kTwoRuns.size());
        ASSERT_EQ(m_document.GetReportCount(), 2);
        m_records.SetReports({m_document.GetReport(0), m_document.GetReport(1)});
        m_graf.SetColor(Qt::white);
        m_graf.resize(800, 400);
        FillGraf(m_graf, m_records);
    }

    QImage Paint() {
        QImage image(m_graf.size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        m_graf.Render(painter);
        return image;
    }
    QPoint At(int64_t t, float value) const {
        const SPlotArea plot = m_graf.Plot();
        return QPoint(static_cast<int>(XOfInstant(plot, m_graf.Range(), t)),
                      YOfValue(plot, m_graf.Range(), value));
    }

    CHaccp m_document;
    THaccpRecordModel m_records;
    THaccpGraf m_graf;
};

TEST_F(HaccpGrafTest, LinesAndStepsStopBetweenReports) {
    EXPECT_EQ(m_graf.ValueHigh(), 200.0f); // a little above the highest value, 190
    const QColor oven = kChannelLineColors[0];
    const int64_t morning = StartSeconds(m_document.GetReport(0));
    const int64_t afternoon = StartSeconds(m_document.GetReport(1));
    const QImage image = Paint();
    // Inside each run the oven line is drawn; between the runs it is not.
    EXPECT_EQ(QColor(image.pixel(At(morning + 300, 110))), oven);
    EXPECT_EQ(QColor(image.pixel(At(afternoon + 10, 110))), oven);
    const int64_t between = (morning + afternoon) / 2 + 100; // off the time grid
    EXPECT_EQ(QColor(image.pixel(At(between, 110))), QColor(Qt::white));
    // The morning's only step runs at its chamber temperature to the morning's last record,
    // and neither across the idle time nor through the afternoon to the right edge.
    EXPECT_EQ(QColor(image.pixel(At(morning + 300, 150))), oven);
    EXPECT_EQ(QColor(image.pixel(At(morning + 590, 150))), oven);
    EXPECT_NE(QColor(image.pixel(At(morning + 900, 150))), oven);
    EXPECT_NE(QColor(image.pixel(At(between, 150))), oven);
    const SPlotArea plot = m_graf.Plot();
    EXPECT_NE(QColor(image.pixel(plot.right - 2, At(between, 150).y())), oven);
}

TEST(HaccpGrafErrTest, AnErrReadingIsMarkedInRedWhereTheLineBreaksOff) {
    const std::string text = "HACCP data report\nDate:Jun 01 2020\nTime:08:00:00\n"
                             "Program name:Broken probe\n"
                             "0:00:00  100.0\xC2\xB0" "C ---\xC2\xB0" "C\n"
                             "0:05:00  Err\xC2\xB0" "C ---\xC2\xB0" "C\n"
                             "0:10:00  140.0\xC2\xB0" "C ---\xC2\xB0" "C\n";
    CHaccp document;
    document.ReadMemory(text.data(), text.size());
    ASSERT_EQ(document.GetReportCount(), 1);
    ASSERT_EQ(document.GetReport(0)->GetRecordCount(), 3);
    THaccpRecordModel records;
    records.SetReports({document.GetReport(0)});
    THaccpGraf graf;
    graf.SetColor(Qt::white);
    graf.resize(800, 400);
    FillGraf(graf, records);
    QImage image(graf.size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    graf.Render(painter);
    painter.end();
    const SPlotArea plot = graf.Plot();
    const int64_t start = StartSeconds(document.GetReport(0));
    const int x = static_cast<int>(XOfInstant(plot, graf.Range(), start + 300));
    const int y = YOfValue(plot, graf.Range(), 100.0f);
    EXPECT_EQ(QColor(image.pixel(x, y)), kErrorColor);
    // No line joins the readings around the error.
    const int middle = YOfValue(plot, graf.Range(), 120.0f);
    EXPECT_NE(QColor(image.pixel(x, middle)), kChannelLineColors[0]);
}

// Background, bands, axes and legend are kept between paints; they follow the colour, the
// catalogue's texts and the axis origin, and the selection is drawn afresh over them.
TEST_F(HaccpGrafTest, TheLayerUnderTheLinesFollowsWhatItShows) {
    const QImage first = Paint();
    EXPECT_EQ(Paint(), first);
    m_graf.SelectRecord(m_graf.Record(1));
    const QImage selected = Paint();
    EXPECT_NE(selected, first);

    m_graf.SetColor(Qt::yellow);
    EXPECT_EQ(QColor(Paint().pixel(1, 1)), QColor(Qt::yellow));
    m_graf.SetColor(Qt::white);
    EXPECT_EQ(Paint(), selected);

    // The time axis in elapsed time, counted from another origin: other labels.
    ASSERT_TRUE(m_graf.ShowsDays());
    m_graf.SetShowsDays(false);
    const QImage elapsed = Paint();
    EXPECT_NE(elapsed, selected);
    const int64_t start = m_graf.DataStart();
    m_graf.SetDataRange(start - 600, m_graf.DataEnd());
    EXPECT_NE(Paint(), elapsed);
    m_graf.SetDataRange(start, m_graf.DataEnd());
    EXPECT_EQ(Paint(), elapsed);
    m_graf.SetShowsDays(true);
    EXPECT_EQ(Paint(), selected);

    // Another language: the legend's texts.
    const std::filesystem::path languages =
        std::filesystem::path(ZENTRO_SOURCE_DIR) / "resources" / "languages";
    ASSERT_EQ(LoadLanguage((languages / "Deutsch.hcl").string()), LANG_LOADED);
    m_graf.TextsChanged();
    const QImage german = Paint();
    CLanguageLoader::Instance().Reset();
    m_graf.TextsChanged();
    EXPECT_NE(german, selected);
    EXPECT_EQ(Paint(), selected);
}

TEST_F(HaccpGrafTest, NarrowingTheGrafLowersTheNumberOfTimeLabels) {
    // A wide plot carries a tick every half hour of the two runs' four hours; a narrow one
    // fewer; the frame's edges always stand.
    auto labelLines = [this](int width) {
        m_graf.resize(width, 400);
        const QImage image = Paint();
        const SPlotArea plot = m_graf.Plot();
        // Axis lines reach 2 pixels below the plot; count the columns that carry one.
        int count = 0;
        for (int x = plot.left - 1; x <= plot.right + 1; ++x) {
            if (QColor(image.pixel(x, plot.bottom + 1)) == kSilver ||
                QColor(image.pixel(x, plot.bottom + 2)) == kSilver) {
                ++count;
            }
        }
        return count;
    };
    const int wide = labelLines(1600);
    EXPECT_GE(wide, 9);
    EXPECT_LE(wide, 14);
    const int narrow = labelLines(300);
    EXPECT_LT(narrow, wide);
    EXPECT_GE(narrow, 3);
    EXPECT_LE(labelLines(60), 3);
}

TEST_F(HaccpGrafTest, TheBoxesOfARecordAtTheRightEdgeStayWhole) {
    // The last record lies at the plot's right edge: its value box goes to the marker's left.
    m_graf.SelectRecord(m_graf.Record(m_graf.RecordCount() - 1));
    const QImage image = Paint();
    const QColor fill = Lighten(kChannelLineColors[0], 90);
    const QPoint marker = At(m_graf.RecordInstant(m_graf.RecordCount() - 1), 190);
    auto boxColumns = [&](int from, int to) {
        int count = 0;
        for (int x = std::max(from, 0); x < std::min(to, image.width()); ++x) {
            for (int y = marker.y() - 40; y < marker.y() + 40; ++y) {
                if (y >= 0 && y < image.height() && QColor(image.pixel(x, y)) == fill) {
                    ++count;
                    break;
                }
            }
        }
        return count;
    };
    EXPECT_GT(boxColumns(marker.x() - 90, marker.x() - 4), 20);
    EXPECT_EQ(boxColumns(marker.x() + 4, image.width()), 0);
}

TEST(HaccpGrafRecordsTest, NearestRecordPrefersTheEarliestAndCopesWithDisorder) {
    const std::string text = "HACCP data report\nDate:Jun 01 2020\nTime:08:00:00\nProgram name:A\n"
                             "0:00:10  Door open\n0:00:20  Door closed\n0:00:20  Door open\n"
                             "0:00:40  Door closed\n"
                             "HACCP data report\nDate:Jun 01 2020\nTime:07:00:00\nProgram name:B\n"
                             "0:00:10  Door open\n";
    CHaccp document;
    document.ReadMemory(text.data(), text.size());
    ASSERT_EQ(document.GetReportCount(), 2);
    const CHaccpReport* first = document.GetReport(0);
    THaccpGrafRecords records;
    for (int i = 0; i < first->GetRecordCount(); ++i) {
        records.Add(first->GetRecord(i));
    }
    const int64_t start = StartSeconds(first);
    struct Case {
        int64_t offset;
        int index;
    };
    for (const Case& c :
         {Case{5, 0}, Case{15, 0}, Case{20, 1}, Case{30, 1}, Case{31, 3}, Case{100, 3}}) {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(records.NearestIndex(start + c.offset), c.index);
    }
    EXPECT_EQ(records.IndexOf(first->GetRecord(2)), 2);
    EXPECT_EQ(records.Earliest(), start + 10);
    EXPECT_EQ(records.Latest(), start + 40);

    // A later report that started earlier puts the instants out of order.
    records.Add(document.GetReport(1)->GetRecord(0));
    EXPECT_EQ(records.NearestIndex(start - 3590), 4);
    EXPECT_EQ(records.NearestIndex(start + 21), 1);
    EXPECT_EQ(records.IndexOf(first->GetRecord(3)), 3);
    EXPECT_EQ(records.Earliest(), start - 3590);
    EXPECT_EQ(records.Latest(), start + 40);
}

} // namespace
