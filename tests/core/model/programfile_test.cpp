/*
 * Tests how CProgramNodes reads and writes the program file format. It covers refused input,
 * progress hooks, replacing the contents on load, step defaults and clamping, pictogram decoding,
 * a full round trip, write order, ticked-only export and failed saves. Input text is built in
 * memory from kHead and ProgramFile and loaded with LoadFromMemory. Saves go to a temporary
 * directory and are read back as text. ExpectSameCategory and ExpectSameStep walk two documents in
 * parallel (categories, programs, steps and bar graphs) to compare an original with its reloaded
 * copy. Loads return LOAD_* codes, and LastError holds the reason.
 */
#include "countingdocument.h"
#include "settings/base64.h"
#include "testfiles.h"
#include "xml/xmlbudget.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Every accepted file must start with this declaration; text without it is refused as
// LOAD_UNREADABLE.
const std::string kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

// A file with the given root category contents (and anything after "Categories").
std::string ProgramFile(const std::string& category, const std::string& after = "") {
    // Wraps the text in a version 0.1 file whose first and only category is "Root". The text in
    // after goes inside Programs after Categories, for example "<Pictograms/>".
    return kHead + "<Programs version=\"0.1\"><Categories><Category name=\"Root\">" + category +
           "</Category></Categories>" + after + "</Programs>\n";
}

// The size is passed explicitly, so the text is read as given and may contain any bytes.
int LoadText(CProgramNodes& doc, const std::string& text) {
    return doc.LoadFromMemory(text.data(), text.size());
}

// Saves the document and returns the file's text.
std::string SaveText(CProgramNodes& doc) {
    // The file is read back while dir is still alive. The EXPECT records a failed save without
    // stopping the test, which then reads whatever is there.
    TempDir dir;
    EXPECT_TRUE(doc.SaveToFile(dir.file("out.pms"), false));
    return ReadText(dir.file("out.pms"));
}

// Returns null when the root category has no program.
CPodprogram* FirstStep(const CProgramNodes& doc) {
    const CProgram* program = doc.GetRoot()->GetFirstProgram();
    return program != nullptr ? program->GetFirstStep() : nullptr;
}

