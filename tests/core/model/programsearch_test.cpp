/*
 * Tests the program search. NameMatchesQuery checks a query, case-folded with FoldedUtf8, against
 * the start of a blank-separated word of a name. FindNodes walks a document tree and returns the
 * nodes whose kind is in a FIND_ mask and whose name matches. The fixture gives every category one
 * program and one rack timing, so the expected hit lists show both the visiting order and the kind
 * filter. A chain of 5000 categories checks that the walk still reaches the bottom.
 */
#include "model/document.h"
#include "model/programsearch.h"
#include "util/casefold.h"

#include <gtest/gtest.h>

namespace {

// Turns hits into NodePath strings so a whole hit list can be compared, in order, in one
// EXPECT_EQ.
std::vector<std::string> Paths(const std::vector<CNodeType*>& hits) {
    std::vector<std::string> paths;
    for (const CNodeType* hit : hits) {
        paths.push_back(NodePath(hit));
    }
    return paths;
}

TEST(ProgramSearch, WordPrefixIgnoringCase) {
    // A query may span words, and then its blanks must match literally: "roast  ch" with two
    // blanks matches only the name with two blanks. An empty query matches any name that has a
    // word, but not an all-blank name. "rème" fails because it starts in the middle of a word.
    struct Case {
        const char* name;
        const char* query;
        bool match;
    } cases[] = {
        {"Chicken wings", "ch", true},
        {"Roast chicken", "ch", true},
        {"Peach pie", "ch", false},
        {"Čočka na kyselo", "čoč", true},
        {"Čočka na kyselo", "ČOČKA NA", true},
        {"Crème brûlée", "CRÈME", true},
        {"Crème brûlée", "BRÛ", true},
        {"Crème brûlée", "rème", false},
        {"Roast  chicken", "roast  ch", true},
        {"Roast chicken", "roast  ch", false},
        {"Bread", "", true},
        {"   ", "", false},
        {"Bread", "Breads", false},
        {"Bread ", "bread ", true},
        {"Bread\tRoll", "roll", false}, // only blanks separate words
    };
    for (const Case& c : cases) {
        // Only the query is folded here; the names stay raw, so cases such as "ČOČKA NA" depend on
        // NameMatchesQuery folding the name.
        EXPECT_EQ(NameMatchesQuery(c.name, FoldedUtf8(c.query)), c.match)
            << c.name << " / " << c.query;
    }
    // Leading blanks are stripped and the trailing blank is kept, and an all-blank query becomes
    // empty.
    EXPECT_EQ(TrimFindQuery("  roast "), "roast ");
    EXPECT_EQ(TrimFindQuery("   "), "");
}

// Root R holds categories A and D, A holds B; each holds one program and one rack timing.
class ProgramSearchTree : public ::testing::Test {
protected:
    // Builds R with A (holding B) and D, then gives every category, root included, a program
    // P<name> and a rack timing T<name>, so each hit shows where it lives.
    void SetUp() override {
        CProgramNode* root = doc.GetRoot();
        root->SetName("R");
        CProgramNode* a = root->AddCategory();
        a->SetName("A");
        CProgramNode* b = a->AddCategory();
        b->SetName("B");
        CProgramNode* d = root->AddCategory();
        d->SetName("D");
        for (CProgramNode* category : {root, a, b, d}) {
            const std::string name = category->GetName();
            category->AddProgram(NODE_PROGRAM)->SetName("P" + name);
            category->AddProgram(NODE_RACK_TIMING)->SetName("T" + name);
        }
    }
    CProgramNodes doc;
};

TEST_F(ProgramSearchTree, HitsComeInPostOrderOfTheCategories) {
    using Paths_ = std::vector<std::string>;
    // For each category, the contents of its subcategories come first, then the subcategories
    // themselves, then its own entries. Under A that gives PB, TB, then B, then PA, TA; the root's
    // PR and TR come last.
    EXPECT_EQ(Paths(FindNodes(doc, "", FIND_ALL)),
              (Paths_{"A/B/PB", "A/B/TB", "A/B", "A/PA", "A/TA", "D/PD", "D/TD", "A", "D", "PR",
                      "TR"}));
    EXPECT_EQ(Paths(FindNodes(doc, "", FIND_CATEGORIES)), (Paths_{"A/B", "A", "D"}));
    // The leading blanks are trimmed, and FIND_PROGRAMS keeps only NODE_PROGRAM hits, in the same
    // order.
    EXPECT_EQ(Paths(FindNodes(doc, "  p", FIND_PROGRAMS)), (Paths_{"A/B/PB", "A/PA", "D/PD", "PR"}));
    // No category name starts with t, so only rack timings match even though categories are in the
    // mask.
    EXPECT_EQ(Paths(FindNodes(doc, "t", FIND_RACK_TIMING | FIND_CATEGORIES)),
              (Paths_{"A/B/TB", "A/TA", "D/TD", "TR"}));
    // A zero mask admits no kind.
    EXPECT_TRUE(FindNodes(doc, "", 0).empty());
    // The root's own name is never tested.
    EXPECT_TRUE(FindNodes(doc, "R", FIND_CATEGORIES).empty());
}

TEST_F(ProgramSearchTree, DeepNestingIsWalkedWithoutRecursion) {
    CProgramNode* deep = doc.GetRoot()->GetFirstChild();
    for (int i = 0; i < 5000; ++i) {
        deep = deep->AddCategory();
        deep->SetName("N");
    }
    deep->AddProgram(NODE_PROGRAM)->SetName("Bottom");
    const std::vector<CNodeType*> hits = FindNodes(doc, "bot", FIND_ALL);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->GetKind(), NODE_PROGRAM);
    EXPECT_EQ(FindNodes(doc, "n", FIND_CATEGORIES).size(), 5000u);
}

} // namespace
