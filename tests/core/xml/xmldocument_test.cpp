/*
 * Tests CXmlDokument and the free Xml* helpers. Trees are built under Root, saved, and loaded back
 * from a file or from memory, then attributes and text are read. Other cases cover what Load and
 * Save do on bad input. Saved files are checked on disk for escaping, for leftover files, and for
 * keeping the old file when a save fails. LastError is checked for the reason of a failed save.
 */
#include "testfiles.h"
#include "xml/xmldocument.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(XmlDocument, NewDocumentSavesJustTheDeclaration) {
    TempDir dir;
    CXmlDokument doc;
    ASSERT_TRUE(doc.Save(dir.file("empty.xml").c_str()));
    std::string text = ReadText(dir.file("empty.xml"));
    // rfind at 0 checks that the text starts with the declaration. No '<' after position 0 means
    // no element follows it.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>", 0), 0u) << text;
    EXPECT_EQ(text.find('<', 1), std::string::npos) << text;
}

TEST(XmlDocument, AttributesWithMarkupCharactersRoundTrip) {
    TempDir dir;
    const std::string value = "a<b & \"c\" > d";
    {
        CXmlDokument doc;
        // The element goes under Root, and later XmlFindChild(doc.Root(), "Root") finds it as a
        // child there.
        XmlNode* root = XmlAddElement(doc.Root(), "Root");
        XmlSetAttr(root, "x", value);
        // A large negative number checks that the sign survives the round trip through text.
        XmlSetAttrInt(root, "n", -16777216);
        ASSERT_TRUE(doc.Save(dir.file("a.xml").c_str()));
    }
    std::string raw = ReadText(dir.file("a.xml"));
    // The raw file must hold the escaped forms, while the reloaded value must equal the original,
    // so escaping and unescaping are both covered.
    EXPECT_NE(raw.find("&lt;"), std::string::npos);
    EXPECT_NE(raw.find("&amp;"), std::string::npos);
    EXPECT_NE(raw.find("&quot;"), std::string::npos);

    CXmlDokument doc;
    ASSERT_TRUE(doc.Load(dir.file("a.xml").c_str()));
    XmlNode* root = XmlFindChild(doc.Root(), "Root");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(XmlGetAttr(root, "x", ""), value);
    EXPECT_EQ(XmlGetAttrInt(root, "n", 0), -16777216);
    EXPECT_EQ(XmlGetAttr(root, "missing", "dflt"), "dflt");
}

