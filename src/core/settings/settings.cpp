#include "settings/settings.h"

#include "xml/xmldocument.h"

namespace {
constexpr const char* kSettingsVersion = "0.1";
}

bool ReadSettings(const std::string& path) {
    CXmlDokument doc;
    if (!doc.Load(path.c_str())) {
        return false;
    }
    XmlNode* settings = XmlFindChild(doc.Root(), "Settings");
    return settings != nullptr && XmlGetAttr(settings, "version", "") == kSettingsVersion;
}

bool WriteSettings(const std::string& path) {
    CXmlDokument doc;
    XmlNode* settings = XmlAddElement(doc.Root(), "Settings");
    XmlSetAttr(settings, "version", kSettingsVersion);
    return doc.Save(path.c_str());
}
