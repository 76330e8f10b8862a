#pragma once

// The parts of a HACCP record line ("h:m:s  text") that the reader takes apart: the leading
// elapsed time, the record text after the first two blanks, and the temperature form of the
// text; plus a quick road for the common temperature line.

#include <string_view>

// Oven, core 1 and core 2 temperatures (deg C) of a temperature record, each with a validity
// flag; a value that is not valid is 0. A value that is not valid was either "---" (no probe)
// or "Err" (the probe reported an error), which `error` tells apart.
struct SHaccpTemperatures {
    float value[3] = {0.0f, 0.0f, 0.0f};
    bool valid[3] = {false, false, false};
    bool error[3] = {false, false, false};
};

// Reads "h:m:s" as the formatted read "%d:%d:%d" does: blanks may precede each number, the
// colons must follow the numbers directly. Returns the number of items read (0 to 3).
int ScanHaccpClock(const char* p, const char* end, int& h, int& m, int& s);

// 3600 h + 60 m + s in 32-bit arithmetic that wraps instead of overflowing.
int HaccpClockSeconds(int h, int m, int s);

// The record text of a record line: what follows the line's first two blanks and the blanks
// after them. Returns false when the line holds no two blanks in a row.
bool HaccpRecordText(std::string_view line, std::string_view& text);

// The temperature form of a record text: oven, core 1 and an optional core 2, each a number or
// "---"/"Err" followed by "°C". Returns false when the text is not of that form.
bool ReadHaccpTemperatures(std::string_view text, SHaccpTemperatures& t);

// The usual temperature line, "h:mm:ss  ddd.d°C dd.d°C ---°C" (two or three fields of a short
// decimal, "---" or "Err"), read in one pass. Returns false for every line of another shape,
// which then takes the general road (ScanHaccpClock, HaccpRecordText, ReadHaccpTemperatures);
// when it returns true, the result is the one the general road gives (`elapsed` and `t` are
// then set; after false, `t` holds nothing of use).
bool ReadUsualTemperatureLine(std::string_view line, int& elapsed, SHaccpTemperatures& t);
