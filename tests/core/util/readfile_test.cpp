// Files from outside are read only when they are regular files, and never beyond a limit.

#include "haccp/haccp.h"
#include "lang/language.h"
#include "model/document.h"
#include "settings/settings.h"
#include "testfiles.h"
#include "util/readfile.h"
#include "xml/xmldocument.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(ReadFile, WholeFilesUpToTheLimit) {
    TempDir dir;
    const size_t limit = 100000;
    for (size_t size : {size_t(0), size_t(1), limit - 1, limit, limit + 1, 3 * limit}) {
        std::string text(size, 'x');
        for (size_t i = 0; i < size; i += 997) {
            text[i] = char('a' + i % 26);
        }
        WriteText(dir.file("f"), text);
        std::string contents = "stale";
        std::string reason;
        const bool read = ReadRegularFile(dir.file("f"), limit, contents, reason);
        EXPECT_EQ(read, size <= limit) << size;
        EXPECT_EQ(contents, read ? text : "") << size;
        EXPECT_EQ(reason, read ? "" : "the file is larger than 100000 bytes") << size;
    }
    std::string contents, reason;
    EXPECT_FALSE(ReadRegularFile(dir.file("absent"), limit, contents, reason));
    EXPECT_EQ(reason, std::strerror(ENOENT));
}

// A FIFO without a writer, a device without an end and a folder are refused at once by every
// reader of outside files, with its result code and a reason.
TEST(ReadFile, EveryReaderRefusesWhatIsNotARegularFile) {
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Target {
        std::string path;
        std::string reason;
    } targets[] = {
        {dir.file("fifo"), "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {dir.path().string(), std::strerror(EISDIR)},
    };
    // A reader that waits on the FIFO or reads the device forever ends the test here.
    ::alarm(60);
    for (const Target& t : targets) {
        CXmlDokument xml;
        EXPECT_FALSE(xml.Load(t.path.c_str()));
        EXPECT_EQ(xml.LastError(), t.reason) << t.path;

        CProgramNodes programs;
        EXPECT_EQ(programs.LoadFromFile(t.path), LOAD_UNREADABLE);
        EXPECT_EQ(programs.LastError(), t.reason) << t.path;

        EXPECT_EQ(CLanguageLoader::Instance().LoadLanguage(t.path), LANG_UNREADABLE);
        EXPECT_EQ(CLanguageLoader::Instance().LastError(), t.reason) << t.path;

        std::string reason;
        CSettings settings;
        EXPECT_FALSE(ReadSettings(t.path, settings, &reason));
        EXPECT_EQ(reason, t.reason) << t.path;
        std::string language;
        EXPECT_FALSE(ReadLanguageSettings(t.path, language, &reason));
        EXPECT_EQ(reason, t.reason) << t.path;

        CHaccp haccp;
        EXPECT_FALSE(haccp.TryReadFile(t.path));
        EXPECT_EQ(haccp.LastError(), t.reason) << t.path;
        haccp.ReadFile(t.path);
        EXPECT_EQ(haccp.GetReportCount(), 0);
    }
    ::alarm(0);
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

} // namespace
