#pragma once

// The one thin layer through which every XML file of the system is read and written.
// Readers and writers of the file formats build and walk trees only through these helpers;
// no other code calls the XML library.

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

    // Writes the tree to the file. The file is replaced atomically: the tree is written to a
    // temporary file in the same folder, flushed to disk and renamed over the target, so a
    // failure at any point leaves an existing file untouched. Returns false for a null name,
    // an empty document or any write error.
    bool Save(const char* fileName) const;

    // Replaces the tree by the file's contents. Returns false for a null name or a file that
    // cannot be opened (the old tree is kept), and for a file that does not parse or does not
    // begin with an XML declaration (the document then has no tree).
    bool Load(const char* fileName);

    // Same as Load, from a buffer in memory (used by the fuzz targets and tests).
    bool LoadFromMemory(const char* data, size_t size);

private:
    bool TakeLoaded(XmlNode* loaded);

    XmlNode* m_root = nullptr;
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
// The element's name, or null when the node is not an element.
const char* XmlElementName(XmlNode* node);
// The string of the element's first child when that child is a text node, otherwise `def`.
std::string XmlGetElementText(XmlNode* node, const std::string& def);
// Replaces the string of the element's first text child, or appends a text node.
void XmlSetElementText(XmlNode* node, const char* text);
