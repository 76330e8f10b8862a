/*
 * Keeps the process's text catalogue as a list of entries, with an id-to-position index for small
 * ids. It fills the list with built-in English texts and their generated keys, then overlays
 * translations from a version-checked XML language file. Registration must come first, because
 * ApplyLanguage only updates entries that already exist, matching each key against the first
 * element of that name. A separate pair of functions reads and writes the settings file that names
 * the language file to use.
 */
#include "lang/language.h"

#include "xml/xmldocument.h"

#include <cstdio>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace {

// Ids below this bound are looked up through the index; any other id by a scan of the entries.
constexpr int kIndexedIds = 4096;

// A static empty string lets an unknown id still be answered by reference without dangling.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

// The built-in English texts, in id order.
constexpr const char* kBuiltinTexts[] = {
    // STR0000..STR0030
    "File", "New", "Open", "Close", "Save", "Save As", "Exit", "Settings", "Language", "Window",
    "Cascade", "Tile Horizontally", "Tile Vertically", "Minimize all", "Arrange all", "Help",
    "About..", "PIN", "Close all", "Input PIN", "Files", "Program files", "Haccp files",
    "All files", "Kavrin programs (*.pms)", "Solvek programs (*.zsp)", "Bakery programs", "", "",
    "", "",
    // PRG0000..PRG0059
    "Steps", "Brevasto", "Categories", "Name", "Type", "Program name", "Favorite program",
    "Step name", "Mode", "Humidity", "Termination", "Time", "Core t.", "Oven t.", "Fan speed",
    "Additional functions", "Find", "All", "Category", "Program", "Rack timing",
    "Find:", "New category", "New program", "Delete", "Rename", "Move up", "Move down", "Tick",
    "Category", "Program", "Rack timing", "Save changes to ", "Input text", "Delete", "Rename",
    "Add value", "Time bar graph", "Core temperature bar graph", "Oven temparature bar graph",
    "Humidity bar graph", "Add step", "Insert step", "Delete step", "Add pictogram",
    "Delete pictogram", "Change picture", "Find program",
    "Name already exists. Choose another name.", "Pictograms", "Cut", "Copy", "Paste",
    "Add pictogram \xE2\x80\xA6", "Delete pictogram", "Comment", "", "", "", "",
    // HAC0000..HAC0015
    "Date", "Time", "Program", "Time", "Oven T.", "Core 1 T.", "Core 2 T.", "Info",
    "Finished by program", "Stopped by user", "Stopped by error", "Stopped",
    "Program name:", "Energy consumption:", "Cooking time:", "Cooking in Verdaro:",
    // STR0034..STR0036
    "Reopen", "Clear list",
    "The file %1 cannot be found. It has been removed from the list of recent files.",
    // HAC0027..HAC0049
    "Export PDF", "Print", "Print preview", "Export CSV", "PDF documents",
    "CSV files", "HACCP records", "File:", "Exported:", "Reports:", "%1 of %2", "Page %1 of %2",
    "Contents", "Legend", "continued", "The file %1 cannot be written: %2", "Hot air", "Combi",
    "Steam", "Delta T", "Flap", "Half energy (E/2)", "Period:",
    // HAC0016..HAC0026
    "No end record", "Impossible start date or time",
    "Reports with an impossible start date or time: %1", "Reports shown:", "Total energy:",
    "Total cooking time:", "Set values", "Door open", "Probe error", "The file cannot be read: %1",
    "The file holds no HACCP reports.",
    // STR0031..STR0033
    "This kind of file cannot be opened yet.", "Software version:", "Open PDF for printing"};

// Keeps the table and the id enumeration in step: adding an id without its text, or a text without
// its id, fails to compile.
static_assert(std::size(kBuiltinTexts) == kTextIdCount);

// The groups of keys: each is a run of ids whose keys count on from a first number.
struct SKeyGroup {
    const char* prefix;
    int firstId;
    // The number printed in the key of firstId; later ids count on from it, so with HAC0027 at id
    // 110, id 111 gets HAC0028.
    int firstNumber;
    int count;
};
// Groups are listed in id order and cover 0..kTextIdCount - 1 without gaps, since each count is
// the distance to the next group's first id.
constexpr SKeyGroup kKeyGroups[] = {
    {"STR", STR0000, 0, PRG0000 - STR0000},
    {"PRG", PRG0000, 0, HAC0000 - PRG0000},
    {"HAC", HAC0000, 0, STR0034 - HAC0000},
    {"STR", STR0034, 34, HAC0027 - STR0034},
    {"HAC", HAC0027, 27, HAC0016 - HAC0027},
    {"HAC", HAC0016, 16, STR0031 - HAC0016},
    {"STR", STR0031, 31, kTextIdCount - STR0031},
};

