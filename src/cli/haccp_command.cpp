#include "cli/commands.h"

int RunHaccpCommand(const QStringList& args) {
    Q_UNUSED(args);
    PrintError(QStringLiteral("'haccp' commands are not available in this build"));
    return kUsageError;
}
