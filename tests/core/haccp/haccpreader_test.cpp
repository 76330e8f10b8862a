// The line reader: which items a text yields, checked through a log of the reader's calls.

#include "haccp/haccpbase.h"
#include "haccpsample.h"
#include "testfiles.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

// Records every call of the reader as one line of text.
class CLogReader : public CHaccpBase {
public:
    // One line per callback, each starting with a letter code (H, T, D, E, S, N, V), so a whole
    // reading can be compared with a single string.
    std::string log;

protected:
    // The date and time fields use %d, so leading zeros vanish: a header time of 11:02:40 logs as
    // "11:2:40". The name is appended straight to the log, not through Add. That keeps names
    // longer than Add's 128-byte buffer whole and keeps embedded NUL bytes, which the long-line
    // and NUL tests depend on.
    void OnReportHeader(int year, int month, int day, int hour, int minute, int second,
                        std::string_view name) override {
        Add("H %d-%d-%d %d:%d:%d [", year, month, day, hour, minute, second);
        log.append(name);
        log += "]\n";
    }
    // Always logs three channels. A two-value line therefore ends in "-", because its third slot
    // is neither valid nor an error.
    void OnTemperature(int t, const SHaccpTemperatures& values) override {
        // "---" is shown as "-", "Err" as "E".
        Add("T %d", t);
        for (int channel = 0; channel < 3; ++channel) {
            AddValue(values.value[channel], values.valid[channel],
                     values.error[channel] ? 'E' : '-');
        }
        log += "\n";
    }
    void OnDoor(int t, bool open) override { Add("D %d %s\n", t, open ? "open" : "closed"); }
    // The kind is logged as a number; the tables below expect Stopped 0, Finished 1, Stopped by
    // user 2 and Stopped by error 3.
    void OnEnd(int t, uint8_t kind) override { Add("E %d %d\n", t, kind); }
    // Fields are logged in a fixed order: termination, mode, humidity, chamber temp, duration,
    // core temp, deltaT, fan speed, flap, half energy. So "S 0 4 3 _ ..." means termination 4 and
    // mode 3, with everything else absent.
    void OnSetValues(int t, const SHaccpSetValues& v) override {
        // A value the line lacked is shown as "_".
        Add("S %d", t);
        AddInt(v.termination, v.hasTermination);
        AddInt(v.mode, v.hasMode);
        AddInt(v.humidity, v.hasHumidity);
        AddValue(v.chamberTemp, v.hasChamberTemp, '_');
        AddInt(v.duration, v.hasDuration);
        AddValue(v.coreTemp, v.hasCoreTemp, '_');
        AddValue(v.deltaT, v.hasDeltaT, '_');
        AddInt(v.fanSpeed, v.hasFanSpeed);
        AddInt(v.flap, v.hasFlap);
        AddInt(v.halfEnergy, v.hasHalfEnergy);
        log += "\n";
    }
    // %g drops trailing zeros, so 1 kWh logs as "N 1" and 4.25 as "N 4.25".
    void OnEnergy(float kWh) override { Add("N %g\n", kWh); }
    // The share arrives as an int; the table below expects "12.9%" to log as "V 12".
    void OnVerdaroShare(int percent) override { Add("V %d\n", percent); }

private:
    // snprintf truncates anything past 127 characters, so only short fixed-format pieces go
    // through here.
    template <class... Args> void Add(const char* format, Args... args) {
        char text[128];
        std::snprintf(text, sizeof text, format, args...);
        log += text;
    }
    // A valid value prints with %g, so -3.5e1 logs as "-35". An invalid value prints the given
    // marker only if it is 0; any other leftover prints "?", which makes the expected string fail.
    void AddValue(float value, bool valid, char missing = '-') {
        if (valid) {
            Add(" %g", value);
        } else {
            // A value that is not valid must still be 0.
            Add(" %c", value == 0.0f ? missing : '?');
        }
    }
    // An absent field may hold 0 or 255 and still print "_"; any other value prints "?", exposing
    // stale data in a field reported as absent.
    void AddInt(int value, bool present) {
        if (present) {
            Add(" %d", value);
        } else {
            Add(" %s", value == 0 || value == 255 ? "_" : "?");
        }
    }
};

