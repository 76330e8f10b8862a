// zentro-cli with outputs that cannot be written (a full disk, a closed standard output) and
// with file names that are not plain files (devices, FIFOs, folders, links).

#include "runcli.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Folder of the bundled example files; the tests only read from it.
const std::string kExamples = ZENTRO_SOURCE_DIR "/examples/";

bool IsCharacterDevice(const std::string& path) {
    // lstat does not follow links, so only the path itself counts; used to show that /dev/full is
    // still a character device after the refused saves.
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Every command, help and version included, must notice a failed write to standard output and exit
// with status 74 and a single message carrying strerror of the error the redirection causes.
TEST(CliFiles, OutputThatCannotBeWrittenFailsEveryCommand) {
    TempDir dir;
    // Large enough that the writers flush in the middle of their output.
    std::string haccp;
    for (int i = 0; i < 40; ++i) {
        haccp += ReadText(kExamples + "restaurant.haccp");
    }
    WriteText(dir.file("big.haccp"), haccp);
    // A language file with only its root element, so lang check has findings to print.
    WriteText(dir.file("partial.hcl"), "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                       "<Language version=\"0.1\" name=\"P\"/>");
    const std::string pms = kExamples + "restaurant.pms";
    const std::vector<std::vector<std::string>> commands = {
        {"programs", "show", pms},
        {"programs", "show", pms, "--json"},
        {"programs", "stats", pms},
        {"haccp", "show", dir.file("big.haccp"), "--json"},
        {"haccp", "csv", dir.file("big.haccp")},
        {"haccp", "stats", dir.file("big.haccp")},
        {"lang", "check", dir.file("partial.hcl")},
        {"--help"},
        {"--version"},
        {"programs", "--help"},
    };
    const struct {
        const char* redirection;
        int error;
    } outputs[] = {{">/dev/full", ENOSPC}, {">&-", EBADF}};
    for (const auto& output : outputs) {
        for (const std::vector<std::string>& args : commands) {
            SCliResult r = RunCli(args, output.redirection);
            // A label such as ">/dev/full haccp csv" for a failing case.
            const std::string what =
                output.redirection + (" " + args.front()) + " " + (args.size() > 1 ? args[1] : "");
            EXPECT_EQ(r.status, 74) << what;
            EXPECT_EQ(r.err, std::string("zentro-cli: cannot write the output: ") +
                                 std::strerror(output.error) + "\n")
                << what;
        }
    }
    // Without a problem, the same commands succeed (lang check: keys were missing).
    EXPECT_EQ(RunCli(commands[0]).status, 0);
    // Index 5 is haccp stats on the forty-copy file, index 6 lang check on the bare language file.
    EXPECT_EQ(RunCli(commands[5]).status, 0);
    EXPECT_EQ(RunCli(commands[6]).status, 5);
}

// A character device, a FIFO and a folder are given as the file of each command; each must fail
// with status 1 and the reason at the end of the message.
TEST(CliFiles, DevicesFifosAndFoldersAreRefusedAtOnce) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string reason;
    } inputs[] = {
        {"/dev/zero", "not a regular file"},
        {dir.file("fifo"), "not a regular file"},
        {dir.path().string(), std::strerror(EISDIR)},
    };
    const std::vector<std::vector<std::string>> commands = {
        {"haccp", "stats"},
        {"haccp", "csv"},
        {"haccp", "show", "--json"},
        {"programs", "stats"},
        {"programs", "show", "--json"},
        {"lang", "check"},
    };
    for (const auto& input : inputs) {
        for (std::vector<std::string> args : commands) {
            // Position 2 follows the group and command words, so options such as --json stay after
            // the file.
            args.insert(args.begin() + 2, input.path);
            SCliResult r = RunCli(args);
            EXPECT_EQ(r.status, 1) << args[0] << " " << args[1] << " " << input.path;
            EXPECT_NE(r.err.find(": " + input.reason + "\n"), std::string::npos) << r.err;
        }
    }
}

TEST(CliFiles, NormalizeWritesThroughLinksAndLeavesDevicesAlone) {
    TempDir dir;
    const std::string in = kExamples + "bistro.zsp";
    WriteText(dir.file("real.zsp"), "old");
    // The relative target resolves against the link's folder; afterwards the link must still be a
    // link and the file it points to must hold the input's content.
    fs::create_symlink("real.zsp", dir.path() / "link.zsp");
    SCliResult r = RunCli({"programs", "normalize", in, dir.file("link.zsp")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir.path() / "link.zsp"));
    EXPECT_EQ(ReadText(dir.file("real.zsp")), ReadText(in));

    // Outputs refused with status 4: a device, a path through a regular file (ENOTDIR) and a
    // folder (EISDIR).
    const struct {
        std::string out;
        std::string reason;
    } refused[] = {
        {"/dev/full", "not a regular file"},
        {dir.file("real.zsp/out.zsp"), std::strerror(ENOTDIR)},
        {dir.path().string(), std::strerror(EISDIR)},
    };
    for (const auto& c : refused) {
        r = RunCli({"programs", "normalize", in, c.out});
        EXPECT_EQ(r.status, 4) << c.out;
        EXPECT_EQ(r.err, "zentro-cli: " + c.out + ": cannot be saved: " + c.reason + "\n");
    }
    // The refused save did not replace /dev/full with a regular file.
    EXPECT_TRUE(IsCharacterDevice("/dev/full"));
}

TEST(CliFiles, FilesBeyondTheLoadBudgetAreRefusedWithTheReason) {
    TempDir dir;
    // 200 attributes on one element exceed the reader's limit of 64; the same content is read as a
    // language file and as a programs file, whose messages word the error differently.
    std::string attributes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<Language version=\"0.1\"";
    for (int i = 0; i < 200; ++i) {
        attributes += " a" + std::to_string(i) + "=\"\"";
    }
    WriteText(dir.file("many.hcl"), attributes + "/>");
    SCliResult r = RunCli({"lang", "check", dir.file("many.hcl")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zentro-cli: cannot read '" + dir.file("many.hcl") +
                         "' as an XML file: an element has more than 64 attributes\n");
    // Copied under .pms so the programs reader gets exactly the same content.
    fs::copy_file(dir.file("many.hcl"), dir.file("many.pms"));
    r = RunCli({"programs", "stats", dir.file("many.pms")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "zentro-cli: " + dir.file("many.pms") +
                         ": cannot be read as an XML file: an element has more than 64 "
                         "attributes\n");
}

} // namespace
