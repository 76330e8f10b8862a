/*
 * Checks how TAppFolders chooses the Languages folder and the Help file. Each case builds a fresh
 * temporary tree with bin/ and, as the case says, Languages/ and Help/ under bin/ and under
 * share/, then compares what the folders object returns. A folder beside the executable wins over
 * the installed one, and each of the two folders is decided on its own. When neither place has the
 * folder, or no data folder is given at all, the answer is the place beside the executable.
 */
#include "app/appfolders.h"
#include "testfiles.h"

#include <QString>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Turns a filesystem path into the QString form that TAppFolders takes and returns, so both sides
// of each comparison are built the same way.
QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// Languages/ and Help/ are looked for beside the executable first, then in the installed data
// folder; each folder on its own.
TEST(AppFoldersTest, DataFoldersBesideTheExecutableWinOverTheInstalledOnes) {
    // The five flags say which folders exist and whether a data folder is passed; languagesIn and
    // helpIn name the subfolder, bin or share, where each answer must lie.
    struct Case {
        const char* what;
        bool besideLanguages, besideHelp, installedLanguages, installedHelp, withDataDir;
        const char* languagesIn;
        const char* helpIn;
    };
    const Case cases[] = {
        {"build tree: both beside", true, true, true, true, true, "bin", "bin"},
        {"installed: nothing beside", false, false, true, true, true, "share", "share"},
        {"each folder on its own", true, false, true, true, true, "bin", "share"},
        {"nothing anywhere: the place beside", false, false, false, false, true, "bin", "bin"},
        {"no data folder known", false, false, true, true, false, "bin", "bin"},
    };
    for (const Case& c : cases) {
        // A new TempDir on each pass, so folders made for one case never show up in the next.
        TempDir dir;
        const fs::path bin = dir.path() / "bin";
        const fs::path share = dir.path() / "share";
        fs::create_directories(bin);
        if (c.besideLanguages)
            fs::create_directories(bin / "Languages");
        if (c.besideHelp)
            fs::create_directories(bin / "Help");
        if (c.installedLanguages)
            fs::create_directories(share / "Languages");
        if (c.installedHelp)
            fs::create_directories(share / "Help");
        // The third argument is the data folder; the last case passes an empty QString, and bin
        // still wins although share/ holds both folders.
        const TAppFolders folders{Q(bin), Q(dir.path() / "config"),
                                  c.withDataDir ? Q(share) : QString()};
        EXPECT_EQ(folders.LanguagesDir(), Q(dir.path() / c.languagesIn / "Languages")) << c.what;
        EXPECT_EQ(folders.HelpFile(), Q(dir.path() / c.helpIn / "Help" / "Help.pdf")) << c.what;
    }
}

} // namespace
