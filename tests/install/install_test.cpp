// The installation: `cmake --install` into a temporary prefix lays the application out as a
// Linux desktop expects, the desktop's own tools accept its menu entry and file types, and the
// installed programs run from there, also after the whole installation was moved elsewhere.

#include "testfiles.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// status stays -1 when the program did not finish normally. Both() joins stdout and stderr for
// failure messages.
struct SRun {
    int status = -1;
    QString out;
    QString err;
    std::string Both() const { return (out + err).toStdString(); }
};

SRun RunProgram(const QString& program, const QStringList& args,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    // The environment defaults to the current process's, and the moved-installation test passes
    // its own.
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, args);
    SRun run;
    // Waits up to 300000 ms. A run that times out or crashes leaves status at -1 and puts the
    // program and Qt's error text into err.
    if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit) {
        run.err = program + QStringLiteral(": did not run: ") + process.errorString();
        return run;
    }
    run.status = process.exitCode();
    // Both output streams are read only after a normal exit and decoded as UTF-8.
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString Q(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The width and height in a PNG file's header, or 0 x 0.
std::pair<int, int> PngSize(const fs::path& file) {
    // A PNG starts with an 8-byte signature whose bytes 1 to 3 spell "PNG"; width and height
    // follow at offsets 16 and 20, so fewer than 24 bytes give 0 x 0.
    const std::string data = ReadText(file.string());
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0)
        return {0, 0};
    // Reads four bytes big-endian; the cast to uint8_t stops signed chars from spreading their
    // sign. Bytes 00 00 00 30 give 48.
    auto number = [&data](size_t at) {
        return int(uint8_t(data[at])) << 24 | int(uint8_t(data[at + 1])) << 16 |
               int(uint8_t(data[at + 2])) << 8 | int(uint8_t(data[at + 3]));
    };
    return {number(16), number(20)};
}

class InstallationTest : public ::testing::Test {
protected:
    // Each test installs the build tree into its own fresh prefix with cmake --install, so no test
    // sees another's changes.
    void SetUp() override {
        const SRun install = RunProgram(QStringLiteral(ZENTRO_CMAKE),
                                 {QStringLiteral("--install"), QStringLiteral(ZENTRO_BUILD_DIR),
                                  QStringLiteral("--prefix"), Q(m_prefix)});
        // An ASSERT, so a failed install stops the test before any check on the layout.
        ASSERT_EQ(install.status, 0) << install.Both();
    }

    TempDir m_dir;
    // Built from m_dir, which is declared first and so is set up before this member.
    fs::path m_prefix = m_dir.path() / "usr";
};

TEST_F(InstallationTest, LaysOutExecutablesDataMenuEntryFileTypesAndIcons) {
    for (const char* file :
         {"bin/zentro-combi", "bin/zentro-cli", "share/zentro-combi/Languages/English.hcl",
          "share/zentro-combi/Languages/Čeština.hcl", "share/zentro-combi/Help/Help.pdf",
          "share/applications/zentro-combi.desktop", "share/mime/packages/zentro-combi.xml",
          "share/icons/hicolor/scalable/apps/zentro-combi.svg",
          "share/doc/zentro-combi/examples/restaurant.haccp"})
        EXPECT_TRUE(fs::is_regular_file(m_prefix / file)) << file;
    // Nothing but the executables in bin/: the data lives under share/.
    for (const auto& entry : fs::directory_iterator(m_prefix / "bin"))
        EXPECT_TRUE(entry.is_regular_file()) << entry.path();

    // Each PNG must really have the size its folder names, for example 48 x 48 under 48x48.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(PngSize(m_prefix / "share/icons/hicolor" / folder / "apps/zentro-combi.png"),
                  std::make_pair(size, size))
            << folder;
    }

    const SRun validate = RunProgram(QStringLiteral("desktop-file-validate"),
                              {Q(m_prefix / "share/applications/zentro-combi.desktop")});
    // desktop-file-validate must exit with 0 and also print nothing, so a warning fails the test
    // as well.
    EXPECT_EQ(validate.status, 0) << validate.Both();
    EXPECT_EQ((validate.out + validate.err).trimmed(), QString()) << validate.Both();
}

