// Times the phases of reading a HACCP record file, to see where `haccp stats` spends its time:
// the reader alone (no document), the reader building the document, and the document's
// destruction. Run it on a file from gen_haccp; each phase runs in a fresh process state only
// for the first round, so take the best of a few runs.
//
// Usage: haccp_phases FILE [ROUNDS=3] [reader]   (with "reader": the reader alone)

#include "haccp/haccp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

double Millis(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

// A reader that builds nothing.
class CNullReader : public CHaccpBase {};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: haccp_phases FILE [ROUNDS=3] [reader]\n");
        return 64;
    }
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
    const bool readerOnly = argc > 3 && std::string_view(argv[3]) == "reader";
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        CNullReader reader;
        reader.ReadFile(argv[1]);
        const double readOnly = Millis(start);
        if (readerOnly) {
            std::printf("reader only %6.1f ms\n", readOnly);
            continue;
        }

        start = std::chrono::steady_clock::now();
        auto doc = std::make_unique<CHaccp>();
        doc->ReadFile(argv[1]);
        const double build = Millis(start);

        start = std::chrono::steady_clock::now();
        doc.reset();
        const double destroy = Millis(start);
        std::printf("reader only %6.1f ms   document %6.1f ms   destruction %5.1f ms\n", readOnly,
                    build, destroy);
    }
    return 0;
}
