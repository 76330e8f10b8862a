#pragma once

// The application settings file Settings.xml. It carries only its own version today; the
// language in use is kept in LanguageSettings.xml.

#include <string>

class CXmlDokument;

// Loads the settings file; true when it has a "Settings" element whose "version" is "0.1".
// When the file cannot be loaded, `reason` (if given) says why.
bool ReadSettings(const std::string& path, std::string* reason = nullptr);
// The same for a document already loaded.
bool SettingsFromXml(const CXmlDokument& doc);

// Writes a new settings file with the "Settings" element and version "0.1". Returns the result
// of saving; when it fails, `reason` (if given) says why.
bool WriteSettings(const std::string& path, std::string* reason = nullptr);
