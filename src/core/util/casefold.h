#pragma once

// Letter case without a locale: UTF-8 text decoded into code points and each code point mapped
// to its simple case folding (one code point for one), so that "Čočka", "ČOČKA" and "čočka"
// compare equal and a folded text keeps its length in code points. Covers the Latin, Greek,
// Cyrillic, Armenian and Georgian letters, the precomposed Latin and Greek letters, Roman
// numerals, circled and full-width letters.

#include <cstddef>
#include <string>
#include <string_view>

// The simple case folding of one code point (mostly its small letter); other code points are
// returned unchanged.
char32_t FoldCase(char32_t c);

// The number of bytes of the character that starts at text[at] (`at` below text.size()): 1 to
// 4 for a valid, shortest-form UTF-8 sequence of a code point up to U+10FFFF (surrogates
// excluded), 0 for a byte that starts none.
size_t Utf8SequenceLength(std::string_view text, size_t at);

// The code points of UTF-8 text. A byte that does not start a valid, shortest-form sequence of a
// code point up to U+10FFFF (surrogates excluded) becomes U+FFFD and decoding goes on after it.
std::u32string DecodeUtf8(std::string_view text);

// The text as valid UTF-8: every byte that DecodeUtf8 turns into U+FFFD is replaced by the
// three bytes of U+FFFD; valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

// DecodeUtf8 with every code point folded.
std::u32string FoldedUtf8(std::string_view text);

// True when both texts are equal once folded.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
