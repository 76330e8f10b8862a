/*
 * Tests the language catalogue: a singleton loader holding one entry per text id, filled with
 * built-in texts by RegisterBuiltinTexts and overridden by loading an XML language file. Lookups
 * go through GetText and TextKey by id; LoadLanguage returns a result code and records the file
 * path and language name. Each test resets the singleton and registers the built-ins again in
 * SetUp, and resets it in TearDown, so a loaded language never leaks into the next test. Language
 * files are generated into a temporary folder by the helpers below; the settings file remembers
 * only the chosen file name.
 */
#include "lang/language.h"
#include "testfiles.h"

#include <gtest/gtest.h>

namespace {

// Builds a language file with the given version and the given key/text pairs.
std::string LanguageFile(const std::string& version,
                         const std::vector<std::pair<std::string, std::string>>& texts,
                         const std::string& name = "Test") {
    // Keys and texts are pasted in without XML escaping, so callers must pass markup-free strings.
    // An empty version leaves the attribute out entirely, which the loader refuses as a wrong
    // version.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Language";
    if (!version.empty()) {
        xml += " version=\"" + version + "\"";
    }
    xml += " name=\"" + name + "\">\n";
    for (const auto& [key, text] : texts) {
        xml += "<" + key + " t=\"" + text + "\" />\n";
    }
    return xml + "</Language>\n";
}

// Every key with its text prefixed, optionally leaving one key out.
std::vector<std::pair<std::string, std::string>> AllKeys(const std::string& prefix,
                                                         const std::string& skip = "") {
    // Texts are the prefix plus the id, so prefix "de" gives id 94 the text "de94". Skipping one
    // key makes a file the loader reports as incomplete.
    std::vector<std::pair<std::string, std::string>> texts;
    for (int id = 0; id < kTextIdCount; ++id) {
        if (TextKey(id) != skip) {
            texts.emplace_back(TextKey(id), prefix + std::to_string(id));
        }
    }
    return texts;
}

class LanguageTest : public ::testing::Test {
protected:
    // Reset comes first so the table holds exactly the built-ins, with no entries left from an
    // earlier test.
    void SetUp() override {
        CLanguageLoader::Instance().Reset();
        RegisterBuiltinTexts();
    }
    void TearDown() override { CLanguageLoader::Instance().Reset(); }

    std::string Write(const std::string& name, const std::string& text) {
        std::string path = m_dir.file(name);
        WriteText(path, text);
        return path;
    }

