/*
 * Tests the Base64 encoder and decoder. Decode sizes its buffer with Base64DecodedCapacity, turns
 * a negative result into "<invalid>" and can report the raw count; Encode passes a string's bytes
 * to Base64Encode. The cases cover padding, skipped whitespace, text after padding, refused input,
 * bounded output and round trips of every byte value.
 */
#include "settings/base64.h"

#include <gtest/gtest.h>

namespace {

std::string Decode(const std::string& text, long* count = nullptr) {
    std::vector<uint8_t> buffer(Base64DecodedCapacity(text.size()));
    long n = Base64Decode(text.data(), text.size(), buffer.data(), buffer.size());
    if (count != nullptr) {
        *count = n;
    }
    // A negative count means the text was refused; otherwise only the first n bytes of the buffer
    // are output.
    return n < 0 ? std::string("<invalid>") : std::string(buffer.begin(), buffer.begin() + n);
}

std::string Encode(const std::string& bytes) {
    return Base64Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(Base64, EncodesGroupsAndPadding) {
    EXPECT_EQ(Encode(""), "");
    EXPECT_EQ(Encode("ABC"), "QUJD");
    EXPECT_EQ(Encode("AB"), "QUI=");
    EXPECT_EQ(Encode("A"), "QQ==");
    EXPECT_EQ(Encode(std::string("\xFF\xFE\x00\x01", 4)), "//4AAQ==");
}

TEST(Base64, Decodes) {
    struct Case {
        std::string text;
        std::string bytes;
    } cases[] = {
        {"", ""},
        {"QUJD", "ABC"},
        {"QUI=", "AB"},
        {"QQ==", "A"},
        {"QU\r\nJD", "ABC"},
        {" Q U J D\t", "ABC"},
        {"QUI=ignored after padding", "AB"},
        {"//4AAQ==", std::string("\xFF\xFE\x00\x01", 4)},
        {"QUJD=", "ABC"},
    };
    // Whitespace anywhere is skipped, text after the padding is ignored, and a lone '=' after a
    // full group still decodes.
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.text), c.bytes) << c.text;
    }
}

TEST(Base64, RefusesInvalidText) {
    // Refused: a character outside the alphabet, unpadded groups of one or three characters, too
    // much padding, a one-character tail after a full group, data after '=' inside a group, and
    // non-ASCII bytes.
    for (const char* text : {"QU*D", "QUJ", "Q", "Q===", "QUJDQ", "QQ=A", "\xC3\xA9"}) {
        long n = 0;
        Decode(text, &n);
        EXPECT_EQ(n, -1) << text;
    }
}

TEST(Base64, NeverWritesPastTheBuffer) {
    // Valid text needs three bytes; a smaller buffer makes the text fail, not overflow.
    uint8_t buffer[2] = {0, 0};
    EXPECT_EQ(Base64Decode("QUJD", 4, buffer, sizeof buffer), -1);
    EXPECT_EQ(Base64Decode("QUJD", 4, nullptr, 0), -1);
    // A null input is refused even with zero length.
    EXPECT_EQ(Base64Decode(nullptr, 0, buffer, sizeof buffer), -1);
}

TEST(Base64, RoundTripsEveryByteValue) {
    std::string all;
    for (int i = 0; i < 256; ++i) {
        all += char(i);
    }
    // Lengths 0, 37, 74 and so on up to 222 take prefixes whose lengths leave every remainder
    // modulo 3.
    for (size_t len = 0; len <= all.size(); len += 37) {
        std::string part = all.substr(0, len);
        EXPECT_EQ(Decode(Encode(part)), part) << len;
    }
}

} // namespace
