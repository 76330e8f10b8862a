#pragma once

// The reader of HACCP record files: an event-driven line parser. It walks the text of a file
// and calls one virtual operation per item it recognises (report header, temperatures, door,
// end, set values, energy, Verdaro share); a derived class builds whatever it needs from them.
// The file is opened read-only and never written.

#include "haccp/recordline.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The values of one set-values record line, each with a flag telling whether the line held it.
struct SHaccpSetValues {
    uint8_t termination = 255; // end kind 0..8 (END_TIME .. END_PREHEATING)
    uint8_t mode = 0;          // 0 none, 1 hot air, 2 combi, 3 steam
    int humidity = 0;          // per cent
    float chamberTemp = 0.0f;  // deg C
    int duration = 0;          // seconds
    float coreTemp = 0.0f;     // deg C
    float deltaT = 0.0f;       // deg C
    uint8_t fanSpeed = 0;      // low eight bits of the value read
    uint8_t flap = 0;          // 1 yes, 0 no
    uint8_t halfEnergy = 0;    // 1 yes, 0 no

    bool hasTermination = false;
    bool hasMode = false;
    bool hasHumidity = false;
    bool hasChamberTemp = false;
    bool hasDuration = false;
    bool hasCoreTemp = false;
    bool hasDeltaT = false;
    bool hasFanSpeed = false;
    bool hasFlap = false;
    bool hasHalfEnergy = false;
};

// The words of the file: termination kinds 0..8 ("Termination by="), modes 0..3 ("Mode="),
// end kinds 0..3 (the end record's text) and months 1..12 ("Date:", at index month - 1).
extern const std::string_view kHaccpTerminationNames[9];
extern const std::string_view kHaccpMonthNames[12];
extern const std::string_view kHaccpModeNames[4];
extern const std::string_view kHaccpEndNames[4];

class CHaccpBase {
public:
    // Longest line taken whole, in bytes with its line end; a longer line arrives in pieces.
    static constexpr size_t kMaxLine = 511;

    CHaccpBase() = default;
    virtual ~CHaccpBase();

    CHaccpBase(const CHaccpBase&) = delete;
    CHaccpBase& operator=(const CHaccpBase&) = delete;

    // Reads the whole file, calling the operations below. A UTF-8 byte-order mark at the start
    // of the file is skipped. A file that cannot be opened, or anything but a regular file (a
    // device, a FIFO, a folder), is ignored silently; a read error ends the reading at that
    // point.
    void ReadFile(const std::string& path);

    // Same as ReadFile, but returns false when the file cannot be opened, is not a regular
    // file, or a read fails (what was read before a read error has been delivered);
    // LastError() then says why.
    bool TryReadFile(const std::string& path);

    // Why the last ReadFile or TryReadFile failed ("No such file or directory", "not a regular
    // file", ...); empty after a complete read.
    const std::string& LastError() const { return m_error; }

    // Reads file contents held in memory, with the same rules as ReadFile.
    void ReadMemory(const char* data, size_t size);

protected:
    // One call per recognised item; the base implementations do nothing. Times are elapsed
    // seconds since the report's start; temperatures are deg C with a validity flag each and,
    // for a value that is not valid, whether the oven wrote "Err" rather than "---".
    virtual void OnReportHeader(int year, int month, int day, int hour, int minute, int second,
                                std::string_view programName);
    virtual void OnTemperature(int elapsed, const SHaccpTemperatures& temperatures);
    virtual void OnDoor(int elapsed, bool open);
    // kind: 0 "Stopped", 1 "Finished", 2 "Stopped by user", 3 "Stopped by error".
    virtual void OnEnd(int elapsed, uint8_t kind);
    virtual void OnSetValues(int elapsed, const SHaccpSetValues& values);
    virtual void OnEnergy(float kWh);
    virtual void OnVerdaroShare(int percent);

private:
    struct SReadState;

    // Delivers every complete line piece of [data, data + size); a piece is complete when it
    // ends in LF, has kMaxLine bytes, or `atEnd` says no more data follows. Returns the number
    // of bytes consumed.
    size_t ReadBlock(SReadState& state, const char* data, size_t size, bool atEnd);
    void ReadLine(SReadState& state, std::string_view line);
    void ReadRecordLine(int elapsed, std::string_view line);

    std::string m_error;
};