    TempDir m_dir;
};

// The entry at index n must carry id n. Keys are not numbered continuously by group: ids 91 to 106
// are HAC0000 to HAC0015, 107 is STR0034, and 133 is HAC0016. A key therefore cannot be computed
// from its id, and ids out of range give an empty key.
TEST_F(LanguageTest, BuiltinTableHasEveryKeyInIdOrder) {
    const auto& entries = CLanguageLoader::Instance().Entries();
    ASSERT_EQ(entries.size(), size_t(kTextIdCount));
    for (int id = 0; id < kTextIdCount; ++id) {
        EXPECT_EQ(entries[id].id, id);
        EXPECT_EQ(entries[id].key, TextKey(id));
    }
    struct Case {
        int id;
        const char* key;
        const char* text;
    } cases[] = {
        {0, "STR0000", "File"},
        {16, "STR0016", "About.."},
        {30, "STR0030", ""},
        {31, "PRG0000", "Steps"},
        {63, "PRG0032", "Save changes to "},
        {79, "PRG0048", "Name already exists. Choose another name."},
        {84, "PRG0053", "Add pictogram \xE2\x80\xA6"},
        {90, "PRG0059", ""},
        {91, "HAC0000", "Date"},
        {106, "HAC0015", "Cooking in Verdaro:"},
        {107, "STR0034", "Reopen"},
        {110, "HAC0027", "Export PDF"},
        {132, "HAC0049", "Period:"},
        {133, "HAC0016", "No end record"},
        {143, "HAC0026", "The file holds no HACCP reports."},
        {144, "STR0031", "This kind of file cannot be opened yet."},
        {kTextIdCount - 1, "STR0033", "Open PDF for printing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextKey(c.id), c.key);
        EXPECT_EQ(GetText(c.id), c.text) << c.key;
    }
    EXPECT_EQ(TextKey(-1), "");
    EXPECT_EQ(TextKey(kTextIdCount), "");
}

// Unknown ids, negative or huge, give an empty text. A second RegisterBuiltinTexts adds nothing;
// registering an existing id keeps the first text, while a new id far past the table is accepted.
TEST_F(LanguageTest, UnknownIdsGiveEmptyTextAndRegistrationIsOnce) {
    EXPECT_EQ(GetText(200), "");
    EXPECT_EQ(GetText(-5), "");
    EXPECT_EQ(GetText(1 << 30), "");
    RegisterBuiltinTexts();
    EXPECT_EQ(CLanguageLoader::Instance().Entries().size(), size_t(kTextIdCount));
    // The first entry of a doubled id answers.
    RegisterText(0, "STR0000", "Other");
    EXPECT_EQ(GetText(0), "File");
    RegisterText(5000, "X", "far");
    EXPECT_EQ(GetText(5000), "far");
}

// HAC0003 is id 94 (91 + 3). Each load starts again from the built-ins: after French, id 94 shows
// the built-in "Time", not German's "de94". The missing key is listed, and the loaded path is
// still updated.
TEST_F(LanguageTest, FullFileLoadsAndPartialFileFallsBackToBuiltIn) {
    std::string german = Write("German.hcl", LanguageFile("0.1", AllKeys("de"), "Deutsch"));
    EXPECT_EQ(LoadLanguage(german), LANG_LOADED);
    EXPECT_EQ(GetText(94), "de94");
    EXPECT_EQ(LanguageFilePath(), german);
    EXPECT_EQ(CLanguageLoader::Instance().LanguageName(), "Deutsch");

    // French lacks HAC0003: the built-in text shows, not the German one.
    std::string french = Write("French.hcl", LanguageFile("0.1", AllKeys("fr", "HAC0003")));
    EXPECT_EQ(LoadLanguage(french), LANG_KEYS_MISSING);
    EXPECT_EQ(CLanguageLoader::Instance().MissingKeys(), std::vector<std::string>{"HAC0003"});
    EXPECT_EQ(GetText(94), "Time");
    EXPECT_EQ(GetText(93), "fr93");
    EXPECT_EQ(LanguageFilePath(), french);
}

// A missing t attribute and an empty one both fall back to the built-in text. Because most keys
// are absent, the result is LANG_KEYS_MISSING; with no name attribute the language name is empty.
TEST_F(LanguageTest, MissingAndEmptyTextAttributesUseBuiltIn) {
    std::string path = Write("x.hcl", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                      "<Language version=\"0.1\"><STR0001 /><STR0002 t=\"\" />"
                                      "<STR0003 t=\"Zavrit\" /><STR0003 t=\"second\" />"
                                      "<Nested><STR0004 t=\"deep\" /></Nested></Language>");
    EXPECT_EQ(LoadLanguage(path), LANG_KEYS_MISSING);
    EXPECT_EQ(GetText(1), "New");
    EXPECT_EQ(GetText(2), "Open");
    EXPECT_EQ(GetText(3), "Zavrit"); // the first element of a name counts
    EXPECT_EQ(GetText(4), "Save");   // only direct children are keys
    EXPECT_EQ(CLanguageLoader::Instance().LanguageName(), "");
}

// Every refused load must leave both the texts and the recorded path of the last good file
// untouched.
TEST_F(LanguageTest, RefusedFilesChangeNothing) {
    std::string good = Write("Good.hcl", LanguageFile("0.1", AllKeys("g")));
    ASSERT_EQ(LoadLanguage(good), LANG_LOADED);

    struct Case {
        const char* name;
        std::string text;
        int result;
    } cases[] = {
        {"version02.hcl", LanguageFile("0.2", AllKeys("v")), LANG_WRONG_VERSION},
        {"noversion.hcl", LanguageFile("", AllKeys("v")), LANG_WRONG_VERSION},
        {"root.hcl", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Lang version=\"0.1\" />",
         LANG_NOT_LANGUAGE},
        {"nodecl.hcl", "<Language version=\"0.1\"><STR0000 t=\"v\" /></Language>", LANG_UNREADABLE},
        {"broken.hcl",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Language version=", LANG_UNREADABLE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadLanguage(Write(c.name, c.text)), c.result) << c.name;
        EXPECT_EQ(GetText(0), "g0") << c.name;
        EXPECT_EQ(LanguageFilePath(), good) << c.name;
    }
    // An empty path and an absent file are both reported as unreadable, the same as broken XML.
    EXPECT_EQ(LoadLanguage(""), LANG_UNREADABLE);
    EXPECT_EQ(LoadLanguage(m_dir.file("absent.hcl")), LANG_UNREADABLE);
    EXPECT_EQ(GetText(0), "g0");
}

// Reading an absent settings file fails. Writing with nothing loaded stores an empty name. After a
// load, only the file's own name is stored ("Czech.hcl"), not its folder.
TEST_F(LanguageTest, SettingsFileRoundTrip) {
    std::string settings = m_dir.file("LanguageSettings.xml");
    std::string name;
    EXPECT_FALSE(ReadLanguageSettings(settings, name));

    // Nothing loaded yet: the file is written with an empty file name.
    ASSERT_TRUE(WriteLanguageSettings(settings));
    ASSERT_TRUE(ReadLanguageSettings(settings, name));
    EXPECT_EQ(name, "");
    EXPECT_NE(ReadText(settings).find("<LanguageSettings version=\"0.1\">"), std::string::npos);

    std::string czech = Write("Czech.hcl", LanguageFile("0.1", AllKeys("cz")));
    ASSERT_EQ(LoadLanguage(czech), LANG_LOADED);
    ASSERT_TRUE(WriteLanguageSettings(settings));
    ASSERT_TRUE(ReadLanguageSettings(settings, name));
    EXPECT_EQ(name, "Czech.hcl");
}

// A settings file counts only if its root is LanguageSettings with version 0.1 and it holds a
// LanguageFileName element; that element without v reads as an empty name. On refusal the name
// stays empty.
TEST_F(LanguageTest, SettingsFileIsRefusedUnlessComplete) {
    const char* decl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    struct Case {
        std::string text;
        bool ok;
        const char* name;
    } cases[] = {
        {std::string(decl) +
             "<LanguageSettings version=\"0.1\"><LanguageFileName v=\"a.hcl\"/></LanguageSettings>",
         true, "a.hcl"},
        {std::string(decl) + "<LanguageSettings version=\"0.1\"><LanguageFileName/>"
                             "</LanguageSettings>",
         true, ""},
        {std::string(decl) +
             "<LanguageSettings version=\"0.2\"><LanguageFileName v=\"a.hcl\"/></LanguageSettings>",
         false, ""},
        {std::string(decl) + "<LanguageSettings version=\"0.1\"></LanguageSettings>", false, ""},
        {std::string(decl) + "<Settings version=\"0.1\"><LanguageFileName v=\"a.hcl\"/></Settings>",
         false, ""},
    };
    for (const Case& c : cases) {
        std::string path = Write("LanguageSettings.xml", c.text);
        std::string name;
        EXPECT_EQ(ReadLanguageSettings(path, name), c.ok) << c.text;
        EXPECT_EQ(name, c.name) << c.text;
    }
}

// Loading the shipped English file must change no text, which keeps it and the built-in table
// identical.
TEST_F(LanguageTest, ShippedEnglishFileHoldsEveryBuiltInText) {
    std::string path = std::string(ZENTRO_SOURCE_DIR) + "/resources/languages/English.hcl";
    ASSERT_EQ(LoadLanguage(path), LANG_LOADED);
    EXPECT_EQ(CLanguageLoader::Instance().LanguageName(), "English");
    for (const SText& entry : CLanguageLoader::Instance().Entries()) {
        EXPECT_EQ(entry.current, entry.builtIn) << entry.key;
    }
}

} // namespace
