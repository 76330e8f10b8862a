/*
 * Tests the program tree of CProgramNodes, where categories (CProgramNode) hold subcategories and
 * programs (CProgram), and programs hold steps. It checks name trimming, paths and lookup by path,
 * update brackets that group change notifications, step insertion and deletion, moves within and
 * between documents, copying, and deleting and destroying very deep trees. CountingDocument counts
 * notifications in changes, and IsModified with ClearModified shows whether the file content
 * changed. The helpers add named programs and categories and list a category's subcategories as
 * "A;B;".
 */
#include "countingdocument.h"

#include <gtest/gtest.h>

namespace {

CProgram* AddProgram(CProgramNode* category, const std::string& name, int steps = 0) {
    CProgram* program = category->AddProgram(NODE_PROGRAM);
    program->SetName(name);
    for (int i = 0; i < steps; ++i) {
        program->AddStep();
    }
    return program;
}

CProgramNode* AddCategory(CProgramNode* parent, const std::string& name) {
    CProgramNode* category = parent->AddCategory();
    category->SetName(name);
    return category;
}

// Follows GetFirstChild and GetNext, so only subcategories are listed, never programs, each
// followed by ';'.
std::string Names(const CProgramNode* parent) {
    std::string names;
    for (const CProgramNode* c = parent->GetFirstChild(); c != nullptr; c = c->GetNext()) {
        names += c->GetName() + ";";
    }
    return names;
}

TEST(ProgramTree, NamesAreTrimmedAndBlankNamesIgnored) {
    struct Case {
        const char* name;
        const char* stored;
        bool notifies;
    } cases[] = {
        {"  Roast\t", "Roast", true}, {"\r\n Bread and rolls \n", "Bread and rolls", true},
        {"   ", "Old", false},        {"", "Old", false},
        {" Old ", "Old", false},      {"old", "old", true},
    };
    // Each case gets a program and a category both named "Old" and sends them the same input, so a
    // case that notifies counts 2. Blanks, tabs and line breaks are trimmed. Input that trims to
    // empty or to the current name is ignored and sends nothing, while a change of case alone
    // counts as a change.
    for (const Case& c : cases) {
        CountingDocument doc;
        CProgram* program = AddProgram(doc.GetRoot(), "Old");
        CProgramNode* category = AddCategory(doc.GetRoot(), "Old");
        doc.changes = 0;
        program->SetName(c.name);
        category->SetName(c.name);
        EXPECT_EQ(program->GetName(), c.stored) << '"' << c.name << '"';
        EXPECT_EQ(category->GetName(), c.stored) << '"' << c.name << '"';
        EXPECT_EQ(doc.changes, c.notifies ? 2 : 0) << '"' << c.name << '"';
    }
}

TEST(ProgramTree, PathsAndFindingByPath) {
    CProgramNodes doc;
    CProgramNode* a = AddCategory(doc.GetRoot(), "A");
    CProgramNode* b = AddCategory(a, "B");
    CProgram* p = AddProgram(b, "P");
    CProgram* top = AddProgram(doc.GetRoot(), "Top");
    AddProgram(b, "P"); // a later namesake is unreachable by path
    // Paths join category names with '/' and leave out the root.
    EXPECT_EQ(p->GetPath(), "A/B/P");
    EXPECT_EQ(top->GetPath(), "Top");

    // Empty segments from doubled or leading slashes are skipped. A trailing slash, a path to a
    // category, a partial path, a case difference or only slashes finds nothing.
    struct Case {
        const char* path;
        CProgram* found;
    } cases[] = {
        {"A/B/P", p},  {"A//B/P", p},    {"/A/B/P", p},    {"Top", top},       {"A/B/P/", nullptr},
        {"", nullptr}, {"A/P", nullptr}, {"A/B", nullptr}, {"a/B/P", nullptr}, {"///", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(doc.FindProgramByPath(c.path), c.found) << '"' << c.path << '"';
    }
}

TEST(ProgramTree, UpdateBracketsGroupNotifications) {
    CountingDocument doc;
    // Brackets nest, and only the outer EndUpdate sends a notification, so ten additions count as
    // one.
    doc.BeginUpdate();
    doc.BeginUpdate();
    for (int i = 0; i < 10; ++i) {
        AddProgram(doc.GetRoot(), "P" + std::to_string(i));
    }
    doc.EndUpdate();
    EXPECT_EQ(doc.changes, 0);
    doc.EndUpdate();
    EXPECT_EQ(doc.changes, 1);
    doc.EndUpdate(); // unbalanced: ignored
    EXPECT_EQ(doc.changes, 1);

    // ClearModified notifies on every call and resets IsChanged on the programs.
    doc.ClearModified();
    EXPECT_EQ(doc.changes, 2);
    doc.ClearModified(); // notifies even when nothing was modified
    EXPECT_EQ(doc.changes, 3);
    EXPECT_FALSE(doc.GetRoot()->GetFirstProgram()->IsChanged());

    // Ticks are not part of the file.
    doc.GetRoot()->SetTick(false, true);
    doc.GetRoot()->GetFirstProgram()->SetTick(true);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.changes, 3);

    // Deleting a program with its steps notifies once.
    CProgram* program = doc.GetRoot()->GetFirstProgram();
    program->AddStep();
    program->AddStep();
    doc.changes = 0;
    program->Delete();
    EXPECT_EQ(doc.changes, 1);
    // Ten programs were added and one deleted, and its two steps went with it.
    EXPECT_EQ(doc.ProgramCount(), 9);
    EXPECT_EQ(doc.StepCount(), 0);
}

TEST(ProgramTree, StepsInsertDeleteAndPreheatCooling) {
    CProgramNodes doc;
    CProgram* program = AddProgram(doc.GetRoot(), "P", 2);
    CPodprogram* first = program->GetFirstStep();
    // The preheat/cool flag belongs to the first step: inserting at 0 moves it to the new first
    // step and clears it on the old one.
    first->SetPreheatCool(true);
    CPodprogram* inserted = program->InsertStep(0);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(program->GetFirstStep(), inserted);
    EXPECT_TRUE(inserted->GetPreheatCool());
    EXPECT_FALSE(first->GetPreheatCool());
    EXPECT_EQ(first->PreviousCount(), 1);
    // Only positions 0 to StepCount-1 are accepted, so with three steps InsertStep(3) and -1 are
    // refused and InsertStep cannot append.
    EXPECT_EQ(program->InsertStep(3), nullptr);
    EXPECT_EQ(program->InsertStep(-1), nullptr);
    EXPECT_EQ(program->GetStep(3), nullptr);
    EXPECT_EQ(program->StepCount(), 3);
    EXPECT_EQ(doc.StepCount(), 3);

    // Deleting relinks the neighbours: the old first step is first again and has no previous step.
    inserted->Delete();
    EXPECT_EQ(program->GetFirstStep(), first);
    EXPECT_EQ(first->GetPrev(), nullptr);
    program->GetStep(1)->Delete();
    EXPECT_EQ(first->GetNext(), nullptr);
    EXPECT_EQ(doc.StepCount(), 1);
    program->DeleteSteps();
    EXPECT_TRUE(program->HasNoSteps());
    EXPECT_EQ(doc.StepCount(), 0);
}

TEST(ProgramTree, MovesAreRefusedWhereTheyMakeNoSense) {
    CProgramNodes doc;
    CProgramNode* root = doc.GetRoot();
    CProgramNode* a = AddCategory(root, "A");
    CProgramNode* b = AddCategory(a, "B");
    CProgramNode* c = AddCategory(b, "C");
    CProgram* p = AddProgram(a, "P");
    doc.ClearModified();

    // Refused moves leave the document unmodified: onto the current parent, onto null, onto
    // itself, into its own subtree, or moving the root.
    EXPECT_FALSE(p->MoveTo(a));
    EXPECT_FALSE(p->MoveTo(nullptr));
    EXPECT_FALSE(a->MoveTo(root)); // its own parent
    EXPECT_FALSE(a->MoveTo(a));
    EXPECT_FALSE(a->MoveTo(c)); // inside its own subtree
    EXPECT_FALSE(root->MoveTo(c));
    EXPECT_FALSE(doc.IsModified());

    // A successful move appends the node after the new parent's existing subcategories, and a
    // moved program's path follows its new parent.
    EXPECT_TRUE(c->MoveTo(root));
    EXPECT_EQ(Names(root), "A;C;");
    EXPECT_EQ(b->GetFirstChild(), nullptr);
    EXPECT_TRUE(p->MoveTo(c));
    EXPECT_EQ(p->GetPath(), "C/P");
    EXPECT_EQ(a->GetFirstProgram(), nullptr);
    EXPECT_TRUE(doc.IsModified());

    CProgramNode* d = AddCategory(root, "D");
    // MoveUp and MoveDown swap a node with its neighbour and fail at either end of the list.
    EXPECT_FALSE(a->MoveUp());
    EXPECT_TRUE(d->MoveUp());
    EXPECT_EQ(Names(root), "A;D;C;");
    EXPECT_TRUE(a->MoveDown());
    EXPECT_EQ(Names(root), "D;A;C;");
    EXPECT_FALSE(c->MoveDown());
    EXPECT_EQ(root->GetFirstChild(), d);
}

TEST(ProgramTree, MovingBetweenDocumentsCarriesCountsAndPictograms) {
    CountingDocument from, to;
    CProgramNode* meat = AddCategory(from.GetRoot(), "Meat");
    CProgramNode* beef = AddCategory(meat, "Beef");
    CProgram* roast = AddProgram(beef, "Roast", 5);
    CProgram* stew = AddProgram(meat, "Stew", 2);
    AddProgram(from.GetRoot(), "Bread", 1);
    // The pictogram image is three arbitrary bytes; only its size is checked after the move.
    const uint8_t png[] = {1, 2, 3};
    CPictogram* picture = from.GetPictograms()->NewPictogram();
    picture->SetPngImage(png, 3);
    picture->SetProgramLink(roast);
    from.ClearModified();
    to.ClearModified();

    // Moving across documents updates both documents' program and step counts, gives the program
    // and its steps the new document, and takes the linked pictogram along.
    ASSERT_TRUE(roast->MoveTo(to.GetRoot()));
    EXPECT_EQ(from.ProgramCount(), 2);
    EXPECT_EQ(from.StepCount(), 3);
    EXPECT_EQ(to.ProgramCount(), 1);
    EXPECT_EQ(to.StepCount(), 5);
    EXPECT_EQ(roast->GetDocument(), &to);
    EXPECT_EQ(roast->GetFirstStep()->GetDocument(), &to);
    EXPECT_EQ(from.GetPictograms()->Count(), 0);
    ASSERT_EQ(to.GetPictograms()->Count(), 1);
    EXPECT_EQ(roast->GetPictogram(), to.GetPictograms()->Item(0));
    EXPECT_EQ(roast->GetPictogram()->GetSize(), 3);
    EXPECT_TRUE(from.IsModified());
    EXPECT_TRUE(to.IsModified());

    // A whole category goes with everything below it.
    roast->MoveTo(beef);
    ASSERT_TRUE(meat->MoveTo(to.GetRoot()));
    EXPECT_EQ(from.ProgramCount(), 1);
    EXPECT_EQ(from.StepCount(), 1);
    EXPECT_EQ(to.ProgramCount(), 2);
    EXPECT_EQ(to.StepCount(), 7);
    EXPECT_EQ(beef->GetDocument(), &to);
    EXPECT_EQ(stew->GetDocument(), &to);
    EXPECT_EQ(to.FindProgramByPath("Meat/Beef/Roast"), roast);
    EXPECT_EQ(to.GetPictograms()->Count(), 1);
    EXPECT_EQ(to.GetPictograms()->Item(0)->GetProgram(), roast);
    EXPECT_EQ(from.GetPictograms()->Count(), 0);

    // The document that loses a program without a pictogram is modified as well.
    from.ClearModified();
    ASSERT_TRUE(from.GetRoot()->GetFirstProgram()->MoveTo(to.GetRoot()));
    EXPECT_TRUE(from.IsModified());
    EXPECT_EQ(from.ProgramCount(), 0);
    EXPECT_EQ(from.StepCount(), 0);
}

TEST(ProgramTree, CopyingProgramsAndCategories) {
    CountingDocument doc;
    CProgramNode* root = doc.GetRoot();
    CProgram* source = AddProgram(root, "Roast", 2);
    source->GetStep(1)->ApplyDefaults(COMBI, END_COOK_AND_HOLD);
    source->SetFavourite(true);
    source->SetComment("keep");
    CProgram* equal = AddProgram(root, "Roast", 0);
    // CopyFrom copies the name and steps but not the favourite flag or the comment; copying onto
    // an already equal program sends nothing.
    equal->CopyFrom(source);
    EXPECT_TRUE(equal->Equals(source));
    EXPECT_FALSE(equal->GetFavourite());
    EXPECT_EQ(equal->GetComment(), "");

    doc.ClearModified();
    doc.changes = 0;
    equal->CopyFrom(source); // equal already: nothing happens
    EXPECT_EQ(doc.changes, 0);
    EXPECT_FALSE(doc.IsModified());

    CProgram* rack = root->AddProgram(NODE_RACK_TIMING);
    rack->SetName("Rack");
    CProgramNode* a = AddCategory(root, "A");
    CProgramNode* b = AddCategory(a, "B");
    AddProgram(b, "Inner", 3);
    doc.changes = 0;
    CProgramNode* copy = AddCategory(root, "Copy");
    // The category named Copy takes A's name and contents, leaving two categories named A in the
    // root; the path still finds a B/Inner with three steps.
    copy->CopyFrom(root->GetFirstChild());
    EXPECT_EQ(copy->GetName(), "A");
    EXPECT_EQ(doc.FindProgramByPath("A/B/Inner")->StepCount(), 3);

    // A category copied into its own subtree is copied as it was.
    int programs = doc.ProgramCount();
    CProgramNode* nested = AddCategory(b, "Nested");
    // Nested, inside B, receives A as it stood before the copy began: B holding only the
    // still-empty Nested, plus one more Inner program.
    nested->CopyFrom(a);
    EXPECT_EQ(nested->GetName(), "A");
    EXPECT_EQ(Names(nested), "B;");
    EXPECT_EQ(Names(nested->GetFirstChild()), "Nested;"); // B as it was, holding the empty Nested
    EXPECT_EQ(doc.ProgramCount(), programs + 1);

    // Rack-timing programs keep their kind when their category is copied.
    CProgramNode* all = AddCategory(root, "All");
    a->MoveTo(all);
    rack->MoveTo(all);
    CProgramNode* copyAll = AddCategory(root, "CopyAll");
    copyAll->CopyFrom(all);
    CProgram* rackCopy = copyAll->FindProgram("Rack");
    ASSERT_NE(rackCopy, nullptr);
    EXPECT_EQ(rackCopy->GetKind(), NODE_RACK_TIMING);

    // Copying onto an ancestor replaces it by the copied part.
    CProgramNode* bCopy = copyAll->FindCategory("A")->FindCategory("B");
    // bCopy lies inside copyAll. Afterwards copyAll has B's name and contents, and the Rack that
    // was directly inside it is gone.
    copyAll->CopyFrom(bCopy);
    EXPECT_EQ(copyAll->GetName(), "B");
    EXPECT_NE(copyAll->FindProgram("Inner"), nullptr);
    EXPECT_EQ(copyAll->FindProgram("Rack"), nullptr);
}

TEST(ProgramTree, DeletingTheRootOnlyEmptiesItAndADeepDocumentIsDestroyedIteratively) {
    auto* doc = new CountingDocument;
    CProgramNode* node = doc->GetRoot();
    // The bracket keeps building 100000 nested categories, each with a one-step program, to a
    // single notification.
    doc->BeginUpdate();
    for (int i = 0; i < 100000; ++i) {
        node = node->AddCategory();
        AddProgram(node, "P", 1);
    }
    doc->EndUpdate();
    EXPECT_EQ(doc->ProgramCount(), 100000);
    // SetTick with true as the second argument reaches the deepest category.
    doc->GetRoot()->SetTick(true, true);
    EXPECT_TRUE(node->GetTick());
    doc->ClearModified();

    // Deleting the root removes everything below it but keeps the root itself, and marks the
    // document modified.
    doc->GetRoot()->Delete();
    EXPECT_EQ(doc->GetRoot()->GetFirstChild(), nullptr);
    EXPECT_EQ(doc->ProgramCount(), 0);
    EXPECT_EQ(doc->StepCount(), 0);
    EXPECT_TRUE(doc->IsModified());

    node = doc->GetRoot();
    for (int i = 0; i < 100000; ++i) {
        node = node->AddCategory();
    }
    // 100 000 levels would overflow the stack of a recursive destruction (more so under the
    // sanitizers' larger frames).
    delete doc;
}

} // namespace