TEST_F(InstallationTest, TheDesktopKnowsTheFileTypesAndOpensThemWithTheApplication) {
    const fs::path share = m_prefix / "share";
    // update-mime-database compiles the installed package into globs2 and magic under the same
    // folder.
    const SRun mime = RunProgram(QStringLiteral("update-mime-database"), {Q(share / "mime")});
    ASSERT_EQ(mime.status, 0) << mime.Both();
    const std::string globs = ReadText((share / "mime/globs2").string());
    // Each glob line must map its extension to the application's type.
    EXPECT_NE(globs.find(":application/x-kavrin-programs:*.pms"), std::string::npos) << globs;
    EXPECT_NE(globs.find(":application/x-solvek-programs:*.zsp"), std::string::npos) << globs;
    EXPECT_NE(globs.find(":text/x-haccp-records:*.haccp"), std::string::npos) << globs;
    const std::string magic = ReadText((share / "mime/magic").string());
    // The HACCP type also appears in the magic file, so it is recognized by content as well as by
    // name.
    EXPECT_NE(magic.find("text/x-haccp-records"), std::string::npos);

    const SRun desktop =
        RunProgram(QStringLiteral("update-desktop-database"), {Q(share / "applications")});
    ASSERT_EQ(desktop.status, 0) << desktop.Both();
    const std::string handlers = ReadText((share / "applications/mimeinfo.cache").string());
    for (const char* type :
         {"application/x-kavrin-programs=zentro-combi.desktop;",
          "application/x-solvek-programs=zentro-combi.desktop;",
          "text/x-haccp-records=zentro-combi.desktop;"})
        EXPECT_NE(handlers.find(type), std::string::npos) << type << "\n" << handlers;
}

TEST_F(InstallationTest, AMovedInstallationRunsAndFindsItsLanguagesAndHelp) {
    const fs::path moved = m_dir.path() / "elsewhere";
    // Moving the whole prefix after installing shows whether paths are found relative to the
    // executable rather than to the install prefix.
    fs::rename(m_prefix, moved);
    // The example is read from the source tree, not from the moved installation.
    const QString example = QStringLiteral(ZENTRO_SOURCE_DIR "/examples/restaurant.haccp");

    // The command-line tool must run from the new place and print its statistics.
    const SRun cli = RunProgram(Q(moved / "bin/zentro-cli"),
                         {QStringLiteral("haccp"), QStringLiteral("stats"), example});
    EXPECT_EQ(cli.status, 0) << cli.Both();
    EXPECT_TRUE(cli.out.startsWith(QStringLiteral("reports: "))) << cli.Both();

    // The language chosen in an earlier run; the folder of the executable is writable here, so
    // the settings files lie beside it.
    WriteText((moved / "bin/LanguageSettings.xml").string(),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
              "<LanguageSettings version=\"0.1\"><LanguageFileName v=\"Čeština.hcl\" />"
              "</LanguageSettings>\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the GUI program run with no display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Keeps the user-folder settings inside the test folder, so the run never reads the user's
    // real configuration.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Q(m_dir.path() / "config"));
    const SRun app = RunProgram(Q(moved / "bin/zentro-combi"),
                         {QStringLiteral("--check-installation"), example}, environment);
    const std::string report = app.Both();
    EXPECT_EQ(app.status, 0) << report;
    // Language and help paths must lie under the moved prefix, so the moved location is what they
    // are found from.
    const QString data = Q(moved / "share/zentro-combi");
    EXPECT_TRUE(app.out.contains(QStringLiteral("languages: ") + data +
                                 QStringLiteral("/Languages: Deutsch, English, Français, Čeština\n")))
        << report;
    // The language picked in LanguageSettings.xml beside the executable is the one in use.
    EXPECT_TRUE(app.out.contains(QStringLiteral("language in use: Čeština\n"))) << report;
    EXPECT_TRUE(app.out.contains(QStringLiteral("user guide: ") + data +
                                 QStringLiteral("/Help/Help.pdf\n")))
        << report;
    // The example file must open in the HACCP window.
    EXPECT_TRUE(app.out.contains(QStringLiteral("open ") + example +
                                 QStringLiteral(": window THaccpChild\n")))
        << report;
    EXPECT_TRUE(app.out.endsWith(QStringLiteral("\ncomplete\n"))) << report;
}

} // namespace