// The part of a path after its last folder separator (either kind, since the settings file
// may come from Windows).
std::string FileNamePart(const std::string& path) {
    // A path with no separator comes back whole; a path ending in a separator gives an empty name.
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

CLanguageLoader& CLanguageLoader::Instance() {
    static CLanguageLoader instance;
    return instance;
}

void CLanguageLoader::RegisterText(int id, const std::string& key, const std::string& text) {
    // Only ids below kIndexedIds get an index slot; the index grows on demand and fills new slots
    // with -1.
    if (id >= 0 && id < kIndexedIds) {
        if (static_cast<size_t>(id) >= m_index.size()) {
            m_index.resize(static_cast<size_t>(id) + 1, -1);
        }
        // With duplicate ids the first registration keeps the slot, so GetText keeps answering
        // with the earliest entry; later duplicates are still appended.
        if (m_index[static_cast<size_t>(id)] < 0) {
            m_index[static_cast<size_t>(id)] = static_cast<int>(m_entries.size());
        }
    }
    // current starts empty, so GetText falls back to the built-in text until a language file
    // supplies one.
    m_entries.push_back(SText{id, key, text, std::string()});
}

const std::string& CLanguageLoader::GetText(int id) const {
    const SText* entry = nullptr;
    if (id >= 0 && id < kIndexedIds) {
        // An indexed id that was never registered, or that lies beyond the index's current size,
        // finds no entry.
        if (static_cast<size_t>(id) < m_index.size() && m_index[static_cast<size_t>(id)] >= 0) {
            entry = &m_entries[static_cast<size_t>(m_index[static_cast<size_t>(id)])];
        }
    } else {
        // Negative or large ids take a linear scan, which also stops at the first match.
        for (const SText& e : m_entries) {
            if (e.id == id) {
                entry = &e;
                break;
            }
        }
    }
    if (entry == nullptr) {
        return EmptyText();
    }
    // A translation read as empty also falls back to the built-in text, because an empty current
    // means none.
    return entry->current.empty() ? entry->builtIn : entry->current;
}

int CLanguageLoader::LoadLanguage(const std::string& fileName) {
    if (fileName.empty()) {
        m_error = "no file name";
        return LANG_UNREADABLE;
    }
    CXmlDokument doc;
    if (!doc.Load(fileName.c_str())) {
        m_error = doc.LastError();
        return LANG_UNREADABLE;
    }
    return ApplyLanguage(doc, fileName);
}

int CLanguageLoader::LoadLanguageFromMemory(const char* data, size_t size,
                                            const std::string& fileName) {
    CXmlDokument doc;
    // A document that fails to parse leaves the previous language, name and path in place.
    if (!doc.LoadFromMemory(data, size)) {
        m_error = doc.LastError();
        return LANG_UNREADABLE;
    }
    return ApplyLanguage(doc, fileName);
}

int CLanguageLoader::ApplyLanguage(const CXmlDokument& doc, const std::string& fileName) {
    XmlNode* language = XmlFindChild(doc.Root(), "Language");
    if (language == nullptr) {
        m_error = "no \"Language\" element";
        return LANG_NOT_LANGUAGE;
    }
    // Both checks run before any state changes, so codes 2 and 3 keep the previous language, its
    // texts and its missing keys.
    if (XmlGetAttr(language, "version", "") != kVersion) {
        m_error = "\"version\" is missing or not \"" + std::string(kVersion) + "\"";
        return LANG_WRONG_VERSION;
    }
    m_error.clear();
    m_name = XmlGetAttr(language, "name", "");
    m_path = fileName;

    // The first element of each name, collected in one pass over the children, so that a file
    // with many elements costs one walk instead of one per key.
    std::unordered_map<std::string_view, XmlNode*> firstByName;
    for (XmlNode* child = XmlFirstChild(language); child != nullptr;
         child = XmlNextSibling(child)) {
        if (const char* name = XmlElementName(child)) {
            // emplace keeps an existing key, so when an element name repeats, the first element of
            // that name is used.
            firstByName.emplace(name, child);
        }
    }

    m_missing.clear();
    for (SText& entry : m_entries) {
        // Entries registered without a key cannot be translated, and they are neither filled nor
        // reported missing.
        if (entry.key.empty()) {
            continue;
        }
        auto found = firstByName.find(entry.key);
        if (found != firstByName.end()) {
            // An element without a "t" attribute yields the built-in text through the default, and
            // it does not count as missing.
            entry.current = XmlGetAttr(found->second, "t", entry.builtIn);
        } else {
            // Resetting current here discards a translation from an earlier file, so switching
            // languages leaves no stale texts.
            entry.current = entry.builtIn;
            m_missing.push_back(entry.key);
        }
    }
    // Any absent key makes the result code 5, although the language is applied all the same.
    return m_missing.empty() ? LANG_LOADED : LANG_KEYS_MISSING;
}

void CLanguageLoader::Reset() {
    m_entries.clear();
    m_index.clear();
    m_missing.clear();
    m_name.clear();
    m_path.clear();
}

void RegisterText(int id, const std::string& key, const std::string& text) {
    CLanguageLoader::Instance().RegisterText(id, key, text);
}

const std::string& GetText(int id) {
    return CLanguageLoader::Instance().GetText(id);
}

int LoadLanguage(const std::string& fileName) {
    return CLanguageLoader::Instance().LoadLanguage(fileName);
}

const std::string& LanguageFilePath() {
    return CLanguageLoader::Instance().LanguageFilePath();
}

void RegisterBuiltinTexts() {
    CLanguageLoader& loader = CLanguageLoader::Instance();
    // Any entry with an id in the built-in range means the texts were registered already, so the
    // function returns without adding duplicates.
    for (const SText& entry : loader.Entries()) {
        if (entry.id >= 0 && entry.id < kTextIdCount) {
            return;
        }
    }
    // No in-range id exists at this point, so each id's index slot ends up pointing at its
    // built-in entry.
    for (int id = 0; id < kTextIdCount; ++id) {
        loader.RegisterText(id, TextKey(id), kBuiltinTexts[id]);
    }
}

std::string TextKey(int id) {
    for (const SKeyGroup& group : kKeyGroups) {
        if (id >= group.firstId && id < group.firstId + group.count) {
            char key[16];
            // %04d pads to four digits: for id 108 the group starting at STR0034 (id 107) gives 34
            // + 108 - 107 = 35, so the key is "STR0035".
            std::snprintf(key, sizeof key, "%s%04d", group.prefix,
                          group.firstNumber + id - group.firstId);
            return key;
        }
    }
    return std::string();
}

bool ReadLanguageSettings(const std::string& settingsPath, std::string& languageFileName,
                          std::string* reason) {
    CXmlDokument doc;
    bool loaded = doc.Load(settingsPath.c_str());
    // reason receives LastError even after a successful load; the result then also depends on the
    // settings layout.
    if (reason != nullptr) {
        *reason = doc.LastError();
    }
    return loaded && LanguageSettingsFromXml(doc, languageFileName);
}

bool LanguageSettingsFromXml(const CXmlDokument& doc, std::string& languageFileName) {
    XmlNode* settings = XmlFindChild(doc.Root(), "LanguageSettings");
    // The file is rejected when the root element is missing or when its version differs from
    // kVersion.
    if (settings == nullptr || XmlGetAttr(settings, "version", "") != CLanguageLoader::kVersion) {
        return false;
    }
    XmlNode* fileName = XmlFindChild(settings, "LanguageFileName");
    if (fileName == nullptr) {
        return false;
    }
    // This still returns true when the child lacks "v"; the name is then the default given here.
    languageFileName = XmlGetAttr(fileName, "v", "");
    return true;
}

bool WriteLanguageSettings(const std::string& settingsPath, std::string* reason) {
    CXmlDokument doc;
    XmlNode* settings = XmlAddElement(doc.Root(), "LanguageSettings");
    XmlSetAttr(settings, "version", CLanguageLoader::kVersion);
    XmlNode* fileName = XmlAddElement(settings, "LanguageFileName");
    // Only the part after the last separator is stored, so no folder is written.
    XmlSetAttr(fileName, "v", FileNamePart(LanguageFilePath()));
    bool saved = doc.Save(settingsPath.c_str());
    if (reason != nullptr) {
        *reason = doc.LastError();
    }
    return saved;
}
