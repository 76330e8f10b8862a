#pragma once

// The command groups of zentro-cli, each a table of commands (cli/commandline.h).

#include "cli/commandline.h"

#include <QString>

SCliGroup ProgramsCommands();
SCliGroup HaccpCommands();
SCliGroup LangCommands();

// Prints a one-line error to stderr, prefixed with the tool's name.
void PrintError(const QString& message);

// Text of `zentro-cli --help`, also printed (on stderr) when no command is given.
QString UsageText();

// Exit status for a command line that cannot be understood.
constexpr int kUsageError = 64;
// Exit status when what a command printed on standard output could not be written.
constexpr int kOutputFailed = 74;
