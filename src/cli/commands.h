#pragma once

// The command groups of zentro-cli. Each takes the arguments after the group's name (the first
// one is the command) and returns the process exit status.

#include <QStringList>

int RunProgramsCommand(const QStringList& args);
int RunHaccpCommand(const QStringList& args);
int RunLangCommand(const QStringList& args);

// Prints a one-line error to stderr, prefixed with the tool's name.
void PrintError(const QString& message);

// Text of `zentro-cli --help`, also printed for an unknown command.
QString UsageText();

// Exit status for a command line that cannot be understood.
constexpr int kUsageError = 64;
