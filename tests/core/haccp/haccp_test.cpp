// The HACCP document built from a file, and the instants of its reports and records.

#include "haccp/haccp.h"
#include "haccp/instants.h"
#include "haccp/records.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

// The junk line and the energy line before the first header belong to no report. A report's later
// energy line replaces its earlier one. Lines end in CRLF. The second report stops after its
// header.
const std::string kFile = "junk before\r\n"
                          "Energy consumption:9kWh\r\n"
                          "HACCP data report\r\n"
                          "Date:Mar 14 2009\r\n"
                          "Time:11:02:40\r\n"
                          "Program name:Roast pork\r\n"
                          "0:00:00  Termination by=deltaT Mode=combi DeltaT=30\xC2\xB0"
                          "C Fan speed=2\r\n"
                          "0:00:10  25.0\xC2\xB0"
                          "C ---\xC2\xB0"
                          "C 8.5\xC2\xB0"
                          "C\r\n"
                          "0:35:10  Door open\r\n"
                          "1:20:00  Stopped by error\r\n"
                          "Energy consumption:4.25kWh\r\n"
                          "Energy consumption:4.5kWh\r\n"
                          "Cooking in Verdaro:30%\r\n"
                          "HACCP data report\r\n"
                          "Date:Feb 29 2009\r\n"
                          "Time:14:00:00\r\n"
                          "Program name:Bread\r\n";

// m_path is built from m_dir, so m_dir has to be declared first. Every test starts from the file
// already read.
class HaccpDocument : public ::testing::Test {
protected:
    void SetUp() override {
        WriteText(m_path, kFile);
        m_doc.ReadFile(m_path);
    }

    TempDir m_dir;
    std::string m_path = m_dir.file("oven.haccp");
    CHaccp m_doc;
};

// "Termination by=deltaT" reads as 1, "Mode=combi" as 2, and fields missing from the line read 0.
// A "---" temperature is invalid and reads 0. "Stopped by error" at 1:20:00 is end kind 3 at 4800
// s.
TEST_F(HaccpDocument, BuildsReportsAndRecordsOfTheirClass) {
    ASSERT_EQ(m_doc.GetReportCount(), 2);
    EXPECT_EQ(m_doc.GetReport(2), nullptr);
    const CHaccpReport* report = m_doc.GetReport(0);
    EXPECT_EQ(report->GetOwner(), &m_doc);
    EXPECT_EQ(report->GetProgramName(), "Roast pork");
    EXPECT_EQ(report->GetYear(), 2009);
    EXPECT_EQ(report->GetMonth(), 3);
    EXPECT_EQ(report->GetDay(), 14);
    EXPECT_EQ(report->GetHour(), 11);
    EXPECT_EQ(report->GetMinute(), 2);
    EXPECT_EQ(report->GetSecond(), 40);
    EXPECT_FLOAT_EQ(report->GetEnergy(), 4.5f); // the later line wins
    EXPECT_EQ(report->GetVerdaroShare(), 30);
    ASSERT_EQ(report->GetRecordCount(), 4);
    EXPECT_EQ(report->GetRecord(4), nullptr);
    // The largest unsigned index also gives null instead of wrapping to a record.
    EXPECT_EQ(report->GetRecord(~0u), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(report->GetRecord(i)->GetReport(), report);
    }

    // The record's class comes from the content of its line, so a failed cast means the line was
    // misread.
    auto* set = dynamic_cast<CHaccpZaznam_NastaveneHodnoty*>(report->GetRecord(0));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetTime(), 0);
    EXPECT_EQ(set->GetTermination(), 1);
    EXPECT_EQ(set->GetMode(), 2);
    EXPECT_FLOAT_EQ(set->GetDeltaT(), 30.0f);
    EXPECT_EQ(set->GetFanSpeed(), 2);
    EXPECT_EQ(set->GetHumidity(), 0);
    EXPECT_EQ(set->GetDuration(), 0);
    EXPECT_EQ(set->GetChamberTemp(), 0.0f);
    EXPECT_EQ(set->GetCoreTemp(), 0.0f);
    EXPECT_EQ(set->GetFlap(), 0);
    EXPECT_EQ(set->GetHalfEnergy(), 0);

    auto* temp = dynamic_cast<CHaccpZaznam_Teplota*>(report->GetRecord(1));
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->GetTime(), 10);
    EXPECT_TRUE(temp->IsOvenValid());
    EXPECT_FALSE(temp->IsCore1Valid());
    EXPECT_TRUE(temp->IsCore2Valid());
    EXPECT_FLOAT_EQ(temp->GetOvenTemp(), 25.0f);
    EXPECT_EQ(temp->GetCore1Temp(), 0.0f);
    EXPECT_FLOAT_EQ(temp->GetCore2Temp(), 8.5f);

    auto* door = dynamic_cast<CHaccpZaznam_Dvere*>(report->GetRecord(2));
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetOpen(), 1);
    EXPECT_EQ(dynamic_cast<CHaccpZaznam_Teplota*>(report->GetRecord(2)), nullptr);

    auto* end = dynamic_cast<CHaccpZaznam_Konec*>(report->GetRecord(3));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->GetEndKind(), 3);
    EXPECT_EQ(end->GetTime(), 4800);

    // A report's end kind comes from its end record. Bread has none and gives -1.
    EXPECT_EQ(report->GetEndKind(), 3);

    const CHaccpReport* bread = m_doc.GetReport(1);
    EXPECT_EQ(bread->GetProgramName(), "Bread");
    EXPECT_EQ(bread->GetRecordCount(), 0);
    EXPECT_EQ(bread->GetEndKind(), -1); // cut off before its end
    EXPECT_EQ(bread->GetEnergy(), 0.0f);
    EXPECT_EQ(bread->GetVerdaroShare(), 0);
}

