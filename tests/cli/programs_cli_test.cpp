// Runs the built zentro-cli on small program files and checks its output and exit status.

#include "runcli.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Result = SCliResult;

// Counts newline characters, so a one-line message must end in exactly one newline to count as 1.
int LineCount(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

// One category with a program and a rack-timing program, a bar graph, and three pictograms:
// raw, PNG, and one whose program does not exist.
const std::string kSmall =
    kHead + "<Programs version=\"0.1\"><Categories><Category name=\"Root\">"
            "<Category name=\"Fish\"><RackTiming name=\"Plates\" f=\"0\"><Step><End v=\"7\"/>"
            "<Time v=\"600\"/></Step></RackTiming></Category>"
            "<Program name=\"Roast\" f=\"1\"><Comment>Tie &quot;it&quot;</Comment>"
            "<Step name=\"Sear\"><End v=\"5\"/><Mode v=\"2\"/><ChamberT v=\"200\">"
            "<BarGraf name=\"Heat\" min=\"100\" max=\"250\" minc=\"low\" maxc=\"high\">"
            "<Value v=\"180\" n=\"golden\"/></BarGraf></ChamberT><Flap v=\"1\"/><Beep v=\"1\"/>"
            "<WaterVolume v=\"250\"/><Injections v=\"3\"/></Step></Program>"
            "</Category></Categories><Pictograms>"
            "<Pictogram t=\"raw\" w=\"1\" h=\"1\" b=\"3\" p=\"Fish/Plates\">AQID</Pictogram>"
            "<Pictogram t=\"png\" p=\"Roast\">iVBORw==</Pictogram>"
            "<Pictogram t=\"png\" p=\"Gone\"></Pictogram>"
            "</Pictograms></Programs>\n";

// Steps that leave a field out show the value printed here. Step 1 has no Mode, so it shows mode 1
// and chamberT 180. Step 2 has no Time, so it shows time 1800. The quoted comment comes back with
// JSON escapes.
TEST(ProgramsCli, ShowJsonPrintsTheDocumentInTheDocumentedShape) {
    TempDir dir;
    WriteText(dir.file("small.pms"), kSmall);
    Result r = RunCli({"programs", "show", dir.file("small.pms"), "--json"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string step1 =
        "{\"name\": \"\", \"mode\": 1, \"end\": 7, \"time\": 600, \"chamberT\": 180, "
        "\"coreT1\": 75, \"humidity\": 0, \"fanSpeed\": 4, \"deltaT\": 50, \"flap\": false, "
        "\"fanTact\": false, \"preheatCool\": false, \"e2\": false, \"beep\": false, "
        "\"waterVolume\": 100, \"injections\": 10, \"timeBarGraf\": null, "
        "\"chamberTBarGraf\": null, \"coreT1BarGraf\": null, \"humidityBarGraf\": null}";
    const std::string step2 =
        "{\"name\": \"Sear\", \"mode\": 2, \"end\": 5, \"time\": 1800, \"chamberT\": 200, "
        "\"coreT1\": 75, \"humidity\": 0, \"fanSpeed\": 4, \"deltaT\": 50, \"flap\": true, "
        "\"fanTact\": false, \"preheatCool\": false, \"e2\": false, \"beep\": true, "
        "\"waterVolume\": 250, \"injections\": 3, \"timeBarGraf\": null, "
        "\"chamberTBarGraf\": {\"name\": \"Heat\", \"min\": 100, \"max\": 250, \"minc\": \"low\", "
        "\"maxc\": \"high\", \"values\": [{\"v\": 180, \"n\": \"golden\"}]}, "
        "\"coreT1BarGraf\": null, \"humidityBarGraf\": null}";
    // The same four masks appear on every pictogram, whatever its format.
    const std::string masks = "\"masks\": [16711680, 65280, 255, 4278190080]";
    // programCount 2 counts the rack timing as well as the program. The raw size 3 is width 1 ×
    // height 1 × 3 bytes per pixel. "Gone" names no program, so it is format none, size 0, with
    // program null.
    const std::string expected =
        "{\"version\": \"0.1\", \"programCount\": 2, \"stepCount\": 2, \"root\": "
        "{\"name\": \"Root\", \"categories\": [{\"name\": \"Fish\", \"categories\": [], "
        "\"programs\": [{\"kind\": \"rackTiming\", \"name\": \"Plates\", \"favourite\": false, "
        "\"comment\": \"\", \"pictogram\": 0, \"steps\": [" +
        step1 +
        "]}]}], \"programs\": [{\"kind\": \"program\", \"name\": \"Roast\", "
        "\"favourite\": true, \"comment\": \"Tie \\\"it\\\"\", \"pictogram\": 1, \"steps\": [" +
        step2 +
        "]}]}, \"pictograms\": ["
        "{\"format\": \"raw\", \"size\": 3, \"width\": 1, \"height\": 1, \"bytesPerPixel\": 3, " +
        masks +
        ", \"program\": \"Fish/Plates\"}, "
        "{\"format\": \"png\", \"size\": 4, \"width\": 0, \"height\": 0, \"bytesPerPixel\": 4, " +
        masks +
        ", \"program\": \"Roast\"}, "
        "{\"format\": \"none\", \"size\": 0, \"width\": 0, \"height\": 0, \"bytesPerPixel\": 4, " +
        masks + ", \"program\": null}]}\n";
    // Compared byte for byte, including key order, spacing and the final newline.
    EXPECT_EQ(r.out, expected);
}

TEST(ProgramsCli, ShowAndStatsPrintTextForPeople) {
    TempDir dir;
    WriteText(dir.file("small.pms"), kSmall);
    Result show = RunCli({"programs", "show", dir.file("small.pms")});
    EXPECT_EQ(show.status, 0);
    // Each needle starts with a newline, so it must begin a line. Nesting adds two spaces per
    // level, and pictograms are numbered from 0.
    for (const char* line : {"\nRoot \"Root\"\n", "\n  Category \"Fish\"\n",
                             "\n    Rack timing \"Plates\" [pictogram 0]\n",
                             "\n  Program \"Roast\" [favourite] [pictogram 1]\n",
                             "\n    comment: Tie \"it\"\n", "\n    1. \"Sear\" combi, injection:",
                             "\n       chamber bar graph \"Heat\": 100 \"low\" .. 250 \"high\"\n",
                             "\n  2: none, 0 bytes, no program\n"}) {
        EXPECT_NE(show.out.find(line), std::string::npos) << line << "\n" << show.out;
    }

    Result stats = RunCli({"programs", "stats", dir.file("small.pms")});
    EXPECT_EQ(stats.status, 0);
    // Root is counted among the categories (Root and Fish), and the rack timing among the
    // programs.
    EXPECT_EQ(stats.out, "categories 2, programs 2, steps 2, bar graphs 1, pictograms 3\n");
}

// A missing file and a file with no XML share code 1. A wrong root element gives 2 and an
// unsupported version gives 3.
TEST(ProgramsCli, RefusedFilesExitWithTheLoadCode) {
    TempDir dir;
    WriteText(dir.file("text.pms"), "no xml here");
    WriteText(dir.file("other.pms"), kHead + "<Settings/>");
    WriteText(dir.file("old.pms"), kHead + "<Programs version=\"0.0\"><Categories/></Programs>");
    struct Case {
        std::string file;
        int code;
    } cases[] = {
        {dir.file("missing.pms"), 1},
        {dir.file("text.pms"), 1},
        {dir.file("other.pms"), 2},
        {dir.file("old.pms"), 3},
    };
    for (const Case& c : cases) {
        // With --json, even a refused file prints an empty document (version 0.1, no programs) on
        // stdout. The error takes one line on stderr.
        Result json = RunCli({"programs", "show", c.file, "--json"});
        EXPECT_EQ(json.status, c.code) << c.file;
        EXPECT_EQ(LineCount(json.err), 1) << json.err;
        EXPECT_EQ(
            json.out.rfind("{\"version\": \"0.1\", \"programCount\": 0, \"stepCount\": 0,", 0), 0u)
            << json.out;

        // The text forms print nothing on stdout when loading fails.
        for (const char* command : {"show", "stats"}) {
            Result r = RunCli({"programs", command, c.file});
            EXPECT_EQ(r.status, c.code) << command << " " << c.file;
            EXPECT_EQ(r.out, "") << command;
            EXPECT_EQ(LineCount(r.err), 1) << r.err;
        }
        Result normalize = RunCli({"programs", "normalize", c.file, dir.file("out.pms")});
        EXPECT_EQ(normalize.status, c.code);
        // A failed load must not create the output file.
        EXPECT_FALSE(std::filesystem::exists(dir.file("out.pms")));
    }
}

TEST(ProgramsCli, NormalizeWritesTheCanonicalFileOrExitsFour) {
    TempDir dir;
    WriteText(dir.file("small.pms"), kSmall);
    Result r = RunCli({"programs", "normalize", dir.file("small.pms"), dir.file("out.pms")});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string out = ReadText(dir.file("out.pms"));
    // The declaration is followed directly by the root element, with no newline between them.
    EXPECT_EQ(out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Programs version=\"0.1\">", 0),
              0u)
        << out;
    EXPECT_EQ(out.find("Gone"), std::string::npos); // the unattached pictogram is dropped
    // Normalizing the normalized file must give identical bytes.
    r = RunCli({"programs", "normalize", dir.file("out.pms"), dir.file("again.pms")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(ReadText(dir.file("again.pms")), out);

    // A folder that does not exist makes the write fail, which exits 4 with a one-line error.
    r = RunCli({"programs", "normalize", dir.file("small.pms"), dir.file("no/folder/out.pms")});
    EXPECT_EQ(r.status, 4);
    EXPECT_EQ(LineCount(r.err), 1);
}

// Wrong argument counts, unknown commands and --json on stats all exit 64. --help exits 0 and
// prints usage on stdout.
TEST(ProgramsCli, CommandLineErrorsAndHelp) {
    struct Case {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"programs"}, 64},
        {{"programs", "frobnicate", "x"}, 64},
        {{"programs", "show"}, 64},
        {{"programs", "show", "a", "b"}, 64},
        {{"programs", "stats", "a", "--json"}, 64},
        {{"programs", "normalize", "a"}, 64},
        {{"programs", "--help"}, 0},
        {{"programs", "show", "--help"}, 0},
    };
    for (const Case& c : cases) {
        Result r = RunCli(c.args);
        // The last argument labels the case, since it is what tells most cases apart.
        EXPECT_EQ(r.status, c.status) << c.args.back();
        if (c.status == 0) {
            EXPECT_EQ(r.out.rfind("Usage: zentro-cli programs", 0), 0u) << r.out;
        } else {
            EXPECT_NE(r.err, "");
        }
    }
}

// Each .pms and .zsp example in the source tree must already be in canonical form, so normalizing
// returns it unchanged.
TEST(ProgramsCli, ExamplesLoadAndNormalizeByteForByte) {
    TempDir dir;
    int files = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(ZENTRO_SOURCE_DIR) + "/examples")) {
        std::string extension = entry.path().extension().string();
        if (extension != ".pms" && extension != ".zsp") {
            continue;
        }
        ++files;
        // One output name per extension, overwritten by each file of that kind.
        std::string out = dir.file("normalized" + extension);
        Result r = RunCli({"programs", "normalize", entry.path().string(), out});
        EXPECT_EQ(r.status, 0) << entry.path() << r.err;
        EXPECT_EQ(ReadText(out), ReadText(entry.path().string())) << entry.path();
    }
    // Requiring at least two files keeps an empty or moved examples folder from passing.
    EXPECT_GE(files, 2);
}

} // namespace
