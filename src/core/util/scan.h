#pragma once

// Number scanning with the rules of the C formatted-input conversions ("%d", "%f"), but
// independent of the C locale and without undefined behaviour on overflow.

#include <cstddef>

// Scans a signed decimal integer: leading white space (blank, tab, LF, VT, FF, CR) and one sign
// are accepted, reading stops at the first non-digit. Values beyond the int range saturate.
// Returns a pointer just past the number, or null when no digit was read.
const char* ScanInt(const char* text, const char* end, int& value);

// Scans a decimal number with an optional fraction after a point and an optional exponent, as
// "%f" does (leading white space and a sign accepted). Returns a pointer just past the number,
// or null when no number could be read.
const char* ScanFloat(const char* text, const char* end, float& value);

// Convenience forms for zero-terminated text.
bool ScanInt(const char* text, int& value);
bool ScanFloat(const char* text, float& value);
