// Loads arbitrary bytes as a language file into the catalogue of built-in texts and checks
// the result code and that every text is either the file's or the built-in one.

#include "fuzzsupport.h"
#include "lang/language.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CXmlDokument::SetLoadBudget(kFuzzXmlBudget);
    CLanguageLoader& loader = CLanguageLoader::Instance();
    loader.Reset();
    RegisterBuiltinTexts();
    int result =
        loader.LoadLanguageFromMemory(reinterpret_cast<const char*>(data), size, "fuzz.hcl");
    bool accepted = result == LANG_LOADED || result == LANG_KEYS_MISSING;
    if (!accepted && result != LANG_UNREADABLE && result != LANG_NOT_LANGUAGE &&
        result != LANG_WRONG_VERSION) {
        std::abort();
    }
    if (accepted != (loader.LanguageFilePath() == "fuzz.hcl")) {
        std::abort();
    }
    if ((result == LANG_KEYS_MISSING) != !loader.MissingKeys().empty() ||
        accepted != loader.LastError().empty()) {
        std::abort();
    }
    for (const SText& entry : loader.Entries()) {
        if (!accepted && !entry.current.empty()) {
            std::abort();
        }
        const std::string& shown = GetText(entry.id);
        if (shown != (entry.current.empty() ? entry.builtIn : entry.current)) {
            std::abort();
        }
    }
    return 0;
}
