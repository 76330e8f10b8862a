/*
 * Tests reading and writing the settings file through ReadSettings and WriteSettings with a
 * CSettings record, using TempDir, ReadText and WriteText to stage files. A file is accepted only
 * with the XML header and a Settings root of version 0.1. Named values, access codes and recent
 * files are read into the record, and malformed or repeated entries are passed over.
 * AccessLevelForCode maps an entered code to a level, using built-in codes unless the file names
 * some.
 */
#include "settings/settings.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

// ReadSettings needs this declaration: the same root without it is refused.
const char* kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

TEST(Settings, WrittenFileHoldsOnlyTheVersion) {
    TempDir dir;
    std::string path = dir.file("Settings.xml");
    CSettings settings;
    // Reading a missing file fails; a default record is written and read back without error.
    EXPECT_FALSE(ReadSettings(path, settings));
    ASSERT_TRUE(WriteSettings(path, settings));
    EXPECT_TRUE(ReadSettings(path, settings));
    EXPECT_FALSE(settings.accessCodesFromFile);
    std::string text = ReadText(path);
    EXPECT_NE(text.find("<Settings version=\"0.1\""), std::string::npos) << text;
    // No '<' follows the Settings tag, so the element is self-closing and has no children.
    EXPECT_EQ(text.find("<", text.find("<Settings") + 1), std::string::npos) << text;
}

TEST(Settings, NamedValuesAreWrittenAndReadBack) {
    TempDir dir;
    std::string path = dir.file("Settings.xml");
    CSettings written;
    written.values = {{"HaccpRecordListHeight", "240"},
                      {"Odd \"name\" <&>", "v\xC3\xA4lue & more"}};
    ASSERT_TRUE(WriteSettings(path, written));
    CSettings read;
    read.values = {{"HaccpRecordListHeight", "kept"}};
    // Reading merges into the record: keys already present keep their values and new keys are
    // added. Quotes, angle brackets, ampersands and non-ASCII text survive the round trip.
    EXPECT_TRUE(ReadSettings(path, read));
    EXPECT_EQ(read.values,
              (std::map<std::string, std::string>{{"HaccpRecordListHeight", "kept"},
                                                  {"Odd \"name\" <&>", "v\xC3\xA4lue & more"}}));
    EXPECT_FALSE(read.accessCodesFromFile);

    // Elements of other names, values without a name and later duplicates are passed over.
    WriteText(path, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Settings version=\"0.1\">"
                    "<Value name=\"a\" v=\"1\"/><Value name=\"a\" v=\"2\"/><Value v=\"3\"/>"
                    "<Other name=\"b\" v=\"4\"/><Value name=\"c\"/></Settings>");
    CSettings again;
    EXPECT_TRUE(ReadSettings(path, again));
    // The first "a" wins, and a Value without v reads as empty.
    EXPECT_EQ(again.values, (std::map<std::string, std::string>{{"a", "1"}, {"c", ""}}));
}

TEST(Settings, ForeignFilesAreRefused) {
    TempDir dir;
    std::string path = dir.file("Settings.xml");
    for (const char* text : {
             "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Settings version=\"0.2\"/>",
             "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Other version=\"0.1\"/>",
             "<Settings version=\"0.1\"/>",
             "garbage",
         }) {
        // Refused in turn: another version, another root element, no XML declaration, and no XML
        // at all.
        WriteText(path, text);
        CSettings settings;
        EXPECT_FALSE(ReadSettings(path, settings)) << text;
    }
}

TEST(Settings, AccessCodesDefaultWhenAbsentAndComeFromTheFileWhenNamed) {
    const CSettings defaults;
    struct Case {
        const char* text;
        int level;
    } cases[] = {
        {"4826", 1}, {"5173", 2}, {"3649", 3}, {"7582", 4}, {"", 0}, {"3649 ", 0}, {"1234", 0},
    };
    // With no codes from a file, the built-in codes give levels 1 to 4; unknown codes, the empty
    // code and a code with a trailing blank give 0.
    for (const Case& c : cases) {
        EXPECT_EQ(AccessLevelForCode(defaults, c.text), c.level) << c.text;
    }

    TempDir dir;
    std::string path = dir.file("Settings.xml");
    // Level 2 is replaced, a level out of range and an empty code are ignored.
    WriteText(path, std::string(kHeader) +
                        "<Settings version=\"0.1\"><AccessCode level=\"2\" code=\"Šéf-9\"/>"
                        "<AccessCode level=\"5\" code=\"x\"/><AccessCode level=\"3\" code=\"\"/>"
                        "</Settings>");
    // A code named in the file replaces its level's built-in code and matches regardless of case,
    // non-ASCII letters included. The replaced built-in code no longer works, while level 3 keeps
    // its built-in code because the empty one was ignored.
    CSettings settings;
    ASSERT_TRUE(ReadSettings(path, settings));
    EXPECT_TRUE(settings.accessCodesFromFile);
    EXPECT_EQ(AccessLevelForCode(settings, "šÉF-9"), 2);
    EXPECT_EQ(AccessLevelForCode(settings, "5173"), 0);
    EXPECT_EQ(AccessLevelForCode(settings, "3649"), 3);

    // Codes read from the file are kept when the file is written again.
    ASSERT_TRUE(WriteSettings(path, settings));
    CSettings again;
    ASSERT_TRUE(ReadSettings(path, again));
    EXPECT_EQ(again.accessCodes, settings.accessCodes);
}

} // namespace

namespace {

TEST(Settings, RecentFilesKeepTheirOrderAndAreReadBackWithoutEmptiesDuplicatesOrExcess) {
    TempDir dir;
    const std::string path = dir.file("Settings.xml");
    CSettings written;
    // Recent files survive the round trip in order, special characters included, and replace the
    // list already in the record.
    written.recentFiles = {"/data/Čísla & <více>.haccp", "/data/menu.pms", "C:\\Ovens\\a.zsp"};
    ASSERT_TRUE(WriteSettings(path, written));
    CSettings read;
    read.recentFiles = {"/stale.pms"};
    ASSERT_TRUE(ReadSettings(path, read));
    EXPECT_EQ(read.recentFiles, written.recentFiles);

    // Empty and missing paths and the repeated /a.pms are skipped. Entries beyond kMaxRecentFiles
    // are dropped: with /a.pms first and /f8.haccp last, that is ten entries.
    std::string text = std::string(kHeader) + "<Settings version=\"0.1\"><RecentFile path=\"\"/>"
                                              "<RecentFile/><RecentFile path=\"/a.pms\"/>"
                                              "<RecentFile path=\"/a.pms\"/>";
    for (int i = 0; i < 12; ++i) {
        text += "<RecentFile path=\"/f" + std::to_string(i) + ".haccp\"/>";
    }
    WriteText(path, text + "</Settings>");
    ASSERT_TRUE(ReadSettings(path, read));
    ASSERT_EQ(read.recentFiles.size(), kMaxRecentFiles);
    EXPECT_EQ(read.recentFiles.front(), "/a.pms");
    EXPECT_EQ(read.recentFiles.back(), "/f8.haccp");
}

} // namespace
