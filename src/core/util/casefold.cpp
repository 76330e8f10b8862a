/*
 * Maps code points to their simple case folding by looking them up in a constant table of ranges,
 * and decodes UTF-8 through one checking decoder, DecodeAt. Utf8SequenceLength, DecodeUtf8 and
 * ValidUtf8 all rely on DecodeAt, so they agree on which bytes are invalid. FoldedUtf8 runs
 * DecodeUtf8 and then applies FoldCase to each code point, and EqualsIgnoringCase compares two
 * such folded strings. No state is shared apart from the read-only table.
 */
#include "util/casefold.h"

#include <algorithm>
#include <iterator>

namespace {

// How the capitals of a range fold: every code point by a fixed offset, or, in ranges where
// capitals and small letters alternate, every capital (the even or the odd code points) to the
// code point after it.
enum class Fold : unsigned char { Offset, EvenToNext, OddToNext };

// One table entry covers the code points first..last inclusive, all folded the same way.
struct FoldRange {
    char32_t first;
    char32_t last;
    Fold fold;
    // Used only by Fold::Offset and added to the code point, so it may be negative; the
    // alternating kinds ignore it and store 0.
    int offset;
};

// Sorted by `first`; ranges do not overlap.
constexpr FoldRange kRanges[] = {
    {0x0041, 0x005A, Fold::Offset, 32},
    {0x00B5, 0x00B5, Fold::Offset, 0x03BC - 0x00B5},
    {0x00C0, 0x00D6, Fold::Offset, 32},
    {0x00D8, 0x00DE, Fold::Offset, 32},
    {0x0100, 0x012F, Fold::EvenToNext, 0},
    {0x0130, 0x0130, Fold::Offset, 0x0069 - 0x0130},
    {0x0132, 0x0137, Fold::EvenToNext, 0},
    {0x0139, 0x0148, Fold::OddToNext, 0},
    {0x014A, 0x0177, Fold::EvenToNext, 0},
    {0x0178, 0x0178, Fold::Offset, 0x00FF - 0x0178},
    {0x0179, 0x017E, Fold::OddToNext, 0},
    {0x017F, 0x017F, Fold::Offset, 0x0073 - 0x017F},
    {0x0181, 0x0181, Fold::Offset, 0x0253 - 0x0181},
    {0x0182, 0x0185, Fold::EvenToNext, 0},
    {0x0186, 0x0186, Fold::Offset, 0x0254 - 0x0186},
    {0x0187, 0x0187, Fold::Offset, 1},
    {0x0189, 0x018A, Fold::Offset, 0x0256 - 0x0189},
    {0x018B, 0x018B, Fold::Offset, 1},
    {0x018E, 0x018E, Fold::Offset, 0x01DD - 0x018E},
    {0x018F, 0x018F, Fold::Offset, 0x0259 - 0x018F},
    {0x0190, 0x0190, Fold::Offset, 0x025B - 0x0190},
    {0x0191, 0x0191, Fold::Offset, 1},
    {0x0193, 0x0193, Fold::Offset, 0x0260 - 0x0193},
    {0x0194, 0x0194, Fold::Offset, 0x0263 - 0x0194},
    {0x0196, 0x0196, Fold::Offset, 0x0269 - 0x0196},
    {0x0197, 0x0197, Fold::Offset, 0x0268 - 0x0197},
    {0x0198, 0x0198, Fold::Offset, 1},
    {0x019C, 0x019C, Fold::Offset, 0x026F - 0x019C},
    {0x019D, 0x019D, Fold::Offset, 0x0272 - 0x019D},
    {0x019F, 0x019F, Fold::Offset, 0x0275 - 0x019F},
    {0x01A0, 0x01A5, Fold::EvenToNext, 0},
    {0x01A6, 0x01A6, Fold::Offset, 0x0280 - 0x01A6},
    {0x01A7, 0x01A7, Fold::Offset, 1},
    {0x01A9, 0x01A9, Fold::Offset, 0x0283 - 0x01A9},
    {0x01AC, 0x01AC, Fold::Offset, 1},
    {0x01AE, 0x01AE, Fold::Offset, 0x0288 - 0x01AE},
    {0x01AF, 0x01AF, Fold::Offset, 1},
    {0x01B1, 0x01B2, Fold::Offset, 0x028A - 0x01B1},
    {0x01B3, 0x01B3, Fold::Offset, 1},
    {0x01B5, 0x01B5, Fold::Offset, 1},
    {0x01B7, 0x01B7, Fold::Offset, 0x0292 - 0x01B7},
    {0x01B8, 0x01B8, Fold::Offset, 1},
    {0x01BC, 0x01BC, Fold::Offset, 1},
    {0x01C4, 0x01C4, Fold::Offset, 2},
    {0x01C5, 0x01C5, Fold::Offset, 1},
    {0x01C7, 0x01C7, Fold::Offset, 2},
    {0x01C8, 0x01C8, Fold::Offset, 1},
    {0x01CA, 0x01CA, Fold::Offset, 2},
    {0x01CB, 0x01DC, Fold::OddToNext, 0},
    {0x01DE, 0x01EF, Fold::EvenToNext, 0},
    {0x01F1, 0x01F1, Fold::Offset, 2},
    {0x01F2, 0x01F2, Fold::Offset, 1},
    {0x01F4, 0x01F4, Fold::Offset, 1},
    {0x01F6, 0x01F6, Fold::Offset, 0x0195 - 0x01F6},
    {0x01F7, 0x01F7, Fold::Offset, 0x01BF - 0x01F7},
    {0x01F8, 0x021F, Fold::EvenToNext, 0},
    {0x0220, 0x0220, Fold::Offset, 0x019E - 0x0220},
    {0x0222, 0x0233, Fold::EvenToNext, 0},
    {0x023A, 0x023A, Fold::Offset, 0x2C65 - 0x023A},
    {0x023B, 0x023B, Fold::Offset, 1},
    {0x023D, 0x023D, Fold::Offset, 0x019A - 0x023D},
    {0x023E, 0x023E, Fold::Offset, 0x2C66 - 0x023E},
    {0x0241, 0x0241, Fold::Offset, 1},
    {0x0243, 0x0243, Fold::Offset, 0x0180 - 0x0243},
    {0x0244, 0x0244, Fold::Offset, 0x0289 - 0x0244},
    {0x0245, 0x0245, Fold::Offset, 0x028C - 0x0245},
    {0x0246, 0x024F, Fold::EvenToNext, 0},
    {0x0345, 0x0345, Fold::Offset, 0x03B9 - 0x0345},
    {0x0370, 0x0373, Fold::EvenToNext, 0},
    {0x0376, 0x0376, Fold::Offset, 1},
    {0x037F, 0x037F, Fold::Offset, 0x03F3 - 0x037F},
    {0x0386, 0x0386, Fold::Offset, 0x03AC - 0x0386},
    {0x0388, 0x038A, Fold::Offset, 37},
    {0x038C, 0x038C, Fold::Offset, 0x03CC - 0x038C},
    {0x038E, 0x038F, Fold::Offset, 0x03CD - 0x038E},
    {0x0391, 0x03A1, Fold::Offset, 32},
    {0x03A3, 0x03AB, Fold::Offset, 32},
    {0x03C2, 0x03C2, Fold::Offset, 1},
    {0x03CF, 0x03CF, Fold::Offset, 0x03D7 - 0x03CF},
    {0x03D0, 0x03D0, Fold::Offset, 0x03B2 - 0x03D0},
    {0x03D1, 0x03D1, Fold::Offset, 0x03B8 - 0x03D1},
    {0x03D5, 0x03D5, Fold::Offset, 0x03C6 - 0x03D5},
    {0x03D6, 0x03D6, Fold::Offset, 0x03C0 - 0x03D6},
    {0x03D8, 0x03EF, Fold::EvenToNext, 0},
    {0x03F0, 0x03F0, Fold::Offset, 0x03BA - 0x03F0},
    {0x03F1, 0x03F1, Fold::Offset, 0x03C1 - 0x03F1},
    {0x03F4, 0x03F4, Fold::Offset, 0x03B8 - 0x03F4},
    {0x03F5, 0x03F5, Fold::Offset, 0x03B5 - 0x03F5},
    {0x03F7, 0x03F7, Fold::Offset, 1},
    {0x03F9, 0x03F9, Fold::Offset, 0x03F2 - 0x03F9},
    {0x03FA, 0x03FA, Fold::Offset, 1},
    {0x03FD, 0x03FF, Fold::Offset, 0x037B - 0x03FD},
    {0x0400, 0x040F, Fold::Offset, 80},
    {0x0410, 0x042F, Fold::Offset, 32},
    {0x0460, 0x0481, Fold::EvenToNext, 0},
    {0x048A, 0x04BF, Fold::EvenToNext, 0},
    {0x04C0, 0x04C0, Fold::Offset, 0x04CF - 0x04C0},
    {0x04C1, 0x04CE, Fold::OddToNext, 0},
    {0x04D0, 0x052F, Fold::EvenToNext, 0},
    {0x0531, 0x0556, Fold::Offset, 48},
    {0x10A0, 0x10C5, Fold::Offset, 0x2D00 - 0x10A0},
    {0x10C7, 0x10C7, Fold::Offset, 0x2D27 - 0x10C7},
    {0x10CD, 0x10CD, Fold::Offset, 0x2D2D - 0x10CD},
    {0x1C90, 0x1CBA, Fold::Offset, 0x10D0 - 0x1C90},
    {0x1CBD, 0x1CBF, Fold::Offset, 0x10FD - 0x1CBD},
    {0x1E00, 0x1E95, Fold::EvenToNext, 0},
    {0x1E9B, 0x1E9B, Fold::Offset, 0x1E61 - 0x1E9B},
    {0x1E9E, 0x1E9E, Fold::Offset, 0x00DF - 0x1E9E},
    {0x1EA0, 0x1EFF, Fold::EvenToNext, 0},
    {0x1F08, 0x1F0F, Fold::Offset, -8},
    {0x1F18, 0x1F1D, Fold::Offset, -8},
    {0x1F28, 0x1F2F, Fold::Offset, -8},
    {0x1F38, 0x1F3F, Fold::Offset, -8},
    {0x1F48, 0x1F4D, Fold::Offset, -8},
    {0x1F59, 0x1F59, Fold::Offset, -8},
    {0x1F5B, 0x1F5B, Fold::Offset, -8},
    {0x1F5D, 0x1F5D, Fold::Offset, -8},
    {0x1F5F, 0x1F5F, Fold::Offset, -8},
    {0x1F68, 0x1F6F, Fold::Offset, -8},
    {0x1F88, 0x1F8F, Fold::Offset, -8},
    {0x1F98, 0x1F9F, Fold::Offset, -8},
    {0x1FA8, 0x1FAF, Fold::Offset, -8},
    {0x1FB8, 0x1FB9, Fold::Offset, -8},
    {0x1FBA, 0x1FBB, Fold::Offset, 0x1F70 - 0x1FBA},
    {0x1FBC, 0x1FBC, Fold::Offset, 0x1FB3 - 0x1FBC},
    {0x1FBE, 0x1FBE, Fold::Offset, 0x03B9 - 0x1FBE},
    {0x1FC8, 0x1FCB, Fold::Offset, 0x1F72 - 0x1FC8},
    {0x1FCC, 0x1FCC, Fold::Offset, 0x1FC3 - 0x1FCC},
    {0x1FD8, 0x1FD9, Fold::Offset, -8},
    {0x1FDA, 0x1FDB, Fold::Offset, 0x1F76 - 0x1FDA},
    {0x1FE8, 0x1FE9, Fold::Offset, -8},
    {0x1FEA, 0x1FEB, Fold::Offset, 0x1F7A - 0x1FEA},
    {0x1FEC, 0x1FEC, Fold::Offset, 0x1FE5 - 0x1FEC},
    {0x1FF8, 0x1FF9, Fold::Offset, 0x1F78 - 0x1FF8},
    {0x1FFA, 0x1FFB, Fold::Offset, 0x1F7C - 0x1FFA},
    {0x1FFC, 0x1FFC, Fold::Offset, 0x1FF3 - 0x1FFC},
    {0x2126, 0x2126, Fold::Offset, 0x03C9 - 0x2126},
    {0x212A, 0x212A, Fold::Offset, 0x006B - 0x212A},
    {0x212B, 0x212B, Fold::Offset, 0x00E5 - 0x212B},
    {0x2132, 0x2132, Fold::Offset, 0x214E - 0x2132},
    {0x2160, 0x216F, Fold::Offset, 16},
    {0x2183, 0x2183, Fold::Offset, 1},
    {0x24B6, 0x24CF, Fold::Offset, 26},
    {0x2C00, 0x2C2F, Fold::Offset, 48},
    {0x2C60, 0x2C60, Fold::Offset, 1},
    {0x2C62, 0x2C62, Fold::Offset, 0x026B - 0x2C62},
    {0x2C63, 0x2C63, Fold::Offset, 0x1D7D - 0x2C63},
    {0x2C64, 0x2C64, Fold::Offset, 0x027D - 0x2C64},
    {0x2C67, 0x2C6C, Fold::OddToNext, 0},
    {0x2C6D, 0x2C6D, Fold::Offset, 0x0251 - 0x2C6D},
    {0x2C6E, 0x2C6E, Fold::Offset, 0x0271 - 0x2C6E},
    {0x2C6F, 0x2C6F, Fold::Offset, 0x0250 - 0x2C6F},
    {0x2C70, 0x2C70, Fold::Offset, 0x0252 - 0x2C70},
    {0x2C72, 0x2C72, Fold::Offset, 1},
    {0x2C75, 0x2C75, Fold::Offset, 1},
    {0x2C7E, 0x2C7F, Fold::Offset, 0x023F - 0x2C7E},
    {0x2C80, 0x2CE3, Fold::EvenToNext, 0},
    {0xA640, 0xA66D, Fold::EvenToNext, 0},
    {0xA680, 0xA69B, Fold::EvenToNext, 0},
    {0xA722, 0xA72F, Fold::EvenToNext, 0},
    {0xA732, 0xA76F, Fold::EvenToNext, 0},
    {0xA779, 0xA77C, Fold::OddToNext, 0},
    {0xA77D, 0xA77D, Fold::Offset, 0x1D79 - 0xA77D},
    {0xA77E, 0xA787, Fold::EvenToNext, 0},
    {0xA78B, 0xA78B, Fold::Offset, 1},
    {0xA78D, 0xA78D, Fold::Offset, 0x0265 - 0xA78D},
    {0xA790, 0xA793, Fold::EvenToNext, 0},
    {0xA796, 0xA7A9, Fold::EvenToNext, 0},
    {0xFF21, 0xFF3A, Fold::Offset, 32},
};

// Stands in for each byte that does not start a valid sequence.
constexpr char32_t kReplacement = 0xFFFD;

} // namespace

