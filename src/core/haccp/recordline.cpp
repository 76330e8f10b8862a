#include "haccp/recordline.h"

#include "util/scan.h"

#include <cstdint>
#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool StartsWith(const char* p, const char* end, std::string_view prefix) {
    return size_t(end - p) >= prefix.size() && std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

bool IsDegreesAt(const char* p) {
    return p[0] == '\xC2' && p[1] == '\xB0' && p[2] == 'C';
}

// The unit "°C" is three bytes.
constexpr long kDegreesSize = 3;

// ScanInt with a quick road for the common case of a few digits right at p; anything else
// (blanks, a sign, more digits than an int surely holds) takes the general scan.
const char* ScanField(const char* p, const char* end, int& value) {
    if (p < end && IsDigit(*p)) {
        const char* q = p;
        int v = 0;
        for (int n = 0; q < end && IsDigit(*q) && n < 9; ++n, ++q) {
            v = v * 10 + (*q - '0');
        }
        if (q == end || !IsDigit(*q)) {
            value = v;
            return q;
        }
    }
    return ScanInt(p, end, value);
}

// The first "°C" in [p, end), or null. Record texts are short, so a plain loop beats a
// library search here.
const char* FindDegrees(const char* p, const char* end) {
    for (; end - p >= kDegreesSize; ++p) {
        if (IsDegreesAt(p)) {
            return p;
        }
    }
    return nullptr;
}

// Whether the field at p reads "---" or "Err" (after one blank when `leadingBlank`); `error`
// tells which.
bool IsUnavailable(const char* p, const char* end, bool leadingBlank, bool& error) {
    const std::string_view blank = leadingBlank ? " " : "";
    error = false;
    if (StartsWith(p, end, blank) && StartsWith(p + blank.size(), end, "---")) {
        return true;
    }
    error = StartsWith(p, end, blank) && StartsWith(p + blank.size(), end, "Err");
    return error;
}

// One field of the usual temperature line at p: "---°C" or "Err°C" (not valid), or an optional
// minus and a decimal of at most seven digits with an optional fraction, followed by "°C".
// Returns the position after the "°C", or null for anything else. Always inlined: it runs
// three times per line, and inline its results need not pass through memory.
[[gnu::always_inline]] inline const char* ReadUsualField(const char* p, const char* end,
                                                         float& value, bool& valid, bool& error) {
    if (end - p < 1 + kDegreesSize) {
        return nullptr;
    }
    if (end - p >= 3 + kDegreesSize && ((p[0] == '-' && p[1] == '-' && p[2] == '-') ||
                                        (p[0] == 'E' && p[1] == 'r' && p[2] == 'r'))) {
        if (!IsDegreesAt(p + 3)) {
            return nullptr;
        }
        valid = false;
        error = p[0] == 'E';
        return p + 3 + kDegreesSize;
    }
    const bool negative = *p == '-';
    p += negative ? 1 : 0;
    uint32_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; p < end && IsDigit(*p); ++p, ++count) {
        digits = digits * 10 + uint32_t(*p - '0');
    }
    if (count == 0) {
        return nullptr;
    }
    if (p < end && *p == '.') {
        for (++p; p < end && IsDigit(*p); ++p, ++count, ++fraction) {
            digits = digits * 10 + uint32_t(*p - '0');
        }
    }
    // Seven digits stay below 2^24 and so take ScanFloat's exact short-decimal conversion;
    // this is the same computation.
    if (count > 7 || end - p < kDegreesSize || !IsDegreesAt(p)) {
        return nullptr;
    }
    static constexpr double kInversePowersOfTen[] = {1e0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6};
    const float parsed = float(double(digits) * kInversePowersOfTen[fraction]);
    value = negative ? -parsed : parsed;
    valid = true;
    return p + kDegreesSize;
}

} // namespace

int ScanHaccpClock(const char* p, const char* end, int& h, int& m, int& s) {
    p = ScanField(p, end, h);
    if (p == nullptr) {
        return 0;
    }
    if (p == end || *p != ':' || (p = ScanField(p + 1, end, m)) == nullptr) {
        return 1;
    }
    if (p == end || *p != ':' || ScanField(p + 1, end, s) == nullptr) {
        return 2;
    }
    return 3;
}

int HaccpClockSeconds(int h, int m, int s) {
    return static_cast<int>(3600u * static_cast<uint32_t>(h) + 60u * static_cast<uint32_t>(m) +
                            static_cast<uint32_t>(s));
}

bool HaccpRecordText(std::string_view line, std::string_view& text) {
    size_t gap = line.find("  ");
    if (gap == std::string_view::npos) {
        return false;
    }
    size_t start = line.find_first_not_of(' ', gap);
    text = start == std::string_view::npos ? std::string_view() : line.substr(start);
    return true;
}

bool ReadHaccpTemperatures(std::string_view text, SHaccpTemperatures& t) {
    const char* p = text.data();
    const char* end = p + text.size();
    const char* degrees = FindDegrees(p, end);
    if (degrees == nullptr) {
        return false;
    }
    if (!IsUnavailable(p, end, false, t.error[0])) {
        if (ScanFloat(p, end, t.value[0]) == nullptr) {
            return false;
        }
        t.valid[0] = true;
    }
    p = degrees + kDegreesSize;
    degrees = FindDegrees(p, end);
    if (degrees == nullptr) {
        return false;
    }
    if (!IsUnavailable(p, end, true, t.error[1])) {
        if (ScanFloat(p, end, t.value[1]) == nullptr) {
            return false;
        }
        t.valid[1] = true;
    }
    p = degrees + kDegreesSize;
    if (FindDegrees(p, end) != nullptr && !IsUnavailable(p, end, true, t.error[2])) {
        if (ScanFloat(p, end, t.value[2]) == nullptr) {
            return false;
        }
        t.valid[2] = true;
    }
    return true;
}

bool ReadUsualTemperatureLine(std::string_view line, int& elapsed, SHaccpTemperatures& t) {
    const char* p = line.data();
    const char* end = p + line.size();
    // h of up to six digits, then ":mm:ss" and exactly two blanks: the first two blanks of
    // the line, so the record text starts right after them.
    int h = 0;
    const char* q = p;
    for (; q < end && IsDigit(*q) && q - p < 6; ++q) {
        h = h * 10 + (*q - '0');
    }
    if (q == p || end - q < 9 || q[0] != ':' || !IsDigit(q[1]) || !IsDigit(q[2]) || q[3] != ':' ||
        !IsDigit(q[4]) || !IsDigit(q[5]) || q[6] != ' ' || q[7] != ' ' || q[8] == ' ') {
        return false;
    }
    const int m = (q[1] - '0') * 10 + (q[2] - '0');
    const int s = (q[4] - '0') * 10 + (q[5] - '0');
    p = q + 8;
    t = SHaccpTemperatures();
    if ((p = ReadUsualField(p, end, t.value[0], t.valid[0], t.error[0])) == nullptr || p == end ||
        *p != ' ' || (p = ReadUsualField(p + 1, end, t.value[1], t.valid[1], t.error[1])) == nullptr) {
        return false;
    }
    if (p != end && (*p != ' ' ||
                     (p = ReadUsualField(p + 1, end, t.value[2], t.valid[2], t.error[2])) == nullptr ||
                     p != end)) {
        return false;
    }
    elapsed = HaccpClockSeconds(h, m, s);
    return true;
}
