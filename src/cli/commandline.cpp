#include "cli/commandline.h"

#include "cli/commands.h"
#include "cli/output.h"

namespace {

const QCommandLineOption kHelp(QStringList{QStringLiteral("h"), QStringLiteral("help")});
const QCommandLineOption kVersion(QStringList{QStringLiteral("v"), QStringLiteral("version")});

// A parser for the tool's options: "-json" means "--json" (no option but -h and -v has a
// one-letter name, so letters are never grouped).
void MakeParser(QCommandLineParser& parser, const QList<QCommandLineOption>& options) {
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options);
}

// The argument as the user typed it for an option the parser did not know.
QString Spelling(const QStringList& args, const QString& unknownName) {
    for (const QString& arg : args) {
        if (arg == QLatin1String("--")) {
            break;
        }
        if (arg.size() > 1 && arg.startsWith(QLatin1Char('-'))) {
            QString name = arg.mid(arg.startsWith(QLatin1String("--")) ? 2 : 1);
            if (name.section(QLatin1Char('='), 0, 0) == unknownName) {
                return arg;
            }
        }
    }
    return QLatin1String("--") + unknownName;
}

QString ParseErrorMessage(const QCommandLineParser& parser, const QStringList& args) {
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty()) {
        return QStringLiteral("unknown option '%1'").arg(Spelling(args, unknown.first()));
    }
    // A value given to a flag ("--json=1") or missing after an option that takes one.
    QString text = parser.errorText();
    if (text.endsWith(QLatin1Char('.'))) {
        text.chop(1);
    }
    return text;
}

} // namespace

int UsageError(const QString& message, const QString& usage) {
    PrintError(QStringLiteral("%1; see '%2'").arg(message, usage));
    return kUsageError;
}

int RunGroup(const SCliGroup& group, const QStringList& args) {
    if (args.isEmpty()) {
        if (!group.help.isEmpty()) {
            std::fputs(group.help.toUtf8().constData(), stderr);
            return kUsageError;
        }
        return UsageError(QStringLiteral("unknown command '%1 '").arg(group.name), group.usage);
    }
    const SCliCommand* command = nullptr;
    for (const SCliCommand& candidate : group.commands) {
        if (candidate.name == args.first()) {
            command = &candidate;
            break;
        }
    }

    // With an unknown command only the help option is looked for, in all the arguments.
    const QStringList rest = command != nullptr ? args.mid(1) : args;
    QList<QCommandLineOption> options;
    if (!group.help.isEmpty()) {
        options << kHelp;
    }
    if (command != nullptr) {
        options << command->options;
    }
    QCommandLineParser parser;
    MakeParser(parser, options);
    const bool parsed = parser.parse(QStringList{QStringLiteral("zentro-cli")} + rest);
    if (!group.help.isEmpty() && parser.isSet(kHelp)) {
        WriteText(stdout, group.help.toUtf8().toStdString());
        return 0;
    }
    if (command == nullptr) {
        return UsageError(QStringLiteral("unknown command '%1 %2'").arg(group.name, args.first()),
                          group.usage);
    }
    if (!parsed) {
        return UsageError(ParseErrorMessage(parser, rest), group.usage);
    }
    SCliArgs run{parser.positionalArguments(), &parser};
    if (run.operands.size() != command->operandCount) {
        return UsageError(command->operandError, group.usage);
    }
    return command->run(run);
}

int RunTool(const std::vector<SCliGroup>& groups, const QStringList& args) {
    if (args.isEmpty()) {
        std::fputs(UsageText().toUtf8().constData(), stderr);
        return kUsageError;
    }
    // Only the first argument is the tool's own: an option of the tool or a group's name.
    QCommandLineParser parser;
    MakeParser(parser, {kHelp, kVersion});
    const bool parsed = parser.parse({QStringLiteral("zentro-cli"), args.first()});
    if ((parsed && parser.isSet(kHelp)) || args.first() == QLatin1String("help")) {
        WriteText(stdout, UsageText().toUtf8().toStdString());
        return 0;
    }
    if (parsed && parser.isSet(kVersion)) {
        WriteText(stdout, "zentro-cli " ZENTRO_VERSION "\n");
        return 0;
    }
    for (const SCliGroup& group : groups) {
        if (group.name == args.first()) {
            return RunGroup(group, args.mid(1));
        }
    }
    PrintError(QStringLiteral("unknown command '%1'; see 'zentro-cli --help'").arg(args.first()));
    return kUsageError;
}
