/*
 * Loads and saves the settings as an XML document holding one "Settings" element, and maps a typed
 * PIN to an access level. File and memory reads both end in SettingsFromXml, which checks the
 * version and then walks the element's children once, merging access codes and named values into
 * the given settings and collecting recent files in a local list that replaces the old one only at
 * the end. Writing always builds a new document from the settings.
 */
#include "settings/settings.h"

#include "util/casefold.h"
#include "xml/xmldocument.h"

#include <algorithm>
#include <string_view>

namespace {
constexpr const char* kSettingsVersion = "0.1";
constexpr const char* kAccessCode = "AccessCode";
constexpr const char* kValue = "Value";
constexpr const char* kRecentFile = "RecentFile";
} // namespace

bool ReadSettings(const std::string& path, CSettings& settings, std::string* reason) {
    CXmlDokument doc;
    bool loaded = doc.Load(path.c_str());
    // Filled after every load, successful or not; a false result from SettingsFromXml sets no
    // reason of its own.
    if (reason != nullptr) {
        *reason = doc.LastError();
    }
    return loaded && SettingsFromXml(doc, settings);
}

bool ReadSettingsFromMemory(const char* data, size_t size, CSettings& settings) {
    CXmlDokument doc;
    return doc.LoadFromMemory(data, size) && SettingsFromXml(doc, settings);
}

bool SettingsFromXml(const CXmlDokument& doc, CSettings& settings) {
    XmlNode* element = XmlFindChild(doc.Root(), "Settings");
    // A missing attribute reads as "", which never equals the version, so such a file is refused
    // before settings is touched.
    if (element == nullptr || XmlGetAttr(element, "version", "") != kSettingsVersion) {
        return false;
    }
    // Values and codes merge into settings, but this list replaces the old recent files, so a file
    // with no "RecentFile" elements empties them.
    std::vector<std::string> recentFiles;
    for (XmlNode* child = XmlFirstChild(element); child != nullptr; child = XmlNextSibling(child)) {
        const char* name = XmlElementName(child);
        if (name == nullptr) {
            continue;
        }
        if (std::string_view(name) == kRecentFile) {
            std::string file = XmlGetAttr(child, "path", "");
            // Keeps the first occurrence of a path and at most kMaxRecentFiles: with 12 different
            // paths only the first 10 stay.
            if (!file.empty() && recentFiles.size() < kMaxRecentFiles &&
                std::find(recentFiles.begin(), recentFiles.end(), file) == recentFiles.end()) {
                recentFiles.push_back(std::move(file));
            }
        } else if (std::string_view(name) == kAccessCode) {
            const std::string level = XmlGetAttr(child, "level", "");
            const std::string text = XmlGetAttr(child, "code", "");
            // The level must be one character from "1" to "4"; "3" goes to index 2, while "03" or
            // "5" is skipped.
            if (level.size() == 1 && level[0] >= '1' && level[0] <= '4' && !text.empty()) {
                settings.accessCodes[size_t(level[0] - '1')] = text;
                settings.accessCodesFromFile = true;
            }
        } else if (std::string_view(name) == kValue) {
            const std::string valueName = XmlGetAttr(child, "name", "");
            if (!valueName.empty()) {
                // emplace does not replace an existing key, so a name already in settings.values,
                // or met earlier in the file, keeps its value.
                settings.values.emplace(valueName, XmlGetAttr(child, "v", ""));
            }
        }
    }
    settings.recentFiles = std::move(recentFiles);
    return true;
}

bool WriteSettings(const std::string& path, const CSettings& settings, std::string* reason) {
    CXmlDokument doc;
    XmlNode* element = XmlAddElement(doc.Root(), "Settings");
    XmlSetAttr(element, "version", kSettingsVersion);
    // When the flag is set, all four codes are written, including any that are still defaults.
    if (settings.accessCodesFromFile) {
        for (size_t i = 0; i < settings.accessCodes.size(); ++i) {
            XmlNode* code = XmlAddElement(element, kAccessCode);
            XmlSetAttr(code, "level", std::to_string(i + 1));
            XmlSetAttr(code, "code", settings.accessCodes[i]);
        }
    }
    // The map is ordered by name, so the "Value" elements come out sorted by name, whatever the
    // file order was.
    for (const auto& [name, value] : settings.values) {
        XmlNode* entry = XmlAddElement(element, kValue);
        XmlSetAttr(entry, "name", name);
        XmlSetAttr(entry, "v", value);
    }
    for (const std::string& file : settings.recentFiles) {
        XmlSetAttr(XmlAddElement(element, kRecentFile), "path", file);
    }
    bool saved = doc.Save(path.c_str());
    if (reason != nullptr) {
        *reason = doc.LastError();
    }
    return saved;
}

int AccessLevelForCode(const CSettings& settings, std::string_view text) {
    const std::u32string typed = FoldedUtf8(text);
    for (size_t i = 0; i < settings.accessCodes.size(); ++i) {
        // Both sides are case-folded before comparing; when two codes fold to the same text, the
        // lower level wins.
        if (FoldedUtf8(settings.accessCodes[i]) == typed) {
            return int(i) + 1;
        }
    }
    return 0;
}
