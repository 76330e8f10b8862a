// haccp show / csv / stats: read a HACCP record file into the document and print it (haccp
// pdf, which draws, is in haccp_pdf_command.cpp).

#include "cli/commands.h"
#include "cli/jsonwriter.h"
#include "cli/output.h"
#include "haccp/haccp.h"
#include "haccp/haccpcsv.h"
#include "haccp/instants.h"
#include "haccp/records.h"

#include <QFile>
#include <QString>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// The document of this run. It lives until the process ends and is then left to the system:
// destroying millions of records one by one just before the exit would only cost time.
template <class Document> Document& DocumentOfThisRun() {
    static Document* document = new Document;
    return *document;
}

// The keys of a temperature record's probes, in the order of SHaccpTemperatures.
constexpr const char* kProbeKeys[3] = {"oven", "core1", "core2"};

void WriteRecord(JsonWriter& json, const CHaccpZaznam* record) {
    json.BeginObject();
    json.Key("t");
    json.Int(record->GetTime());
    json.Key("kind");
    if (auto* t = dynamic_cast<const CHaccpZaznam_Teplota*>(record)) {
        // A value that is not valid is null; its error flag tells "Err" from "---".
        json.String("temperature");
        const SHaccpTemperatures readings = t->GetTemperatures();
        for (int k = 0; k < 3; ++k) {
            json.Key(kProbeKeys[k]);
            if (readings.valid[k]) {
                json.Float(readings.value[k]);
            } else {
                json.Null();
            }
        }
        for (int k = 0; k < 3; ++k) {
            json.Key(std::string(kProbeKeys[k]) + "Error");
            json.Bool(readings.error[k]);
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
    if (!ReadHaccpDocument(path, doc)) {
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

int Csv(const QString& path) {
    CHaccp& doc = DocumentOfThisRun<CHaccp>();
    if (!ReadHaccpDocument(path, doc)) {
        return 1;
    }
    WriteHaccpCsv(doc.AllReports(), [](std::string_view text) { return WriteText(stdout, text); });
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
    if (!ReadHaccpDocument(path, doc)) {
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

CHaccp& HaccpDocumentOfThisRun() {
    return DocumentOfThisRun<CHaccp>();
}

// A readable file without a single report is read (the commands print their empty result), but
// it is named on stderr, since it is most likely not a HACCP file.
bool ReadHaccpDocument(const QString& path, CHaccp& doc) {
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
#if defined(ZENTRO_CLI_PDF)
            HaccpPdfCommand(),
#endif
        },
    };
}