// A fresh reader per call means no parser state carries over between table cases; the whole text
// is handed over in one ReadMemory call.
std::string Read(const std::string& text) {
    CLogReader reader;
    reader.ReadMemory(text.data(), text.size());
    return reader.log;
}

// The four lines a header needs, in order: title, date, time, program name. The next constant is
// their log: month Mar becomes 3, and the time loses its leading zeros.
const std::string kHeader = "HACCP data report\nDate:Mar 14 2009\nTime:11:02:40\n"
                            "Program name:Roast\n";
const std::string kHeaderLog = "H 2009-3-14 11:2:40 [Roast]\n";

// Two reports from a sample with CR LF line ends. The second header starts a new report, and its
// records follow its own H line.
TEST(HaccpReader, ReadsTwoReportsWithCrLf) {
    const std::string file = kTwoHaccpReports;
    EXPECT_EQ(Read(file), "H 2009-3-14 11:2:40 [Roast pork]\n"
                          "S 0 3 2 60 180 _ 65 _ 3 0 0\n"
                          "T 10 25 8.5 -\n"
                          "D 2110 open\n"
                          "D 2140 closed\n"
                          "T 4800 179.8 65 -\n"
                          "E 4800 1\n"
                          "N 4.25\n"
                          "V 30\n"
                          "H 2009-3-14 14:0:0 [Bread]\n"
                          "S 0 0 1 _ 200 1500 _ _ 5 1 0\n"
                          "E 1500 2\n");
}

