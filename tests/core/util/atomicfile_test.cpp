// Saves: through links, onto targets that are not regular files, with the owner and mode of
// the replaced file, and failures that say why, all of which must also hold as root.

#include "testfiles.h"
#include "util/atomicfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Writer callback for WriteFileAtomically. It returns true only when fputs did not return a
// negative value, so a stream that refuses the bytes makes the save fail.
bool WriteNew(FILE* fp) {
    return std::fputs("new", fp) >= 0;
}

// Saves the text "new" at path. reason defaults to null, so callers that only check the boolean
// need not pass a string.
bool Save(const std::string& path, std::string* reason = nullptr) {
    return WriteFileAtomically(path, WriteNew, reason);
}

// Collects only the leaf names directly inside folder, without recursing. Tests compare whole
// listings with it, so any stray temporary file shows up.
std::set<std::string> Entries(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Saving through a link must rewrite the file the link resolves to, and the link must still be a
// link afterwards.
TEST(AtomicFile, LinksAreFollowedAndStayLinks) {
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    WriteText(dir.file("real.xml"), "old");
    fs::create_symlink("real.xml", dir.path() / "link.xml");
    // A relative link target is resolved against the link's own folder, so "../real.xml" inside
    // sub reaches the top-level real.xml.
    fs::create_symlink("../real.xml", dir.path() / "sub" / "relative.xml");
    // chain.xml points at link.xml, which points at real.xml, so two hops have to be followed.
    fs::create_symlink(dir.path() / "link.xml", dir.path() / "chain.xml");
    fs::create_symlink("sub/created.xml", dir.path() / "dangling.xml");
    for (const char* link : {"link.xml", "sub/relative.xml", "chain.xml"}) {
        // real.xml is reset to "old" before each save, so reading "new" afterwards proves that
        // this particular link's save wrote it.
        WriteText(dir.file("real.xml"), "old");
        // reason starts non-empty, so the check below proves that a successful save clears it.
        std::string reason = "stale";
        ASSERT_TRUE(Save(dir.file(link), &reason)) << link << ": " << reason;
        EXPECT_EQ(reason, "");
        EXPECT_EQ(ReadText(dir.file("real.xml")), "new") << link;
        EXPECT_TRUE(fs::is_symlink(dir.path() / link)) << link;
    }
    // The dangling link points at sub/created.xml, which does not exist yet; the save must create
    // that file and keep the link.
    ASSERT_TRUE(Save(dir.file("dangling.xml")));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling.xml"));
    EXPECT_EQ(ReadText(dir.file("sub/created.xml")), "new");
    // The exact listings show that no temporary file stayed in either folder and that no link was
    // turned into a regular file.
    EXPECT_EQ(Entries(dir.path()),
              (std::set<std::string>{"chain.xml", "dangling.xml", "link.xml", "real.xml", "sub"}));
    EXPECT_EQ(Entries(dir.path() / "sub"), (std::set<std::string>{"created.xml", "relative.xml"}));
}

// Every one of these fails before anything is written, leaves the folder as it was, and says
// why; none of them depends on permissions, so they fail for root too.
TEST(AtomicFile, TargetsThatCannotBeWrittenAreLeftAlone) {
    TempDir dir;
    WriteText(dir.file("plain.txt"), "plain");
    fs::create_directory(dir.path() / "folder");
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    // /dev/full is only reached through a link; its type is checked afterwards to show the device
    // was not replaced.
    fs::create_symlink("/dev/full", dir.path() / "device");
    fs::create_symlink("folder", dir.path() / "to-folder");
    // loop-a and loop-b point at each other, so resolving either one ends in ELOOP.
    fs::create_symlink("loop-b", dir.path() / "loop-a");
    fs::create_symlink("loop-a", dir.path() / "loop-b");
    // The snapshot is taken after setup, so any entry that a refused save leaves behind makes the
    // final comparison fail.
    const std::set<std::string> before = Entries(dir.path());
    struct Case {
        std::string path;
        std::string reason;
    } cases[] = {
        {dir.file("folder"), std::strerror(EISDIR)},
        {dir.file("to-folder"), std::strerror(EISDIR)},
        {dir.file("fifo"), "not a regular file"},
        {dir.file("device"), "not a regular file"},
        {dir.file("plain.txt/inside.xml"), std::strerror(ENOTDIR)},
        {dir.file(std::string(300, 'n') + ".xml"), std::strerror(ENAMETOOLONG)},
        {dir.file("missing/inside.xml"), std::strerror(ENOENT)},
        {dir.file("loop-a"), std::strerror(ELOOP)},
        {"", std::strerror(ENOENT)},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_FALSE(Save(c.path, &reason)) << c.path;
        EXPECT_EQ(reason, c.reason) << c.path;
    }
    // The unchanged listing, the still empty subfolder and the intact plain.txt show that no
    // refused save wrote or created anything.
    EXPECT_EQ(Entries(dir.path()), before);
    EXPECT_TRUE(Entries(dir.path() / "folder").empty());
    EXPECT_EQ(ReadText(dir.file("plain.txt")), "plain");
    // The FIFO and the device must keep their types, so no save swapped them for regular files.
    struct stat st {};
    ASSERT_EQ(::stat(dir.file("fifo").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    ASSERT_EQ(::stat("/dev/full", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// Two kinds of failure are covered: the write itself failing with EFBIG, and a callback that
// returns false. Each must keep "old" and leave only doc.xml.
TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    TempDir dir;
    const std::string path = dir.file("doc.xml");
    WriteText(path, "old");
    std::string reason;
    {
        // 4096 bytes of 'x' against a 1024-byte limit makes the write fail, and the reason must be
        // the EFBIG message.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(WriteFileAtomically(
            path, [](FILE* fp) { return std::fputs(std::string(4096, 'x').c_str(), fp) >= 0; },
            &reason));
    }
    EXPECT_EQ(reason, std::strerror(EFBIG));
    // The stream has no error here, yet a false return from the callback fails the save and
    // replaces reason with a generic message.
    EXPECT_FALSE(WriteFileAtomically(
        path, [](FILE*) { return false; }, &reason));
    EXPECT_EQ(reason, "the data could not be written");
    EXPECT_EQ(ReadText(path), "old");
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"doc.xml"});
}

TEST(AtomicFile, ModeOwnerAndGroupAreKept) {
    TempDir dir;
    const std::string path = dir.file("doc.xml");
    WriteText(path, "old");
    // 0640 differs from the 0644 a fresh file gets below, so finding 0640 after the save shows the
    // old mode was carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Root may give the file to anyone, and must keep that owner; anyone else keeps their own.
    const uid_t owner = ::geteuid() == 0 ? 4321 : ::geteuid();
    const gid_t group = ::geteuid() == 0 ? 4322 : ::getegid();
    // For a non-root user this chown keeps their own IDs. As root it hands the file to other IDs,
    // so the save must copy the owner and group instead of taking its own.
    ASSERT_EQ(::chown(path.c_str(), owner, group), 0);
    ASSERT_TRUE(Save(path));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);

    // umask 022 fixes the mode a newly created file receives. The previous mask is restored right
    // after the save.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(Save(dir.file("fresh.xml")));
    ::umask(mask);
    ASSERT_EQ(::stat(dir.file("fresh.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_EQ(st.st_uid, ::geteuid());
}

// Probes whether folder's file system supports unnamed O_TMPFILE files. The probe descriptor is
// closed at once, and since the file has no name it leaves no entry.
bool FileSystemHasUnnamedFiles(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

// A process killed in the middle of a save leaves the old file, and no temporary file where
// the file system offers unnamed ones.
TEST(AtomicFile, AKilledSaveLeavesTheOldFileAndNothingElse) {
    TempDir dir;
    const std::string path = dir.file("doc.xml");
    WriteText(path, "old");
    // Runs once for an existing target and once for one that does not exist yet.
    for (const std::string& target : {path, dir.file("new.xml")}) {
        // SIGKILL in the child cuts the save short, so no cleanup inside WriteFileAtomically can
        // run. The parent then inspects what is left on disk.
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            WriteFileAtomically(target, [](FILE* fp) {
                // One MiB is flushed before the kill, so the interruption comes after real data
                // has reached the temporary file.
                std::fputs(std::string(1 << 20, 'x').c_str(), fp);
                std::fflush(fp);
                std::raise(SIGKILL);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    EXPECT_EQ(ReadText(path), "old");
    // Where unnamed files are unsupported, a named temporary may remain, so the exact listing is
    // checked only where they exist.
    if (FileSystemHasUnnamedFiles(dir.path().string())) {
        EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"doc.xml"});
    }
}

} // namespace
