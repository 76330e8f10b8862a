/*
 * Tests case folding and UTF-8 handling. EqualsIgnoringCase must match capitals and small letters
 * across many scripts, while FoldCase leaves caseless code points alone. DecodeUtf8 must turn each
 * bad byte into U+FFFD, and ValidUtf8 must produce text that decodes to the same code points and
 * that equals the input when the input had no faults.
 */
#include "util/casefold.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseFold, CapitalsAndSmallLettersOfManyScriptsCompareEqual) {
    struct Case {
        const char* a;
        const char* b;
    } equal[] = {
        {"ČOČKA", "čočka"},
        {"CRÈME BRÛLÉE", "crème brûlée"},
        {"ŽLUŤOUČKÝ KŮŇ", "žluťoučký kůň"},
        {"ΣΟΥΒΛΆΚΙ", "σουβλάκι"},
        {"ПЕЛЬМЕНИ Ё", "пельмени ё"},
        {"ŒUF ÆBLE ØL ÅL", "œuf æble øl ål"},
        {"ĞÖZLEME ŞİŞ", "ğözleme şiş"},
        {"ĄĆĘŁŃÓŚŹŻ", "ąćęłńóśźż"},
        {"ẞ", "ß"},
        {"ỆỸ", "ệỹ"},
        {"ǄǅǆǇ", "ǆǆǆǉ"},
        {"ΣΑΣ", "σας"},
        {"ＡＢＣ", "ａｂｃ"},
        {"ⅫⒶ", "ⅻⓐ"},
        {"ԱԲԳ", "աբգ"},
    };
    // The pairs include a title-case digraph form, final sigma, and fullwidth, Roman numeral and
    // circled letters, so folding has to reach far beyond ASCII.
    for (const Case& c : equal) {
        EXPECT_TRUE(EqualsIgnoringCase(c.a, c.b)) << c.a << " / " << c.b;
    }
    // Accents are not folded away: Č versus C and é versus e must stay different.
    EXPECT_FALSE(EqualsIgnoringCase("Čočka", "Cocka"));
    EXPECT_FALSE(EqualsIgnoringCase("é", "e"));
    // Code points without case stay as they are.
    for (char32_t c : {U'1', U'-', U'ß', U'中', U'\U0001F600'}) {
        EXPECT_EQ(FoldCase(c), c);
    }
}

TEST(CaseFold, BrokenUtf8BecomesReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string decoded;
    } cases[] = {
        {"a\xC3", U"a\uFFFD"},                 // cut short
        {"\xC0\xAF", U"\uFFFD\uFFFD"},         // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}, // surrogate
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"}, // beyond U+10FFFF
        {"\x80x", U"\uFFFDx"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        // Every byte of an invalid sequence gets its own U+FFFD. For example, the three surrogate
        // bytes yield three replacement characters.
        EXPECT_EQ(DecodeUtf8(c.text), c.decoded);
        // The same text made valid keeps every good sequence and replaces each bad byte.
        const std::string valid = ValidUtf8(c.text);
        EXPECT_EQ(DecodeUtf8(valid), c.decoded);
        // Byte-for-byte equality is required only when nothing was replaced; an embedded NUL
        // counts as valid.
        if (c.decoded.find(U'\uFFFD') == std::u32string::npos) {
            EXPECT_EQ(valid, c.text);
        }
    }
}

} // namespace
