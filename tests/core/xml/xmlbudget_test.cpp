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

TEST(XmlBudget, CountsWhatTheLibraryBuilds) {
    // Well-formed shapes, several of them odd but accepted by the library.
    const char* shapes[] = {
        "<Programs version=\"0.1\"><Categories><Category\nname=\"\"><Program name=\"P\" "
        "f=\"1\"><Comment>Tie it &amp; rest.</Comment><Step\nname=\"S\"><End v=\"0\" /><Mode "
        "v=\"1\" /></Step></Program></Category></Categories></Programs>",
        "<a>x&#32;y&#x20;z</a>",
        "<a><!-- a b <c/> --><![CDATA[ x <y/> ]]><!DOCTYPE z></a>",
        "<a><?p x>y?><c/><!--x->y-- ><d/>--></a>",
        "<a> <b/> <c/> </a>",
        "<r>x y <a/> z <b/>\n</r>",
        "<a b=c d=e/>",
        "<a b = \"c\" d='e'/>",
        "<a b=\"c\"d=\"e\" f='g'h='i'/>",
        "<a b=> c=> d=>/>",
        "<a b= =x c=x\"y\"/>",
        "<a\tb=1\nc=2\rd=3\ve=4\ff=5/>",
        "<a b=\"1\" c=\"&gt;\"></a  >",
    };
    for (const char* shape : shapes) {
        const std::string text = kDecl + shape;
        CXmlDokument doc;
        ASSERT_TRUE(doc.LoadFromMemory(text.data(), text.size())) << shape;
        SXmlCost cost = MeasureXml(text, kXmlBudget);
        EXPECT_EQ(cost.items, TreeItems(doc.Root())) << shape;
    }
}

TEST(XmlBudget, NeverCountsLessThanTheLibraryOnDamagedText) {
    // Texts the library refuses part way, or reads in ways the pass does not follow exactly:
    // counting more is allowed, counting less is not.
    const char* shapes[] = {
        " x <a/> y ",   "<a b c d/>",     "<a \"q r\"=\"1\"/>", "<a b=x/y/>",
        "<a b=\"x\"/c=\"y\"/>", "<a =x/>", "<a b=>/>",     "<a b=\"<\"/>",
        "<a>x</a b=\"1\" c=\"2\">", "<a><b/></a b=\">\" c=\"d\">", "<a<b<c", "<a b=\"",
        "<!-- unclosed",
    };
    for (const char* shape : shapes) {
        const std::string text = kDecl + shape;
        CXmlDokument doc;
        if (doc.LoadFromMemory(text.data(), text.size())) {
            EXPECT_GE(MeasureXml(text, kXmlBudget).items, TreeItems(doc.Root())) << shape;
        }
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
        {kDecl + "<a>" + std::string(200, 'x') + "</a>", false, "the file is larger than 200 bytes"},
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