char32_t FoldCase(char32_t c) {
    // ASCII takes a shortcut past the search; the only ASCII entry in the table is A..Z with
    // offset 32 anyway, so the result is the same.
    if (c < 0x80) {
        return c >= U'A' && c <= U'Z' ? c + 32 : c;
    }
    // upper_bound returns the first range whose start is above c. Because the ranges are sorted
    // and never overlap, only the range just before it can contain c.
    const auto* range = std::upper_bound(
        std::begin(kRanges), std::end(kRanges), c,
        [](char32_t value, const FoldRange& r) { return value < r.first; });
    // c lies below the first range (for example 0x80..0xB4), so nothing can fold it.
    if (range == std::begin(kRanges)) {
        return c;
    }
    --range;
    // c falls in a gap after the candidate range ends, for example 0x0180 after the range
    // 0x0179..0x017E.
    if (c > range->last) {
        return c;
    }
    switch (range->fold) {
    case Fold::Offset:
        // The int64_t cast keeps negative offsets from wrapping in unsigned arithmetic: 0x1F08
        // with offset -8 becomes 0x1F00.
        return char32_t(int64_t(c) + range->offset);
    case Fold::EvenToNext:
        // 'Č' (0x010C) lies in 0x0100..0x012F and is even, so it becomes 0x010D ('č'); 0x010D is
        // odd and is returned unchanged.
        return c % 2 == 0 ? c + 1 : c;
    case Fold::OddToNext:
        // In ranges where the capitals sit on odd code points: 0x0139 becomes 0x013A, while 0x013A
        // stays as it is.
        return c % 2 == 1 ? c + 1 : c;
    }
    // Reached only for a value outside the three enumerators.
    return c;
}

