#include "util/atomicfile.h"

#include "util/readfile.h"

#include <cerrno>
#include <random>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* kNotRegular = "not a regular file";
constexpr const char* kNotWritten = "the data could not be written";

// A hidden name beside the target for the new file before it replaces the target:
// ".NAME.XXXXXX", with NAME cut so that a target name of any allowed length still leaves room.
std::string TemporaryName(const std::string& name) {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 generator{std::random_device{}()};
    size_t cut = name.size() < 200 ? name.size() : 200;
    while (cut > 0 && cut < name.size() && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    std::string temp = "." + name.substr(0, cut) + ".";
    for (int i = 0; i < 6; ++i) {
        temp += kLetters[generator() % (sizeof kLetters - 1)];
    }
    return temp;
}

#if !defined(_WIN32)

// Links followed before giving up, as the system does when it resolves a path.
constexpr int kMaxLinks = 40;

// The file a save writes, once links are followed.
struct STarget {
    std::string folder; // "." for a name without a folder
    std::string name;   // the last component
    bool exists = false;
    struct stat st {};
};

bool ReadLink(const std::string& path, std::string& target, std::string& reason) {
    std::string buffer(256, '\0');
    for (;;) {
        ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) {
            reason = SystemErrorText(errno);
            return false;
        }
        if (size_t(length) < buffer.size()) {
            target.assign(buffer.data(), size_t(length));
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// Follows links from `path` to the file to write and checks that it is a regular file or
// missing.
bool ResolveTarget(const std::string& path, STarget& target, std::string& reason) {
    std::string current = path;
    for (int links = 0;; ++links) {
        if (::lstat(current.c_str(), &target.st) != 0) {
            if (errno != ENOENT) {
                reason = SystemErrorText(errno);
                return false;
            }
            target.exists = false;
            break;
        }
        if (!S_ISLNK(target.st.st_mode)) {
            if (!S_ISREG(target.st.st_mode)) {
                reason = S_ISDIR(target.st.st_mode) ? SystemErrorText(EISDIR) : kNotRegular;
                return false;
            }
            target.exists = true;
            break;
        }
        std::string link;
        if (links == kMaxLinks) {
            reason = SystemErrorText(ELOOP);
            return false;
        }
        if (!ReadLink(current, link, reason)) {
            return false;
        }
        if (link.empty() || link[0] != '/') {
            size_t slash = current.find_last_of('/');
            link = (slash == std::string::npos ? std::string(".") : current.substr(0, slash)) +
                   "/" + link;
        }
        current = link;
    }
    size_t slash = current.find_last_of('/');
    target.folder = slash == std::string::npos ? "." : slash == 0 ? "/" : current.substr(0, slash);
    target.name = slash == std::string::npos ? current : current.substr(slash + 1);
    if (target.name.empty()) {
        reason = SystemErrorText(EISDIR);
        return false;
    }
    return true;
}

// Opens a new file in the folder: without a name where the file system offers that (it then
// vanishes by itself when the process dies), otherwise under a hidden temporary name.
int CreateNewFile(int folder, const STarget& target, std::string& named, std::string& reason) {
#if defined(O_TMPFILE)
    // A nameless file is given its name through /proc, so it is only made when /proc is there.
    static const bool canName = ::access("/proc/self/fd", X_OK) == 0;
    if (canName) {
        int fd = ::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            return fd;
        }
        // Kernels or file systems without nameless files say so in one of these ways.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            reason = SystemErrorText(errno);
            return -1;
        }
    }
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName(target.name);
        int fd = ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            named = name;
            return fd;
        }
        if (errno != EEXIST) {
            reason = SystemErrorText(errno);
            return -1;
        }
    }
    reason = SystemErrorText(EEXIST);
    return -1;
}

