#pragma once

// The application settings file Settings.xml. It carries only its own version today; the
// language in use is kept in LanguageSettings.xml.

#include <string>

// Loads the settings file; true when it has a "Settings" element whose "version" is "0.1".
bool ReadSettings(const std::string& path);

// Writes a new settings file with the "Settings" element and version "0.1". Returns the result
// of saving.
bool WriteSettings(const std::string& path);
