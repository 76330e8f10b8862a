// zentro-cli programs find: the editor's search on the command line.

#include "runcli.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

// Accented names and nested categories are used to check case folding of non-ASCII letters and the
// paths of hits.
const std::string kMenu =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<Programs version=\"0.1\"><Categories><Category name=\"Root\">"
    "<Category name=\"Polévky\"><Category name=\"Čočka\"><Program name=\"Čočková polévka\"/>"
    "</Category><RackTiming name=\"Čas talířů\"/></Category>"
    "<Category name=\"Dezerty\"><Program name=\"Crème brûlée\"/></Category>"
    "<Program name=\"Chicken wings\"/><Program name=\"Roast chicken\"/>"
    "<Program name=\"Peach pie\"/></Category></Categories></Programs>\n";

// Each query matches where a word begins, ignoring case and leading spaces. So "ch" finds Chicken
// wings and Roast chicken but not Peach pie. Hits list a category's contents before the category
// itself, and paths leave out Root. The kind flags limit which kinds are searched.
TEST(ProgramsFindCli, HitsInTheEditorsOrderWithPathAndKind) {
    TempDir dir;
    const std::string file = dir.file("menu.pms");
    WriteText(file, kMenu);
    struct Case {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"čoč"}, "Polévky/Čočka/Čočková polévka\tprogram\nPolévky/Čočka\tcategory\n"},
        {{"ČOČ", "--programs"}, "Polévky/Čočka/Čočková polévka\tprogram\n"},
        {{"CRÈME"}, "Dezerty/Crème brûlée\tprogram\n"},
        {{"ch", "--programs", "--rack-timing"}, "Chicken wings\tprogram\nRoast chicken\tprogram\n"},
        {{"  č", "--rack-timing", "--categories"},
         "Polévky/Čočka\tcategory\nPolévky/Čas talířů\trackTiming\n"},
        {{"", "--categories"}, "Polévky/Čočka\tcategory\nPolévky\tcategory\nDezerty\tcategory\n"},
        {{"x"}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"programs", "find", file};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const SCliResult r = RunCli(args);
        // No hits is still status 0, with empty output.
        EXPECT_EQ(r.status, 0) << c.args[0];
        EXPECT_EQ(r.out, c.out) << c.args[0];
    }
}

// With --json a load failure still prints an empty array while exiting 1. An argument starting
// with a dash is read as an option unless it follows "--", and a missing query exits 64.
TEST(ProgramsFindCli, JsonArrayAndLoadCodes) {
    TempDir dir;
    const std::string file = dir.file("menu.pms");
    WriteText(file, kMenu);
    const SCliResult json = RunCli({"programs", "find", file, "roast", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.out, "[{\"kind\": \"program\", \"name\": \"Roast chicken\", \"path\": "
                        "\"Roast chicken\"}]\n");
    const SCliResult none = RunCli({"programs", "find", file, "zzz", "--json"});
    EXPECT_EQ(none.out, "[]\n");

    WriteText(dir.file("text.pms"), "no xml");
    const SCliResult bad = RunCli({"programs", "find", dir.file("text.pms"), "a", "--json"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "[]\n");
    EXPECT_EQ(RunCli({"programs", "find", dir.file("missing.pms"), "a"}).status, 1);
    // A query that starts with a dash follows "--".
    EXPECT_EQ(RunCli({"programs", "find", file, "-x"}).status, 64);
    EXPECT_EQ(RunCli({"programs", "find", file, "--", "-x"}).status, 0);
    EXPECT_EQ(RunCli({"programs", "find", file}).status, 64);
}

} // namespace
