// The language files shipped with the program: each one translates every key of the
// catalogue, leaves the reserved keys empty, and loads through the XML layer.

#include "lang/language.h"
#include "xml/xmldocument.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

// STR0000..STR0033, PRG0000..PRG0059, HAC0000..HAC0026.
std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    const struct {
        const char* prefix;
        int count;
    } groups[] = {{"STR", 34}, {"PRG", 60}, {"HAC", 27}};
    for (const auto& group : groups) {
        for (int i = 0; i < group.count; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "%s%04d", group.prefix, i);
            keys.push_back(key);
        }
    }
    return keys;
}

// Keys whose built-in text is empty: reserved, without a user.
bool IsReserved(const std::string& key) {
    static const std::set<std::string> reserved = {"STR0027", "STR0028", "STR0029", "STR0030",
                                                   "PRG0056", "PRG0057", "PRG0058", "PRG0059"};
    return reserved.count(key) != 0;
}

TEST(LanguageFilesTest, EveryShippedTranslationIsComplete) {
    const std::filesystem::path folder =
        std::filesystem::path(ZENTRO_SOURCE_DIR) / "resources" / "languages";
    const std::vector<std::string> keys = AllKeys();
    ASSERT_EQ(keys.size(), size_t(kTextIdCount));
    for (int id = 0; id < kTextIdCount; ++id) {
        ASSERT_NE(std::find(keys.begin(), keys.end(), TextKey(id)), keys.end()) << id;
    }
    const std::pair<const char*, const char*> files[] = {
        {"English.hcl", "English"},
        {"Deutsch.hcl", "Deutsch"},
        {"\xC4\x8C"
         "e\xC5\xA1tina.hcl",
         "\xC4\x8C"
         "e\xC5\xA1tina"},
        {"Fran\xC3\xA7"
         "ais.hcl",
         "Fran\xC3\xA7"
         "ais"},
    };
    for (const auto& [fileName, languageName] : files) {
        SCOPED_TRACE(fileName);
        CXmlDokument document;
        ASSERT_TRUE(document.Load((folder / fileName).string().c_str()));
        XmlNode* language = XmlFindChild(document.Root(), "Language");
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(XmlGetAttr(language, "version", ""), "0.1");
        EXPECT_EQ(XmlGetAttr(language, "name", ""), languageName);

        std::set<std::string> seen;
        for (XmlNode* child = XmlFirstChild(language); child; child = XmlNextSibling(child)) {
            if (XmlIsElement(child)) {
                EXPECT_TRUE(seen.insert(XmlElementName(child)).second)
                    << "twice: " << XmlElementName(child);
            }
        }
        EXPECT_EQ(seen, std::set<std::string>(keys.begin(), keys.end()));

        for (const std::string& key : keys) {
            XmlNode* element = XmlFindChild(language, key.c_str());
            ASSERT_NE(element, nullptr) << key;
            const std::string text = XmlGetAttr(element, "t", "<missing>");
            if (IsReserved(key)) {
                EXPECT_EQ(text, "") << key;
            } else {
                EXPECT_FALSE(text.empty()) << key;
                EXPECT_NE(text, "<missing>") << key;
            }
        }
        // The file name follows this text in the save question.
        const std::string save = XmlGetAttr(XmlFindChild(language, "PRG0032"), "t", "");
        EXPECT_EQ(save.back(), ' ');
    }
}

} // namespace
