// lang check: load a language file into a catalogue of the built-in texts and list the keys
// it lacks.

#include "cli/commands.h"
#include "lang/language.h"

#include <QFile>
#include <cstdio>

int RunLangCommand(const QStringList& args) {
    if (args.value(0) != QLatin1String("check")) {
        PrintError(QStringLiteral("unknown command 'lang %1'; see 'zentro-cli --help'")
                       .arg(args.value(0)));
        return kUsageError;
    }
    if (args.size() != 2 || (args[1].startsWith(QLatin1Char('-')) && args[1].size() > 1)) {
        PrintError(QStringLiteral("'lang check' takes one file; see 'zentro-cli --help'"));
        return kUsageError;
    }
    const QString& path = args[1];
    RegisterBuiltinTexts();
    const int result = LoadLanguage(QFile::encodeName(path).toStdString());
    switch (result) {
    case LANG_UNREADABLE:
        PrintError(QStringLiteral("cannot read '%1' as an XML file").arg(path));
        break;
    case LANG_NOT_LANGUAGE:
        PrintError(QStringLiteral("'%1' has no \"Language\" element").arg(path));
        break;
    case LANG_WRONG_VERSION:
        PrintError(QStringLiteral("'%1': \"version\" is missing or not \"%2\"")
                       .arg(path, QLatin1String(CLanguageLoader::kVersion)));
        break;
    default:
        for (const std::string& key : CLanguageLoader::Instance().MissingKeys()) {
            std::printf("%s\n", key.c_str());
        }
        break;
    }
    std::fflush(stdout);
    return result;
}
