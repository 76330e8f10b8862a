#include "xml/xmlbudget.h"

#include "util/readfile.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The pass follows the XML library's own reading closely enough never to count less than the
// library builds:
// - between tags, every word of text (a run of bytes up to a blank, tab, CR, LF or "<") is a
//   node, and so is a run of white space that ends at a tag;
// - every tag but a closing one is a node; comments, CDATA sections, processing instructions
//   and declarations are read to their ends as one node each, found the way the library
//   finds them; a closing tag ends at its ">";
// - a start tag's name runs to white space, "/" or ">" (an "=" is part of it); after it,
//   every attribute is counted where its name begins. A value is either
//   quoted (to the matching quote) or runs from its first byte, whatever that is, to white
//   space, "=" (which is dropped), "/" or ">".
// Where a file breaks these rules the library refuses it, and counting more than it would have
// built up to that point is harmless.
//
// The library reads characters, not bytes, and a character it cannot read (a control
// character, a byte that does not form UTF-8, an over-long form) ends the name or value being
// read and reading goes on after it: the markup would then be split where this pass does not
// split it. Such characters are never part of a well-formed file, so a file holding one is
// refused before it is measured.

namespace {

enum : unsigned char {
    kSpace = 1,    // blank, tab, line feed, carriage return: separate words and parts of tags
    kTextStop = 2, // ends a word of text: a space or "<"
    kNameStop = 4, // ends a name or an unquoted value: a space, "=", "/" or ">"
    kTagStop = 8,  // ends an element's name: a space, "/" or ">" (an "=" belongs to the name)
};

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (unsigned char c : {' ', '\t', '\n', '\r'}) {
        classes[c] |= kSpace | kTextStop | kNameStop | kTagStop;
    }
    for (unsigned char c : {'=', '/', '>'}) {
        classes[c] |= kNameStop;
    }
    for (unsigned char c : {'/', '>'}) {
        classes[c] |= kTagStop;
    }
    classes['<'] |= kTextStop;
    return classes;
}

constexpr std::array<unsigned char, 256> kClasses = MakeClasses();

class CXmlMeter {
public:
    CXmlMeter(std::string_view text, const SXmlBudget& budget)
        : m_p(text.data()), m_end(text.data() + text.size()), m_budget(budget) {}

    SXmlCost Measure() {
        bool afterSpace = false;
        while (m_p < m_end && !Over()) {
            unsigned char c = static_cast<unsigned char>(*m_p);
            if (c == '<') {
                m_cost.items += afterSpace ? 1 : 0;
                afterSpace = false;
                ++m_p;
                Tag();
            } else if (Is(c, kSpace)) {
                afterSpace = true;
                ++m_p;
            } else {
                ++m_cost.items;
                afterSpace = false;
                SkipWhileNot(kTextStop);
            }
        }
        return m_cost;
    }

private:
    static bool Is(unsigned char c, unsigned char cls) { return (kClasses[c] & cls) != 0; }

    bool Over() const {
        return m_cost.items > m_budget.maxItems || m_cost.maxAttributes > m_budget.maxAttributes;
    }
    bool AtEnd() const { return m_p >= m_end; }
    bool LooksAt(std::string_view marker) const {
        return size_t(m_end - m_p) >= marker.size() &&
               std::memcmp(m_p, marker.data(), marker.size()) == 0;
    }

    void SkipWhile(unsigned char cls) {
        while (m_p < m_end && Is(static_cast<unsigned char>(*m_p), cls)) {
            ++m_p;
        }
    }
    void SkipWhileNot(unsigned char cls) {
        while (m_p < m_end && !Is(static_cast<unsigned char>(*m_p), cls)) {
            ++m_p;
        }
    }
    // Moves past the next `c`, or to the end. Most values and closing tags are short, so a
    // few bytes are looked at one by one before the library search takes over.
    void SkipPast(char c) {
        for (const char* stop = m_p + 16 < m_end ? m_p + 16 : m_end; m_p < stop;) {
            if (*m_p++ == c) {
                return;
            }
        }
        const void* found = std::memchr(m_p, c, size_t(m_end - m_p));
        m_p = found != nullptr ? static_cast<const char*>(found) + 1 : m_end;
    }
    // Moves past the first `marker` from here, or to the end.
    void SkipPast(std::string_view marker) {
        size_t found = std::string_view(m_p, size_t(m_end - m_p)).find(marker);
        m_p = found == std::string_view::npos ? m_end : m_p + found + marker.size();
    }
    // Moves past the end of a comment whose "<!--" lies just before: the first "-->" that
    // follows something other than "-" (the library reads "--->" as part of the comment).
    void SkipComment() {
        const char* start = m_p;
        std::string_view rest(m_p, size_t(m_end - m_p));
        for (size_t at = rest.find("-->"); at != std::string_view::npos;
             at = rest.find("-->", at + 1)) {
            if (at > 0 && start[at - 1] != '-') {
                m_p = start + at + 3;
                return;
            }
        }
        m_p = m_end;
    }
    // Moves past the quote that closes the one at the current position, or to the end.
    void SkipQuoted() {
        const char quote = *m_p++;
        SkipPast(quote);
    }

