#include "xml/xmldocument.h"

#include "util/atomicfile.h"
#include "util/scan.h"

#include <cstdio>
#include <cstring>
#include <mxml.h>

namespace {

void SilentErrorCallback(const char*) {}

// A loaded tree counts only when its top node is the XML declaration (or another processing
// instruction): the library also accepts a file that starts with an element, but no file
// format of the system is valid without the declaration line.
bool IsDeclaration(XmlNode* node) {
    if (node == nullptr || mxmlGetType(node) != MXML_ELEMENT) {
        return false;
    }
    const char* name = mxmlGetElement(node);
    return name != nullptr && name[0] == '?';
}

// Whether the characters delivered by `next` (EOF at the end) begin, after an optional
// byte-order mark, with a processing instruction, as the library requires of a document that
// is to count. Mini-XML 3.3.1 leaks the first element of a document when that element's
// attributes do not parse, so the other documents are refused before the library sees them.
template <typename NextChar> bool BeginsWithDeclaration(NextChar next) {
    int c = next();
    if (c == 0xEF) {
        if (next() != 0xBB || next() != 0xBF) {
            return false;
        }
        c = next();
    }
    return c == '<' && next() == '?';
}

} // namespace

CXmlDokument::CXmlDokument() {
    mxmlSetErrorCallback(SilentErrorCallback);
    NewDocument(kDeclaration);
}

CXmlDokument::~CXmlDokument() {
    if (m_root != nullptr) {
        mxmlDelete(m_root);
    }
}

XmlNode* CXmlDokument::NewDocument(const char* rootName) {
    if (m_root != nullptr) {
        mxmlDelete(m_root);
    }
    m_root = mxmlNewElement(MXML_NO_PARENT, rootName != nullptr ? rootName : "");
    return m_root;
}

bool CXmlDokument::Save(const char* fileName) const {
    if (fileName == nullptr || fileName[0] == '\0' || m_root == nullptr) {
        return false;
    }
    return WriteFileAtomically(
        fileName, [this](FILE* fp) { return mxmlSaveFile(m_root, fp, MXML_NO_CALLBACK) == 0; });
}

bool CXmlDokument::TakeLoaded(XmlNode* loaded) {
    if (m_root != nullptr) {
        mxmlDelete(m_root);
        m_root = nullptr;
    }
    if (loaded == nullptr) {
        return false;
    }
    if (!IsDeclaration(loaded)) {
        mxmlDelete(loaded);
        return false;
    }
    m_root = loaded;
    return true;
}

bool CXmlDokument::Load(const char* fileName) {
    if (fileName == nullptr) {
        return false;
    }
    FILE* fp = std::fopen(fileName, "rb");
    if (fp == nullptr) {
        return false;
    }
    bool declared = BeginsWithDeclaration([fp] { return std::getc(fp); });
    if (!declared || std::fseek(fp, 0, SEEK_SET) != 0) {
        std::fclose(fp);
        return TakeLoaded(nullptr);
    }
    mxmlSetErrorCallback(SilentErrorCallback);
    XmlNode* loaded = mxmlLoadFile(MXML_NO_PARENT, fp, MXML_NO_CALLBACK);
    std::fclose(fp);
    return TakeLoaded(loaded);
}

bool CXmlDokument::LoadFromMemory(const char* data, size_t size) {
    if (data == nullptr) {
        return false;
    }
    // The library reads zero-terminated strings; a NUL inside the data ends the document
    // there, as it would end the parse of a file.
    std::string text(data, size);
    size_t at = 0;
    bool declared = BeginsWithDeclaration([&text, &at]() -> int {
        return at < text.size() && text[at] != '\0' ? static_cast<unsigned char>(text[at++]) : EOF;
    });
    if (!declared) {
        return TakeLoaded(nullptr);
    }
    mxmlSetErrorCallback(SilentErrorCallback);
    XmlNode* loaded = mxmlLoadString(MXML_NO_PARENT, text.c_str(), MXML_NO_CALLBACK);
    return TakeLoaded(loaded);
}

bool XmlIsElement(XmlNode* node) {
    return node != nullptr && mxmlGetType(node) == MXML_ELEMENT;
}

XmlNode* XmlFirstChild(XmlNode* node) {
    return node != nullptr ? mxmlGetFirstChild(node) : nullptr;
}

XmlNode* XmlNextSibling(XmlNode* node) {
    return node != nullptr ? mxmlGetNextSibling(node) : nullptr;
}

XmlNode* XmlFindChild(XmlNode* node, const char* name) {
    if (node == nullptr || name == nullptr) {
        return nullptr;
    }
    return mxmlFindElement(node, node, name, nullptr, nullptr, MXML_DESCEND_FIRST);
}

XmlNode* XmlAddElement(XmlNode* parent, const char* name) {
    return mxmlNewElement(parent != nullptr ? parent : MXML_NO_PARENT, name != nullptr ? name : "");
}

XmlNode* XmlAddText(XmlNode* parent, const char* text) {
    return mxmlNewText(parent != nullptr ? parent : MXML_NO_PARENT, 0, text != nullptr ? text : "");
}

std::string XmlNodeText(XmlNode* node, const std::string& def) {
    if (node == nullptr || mxmlGetType(node) != MXML_TEXT) {
        return def;
    }
    const char* text = mxmlGetText(node, nullptr);
    return text != nullptr ? std::string(text) : def;
}

std::string XmlGetAttr(XmlNode* node, const char* name, const std::string& def) {
    if (!XmlIsElement(node) || name == nullptr) {
        return def;
    }
    const char* value = mxmlElementGetAttr(node, name);
    return value != nullptr ? std::string(value) : def;
}

void XmlSetAttr(XmlNode* node, const char* name, const std::string& value) {
    if (!XmlIsElement(node) || name == nullptr) {
        return;
    }
    mxmlElementSetAttr(node, name, value.c_str());
}

int XmlGetAttrInt(XmlNode* node, const char* name, int def) {
    if (!XmlIsElement(node) || name == nullptr) {
        return def;
    }
    const char* value = mxmlElementGetAttr(node, name);
    int parsed = 0;
    if (value == nullptr || !ScanInt(value, parsed)) {
        return def;
    }
    return parsed;
}

void XmlSetAttrInt(XmlNode* node, const char* name, int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    XmlSetAttr(node, name, buffer);
}

const char* XmlElementName(XmlNode* node) {
    return XmlIsElement(node) ? mxmlGetElement(node) : nullptr;
}

std::string XmlGetElementText(XmlNode* node, const std::string& def) {
    if (!XmlIsElement(node)) {
        return def;
    }
    return XmlNodeText(mxmlGetFirstChild(node), def);
}

void XmlSetElementText(XmlNode* node, const char* text) {
    if (!XmlIsElement(node)) {
        return;
    }
    XmlNode* first = mxmlGetFirstChild(node);
    if (first != nullptr && mxmlGetType(first) == MXML_TEXT) {
        mxmlSetText(first, 0, text != nullptr ? text : "");
    } else {
        XmlAddText(node, text);
    }
}