// Each case loads refused text into a document that already holds one program named "Kept" and one
// pictogram. The same program object, both counts and the modified flag must survive, so a refused
// load must leave the existing contents as they were.
TEST(ProgramFile, RefusedFilesLeaveTheDocumentAsItWas) {
    std::string deep = kHead + "<Programs version=\"0.1\"><Categories>";
    // Nests one level more than kMaxCategoryDepth.
    for (int i = 0; i < kMaxCategoryDepth + 1; ++i) {
        deep += "<Category name=\"c\">";
    }
    for (int i = 0; i < kMaxCategoryDepth + 1; ++i) {
        deep += "</Category>";
    }
    deep += "</Categories></Programs>";
    // Over the load budget: one attribute too many on an element, one item too many.
    std::string attributes = kHead + "<Programs version=\"0.1\"";
    // Counting from 1 to maxAttributes inclusive adds maxAttributes attributes. Together with
    // version, the Programs element then has one more than the limit (65 when the limit is 64).
    for (size_t i = 1; i < kXmlBudget.maxAttributes + 1; ++i) {
        attributes += " a" + std::to_string(i) + "=\"\"";
    }
    attributes += "><Categories/></Programs>";
    // Builds 2 * maxItems characters that alternate "a" and a blank, so the comment holds maxItems
    // one-letter words. Together with the elements around it, this takes the file past the item
    // budget.
    std::string comment(2 * kXmlBudget.maxItems, ' ');
    for (size_t i = 0; i < comment.size(); i += 2) {
        comment[i] = 'a';
    }
    const std::string words =
        ProgramFile("<Program name=\"P\"><Comment>" + comment + "</Comment></Program>");
    struct Case {
        const char* what;
        std::string text;
        int code;
        const char* reason;
    } cases[] = {
        {"not XML", "just text", LOAD_UNREADABLE, "does not begin with an XML declaration"},
        {"no declaration", "<Programs version=\"0.1\"><Categories/></Programs>", LOAD_UNREADABLE,
         "does not begin with an XML declaration"},
        {"unclosed", kHead + "<Programs version=\"0.1\"><Categories>", LOAD_UNREADABLE,
         "not well-formed XML: "},
        {"other root", kHead + "<Settings version=\"0.1\"/>", LOAD_NOT_PROGRAMS,
         "no \"Programs\" element"},
        {"version 0.2", kHead + "<Programs version=\"0.2\"><Categories/></Programs>",
         LOAD_WRONG_VERSION, "\"version\" is missing or not \"0.1\""},
        {"no version", kHead + "<Programs><Categories/></Programs>", LOAD_WRONG_VERSION,
         "\"version\""},
        {"version with blank", kHead + "<Programs version=\"0.1 \"><Categories/></Programs>",
         LOAD_WRONG_VERSION, "\"version\""},
        {"no Categories", kHead + "<Programs version=\"0.1\"><Pictograms/></Programs>",
         LOAD_NOT_PROGRAMS, "no \"Categories\" element"},
        {"too deep", deep, LOAD_NOT_PROGRAMS, "categories nested deeper than 1000 levels"},
        {"attributes", attributes, LOAD_UNREADABLE, "an element has more than 64 attributes"},
        {"items", words, LOAD_UNREADABLE, "more than 4000000 XML items"},
    };
    for (const Case& c : cases) {
        CountingDocument doc;
        CProgram* kept = doc.GetRoot()->AddProgram(NODE_PROGRAM);
        kept->SetName("Kept");
        doc.GetPictograms()->NewPictogram();
        EXPECT_EQ(LoadText(doc, c.text), c.code) << c.what;
        // The reason is matched as a substring because some messages carry more detail, such as
        // the parser's text after "not well-formed XML: ".
        EXPECT_NE(doc.LastError().find(c.reason), std::string::npos)
            << c.what << ": " << doc.LastError();
        EXPECT_EQ(doc.GetRoot()->GetFirstProgram(), kept) << c.what;
        EXPECT_EQ(doc.ProgramCount(), 1) << c.what;
        EXPECT_EQ(doc.GetPictograms()->Count(), 1) << c.what;
        // Adding the program and the pictogram marked the document modified, and the refused load
        // must not clear that flag.
        EXPECT_TRUE(doc.IsModified()) << c.what;
    }

    // The deepest accepted nesting loads, and saves again.
    std::string deepest = kHead + "<Programs version=\"0.1\"><Categories>";
    // Exactly kMaxCategoryDepth levels with a program at the bottom is accepted, and the program
    // is written back out.
    for (int i = 0; i < kMaxCategoryDepth; ++i) {
        deepest += "<Category name=\"c\">";
    }
    deepest += "<Program name=\"P\" f=\"0\"/>";
    for (int i = 0; i < kMaxCategoryDepth; ++i) {
        deepest += "</Category>";
    }
    deepest += "</Categories></Programs>";
    CProgramNodes doc;
    EXPECT_EQ(LoadText(doc, deepest), LOAD_OK);
    EXPECT_EQ(doc.ProgramCount(), 1);
    EXPECT_NE(SaveText(doc).find("name=\"P\" f=\"0\""), std::string::npos);

    // After the successful load and save, no error text is left behind.
    EXPECT_EQ(doc.LastError(), "");

    TempDir dir;
    EXPECT_EQ(doc.LoadFromFile(dir.file("missing.pms")), LOAD_UNREADABLE);
    // A missing file reports the system's message for ENOENT. An empty path is refused as
    // unreadable as well.
    EXPECT_EQ(doc.LastError(), std::strerror(ENOENT));
    EXPECT_EQ(doc.LoadFromFile(""), LOAD_UNREADABLE);
    // A file beyond the size budget is refused from its size, before it is read.
    WriteText(dir.file("huge.pms"), "");
    // resize_file extends the file to maxBytes + 1 bytes without writing any data. The refusal
    // comes from the size alone, and the document loaded earlier keeps its single program.
    std::filesystem::resize_file(dir.file("huge.pms"), kXmlBudget.maxBytes + 1);
    EXPECT_EQ(doc.LoadFromFile(dir.file("huge.pms")), LOAD_UNREADABLE);
    EXPECT_EQ(doc.LastError(), "the file is larger than 64 MiB");
    EXPECT_EQ(doc.ProgramCount(), 1);
}

// Records the reader's and writer's progress phases.
class ProgressDocument : public CProgramNodes {
public:
    // Reader phases are appended as digits and writer phases as letters, so phase 0 shows as '0'
    // or 'a'.
    void ReadProgress(int phase) override { phases += char('0' + phase); }
    void WriteProgress(int phase) override { phases += char('a' + phase); }
    std::string phases;
};

