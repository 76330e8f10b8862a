// zentro-cli haccp show / csv / stats / pdf on small files.

#include "pdftext.h"
#include "runcli.h"

#include <gtest/gtest.h>

namespace {

// Substring test for PDF page texts and error messages; an empty part is always found.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Two reports with CRLF line ends. The first has set values, a missing reading ("---"), an "Err"
// reading, a door opened and closed, an end line and the energy and percentage lines. The second
// has a day its month lacks and only a stop line. The program name holds quotes and a comma for
// JSON escaping and CSV quoting. The literal is split after each \xB0 because a hex escape takes
// every following hex digit.
const std::string kFile = "HACCP data report\r\n"
                          "Date:Mar 14 2009\r\n"
                          "Time:11:02:40\r\n"
                          "Program name:Roast \"pork\", sliced\r\n"
                          "0:00:00  Termination by=core probe 1 Mode=combi Humidity=60% "
                          "Chamber temp=180\xC2\xB0"
                          "C Core probe 1=65\xC2\xB0"
                          "C Fan speed=3 Flap=no E/2=yes\r\n"
                          "0:00:10  25.0\xC2\xB0"
                          "C 8.5\xC2\xB0"
                          "C ---\xC2\xB0"
                          "C\r\n"
                          "0:35:10  Door open\r\n"
                          "0:35:40  Door closed\r\n"
                          "1:20:00  179.8\xC2\xB0"
                          "C 65.0\xC2\xB0"
                          "C Err\xC2\xB0"
                          "C\r\n"
                          "1:20:00  Finished\r\n"
                          "Energy consumption:4.25kWh\r\n"
                          "Cooking in Verdaro:30%\r\n"
                          "HACCP data report\r\n"
                          "Date:Feb 30 2009\r\n"
                          "Time:14:00:00\r\n"
                          "Program name:Bread\r\n"
                          "0:25:00  Stopped by user\r\n";

// Each test gets its own temporary folder with the file written fresh, so tests that write files
// cannot affect one another.
class HaccpCli : public ::testing::Test {
protected:
    void SetUp() override { WriteText(m_path, kFile); }

