/*
 * Reads two sample reports from a file and checks the CSV writer. It writes a header, then the
 * rows of each report given, in the order given, each line ending in CRLF. Output goes to a sink
 * that returns whether it accepted the piece.
 */
#include "haccp/haccp.h"
#include "haccp/haccpcsv.h"
#include "haccpsample.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

// The CSV of a choice of reports is the header and those reports' rows in the order given; a
// sink that refuses stops the writing.
TEST(HaccpCsv, TheReportsGivenInTheirOrderAndASinkThatRefusesStopsIt) {
    TempDir dir;
    WriteText(dir.file("oven.haccp"), kTwoHaccpReports);
    CHaccp doc;
    doc.ReadFile(dir.file("oven.haccp"));
    ASSERT_EQ(doc.GetReportCount(), 2);

    std::string text;
    // Accepts every piece by appending it, so text ends up holding the whole CSV.
    const TCsvSink collect = [&text](std::string_view piece) {
        text += piece;
        return true;
    };
    ASSERT_TRUE(WriteHaccpCsv({doc.GetReport(1)}, collect));
    // A set-values row leaves the three temperature columns empty. An end row leaves every column
    // after Kind empty.
    EXPECT_EQ(text,
              "Start,Program,Time,Kind,Oven,Core 1,Core 2,Termination,Mode,Humidity,Duration,"
              "Chamber T,Core T 1,Delta T,Fan speed,Flap,E/2\r\n"
              "2009-03-14T14:00:00,Bread,0:00:00,set values,,,,time,hot air,0,0:25:00,200,0,0,5,"
              "yes,no\r\n"
              "2009-03-14T14:00:00,Bread,0:25:00,Stopped by user,,,,,,,,,,,,,\r\n");

    text.clear();
    ASSERT_TRUE(WriteHaccpCsv({doc.GetReport(1), doc.GetReport(0)}, collect));
    EXPECT_LT(text.find("Bread"), text.find("Roast pork"));
    // One header, two rows for Bread and six for Roast pork.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 + 6);

    int pieces = 0;
    EXPECT_FALSE(WriteHaccpCsv({doc.GetReport(0)}, [&pieces](std::string_view) {
        ++pieces;
        return false;
    }));
    // The refusing sink is called once, for the header, and the writer then returns false.
    EXPECT_EQ(pieces, 1);
}

} // namespace
