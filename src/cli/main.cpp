// zentro-cli: inspect, check and normalise program files, export HACCP records, check
// language files.

#include "cli/commands.h"
#include "cli/output.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>
#if defined(ZENTRO_CLI_PDF)
#include <QGuiApplication>
#endif

// Writes straight to standard error with fprintf rather than through WriteText. A failure here is
// therefore never counted in the status that FinishOutput reports.
void PrintError(const QString& message) {
    std::fprintf(stderr, "zentro-cli: %s\n", message.toUtf8().constData());
}

// The exit codes listed here are what the command functions and main return. Changing a return
// value means changing this text as well.
QString UsageText() {
    return QStringLiteral(
        "Usage: zentro-cli COMMAND [ARGS...]\n"
        "\n"
        "Program files (.pms, .zsp):\n"
        "  programs show FILE [--json]      print the document as a tree (or as JSON)\n"
        "  programs normalize IN OUT        load IN and save it as OUT\n"
        "  programs stats FILE              count categories, programs, steps, bar graphs\n"
        "                                   and pictograms\n"
        "  programs find FILE QUERY [--categories] [--programs] [--rack-timing] [--json]\n"
        "                                   list the categories and programs whose names\n"
        "                                   begin a word with QUERY\n"
        "\n"
        "HACCP record files (.haccp, .txt):\n"
        "  haccp show FILE --json           print the reports and their records as JSON\n"
        "  haccp csv FILE                   print one CSV row per record\n"
        "  haccp stats FILE                 count reports and records of each kind\n"
        "  haccp pdf FILE OUT [--report N]... [--language LANGUAGE.hcl]\n"
        "                                   write the audit document of all reports, or of\n"
        "                                   report N (1 is the first in the file), as PDF\n"
        "\n"
        "Language files (.hcl):\n"
        "  lang check FILE                  load the file and list the keys it lacks\n"
        "\n"
        "Options:\n"
        "  -h, --help                       show this help\n"
        "  -v, --version                    show the version\n"
        "\n"
        "Exit status: 0 on success; for programs show/normalize/stats/find the load result\n"
        "(1 unreadable, 2 not a program file, 3 wrong version), 4 when saving fails;\n"
        "for haccp show/csv/stats/pdf 1 when FILE (or the language file) cannot be read;\n"
        "for haccp pdf 4 when OUT cannot be written;\n"
        "for lang check the load result (0, 5, 1, 2, 3); 64 for a command line error;\n"
        "74 when the output cannot be written.\n");
}

int main(int argc, char** argv) {
    // This must run before QCoreApplication or anything else opens a file. Otherwise a descriptor
    // 0 to 2 left closed by the caller could be handed to that file.
    TakeClosedStandardDescriptors();
    std::unique_ptr<QCoreApplication> app;
#if defined(ZENTRO_CLI_PDF)
    // Only argv[1] and argv[2], the group and the subcommand, are passed on. They are enough to
    // tell whether the command will paint.
    QStringList commandLine;
    for (int i = 1; i < argc && i < 3; ++i) {
        commandLine << QString::fromLocal8Bit(argv[i]);
    }
    // The platform plugin is chosen when QGuiApplication is built, so the offscreen choice has to
    // be in the environment before that.
    if (NeedsGuiApplication(commandLine)) {
        // Fonts and painting without a display, whatever platform the environment names.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
#endif
    // Every command that does not paint, and every build without PDF support, gets a plain
    // QCoreApplication.
    if (!app) {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("zentro-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZENTRO_VERSION));

    // mid(1) drops the program name, so RunTool sees the group name first. Each group supplies its
    // own subcommand table.
    int status = RunTool({ProgramsCommands(), HaccpCommands(), LangCommands()},
                         QCoreApplication::arguments().mid(1));
    std::string reason;
    // A failed write or flush on standard output replaces whatever status the command returned. So
    // a command that succeeded but whose output hit a full disk still ends with the output failure
    // status and a message.
    if (!FinishOutput(reason)) {
        PrintError(
            QStringLiteral("cannot write the output: %1").arg(QString::fromStdString(reason)));
        status = kOutputFailed;
    }
    return status;
}
