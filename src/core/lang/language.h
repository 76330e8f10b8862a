#pragma once

// The process-wide text catalogue: every translatable caption, hint and message is asked for
// by its numeric id. Built-in English texts are registered at start-up; a language file (.hcl)
// replaces them with translations.

#include <cstddef>
#include <string>
#include <vector>

class CXmlDokument;

// Text ids: STR0000..STR0030 are 0..30, PRG0000..PRG0059 are 31..90, HAC0000..HAC0015 are
// 91..106. Texts added later continue their group's keys with ids after these: STR0034..STR0036
// are 107..109, HAC0027..HAC0049 are 110..132, HAC0016..HAC0026 are 133..143, STR0031..STR0033
// are 144..146. The key name of an id is the element name used
// in language files.
enum TextId : int {
    STR0000 = 0,
    PRG0000 = 31,
    HAC0000 = 91,
    STR0034 = 107,
    HAC0027 = 110,
    HAC0016 = 133,
    STR0031 = 144,
    kTextIdCount = 147,
};

// One catalogue entry.
struct SText {
    int id = 0;
    std::string key;     // element name in language files, e.g. "STR0007"
    std::string builtIn; // built-in text, UTF-8
    std::string current; // text from the language file in use; empty until one provides it
};

// Result codes of LoadLanguage.
enum LanguageLoadResult : int {
    LANG_LOADED = 0,
    LANG_UNREADABLE = 1,    // empty name, file not opened or not parsed
    LANG_NOT_LANGUAGE = 2,  // no "Language" element
    LANG_WRONG_VERSION = 3, // "version" missing or not "0.1"
    LANG_KEYS_MISSING = 5,  // loaded, but at least one key fell back to its built-in text
};

class CLanguageLoader {
public:
    static constexpr const char* kVersion = "0.1";

    // The one catalogue of the process.
    static CLanguageLoader& Instance();

    // Appends an entry with this id, key and built-in text and an empty current text.
    void RegisterText(int id, const std::string& key, const std::string& text);

    // The current text of the first entry with this id when not empty, otherwise its
    // built-in text; an empty text for an unknown id.
    const std::string& GetText(int id) const;

    // Reads a language file (within the XML layer's load budget); returns a
    // LanguageLoadResult. Codes 1 to 3 change nothing, and LastError() then says why.
    int LoadLanguage(const std::string& fileName);
    // Same, from the file's contents in memory; `fileName` becomes the path of the language
    // in use when the contents are accepted.
    int LoadLanguageFromMemory(const char* data, size_t size, const std::string& fileName);

    const std::string& LanguageFilePath() const { return m_path; }
    const std::string& LanguageName() const { return m_name; }
    const std::vector<SText>& Entries() const { return m_entries; }
    // The keys that the last file accepted by LoadLanguage (code 0 or 5) lacked, in
    // registration order.
    const std::vector<std::string>& MissingKeys() const { return m_missing; }
    // Why the last load returned code 1, 2 or 3 ("No such file or directory", "not a regular
    // file", "not well-formed XML: ...", "no \"Language\" element"); empty after codes 0 and 5.
    const std::string& LastError() const { return m_error; }

    // Removes every entry and forgets the language in use (tests start from a clean catalogue).
    void Reset();

private:
    int ApplyLanguage(const CXmlDokument& doc, const std::string& fileName);

    std::vector<SText> m_entries;
    std::vector<int> m_index; // id -> position of its first entry, -1 when none
    std::vector<std::string> m_missing;
    std::string m_name;
    std::string m_path;
    std::string m_error;
};

// Shorthands for the process-wide catalogue.
void RegisterText(int id, const std::string& key, const std::string& text);
const std::string& GetText(int id);
int LoadLanguage(const std::string& fileName);
const std::string& LanguageFilePath();

// Registers the built-in English texts of every id in id order (once; a second call does
// nothing).
void RegisterBuiltinTexts();

// The key of an id ("STR0007" for 7, "STR0034" for 107), empty outside 0..kTextIdCount - 1.
std::string TextKey(int id);

// LanguageSettings.xml. ReadLanguageSettings returns true and the stored file name (without
// folder) when the file has "LanguageSettings" version "0.1" with a "LanguageFileName" child.
// When the file cannot be loaded, `reason` (if given) says why.
bool ReadLanguageSettings(const std::string& settingsPath, std::string& languageFileName,
                          std::string* reason = nullptr);
// The same for a document already loaded.
bool LanguageSettingsFromXml(const CXmlDokument& doc, std::string& languageFileName);
// Writes version "0.1" and "v" = the file-name part of LanguageFilePath(). A failed save
// returns false and, when `reason` is given, says why.
bool WriteLanguageSettings(const std::string& settingsPath, std::string* reason = nullptr);
