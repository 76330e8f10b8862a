// lang check: load a language file into a catalogue of the built-in texts and list the keys
// it lacks.

#include "cli/commands.h"
#include "cli/output.h"
#include "lang/language.h"

#include <QFile>
#include <cstdio>

namespace {

// Registers the built-in texts first, so the loader's catalogue holds every expected key before
// the file is read. The load result is returned unchanged and becomes the exit status.
int Check(const QString& path) {
    RegisterBuiltinTexts();
    const int result = LoadLanguage(QFile::encodeName(path).toStdString());
    // The loader's last error is read once for all cases, but only the unreadable case prints it
    // as the reason.
    const QString reason = QString::fromUtf8(CLanguageLoader::Instance().LastError());
    switch (result) {
    case LANG_UNREADABLE:
        PrintError(QStringLiteral("cannot read '%1' as an XML file: %2").arg(path, reason));
        break;
    case LANG_NOT_LANGUAGE:
        PrintError(QStringLiteral("'%1' has no \"Language\" element").arg(path));
        break;
    case LANG_WRONG_VERSION:
        PrintError(QStringLiteral("'%1': \"version\" is missing or not \"%2\"")
                       .arg(path, QLatin1String(CLanguageLoader::kVersion)));
        break;
    // Any result not named above, such as the 5 that the usage text lists next to 0, counts as a
    // loaded file. The keys the loader reports as missing are then printed one per line.
    default:
        for (const std::string& key : CLanguageLoader::Instance().MissingKeys()) {
            WriteText(stdout, key + "\n");
        }
        break;
    }
    return result;
}

} // namespace

// The group is named "lang" and has an empty usage text. Its single subcommand "check" takes no
// options and one operand, and the given message is shown when the count is wrong.
SCliGroup LangCommands() {
    return {
        QStringLiteral("lang"),
        QString(),
        QStringLiteral("zentro-cli --help"),
        {
            {QStringLiteral("check"),
             {},
             1,
             QStringLiteral("'lang check' takes one file"),
             [](const SCliArgs& args) { return Check(args.operands[0]); }},
        },
    };
}
