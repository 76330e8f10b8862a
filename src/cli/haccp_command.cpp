// haccp show / csv / stats: read a HACCP record file into the document and print it.

#include "cli/commands.h"
#include "cli/jsonwriter.h"
#include "cli/output.h"
#include "haccp/haccp.h"
#include "haccp/instants.h"
#include "haccp/records.h"

#include <QFile>
#include <QString>
#include <array>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

// The document of this run. It lives until the process ends and is then left to the system:
// destroying millions of records one by one just before the exit would only cost time.
template <class Document> Document& DocumentOfThisRun() {
    static Document* document = new Document;
    return *document;
}

// Reads the file; prints an error and returns false when it cannot be read. A readable file
// without a single report is read (the commands print their empty result), but it is named on
// stderr, since it is most likely not a HACCP file.
bool ReadDocument(const QString& path, CHaccp& doc) {
    if (!doc.TryReadFile(QFile::encodeName(path).toStdString())) {
        PrintError(
            QStringLiteral("cannot read '%1': %2").arg(path, QString::fromUtf8(doc.LastError())));
        return false;
    }
    if (doc.GetReportCount() == 0) {
        PrintError(QStringLiteral("'%1' holds no HACCP reports").arg(path));
    }
    return true;
}

std::optional<int64_t> TryStartSeconds(const CHaccpReport* report) {
    if (!HasValidStart(report)) {
        return std::nullopt;
    }
    return StartSeconds(report);
}

// One probe's reading of a temperature record.
struct SProbeReading {
    const char* name;
    float value;
    bool valid;
    bool error;
};

std::array<SProbeReading, 3> ProbeReadings(const CHaccpZaznam_Teplota& t) {
    return {{{"oven", t.GetOvenTemp(), t.IsOvenValid(), t.IsOvenError()},
             {"core1", t.GetCore1Temp(), t.IsCore1Valid(), t.IsCore1Error()},
             {"core2", t.GetCore2Temp(), t.IsCore2Valid(), t.IsCore2Error()}}};
}

void WriteRecord(JsonWriter& json, const CHaccpZaznam* record) {
    json.BeginObject();
    json.Key("t");
    json.Int(record->GetTime());
    json.Key("kind");
    if (auto* t = dynamic_cast<const CHaccpZaznam_Teplota*>(record)) {
        // A value that is not valid is null; its error flag tells "Err" from "---".
        json.String("temperature");
        const auto readings = ProbeReadings(*t);
        for (const SProbeReading& reading : readings) {
            json.Key(reading.name);
            if (reading.valid) {
                json.Float(reading.value);
            } else {
                json.Null();
            }
        }
        for (const SProbeReading& reading : readings) {
            json.Key(std::string(reading.name) + "Error");
            json.Bool(reading.error);
        }
    } else if (auto* d = dynamic_cast<const CHaccpZaznam_Dvere*>(record)) {
        json.String("door");
        json.Key("open");
        json.Bool(d->GetOpen() != 0);
    } else if (auto* e = dynamic_cast<const CHaccpZaznam_Konec*>(record)) {
        json.String("end");
        json.Key("end");
        json.Int(e->GetEndKind());
    } else if (auto* s = dynamic_cast<const CHaccpZaznam_NastaveneHodnoty*>(record)) {
        json.String("setValues");
        json.Key("termination");
        json.Int(s->GetTermination());
        json.Key("mode");
        json.Int(s->GetMode());
        json.Key("humidity");
        json.Int(s->GetHumidity());
        json.Key("duration");
        json.Int(s->GetDuration());
        json.Key("chamberT");
        json.Float(s->GetChamberTemp());
        json.Key("coreT1");
        json.Float(s->GetCoreTemp());
        json.Key("deltaT");
        json.Float(s->GetDeltaT());
        json.Key("fanSpeed");
        json.Int(s->GetFanSpeed());
        json.Key("flap");
        json.Int(s->GetFlap());
        json.Key("e2");
        json.Int(s->GetHalfEnergy());
    }
    json.EndObject();
}

