#include "util/scan.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

bool IsScanSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

const char* ScanInt(const char* p, const char* end, int& value) {
    if (p == nullptr) {
        return nullptr;
    }
    while (p < end && IsScanSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p >= end || !IsDigit(*p)) {
        return nullptr;
    }
    long long acc = 0;
    for (; p < end && IsDigit(*p); ++p) {
        if (acc <= static_cast<long long>(INT_MAX) + 1) {
            acc = acc * 10 + (*p - '0');
        }
    }
    if (negative) {
        acc = -acc;
    }
    if (acc > INT_MAX) {
        acc = INT_MAX;
    } else if (acc < INT_MIN) {
        acc = INT_MIN;
    }
    value = static_cast<int>(acc);
    return p;
}

const char* ScanFloat(const char* p, const char* end, float& value) {
    if (p == nullptr) {
        return nullptr;
    }
    while (p < end && IsScanSpace(*p)) {
        ++p;
    }
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-')) {
        ++p;
    }
    // The digits are gathered into an integer on the way (up to 19 of them, which surely fit)
    // for the quick conversion below.
    const char* mantissa = p;
    uint64_t digitsValue = 0;
    int digitCount = 0;
    int fraction = 0;
    for (; p < end && IsDigit(*p); ++p, ++digitCount) {
        digitsValue = digitCount < 19 ? digitsValue * 10 + uint64_t(*p - '0') : digitsValue;
    }
    if (p < end && *p == '.') {
        ++p;
        for (; p < end && IsDigit(*p); ++p, ++digitCount, ++fraction) {
            digitsValue = digitCount < 19 ? digitsValue * 10 + uint64_t(*p - '0') : digitsValue;
        }
    }
    if (digitCount == 0) {
        return nullptr;
    }
    const char* digitsEnd = p;
    // An exponent counts only when at least one digit follows it.
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-')) {
            ++q;
        }
        if (q < end && IsDigit(*q)) {
            while (q < end && IsDigit(*q)) {
                ++q;
            }
            p = q;
        }
    }
    // Most numbers in the files are short decimals such as "179.8": an integer m of at most
    // 2^24 (exact as a float) scaled by 10^-k. Such a quotient is never a midpoint between two
    // floats and lies at least 2^-25 / 10^k of its size away from one, while m * 10^-k in
    // double arithmetic is off by at most 2^-52 of it; for k <= 8 the product therefore
    // rounds to the same float as the exact quotient, which is what the general conversion
    // below returns at several times the cost.
    if (p == digitsEnd && digitCount < 19 && digitsValue <= (uint64_t(1) << 24) && fraction <= 8) {
        static constexpr double kInversePowersOfTen[] = {1e0,  1e-1, 1e-2, 1e-3, 1e-4,
                                                         1e-5, 1e-6, 1e-7, 1e-8};
        float parsed = float(double(digitsValue) * kInversePowersOfTen[fraction]);
        value = *start == '-' ? -parsed : parsed;
        return p;
    }
    // from_chars does not take a leading '+'.
    const char* first = (*start == '+') ? start + 1 : start;
    float parsed = 0.0f;
    auto result = std::from_chars(first, p, parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Saturate like strtof: huge values become infinity, tiny ones zero.
        bool negative = *start == '-';
        // Decide by the exponent's sign when present.
        const char* e = mantissa;
        while (e < p && *e != 'e' && *e != 'E') {
            ++e;
        }
        bool tiny = e + 1 < p && e[1] == '-';
        parsed = tiny ? 0.0f : std::numeric_limits<float>::infinity();
        if (negative) {
            parsed = -parsed;
        }
    } else if (result.ec != std::errc()) {
        return nullptr;
    }
    value = parsed;
    return p;
}

bool ScanInt(const char* text, int& value) {
    return text != nullptr && ScanInt(text, text + std::strlen(text), value) != nullptr;
}

bool ScanFloat(const char* text, float& value) {
    return text != nullptr && ScanFloat(text, text + std::strlen(text), value) != nullptr;
}
