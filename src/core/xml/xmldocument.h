#pragma once

// The one thin layer through which every XML file of the system is read and written.
// Readers and writers of the file formats build and walk trees only through these helpers;
// no other code calls the XML library.

#include "xml/xmlbudget.h"

#include <string>

typedef struct _mxml_node_s mxml_node_t;

using XmlNode = mxml_node_t;

// Owns one tree of the XML library: the document node and everything below it.
class CXmlDokument {
public:
    // Declaration element written as the first line of every file.
    static constexpr const char* kDeclaration = "?xml version=\"1.0\" encoding=\"UTF-8\" ?";

    // Creates an empty document whose document node is the declaration element.
    CXmlDokument();
    virtual ~CXmlDokument();

    CXmlDokument(const CXmlDokument&) = delete;
    CXmlDokument& operator=(const CXmlDokument&) = delete;

    // Deletes the current tree and creates a new document node with the given name.
    XmlNode* NewDocument(const char* rootName);

    // The document node; null after a failed load.
    XmlNode* Root() const { return m_root; }

    // Writes the tree to the file through WriteFileAtomically (util/atomicfile.h): a link is
    // followed, anything but a regular file is refused, and a failure at any point leaves an
    // existing file untouched. Returns false for a null name, an empty document or any write
    // error; LastError() then says why.
    bool Save(const char* fileName) const;

    // Replaces the tree by the file's contents. Returns false, with the reason in LastError(),
    // - keeping the old tree, for a null name, a file that cannot be opened or read, anything
    //   but a regular file, or a file larger than the load budget allows;
    // - without a tree, for a file that passes the budget's item or attribute limits, one that
    //   does not begin with an XML declaration, or one that does not parse.
    // The budget is checked before the XML library sees the file, in time linear in its size.
    bool Load(const char* fileName);

    // Same as Load, from a buffer in memory (used by the fuzz targets and tests). A NUL byte
    // ends the document there, as it would end the reading of a file.
    bool LoadFromMemory(const char* data, size_t size);

    // Why the last Load, LoadFromMemory or Save failed, in words for the user ("No space left
    // on device", "not a regular file", "not well-formed XML: ..."); empty after a success.
    const std::string& LastError() const { return m_error; }

    // The budget every load is measured against; kXmlBudget unless changed. Fuzz targets and
    // tests lower it so that small inputs reach its limits. Not meant to change while loads run
    // on other threads.
    static const SXmlBudget& LoadBudget();
    static void SetLoadBudget(const SXmlBudget& budget);

private:
    bool LoadText(std::string& text);
    bool TakeLoaded(XmlNode* loaded);

    XmlNode* m_root = nullptr;
    mutable std::string m_error;
};

// Node helpers. All take a node (null is allowed) and never throw.

// Plain node properties: element test, first child, next sibling.
bool XmlIsElement(XmlNode* node);
XmlNode* XmlFirstChild(XmlNode* node);
XmlNode* XmlNextSibling(XmlNode* node);

// First direct child element named `name` (children only, no deeper descent), or null.
XmlNode* XmlFindChild(XmlNode* node, const char* name);
// Appends a new element named `name` as the last child of `parent`.
XmlNode* XmlAddElement(XmlNode* parent, const char* name);
// Appends one text node holding the whole text.
XmlNode* XmlAddText(XmlNode* parent, const char* text);
// The string of a text node, or `def` when the node is not a text node.
std::string XmlNodeText(XmlNode* node, const std::string& def);
// The attribute's value, or `def` when it is missing.
std::string XmlGetAttr(XmlNode* node, const char* name, const std::string& def);
void XmlSetAttr(XmlNode* node, const char* name, const std::string& value);
// The attribute scanned like "%d" (leading blanks and a sign accepted, stops at the first
// non-digit); `def` when it is missing or holds no integer.
int XmlGetAttrInt(XmlNode* node, const char* name, int def);
void XmlSetAttrInt(XmlNode* node, const char* name, int value);
// The number of attributes of an element; 0 for anything else.
int XmlAttributeCount(XmlNode* node);
// The element's name, or null when the node is not an element.
const char* XmlElementName(XmlNode* node);
// The string of the element's first child when that child is a text node, otherwise `def`.
std::string XmlGetElementText(XmlNode* node, const std::string& def);
// Replaces the string of the element's first text child, or appends a text node.
void XmlSetElementText(XmlNode* node, const char* text);
