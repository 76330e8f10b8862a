#pragma once

// Crash-safe replacement of a file's contents.

#include <cstdio>
#include <functional>
#include <string>

// Writes a new version of `path`: `write` fills a temporary file created in the same folder,
// which is then flushed to disk and renamed over `path`. Returns true only when every step
// succeeded; otherwise the temporary file is removed and an existing `path` is left exactly as
// it was. The new file gets the permissions of the file it replaces (or the default ones).
bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write);