    TempDir m_dir;
    // Works only because it is declared after m_dir; swapping the declarations would call file()
    // on an unconstructed TempDir.
    std::string m_path = m_dir.file("oven.haccp");
};

// Clock times become seconds: 0:35:10 is 35 * 60 + 10 = 2110, 1:20:00 is 4800, 0:25:00 is 1500.
// "---" gives null with its error flag false, "Err" null with the flag true. Termination, mode,
// flap and E/2 appear as numbers. The invalid date gives dateValid false and startSeconds null,
// and the absent trailer lines give 0. "Finished" and "Stopped by user" become end codes 1 and 2.
TEST_F(HaccpCli, ShowPrintsEveryReportAndRecordAsJson) {
    SCliResult r = RunCli({"haccp", "show", m_path, "--json"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"reports\": [{\"year\": 2009, \"month\": 3, \"day\": 14, \"hour\": 11, "
              "\"minute\": 2, \"second\": 40, \"program\": \"Roast \\\"pork\\\", sliced\", "
              "\"energy\": 4.25, \"verdaro\": 30, \"startSeconds\": 3446190160, "
              "\"dateValid\": true, \"records\": ["
              "{\"t\": 0, \"kind\": \"setValues\", \"termination\": 3, \"mode\": 2, "
              "\"humidity\": 60, \"duration\": 0, \"chamberT\": 180, \"coreT1\": 65, "
              "\"deltaT\": 0, \"fanSpeed\": 3, \"flap\": 0, \"e2\": 1}, "
              "{\"t\": 10, \"kind\": \"temperature\", \"oven\": 25, \"core1\": 8.5, "
              "\"core2\": null, \"ovenError\": false, \"core1Error\": false, "
              "\"core2Error\": false}, "
              "{\"t\": 2110, \"kind\": \"door\", \"open\": true}, "
              "{\"t\": 2140, \"kind\": \"door\", \"open\": false}, "
              "{\"t\": 4800, \"kind\": \"temperature\", \"oven\": 179.8, \"core1\": 65, "
              "\"core2\": null, \"ovenError\": false, \"core1Error\": false, "
              "\"core2Error\": true}, "
              "{\"t\": 4800, \"kind\": \"end\", \"end\": 1}]}, "
              "{\"year\": 2009, \"month\": 2, \"day\": 30, \"hour\": 14, \"minute\": 0, "
              "\"second\": 0, \"program\": \"Bread\", \"energy\": 0, \"verdaro\": 0, "
              "\"startSeconds\": null, \"dateValid\": false, \"records\": [{\"t\": 1500, "
              "\"kind\": \"end\", "
              "\"end\": 2}]}]}\n");
}

// Seventeen columns; every row repeats its report's start and program and fills only the columns
// of its kind. A missing reading is an empty cell, "Err" stays as text, and end records carry
// their line's text as the kind. The second report, with no valid date, leaves Start empty.
TEST_F(HaccpCli, CsvHasAHeaderAndOneQuotedRowPerRecord) {
    SCliResult r = RunCli({"haccp", "csv", m_path});
    EXPECT_EQ(r.status, 0) << r.err;
    // CSV quoting: the field is wrapped in quotes and each inner quote doubled.
    const std::string program = "\"Roast \"\"pork\"\", sliced\"";
    EXPECT_EQ(r.out, "Start,Program,Time,Kind,Oven,Core 1,Core 2,Termination,Mode,Humidity,"
                     "Duration,Chamber T,Core T 1,Delta T,Fan speed,Flap,E/2\r\n"
                     "2009-03-14T11:02:40," +
                         program +
                         ",0:00:00,set values,,,,core probe 1,combi,60,0:00:00,180,65,0,3,no,"
                         "yes\r\n"
                         "2009-03-14T11:02:40," +
                         program +
                         ",0:00:10,temperature,25,8.5,,,,,,,,,,,\r\n"
                         "2009-03-14T11:02:40," +
                         program +
                         ",0:35:10,door open,,,,,,,,,,,,,\r\n"
                         "2009-03-14T11:02:40," +
                         program +
                         ",0:35:40,door closed,,,,,,,,,,,,,\r\n"
                         "2009-03-14T11:02:40," +
                         program +
                         ",1:20:00,temperature,179.8,65,Err,,,,,,,,,,\r\n"
                         "2009-03-14T11:02:40," +
                         program +
                         ",1:20:00,Finished,,,,,,,,,,,,,\r\n"
                         ",Bread,0:25:00,Stopped by user,,,,,,,,,,,,,\r\n");
}

TEST_F(HaccpCli, StatsCountsReportsAndRecordsOfEachKind) {
    SCliResult r = RunCli({"haccp", "stats", m_path});
    EXPECT_EQ(r.status, 0) << r.err;
    // Counts over both reports: each has one end record, and only the first has set values.
    EXPECT_EQ(r.out, "reports: 2, temperature: 2, door: 2, end: 2, setValues: 1\n");
}

TEST_F(HaccpCli, UnreadableFilesAndBadCommandLines) {
    // A missing file is status 1 with nothing on standard output and its name on standard error; a
    // folder is status 1 as well.
    for (const char* command : {"show", "csv", "stats"}) {
        std::vector<std::string> args = {"haccp", command, m_dir.file("absent.haccp")};
        if (std::string(command) == "show") {
            args.push_back("--json");
        }
        SCliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_NE(r.err.find("absent.haccp"), std::string::npos) << command;
    }
    EXPECT_EQ(RunCli({"haccp", "stats", m_dir.path().string()}).status, 1);

    // Command-line errors, each status 64: no command, show without --json, no file, two files,
    // csv with --json, an unknown command.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"haccp"},
                                               {"haccp", "show", m_path},
                                               {"haccp", "stats"},
                                               {"haccp", "stats", m_path, m_path},
                                               {"haccp", "csv", m_path, "--json"},
                                               {"haccp", "print", m_path}}) {
        SCliResult r = RunCli(args);
        EXPECT_EQ(r.status, 64) << args.size();
        EXPECT_NE(r.err, "");
    }
}

// A file without a report header, text or empty, still succeeds with what no reports give (an
// empty list, the CSV header alone, zero counts) plus a note naming the file on standard error.
TEST_F(HaccpCli, FilesWithoutReportsAreNamedOnStderrButStillRead) {
    const std::string text = m_dir.file("notes.txt");
    WriteText(text, "Shopping list\n2 kg flour\n");
    const std::string empty = m_dir.file("empty.haccp");
    WriteText(empty, "");
    struct Case {
        const char* command;
        const char* out;
    } cases[] = {
        {"show", "{\"reports\": []}\n"},
        {"csv", "Start,Program,Time,Kind,Oven,Core 1,Core 2,Termination,Mode,Humidity,Duration,"
                "Chamber T,Core T 1,Delta T,Fan speed,Flap,E/2\r\n"},
        {"stats", "reports: 0, temperature: 0, door: 0, end: 0, setValues: 0\n"},
    };
    for (const std::string& file : {text, empty}) {
        for (const Case& c : cases) {
            std::vector<std::string> args = {"haccp", c.command, file};
            if (std::string(c.command) == "show") {
                args.push_back("--json");
            }
            SCliResult r = RunCli(args);
            EXPECT_EQ(r.status, 0) << c.command << " " << file;
            EXPECT_EQ(r.out, c.out) << c.command << " " << file;
            EXPECT_EQ(r.err, "zentro-cli: '" + file + "' holds no HACCP reports\n") << c.command;
        }
    }
    // A file with reports says nothing on stderr.
    EXPECT_EQ(RunCli({"haccp", "stats", m_path}).err, "");
}

