// The quick pass that measures a file against the load budget must never count less than the
// XML library builds from the same text, or a hostile file could slip past the budget.

#include "xml/xmlbudget.h"
#include "xml/xmldocument.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

const std::string kDecl = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>";

// Nodes and attributes of the loaded tree, counted the way the budget counts them.
size_t TreeItems(XmlNode* top) {
    size_t items = 0;
    std::vector<XmlNode*> pending{top};
    while (!pending.empty()) {
        XmlNode* node = pending.back();
        pending.pop_back();
        ++items;
        items += size_t(XmlAttributeCount(node));
        for (XmlNode* child = XmlFirstChild(node); child != nullptr;
             child = XmlNextSibling(child)) {
            pending.push_back(child);
        }
    }
    return items;
}

TEST(XmlBudget, NeverCountsLessThanTheLibraryBuilds) {
    struct Case {
        const char* shape;
        bool exact; // the pass counts exactly what the library builds
    } cases[] = {
        // Well-formed shapes, several of them odd but accepted by the library.
        {"<Programs version=\"0.1\"><Categories><Category\nname=\"\"><Program name=\"P\" "
         "f=\"1\"><Comment>Tie it &amp; rest.</Comment><Step\nname=\"S\"><End v=\"0\" /><Mode "
         "v=\"1\" /></Step></Program></Category></Categories></Programs>",
         true},
        {"<a>x&#32;y&#x20;z</a>", true},
        {"<a><!-- a b <c/> --><![CDATA[ x <y/> ]]><!DOCTYPE z></a>", true},
        {"<a><?p x>y?><c/><!--x->y-- ><d/>--></a>", true},
        {"<a><!---->b--><!--x--->y--><![CDATA[a]]]><?"
         "?></a>",
         true},
        {"<a> <b/> <c/> </a>", true},
        {"<r>x y <a/> z <b/>\n</r>", true},
        {"<a b=c d=e/>", true},
        {"<a b = \"c\" d='e'/>", true},
        {"<a b=\"c\"d=\"e\" f='g'h='i'/>", true},
        {"<a b=> c=> d=>/>", true},
        {"<a b= =x c=x\"y\"/>", true},
        {"<a b=E===/\" c=\"x\"/>", true},
        {"<a=1= c=\"x\"=\"=?y====\" />", true},
        {"<a\tb=1\nc=2\rd=3/>", true},
        {"<a b=\"1\" c=\"&gt;\"></a  >", true},
        // The library skips U+FEFF wherever it stands, also where it would hide markup.
        {"<a><?\xEF\xBB\xBF><b/>x\xEF\xBB\xBFy<!\xEF\xBB\xBF-- <c/> --></a>", true},
        // Texts the library refuses part way, or reads in ways the pass does not follow
        // exactly: counting more is allowed there.
        {" x <a/> y ", false},
        {"<a b c d/>", false},
        {"<a \"q r\"=\"1\"/>", false},
        {"<a b=x/y/>", false},
        {"<a b=\"x\"/c=\"y\"/>", false},
        {"<a =x/>", false},
        {"<a b=>/>", false},
        {"<a b=\"<\"/>", false},
        {"<a>x</a b=\"1\" c=\"2\">", false},
        {"<a><b/></a b=\">\" c=\"d\">", false},
        {"<a<b<c", false},
        {"<a b=\"", false},
        {"<!-- unclosed", false},
    };
    for (const Case& c : cases) {
        std::string text = kDecl + c.shape;
        CXmlDokument doc;
        const bool loaded = doc.LoadFromMemory(text.data(), text.size());
        EXPECT_TRUE(loaded || !c.exact) << c.shape;
        if (loaded) {
            RemoveByteOrderMarks(text);
            const size_t counted = MeasureXml(text, kXmlBudget).items;
            const size_t built = TreeItems(doc.Root());
            EXPECT_GE(counted, built) << c.shape;
            if (c.exact) {
                EXPECT_EQ(counted, built) << c.shape;
            }
        }
    }
}

TEST(XmlBudget, ByteOrderMarksAreRemovedEverywhere) {
    const struct {
        std::string text;
        std::string without;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\xEF\xBB\xBF<?x?>", "<?x?>"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "a\xEF\xBB\xBF"
         "b\xEF\xBB\xBF",
         "ab"},
        {"\xEF\xBB\xBE\xEF\xBB", "\xEF\xBB\xBE\xEF\xBB"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        RemoveByteOrderMarks(text);
        EXPECT_EQ(text, c.without);
    }
}

TEST(XmlBudget, LimitsAreInclusive) {
    const SXmlBudget budget{200, 6, 3};
    struct Case {
        std::string text;
        bool within;
        const char* reason;
    } cases[] = {
        {kDecl + "<a b=\"1\" c=\"2\" d=\"3\"/>", true, ""},
        {kDecl + "<a b=\"1\" c=\"2\" d=\"3\" e=\"4\"/>", false,
         "an element has more than 3 attributes"},
        {kDecl + "<a>x y z w</a>", true, ""},
        {kDecl + "<a>x y z w v</a>", false,
         "more than 6 XML items (elements, words of text and attributes)"},
        // What follows a NUL byte is never read.
        {kDecl + "<a>x y z w</a>" + std::string(1, '\0') + "<b/><c/><d/>", true, ""},
        {kDecl + "<a>" + std::string(200, 'x') + "</a>", false,
         "the file is larger than 200 bytes"},
        // Characters the library cannot read would split the markup where the pass does not.
        {kDecl + "<a>\t\r\nČ \xF0\x90\x80\x80 \x7F</a>", true, ""},
        {kDecl + "<a n=\"\x01 b=\"\" c=\"\"/>", false,
         "the byte 0x01 at offset 45 is not allowed in XML text"},
        {kDecl + "<a>Caf\xE9</a>", false,
         "the byte 0xE9 at offset 45 is not part of a UTF-8 character"},
        {kDecl + "<a>\xC0\xAF</a>", false,
         "the byte 0xC0 at offset 42 is not part of a UTF-8 character"},
        {kDecl + "<a>\xE0\x80\xAF</a>", false,
         "the byte 0xE0 at offset 42 is not part of a UTF-8 character"},
        {kDecl + "<a>\xFE\xFF</a>", false,
         "the byte 0xFE at offset 42 is not part of a UTF-8 character"},
        {kDecl + "<a>\xC3", false, "the byte 0xC3 at offset 42 is not part of a UTF-8 character"},
        {kDecl + "<a>x\xEF\xBB\xBF</a>", false,
         "the byte 0xEF at offset 43 begins a byte-order mark"},
        // The library would close the declaration and lose what follows.
        {"<?x?><a/></?x?>tail", false,
         "not well-formed XML: a closing tag for a processing instruction"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(IsWithinXmlBudget(c.text, budget, reason), c.within) << c.text;
        EXPECT_EQ(reason, c.reason) << c.text;
    }

    // Every load is measured against the budget in force.
    const SXmlBudget saved = CXmlDokument::LoadBudget();
    CXmlDokument::SetLoadBudget(budget);
    CXmlDokument doc;
    EXPECT_TRUE(doc.LoadFromMemory(cases[0].text.data(), cases[0].text.size()));
    EXPECT_FALSE(doc.LoadFromMemory(cases[1].text.data(), cases[1].text.size()));
    EXPECT_EQ(doc.LastError(), cases[1].reason);
    EXPECT_EQ(doc.Root(), nullptr);
    CXmlDokument::SetLoadBudget(saved);
}

} // namespace
