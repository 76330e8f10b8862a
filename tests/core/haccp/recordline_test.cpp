// The quick road for the usual temperature line against the general rules of record lines.

#include "haccp/recordline.h"

#include <bit>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace {

// The general rules: the leading "h:m:s", the text after the first two blanks, and its
// temperature form.
bool ReadGenerally(std::string_view line, int& elapsed, SHaccpTemperatures& t) {
    int h = 0, m = 0, s = 0;
    std::string_view text;
    if (ScanHaccpClock(line.data(), line.data() + line.size(), h, m, s) != 3 ||
        !HaccpRecordText(line, text) || !ReadHaccpTemperatures(text, t)) {
        return false;
    }
    elapsed = HaccpClockSeconds(h, m, s);
    return true;
}

// Lines built from usual and unusual pieces: every line the quick road takes must give
// exactly what the general rules give, floats compared bit for bit.
TEST(HaccpRecordLine, QuickRoadAgreesWithTheGeneralRules) {
    const std::string deg = "\xC2\xB0"
                            "C";
    // Each piece is of the usual kind three times in four, so that many whole lines are.
    struct SPieces {
        std::vector<std::string> usual;
        std::vector<std::string> unusual;
    };
    const SPieces clocks = {{"0:00:10", "26:00:00", "123456:59:59", "00:00:10"},
                            {"1234567:00:00", "0:0:10", "0:00:1", " 0:00:10", "0:-1:70", "0:00:10 ",
                             "0:00:1x", "0:99:99", "x0:00:10", "0:00", "", "2147483647:00:00"}};
    const SPieces gaps = {{"  "}, {" ", "   ", "\t ", " \t", ""}};
    const SPieces numbers = {{"25.0", "-18.5", "0", "1234567", "123456.7", "---", "Err", "007.50",
                              "-0.0", "9999999.", "0.000001"},
                             {"12345678", "--", "-", "+5", ".5", "1e3", "99.9999999", "16777217",
                              "err", "----", "- 5", "5..5", "\x01", std::string("1\0", 2)}};
    const SPieces units = {{deg}, {"\xC2\xB0", "C", "\xC2\xB0" "c", "", deg + deg}};
    const SPieces separators = {{" "}, {"", "  ", "\t", "x"}};

    std::mt19937 random(11);
    auto pick = [&random](const SPieces& from) -> const std::string& {
        const auto& list = random() % 4 != 0 ? from.usual : from.unusual;
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
    };
    int quick = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string line = pick(clocks) + pick(gaps);
        const int fields = std::uniform_int_distribution<int>(1, 4)(random);
        for (int f = 0; f < fields; ++f) {
            if (f > 0) {
                line += pick(separators);
            }
            line += pick(numbers) + pick(units);
        }
        if (random() % 4 == 0) {
            line += pick(separators);
        }

        int quickElapsed = -1;
        SHaccpTemperatures quickT;
        if (!ReadUsualTemperatureLine(line, quickElapsed, quickT)) {
            continue;
        }
        ++quick;
        int elapsed = -1;
        SHaccpTemperatures t;
        ASSERT_TRUE(ReadGenerally(line, elapsed, t)) << line;
        ASSERT_EQ(quickElapsed, elapsed) << line;
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(quickT.valid[k], t.valid[k]) << line << " field " << k;
            ASSERT_EQ(quickT.error[k], t.error[k]) << line << " field " << k;
            ASSERT_EQ(std::bit_cast<uint32_t>(quickT.value[k]), std::bit_cast<uint32_t>(t.value[k]))
                << line << " field " << k;
        }
    }
    // Enough of the lines were of the usual shape for the comparison to mean something.
    EXPECT_GT(quick, 2000);
}

// Every short decimal of the usual form converts exactly as the general number scan does.
TEST(HaccpRecordLine, QuickRoadConvertsEveryShortDecimalLikeTheGeneralScan) {
    const std::string deg = "\xC2\xB0"
                            "C";
    std::mt19937 random(5);
    for (int i = 0; i < 300000; ++i) {
        const int digits = std::uniform_int_distribution<int>(1, 7)(random);
        const int point = std::uniform_int_distribution<int>(0, digits)(random);
        std::string number = random() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point && d > 0) {
                number += '.';
            }
            number += char('0' + random() % 10);
        }
        const std::string line = "1:02:03  " + number + deg + " ---" + deg + " " + number + deg;
        int quickElapsed = 0, elapsed = 0;
        SHaccpTemperatures quickT, t;
        ASSERT_TRUE(ReadUsualTemperatureLine(line, quickElapsed, quickT)) << line;
        ASSERT_TRUE(ReadGenerally(line, elapsed, t)) << line;
        ASSERT_EQ(quickElapsed, 3723);
        ASSERT_EQ(std::bit_cast<uint32_t>(quickT.value[0]), std::bit_cast<uint32_t>(t.value[0]))
            << line;
        ASSERT_EQ(std::bit_cast<uint32_t>(quickT.value[2]), std::bit_cast<uint32_t>(t.value[2]))
            << line;
        ASSERT_FALSE(quickT.valid[1]);
    }
}

} // namespace
