#include "cli/commands.h"

int RunLangCommand(const QStringList& args) {
    Q_UNUSED(args);
    PrintError(QStringLiteral("'lang' commands are not available in this build"));
    return kUsageError;
}
