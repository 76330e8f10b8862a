// The language files shipped with the program (every *.hcl in resources/languages, so a new
// language is checked as soon as it is added): each one names itself after its file, translates
// every key of the catalogue, leaves the reserved keys empty, and loads without falling back.

#include "lang/language.h"
#include "xml/xmldocument.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

class LanguageFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLanguageLoader::Instance().Reset();
        RegisterBuiltinTexts();
    }
    void TearDown() override { CLanguageLoader::Instance().Reset(); }
};

std::vector<std::filesystem::path> ShippedLanguageFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(ZENTRO_SOURCE_DIR) / "resources" / "languages")) {
        if (entry.path().extension() == ".hcl")
            files.push_back(entry.path());
    }
    return files;
}

TEST_F(LanguageFilesTest, EveryShippedTranslationIsComplete) {
    // The built-in texts say which keys exist and which are reserved (empty).
    std::vector<std::pair<std::string, std::string>> builtin;
    for (int id = 0; id < kTextIdCount; ++id)
        builtin.emplace_back(TextKey(id), GetText(id));
    std::set<std::string> keys;
    for (const auto& entry : builtin)
        keys.insert(entry.first);

    const std::vector<std::filesystem::path> files = ShippedLanguageFiles();
    ASSERT_GE(files.size(), 4u); // English and the three translations at least
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        CXmlDokument document;
        ASSERT_TRUE(document.Load(file.string().c_str()));
        XmlNode* language = XmlFindChild(document.Root(), "Language");
        ASSERT_NE(language, nullptr);
        EXPECT_EQ(XmlGetAttr(language, "version", ""), "0.1");
        // The language menu lists the file by its name; the file calls itself the same.
        EXPECT_EQ(XmlGetAttr(language, "name", ""), file.stem().string());

        std::set<std::string> seen;
        for (XmlNode* child = XmlFirstChild(language); child; child = XmlNextSibling(child)) {
            if (XmlIsElement(child)) {
                EXPECT_TRUE(seen.insert(XmlElementName(child)).second)
                    << "twice: " << XmlElementName(child);
            }
        }
        EXPECT_EQ(seen, keys);

        for (const auto& [key, english] : builtin) {
            XmlNode* element = XmlFindChild(language, key.c_str());
            ASSERT_NE(element, nullptr) << key;
            const std::string text = XmlGetAttr(element, "t", "<missing>");
            if (english.empty()) {
                EXPECT_EQ(text, "") << key << " is reserved";
                continue;
            }
            EXPECT_FALSE(text.empty()) << key;
            EXPECT_NE(text, "<missing>") << key;
            // A text that something follows (the file name after the save question) keeps its
            // trailing blank.
            if (english.back() == ' ') {
                EXPECT_EQ(text.back(), ' ') << key;
            }
        }
        EXPECT_EQ(LoadLanguage(file.string()), LANG_LOADED);
    }
}

} // namespace
