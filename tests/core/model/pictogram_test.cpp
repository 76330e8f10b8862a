/*
 * Tests the pictogram collection of a program document: how raw image sizes are checked, the
 * one-to-one links between pictograms and programs, and reordering inside the collection. Each
 * test builds its own document and creates pictograms through the collection's NewPictogram, then
 * checks the results through accessors. Order takes a snapshot of the collection's sequence so
 * that a whole ordering can be compared in one expectation. The reordering test clears the
 * modified flag before each move, so IsModified afterwards reflects only that move.
 */
#include "countingdocument.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Copies the pointers in index order, Item(0) through Item(Count() - 1); an empty collection gives
// an empty vector.
std::vector<CPictogram*> Order(const CPictograms& pictograms) {
    std::vector<CPictogram*> order;
    for (int i = 0; i < pictograms.Count(); ++i) {
        order.push_back(pictograms.Item(i));
    }
    return order;
}

// RawImageSize gives width times height times bytes per pixel, or -1. Worked cases: 2x3x4 = 24;
// any factor of zero or below is refused, even when two negatives would multiply to a positive;
// 65536x65536x4 = 2^34 is too large for 32 bits; 46341x46340x1 = 2147441940 is still below
// 2147483647 and is accepted.
TEST(Pictogram, RawSizesAreCheckedIn64Bits) {
    struct Case {
        int64_t w, h, b, size;
    } cases[] = {
        {2, 3, 4, 24},
        {0, 3, 4, -1},
        {-2, -2, 4, -1}, // the product would be positive
        {2, 2, -4, -1},
        {65536, 65536, 4, -1}, // overflows 32 bits
        {2147483647, 2147483647, 2147483647, -1},
        {46341, 46340, 1, 2147441940},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RawImageSize(c.w, c.h, c.b), c.size) << c.w << "x" << c.h << "x" << c.b;
    }
    CProgramNodes doc;
    CPictogram* p = doc.GetPictograms()->NewPictogram();
    uint8_t pixels[16] = {};
    // Invalid dimensions and a zero-length PNG both leave the pictogram without an image; a valid
    // 2x2x4 image then stores 16 bytes, and the eighth argument comes back as the alpha mask.
    p->SetRawImage(pixels, -2, -2, 1, 0, 0, 0, 0);
    EXPECT_FALSE(p->HasImage());
    p->SetPngImage(pixels, 0);
    EXPECT_FALSE(p->HasImage());
    p->SetRawImage(pixels, 2, 2, 4, 1, 2, 3, 4);
    EXPECT_EQ(p->GetSize(), 16);
    EXPECT_EQ(p->GetAlphaMask(), 4u);
}

// Giving a program a second pictogram takes the link away from the first one, and relinking moves
// the link. Deleting a pictogram unlinks it and removes it from the collection.
TEST(Pictogram, LinksStayOneToOne) {
    CProgramNodes doc;
    CProgram* program = doc.GetRoot()->AddProgram(NODE_PROGRAM);
    CProgram* other = doc.GetRoot()->AddProgram(NODE_PROGRAM);
    CPictogram* first = doc.GetPictograms()->NewPictogram();
    CPictogram* second = doc.GetPictograms()->NewPictogram();

    first->SetProgramLink(program);
    second->SetProgramLink(program);
    EXPECT_EQ(program->GetPictogram(), second);
    EXPECT_EQ(first->GetProgram(), nullptr);
    EXPECT_EQ(doc.GetPictograms()->Count(), 2);

    second->SetProgramLink(other);
    EXPECT_EQ(program->GetPictogram(), nullptr);
    EXPECT_EQ(other->GetPictogram(), second);

    second->Delete();
    EXPECT_EQ(other->GetPictogram(), nullptr);
    EXPECT_EQ(Order(*doc.GetPictograms()), std::vector<CPictogram*>{first});

    // Deleting a program leaves its pictogram in the collection, unlinked.
    first->SetProgramLink(program);
    program->Delete();
    EXPECT_EQ(first->GetProgram(), nullptr);
    EXPECT_EQ(doc.GetPictograms()->Count(), 1);
}

// The target index is an insertion point counted in the order before the move. For example, 0->2
// gives {1, 0, 2}, and 1->2 or 2->7 leave the order as it is. A move that changes nothing must
// return false and must not mark the document modified.
TEST(Pictogram, MoveToIndexReordersOnlyWhenTheOrderChanges) {
    struct Case {
        int from, to;
        std::vector<int> order;
        bool moved;
    } cases[] = {
        {0, 3, {1, 2, 0}, true},  {2, 0, {2, 0, 1}, true}, {1, 1, {0, 1, 2}, false},
        {1, 2, {0, 1, 2}, false}, {0, 2, {1, 0, 2}, true}, {2, 7, {0, 1, 2}, false},
    };
    for (const Case& c : cases) {
        CountingDocument doc;
        CPictograms& pictograms = *doc.GetPictograms();
        std::vector<CPictogram*> items;
        for (int i = 0; i < 3; ++i) {
            items.push_back(pictograms.NewPictogram());
        }
        // Creating the three pictograms marked the document modified; this reset makes IsModified
        // report only the move.
        doc.ClearModified();
        EXPECT_EQ(items[size_t(c.from)]->MoveToIndex(c.to), c.moved) << c.from << "->" << c.to;
        std::vector<CPictogram*> expected;
        for (int i : c.order) {
            expected.push_back(items[size_t(i)]);
        }
        EXPECT_EQ(Order(pictograms), expected) << c.from << "->" << c.to;
        EXPECT_EQ(doc.IsModified(), c.moved);
        // The new first item must report index 0, which checks that the cached indices are kept in
        // step with the new order.
        EXPECT_EQ(items[size_t(c.order[0])]->IndexInCollection(), 0);
    }
}

} // namespace
