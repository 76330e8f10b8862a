#pragma once

// The command groups of zentro-cli, each a table of commands (cli/commandline.h).

#include "cli/commandline.h"

#include <QString>

SCliGroup ProgramsCommands();
SCliGroup HaccpCommands();
SCliGroup LangCommands();

class CHaccp;
// The HACCP document of this run, left to the system at the exit.
CHaccp& HaccpDocumentOfThisRun();
// Reads the file; prints an error and returns false when it cannot be read.
bool ReadHaccpDocument(const QString& path, CHaccp& doc);

#if defined(ZENTRO_CLI_PDF)
// haccp pdf FILE OUT [--report N]..., in builds with the application's drawing code.
SCliCommand HaccpPdfCommand();
// Whether the command line names a command that draws, which needs a GUI application object
// (on the offscreen platform: no display is used).
bool NeedsGuiApplication(const QStringList& args);
#endif

// Prints a one-line error to stderr, prefixed with the tool's name.
void PrintError(const QString& message);

// Text of `zentro-cli --help`, also printed (on stderr) when no command is given.
QString UsageText();

// Exit status when the file a command writes (programs normalize OUT, haccp pdf OUT) cannot be
// written.
constexpr int kSaveFailed = 4;
// Exit status for a command line that cannot be understood.
constexpr int kUsageError = 64;
// Exit status when what a command printed on standard output could not be written.
constexpr int kOutputFailed = 74;
