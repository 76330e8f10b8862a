/*
 * Turns bytes into base64 text three bytes at a time, four characters per group, and turns text
 * back into bytes through a 256-entry table built at compile time that sorts every character into
 * a 6-bit value, skipped white space, padding or invalid. The pointer decoder gathers characters
 * into a 24-bit group, writes bytes at each fourth significant character and stops after the first
 * padded group. The vector overload sizes its buffer with Base64DecodedCapacity, calls the pointer
 * decoder, then trims the vector to the count it returns.
 */
#include "settings/base64.h"

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// -1 for characters outside the alphabet, -2 for skipped white space, -3 for padding.
struct DecodeTable {
    signed char value[256];
    // value{} zero-fills the array so the constructor can run at compile time; every entry is then
    // set to -1 before the alphabet, white space and "=" entries are written over it.
    constexpr DecodeTable() : value{} {
        for (int i = 0; i < 256; ++i) {
            value[i] = -1;
        }
        for (int i = 0; i < 64; ++i) {
            value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<signed char>(i);
        }
        value[static_cast<unsigned char>(' ')] = -2;
        value[static_cast<unsigned char>('\t')] = -2;
        value[static_cast<unsigned char>('\r')] = -2;
        value[static_cast<unsigned char>('\n')] = -2;
        value[static_cast<unsigned char>('=')] = -3;
    }
};

constexpr DecodeTable kDecode;

} // namespace

std::string Base64Encode(const uint8_t* bytes, size_t length) {
    std::string out;
    if (bytes == nullptr || length == 0) {
        return out;
    }
    // Every started group of three bytes becomes four characters, for example 5 bytes give (5 + 2)
    // / 3 * 4 = 8.
    out.reserve((length + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= length; i += 3) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += kAlphabet[group & 63];
    }
    // The bytes left after the whole groups: 4 input bytes leave 1, which gives two characters and
    // "==", so 8 characters in all.
    size_t rest = length - i;
    if (rest == 1) {
        uint32_t group = uint32_t(bytes[i]) << 16;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        uint32_t group = (uint32_t(bytes[i]) << 16) | (uint32_t(bytes[i + 1]) << 8);
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += kAlphabet[(group >> 6) & 63];
        out += '=';
    }
    return out;
}

size_t Base64DecodedCapacity(size_t textLength) {
    // Skipped white space counts in textLength, so it can only raise the capacity; "QQ==" gets 3
    // bytes of room although it decodes to 1.
    return textLength / 4 * 3;
}

long Base64Decode(const char* text, size_t textLength, uint8_t* buffer, size_t capacity) {
    if (text == nullptr) {
        return -1;
    }
    size_t written = 0;
    uint32_t group = 0;
    int chars = 0;   // alphabet characters in the current group
    int padding = 0; // "=" seen in the current group
    for (size_t i = 0; i < textLength; ++i) {
        signed char v = kDecode.value[static_cast<unsigned char>(text[i])];
        if (v == -2) {
            continue;
        }
        if (v == -1) {
            return -1;
        }
        if (v == -3) {
            ++padding;
        } else {
            if (padding > 0) {
                // An alphabet character after padding inside a group cannot form bytes.
                return -1;
            }
            // At most four characters enter a group, so the 6-bit values fill exactly 24 bits.
            group = (group << 6) | uint32_t(v);
            ++chars;
        }
        if (chars + padding < 4) {
            continue;
        }
        // A complete group of four: three bytes, fewer when padded.
        int bytes = 3 - padding;
        // A padded group needs at least two real characters to hold one byte; "Q===" (one
        // character, three "=") and "====" are refused.
        if (chars < 2 || bytes < 1) {
            return -1;
        }
        // Moves the bits of a short group to the top, as if the padding were zeros: "QQ==" holds
        // 12 bits, is shifted by 12, and the top byte is its only output.
        group <<= 6 * padding;
        // Checked before any byte of the group is written, so a full buffer fails the whole call
        // and nothing goes past capacity.
        if (written + size_t(bytes) > capacity || buffer == nullptr) {
            return -1;
        }
        buffer[written++] = uint8_t(group >> 16);
        if (bytes > 1) {
            buffer[written++] = uint8_t(group >> 8);
        }
        if (bytes > 2) {
            buffer[written++] = uint8_t(group);
        }
        if (padding > 0) {
            // Whatever follows the padded group is ignored.
            return long(written);
        }
        // padding needs no reset here, because a group with padding has already returned.
        group = 0;
        chars = 0;
    }
    // Padding alone after the last whole group adds nothing; a group cut short does not
    // decode.
    if (chars != 0) {
        return -1;
    }
    return long(written);
}

bool Base64Decode(const std::string& text, std::vector<uint8_t>& out) {
    // On failure the vector is left empty instead of holding partly decoded bytes.
    out.resize(Base64DecodedCapacity(text.size()));
    long n = Base64Decode(text.data(), text.size(), out.data(), out.size());
    if (n < 0) {
        out.clear();
        return false;
    }
    out.resize(size_t(n));
    return true;
}
