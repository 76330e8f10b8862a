#include "haccp/haccpbase.h"

#include "haccp/recordline.h"
#include "util/readfile.h"
#include "util/scan.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Names are tried in this order; the first one the text after the key begins with wins.
const std::string_view kHaccpTerminationNames[9] = {"time",         "deltaT",       "cook & hold",
                                                    "core probe 1", "core probe 2", "injection",
                                                    "pause",        "rack timing",  "preheating"};
const std::string_view kHaccpModeNames[4] = {"none", "hot air", "combi", "steam"};
const std::string_view kHaccpEndNames[4] = {"Stopped", "Finished", "Stopped by user",
                                            "Stopped by error"};
const std::string_view kHaccpMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

namespace {

// Files are read in blocks of this size; a line piece never straddles the refill because the
// unread tail (shorter than one piece) is moved to the front first.
constexpr size_t kBlockSize = 256 * 1024;

constexpr std::string_view kReportHeader = "HACCP data report";
constexpr std::string_view kDatePrefix = "Date:";
constexpr std::string_view kTimePrefix = "Time:";
constexpr std::string_view kProgramPrefix = "Program name:";
constexpr std::string_view kEnergyPrefix = "Energy consumption:";
constexpr std::string_view kVerdaroPrefix = "Cooking in Verdaro:";
constexpr std::string_view kTerminationKey = "Termination by=";

// A UTF-8 byte-order mark, which some editors put at the start of a text file they save.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The length of the byte-order mark at the start of [data, data + size), or 0.
size_t ByteOrderMarkSize(const char* data, size_t size) {
    return std::string_view(data, size).starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

bool IsScanSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool StartsWith(const char* p, const char* end, std::string_view prefix) {
    return size_t(end - p) >= prefix.size() && std::memcmp(p, prefix.data(), prefix.size()) == 0;
}

// The first CR or LF in [p, end), or end.
const char* FindLineBreak(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; end - p >= 16; p += 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, lf), _mm_cmpeq_epi8(chunk, cr))));
        if (mask != 0) {
            return p + std::countr_zero(mask);
        }
    }
#endif
    while (p < end && *p != '\n' && *p != '\r') {
        ++p;
    }
    return p;
}

// The text after the first occurrence of `key` in `text`, or null when the key is absent.
const char* AfterKey(std::string_view text, std::string_view key) {
    size_t at = text.find(key);
    return at == std::string_view::npos ? nullptr : text.data() + at + key.size();
}

