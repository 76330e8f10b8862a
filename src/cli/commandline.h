#pragma once

// The command table of zentro-cli. Each group (programs, haccp, lang) is a list of commands;
// a command names its options, the number of its operands and the function that runs it, and
// the parsing (QCommandLineParser), the usage errors and --help are the same for all. Adding
// a command is one more entry in its group's table plus its lines in the usage texts.

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// What a command gets to run with: its operands in order, and the options given.
struct SCliArgs {
    QStringList operands;
    const QCommandLineParser* parser = nullptr;

    bool IsSet(const QString& option) const { return parser->isSet(option); }
    // Every value given to an option that takes one, in order ("--report 1 --report 3").
    QStringList Values(const QString& option) const { return parser->values(option); }
};

// One command, e.g. "programs show FILE [--json]".
struct SCliCommand {
    QString name;                            // "show"
    QList<QCommandLineOption> options;       // the options it takes; none by default
    qsizetype operandCount = 1;              // exactly this many operands
    QString operandError;                    // usage error for another number of operands
    std::function<int(const SCliArgs&)> run; // returns the exit status
};

struct SCliGroup {
    QString name;  // "programs"
    QString help;  // printed for -h/--help anywhere in the group's arguments; empty: none
    QString usage; // where a usage error sends the user: "zentro-cli programs --help"
    std::vector<SCliCommand> commands;
};

// Runs the command of `group` that `args` name (the arguments after the group's name):
// -h/--help prints the group's help (exit 0) when it has one; an unknown command or option,
// or a wrong number of operands, prints one error line and returns kUsageError; otherwise
// the command's status. Options may come before or after the operands; "--" ends them.
int RunGroup(const SCliGroup& group, const QStringList& args);

// Runs the tool: the first argument is -h/--help/help (the usage text), -v/--version, or the
// name of a group, which gets the other arguments. Returns the exit status.
int RunTool(const std::vector<SCliGroup>& groups, const QStringList& args);

// Prints "zentro-cli: MESSAGE; see 'USAGE'" on standard error and returns kUsageError.
int UsageError(const QString& message, const QString& usage);