namespace {

// The code point at text[i] and the bytes it takes; 0 bytes for a byte that does not start a
// valid, shortest-form sequence of a code point up to U+10FFFF (surrogates excluded).
size_t DecodeAt(std::string_view text, size_t i, char32_t& code) {
    // The caller guarantees i < text.size(); this byte is read without a check.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // length stays 0 for continuation bytes 0x80..0xBF, for 0xC0/0xC1 (whose every sequence would
    // be an over-long form), and for 0xF5..0xFF (which would lie beyond U+10FFFF).
    int length = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        // least is the smallest code point that needs this many bytes; anything below it is an
        // over-long form.
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        least = 0x10000;
    }
    // A sequence cut off by the end of the text is invalid before any continuation byte is read.
    bool valid = length > 0 && i + size_t(length) <= text.size();
    // Stops at the first byte that is not 10xxxxxx. Bytes may already have been shifted into code,
    // but code is only meaningful when the function returns a length above 0.
    for (int k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
        valid = (next & 0xC0) == 0x80;
        code = (code << 6) | (next & 0x3F);
    }
    // E0 80 80 decodes to 0, which is below 0x800, and is rejected. ED A0 80 decodes to 0xD800, a
    // surrogate, and is rejected too.
    if (valid && code >= least && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
        return size_t(length);
    }
    // Only the lead byte is judged here. Callers step one byte and retry, so the decoder picks up
    // again at the next possible lead.
    return 0;
}

} // namespace