// Every load is framed by phase 0 and phase 2, even when the file is refused. A file that passes
// the checks adds a phase 1 for each part read.
TEST(ProgramFile, ProgressHooksFrameEveryLoadAndSave) {
    struct Case {
        std::string text;
        const char* phases;
    } cases[] = {
        {"junk", "02"},
        {kHead + "<Other/>", "02"},
        {kHead + "<Programs version=\"9\"/>", "02"},
        {kHead + "<Programs version=\"0.1\"/>", "02"},
        // root category, sub-category, program, pictograms
        {ProgramFile("<Category name=\"C\"/><Program name=\"P\" f=\"0\"/>", "<Pictograms/>"),
         "011112"},
    };
    for (const Case& c : cases) {
        ProgressDocument doc;
        LoadText(doc, c.text);
        EXPECT_EQ(doc.phases, c.phases) << c.text;
    }
    ProgressDocument doc;
    doc.GetRoot()->AddProgram(NODE_PROGRAM);
    doc.GetPictograms()->NewPictogram();
    // A save to an empty path is refused but still reports its start and end phases.
    EXPECT_FALSE(doc.SaveToFile("", false));
    TempDir dir;
    EXPECT_TRUE(doc.SaveToFile(dir.file("p.pms"), false));
    EXPECT_EQ(doc.phases, "acabbbc"); // refused save; then root, program, pictograms
}

// The old "Old" program must be replaced rather than kept alongside the new one. changes is reset
// after setup, so it counts only the load's notification, which must come exactly once. The
// comment after the root element is ignored.
TEST(ProgramFile, LoadingReplacesTheContentsAndNotifiesOnce) {
    CountingDocument doc;
    doc.GetRoot()->AddProgram(NODE_PROGRAM)->SetName("Old");
    doc.changes = 0;
    std::string text =
        ProgramFile("<Program name=\"New\" f=\"1\"><Step/></Program>") + "<!-- ignored -->";
    ASSERT_EQ(LoadText(doc, text), LOAD_OK);
    EXPECT_EQ(doc.changes, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.ProgramCount(), 1);
    EXPECT_EQ(doc.StepCount(), 1);
    EXPECT_EQ(doc.GetRoot()->GetName(), "Root");
    const CProgram* program = doc.GetRoot()->GetFirstProgram();
    EXPECT_EQ(program->GetName(), "New");
    // f="1" sets the favourite flag. Programs and steps that come from a file start out not
    // changed.
    EXPECT_TRUE(program->GetFavourite());
    EXPECT_FALSE(program->IsChanged());
    EXPECT_FALSE(program->GetFirstStep()->IsChanged());
}

TEST(ProgramFile, ReadingFollowsTheFileRules) {
    // Only the first "Category" of "Categories" is read.
    CProgramNodes two;
    ASSERT_EQ(LoadText(two, kHead + "<Programs version=\"0.1\"><Categories>"
                                    "<Category name=\"A\"><Program name=\"P\" f=\"0\"/></Category>"
                                    "<Category name=\"B\"><Program name=\"Q\" f=\"0\"/></Category>"
                                    "</Categories></Programs>"),
              LOAD_OK);
    EXPECT_EQ(two.GetRoot()->GetName(), "A");
    EXPECT_EQ(two.ProgramCount(), 1);

    // Each case loads a program holding a single step and checks every step value. For worked
    // examples: WaterVolume 9000 becomes 2400, while amounts on a step that does not end by
    // injection are dropped. Time 100000 becomes 86340, ChamberT 10 becomes 30, and FanSpeed -3
    // becomes 1. The Time " 42s" reads as 42, Flap 7 reads as true, and a pause step keeps fan
    // speed 0.
    struct Case {
        const char* what;
        const char* step;
        int mode, end, time, chamberT, fan, water, injections;
        bool flap;
    } cases[] = {
        {"defaults", "<Step/>", HOT_AIR, END_TIME, 1800, 180, 4, 100, 10, false},
        {"injection without amounts", "<Step><End v=\"5\"/></Step>", HOT_AIR, END_INJECTION, 1800,
         180, 4, 100, 10, false},
        {"injection amounts", "<Step><End v=\"5\"/><WaterVolume v=\"9000\"/><Injections/></Step>",
         HOT_AIR, END_INJECTION, 1800, 180, 4, 2400, 10, false},
        {"amounts without injection", "<Step><WaterVolume v=\"300\"/><Injections v=\"3\"/></Step>",
         HOT_AIR, END_TIME, 1800, 180, 4, 100, 10, false},
        {"legacy core probe", "<Step><CoreT1End v=\"1\"/></Step>", HOT_AIR, END_CORE_PROBE1, 1800,
         180, 4, 100, 10, false},
        {"clamped",
         "<Step><Mode v=\"1\"/><End v=\"0\"/><Time v=\"100000\"/><ChamberT v=\"10\"/>"
         "<FanSpeed v=\"-3\"/></Step>",
         HOT_AIR, END_TIME, 86340, 30, 1, 100, 10, false},
        {"mode checked against a time step, then end kind",
         "<Step><End v=\"2\"/><Mode v=\"3\"/>"
         "<Time v=\"50\"/></Step>",
         STEAM, END_COOK_AND_HOLD, -1, 180, 4, 100, 10, false},
        {"flap refused for steam", "<Step><Mode v=\"3\"/><Flap v=\"1\"/></Step>", STEAM, END_TIME,
         1800, 180, 4, 100, 10, false},
        {"values with junk", "<Step><Time v=\" 42s\"/><Flap v=\"7\"/></Step>", HOT_AIR, END_TIME,
         42, 180, 4, 100, 10, true},
        {"pause fan 0", "<Step><End v=\"6\"/><FanSpeed v=\"0\"/></Step>", HOT_AIR, END_PAUSE, 1800,
         180, 0, 100, 10, false},
    };
    // Every case must load; only the step values differ.
    for (const Case& c : cases) {
        CProgramNodes doc;
        ASSERT_EQ(LoadText(doc, ProgramFile(std::string("<Program name=\"P\" f=\"0\">") + c.step +
                                            "</Program>")),
                  LOAD_OK)
            << c.what;
        const CPodprogram* s = FirstStep(doc);
        ASSERT_NE(s, nullptr) << c.what;
        EXPECT_EQ(s->GetMode(), c.mode) << c.what;
        EXPECT_EQ(s->GetEnd(), c.end) << c.what;
        EXPECT_EQ(s->GetTime(), c.time) << c.what;
        EXPECT_EQ(s->GetChamberT(), c.chamberT) << c.what;
        EXPECT_EQ(s->GetFanSpeed(), c.fan) << c.what;
        EXPECT_EQ(s->GetWaterVolume(), c.water) << c.what;
        EXPECT_EQ(s->GetInjections(), c.injections) << c.what;
        EXPECT_EQ(s->GetFlap(), c.flap) << c.what;
    }
}

