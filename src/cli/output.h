#pragma once

// What zentro-cli prints on standard output goes through WriteText, which remembers the first
// failed write and its reason, so that a full disk or a closed standard output ends the run
// with a message and a non-zero status instead of a silent success.

#include <cstdio>
#include <string>
#include <string_view>

// Writes `text` to `out`. Returns false when the write failed or was short; a failure on
// standard output is remembered for FinishOutput.
bool WriteText(FILE* out, std::string_view text);

// Flushes `out`. Returns false when that failed; a failure on standard output is remembered.
bool FlushText(FILE* out);

// Flushes standard output. Returns true when everything printed there has been written;
// otherwise false, with the system's reason for the first failure ("No space left on device",
// "Bad file descriptor") in `reason`.
bool FinishOutput(std::string& reason);

// Makes sure the three standard descriptors are open before anything else is: a descriptor
// left closed by the caller would otherwise be taken by the next file opened, and output meant
// for the terminal would go into that file. A closed standard output is replaced by one that
// refuses every write, so the loss is reported.
void TakeClosedStandardDescriptors();
