// Loads arbitrary bytes as an XML document, reads it as Settings.xml and as
// LanguageSettings.xml, and checks that the quick pass measuring every file against the load
// budget never counted less than the tree the XML library built.

#include "fuzzsupport.h"
#include "lang/language.h"
#include "settings/settings.h"
#include "xml/xmldocument.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CXmlDokument::SetLoadBudget(kFuzzXmlBudget);
    const char* text = reinterpret_cast<const char*>(data);
    CXmlDokument doc;
    if (!doc.LoadFromMemory(text, size)) {
        Check(!doc.LastError().empty());
        return 0;
    }
    // Measured as the document measured it: up to a NUL byte, without U+FEFF.
    std::string read(text, size);
    read.resize(read.find('\0') == std::string::npos ? size : read.find('\0'));
    RemoveByteOrderMarks(read);
    const SXmlCost measured = MeasureXml(read, kFuzzXmlBudget);
    size_t items = 0;
    std::vector<XmlNode*> pending{doc.Root()};
    while (!pending.empty()) {
        XmlNode* node = pending.back();
        pending.pop_back();
        const size_t attributes = size_t(XmlAttributeCount(node));
        Check(attributes <= measured.maxAttributes);
        items += 1 + attributes;
        for (XmlNode* child = XmlFirstChild(node); child != nullptr;
             child = XmlNextSibling(child)) {
            pending.push_back(child);
        }
    }
    Check(items <= measured.items && measured.items <= kFuzzXmlBudget.maxItems);

    CSettings settings;
    const CSettings defaults;
    if (!SettingsFromXml(doc, settings)) {
        Check(settings.accessCodes == defaults.accessCodes && !settings.accessCodesFromFile);
    }
    for (const std::string& code : settings.accessCodes) {
        Check(!code.empty() && AccessLevelForCode(settings, code) > 0);
    }
    std::string language = "unchanged";
    if (!LanguageSettingsFromXml(doc, language)) {
        Check(language == "unchanged");
    }
    return 0;
}
