#pragma once

// What one XML load may cost. The XML library keeps a node for every element and for every
// word of text, and looks attributes up one by one while it reads them, so a hostile file
// could otherwise make a load take memory many times its size (a node per two bytes of
// "a a a ...") or time quadratic in the attributes of one element. Every file is measured
// against the budget by one quick pass over its bytes before the library sees it.

#include <cstddef>
#include <string>
#include <string_view>

struct SXmlBudget {
    size_t maxBytes = 0;      // size of the file
    size_t maxItems = 0;      // elements, comments, declarations, words of text and attributes
    size_t maxAttributes = 0; // attributes of one element
};

// The budget of every XML file the system reads. Real program files are kilobytes to a few
// megabytes; the largest generated benchmark file (10 000 programs, 100 000 steps, 22 MB)
// holds about 2.3 million items and at most 5 attributes on an element. Within this budget a
// load needs at most about half a gigabyte and time linear in the file's size.
constexpr SXmlBudget kXmlBudget{size_t(64) << 20, 4'000'000, 64};

// What the pass counted: items, and the most attributes found on one element. The counts
// never fall below what the library builds from the same text; the pass stops counting once
// a count exceeds its limit in the budget.
struct SXmlCost {
    size_t items = 0;
    size_t maxAttributes = 0;
    // A closing tag that names a processing instruction ("</?xml ...>"): the library then
    // closes the document's top node and loses the nodes after it, so such text is refused.
    bool closesInstruction = false;
};

// Removes every U+FEFF (a byte-order mark, or a zero-width no-break space) from UTF-8 text.
// The library skips this character wherever it stands, so it reads the same document from the
// text without it, and the budget pass, which reads bytes, then sees what the library sees.
void RemoveByteOrderMarks(std::string& text);

// Measures `text` up to its end or its first NUL byte (where the library stops reading). The
// counts hold for text that IsWithinXmlBudget does not refuse for its characters.
SXmlCost MeasureXml(std::string_view text, const SXmlBudget& budget);

// True when `text` (up to its first NUL byte) is within the budget; otherwise false and
// `reason` says which limit it passes ("more than 4000000 XML items (elements, words of text
// and attributes)"). Text holding a byte that the XML library cannot read as a character (a
// control character other than tab, line feed and carriage return, or bytes that do not form
// UTF-8; U+FEFF, which RemoveByteOrderMarks takes out first) is refused too, since the
// library would split the markup there differently, and so is a closing tag for a processing
// instruction.
bool IsWithinXmlBudget(std::string_view text, const SXmlBudget& budget, std::string& reason);