// The program name is trimmed, and runs of blanks and newlines in the comment collapse to single
// spaces. The escaped "<br />" is decoded. A step named "<NONAME>" reads as an empty name. The
// unknown Junk element is skipped, while the empty Value is kept with value 0, giving two values.
TEST(ProgramFile, NamesCommentsAndBarGraphsRead) {
    CProgramNodes doc;
    std::string text = ProgramFile(
        "<Program name=\"  Roast \" f=\"0\"><Comment>Sear  well\n then &lt;br /&gt;rest </Comment>"
        "<Step name=\"&lt;NONAME&gt;\"><Time v=\"60\"><BarGraf name=\"t\" max=\"7200\"/></Time>"
        "<CoreT1 v=\"60\"><BarGraf name=\"c\" min=\"90\" max=\"50\" minc=\"lo\">"
        "<Value v=\"55\" n=\"rare\"/><Junk/><Value/></BarGraf></CoreT1></Step></Program>");
    ASSERT_EQ(LoadText(doc, text), LOAD_OK);
    const CProgram* program = doc.GetRoot()->GetFirstProgram();
    EXPECT_EQ(program->GetName(), "Roast");
    EXPECT_EQ(program->GetComment(), "Sear well then <br />rest");
    const CPodprogram* step = program->GetFirstStep();
    EXPECT_EQ(step->GetName(), "");
    // Of a time and a core graph only the core graph, read last, survives.
    EXPECT_EQ(step->TimeBarGraf(), nullptr);
    const CPodprogramBarGraf* core = step->CoreT1BarGraf();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->GetMin(), 50); // min above max: both become the clamped max
    EXPECT_EQ(core->GetMax(), 50);
    EXPECT_EQ(core->GetMinCaption(), "lo");
    ASSERT_EQ(core->ValueCount(), 2);
    EXPECT_EQ(core->ValueAt(0)->GetN(), "rare");
    EXPECT_EQ(core->ValueAt(1)->GetV(), 0);

    // The nameless step is written without a name attribute, and the comment's "<br />" is escaped
    // again on writing.
    std::string saved = SaveText(doc);
    EXPECT_NE(saved.find("<Step><End"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Sear well then &lt;br /&gt;rest</Comment>"), std::string::npos);
}

TEST(ProgramFile, PictogramsAreReadOnlyWhenTheirDataIsSound) {
    // Eight bytes of image data; every accepted case expects GetSize 8.
    const std::string pixels = Base64Encode(reinterpret_cast<const uint8_t*>("ABCDEFGH"), 8);
    // A raw image is accepted only when w x h x b equals the decoded byte count. When b is missing
    // it defaults to 4, so 2x1 matches 8 bytes. Base64 may be split by line breaks and blanks, but
    // bad characters, an incomplete group or empty data are refused. A refused pictogram still
    // exists and keeps its program link, but has no image.
    struct Case {
        const char* what;
        std::string attributes;
        std::string text;
        const char* format; // "raw", "png" or "none"
        int size;
    } cases[] = {
        {"raw 1x2x4", "t=\"raw\" w=\"1\" h=\"2\" b=\"4\"", pixels, "raw", 8},
        {"raw default b", "t=\"raw\" w=\"2\" h=\"1\"", pixels, "raw", 8},
        {"raw wrong size", "t=\"raw\" w=\"3\" h=\"1\" b=\"4\"", pixels, "none", 0},
        {"raw negative", "t=\"raw\" w=\"-1\" h=\"-2\" b=\"4\"", pixels, "none", 0},
        {"raw overflowing", "t=\"raw\" w=\"65536\" h=\"65536\" b=\"2\"", pixels, "none", 0},
        {"png", "t=\"png\"", pixels, "png", 8},
        {"png in lines", "t=\"png\"", pixels.substr(0, 4) + "\n  " + pixels.substr(4), "png", 8},
        {"bad base64", "t=\"png\"", "AB*D", "none", 0},
        {"partial group", "t=\"png\"", "ABCDE", "none", 0},
        {"unknown kind", "t=\"bmp\"", pixels, "none", 0},
        {"empty", "t=\"png\"", "", "none", 0},
    };
    for (const Case& c : cases) {
        CProgramNodes doc;
        std::string text = ProgramFile("<Program name=\"P\" f=\"0\"/>",
                                       "<Pictograms><Pictogram " + c.attributes + " p=\"P\">" +
                                           c.text + "</Pictogram></Pictograms>");
        ASSERT_EQ(LoadText(doc, text), LOAD_OK) << c.what;
        ASSERT_EQ(doc.GetPictograms()->Count(), 1) << c.what;
        const CPictogram* p = doc.GetPictograms()->Item(0);
        EXPECT_EQ(p->GetProgram(), doc.GetRoot()->GetFirstProgram()) << c.what;
        std::string format = !p->HasImage()                            ? "none"
                             : p->GetRepresentation() == PICTOGRAM_PNG ? "png"
                                                                       : "raw";
        EXPECT_EQ(format, c.format) << c.what;
        EXPECT_EQ(p->GetSize(), c.size) << c.what;
    }

    // Masks keep their bits through the signed numbers of the file.
    CProgramNodes doc;
    // -16777216 is -(2^24), which as an unsigned 32-bit mask is 0xFF000000. The green mask is not
    // given in the file and reads back as 0xFF00. The second pictogram names no existing program,
    // so it stays unlinked.
    ASSERT_EQ(
        LoadText(doc, ProgramFile("<Program name=\"P\" f=\"0\"/>",
                                  "<Pictograms><Pictogram t=\"raw\" w=\"2\" h=\"1\" b=\"4\" "
                                  "am=\"-16777216\" rm=\"255\" p=\"P\">" +
                                      pixels + "</Pictogram><Pictogram t=\"png\" p=\"Nowhere\">" +
                                      pixels + "</Pictogram></Pictograms>")),
        LOAD_OK);
    EXPECT_EQ(doc.GetPictograms()->Item(0)->GetAlphaMask(), 0xFF000000u);
    EXPECT_EQ(doc.GetPictograms()->Item(0)->GetRedMask(), 255u);
    EXPECT_EQ(doc.GetPictograms()->Item(0)->GetGreenMask(), 0xFF00u);
    EXPECT_EQ(doc.GetPictograms()->Item(1)->GetProgram(), nullptr);

    // The unattached pictogram is not written, so it is gone after reloading.
    std::string saved = SaveText(doc);
    EXPECT_NE(saved.find("am=\"-16777216\""), std::string::npos) << saved;
    CProgramNodes reloaded;
    ASSERT_EQ(LoadText(reloaded, saved), LOAD_OK);
    EXPECT_EQ(reloaded.GetPictograms()->Count(), 1);
}

// Builds a document that uses every element and attribute of the format.
void BuildFullDocument(CProgramNodes& doc) {
    // The names with &, quotes and angle brackets, the empty category name and the UTF-8 step name
    // check escaping and encoding in both directions.
    CProgramNode* root = doc.GetRoot();
    root->SetName("Kitchen");
    CProgramNode* meat = root->AddCategory();
    meat->SetName("Meat & \"Fish\"");
    CProgramNode* beef = meat->AddCategory();
    beef->SetName("Beef <aged>");
    root->AddCategory(); // a category with an empty name

    CProgram* roast = beef->AddProgram(NODE_PROGRAM);
    roast->SetName("Roast beef");
    roast->SetFavourite(true);
    roast->SetComment("Tie the joint.<br />Rest 15 min.");
    CPodprogram* sear = roast->AddStep();
    sear->SetName("Sear");
    sear->SetChamberT(250);
    sear->SetFanTact(true);
    sear->SetPreheatCool(true);
    sear->SetE2(true);
    sear->SetBeep(true);
    sear->SetFlap(true);
    CPodprogramBarGraf* time = sear->EnsureTimeBarGraf();
    time->SetMax(7200);
    time->SetMin(600);
    time->SetName("Sear time");
    time->SetMinCaption("short");
    time->SetMaxCaption("long");
    time->AddValue(900, "15 min");
    CPodprogram* roastStep = roast->AddStep();
    roastStep->ApplyDefaults(COMBI, END_CORE_PROBE1);
    roastStep->SetCoreT1(54);
    roastStep->SetHumidity(30);
    CPodprogramBarGraf* core = roastStep->EnsureCoreT1BarGraf();
    core->SetMax(70);
    core->SetMin(45);
    core->AddValue(52, "rare");
    core->AddValue(58, "medium");
    CPodprogramBarGraf* oven = roastStep->EnsureChamberTBarGraf();
    oven->SetMax(220);
    oven->SetMin(140);
    oven->SetName("Oven");
    // A negative value with an empty caption is kept as it is.
    roastStep->EnsureHumidityBarGraf()->AddValue(-3, "");
    CPodprogram* hold = roast->AddStep();
    hold->ApplyDefaults(COMBI, END_COOK_AND_HOLD);
    // Called only for its effect on the step; the return value is discarded.
    hold->EffectiveChamberT();

    CProgram* rack = meat->AddProgram(NODE_RACK_TIMING);
    rack->SetName("Rack lunch");
    CPodprogram* shot = rack->AddStep();
    shot->ApplyDefaults(STEAM, END_INJECTION);
    shot->SetWaterVolume(250);
    shot->SetInjections(3);
    rack->AddStep()->ApplyDefaults(HOT_AIR, END_PAUSE);
    rack->AddStep()->ApplyDefaults(HOT_AIR, END_DELTA_T);
    rack->AddStep()->ApplyDefaults(HOT_AIR, END_RESERVED);
    CPodprogram* odd = rack->AddStep();
    odd->ApplyDefaults(HOT_AIR, END_PREHEATING);
    // Setting the end after ApplyDefaults gives the step an end kind other than the one it got its
    // defaults for.
    odd->SetEnd(END_RACK_TIMING);
    odd->SetName("Zm\xC4\x9Bkl\xC3\xA9"); // UTF-8

    CProgram* bread = root->AddProgram(NODE_PROGRAM);
    bread->SetName("Bread");

    // Twelve bytes, matching 2 x 2 x 3.
    const uint8_t raw[2 * 2 * 3] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    CPictogram* picture = doc.GetPictograms()->NewPictogram();
    picture->SetRawImage(raw, 2, 2, 3, 0xFF, 0xFF00, 0xFF0000, 0);
    picture->SetProgramLink(roast);
    // Only nine bytes, not a complete PNG image; the round trip compares these bytes unchanged.
    const uint8_t png[] = {0x89, 'P', 'N', 'G', 0, 1, 2, 3, 0xFF};
    CPictogram* icon = doc.GetPictograms()->NewPictogram();
    icon->SetPngImage(png, sizeof png);
    icon->SetProgramLink(rack);
}

// Equals covers the step's own values; the four bar graphs are compared separately, and each must
// be present in both steps or in neither.
void ExpectSameStep(const CPodprogram* a, const CPodprogram* b) {
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_TRUE(a->Equals(b)) << a->GetName();
    const CPodprogramBarGraf* grafs[2][4] = {
        {a->TimeBarGraf(), a->ChamberTBarGraf(), a->CoreT1BarGraf(), a->HumidityBarGraf()},
        {b->TimeBarGraf(), b->ChamberTBarGraf(), b->CoreT1BarGraf(), b->HumidityBarGraf()}};
    for (int i = 0; i < 4; ++i) {
        const CPodprogramBarGraf* x = grafs[0][i];
        const CPodprogramBarGraf* y = grafs[1][i];
        ASSERT_EQ(x == nullptr, y == nullptr) << a->GetName() << " graph " << i;
        if (x == nullptr) {
            continue;
        }
        EXPECT_EQ(x->GetName(), y->GetName());
        EXPECT_EQ(x->GetMin(), y->GetMin());
        EXPECT_EQ(x->GetMax(), y->GetMax());
        EXPECT_EQ(x->GetMinCaption(), y->GetMinCaption());
        EXPECT_EQ(x->GetMaxCaption(), y->GetMaxCaption());
        ASSERT_EQ(x->ValueCount(), y->ValueCount());
        for (int v = 0; v < x->ValueCount(); ++v) {
            EXPECT_EQ(x->ValueAt(v)->GetV(), y->ValueAt(v)->GetV());
            EXPECT_EQ(x->ValueAt(v)->GetN(), y->ValueAt(v)->GetN());
        }
    }
}

// Recurses through sub-categories, then programs, pairing siblings in order. When both pointers
// are null after a loop, both lists had the same length.
void ExpectSameCategory(const CProgramNode* a, const CProgramNode* b) {
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_EQ(a->GetName(), b->GetName());
    const CProgramNode* x = a->GetFirstChild();
    const CProgramNode* y = b->GetFirstChild();
    for (; x != nullptr && y != nullptr; x = x->GetNext(), y = y->GetNext()) {
        ExpectSameCategory(x, y);
    }
    EXPECT_TRUE(x == nullptr && y == nullptr) << a->GetName();
    const CProgram* p = a->GetFirstProgram();
    const CProgram* q = b->GetFirstProgram();
    for (; p != nullptr && q != nullptr; p = p->GetNext(), q = q->GetNext()) {
        EXPECT_TRUE(p->Equals(q)) << p->GetName();
        EXPECT_EQ(p->GetFavourite(), q->GetFavourite());
        EXPECT_EQ(p->GetComment(), q->GetComment());
        EXPECT_EQ(p->GetPictogram() == nullptr, q->GetPictogram() == nullptr);
        for (const CPodprogram *s = p->GetFirstStep(), *t = q->GetFirstStep(); s != nullptr;
             s = s->GetNext(), t = t->GetNext()) {
            ExpectSameStep(s, t);
        }
    }
    EXPECT_TRUE(p == nullptr && q == nullptr) << a->GetName();
}

// The save clears the modified flag. The loaded copy must match the original's categories,
// programs, steps and pictograms, and pictograms are paired by index and by the path of their
// program. Saving the copy must give byte-for-byte the same text, so writing is deterministic.
TEST(ProgramFile, WholeFormatRoundTrips) {
    CProgramNodes doc;
    BuildFullDocument(doc);
    std::string first = SaveText(doc);
    EXPECT_FALSE(doc.IsModified());

    CProgramNodes loaded;
    ASSERT_EQ(LoadText(loaded, first), LOAD_OK);
    EXPECT_EQ(loaded.ProgramCount(), doc.ProgramCount());
    EXPECT_EQ(loaded.StepCount(), doc.StepCount());
    ExpectSameCategory(doc.GetRoot(), loaded.GetRoot());
    ASSERT_EQ(loaded.GetPictograms()->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const CPictogram* a = doc.GetPictograms()->Item(i);
        const CPictogram* b = loaded.GetPictograms()->Item(i);
        EXPECT_EQ(a->GetRepresentation(), b->GetRepresentation());
        EXPECT_EQ(std::string(a->GetData(), a->GetData() + a->GetSize()),
                  std::string(b->GetData(), b->GetData() + b->GetSize()));
        EXPECT_EQ(a->GetWidth(), b->GetWidth());
        EXPECT_EQ(a->GetBytesPerPixel(), b->GetBytesPerPixel());
        EXPECT_EQ(a->GetBlueMask(), b->GetBlueMask());
        EXPECT_EQ(a->GetAlphaMask(), b->GetAlphaMask());
        EXPECT_EQ(b->GetProgram()->GetPath(), a->GetProgram()->GetPath());
    }
    EXPECT_EQ(SaveText(loaded), first);

    // Flags that are off and injection amounts of other steps are not written.
    EXPECT_EQ(first.find("<FanTact v=\"0\""), std::string::npos);
    EXPECT_NE(first.find("<WaterVolume v=\"250\" /><Injections v=\"3\" />"), std::string::npos)
        << first;
    EXPECT_EQ(first.find("<WaterVolume v=\"100\""), std::string::npos);
}

// Categories are written before programs, whatever their order in the file. RackTiming is kept as
// a program, and the unknown element is dropped.
TEST(ProgramFile, SubCategoriesAreWrittenBeforePrograms) {
    CProgramNodes doc;
    ASSERT_EQ(LoadText(doc, ProgramFile("<Program name=\"P1\" f=\"0\"/><Category name=\"C1\"/>"
                                        "<RackTiming name=\"P2\" f=\"0\"/><Category name=\"C2\"/>"
                                        "<Unknown name=\"X\"/>")),
              LOAD_OK);
    std::string saved = SaveText(doc);
    size_t c1 = saved.find("\"C1\""), c2 = saved.find("\"C2\"");
    size_t p1 = saved.find("\"P1\""), p2 = saved.find("\"P2\"");
    EXPECT_TRUE(c1 < c2 && c2 < p1 && p1 < p2) << saved;
    EXPECT_EQ(saved.find("Unknown"), std::string::npos);
}

TEST(ProgramFile, OnlyTickedExportSkipsUntickedNodes) {
    CProgramNodes doc;
    BuildFullDocument(doc);
    // After these ticks, "Rack lunch" is the only program written. The untouched root's name and
    // the programs of other categories are left out, and so is the roast's raw pictogram, while
    // the rack's PNG pictogram is written.
    doc.GetRoot()->SetTick(false, true);
    CProgramNode* meat = doc.GetRoot()->GetFirstChild();
    meat->SetTick(true, false);
    meat->GetFirstProgram()->SetTick(true); // "Rack lunch"
    TempDir dir;
    ASSERT_TRUE(doc.SaveToFile(dir.file("part.pms"), true));
    std::string saved = ReadText(dir.file("part.pms"));
    EXPECT_NE(saved.find("Rack lunch"), std::string::npos);
    EXPECT_EQ(saved.find("Roast beef"), std::string::npos);
    EXPECT_EQ(saved.find("Bread"), std::string::npos);
    EXPECT_EQ(saved.find("Kitchen"), std::string::npos);
    EXPECT_EQ(saved.find("t=\"raw\""), std::string::npos); // the roast's pictogram
    EXPECT_NE(saved.find("t=\"png\""), std::string::npos);
}

TEST(ProgramFile, FailedSaveKeepsTheOldFileAndTheModifiedState) {
    TempDir dir;
    std::string file = dir.file("kept.pms");
    WriteText(file, "old contents");
    CProgramNodes doc;
    BuildFullDocument(doc);
    {
        // The disk runs out of room in the middle of the document.
        FileSizeLimit limit(256);
        EXPECT_FALSE(doc.SaveToFile(file, false));
    }
    EXPECT_EQ(doc.LastError(), std::strerror(EFBIG));
    // The existing file keeps its old text, and the document stays modified because nothing was
    // saved.
    EXPECT_EQ(ReadText(file), "old contents");
    EXPECT_TRUE(doc.IsModified());
}

TEST(ProgramFile, SaveRefusesWhatCannotBeWritten) {
    TempDir dir;
    CountingDocument doc;
    BuildFullDocument(doc);
    // Three kinds of path are refused: an empty path, a path into missing folders, and the path of
    // a folder. None of them may clear the modified flag or remove the folder.
    EXPECT_FALSE(doc.SaveToFile("", false));
    EXPECT_FALSE(doc.SaveToFile(dir.file("no/such/folder/x.pms"), false));
    EXPECT_FALSE(doc.SaveToFile(dir.path().string(), false)); // a folder
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
}

} // namespace