TEST_F(HaccpCli, PdfWritesTheAuditDocumentOfAllOrTheChosenReports) {
    const std::string pdf = m_dir.file("audit.pdf");
    SCliResult all = RunCli({"haccp", "pdf", m_path, pdf});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "");
    const std::vector<std::string> pages = PdfPages(pdf);
    // A title page and a page of each report.
    ASSERT_EQ(pages.size(), 3u);
    // The title page names the source file.
    EXPECT_TRUE(Contains(pages[0], "HACCP records")) << pages[0];
    EXPECT_TRUE(Contains(pages[0], "oven.haccp")) << pages[0];
    EXPECT_TRUE(Contains(pages[1], "Roast \"pork\", sliced")) << pages[1];
    // Every record in the table, with the information of the end records.
    for (const char* part : {"0:00:10", "0:35:10", "0:35:40", "179.8", "Finished by program"}) {
        EXPECT_TRUE(Contains(pages[1], part)) << part;
    }
    // The second report's page carries its stop text and a footer with the total page count.
    EXPECT_TRUE(Contains(pages[2], "Bread")) << pages[2];
    EXPECT_TRUE(Contains(pages[2], "Stopped by user")) << pages[2];
    EXPECT_TRUE(Contains(pages[2], "Page 3 of 3")) << pages[2];

    // Report numbers count from the top of the file; one given twice is shown once.
    SCliResult chosen = RunCli({"haccp", "pdf", "--report", "2", m_path, pdf, "--report", "2"});
    ASSERT_EQ(chosen.status, 0) << chosen.err;
    const std::vector<std::string> second = PdfPages(pdf);
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(Contains(second[0], "1 of 2")) << second[0];
    EXPECT_TRUE(Contains(second[1], "Bread"));
    EXPECT_FALSE(Contains(second[0] + second[1], "Roast"));

    // In the language of a language file.
    SCliResult czech = RunCli({"haccp", "pdf", m_path, pdf, "--language",
                               ZENTRO_SOURCE_DIR "/resources/languages/\xC4\x8C"
                                                 "e\xC5\xA1tina.hcl"});
    ASSERT_EQ(czech.status, 0) << czech.err;
    const std::vector<std::string> translated = PdfPages(pdf);
    ASSERT_EQ(translated.size(), 3u);
    EXPECT_TRUE(Contains(translated[0], "Z\xC3\xA1znamy HACCP")) << translated[0];
    EXPECT_TRUE(Contains(translated[2], "Strana 3 z 3")) << translated[2];
}

// Each failure must leave the existing PDF and the HACCP file unchanged. Input problems give 1,
// output problems 4 (a missing folder, a folder, the input itself), command-line errors 64: report
// 3 of two, 0 since reports count from 1, a non-number, a missing value or output, --json. An
// empty name checks only the status, as every message contains it.
TEST_F(HaccpCli, PdfFailuresLeaveTheOutputAsItWas) {
    const std::string pdf = m_dir.file("audit.pdf");
    WriteText(pdf, "last week's audit");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* named; // in the error message
    } cases[] = {
        {{"haccp", "pdf", m_dir.file("absent.haccp"), pdf}, 1, "absent.haccp"},
        {{"haccp", "pdf", m_dir.path().string(), pdf}, 1, ""},
        {{"haccp", "pdf", m_path, m_dir.file("missing/audit.pdf")}, 4, "missing/audit.pdf"},
        {{"haccp", "pdf", m_path, m_dir.path().string()}, 4, ""},
        {{"haccp", "pdf", m_path, m_path}, 4, "HACCP file itself"},
        {{"haccp", "pdf", m_path, pdf, "--report", "3"}, 64, "report 3"},
        {{"haccp", "pdf", m_path, pdf, "--report", "0"}, 64, "'0'"},
        {{"haccp", "pdf", m_path, pdf, "--report", "first"}, 64, "'first'"},
        {{"haccp", "pdf", m_path, pdf, "--report"}, 64, ""},
        {{"haccp", "pdf", m_path}, 64, ""},
        {{"haccp", "pdf", m_path, pdf, "--json"}, 64, ""},
        {{"haccp", "pdf", m_path, pdf, "--language", m_dir.file("absent.hcl")}, 1, "absent.hcl"},
    };
    for (const Case& c : cases) {
        SCliResult r = RunCli(c.args);
        // The last argument labels a failing case.
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_TRUE(Contains(r.err, c.named)) << r.err;
        EXPECT_EQ(ReadText(pdf), "last week's audit") << c.args.back();
    }
    // Not even the case that names the input as the output may have written it.
    EXPECT_EQ(ReadText(m_path), kFile);
}

// The bundled example must hold end codes 0 to 3, termination codes 0 to 8, an open door and a
// valid start on every report.
TEST(HaccpCliExample, RestaurantFileHasEveryEndKindAndSeveralTerminations) {
    SCliResult r =
        RunCli({"haccp", "show", ZENTRO_SOURCE_DIR "/examples/restaurant.haccp", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    for (int end = 0; end < 4; ++end) {
        // The closing brace, and the comma after termination, keep one code from matching the
        // start of a longer number.
        EXPECT_NE(r.out.find("\"end\": " + std::to_string(end) + "}"), std::string::npos) << end;
    }
    for (int termination : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        EXPECT_NE(r.out.find("\"termination\": " + std::to_string(termination) + ","),
                  std::string::npos)
            << termination;
    }
    EXPECT_NE(r.out.find("\"open\": true"), std::string::npos);
    EXPECT_EQ(r.out.find("\"startSeconds\": null"), std::string::npos);
}

} // namespace
