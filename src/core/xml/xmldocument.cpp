#include "xml/xmldocument.h"

#include "util/atomicfile.h"
#include "util/readfile.h"
#include "util/scan.h"

#include <cstdio>
#include <cstring>
#include <mxml.h>
#include <string_view>

namespace {

SXmlBudget g_loadBudget = kXmlBudget;

// Where the library's error messages go while a load runs: the first one becomes the reason
// of a failed parse. The library keeps its error callback per thread.
thread_local std::string* t_parseError = nullptr;

void SilentErrorCallback(const char*) {}

void KeepFirstError(const char* message) {
    if (t_parseError != nullptr && t_parseError->empty() && message != nullptr) {
        *t_parseError = message;
    }
}

// A message of the library may quote the file (element names of any length and bytes): it is
// cut to a readable length at a character boundary, and control bytes are replaced.
std::string Presentable(std::string text) {
    constexpr size_t kMaxLength = 200;
    if (text.size() > kMaxLength) {
        size_t cut = kMaxLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        text.resize(cut);
        text += "...";
    }
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = '?';
        }
    }
    return text;
}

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

const SXmlBudget& CXmlDokument::LoadBudget() {
    return g_loadBudget;
}

void CXmlDokument::SetLoadBudget(const SXmlBudget& budget) {
    g_loadBudget = budget;
}

XmlNode* CXmlDokument::NewDocument(const char* rootName) {
    if (m_root != nullptr) {
        mxmlDelete(m_root);
    }
    m_root = mxmlNewElement(MXML_NO_PARENT, rootName != nullptr ? rootName : "");
    return m_root;
}

bool CXmlDokument::Save(const char* fileName) const {
    m_error.clear();
    if (fileName == nullptr || fileName[0] == '\0') {
        m_error = "no file name";
        return false;
    }
    if (m_root == nullptr) {
        m_error = "the document is empty";
        return false;
    }
    return WriteFileAtomically(
        fileName, [this](FILE* fp) { return mxmlSaveFile(m_root, fp, MXML_NO_CALLBACK) == 0; },
        &m_error);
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
        m_error = "the file does not begin with an XML declaration";
        return false;
    }
    m_root = loaded;
    return true;
}

bool CXmlDokument::Load(const char* fileName) {
    m_error.clear();
    if (fileName == nullptr) {
        m_error = "no file name";
        return false;
    }
    std::string text;
    if (!ReadRegularFile(fileName, g_loadBudget.maxBytes, text, m_error)) {
        return false;
    }
    return LoadText(text);
}

bool CXmlDokument::LoadFromMemory(const char* data, size_t size) {
    m_error.clear();
    if (data == nullptr) {
        m_error = "no data";
        return false;
    }
    if (size > g_loadBudget.maxBytes) {
        m_error = FileTooLargeText(g_loadBudget.maxBytes);
        return false;
    }
    // The library reads zero-terminated strings.
    std::string text(data, size);
    return LoadText(text);
}

bool CXmlDokument::LoadText(std::string& text) {
    // The library stops at a NUL byte; so does everything here.
    text.resize(std::strlen(text.c_str()));
    // The library skips every U+FEFF; without them, the budget pass reads what it reads.
    RemoveByteOrderMarks(text);
    // A document counts only when it begins with a processing instruction (see IsDeclaration).
    // Mini-XML 3.3.1 leaks the first element of a document when that element's attributes do
    // not parse, so the other documents are refused before the library sees them.
    if (!text.starts_with("<?")) {
        TakeLoaded(nullptr);
        m_error = "the file does not begin with an XML declaration";
        return false;
    }
    if (!IsWithinXmlBudget(text, g_loadBudget, m_error)) {
        return TakeLoaded(nullptr);
    }
    std::string parseError;
    t_parseError = &parseError;
    mxmlSetErrorCallback(KeepFirstError);
    XmlNode* loaded = mxmlLoadString(MXML_NO_PARENT, text.c_str(), MXML_NO_CALLBACK);
    mxmlSetErrorCallback(SilentErrorCallback);
    t_parseError = nullptr;
    if (loaded == nullptr) {
        m_error = "not well-formed XML" +
                  (parseError.empty() ? std::string() : ": " + Presentable(parseError));
    }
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

int XmlAttributeCount(XmlNode* node) {
    return XmlIsElement(node) ? mxmlElementGetAttrCount(node) : 0;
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
