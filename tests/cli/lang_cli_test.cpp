// zentro-cli lang check: exit status is the load result, the missing keys are listed.

#include "lang/language.h"
#include "runcli.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// partial.hcl gives only STR0000, so every other text id should be reported missing and the status
// should be 5. old.hcl is refused by its version, and other.hcl by its root element.
TEST(LangCli, CheckReportsTheLoadResultAndMissingKeys) {
    TempDir dir;
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    WriteText(dir.file("partial.hcl"),
              decl + "<Language version=\"0.1\" name=\"P\"><STR0000 t=\"Soubor\"/></Language>");
    WriteText(dir.file("old.hcl"), decl + "<Language version=\"0.2\"/>");
    WriteText(dir.file("other.hcl"), decl + "<Settings version=\"0.1\"/>");

    // The English file shipped in the source tree has to be complete: status 0 and nothing
    // printed.
    SCliResult full =
        RunCli({"lang", "check", ZENTRO_SOURCE_DIR "/resources/languages/English.hcl"});
    EXPECT_EQ(full.status, 0) << full.err;
    EXPECT_EQ(full.out, "");

    SCliResult partial = RunCli({"lang", "check", dir.file("partial.hcl")});
    EXPECT_EQ(partial.status, 5);
    // Missing ids are printed one per line, eight characters each, so 16 characters hold exactly
    // the first two.
    EXPECT_EQ(partial.out.substr(0, 16), "STR0001\nSTR0002\n");
    EXPECT_EQ(partial.out.find("STR0000"), std::string::npos);
    EXPECT_NE(partial.out.find("\nHAC0015\n"), std::string::npos);
    // HAC ids come between STR ids and the list opens with STR0001, so the order is not
    // alphabetical.
    EXPECT_NE(partial.out.find("\nHAC0026\nSTR0031\nSTR0032\nSTR0033\n"), std::string::npos);
    // Every id except STR0000 appears once, each ending in a newline, which gives kTextIdCount - 1
    // newlines.
    EXPECT_EQ(std::count(partial.out.begin(), partial.out.end(), '\n'), kTextIdCount - 1);

    struct Case {
        std::string path;
        int status;
    } refused[] = {
        {dir.file("absent.hcl"), 1}, {dir.file("other.hcl"), 2}, {dir.file("old.hcl"), 3}};
    for (const Case& c : refused) {
        SCliResult r = RunCli({"lang", "check", c.path});
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.out, "") << c.path;
        EXPECT_NE(r.err, "") << c.path;
    }
    // A missing path and an unknown subcommand are both command-line errors (64).
    EXPECT_EQ(RunCli({"lang", "check"}).status, 64);
    EXPECT_EQ(RunCli({"lang", "verify", dir.file("old.hcl")}).status, 64);
}

} // namespace
