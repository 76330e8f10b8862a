#pragma once

// Opening the files that come from outside (program, language, settings, HACCP and picture
// files). Only regular files are read: a device, a pipe or a folder given as a file name is
// refused at once with a reason, instead of blocking on the open or never reaching its end.

#include <cstddef>
#include <string>

// Opens `path` read-only and returns its descriptor, positioned at the start. Returns -1 and
// sets `reason` when the file cannot be opened (the system's words, e.g. "No such file or
// directory", "Permission denied") or is not a regular file ("Is a directory", "not a regular
// file"). Opening a FIFO does not wait for a writer. The caller closes the descriptor.
int OpenRegularFile(const std::string& path, std::string& reason);

// Reads up to `size` bytes from a descriptor of OpenRegularFile (an interrupted read is
// retried). Returns the number read, 0 at the end of the file, or -1 with errno set.
long long ReadFileBytes(int fd, char* buffer, size_t size);
// Closes a descriptor of OpenRegularFile.
void CloseFile(int fd);

// Reads the whole regular file into `contents`. Returns false and sets `reason` when the file
// cannot be opened as above, cannot be read, or holds more than `maxBytes` bytes (then nothing
// beyond maxBytes + 1 bytes is read).
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& contents,
                     std::string& reason);

// The system's text for an errno value ("No space left on device").
std::string SystemErrorText(int error);

// The reason given for a file larger than a limit: "the file is larger than 64 MiB".
std::string FileTooLargeText(size_t maxBytes);
