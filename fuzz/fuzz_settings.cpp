// Loads arbitrary bytes as an XML document and reads it as Settings.xml and as
// LanguageSettings.xml. Checks that access codes are taken only from an accepted file, never
// empty, and that the typed codes find their levels; and that the quick pass measuring every
// file against the load budget never counted less than the tree the XML library built.

#include "fuzzsupport.h"
#include "lang/language.h"
#include "settings/settings.h"
#include "xml/xmldocument.h"

#include <string>
#include <vector>

namespace {

void CheckTheBudgetPass(const char* text, size_t size, const CXmlDokument& doc) {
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CXmlDokument::SetLoadBudget(kFuzzXmlBudget);
    const char* text = reinterpret_cast<const char*>(data);
    CXmlDokument doc;
    const bool loaded = doc.LoadFromMemory(text, size);
    Check(loaded == doc.LastError().empty());
    if (loaded) {
        CheckTheBudgetPass(text, size, doc);
    }

    CSettings settings;
    const bool accepted = ReadSettingsFromMemory(text, size, settings);
    Check(accepted ||
          (settings.accessCodes == CSettings().accessCodes && !settings.accessCodesFromFile));
    for (size_t i = 0; i < settings.accessCodes.size(); ++i) {
        const std::string& code = settings.accessCodes[i];
        Check(!code.empty());
        // An earlier level with the same code wins.
        const int level = AccessLevelForCode(settings, code);
        Check(level >= 1 && level <= int(i) + 1);
    }

    std::string language = "unchanged";
    if (!loaded || !LanguageSettingsFromXml(doc, language)) {
        Check(language == "unchanged");
    }
    return 0;
}
