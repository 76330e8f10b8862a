#pragma once

// The application settings file Settings.xml: its version, the access codes of the PIN prompt
// and the values the windows ask it to keep (each a "Value" element with a "name" and a "v"
// attribute, such as the place of a splitter), and the files opened or saved last. The language
// in use is kept in LanguageSettings.xml.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct CSettings {
    // The PIN texts of the access levels 1 to 4. Secrets: never shown or logged.
    std::array<std::string, 4> accessCodes{"4826", "5173", "3649", "7582"};
    // Whether the file named the codes; they are written back only then, so a file that never
    // held them does not start to.
    bool accessCodesFromFile = false;
    // Values the windows keep from one run to the next, as text by name.
    std::map<std::string, std::string> values;
    // The files opened or saved last, the most recent first (UTF-8 paths; at most
    // kMaxRecentFiles, no two equal).
    std::vector<std::string> recentFiles;
};

inline constexpr size_t kMaxRecentFiles = 10;

class CXmlDokument;

// Loads the settings file; true when it has a "Settings" element whose "version" is "0.1".
// Access codes found in such a file replace the defaults in `settings` ("AccessCode" elements
// with "level" 1 to 4 and a non-empty "code"); anything else leaves them as they were. Named
// values ("Value" elements with a non-empty "name") are added to `settings.values`, the first
// of a name winning. The recent files are the "RecentFile" elements' non-empty "path"
// attributes in file order, the first kMaxRecentFiles different ones. When the file cannot be
// loaded, `reason` (if given) says why.
bool ReadSettings(const std::string& path, CSettings& settings, std::string* reason = nullptr);
// The same for the text of a settings file in memory.
bool ReadSettingsFromMemory(const char* data, size_t size, CSettings& settings);
// The same for a document already loaded.
bool SettingsFromXml(const CXmlDokument& doc, CSettings& settings);

// Writes a new settings file with the "Settings" element and version "0.1", the access codes
// when they came from the file, one "Value" element per value, and the recent files. Returns the
// result of saving; when it fails, `reason` (if given) says why.
bool WriteSettings(const std::string& path, const CSettings& settings,
                   std::string* reason = nullptr);

// The access level a typed PIN gives: the level of the first access code equal to the text,
// letter case ignored, or 0.
int AccessLevelForCode(const CSettings& settings, std::string_view text);
