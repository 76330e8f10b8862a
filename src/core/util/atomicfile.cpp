#include "util/atomicfile.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#if !defined(_WIN32)
// mkstemp creates the file with mode 0600; a document should keep the mode of the file it
// replaces, or get the usual mode for a new file.
void CopyModeOrDefault(int fd, const std::string& target) {
    struct stat st {};
    mode_t mode;
    if (::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
}
#endif

} // namespace

bool WriteFileAtomically(const std::string& path, const std::function<bool(FILE*)>& write) {
    if (path.empty()) {
        return false;
    }
    std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    std::string pattern = (folder.empty() ? std::filesystem::path(".") : folder).string() + "/." +
                          target.filename().string() + ".XXXXXX";

#if defined(_WIN32)
    std::string temp = pattern;
    if (_mktemp_s(temp.data(), temp.size() + 1) != 0) {
        return false;
    }
    FILE* fp = std::fopen(temp.c_str(), "wx");
    if (fp == nullptr) {
        return false;
    }
#else
    std::string temp = pattern;
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    CopyModeOrDefault(fd, path);
    FILE* fp = ::fdopen(fd, "wb");
    if (fp == nullptr) {
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
#endif

    bool ok = write(fp);
    ok = (std::fflush(fp) == 0) && ok;
    ok = !std::ferror(fp) && ok;
#if !defined(_WIN32)
    ok = ok && ::fsync(::fileno(fp)) == 0;
#endif
    ok = (std::fclose(fp) == 0) && ok;

    if (ok) {
#if defined(_WIN32)
        ok = MoveFileExA(temp.c_str(), path.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
        ok = ::rename(temp.c_str(), path.c_str()) == 0;
#endif
    }
    if (!ok) {
        std::remove(temp.c_str());
    }
    return ok;
}
