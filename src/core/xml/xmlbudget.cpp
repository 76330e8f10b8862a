#include "xml/xmlbudget.h"

#include "util/readfile.h"

#include <array>
#include <cstring>

// The pass follows the XML library's own reading closely enough never to count less than the
// library builds:
// - between tags, every word of text (a run of bytes up to a blank, tab, CR, LF or "<") is a
//   node, and so is a run of white space that ends at a tag;
// - every tag but a closing one is a node; comments, CDATA sections, processing instructions
//   and declarations are read to their ends as one node each; a closing tag ends at its ">";
// - in a start tag, every attribute is counted where its name begins. A value is either
//   quoted (to the matching quote) or runs from its first byte, whatever that is, to white
//   space, "=", "/" or ">".
// Where a file breaks these rules the library refuses it, and counting more than it would have
// built up to that point is harmless.

namespace {

enum : unsigned char {
    kTextSpace = 1, // separates words of text
    kTextStop = 2,  // ends a word of text: text space or "<" (or NUL, where reading stops)
    kTagSpace = 4,  // separates the parts of a tag (the library is more lenient there)
    kNameStop = 8,  // ends a name or an unquoted value: tag space, "=", "/", ">"
};

constexpr std::array<unsigned char, 256> MakeClasses() {
    std::array<unsigned char, 256> classes{};
    for (unsigned char c : {' ', '\t', '\n', '\r'}) {
        classes[c] |= kTextSpace | kTextStop;
    }
    for (unsigned char c : {' ', '\t', '\n', '\v', '\f', '\r'}) {
        classes[c] |= kTagSpace | kNameStop;
    }
    for (unsigned char c : {'=', '/', '>'}) {
        classes[c] |= kNameStop;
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
            } else if (Is(c, kTextSpace)) {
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
    // Moves past the first `marker` from here, or to the end.
    void SkipPast(std::string_view marker) {
        size_t found = std::string_view(m_p, size_t(m_end - m_p)).find(marker);
        m_p = found == std::string_view::npos ? m_end : m_p + found + marker.size();
    }
    // Moves past the quote that closes the one at the current position, or to the end.
    void SkipQuoted() {
        const char quote = *m_p++;
        const void* close = std::memchr(m_p, quote, size_t(m_end - m_p));
        m_p = close != nullptr ? static_cast<const char*>(close) + 1 : m_end;
    }

    // After "<".
    void Tag() {
        if (AtEnd()) {
            return;
        }
        if (*m_p == '/') {
            SkipPast(">");
            return;
        }
        ++m_cost.items;
        if (LooksAt("?")) {
            SkipPast("?>");
        } else if (LooksAt("!--")) {
            m_p += 3;
            SkipPast("-->");
        } else if (LooksAt("![CDATA[")) {
            m_p += 8;
            SkipPast("]]>");
        } else if (LooksAt("!")) {
            SkipPast(">");
        } else {
            SkipWhileNot(kNameStop);
            Attributes();
        }
    }

    void Attributes() {
        size_t attributes = 0;
        for (;;) {
            SkipWhile(kTagSpace);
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
            SkipWhile(kTagSpace);
            if (AtEnd() || *m_p != '=') {
                continue;
            }
            ++m_p;
            SkipWhile(kTagSpace);
            if (AtEnd()) {
                return;
            }
            if (*m_p == '"' || *m_p == '\'') {
                SkipQuoted();
            } else {
                ++m_p;
                SkipWhileNot(kNameStop);
            }
        }
    }

    const char* m_p;
    const char* m_end;
    const SXmlBudget& m_budget;
    SXmlCost m_cost;
};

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
    SXmlCost cost = MeasureXml(text, budget);
    if (cost.maxAttributes > budget.maxAttributes) {
        reason = "an element has more than " + std::to_string(budget.maxAttributes) +
                 " attributes";
        return false;
    }
    if (cost.items > budget.maxItems) {
        reason = "more than " + std::to_string(budget.maxItems) +
                 " XML items (elements, words of text and attributes)";
        return false;
    }
    return true;
}