int Show(const QString& path) {
    CHaccp& doc = DocumentOfThisRun<CHaccp>();
    if (!ReadDocument(path, doc)) {
        return 1;
    }
    JsonWriter json(stdout);
    json.BeginObject();
    json.Key("reports");
    json.BeginArray();
    for (int i = 0; i < doc.GetReportCount(); ++i) {
        const CHaccpReport* report = doc.GetReport(i);
        json.BeginObject();
        json.Key("year");
        json.Int(report->GetYear());
        json.Key("month");
        json.Int(report->GetMonth());
        json.Key("day");
        json.Int(report->GetDay());
        json.Key("hour");
        json.Int(report->GetHour());
        json.Key("minute");
        json.Int(report->GetMinute());
        json.Key("second");
        json.Int(report->GetSecond());
        json.Key("program");
        json.String(report->GetProgramName());
        json.Key("energy");
        json.Float(report->GetEnergy());
        json.Key("verdaro");
        json.Int(report->GetVerdaroShare());
        json.Key("startSeconds");
        const std::optional<int64_t> start = TryStartSeconds(report);
        if (start) {
            json.Int(*start);
        } else {
            json.Null();
        }
        // False when the date or time the file gives is no calendar date or time of day.
        json.Key("dateValid");
        json.Bool(start.has_value());
        json.Key("records");
        json.BeginArray();
        for (int r = 0; r < report->GetRecordCount(); ++r) {
            WriteRecord(json, report->GetRecord(r));
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    json.Finish();
    return 0;
}

// CSV output: RFC 4180 rows (CR LF, fields quoted when they hold a comma, quote or line
// break), UTF-8.
class CsvWriter {
public:
    explicit CsvWriter(FILE* out) : m_out(out) {}
    ~CsvWriter() { Flush(); }

    void Field(std::string_view value) {
        if (!m_rowStarted) {
            m_rowStarted = true;
        } else {
            m_buffer += ',';
        }
        if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
            m_buffer += value;
            return;
        }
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
        auto result = std::to_chars(text, text + sizeof text, value);
        Field(std::string_view(text, size_t(result.ptr - text)));
    }
    void Int(int64_t value) { Field(std::to_string(value)); }
    void Empty(int count) {
        for (int i = 0; i < count; ++i) {
            Field({});
        }
    }
    void EndRow() {
        m_buffer += "\r\n";
        m_rowStarted = false;
        if (m_buffer.size() > 256 * 1024) {
            Flush();
        }
    }
    bool Flush() {
        bool ok = WriteText(m_out, m_buffer);
        m_buffer.clear();
        return FlushText(m_out) && ok;
    }

private:
    FILE* m_out;
    std::string m_buffer;
    bool m_rowStarted = false;
};

// h:mm:ss, with a sign for a negative time.
std::string Clock(int64_t seconds) {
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
    return value < N ? names[value] : std::string_view();
}

constexpr int kTemperatureColumns = 3;
constexpr int kSetValueColumns = 10;

void WriteCsvRecord(CsvWriter& csv, const CHaccpZaznam* record) {
    if (auto* t = dynamic_cast<const CHaccpZaznam_Teplota*>(record)) {
        // "Err" where the probe reported an error, empty where there was no probe.
        csv.Field("temperature");
        for (const SProbeReading& reading : ProbeReadings(*t)) {
            if (reading.valid) {
                csv.Float(reading.value);
            } else {
                csv.Field(reading.error ? "Err" : "");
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
    csv.EndRow();
}

int Csv(const QString& path) {
    CHaccp& doc = DocumentOfThisRun<CHaccp>();
    if (!ReadDocument(path, doc)) {
        return 1;
    }
    CsvWriter csv(stdout);
    for (const char* title :
         {"Start", "Program", "Time", "Kind", "Oven", "Core 1", "Core 2", "Termination", "Mode",
          "Humidity", "Duration", "Chamber T", "Core T 1", "Delta T", "Fan speed", "Flap", "E/2"}) {
        csv.Field(title);
    }
    csv.EndRow();
    for (int i = 0; i < doc.GetReportCount(); ++i) {
        const CHaccpReport* report = doc.GetReport(i);
        // An impossible start date or time is no instant: its cell stays empty.
        const std::string start = HasValidStart(report) ? IsoStart(report) : std::string();
        // Bytes that are not UTF-8 become U+FFFD, so that the output is valid UTF-8.
        const std::string program = QString::fromUtf8(report->GetProgramName().data(),
                                                      qsizetype(report->GetProgramName().size()))
                                        .toStdString();
        for (int r = 0; r < report->GetRecordCount(); ++r) {
            const CHaccpZaznam* record = report->GetRecord(r);
            csv.Field(start);
            csv.Field(program);
            csv.Field(Clock(record->GetTime()));
            WriteCsvRecord(csv, record);
        }
    }
    csv.Flush();
    return 0;
}

// A document that also counts its records by kind while they are added, so that `stats` needs
// no second walk over millions of records.
class CCountingHaccp : public CHaccp {
public:
    int64_t temperature = 0, door = 0, end = 0, setValues = 0;

protected:
    // A record is added only to a report; the reader delivers none before the first.
    void OnTemperature(int elapsed, const SHaccpTemperatures& temperatures) override {
        CHaccp::OnTemperature(elapsed, temperatures);
        temperature += GetReportCount() > 0 ? 1 : 0;
    }
    void OnDoor(int elapsed, bool open) override {
        CHaccp::OnDoor(elapsed, open);
        door += GetReportCount() > 0 ? 1 : 0;
    }
    void OnEnd(int elapsed, uint8_t kind) override {
        CHaccp::OnEnd(elapsed, kind);
        end += GetReportCount() > 0 ? 1 : 0;
    }
    void OnSetValues(int elapsed, const SHaccpSetValues& values) override {
        CHaccp::OnSetValues(elapsed, values);
        setValues += GetReportCount() > 0 ? 1 : 0;
    }
};

int Stats(const QString& path) {
    CCountingHaccp& doc = DocumentOfThisRun<CCountingHaccp>();
    if (!ReadDocument(path, doc)) {
        return 1;
    }
    char line[200];
    std::snprintf(line, sizeof line,
                  "reports: %d, temperature: %" PRId64 ", door: %" PRId64 ", end: %" PRId64
                  ", setValues: %" PRId64 "\n",
                  doc.GetReportCount(), doc.temperature, doc.door, doc.end, doc.setValues);
    WriteText(stdout, line);
    return 0;
}

} // namespace

SCliGroup HaccpCommands() {
    const auto takesOneFile = [](const char* command) {
        return QStringLiteral("'haccp %1' takes one file").arg(QLatin1String(command));
    };
    return {
        QStringLiteral("haccp"),
        QString(),
        QStringLiteral("zentro-cli --help"),
        {
            {QStringLiteral("show"),
             {QCommandLineOption(QStringLiteral("json"))},
             1,
             takesOneFile("show"),
             [](const SCliArgs& args) {
                 if (!args.IsSet(QStringLiteral("json"))) {
                     PrintError(QStringLiteral("'haccp show' prints JSON only; add --json"));
                     return kUsageError;
                 }
                 return Show(args.operands[0]);
             }},
            {QStringLiteral("csv"),
             {},
             1,
             takesOneFile("csv"),
             [](const SCliArgs& args) { return Csv(args.operands[0]); }},
            {QStringLiteral("stats"),
             {},
             1,
             takesOneFile("stats"),
             [](const SCliArgs& args) { return Stats(args.operands[0]); }},
        },
    };
}
