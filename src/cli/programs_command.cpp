#include "cli/commands.h"

int RunProgramsCommand(const QStringList& args) {
    Q_UNUSED(args);
    PrintError(QStringLiteral("'programs' commands are not available in this build"));
    return kUsageError;
}
