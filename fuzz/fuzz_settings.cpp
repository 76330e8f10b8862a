// Reads arbitrary bytes as a settings file and checks that access codes are taken only from an
// accepted file, never empty, and that the typed codes find their levels.

#include "settings/settings.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CSettings settings;
    const bool accepted =
        ReadSettingsFromMemory(reinterpret_cast<const char*>(data), size, settings);
    if (!accepted && settings.accessCodesFromFile) {
        std::abort();
    }
    for (size_t i = 0; i < settings.accessCodes.size(); ++i) {
        const std::string& code = settings.accessCodes[i];
        if (code.empty()) {
            std::abort();
        }
        // An earlier level with the same code wins.
        const int level = AccessLevelForCode(settings, code);
        if (level < 1 || level > int(i) + 1) {
            std::abort();
        }
    }
    return 0;
}