size_t Utf8SequenceLength(std::string_view text, size_t at) {
    char32_t code = 0;
    // The decoded code point is dropped; only the length is kept.
    return DecodeAt(text, at, code);
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A text never has more code points than bytes, so this reserve is enough.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const size_t length = DecodeAt(text, i, code);
        // One U+FFFD per rejected byte, with no merging: E2 82 'A' gives U+FFFD, U+FFFD, 'A',
        // because 0x82 is rejected again on its own after E2 fails.
        out.push_back(length > 0 ? code : kReplacement);
        i += length > 0 ? length : 1;
    }
    return out;
}

std::string ValidUtf8(std::string_view text) {
    std::string out;
    // The output can be longer than this reserve, because each rejected byte grows to three bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        char32_t code = 0;
        const size_t length = DecodeAt(text, i, code);
        if (length > 0) {
            // The original bytes are copied rather than re-encoded, so valid input comes back byte
            // for byte.
            out.append(text.substr(i, length));
            i += length;
        } else {
            // Same stepping as DecodeUtf8, so each byte that decodes to U+FFFD there is replaced
            // here.
            out.append("\xEF\xBF\xBD"); // U+FFFD
            ++i;
        }
    }
    return out;
}

std::u32string FoldedUtf8(std::string_view text) {
    // Folding is one code point for one and is done in place, so the result has as many code
    // points as DecodeUtf8 gives.
    std::u32string out = DecodeUtf8(text);
    for (char32_t& c : out) {
        c = FoldCase(c);
    }
    return out;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Both texts are decoded and folded in full before comparing. Every invalid byte becomes
    // U+FFFD, so "\xFF" and "\xFE" compare equal, as do 'K' and the Kelvin sign U+212A, which both
    // fold to 'k'.
    return FoldedUtf8(a) == FoldedUtf8(b);
}
