#include "cli/output.h"

#include "util/readfile.h"

#include <cerrno>

#if !defined(_WIN32)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// errno of the first failed write to standard output; 0 while all went well.
int g_outputError = 0;

void Remember(FILE* out, int error) {
    if (out == stdout && g_outputError == 0) {
        g_outputError = error != 0 ? error : EIO;
    }
}

} // namespace

bool WriteText(FILE* out, std::string_view text) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size()) {
        Remember(out, errno);
        return false;
    }
    return true;
}

bool FlushText(FILE* out) {
    errno = 0;
    if (std::fflush(out) != 0 || std::ferror(out)) {
        Remember(out, errno);
        return false;
    }
    return true;
}

bool FinishOutput(std::string& reason) {
    FlushText(stdout);
    if (g_outputError != 0) {
        reason = SystemErrorText(g_outputError);
        return false;
    }
    return true;
}

void TakeClosedStandardDescriptors() {
#if !defined(_WIN32)
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // Standard input and output get a descriptor that can only be read, so that every
            // write to standard output fails; standard error one that swallows what is written
            // (nobody is there to read it).
            int taken = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
            if (taken >= 0 && taken != fd) {
                ::dup2(taken, fd);
                ::close(taken);
            }
        }
    }
#endif
}