namespace {

// Calls visit(step) for every step of every program below the category.
template <typename Visit> void ForEachStep(const CProgramNode* category, Visit visit) {
    // Visits the programs directly in the category first, then recurses depth-first into child
    // categories. visit is passed on by value to each level.
    for (const CProgram* program = category->GetFirstProgram(); program != nullptr;
         program = program->GetNext()) {
        for (int i = 0; i < program->StepCount(); ++i)
            visit(program->GetStep(i));
    }
    for (const CProgramNode* child = category->GetFirstChild(); child != nullptr;
         child = child->GetNext())
        ForEachStep(child, visit);
}

} // namespace

TEST(ProgramFile, ShowingEveryStepOfTheExamplesLeavesThemUnmodified) {
    // Showing a program stores the derived chamber temperature of its cook-and-hold steps; the
    // shipped files hold it in line already, so opening and looking changes nothing.
    for (const char* name : {"restaurant.pms", "bistro.zsp"}) {
        CountingDocument doc;
        // The loaded document must report zero changes afterwards. changes is reset after the load
        // because the load itself notifies once.
        ASSERT_EQ(doc.LoadFromFile(std::string(ZENTRO_SOURCE_DIR) + "/examples/" + name), 0);
        doc.changes = 0;
        int steps = 0;
        // Both chamber temperature calls run on each step, as displaying it would.
        ForEachStep(doc.GetRoot(), [&](CPodprogram* step) {
            step->DerivedChamberT();
            step->EffectiveChamberT();
            ++steps;
        });
        // Guards against the test passing only because no steps were visited.
        EXPECT_GT(steps, 0) << name;
        EXPECT_FALSE(doc.IsModified()) << name;
        EXPECT_EQ(doc.changes, 0) << name;
    }
}
