#include "util/readfile.h"

#include <cerrno>
#include <system_error>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr const char* kNotRegular = "not a regular file";

// Opens the file and returns its descriptor and size, or -1 with the reason.
int OpenRegular(const std::string& path, long long& size, std::string& reason) {
#if defined(_WIN32)
    int fd = ::_open(path.c_str(), _O_RDONLY | _O_BINARY);
    if (fd < 0) {
        reason = SystemErrorText(errno);
        return -1;
    }
    struct _stat64 st {};
    if (::_fstat64(fd, &st) != 0 || (st.st_mode & _S_IFMT) != _S_IFREG) {
        reason = (st.st_mode & _S_IFMT) == _S_IFDIR ? SystemErrorText(EISDIR) : kNotRegular;
        ::_close(fd);
        return -1;
    }
#else
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one. It is taken
    // off again once the descriptor is known to be a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = SystemErrorText(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        reason = SystemErrorText(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? SystemErrorText(EISDIR) : kNotRegular;
        ::close(fd);
        return -1;
    }
    int flags = ::fcntl(fd, F_GETFL);
    if (flags == -1 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == -1) {
        reason = SystemErrorText(errno);
        ::close(fd);
        return -1;
    }
#endif
    size = st.st_size;
    return fd;
}

} // namespace

std::string SystemErrorText(int error) {
    return std::generic_category().message(error);
}

std::string FileTooLargeText(size_t maxBytes) {
    constexpr size_t kMiB = size_t(1) << 20;
    return "the file is larger than " + (maxBytes >= kMiB && maxBytes % kMiB == 0
                                             ? std::to_string(maxBytes / kMiB) + " MiB"
                                             : std::to_string(maxBytes) + " bytes");
}

int OpenRegularFile(const std::string& path, std::string& reason) {
    long long size = 0;
    return OpenRegular(path, size, reason);
}

long long ReadFileBytes(int fd, char* buffer, size_t size) {
#if defined(_WIN32)
    return ::_read(fd, buffer, unsigned(size > 0x40000000 ? 0x40000000 : size));
#else
    ssize_t got;
    do {
        got = ::read(fd, buffer, size);
    } while (got < 0 && errno == EINTR);
    return got;
#endif
}

void CloseFile(int fd) {
#if defined(_WIN32)
    ::_close(fd);
#else
    ::close(fd);
#endif
}

bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& contents,
                     std::string& reason) {
    contents.clear();
    long long size = 0;
    int fd = OpenRegular(path, size, reason);
    if (fd < 0) {
        return false;
    }
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) {
        CloseFile(fd);
        reason = FileTooLargeText(maxBytes);
        return false;
    }
    // The size the file announces is only a first guess: it may grow or shrink while it is
    // read, so reading goes on to the end, but never beyond one byte past the limit.
    const size_t limit = maxBytes + 1;
    contents.resize(size_t(size) + 1);
    size_t held = 0;
    bool ok = true;
    while (held < limit) {
        if (held == contents.size()) {
            contents.resize(contents.size() * 2 < limit ? contents.size() * 2 : limit);
        }
        long long got = ReadFileBytes(fd, contents.data() + held, contents.size() - held);
        if (got < 0) {
            reason = SystemErrorText(errno);
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        held += size_t(got);
    }
    CloseFile(fd);
    contents.resize(ok ? held : 0);
    if (ok && held > maxBytes) {
        contents.clear();
        reason = FileTooLargeText(maxBytes);
        return false;
    }
    return ok;
}