// Each text is read alone; an empty expected log means no callback fired at all. The cases show
// that a broken date or time line inside a header drops that header. Unrelated lines are skipped,
// and a header is delivered only once its program name line has been read.
TEST(HaccpReader, HeaderSequence) {
    struct Case {
        const char* name;
        std::string text;
        std::string log;
    } cases[] = {
        {"no header", "Date:Mar 14 2009\nTime:1:2:3\nProgram name:X\n0:00:01  Door open\n", ""},
        {"records and energy before any header are ignored",
         "0:00:01  Door open\nEnergy consumption:3kWh\n" + kHeader, kHeaderLog},
        {"second header restarts an unfinished one",
         "HACCP data report\nDate:Mar 14 2009\nTime:11:02:40\n" + kHeader + "0:00:05  Door open\n",
         kHeaderLog + "D 5 open\n"},
        {"full month name waits for another date",
         "HACCP data report\nDate:March 14 2009\nTime:1:2:3\nDate:Apr 2 2010\nTime:4:5:6\n"
         "Program name:P\n",
         "H 2010-4-2 4:5:6 [P]\n"},
        {"lower-case month is no month",
         "HACCP data report\nDate:mar 14 2009\nTime:1:2:3\nProgram name:P\n", ""},
        {"broken date drops the header",
         "HACCP data report\nDate:Mar 14\nDate:Mar 14 2009\nTime:1:2:3\nProgram name:P\n", ""},
        {"month glued to the day drops the header",
         "HACCP data report\nDate:Mar14 2009\nDate:Mar 14 2009\nTime:1:2:3\nProgram name:P\n", ""},
        {"broken time drops the header",
         "HACCP data report\nDate:Mar 14 2009\nTime:11:02\nTime:1:2:3\nProgram name:P\n", ""},
        {"blank before a time colon breaks it",
         "HACCP data report\nDate:Mar 14 2009\nTime:11 :02:03\nProgram name:P\n", ""},
        {"blanks before numbers are skipped",
         "HACCP data report\nDate:  Dec\t 1   1999 trailing\nTime: 7: 8: 9x\nProgram name: P \n",
         "H 1999-12-1 7:8:9 [ P ]\n"},
        {"other lines inside the header are skipped",
         "HACCP data report\nnoise\nDate:Jan 01 2020\nnoise\nTime:00:00:00\nnoise\n"
         "Program name:\n",
         "H 2020-1-1 0:0:0 []\n"},
        {"header with a trailing blank is not a header",
         "HACCP data report \nDate:Mar 14 2009\nTime:1:2:3\nProgram name:P\n", ""},
        {"byte-order mark at the start is skipped",
         "\xEF\xBB\xBF" + kHeader + "0:00:01  Door open\n",
         kHeaderLog + "D 1 open\n"},
        {"byte-order mark elsewhere is text",
         "\xEF\xBB\xBF\xEF\xBB\xBF" + kHeader + "\xEF\xBB\xBF" + kHeader + kHeader, kHeaderLog},
        {"impossible date and time are delivered as read",
         "HACCP data report\nDate:Feb 31 -5\nTime:99:-1:75\nProgram name:P\n",
         "H -5-2-31 99:-1:75 [P]\n"},
        {"program name keeps UTF-8 and blanks",
         "HACCP data report\nDate:Mar 14 2009\nTime:1:2:3\nProgram name:  Kn\xC3\xB6"
         "del  \n",
         "H 2009-3-14 1:2:3 [  Kn\xC3\xB6"
         "del  ]\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), c.log) << c.name;
    }
}

// Each line follows kHeader, because records before any header are ignored. Clock examples from
// the table: "26:00:00" gives 26*3600 = 93600, and "0:-1:70" gives 0 - 60 + 70 = 10, so the fields
// are summed without range checks.
TEST(HaccpReader, RecordLines) {
    const std::string deg = "\xC2\xB0"
                            "C";
    struct Case {
        std::string line;
        std::string log; // without the header
    } cases[] = {
        // Temperatures.
        {"0:00:10  ---" + deg + " 61.5" + deg + " Err" + deg, "T 10 - 61.5 E\n"},
        {"0:00:10  Err" + deg + " ---" + deg + " 7" + deg, "T 10 E - 7\n"},
        {"0:00:10  Err" + deg + " Err" + deg, "T 10 E E -\n"},
        {"0:00:10  1.5" + deg + " Err" + deg + " ---x" + deg, "T 10 1.5 E -\n"},
        {"0:00:10  Errx" + deg + " 2" + deg, "T 10 E 2 -\n"},
        {"0:00:10  25" + deg + " 8.5" + deg, "T 10 25 8.5 -\n"},
        {"0:00:10  -3.5e1" + deg + " +8." + deg + " .5" + deg, "T 10 -35 8 0.5\n"},
        {"0:00:10  25" + deg, ""},
        {"0:00:10  25" + deg + " abc" + deg, ""},
        {"0:00:10  25" + deg + "  ---" + deg, ""},
        {"0:00:10  25 C 8 C", ""},
        {"0:00:10 25" + deg + " 8.5" + deg, ""},
        // The record text starts after the line's first two blanks, wherever they are.
        {"  0:00:10  25" + deg + " 8" + deg, "T 10 0 8 -\n"},
        {"0:00:10      25" + deg + " 8" + deg + " 9" + deg + " 10" + deg, "T 10 25 8 9\n"},
        {"26:00:00  25" + deg + " 8" + deg, "T 93600 25 8 -\n"},
        {"0:-1:70  25" + deg + " 8" + deg, "T 10 25 8 -\n"},
        // Door and end.
        {"1:00:00  Door open", "D 3600 open\n"},
        {"1:00:00  Door closed", "D 3600 closed\n"},
        {"1:00:00  Door open ", ""},
        {"1:00:00  door open", ""},
        {"1:00:00  Stopped", "E 3600 0\n"},
        {"1:00:00  Finished", "E 3600 1\n"},
        {"1:00:00  Stopped by user", "E 3600 2\n"},
        {"1:00:00  Stopped by error", "E 3600 3\n"},
        {"1:00:00  Stopped by power", ""},
        {"1:00:00  ", ""},
        // Set values.
        {"0:00:00  Termination by=core probe 2 Mode=steam", "S 0 4 3 _ _ _ _ _ _ _ _\n"},
        {"0:00:00  Termination by=probe Mode=steam", ""},
        {"0:00:00  Mode=steam", ""},
        {"0:00:00  x Termination by=deltaT DeltaT=25" + deg + " Core probe 1=60.5" + deg,
         "S 0 1 _ _ _ _ 60.5 25 _ _ _\n"},
        {"0:00:00  Termination by=cook & hold Mode=plasma Humidity=x Time=1:30 Fan speed=258 "
         "Flap=maybe E/2=yes",
         "S 0 2 _ _ _ _ _ _ 2 _ 1\n"},
        {"0:00:00  Termination by=injection Time=2:00:30 Humidity= 85% Mode=none Flap=no",
         "S 0 5 0 85 _ 7230 _ _ _ 0 _\n"},
        {"0:00:00  Termination by=pause", "S 0 6 _ _ _ _ _ _ _ _ _\n"},
        {"0:00:00  Termination by=rack timing", "S 0 7 _ _ _ _ _ _ _ _ _\n"},
        {"0:00:00  Termination by=preheating Chamber temp=220" + deg,
         "S 0 8 _ _ 220 _ _ _ _ _ _\n"},
        {"0:00:00  Termination by=timer", "S 0 0 _ _ _ _ _ _ _ _ _\n"},
        // The first occurrence of a key counts.
        {"0:00:00  Termination by=time Fan speed=1 Fan speed=2", "S 0 0 _ _ _ _ _ _ 1 _ _\n"},
        // Energy and share.
        {"Energy consumption: 1.5kWh", "N 1.5\n"},
        {"Energy consumption:kWh", ""},
        {"Cooking in Verdaro:12.9%", "V 12\n"},
        {"Cooking in Verdaro:", ""},
        {" Energy consumption:1", ""},
        {"1:00  Door open", ""},
    };
    for (const Case& c : cases) {
        // The header's own log line is prefixed to each expected result.
        EXPECT_EQ(Read(kHeader + c.line + "\n"), kHeaderLog + c.log) << c.line;
    }
}

// Energy lines are not limited to one per report: each one after the header is delivered.
TEST(HaccpReader, LaterEnergyLinesAreDeliveredToo) {
    EXPECT_EQ(Read(kHeader + "Energy consumption:1kWh\nEnergy consumption:2kWh\n"),
              kHeaderLog + "N 1\nN 2\n");
}

// Lines up to 511 bytes with their line end are whole; longer ones arrive in 511-byte pieces.
TEST(HaccpReader, LongLinesArriveInPieces) {
    const std::string prefix = "Program name:";
    // 510 - 13 = 497 fill bytes, so "Program name:" plus the fill is exactly 510 bytes before the
    // line end.
    std::string name510(510 - prefix.size(), 'n');
    std::string header = "HACCP data report\nDate:Mar 14 2009\nTime:1:2:3\n";
    // 510 bytes and LF: whole; 510 bytes and CR LF: the CR ends the first piece, LF is empty.
    EXPECT_EQ(Read(header + prefix + name510 + "\n0:00:01  Door open\n"),
              "H 2009-3-14 1:2:3 [" + name510 + "]\nD 1 open\n");
    EXPECT_EQ(Read(header + prefix + name510 + "\r\n0:00:01  Door open\r\n"),
              "H 2009-3-14 1:2:3 [" + name510 + "]\nD 1 open\n");
    // 511 bytes of text: whole, its LF alone follows.
    EXPECT_EQ(Read(header + prefix + name510 + "m\n0:00:01  Door open\n"),
              "H 2009-3-14 1:2:3 [" + name510 + "m]\nD 1 open\n");
    // Longer: the bytes past 511 are a line of their own, here a record line.
    EXPECT_EQ(Read(header + prefix + name510 + "m0:00:02  Door open\n"),
              "H 2009-3-14 1:2:3 [" + name510 + "m]\nD 2 open\n");
}

// A lone CR does not end a line; it cuts the line there, so the CR-only text is a single line
// whose text after its first CR is dropped, and it yields nothing. A NUL inside "Door open" makes
// it no longer match, so only the second door line is logged. A final line without a line end is
// still read.
TEST(HaccpReader, OddBytesAndLineEnds) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string text;
        std::string log;
    } cases[] = {
        {"CR-only line ends make one line",
         "HACCP data report\rDate:Mar 14 2009\rTime:1:2:3\r"
         "Program name:P\r0:00:01  Door open\r",
         ""},
        {"NUL is an ordinary byte",
         kHeader + "0:00:01  Door open\0\n0:00:02  Door closed\n"s +
             "HACCP data report\nDate:Mar 14 2009\nTime:1:2:3\nProgram name:A\0B\n"s,
         kHeaderLog + "D 2 closed\nH 2009-3-14 1:2:3 [A\0B]\n"s},
        {"text after a CR is dropped", kHeader + "0:00:01  Door open\rjunk\n",
         kHeaderLog + "D 1 open\n"},
        {"last line without line end", kHeader + "0:00:01  Door closed",
         kHeaderLog + "D 1 closed\n"},
        {"truncated in the middle of a number", kHeader + "0:00:01  25.5\xC2", kHeaderLog},
        {"empty input", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.text), c.log) << c.name;
    }
}

