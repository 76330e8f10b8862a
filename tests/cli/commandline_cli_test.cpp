// The edges of zentro-cli's command line: "--", options after operands, values given to flags,
// single-dash spellings, and which error a line with two mistakes reports.

#include "runcli.h"

#include <gtest/gtest.h>

namespace {

TEST(CliCommandLine, EdgesOfTheOptions) {
    TempDir dir;
    const std::string program = ReadText(ZENTRO_SOURCE_DIR "/examples/bistro.zsp");
    WriteText(dir.file("-odd.zsp"), program);
    WriteText(dir.file("plain.zsp"), program);
    const std::string odd = dir.file("-odd.zsp");
    const std::string plain = dir.file("plain.zsp");
    const std::string stats = "categories 1, programs 8,";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out; // what standard output begins with
        std::string err; // standard error, exactly
    } cases[] = {
        // "--" ends the options, so a file name may begin with "-".
        {{"programs", "stats", "--", odd}, 0, stats, ""},
        {{"programs", "stats", plain, "--", "--json"},
         64,
         "",
         "zentro-cli: 'programs stats' takes one FILE; see 'zentro-cli programs --help'\n"},
        // Options may stand before or after the operands, with one dash or two.
        {{"programs", "show", "--json", plain}, 0, "{\"version\": ", ""},
        {{"programs", "show", plain, "-json"}, 0, "{\"version\": ", ""},
        // A flag takes no value.
        {{"programs", "show", plain, "--json=1"},
         64,
         "",
         "zentro-cli: Unexpected value after '--json'; see 'zentro-cli programs --help'\n"},
        // Unknown options are named as typed, in every group.
        {{"haccp", "stats", plain, "--bogus"},
         64,
         "",
         "zentro-cli: unknown option '--bogus'; see 'zentro-cli --help'\n"},
        {{"lang", "check", plain, "-x=1"},
         64,
         "",
         "zentro-cli: unknown option '-x=1'; see 'zentro-cli --help'\n"},
        // An unknown command is reported before its options.
        {{"programs", "frobnicate", "--x"},
         64,
         "",
         "zentro-cli: unknown command 'programs frobnicate'; see 'zentro-cli programs --help'\n"},
        {{"programs", "frobnicate", "--help"}, 0, "Usage: zentro-cli programs", ""},
        {{"haccp", "--help"},
         64,
         "",
         "zentro-cli: unknown command 'haccp --help'; see 'zentro-cli --help'\n"},
        {{"haccp", "show", plain},
         64,
         "",
         "zentro-cli: 'haccp show' prints JSON only; add --json\n"},
        // Only the first argument belongs to the tool itself.
        {{"--json"}, 64, "", "zentro-cli: unknown command '--json'; see 'zentro-cli --help'\n"},
        {{"-v", "programs"}, 0, "zentro-cli ", ""},
        {{"help", "--bogus"}, 0, "Usage: zentro-cli COMMAND", ""},
    };
    for (const Case& c : cases) {
        SCliResult r = RunCli(c.args);
        std::string line;
        for (const std::string& arg : c.args) {
            line += arg + " ";
        }
        EXPECT_EQ(r.status, c.status) << line;
        EXPECT_EQ(r.out.substr(0, c.out.size()), c.out) << line;
        if (c.out.empty()) {
            EXPECT_EQ(r.out, "") << line;
        }
        EXPECT_EQ(r.err, c.err) << line;
    }
}

} // namespace