// Gives the nameless file a name in the folder: the target's own when there is no target yet,
// otherwise a temporary one that the rename then moves over the target. Returns 0 or errno.
int NameNewFile(int fd, int folder, const STarget& target, std::string& named) {
    char self[64];
    std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
    auto link = [&](const std::string& name) {
        if (::linkat(AT_FDCWD, self, folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        int error = errno;
#if defined(AT_EMPTY_PATH)
        if (error != EEXIST && ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
            return 0;
        }
#endif
        return error;
    };
    if (!target.exists) {
        int error = link(target.name);
        if (error == 0) {
            named = target.name;
            return 0;
        }
        if (error != EEXIST) {
            return error;
        }
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName(target.name);
        int error = link(name);
        if (error == 0) {
            named = name;
            return 0;
        }
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

bool WriteInFolder(int folder, const STarget& target, const std::function<bool(FILE*)>& write,
                   std::string& reason) {
    // The name in the folder that refers to the new file; removed again when the save fails.
    std::string named;
    int fd = CreateNewFile(folder, target, named, reason);
    if (fd < 0) {
        return false;
    }
    if (target.exists) {
        // Owner and group first: changing them clears the set-id bits that the mode restores.
        if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0) {
            [[maybe_unused]] int groupOnly = ::fchown(fd, uid_t(-1), target.st.st_gid);
        }
        ::fchmod(fd, target.st.st_mode & 07777);
    }
    FILE* fp = ::fdopen(fd, "wb");
    if (fp == nullptr) {
        reason = SystemErrorText(errno);
        ::close(fd);
        if (!named.empty()) {
            ::unlinkat(folder, named.c_str(), 0);
        }
        return false;
    }

    // The first failure's reason; -1 for a failure the system gave no reason for.
    int error = 0;
    auto fail = [&error](int cause) {
        if (error == 0) {
            error = cause != 0 ? cause : -1;
        }
    };
    errno = 0;
    if (!write(fp)) {
        fail(errno);
    }
    if (std::fflush(fp) != 0) {
        fail(errno);
    }
    if (std::ferror(fp)) {
        fail(EIO);
    }
    if (error == 0 && ::fsync(fd) != 0) {
        fail(errno);
    }
    if (error == 0 && named.empty()) {
        if (int linkError = NameNewFile(fd, folder, target, named)) {
            fail(linkError);
        }
    }
    if (std::fclose(fp) != 0) {
        fail(errno);
    }
    if (error == 0 && named != target.name &&
        ::renameat(folder, named.c_str(), folder, target.name.c_str()) != 0) {
        fail(errno);
    }
    if (error != 0) {
        if (!named.empty()) {
            ::unlinkat(folder, named.c_str(), 0);
        }
        reason = error > 0 ? SystemErrorText(error) : kNotWritten;
        return false;
    }
    return true;
}

bool Save(const std::string& path, const std::function<bool(FILE*)>& write, std::string& reason) {
    STarget target;
    if (!ResolveTarget(path, target, reason)) {
        return false;
    }
    int folder = ::open(target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        reason = SystemErrorText(errno);
        return false;
    }
    bool saved = WriteInFolder(folder, target, write, reason);
    if (saved) {
        // The rename is made; flushing the folder makes it last through a power cut. A file
        // system that cannot flush folders does not undo it, so the result is not checked.
        ::fsync(folder);
    }
    ::close(folder);
    return saved;
}

#else

// Windows: no links are followed; the temporary file is replaced over the target.
bool Save(const std::string& path, const std::function<bool(FILE*)>& write, std::string& reason) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        reason = SystemErrorText(EISDIR);
        return false;
    }
    size_t slash = path.find_last_of("/\\");
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string temp = folder + TemporaryName(name);
    FILE* fp = std::fopen(temp.c_str(), "wbx");
    if (fp == nullptr) {
        reason = SystemErrorText(errno);
        return false;
    }
    errno = 0;
    bool ok = write(fp);
    int error = ok ? 0 : (errno != 0 ? errno : -1);
    if (std::fflush(fp) != 0 && error == 0) {
        error = errno;
    }
    if (std::ferror(fp) && error == 0) {
        error = EIO;
    }
    if (error == 0 && _commit(_fileno(fp)) != 0) {
        error = errno;
    }
    if (std::fclose(fp) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && MoveFileExA(temp.c_str(), path.c_str(),
                                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) == 0) {
        error = EACCES;
    }
    if (error != 0) {
        std::remove(temp.c_str());
        reason = error > 0 ? SystemErrorText(error) : kNotWritten;
        return false;
    }
    return true;
}

#endif

} // namespace

bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write,
                         std::string* reason) {
    std::string why;
    bool saved = !path.empty() && Save(path, write, why);
    if (reason != nullptr) {
        *reason = saved ? std::string() : (why.empty() ? SystemErrorText(ENOENT) : why);
    }
    return saved;
}