    // After "<".
    void Tag() {
        if (AtEnd()) {
            // The library makes an element without a name of a "<" at the very end.
            ++m_cost.items;
            return;
        }
        if (*m_p == '/') {
            m_cost.closesInstruction |= LooksAt("/?");
            SkipPast('>');
            return;
        }
        ++m_cost.items;
        if (LooksAt("?")) {
            SkipPast("?>");
        } else if (LooksAt("!--")) {
            m_p += 3;
            SkipComment();
        } else if (LooksAt("![CDATA[")) {
            m_p += 8;
            SkipPast("]]>");
        } else if (LooksAt("!")) {
            SkipPast('>');
        } else {
            SkipWhileNot(kTagStop);
            Attributes();
        }
    }

    void Attributes() {
        size_t attributes = 0;
        for (;;) {
            SkipWhile(kSpace);
            if (AtEnd()) {
                return;
            }
            const char c = *m_p;
            if (c == '>' || c == '/') {
                m_p += (c == '/' && LooksAt("/>")) ? 2 : 1;
                return;
            }
            ++m_cost.items;
            if (++attributes > m_cost.maxAttributes) {
                m_cost.maxAttributes = attributes;
                if (Over()) {
                    return;
                }
            }
            if (c == '"' || c == '\'') {
                SkipQuoted();
            } else {
                ++m_p;
            }
            SkipWhileNot(kNameStop);
            SkipWhile(kSpace);
            if (AtEnd() || *m_p != '=') {
                continue;
            }
            ++m_p;
            SkipWhile(kSpace);
            if (AtEnd()) {
                return;
            }
            if (*m_p == '"' || *m_p == '\'') {
                SkipQuoted();
            } else {
                ++m_p;
                SkipWhileNot(kNameStop);
                // The library drops an "=" that ends an unquoted value.
                m_p += !AtEnd() && *m_p == '=' ? 1 : 0;
            }
        }
    }

    const char* m_p;
    const char* m_end;
    const SXmlBudget& m_budget;
    SXmlCost m_cost;
};

// Offset of the first byte that does not begin a character the library reads without
// complaint: tab, line feed, carriage return, 0x20..0x7F, or a UTF-8 sequence of two to four
// bytes that is not an over-long form and not U+FEFF (which the library skips, see
// RemoveByteOrderMarks). std::string_view::npos when there is none.
size_t FirstUnreadableByte(std::string_view text) {
    constexpr uint64_t kSpaces = 0x2020202020202020u;
    constexpr uint64_t kHighBits = 0x8080808080808080u;
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = begin + text.size();
    const unsigned char* p = begin;
    while (p < end) {
        // Eight printable ASCII bytes at a time.
        if (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            if ((((word - kSpaces) | word) & kHighBits) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                return size_t(p - begin);
            }
            ++p;
            continue;
        }
        const size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                              : c >= 0xE0 && c <= 0xEF ? 3
                              : c >= 0xF0 && c <= 0xF7 ? 4
                                                       : 0;
        if (length == 0 || size_t(end - p) < length) {
            return size_t(p - begin);
        }
        for (size_t i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return size_t(p - begin);
            }
        }
        if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xF0 && p[1] < 0x90) ||
            (c == 0xEF && p[1] == 0xBB && p[2] == 0xBF)) {
            return size_t(p - begin);
        }
        p += length;
    }
    return std::string_view::npos;
}

} // namespace

SXmlCost MeasureXml(std::string_view text, const SXmlBudget& budget) {
    if (const void* nul = std::memchr(text.data(), '\0', text.size())) {
        text = text.substr(0, size_t(static_cast<const char*>(nul) - text.data()));
    }
    return CXmlMeter(text, budget).Measure();
}

bool IsWithinXmlBudget(std::string_view text, const SXmlBudget& budget, std::string& reason) {
    if (text.size() > budget.maxBytes) {
        reason = FileTooLargeText(budget.maxBytes);
        return false;
    }
    text = text.substr(0, text.find('\0'));
    const size_t unreadable = FirstUnreadableByte(text);
    if (unreadable != std::string_view::npos) {
        const auto byte = static_cast<unsigned char>(text[unreadable]);
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", byte);
        reason = std::string("the byte ") + hex + " at offset " + std::to_string(unreadable) +
                 (byte < 0x80                                    ? " is not allowed in XML text"
                  : text.substr(unreadable, 3) == "\xEF\xBB\xBF" ? " begins a byte-order mark"
                                                                 : " is not part of a UTF-8 "
                                                                   "character");
        return false;
    }
    SXmlCost cost = MeasureXml(text, budget);
    if (cost.maxAttributes > budget.maxAttributes) {
        reason = "an element has more than " + std::to_string(budget.maxAttributes) + " attributes";
        return false;
    }
    if (cost.closesInstruction) {
        reason = "not well-formed XML: a closing tag for a processing instruction";
        return false;
    }
    if (cost.items > budget.maxItems) {
        reason = "more than " + std::to_string(budget.maxItems) +
                 " XML items (elements, words of text and attributes)";
        return false;
    }
    return true;
}

void RemoveByteOrderMarks(std::string& text) {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    size_t from = text.find(kMark);
    if (from == std::string::npos) {
        return;
    }
    size_t to = from;
    while (from < text.size()) {
        if (text.compare(from, kMark.size(), kMark) == 0) {
            from += kMark.size();
        } else {
            text[to++] = text[from++];
        }
    }
    text.resize(to);
}
