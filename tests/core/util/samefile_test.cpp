/*
 * Tests IsSameFile. A symlink, a hard link, a path through sub/.. and the path itself all name
 * oven.haccp. A second file with equal contents, a missing file, a folder and an empty path do
 * not.
 */
#include "testfiles.h"
#include "util/samefile.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(SameFile, LinksAndSpellingsOfOneFileAreTheSameFileAndNothingElseIs) {
    TempDir dir;
    const std::string file = dir.file("oven.haccp");
    const std::string other = dir.file("other.haccp");
    WriteText(file, "records");
    WriteText(other, "records");
    std::filesystem::create_symlink(file, dir.file("link.haccp"));
    std::filesystem::create_hard_link(file, dir.file("hard.haccp"));
    std::filesystem::create_directory(dir.file("sub"));
    struct Case {
        std::string second;
        bool same;
    } cases[] = {
        {file, true},
        {dir.file("link.haccp"), true},
        {dir.file("hard.haccp"), true},
        {dir.file("sub/../oven.haccp"), true},
        {other, false},
        {dir.file("missing.pdf"), false},
        {dir.file("sub"), false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsSameFile(file, c.second), c.same) << c.second;
    }
    // A missing path compared with itself is still false, so sameness needs an existing file, not
    // equal strings.
    EXPECT_FALSE(IsSameFile(dir.file("missing.pdf"), dir.file("missing.pdf")));
}

} // namespace
