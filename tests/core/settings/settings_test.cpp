#include "settings/settings.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, WrittenFileHoldsOnlyTheVersion) {
    TempDir dir;
    std::string path = dir.file("Settings.xml");
    EXPECT_FALSE(ReadSettings(path));
    ASSERT_TRUE(WriteSettings(path));
    EXPECT_TRUE(ReadSettings(path));
    std::string text = ReadText(path);
    EXPECT_NE(text.find("<Settings version=\"0.1\""), std::string::npos) << text;
    EXPECT_EQ(text.find("<", text.find("<Settings") + 1), std::string::npos) << text;
}

TEST(Settings, NamedValuesAreWrittenAndReadBack) {
    TempDir dir;
    std::string path = dir.file("Settings.xml");
    const TSettingValues written = {{"HaccpRecordListHeight", "240"},
                                    {"Odd \"name\" <&>", "v\xC3\xA4lue & more"}};
    ASSERT_TRUE(WriteSettings(path, written));
    TSettingValues read = {{"HaccpRecordListHeight", "kept"}};
    EXPECT_TRUE(ReadSettings(path, &read));
    EXPECT_EQ(read, (TSettingValues{{"HaccpRecordListHeight", "kept"},
                                    {"Odd \"name\" <&>", "v\xC3\xA4lue & more"}}));

    // Elements of other names, values without a name and later duplicates are passed over.
    WriteText(path, "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><Settings version=\"0.1\">"
                    "<Value name=\"a\" v=\"1\"/><Value name=\"a\" v=\"2\"/><Value v=\"3\"/>"
                    "<Other name=\"b\" v=\"4\"/><Value name=\"c\"/></Settings>");
    read.clear();
    EXPECT_TRUE(ReadSettings(path, &read));
    EXPECT_EQ(read, (TSettingValues{{"a", "1"}, {"c", ""}}));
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
        WriteText(path, text);
        EXPECT_FALSE(ReadSettings(path)) << text;
    }
}

} // namespace
