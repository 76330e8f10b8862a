// zentro-cli programs: show, normalize and count the contents of program files.

#include "cli/commands.h"
#include "cli/jsonwriter.h"
#include "cli/output.h"
#include "model/document.h"
#include "model/programsearch.h"

#include <QFile>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Usage text of the programs group, handed to the command table in ProgramsCommands.
const char* kProgramsUsage =
    "Usage: zentro-cli programs COMMAND ARGS...\n"
    "\n"
    "  show FILE [--json]   print the program document as an indented tree, or as one JSON\n"
    "                       object\n"
    "  normalize IN OUT     load IN and save it as OUT in the program file layout\n"
    "  stats FILE           print the numbers of categories (the root included), programs,\n"
    "                       steps, bar graphs and pictograms\n"
    "  find FILE QUERY [--categories] [--programs] [--rack-timing] [--json]\n"
    "                       list the categories and programs whose names, read from the\n"
    "                       start of a word, begin with QUERY (letter case ignored), in the\n"
    "                       editor's find order: one 'PATH<TAB>KIND' line each, or a JSON\n"
    "                       array; no kind option means all kinds\n"
    "\n"
    "Exit status: the load result (0 loaded, 1 unreadable, 2 not a program file, 3 wrong\n"
    "version), 4 when saving fails, 64 for a command line error, 74 when the output cannot\n"
    "be written.\n";

// Loads the file; reports a refusal on stderr with its reason. Returns the load result code.
int Load(CProgramNodes& document, const QString& file) {
    // QFile::encodeName turns the path into the local 8-bit file name encoding, so names outside
    // ASCII reach the file system in the form it expects.
    int code = document.LoadFromFile(QFile::encodeName(file).toStdString());
    QString what;
    switch (code) {
    case LOAD_OK:
        return code;
    case LOAD_UNREADABLE:
        what = QStringLiteral("cannot be read as an XML file");
        break;
    case LOAD_NOT_PROGRAMS:
        what = QStringLiteral("not a program file");
        break;
    case LOAD_WRONG_VERSION:
        what = QStringLiteral("unsupported program file version");
        break;
    // A code this switch does not know still gets a message, with the number included, and is
    // returned as the exit status.
    default:
        what = QStringLiteral("cannot be loaded (code %1)").arg(code);
        break;
    }
    // The loader's reason is added only when it is not empty. For example, "a.pms: not a program
    // file: <reason>" becomes just "a.pms: not a program file" when there is no reason.
    const QString reason = QString::fromUtf8(document.LastError());
    PrintError(QStringLiteral("%1: %2").arg(
        file, reason.isEmpty() ? what : what + QStringLiteral(": ") + reason));
    return code;
}

using PictogramIndex = std::unordered_map<const CPictogram*, int>;

// Maps each pictogram to its position in the document's list, so programs can name their pictogram
// by number. A program whose pointer is not in the map gets null in JSON and no tag in the text
// form. If the same pointer appears twice, emplace keeps the first index.
PictogramIndex IndexPictograms(const CPictograms& pictograms) {
    PictogramIndex index;
    for (int i = 0; i < pictograms.Count(); ++i) {
        index.emplace(pictograms.Item(i), i);
    }
    return index;
}

// Returns "none" when there is no image; otherwise "png" or "raw", depending on the
// representation.
const char* PictogramFormat(const CPictogram& pictogram) {
    if (!pictogram.HasImage()) {
        return "none";
    }
    return pictogram.GetRepresentation() == PICTOGRAM_PNG ? "png" : "raw";
}

// JSON output.

