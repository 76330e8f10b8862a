#include "settings/settings.h"

#include "xml/xmldocument.h"

namespace {
constexpr const char* kSettingsVersion = "0.1";
}

bool ReadSettings(const std::string& path, TSettingValues* values) {
    CXmlDokument doc;
    if (!doc.Load(path.c_str())) {
        return false;
    }
    XmlNode* settings = XmlFindChild(doc.Root(), "Settings");
    if (settings == nullptr || XmlGetAttr(settings, "version", "") != kSettingsVersion) {
        return false;
    }
    if (values != nullptr) {
        for (XmlNode* child = XmlFirstChild(settings); child != nullptr;
             child = XmlNextSibling(child)) {
            const char* element = XmlElementName(child);
            if (element == nullptr || std::string_view(element) != "Value") {
                continue;
            }
            const std::string name = XmlGetAttr(child, "name", "");
            if (!name.empty()) {
                values->emplace(name, XmlGetAttr(child, "v", ""));
            }
        }
    }
    return true;
}

bool WriteSettings(const std::string& path, const TSettingValues& values) {
    CXmlDokument doc;
    XmlNode* settings = XmlAddElement(doc.Root(), "Settings");
    XmlSetAttr(settings, "version", kSettingsVersion);
    for (const auto& [name, value] : values) {
        XmlNode* element = XmlAddElement(settings, "Value");
        XmlSetAttr(element, "name", name);
        XmlSetAttr(element, "v", value);
    }
    return doc.Save(path.c_str());
}
