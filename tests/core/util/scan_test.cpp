/*
 * Tests ScanFloat and ScanInt. Both take a begin and an end pointer and return where scanning
 * stopped, or null when nothing could be read. Floats are checked against hand-written cases
 * shaped like %f, and against std::from_chars over many random decimals, with and without a minus
 * sign.
 */
#include "util/scan.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

TEST(Scan, FloatsReadLikePercentF) {
    struct Case {
        const char* text;
        bool ok;
        float value;
        size_t consumed;
    } cases[] = {
        {"179.8\xC2\xB0"
         "C",
         true, 179.8f, 5},
        {"  -5.25x", true, -5.25f, 7},
        {"+3", true, 3.0f, 2},
        {".5", true, 0.5f, 2},
        {"7.", true, 7.0f, 2},
        {"1e3kWh", true, 1000.0f, 3},
        {"2e", true, 2.0f, 1},
        {"---", false, 0, 0},
        {"", false, 0, 0},
        {".", false, 0, 0},
        {"1e999", true, INFINITY, 5},
    };
    for (const Case& c : cases) {
        float v = -1;
        const char* end = c.text + std::strlen(c.text);
        // The stop position counts leading blanks, so "  -5.25x" stops after 7 bytes. "2e" stops
        // after 1 byte because an exponent without digits is not taken.
        const char* stop = ScanFloat(c.text, end, v);
        EXPECT_EQ(stop != nullptr, c.ok) << c.text;
        if (stop != nullptr) {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(size_t(stop - c.text), c.consumed) << c.text;
        }
    }
}

// Short decimals take a quicker road than long ones; both must give the correctly rounded
// float.
TEST(Scan, FloatsMatchTheCorrectlyRoundedConversion) {
    std::mt19937 random(3);
    std::vector<std::string> texts;
    for (int i = 0; i < 300000; ++i) {
        // Odd rounds draw values below 16777217, which floats hold exactly; even rounds draw up to
        // nine digits, which must be rounded.
        std::string digits = std::to_string(random() % (i % 2 ? 16777217 : 1000000000));
        // A point at any place, or none.
        size_t point = random() % (digits.size() + 2);
        std::string text;
        for (size_t i = 0; i < digits.size(); ++i) {
            text += i == point ? "." : "";
            text += digits[i];
        }
        text += point == digits.size() ? "." : "";
        texts.push_back(text);
    }
    for (const char* text :
         {"16777216", "16777217", "16777219", "0.16777217", "1677721.7", "9999999999",
          "99999999999", "0.0000000001", "0.00000000001", "0.16777216", "1.6777215", "0.00000001",
          "0.000000016777216", "4294967296.5", "340282350000000000000000000000000000000"}) {
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        float fast = 0;
        float exact = 0;
        const char* end = text.data() + text.size();
        ASSERT_EQ(ScanFloat(text.data(), end, fast), end) << text;
        // from_chars supplies the correctly rounded float, and ScanFloat must equal it exactly.
        std::from_chars(text.data(), end, exact);
        ASSERT_EQ(fast, exact) << text;
        std::string negative = "-";
        negative += text;
        // The minus-prefixed text must give exactly the negated value, so the sign cannot change
        // the rounding.
        ScanFloat(negative.data(), negative.data() + negative.size(), fast);
        ASSERT_EQ(fast, -exact) << negative;
    }
}

TEST(Scan, IntsStopAtTheBufferEnd) {
    const char text[] = "12345";
    int v = 0;
    // The end pointer sits two bytes in, so "345" must not be read and v must be 12.
    const char* stop = ScanInt(text, text + 2, v);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(v, 12);
}

} // namespace