void WriteBarGraf(JsonWriter& json, const CPodprogramBarGraf* graf) {
    // An absent bar graph is written as null, so every step object still carries all four bar
    // graph keys.
    if (graf == nullptr) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("name");
    json.String(graf->GetName());
    json.Key("min");
    json.Int(graf->GetMin());
    json.Key("max");
    json.Int(graf->GetMax());
    json.Key("minc");
    json.String(graf->GetMinCaption());
    json.Key("maxc");
    json.String(graf->GetMaxCaption());
    json.Key("values");
    json.BeginArray();
    // Values are written in stored order, as objects with the keys v and n.
    for (int i = 0; i < graf->ValueCount(); ++i) {
        const CPodprogramBarGrafValue* value = graf->ValueAt(i);
        json.BeginObject();
        json.Key("v");
        json.Int(value->GetV());
        json.Key("n");
        json.String(value->GetN());
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

// Every step field is written, whatever the end kind. The text form, by contrast, shows water and
// injections only for an injection step.
void WriteStep(JsonWriter& json, const CPodprogram& step) {
    json.BeginObject();
    json.Key("name");
    json.String(step.GetName());
    json.Key("mode");
    json.Int(step.GetMode());
    json.Key("end");
    json.Int(step.GetEnd());
    json.Key("time");
    json.Int(step.GetTime());
    json.Key("chamberT");
    json.Int(step.GetChamberT());
    json.Key("coreT1");
    json.Int(step.GetCoreT1());
    json.Key("humidity");
    json.Int(step.GetHumidity());
    json.Key("fanSpeed");
    json.Int(step.GetFanSpeed());
    json.Key("deltaT");
    json.Int(step.GetDeltaT());
    json.Key("flap");
    json.Bool(step.GetFlap());
    json.Key("fanTact");
    json.Bool(step.GetFanTact());
    json.Key("preheatCool");
    json.Bool(step.GetPreheatCool());
    json.Key("e2");
    json.Bool(step.GetE2());
    json.Key("beep");
    json.Bool(step.GetBeep());
    json.Key("waterVolume");
    json.Int(step.GetWaterVolume());
    json.Key("injections");
    json.Int(step.GetInjections());
    json.Key("timeBarGraf");
    WriteBarGraf(json, step.TimeBarGraf());
    json.Key("chamberTBarGraf");
    WriteBarGraf(json, step.ChamberTBarGraf());
    json.Key("coreT1BarGraf");
    WriteBarGraf(json, step.CoreT1BarGraf());
    json.Key("humidityBarGraf");
    WriteBarGraf(json, step.HumidityBarGraf());
    json.EndObject();
}

void WriteProgram(JsonWriter& json, const CProgram& program, const PictogramIndex& pictograms) {
    json.BeginObject();
    json.Key("kind");
    // Only rack timings are marked as such; every other kind is written as "program".
    json.String(program.GetKind() == NODE_RACK_TIMING ? "rackTiming" : "program");
    json.Key("name");
    json.String(program.GetName());
    json.Key("favourite");
    json.Bool(program.GetFavourite());
    json.Key("comment");
    json.String(program.GetComment());
    json.Key("pictogram");
    // The pictogram is written as its number in the document's list, or null when the index has no
    // entry for it.
    auto found = pictograms.find(program.GetPictogram());
    if (found != pictograms.end()) {
        json.Int(found->second);
    } else {
        json.Null();
    }
    json.Key("steps");
    json.BeginArray();
    // Steps form a linked list, which is written in list order.
    for (const CPodprogram* step = program.GetFirstStep(); step != nullptr;
         step = step->GetNext()) {
        WriteStep(json, *step);
    }
    json.EndArray();
    json.EndObject();
}

// Loading bounds the nesting depth, so the recursion here is bounded too.
void WriteCategory(JsonWriter& json, const CProgramNode& category,
                   const PictogramIndex& pictograms) {
    // Child categories come before the category's own programs, the same order that PrintCategory
    // uses.
    json.BeginObject();
    json.Key("name");
    json.String(category.GetName());
    json.Key("categories");
    json.BeginArray();
    for (const CProgramNode* child = category.GetFirstChild(); child != nullptr;
         child = child->GetNext()) {
        WriteCategory(json, *child, pictograms);
    }
    json.EndArray();
    json.Key("programs");
    json.BeginArray();
    for (const CProgram* program = category.GetFirstProgram(); program != nullptr;
         program = program->GetNext()) {
        WriteProgram(json, *program, pictograms);
    }
    json.EndArray();
    json.EndObject();
}

bool WriteDocumentJson(const CProgramNodes& document) {
    // The index is built once and shared by every program in the tree.
    const CPictograms& pictograms = *document.GetPictograms();
    PictogramIndex index = IndexPictograms(pictograms);
    JsonWriter json(stdout);
    json.BeginObject();
    json.Key("version");
    // The version and the totals are taken from the document itself, not counted again while
    // writing.
    json.String(document.FormatVersion());
    json.Key("programCount");
    json.Int(document.ProgramCount());
    json.Key("stepCount");
    json.Int(document.StepCount());
    json.Key("root");
    WriteCategory(json, *document.GetRoot(), index);
    json.Key("pictograms");
    json.BeginArray();
    for (int i = 0; i < pictograms.Count(); ++i) {
        const CPictogram& pictogram = *pictograms.Item(i);
        json.BeginObject();
        json.Key("format");
        json.String(PictogramFormat(pictogram));
        json.Key("size");
        json.Int(pictogram.GetSize());
        json.Key("width");
        json.Int(pictogram.GetWidth());
        json.Key("height");
        json.Int(pictogram.GetHeight());
        json.Key("bytesPerPixel");
        json.Int(pictogram.GetBytesPerPixel());
        json.Key("masks");
        json.BeginArray();
        json.UInt(pictogram.GetRedMask());
        json.UInt(pictogram.GetGreenMask());
        json.UInt(pictogram.GetBlueMask());
        json.UInt(pictogram.GetAlphaMask());
        json.EndArray();
        json.Key("program");
        // A pictogram's program is written by its path, or as null when it belongs to none.
        if (pictogram.GetProgram() != nullptr) {
            json.String(pictogram.GetProgram()->GetPath());
        } else {
            json.Null();
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    // Returns what Finish reports about the writes.
    return json.Finish();
}

// Human-readable output.

const char* ModeName(uint8_t mode) {
    // A mode byte outside the three known modes is still printed, as "mode ?".
    switch (mode) {
    case HOT_AIR:
        return "hot air";
    case COMBI:
        return "combi";
    case STEAM:
        return "steam";
    default:
        return "mode ?";
    }
}

// The end code indexes this table directly. For example, 3 gives "end by core probe" and 7 gives
// "rack timing"; 10 and above give "end ?".
const char* EndName(uint8_t end) {
    static const char* const kNames[] = {
        "end by time", "delta T", "cook and hold", "end by core probe", "core probe 2",
        "injection",   "pause",   "rack timing",   "preheating",        "reserved",
    };
    return end < std::size(kNames) ? kNames[end] : "end ?";
}

// Wraps the text in double quotes without escaping, so quotes inside a name appear as they are.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

void PrintBarGraf(std::string& out, const std::string& indent, const char* what,
                  const CPodprogramBarGraf* graf) {
    // A missing bar graph prints nothing, not even its heading.
    if (graf == nullptr) {
        return;
    }
    // For example, a time graph "T" from 0 "cold" to 100 "hot" gives the line: time bar graph "T":
    // 0 "cold" .. 100 "hot". It is followed by one indented line per value.
    out += indent + what + " bar graph " + Quoted(graf->GetName()) + ": " +
           std::to_string(graf->GetMin()) + " " + Quoted(graf->GetMinCaption()) + " .. " +
           std::to_string(graf->GetMax()) + " " + Quoted(graf->GetMaxCaption()) + "\n";
    for (int i = 0; i < graf->ValueCount(); ++i) {
        const CPodprogramBarGrafValue* value = graf->ValueAt(i);
        out += indent + "  " + std::to_string(value->GetV()) + " " + Quoted(value->GetN()) + "\n";
    }
}

// Builds one line per step, starting with its number, name, mode and end kind, then its values
// with units. Flags and bar graph lines follow.
void PrintStep(std::string& out, const std::string& indent, int number, const CPodprogram& step) {
    out += indent + std::to_string(number) + ". " + Quoted(step.GetName()) + " " +
           ModeName(step.GetMode()) + ", " + EndName(step.GetEnd()) + ": time " +
           std::to_string(step.GetTime()) + " s, chamber " + std::to_string(step.GetChamberT()) +
           " C, core " + std::to_string(step.GetCoreT1()) + " C, humidity " +
           std::to_string(step.GetHumidity()) + " %, fan " + std::to_string(step.GetFanSpeed()) +
           ", delta T " + std::to_string(step.GetDeltaT()) + " C";
    // Water volume and injection count mean something only for an injection step, so they are
    // printed only then.
    if (step.GetEnd() == END_INJECTION) {
        out += ", water " + std::to_string(step.GetWaterVolume()) + " ml x " +
               std::to_string(step.GetInjections());
    }
    std::string flags;
    // The first flag that is set is introduced with "; " and the later ones with ", ". Flap and
    // beep, for example, give "; flap, beep", and no flags add nothing.
    for (auto [on, name] : {std::pair{step.GetFlap(), "flap"},
                            {step.GetFanTact(), "fan pulsing"},
                            {step.GetPreheatCool(), "preheat cooling"},
                            {step.GetE2(), "half power"},
                            {step.GetBeep(), "beep"}}) {
        if (on) {
            flags += flags.empty() ? "; " : ", ";
            flags += name;
        }
    }
    out += flags + "\n";
    // Bar graph lines sit three spaces deeper than the step's number, lining up under its text.
    std::string inner = indent + "   ";
    PrintBarGraf(out, inner, "time", step.TimeBarGraf());
    PrintBarGraf(out, inner, "chamber", step.ChamberTBarGraf());
    PrintBarGraf(out, inner, "core", step.CoreT1BarGraf());
    PrintBarGraf(out, inner, "humidity", step.HumidityBarGraf());
}

void PrintCategory(std::string& out, const std::string& indent, const CProgramNode& category,
                   const PictogramIndex& pictograms) {
    // The root is the one category without a parent.
    out += indent + (category.GetParent() == nullptr ? "Root " : "Category ") +
           Quoted(category.GetName()) + "\n";
    std::string inner = indent + "  ";
    for (const CProgramNode* child = category.GetFirstChild(); child != nullptr;
         child = child->GetNext()) {
        PrintCategory(out, inner, *child, pictograms);
    }
    for (const CProgram* program = category.GetFirstProgram(); program != nullptr;
         program = program->GetNext()) {
        // Each program line carries its kind, its quoted name, and optional favourite and
        // pictogram tags. An optional comment line follows it.
        out += inner + (program->GetKind() == NODE_RACK_TIMING ? "Rack timing " : "Program ") +
               Quoted(program->GetName());
        if (program->GetFavourite()) {
            out += " [favourite]";
        }
        auto found = pictograms.find(program->GetPictogram());
        if (found != pictograms.end()) {
            out += " [pictogram " + std::to_string(found->second) + "]";
        }
        out += "\n";
        if (!program->GetComment().empty()) {
            out += inner + "  comment: " + program->GetComment() + "\n";
        }
        // Step numbers start at 1 again for each program.
        int number = 1;
        for (const CPodprogram* step = program->GetFirstStep(); step != nullptr;
             step = step->GetNext()) {
            PrintStep(out, inner + "  ", number++, *step);
        }
    }
}

// The whole tree is built in one string and written with a single WriteText call, so a write
// failure is recorded once, with the first reason.
void PrintDocument(const CProgramNodes& document) {
    const CPictograms& pictograms = *document.GetPictograms();
    PictogramIndex index = IndexPictograms(pictograms);
    std::string out = "Program file version " + document.FormatVersion() + ": " +
                      std::to_string(document.ProgramCount()) + " programs, " +
                      std::to_string(document.StepCount()) + " steps, " +
                      std::to_string(pictograms.Count()) + " pictograms\n";
    PrintCategory(out, "", *document.GetRoot(), index);
    // The "Pictograms" heading appears only when there is at least one pictogram.
    if (pictograms.Count() > 0) {
        out += "Pictograms\n";
    }
    for (int i = 0; i < pictograms.Count(); ++i) {
        const CPictogram& pictogram = *pictograms.Item(i);
        out += "  " + std::to_string(i) + ": " + PictogramFormat(pictogram) + ", " +
               std::to_string(pictogram.GetSize()) + " bytes";
        // Width, height and bytes per pixel are printed only for raw images.
        if (pictogram.HasImage() && pictogram.GetRepresentation() == PICTOGRAM_RAW) {
            out += ", " + std::to_string(pictogram.GetWidth()) + " x " +
                   std::to_string(pictogram.GetHeight()) + " x " +
                   std::to_string(pictogram.GetBytesPerPixel());
        }
        out += pictogram.GetProgram() != nullptr
                   ? ", program " + Quoted(pictogram.GetProgram()->GetPath()) + "\n"
                   : ", no program\n";
    }
    WriteText(stdout, out);
}

// Walks the categories with an explicit stack instead of recursion. It counts every category, the
// root included, and every bar graph. Programs, steps and pictograms come from the document's own
// totals.
void PrintStats(const CProgramNodes& document) {
    long categories = 0;
    long bargrafs = 0;
    std::vector<const CProgramNode*> pending{document.GetRoot()};
    while (!pending.empty()) {
        const CProgramNode* node = pending.back();
        pending.pop_back();
        ++categories;
        for (const CProgram* program = node->GetFirstProgram(); program != nullptr;
             program = program->GetNext()) {
            for (const CPodprogram* step = program->GetFirstStep(); step != nullptr;
                 step = step->GetNext()) {
                // Each comparison counts as 0 or 1, so a step adds between 0 and 4.
                bargrafs +=
                    (step->TimeBarGraf() != nullptr) + (step->ChamberTBarGraf() != nullptr) +
                    (step->CoreT1BarGraf() != nullptr) + (step->HumidityBarGraf() != nullptr);
            }
        }
        for (const CProgramNode* child = node->GetFirstChild(); child != nullptr;
             child = child->GetNext()) {
            pending.push_back(child);
        }
    }
    // The fixed text is about 56 characters, and the five numbers take at most 73 together, so the
    // line fits. snprintf would cut it short rather than overrun the buffer.
    char line[160];
    std::snprintf(line, sizeof line,
                  "categories %ld, programs %d, steps %d, bar graphs %ld, pictograms %d\n",
                  categories, document.ProgramCount(), document.StepCount(), bargrafs,
                  document.GetPictograms()->Count());
    WriteText(stdout, line);
}

// Any kind that is neither a category nor a rack timing is reported as "program".
const char* FindKindName(const CNodeType& node) {
    switch (node.GetKind()) {
    case NODE_CATEGORY:
        return "category";
    case NODE_RACK_TIMING:
        return "rackTiming";
    default:
        return "program";
    }
}

// JSON output is one array of objects with the keys kind, name and path. The text form prints one
// "PATH<TAB>KIND" line per hit, all in a single write.
void PrintFindHits(const std::vector<CNodeType*>& hits, bool json) {
    if (json) {
        JsonWriter writer(stdout);
        writer.BeginArray();
        for (const CNodeType* hit : hits) {
            writer.BeginObject();
            writer.Key("kind");
            writer.String(FindKindName(*hit));
            writer.Key("name");
            // The name is read through the class that matches the kind: categories as
            // CProgramNode, everything else as CProgram.
            writer.String(hit->GetKind() == NODE_CATEGORY
                              ? static_cast<const CProgramNode*>(hit)->GetName()
                              : static_cast<const CProgram*>(hit)->GetName());
            writer.Key("path");
            writer.String(NodePath(hit));
            writer.EndObject();
        }
        writer.EndArray();
        writer.Finish();
        return;
    }
    std::string out;
    for (const CNodeType* hit : hits) {
        out += NodePath(hit) + "\t" + FindKindName(*hit) + "\n";
    }
    WriteText(stdout, out);
}

// stats and the text form of show print only after a successful load, while the JSON form always
// prints. The load code is returned as the exit status in every case.
int ShowOrStats(const SCliArgs& args, bool stats) {
    CProgramNodes document;
    int code = Load(document, args.operands[0]);
    if (stats) {
        if (code == LOAD_OK) {
            PrintStats(document);
        }
    } else if (args.IsSet(QStringLiteral("json"))) {
        // The JSON form always prints one object; a refused file shows as an empty document
        // beside the non-zero exit status.
        WriteDocumentJson(document);
    } else if (code == LOAD_OK) {
        PrintDocument(document);
    }
    return code;
}

// A load failure returns its code without saving, so OUT is not touched. A save failure prints the
// loader's reason and returns kSaveFailed.
int Normalize(const SCliArgs& args) {
    CProgramNodes document;
    int code = Load(document, args.operands[0]);
    if (code != LOAD_OK) {
        return code;
    }
    if (!document.SaveToFile(QFile::encodeName(args.operands[1]).toStdString(), false)) {
        PrintError(QStringLiteral("%1: cannot be saved: %2")
                       .arg(args.operands[1], QString::fromUtf8(document.LastError())));
        return kSaveFailed;
    }
    return 0;
}

int Find(const SCliArgs& args) {
    // Each kind option adds its flag. For example, --programs --rack-timing gives FIND_PROGRAMS |
    // FIND_RACK_TIMING, and no option at all falls back to FIND_ALL.
    unsigned kinds = 0;
    for (auto [option, kind] : {std::pair{"categories", FIND_CATEGORIES},
                                {"programs", FIND_PROGRAMS},
                                {"rack-timing", FIND_RACK_TIMING}}) {
        kinds |= args.IsSet(QLatin1String(option)) ? unsigned(kind) : 0u;
    }
    CProgramNodes document;
    // Hits are printed whatever the load result, as with show --json. The exit status is still the
    // load code.
    const int code = Load(document, args.operands[0]);
    PrintFindHits(FindNodes(document, args.operands[1].toStdString(),
                            kinds != 0 ? kinds : unsigned(FIND_ALL)),
                  args.IsSet(QStringLiteral("json")));
    return code;
}

} // namespace

// Each entry gives the subcommand name, its options, its operand count, the message shown for a
// wrong count, and the handler. --json is offered only to show and find, and find also takes the
// three kind options.
SCliGroup ProgramsCommands() {
    const QCommandLineOption json(QStringLiteral("json"));
    const QList<QCommandLineOption> findKinds = {
        QCommandLineOption(QStringLiteral("categories")),
        QCommandLineOption(QStringLiteral("programs")),
        QCommandLineOption(QStringLiteral("rack-timing")),
    };
    return {
        QStringLiteral("programs"),
        QString::fromLatin1(kProgramsUsage),
        QStringLiteral("zentro-cli programs --help"),
        {
            {QStringLiteral("show"),
             {json},
             1,
             QStringLiteral("'programs show' takes one FILE"),
             [](const SCliArgs& args) { return ShowOrStats(args, false); }},
            {QStringLiteral("stats"),
             {},
             1,
             QStringLiteral("'programs stats' takes one FILE"),
             [](const SCliArgs& args) { return ShowOrStats(args, true); }},
            {QStringLiteral("normalize"),
             {},
             2,
             QStringLiteral("'programs normalize' takes IN and OUT"),
             Normalize},
            {QStringLiteral("find"), findKinds + QList<QCommandLineOption>{json}, 2,
             QStringLiteral("'programs find' takes FILE and QUERY"), Find},
        },
    };
}
