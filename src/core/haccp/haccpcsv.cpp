/*
 * Writes HACCP report records as CSV text, passed to a sink that the caller supplies.
 * WriteHaccpCsv writes a header row. It then writes one row per record of each report: start,
 * program and elapsed clock, then the cells that WriteRecord picks by the record's dynamic type.
 * CCsvWriter gathers rows in one buffer and hands them to the sink in pieces. A sink that returns
 * false stops the writing at that point.
 */
#include "haccp/haccpcsv.h"

#include "haccp/haccpbase.h"
#include "haccp/instants.h"
#include "haccp/records.h"
#include "haccp/report.h"
#include "util/casefold.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

// Builds rows and hands them to the sink in pieces of about a quarter megabyte.
class CCsvWriter {
public:
    // Only a reference to the sink is kept, so the sink must outlive the writer.
    explicit CCsvWriter(const TCsvSink& sink) : m_sink(sink) {}

    void Field(std::string_view value) {
        // The first field of a row gets no separator; EndRow resets this flag for the next row.
        if (!m_rowStarted) {
            m_rowStarted = true;
        } else {
            m_buffer += ',';
        }
        if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
            m_buffer += value;
            return;
        }
        // A field holding a comma, quote, CR or LF is quoted and each quote is doubled, so a"b,c
        // becomes "a""b,c".
        m_buffer += '"';
        for (char c : value) {
            if (c == '"') {
                m_buffer += '"';
            }
            m_buffer += c;
        }
        m_buffer += '"';
    }
    void Float(float value) {
        char text[32];
        // std::to_chars writes the shortest text that reads back as the same float.
        auto result = std::to_chars(text, text + sizeof text, value);
        Field(std::string_view(text, size_t(result.ptr - text)));
    }
    void Int(int64_t value) { Field(std::to_string(value)); }
    void Empty(int count) {
        for (int i = 0; i < count; ++i) {
            Field({});
        }
    }
    // Ends the row; false when the sink refused the text.
    bool EndRow() {
        m_buffer += "\r\n";
        m_rowStarted = false;
        // The sink is called only once the buffer passes 256 KiB, and only right after a row end,
        // so pieces always end on row boundaries.
        return m_buffer.size() <= 256 * 1024 || Flush();
    }
    bool Flush() {
        // An empty buffer is never sent. The buffer is cleared even when the sink refuses it.
        const bool ok = m_buffer.empty() || m_sink(m_buffer);
        m_buffer.clear();
        return ok;
    }

private:
    const TCsvSink& m_sink;
    std::string m_buffer;
    bool m_rowStarted = false;
};

// h:mm:ss, with a sign for a negative time.
std::string Clock(int64_t seconds) {
    // The sign is taken off first so that the division and remainder work on a positive count,
    // e.g. -3725 gives "-1:02:05". Hours take as many digits as they need.
    const char* sign = seconds < 0 ? "-" : "";
    if (seconds < 0) {
        seconds = -seconds;
    }
    char text[48];
    std::snprintf(text, sizeof text, "%s%" PRId64 ":%02d:%02d", sign, seconds / 3600,
                  int(seconds / 60 % 60), int(seconds % 60));
    return text;
}

std::string IsoStart(const CHaccpReport* report) {
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", report->GetYear(),
                  report->GetMonth(), report->GetDay(), report->GetHour(), report->GetMinute(),
                  report->GetSecond());
    return text;
}

// The file's word for a value of a table, or empty outside the table.
template <size_t N> std::string_view NameOf(const std::string_view (&names)[N], uint8_t value) {
    // An out-of-table value, such as the termination default 255, gives an empty cell.
    return value < N ? names[value] : std::string_view();
}

constexpr int kTemperatureColumns = 3;
constexpr int kSetValueColumns = 10;

// Each known kind fills 14 cells: the kind, 3 temperature cells and 10 set-value cells. Together
// with Start, Program and Time, that matches the 17 header titles. A record of any other type adds
// no cells after Time.
void WriteRecord(CCsvWriter& csv, const CHaccpZaznam* record) {
    if (auto* t = dynamic_cast<const CHaccpZaznam_Teplota*>(record)) {
        // "Err" where the probe reported an error, empty where there was no probe.
        csv.Field("temperature");
        const SHaccpTemperatures readings = t->GetTemperatures();
        for (int k = 0; k < kTemperatureColumns; ++k) {
            if (readings.valid[k]) {
                csv.Float(readings.value[k]);
            } else {
                csv.Field(readings.error[k] ? "Err" : "");
            }
        }
        csv.Empty(kSetValueColumns);
    } else if (auto* d = dynamic_cast<const CHaccpZaznam_Dvere*>(record)) {
        csv.Field(d->GetOpen() ? "door open" : "door closed");
        csv.Empty(kTemperatureColumns + kSetValueColumns);
    } else if (auto* e = dynamic_cast<const CHaccpZaznam_Konec*>(record)) {
        csv.Field(NameOf(kHaccpEndNames, e->GetEndKind()));
        csv.Empty(kTemperatureColumns + kSetValueColumns);
    } else if (auto* s = dynamic_cast<const CHaccpZaznam_NastaveneHodnoty*>(record)) {
        csv.Field("set values");
        // Set-value rows leave the three temperature columns empty so that their values line up
        // under Termination and the columns after it.
        csv.Empty(kTemperatureColumns);
        csv.Field(NameOf(kHaccpTerminationNames, s->GetTermination()));
        csv.Field(NameOf(kHaccpModeNames, s->GetMode()));
        csv.Int(s->GetHumidity());
        csv.Field(Clock(s->GetDuration()));
        csv.Float(s->GetChamberTemp());
        csv.Float(s->GetCoreTemp());
        csv.Float(s->GetDeltaT());
        csv.Int(s->GetFanSpeed());
        csv.Field(s->GetFlap() ? "yes" : "no");
        csv.Field(s->GetHalfEnergy() ? "yes" : "no");
    }
}

} // namespace

bool WriteHaccpCsv(const std::vector<const CHaccpReport*>& reports, const TCsvSink& sink) {
    CCsvWriter csv(sink);
    for (const char* title :
         {"Start", "Program", "Time", "Kind", "Oven", "Core 1", "Core 2", "Termination", "Mode",
          "Humidity", "Duration", "Chamber T", "Core T 1", "Delta T", "Fan speed", "Flap", "E/2"}) {
        csv.Field(title);
    }
    if (!csv.EndRow()) {
        return false;
    }
    // Start and Program are worked out once per report and repeated on each of its rows.
    for (const CHaccpReport* report : reports) {
        // An impossible start date or time is no instant: its cell stays empty.
        const std::string start = HasValidStart(report) ? IsoStart(report) : std::string();
        // Bytes that are not UTF-8 become U+FFFD, so that the output is valid UTF-8.
        const std::string program = ValidUtf8(report->GetProgramName());
        for (int r = 0; r < report->GetRecordCount(); ++r) {
            const CHaccpZaznam* record = report->GetRecord(unsigned(r));
            csv.Field(start);
            csv.Field(program);
            csv.Field(Clock(record->GetTime()));
            WriteRecord(csv, record);
            if (!csv.EndRow()) {
                return false;
            }
        }
    }
    // The final Flush delivers the rows still in the buffer; its result is the function's result.
    return csv.Flush();
}
