#pragma once

// Crash-safe replacement of a file's contents: the one place where the system writes files.

#include <cstdio>
#include <functional>
#include <string>

// Writes a new version of the file at `path`, filled by `write`:
// - A symbolic link (or a chain of them) is followed and its target is written; a dangling
//   link gets its target created. The link itself stays as it is.
// - Anything that is neither a regular file nor missing (a folder, a device, a FIFO, a
//   socket) is refused and left alone.
// - The data goes into a file in the target's folder that has no name while it is written
//   (O_TMPFILE) where the file system offers it, otherwise into a hidden temporary file
//   ".NAME.XXXXXX". It is flushed to disk and then put in place of the target by one rename,
//   and the folder is flushed too, so that the new name survives a power cut. A crash leaves
//   either the old or the new file, and no temporary file where the file system has unnamed
//   files.
// - The new file keeps the permissions of the file it replaces and, where the process may set
//   them (root saving a user's file), its owner and group; a new file gets the usual
//   permissions (0666 less the umask).
// Returns true only when every step succeeded. Otherwise no temporary file is left, an
// existing file is exactly as it was, and `reason` (when given) says why: the system's words
// ("No space left on device", "Permission denied", "Read-only file system", "Is a directory")
// or "not a regular file".
bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write,
                         std::string* reason = nullptr);