// The 10 MiB run of 'x' arrives as many 511-byte pieces, none of them a record, and the line after
// it is still read. The random bytes are checked only for completing, both alone and after a
// header.
TEST(HaccpReader, HugeLineAndGarbageAreSurvived) {
    std::string huge = kHeader + std::string(10 * 1024 * 1024, 'x') + "\n0:00:01  Door open\n";
    EXPECT_EQ(Read(huge), kHeaderLog + "D 1 open\n");

    // A fixed seed makes a failing garbage run repeat exactly.
    std::mt19937 random(7);
    std::string garbage(1 << 20, '\0');
    for (char& c : garbage) {
        c = static_cast<char>(random());
    }
    Read(garbage);
    Read(kHeader + garbage);
}

// Reading a file in blocks gives the same calls as reading it from memory at once, also when
// pieces straddle the block boundaries.
TEST(HaccpReader, FileMatchesMemory) {
    // A fixed seed keeps the generated file, and so any failure, the same on every run.
    std::mt19937 random(11);
    const char* lines[] = {"HACCP data report",
                           "Date:Jun 30 2021",
                           "Time:23:59:59",
                           "Program name:Gulasch",
                           "0:10:00  180.5\xC2\xB0"
                           "C 50.1\xC2\xB0"
                           "C ---\xC2\xB0"
                           "C",
                           "0:10:30  Door open",
                           "1:00:00  Termination by=time Time=0:10:00",
                           "Energy consumption:2.5kWh"};
    // The file begins with a byte-order mark, which is skipped on both roads.
    std::string text = "\xEF\xBB\xBFHACCP data report\nDate:Jun 30 2021\nTime:23:59:59\n"
                       "Program name:First\n";
    // Builds about 900 KiB. Picks 0 to 7 add one of the eight sample lines; picks 8 and 9 add up
    // to 1499 copies of one letter, usually longer than 511 bytes and thus split into pieces.
    while (text.size() < 900 * 1024) {
        unsigned pick = random() % 10;
        if (pick < 8) {
            text += lines[pick];
        } else {
            text += std::string(random() % 1500, 'a' + char(random() % 26));
        }
        // Mixing LF and CR LF endings puts both line-end kinds across the block boundaries.
        text += random() % 2 ? "\r\n" : "\n";
    }
    TempDir dir;
    std::string path = dir.file("big.haccp");
    WriteText(path, text);
    CLogReader fromFile;
    EXPECT_TRUE(fromFile.TryReadFile(path));
    // Block-wise file reading must give exactly the log of reading the same text from memory in
    // one call.
    EXPECT_EQ(fromFile.log, Read(text));
    // 0:10:30 is 10*60 + 30 = 630 seconds, so this checks that a record line was actually decoded.
    EXPECT_NE(fromFile.log.find("D 630 open"), std::string::npos);
    // rfind from position 0 returns 0 only when the log starts with this header, which means the
    // leading byte-order mark was skipped on the file path too.
    EXPECT_EQ(fromFile.log.rfind("H 2021-6-30 23:59:59 [First]\n", 0), 0u);
}

// A missing path and a folder both make TryReadFile return false. ReadFile on a missing path
// returns normally, and none of these calls fires a callback.
TEST(HaccpReader, MissingFileReadsNothing) {
    TempDir dir;
    CLogReader reader;
    EXPECT_FALSE(reader.TryReadFile(dir.file("absent.haccp")));
    reader.ReadFile(dir.file("absent.haccp"));
    EXPECT_FALSE(reader.TryReadFile(dir.path().string())); // a folder
    EXPECT_EQ(reader.log, "");
}

} // namespace