// Instants are seconds from midnight of 30 December 1899. Here 39886 × 86400 + 39760 = 3446190160,
// and the end record adds its 4800-second offset.
TEST_F(HaccpDocument, InstantsCountFromTheEndOf1899) {
    const CHaccpReport* report = m_doc.GetReport(0);
    // 14 March 2009 is day 39886 of the count.
    const int64_t start = 39886 * int64_t(86400) + 11 * 3600 + 2 * 60 + 40;
    EXPECT_EQ(StartSeconds(report), start);
    EXPECT_EQ(RecordSeconds(report->GetRecord(3)), start + 4800);
    EXPECT_EQ(StartSeconds(nullptr), 0);
    EXPECT_EQ(RecordSeconds(nullptr), 0);
    // A record with no report gives 0 despite its 50-second offset.
    CHaccpZaznam_Dvere loose(nullptr, 50, true);
    EXPECT_EQ(RecordSeconds(&loose), 0);

    // 29 February 2009 does not exist.
    const CHaccpReport* bread = m_doc.GetReport(1);
    // StartSeconds throws on an impossible date instead of adjusting it.
    try {
        StartSeconds(bread);
        FAIL() << "no exception";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
}

// ReadFile appends to the reports already held. A file that cannot be opened adds nothing, and a
// second read of the same file adds copies at indices 2 and 3.
TEST_F(HaccpDocument, ReadingAgainAppendsAndAMissingFileChangesNothing) {
    m_doc.ReadFile(m_dir.file("absent.haccp"));
    EXPECT_EQ(m_doc.GetReportCount(), 2);
    m_doc.ReadFile(m_path);
    EXPECT_EQ(m_doc.GetReportCount(), 4);
    EXPECT_EQ(m_doc.GetReport(2)->GetRecordCount(), 4);
    EXPECT_EQ(m_doc.GetReport(1)->GetRecordCount(), 0);
}

// "Err" marks a failed probe, unlike "---", which marks an absent one. A line with only two fields
// leaves core 2 neither valid nor an error. Lines ending in LF are read as well.
TEST(HaccpDocumentErrors, AnErrReadingIsToldApartFromAnAbsentProbe) {
    const std::string text = "HACCP data report\nDate:Mar 14 2009\nTime:11:02:40\nProgram name:P\n"
                             "0:00:10  Err\xC2\xB0"
                             "C ---\xC2\xB0"
                             "C Err\xC2\xB0"
                             "C\n"
                             "0:00:20  ---\xC2\xB0"
                             "C Err\xC2\xB0"
                             "C\n";
    CHaccp doc;
    doc.ReadMemory(text.data(), text.size());
    ASSERT_EQ(doc.GetReportCount(), 1);
    ASSERT_EQ(doc.GetReport(0)->GetRecordCount(), 2);
    auto* first = dynamic_cast<CHaccpZaznam_Teplota*>(doc.GetReport(0)->GetRecord(0));
    auto* second = dynamic_cast<CHaccpZaznam_Teplota*>(doc.GetReport(0)->GetRecord(1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->IsOvenValid() || first->IsCore1Valid() || first->IsCore2Valid());
    EXPECT_TRUE(first->IsOvenError());
    EXPECT_FALSE(first->IsCore1Error());
    EXPECT_TRUE(first->IsCore2Error());
    EXPECT_EQ(first->GetOvenTemp(), 0.0f);
    EXPECT_FALSE(second->IsOvenError());
    EXPECT_TRUE(second->IsCore1Error());
    EXPECT_FALSE(second->IsCore2Error()); // no third field at all
    // The record stays as small as before.
    static_assert(sizeof(CHaccpZaznam_Teplota) <= 32);
}

// 1900 is not a leap year, so 1 March 1900 is day 61 and 29 February 1900 is refused. The year is
// cut to 16 bits, so 67536 reads as 2000. Impossible dates carry their excess forward: month 13 of
// 2009 lands in January 2010, and hour 25 with minute 61 adds a day plus 3600 + 3660 seconds.
// Years outside 1 to 9999 are placed at the calendar's first day or last second.
TEST(HaccpInstants, CalendarChecks) {
    constexpr int64_t kDay = 86400;
    constexpr int64_t kJan1st2009 = 39814 * kDay;
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t seconds; // -1: date refused, -2: time refused
        // Where the report is placed when its start is impossible: the fields counted on.
        int64_t placed = 0;
    } cases[] = {
        {1899, 12, 30, 0, 0, 0, 0},
        {1899, 12, 31, 23, 59, 59, 86400 + 86399},
        {1899, 12, 29, 12, 0, 0, -86400 + 43200},
        {1900, 3, 1, 0, 0, 0, 61 * 86400},
        {2000, 2, 29, 0, 0, 0, 36585 * int64_t(86400)},
        {1, 1, 1, 0, 0, 0, -693593 * int64_t(86400)},
        {9999, 12, 31, 0, 0, 0, 2958465 * int64_t(86400)},
        {65536 + 2000, 2, 29, 0, 0, 0, 36585 * int64_t(86400)}, // taken as 16-bit
        {1900, 2, 29, 0, 0, 0, -1, 61 * kDay},
        {2009, 2, 29, 0, 0, 0, -1, 39873 * kDay},    // 1 March
        {2009, 4, 31, 0, 0, 0, -1, 39934 * kDay},    // 1 May
        {0, 1, 1, 0, 0, 0, -1, -693593 * kDay},      // the calendar's first day
        {10000, 1, 1, 0, 0, 0, -1, 2958465 * kDay + 86399}, // its last second
        {2009, 0, 1, 0, 0, 0, -1, kJan1st2009},
        {2009, 13, 1, 0, 0, 0, -1, 40148 * kDay},
        {2009, 1, 0, 0, 0, 0, -1, kJan1st2009 - kDay},
        {2009, 1, 32, 0, 0, 0, -1, kJan1st2009 + 31 * kDay},
        {-2009, 1, 1, 0, 0, 0, -1, -693593 * kDay},
        {2009, 1, 1, 24, 0, 0, -2, kJan1st2009 + kDay},
        {2009, 1, 1, 0, 60, 0, -2, kJan1st2009 + 3600},
        {2009, 1, 1, 0, 0, 60, -2, kJan1st2009 + 60},
        {2009, 1, 1, -1, 0, 0, -2, kJan1st2009 - 3600},
        {2009, 1, 1, 25, 61, 0, -2, kJan1st2009 + kDay + 3600 + 3660},
        {2009, 13, 1, 24, 0, 0, -1, 40149 * kDay}, // the date is checked first
        {9999, 12, 31, 48, 0, 0, -2, 2958465 * kDay + 86399},
    };
    for (const Case& c : cases) {
        // A report built with no document and an empty program name is enough for the instant
        // functions.
        CHaccpReport report(nullptr, c.year, c.month, c.day, c.hour, c.minute, c.second, "");
        std::string message;
        int64_t seconds = 0;
        try {
            seconds = StartSeconds(&report);
        } catch (const EConvertError& e) {
            message = e.what();
        }
        std::string label = std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                            std::to_string(c.day) + " " + std::to_string(c.hour) + ":" +
                            std::to_string(c.minute) + ":" + std::to_string(c.second);
        if (c.seconds == -1) {
            EXPECT_EQ(message, "Invalid argument to date encode") << label;
        } else if (c.seconds == -2) {
            EXPECT_EQ(message, "Invalid argument to time encode") << label;
        } else {
            EXPECT_EQ(message, "") << label;
            EXPECT_EQ(seconds, c.seconds) << label;
        }
        // Valid starts before day 0 are negative, like -43200, so only -1 and -2 mark refusals.
        // HasValidStart must agree with whether StartSeconds throws.
        EXPECT_EQ(HasValidStart(&report), c.seconds >= 0 || c.seconds < -2) << label;
        // PlacedStartSeconds never throws. It equals StartSeconds when that succeeds and otherwise
        // gives the carried-forward instant.
        EXPECT_EQ(PlacedStartSeconds(&report), c.seconds < 0 && c.seconds >= -2 ? c.placed : seconds)
            << label;
        CHaccpZaznam_Dvere door(&report, 90, true);
        // A record is placed at its offset from the placed start, even when the start itself is
        // impossible.
        EXPECT_EQ(PlacedRecordSeconds(&door), PlacedStartSeconds(&report) + 90) << label;
    }
}

} // namespace