TEST(XmlDocument, GetAttrIntScansLikePercentD) {
    struct Case {
        const char* value;
        int expected;
    } cases[] = {
        {"  -5", -5},
        {"7abc", 7},
        {"", 99},
        {"abc", 99},
        {"+12", 12},
        {"-", 99},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    // Parsing follows %d: leading blanks and a sign are accepted, trailing junk is ignored, no
    // digits give the default, and out-of-range values clamp to 2147483647 or -2147483648.
    CXmlDokument doc;
    XmlNode* e = XmlAddElement(doc.Root(), "E");
    for (const Case& c : cases) {
        // The same attribute is reused for every case, so each XmlSetAttr must replace the
        // previous value.
        XmlSetAttr(e, "v", c.value);
        EXPECT_EQ(XmlGetAttrInt(e, "v", 99), c.expected) << '"' << c.value << '"';
    }
    EXPECT_EQ(XmlGetAttrInt(e, "absent", 42), 42);
}

// Element text is stored as one child node per word; the blanks and the newline in "a  b\nc" only
// separate the words.
TEST(XmlDocument, ContentIsSplitIntoWords) {
    TempDir dir;
    WriteText(dir.file("w.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<R><C>a  b\nc</C></R>\n");
    CXmlDokument doc;
    ASSERT_TRUE(doc.Load(dir.file("w.xml").c_str()));
    XmlNode* c = XmlFindChild(XmlFindChild(doc.Root(), "R"), "C");
    std::vector<std::string> words;
    for (XmlNode* n = XmlFirstChild(c); n != nullptr; n = XmlNextSibling(n)) {
        std::string w = XmlNodeText(n, "");
        // Children with empty text are skipped, so only the words are collected.
        if (!w.empty()) {
            words.push_back(w);
        }
    }
    EXPECT_EQ(words, (std::vector<std::string>{"a", "b", "c"}));
    // XmlGetElementText returns only the first word's text.
    EXPECT_EQ(XmlGetElementText(c, "?"), "a");
}

TEST(XmlDocument, RefusedFiles) {
    TempDir dir;
    CXmlDokument doc;
    XmlAddElement(doc.Root(), "Keep");

    // A missing file keeps the old tree.
    EXPECT_FALSE(doc.Load(dir.file("missing.xml").c_str()));
    EXPECT_NE(XmlFindChild(doc.Root(), "Keep"), nullptr);
    // A null path fails as well, and the tree is kept.
    EXPECT_FALSE(doc.Load(nullptr));
    EXPECT_NE(doc.Root(), nullptr);

    // Not XML, or XML without a declaration: no tree.
    WriteText(dir.file("junk.xml"), "this is not < xml");
    EXPECT_FALSE(doc.Load(dir.file("junk.xml").c_str()));
    // Unlike a missing file, content that does not parse drops the old tree, leaving Root null.
    EXPECT_EQ(doc.Root(), nullptr);

    WriteText(dir.file("nodecl.xml"), "<Programs version=\"0.1\"><Categories/></Programs>");
    EXPECT_FALSE(doc.Load(dir.file("nodecl.xml").c_str()));
    EXPECT_EQ(doc.Root(), nullptr);

    // A first element whose attributes do not parse is refused (and, under the leak checker,
    // shown not to leak), from a file and from memory alike.
    const std::string broken = "<x?ml version=\"1\x8a\" ?>\n<Programs version=\"0.2\"/>\n";
    WriteText(dir.file("broken.xml"), broken);
    EXPECT_FALSE(doc.Load(dir.file("broken.xml").c_str()));
    // The same text must be refused from a file and from memory, so both load paths are checked.
    EXPECT_FALSE(doc.LoadFromMemory(broken.data(), broken.size()));
    EXPECT_EQ(doc.Root(), nullptr);

    // A byte-order mark may precede the declaration; blanks may not.
    const std::string marked = "\xEF\xBB\xBF<?xml version=\"1.0\" ?><R/>";
    // The byte-order mark is accepted on both load paths.
    EXPECT_TRUE(doc.LoadFromMemory(marked.data(), marked.size()));
    EXPECT_NE(XmlFindChild(doc.Root(), "R"), nullptr);
    WriteText(dir.file("marked.xml"), marked);
    EXPECT_TRUE(doc.Load(dir.file("marked.xml").c_str()));
    EXPECT_NE(XmlFindChild(doc.Root(), "R"), nullptr);
    const std::string blank = " <?xml version=\"1.0\" ?><R/>";
    EXPECT_FALSE(doc.LoadFromMemory(blank.data(), blank.size()));

    // Saving a document without a tree fails.
    EXPECT_FALSE(doc.Save(dir.file("out.xml").c_str()));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.xml")));
}

TEST(XmlDocument, FindChildSearchesChildrenOnly) {
    CXmlDokument doc;
    XmlNode* a = XmlAddElement(doc.Root(), "A");
    XmlAddElement(XmlAddElement(a, "B"), "C");
    // Only direct children are searched, so the grandchild C is not found. A null parent and a
    // null node both give null.
    EXPECT_EQ(XmlFindChild(a, "C"), nullptr);
    EXPECT_NE(XmlFindChild(a, "B"), nullptr);
    EXPECT_EQ(XmlFindChild(nullptr, "B"), nullptr);
    EXPECT_EQ(XmlElementName(nullptr), nullptr);
    EXPECT_STREQ(XmlElementName(a), "A");
}

TEST(XmlDocument, ElementTextReplacesFirstTextChild) {
    CXmlDokument doc;
    XmlNode* e = XmlAddElement(doc.Root(), "E");
    XmlSetElementText(e, "one");
    // The second call replaces the existing text node rather than adding one, so E keeps a single
    // child.
    XmlSetElementText(e, "two");
    EXPECT_EQ(XmlGetElementText(e, ""), "two");
    EXPECT_EQ(XmlNextSibling(XmlFirstChild(e)), nullptr);
    // A text node is not an element, so the default is returned.
    EXPECT_EQ(XmlGetElementText(XmlFirstChild(e), "not an element"), "not an element");
}

TEST(XmlDocument, FailedSaveLeavesTheOldFileIntact) {
    TempDir dir;
    std::string path = dir.file("keep.xml");
    WriteText(path, "old contents");
    CXmlDokument doc;
    // The 8192-byte value makes the document larger than the 4096-byte limit below.
    XmlSetAttr(XmlAddElement(doc.Root(), "New"), "v", std::string(8192, 'x'));
    {
        // The disk runs out of room in the middle of the document.
        FileSizeLimit limit(4096);
        EXPECT_FALSE(doc.Save(path.c_str()));
    }
    EXPECT_EQ(doc.LastError(), std::strerror(EFBIG));
    EXPECT_EQ(ReadText(path), "old contents");
    // Only keep.xml may remain, which shows no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
    // Once the limit is lifted the same save succeeds and clears LastError, so an earlier failure
    // does not stick.
    EXPECT_TRUE(doc.Save(path.c_str()));
    EXPECT_EQ(doc.LastError(), "");
}

TEST(XmlDocument, SaveThatCannotReplaceTheTargetFailsCleanly) {
    // The target is a folder, so the final rename fails after the data was written.
    TempDir dir;
    std::filesystem::create_directory(dir.file("target.xml"));
    WriteText(dir.file("target.xml/inside"), "old");
    CXmlDokument doc;
    XmlAddElement(doc.Root(), "New");
    EXPECT_FALSE(doc.Save(dir.file("target.xml").c_str()));
    // The folder's existing contents must survive the failed rename.
    EXPECT_EQ(ReadText(dir.file("target.xml/inside")), "old");
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    // The single entry is the target.xml folder itself.
    EXPECT_EQ(entries, 1u) << "the temporary file was left behind";
}

TEST(XmlDocument, SaveIntoMissingFolderFailsWithoutLeavingFiles) {
    TempDir dir;
    CXmlDokument doc;
    XmlAddElement(doc.Root(), "New");
    // Missing parent folders are not created, and no temporary file stays behind.
    EXPECT_FALSE(doc.Save(dir.file("no/such/folder.xml").c_str()));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