// Index of the first name that the text at p begins with, or -1.
template <size_t N>
int MatchPrefix(const char* p, const char* end, const std::string_view (&names)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (StartsWith(p, end, names[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ReadYesNo(std::string_view text, std::string_view key, uint8_t& value, bool& present) {
    const char* end = text.data() + text.size();
    if (const char* p = AfterKey(text, key)) {
        if (StartsWith(p, end, "yes")) {
            value = 1;
            present = true;
        } else if (StartsWith(p, end, "no")) {
            value = 0;
            present = true;
        }
    }
}

void ReadFloatKey(std::string_view text, std::string_view key, float& value, bool& present) {
    if (const char* p = AfterKey(text, key)) {
        present = ScanFloat(p, text.data() + text.size(), value) != nullptr;
    }
}

void ReadIntKey(std::string_view text, std::string_view key, int& value, bool& present) {
    if (const char* p = AfterKey(text, key)) {
        present = ScanInt(p, text.data() + text.size(), value) != nullptr;
    }
}

// A set-values record text; false when it names no known termination.
bool ReadSetValues(std::string_view text, SHaccpSetValues& v) {
    const char* end = text.data() + text.size();
    const char* p = AfterKey(text, kTerminationKey);
    if (p == nullptr) {
        return false;
    }
    int termination = MatchPrefix(p, end, kHaccpTerminationNames);
    if (termination < 0) {
        return false;
    }
    v.termination = static_cast<uint8_t>(termination);
    v.hasTermination = true;

    if ((p = AfterKey(text, "Mode=")) != nullptr) {
        int mode = MatchPrefix(p, end, kHaccpModeNames);
        if (mode >= 0) {
            v.mode = static_cast<uint8_t>(mode);
            v.hasMode = true;
        }
    }
    ReadIntKey(text, "Humidity=", v.humidity, v.hasHumidity);
    ReadFloatKey(text, "Chamber temp=", v.chamberTemp, v.hasChamberTemp);
    if ((p = AfterKey(text, "Time=")) != nullptr) {
        int h = 0, m = 0, s = 0;
        if (ScanHaccpClock(p, end, h, m, s) == 3) {
            v.duration = HaccpClockSeconds(h, m, s);
            v.hasDuration = true;
        }
    }
    ReadFloatKey(text, "Core probe 1=", v.coreTemp, v.hasCoreTemp);
    ReadFloatKey(text, "DeltaT=", v.deltaT, v.hasDeltaT);
    int fan = 0;
    ReadIntKey(text, "Fan speed=", fan, v.hasFanSpeed);
    if (v.hasFanSpeed) {
        v.fanSpeed = static_cast<uint8_t>(fan);
    }
    ReadYesNo(text, "Flap=", v.flap, v.hasFlap);
    ReadYesNo(text, "E/2=", v.halfEnergy, v.hasHalfEnergy);
    return true;
}

} // namespace

// Where the reader stands: 0 waiting for a report header, 1 waiting for "Date:", 2 waiting
// for "Time:", 3 waiting for "Program name:", 4 reading records. The header values wait here
// until the program name completes the header.
struct CHaccpBase::SReadState {
    int step = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

CHaccpBase::~CHaccpBase() = default;

void CHaccpBase::ReadFile(const std::string& path) {
    TryReadFile(path);
}

bool CHaccpBase::TryReadFile(const std::string& path) {
    m_error.clear();
    int file = OpenRegularFile(path, m_error);
    if (file < 0) {
        return false;
    }
    auto buffer = std::make_unique_for_overwrite<char[]>(kBlockSize);
    SReadState state;
    size_t held = 0;
    bool ok = true;
    bool first = true;
    for (;;) {
        // Blocks are filled completely unless the file ends, so that lines are cut the same
        // way whatever sizes the system's reads return.
        size_t wanted = kBlockSize - held;
        size_t got = 0;
        long long n = 0;
        while (got < wanted &&
               (n = ReadFileBytes(file, buffer.get() + held + got, wanted - got)) > 0) {
            got += size_t(n);
        }
        held += got;
        bool atEnd = got < wanted;
        if (n < 0) {
            m_error = SystemErrorText(errno);
            ok = false;
        }
        const size_t mark = first ? ByteOrderMarkSize(buffer.get(), held) : 0;
        first = false;
        size_t used = mark + ReadBlock(state, buffer.get() + mark, held - mark, atEnd);
        if (atEnd) {
            break;
        }
        held -= used;
        std::memmove(buffer.get(), buffer.get() + used, held);
    }
    CloseFile(file);
    return ok;
}

void CHaccpBase::ReadMemory(const char* data, size_t size) {
    SReadState state;
    if (data != nullptr) {
        const size_t mark = ByteOrderMarkSize(data, size);
        ReadBlock(state, data + mark, size - mark, true);
    }
}

size_t CHaccpBase::ReadBlock(SReadState& state, const char* data, size_t size, bool atEnd) {
    const char* p = data;
    const char* end = data + size;
    while (p < end) {
        size_t limit = std::min(size_t(end - p), kMaxLine);
        const char* stop = p + limit;
        // The line's text ends at its first CR or LF (every other byte, NUL included, is
        // text); the piece read goes on to the LF, or to the length limit.
        const char* lineEnd = FindLineBreak(p, stop);
        const char* lf = nullptr;
        if (lineEnd < stop) {
            if (*lineEnd == '\n') {
                lf = lineEnd;
            } else if (lineEnd + 1 < stop && lineEnd[1] == '\n') {
                lf = lineEnd + 1;
            } else {
                lf = static_cast<const char*>(std::memchr(lineEnd, '\n', size_t(stop - lineEnd)));
            }
        }
        const char* pieceEnd;
        if (lf != nullptr) {
            pieceEnd = lf + 1;
        } else if (limit == kMaxLine || atEnd) {
            pieceEnd = stop;
        } else {
            break;
        }
        ReadLine(state, std::string_view(p, size_t(lineEnd - p)));
        p = pieceEnd;
    }
    return size_t(p - data);
}

void CHaccpBase::ReadLine(SReadState& state, std::string_view line) {
    // A header line restarts the header sequence in every state.
    if (line == kReportHeader) {
        state.step = 1;
        return;
    }
    const char* p = line.data();
    const char* end = p + line.size();
    switch (state.step) {
    case 0:
        return;
    case 1: {
        if (!line.starts_with(kDatePrefix)) {
            return;
        }
        // "%s %d %d": a word, the day, the year.
        p += kDatePrefix.size();
        while (p < end && IsScanSpace(*p)) {
            ++p;
        }
        const char* word = p;
        while (p < end && !IsScanSpace(*p)) {
            ++p;
        }
        std::string_view month(word, size_t(p - word));
        int day = 0;
        int year = 0;
        if (month.empty() || (p = ScanInt(p, end, day)) == nullptr ||
            ScanInt(p, end, year) == nullptr) {
            state.step = 0;
            return;
        }
        for (int i = 0; i < 12; ++i) {
            if (month == kHaccpMonthNames[i]) {
                state.month = i + 1;
                state.day = day;
                state.year = year;
                state.step = 2;
                return;
            }
        }
        return;
    }
    case 2:
        if (line.starts_with(kTimePrefix)) {
            bool complete = ScanHaccpClock(p + kTimePrefix.size(), end, state.hour, state.minute,
                                           state.second) == 3;
            state.step = complete ? 3 : 0;
        }
        return;
    case 3:
        if (line.starts_with(kProgramPrefix)) {
            OnReportHeader(state.year, state.month, state.day, state.hour, state.minute,
                           state.second, line.substr(kProgramPrefix.size()));
            state.step = 4;
        }
        return;
    default: {
        // Most lines of a file are temperatures of one shape, read in one pass.
        int elapsed = 0;
        SHaccpTemperatures t;
        if (ReadUsualTemperatureLine(line, elapsed, t)) {
            OnTemperature(elapsed, t);
            return;
        }
        int h = 0, m = 0, s = 0;
        if (ScanHaccpClock(p, end, h, m, s) == 3) {
            ReadRecordLine(HaccpClockSeconds(h, m, s), line);
        } else if (line.starts_with(kEnergyPrefix)) {
            float kWh = 0.0f;
            if (ScanFloat(p + kEnergyPrefix.size(), end, kWh) != nullptr) {
                OnEnergy(kWh);
            }
        } else if (line.starts_with(kVerdaroPrefix)) {
            int percent = 0;
            if (ScanInt(p + kVerdaroPrefix.size(), end, percent) != nullptr) {
                OnVerdaroShare(percent);
            }
        }
        return;
    }
    }
}

void CHaccpBase::ReadRecordLine(int elapsed, std::string_view line) {
    std::string_view text;
    if (!HaccpRecordText(line, text)) {
        return;
    }
    SHaccpTemperatures t;
    if (ReadHaccpTemperatures(text, t)) {
        OnTemperature(elapsed, t);
        return;
    }
    if (text == "Door open") {
        OnDoor(elapsed, true);
        return;
    }
    if (text == "Door closed") {
        OnDoor(elapsed, false);
        return;
    }
    for (uint8_t kind = 0; kind < 4; ++kind) {
        if (text == kHaccpEndNames[kind]) {
            // No end text holds a set-values key, so the line is done.
            OnEnd(elapsed, kind);
            return;
        }
    }
    SHaccpSetValues values;
    if (ReadSetValues(text, values)) {
        OnSetValues(elapsed, values);
    }
}

void CHaccpBase::OnReportHeader(int, int, int, int, int, int, std::string_view) {}
void CHaccpBase::OnTemperature(int, const SHaccpTemperatures&) {}
void CHaccpBase::OnDoor(int, bool) {}
void CHaccpBase::OnEnd(int, uint8_t) {}
void CHaccpBase::OnSetValues(int, const SHaccpSetValues&) {}
void CHaccpBase::OnEnergy(float) {}
void CHaccpBase::OnVerdaroShare(int) {}
