#include "util/scan.h"

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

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
        const char* stop = ScanFloat(c.text, end, v);
        EXPECT_EQ(stop != nullptr, c.ok) << c.text;
        if (stop != nullptr) {
            EXPECT_EQ(v, c.value) << c.text;
            EXPECT_EQ(size_t(stop - c.text), c.consumed) << c.text;
        }
    }
}

TEST(Scan, IntsStopAtTheBufferEnd) {
    const char text[] = "12345";
    int v = 0;
    const char* stop = ScanInt(text, text + 2, v);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(v, 12);
}

} // namespace
