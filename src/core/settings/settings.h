#pragma once

// The application settings file Settings.xml: its version and the values the windows ask it to
// keep (each a "Value" element with a "name" and a "v" attribute, such as the place of a
// splitter). The language in use is kept in LanguageSettings.xml.

#include <map>
#include <string>

// Setting values by name, as text.
using TSettingValues = std::map<std::string, std::string>;

// Loads the settings file; true when it has a "Settings" element whose "version" is "0.1".
// With `values`, the named values of such a file are added to it (the first of a name wins).
bool ReadSettings(const std::string& path, TSettingValues* values = nullptr);

// Writes a new settings file with the "Settings" element, version "0.1" and one "Value" element
// per value. Returns the result of saving.
bool WriteSettings(const std::string& path, const TSettingValues& values = {});
