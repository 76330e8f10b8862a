#include "settings/settings.h"

#include "xml/xmldocument.h"

namespace {
constexpr const char* kSettingsVersion = "0.1";
}

bool ReadSettings(const std::string& path, std::string* reason) {
    CXmlDokument doc;
    bool loaded = doc.Load(path.c_str());
    if (reason != nullptr) {
        *reason = doc.LastError();
    }
    return loaded && SettingsFromXml(doc);
}

bool SettingsFromXml(const CXmlDokument& doc) {
    XmlNode* settings = XmlFindChild(doc.Root(), "Settings");
    return settings != nullptr && XmlGetAttr(settings, "version", "") == kSettingsVersion;
}

bool WriteSettings(const std::string& path, std::string* reason) {
    CXmlDokument doc;
    XmlNode* settings = XmlAddElement(doc.Root(), "Settings");
    XmlSetAttr(settings, "version", kSettingsVersion);
    bool saved = doc.Save(path.c_str());
    if (reason != nullptr) {
        *reason = doc.LastError();
    }
    return saved;
}
