// Reading and writing program files (.pms, .zsp): the XML elements of every model class and
// the document's LoadFromFile and SaveToFile.

#include "model/document.h"
#include "settings/base64.h"

#include <cstring>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// SaveToFile writes m_version into this attribute of "Programs", and ReadXml refuses a file whose
// value is missing or differs from it in any way.
constexpr const char* kFormatVersionAttr = "version";
// A step name read as this marker becomes an empty name; WriteXml never writes the marker and
// omits the name attribute instead.
constexpr const char* kNoName = "<NONAME>";
// These are the defaults handed to XmlGetAttrInt for a WaterVolume or Injections element that has
// no "v"; the setters still clamp the result.
constexpr int kDefaultWaterVolume = 100;
constexpr int kDefaultInjections = 10;

bool IsElementNamed(XmlNode* node, const char* name) {
    const char* elementName = XmlElementName(node);
    return elementName != nullptr && std::strcmp(elementName, name) == 0;
}

// The words of the element's text children joined by `separator`. The XML library keeps
// content as one text node per word (and may leave an empty one after trailing whitespace).
std::string JoinWords(XmlNode* element, const char* separator) {
    std::string text;
    for (XmlNode* child = XmlFirstChild(element); child != nullptr; child = XmlNextSibling(child)) {
        std::string word = XmlNodeText(child, "");
        // Empty words are skipped, so they never add a separator: the words "a", "b" and a
        // trailing "" joined by " " give "a b", not "a b ".
        if (word.empty()) {
            continue;
        }
        if (!text.empty()) {
            text += separator;
        }
        text += word;
    }
    return text;
}

XmlNode* AddValueElement(XmlNode* parent, const char* name, int value) {
    XmlNode* element = XmlAddElement(parent, name);
    XmlSetAttrInt(element, "v", value);
    return element;
}

// The "v" attribute of the named child element; false when there is no such element.
bool ReadValue(XmlNode* step, const char* name, int def, int& value, XmlNode** element = nullptr) {
    XmlNode* child = XmlFindChild(step, name);
    if (child == nullptr) {
        return false;
    }
    value = XmlGetAttrInt(child, "v", def);
    if (element != nullptr) {
        *element = child;
    }
    return true;
}

// Nesting depth of "Category" elements starting at `category` (1 for a category without
// sub-categories), walked without recursion. Stops counting once `limit` is passed.
int CategoryDepth(XmlNode* category, int limit) {
    if (category == nullptr) {
        return 0;
    }
    int deepest = 0;
    // An explicit stack of (node, depth) pairs replaces recursion, so deep nesting cannot exhaust
    // the call stack. Example: A holding B holding C pushes (A,1), (B,2) and (C,3), and returns 3.
    std::vector<std::pair<XmlNode*, int>> pending{{category, 1}};
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > deepest) {
            deepest = depth;
            // The walk stops at the first node deeper than limit and returns limit + 1, which is
            // all ReadXml needs for its check; the rest of the tree is not walked.
            if (deepest > limit) {
                break;
            }
        }
        for (XmlNode* child = XmlFirstChild(node); child != nullptr;
             child = XmlNextSibling(child)) {
            if (IsElementNamed(child, "Category")) {
                pending.emplace_back(child, depth + 1);
            }
        }
    }
    return deepest;
}

} // namespace

// Bar graphs.

bool CPodprogramBarGraf::WriteXml(XmlNode* parent) const {
    if (parent == nullptr) {
        return false;
    }
    XmlNode* element = XmlAddElement(parent, "BarGraf");
    XmlSetAttr(element, "name", m_name);
    XmlSetAttrInt(element, "min", m_min);
    XmlSetAttrInt(element, "max", m_max);
    XmlSetAttr(element, "minc", m_minc);
    XmlSetAttr(element, "maxc", m_maxc);
    // Each entry becomes one Value child, in m_values order, with the number in "v" and the text
    // in "n"; ReadXml adds them back in document order through AddValue.
    for (const auto& value : m_values) {
        XmlNode* v = XmlAddElement(element, "Value");
        XmlSetAttrInt(v, "v", value->GetV());
        XmlSetAttr(v, "n", value->GetN());
    }
    return true;
}

bool CPodprogramBarGraf::ReadXml(XmlNode* element) {
    if (!IsElementNamed(element, "BarGraf")) {
        return false;
    }
    SetName(XmlGetAttr(element, "name", ""));
    SetMin(XmlGetAttrInt(element, "min", 0));
    SetMax(XmlGetAttrInt(element, "max", 0));
    SetMinCaption(XmlGetAttr(element, "minc", ""));
    SetMaxCaption(XmlGetAttr(element, "maxc", ""));
    for (XmlNode* child = XmlFirstChild(element); child != nullptr; child = XmlNextSibling(child)) {
        if (IsElementNamed(child, "Value")) {
            AddValue(XmlGetAttrInt(child, "v", 0), XmlGetAttr(child, "n", ""));
        }
    }
    return true;
}

// Steps.

bool CPodprogram::WriteXml(XmlNode* parent) const {
    if (parent == nullptr) {
        return false;
    }
    XmlNode* element = XmlAddElement(parent, "Step");
    // An empty name leaves the attribute out, and ReadXml reads a missing attribute as the empty
    // name.
    if (!m_name.empty()) {
        XmlSetAttr(element, "name", m_name);
    }
    // Element order carries no meaning here: ReadXml finds each value by name with XmlFindChild
    // and applies the values in its own order.
    AddValueElement(element, "End", m_end);
    AddValueElement(element, "Mode", m_mode);
    // Each of the four values gets its own element, and the value's bar graph is nested inside
    // that element when the step has one.
    for (auto [name, value, graf] : {std::tuple<const char*, int32_t, const CPodprogramBarGraf*>{
                                         "Time", m_time, m_timeBarGraf},
                                     {"ChamberT", m_chamberT, m_chamberTBarGraf},
                                     {"CoreT1", m_coreT1, m_coreT1BarGraf},
                                     {"Humidity", m_humidity, m_humidityBarGraf}}) {
        XmlNode* valueElement = AddValueElement(element, name, value);
        if (graf != nullptr) {
            graf->WriteXml(valueElement);
        }
    }
    AddValueElement(element, "FanSpeed", m_fanSpeed);
    AddValueElement(element, "DeltaT", m_deltaT);
    AddValueElement(element, "Flap", m_flap ? 1 : 0);
    if (m_fanTact) {
        AddValueElement(element, "FanTact", 1);
    }
    if (m_preheatCool) {
        AddValueElement(element, "PreheatCool", 1);
    }
    if (m_e2) {
        AddValueElement(element, "E2", 1);
    }
    if (m_beep) {
        AddValueElement(element, "Beep", 1);
    }
    // Water volume and injections are written only for injection steps, and ReadXml reads them
    // only when the end kind it has read by then is END_INJECTION.
    if (m_end == END_INJECTION) {
        AddValueElement(element, "WaterVolume", m_waterVolume);
        AddValueElement(element, "Injections", m_injections);
    }
    return true;
}

bool CPodprogram::ReadXml(XmlNode* element) {
    if (!IsElementNamed(element, "Step")) {
        return false;
    }
    std::string name = XmlGetAttr(element, "name", "");
    if (name == kNoName) {
        name.clear();
    }
    SetName(name);

    // The order matters: the mode is checked against the end kind of a new step, and every
    // later value is clamped to the limits of the mode and end kind read before it.
    int v = 0;
    if (ReadValue(element, "Mode", 0, v)) {
        SetMode(uint8_t(v));
    }
    if (ReadValue(element, "End", 0, v)) {
        SetEnd(uint8_t(v));
    }
    // A value element may carry the bar graph of its value.
    auto readValueAndGraf = [&](const char* tag, void (CPodprogram::*set)(int32_t),
                                auto ensureGraf) {
        XmlNode* child = nullptr;
        if (ReadValue(element, tag, 0, v, &child)) {
            (this->*set)(v);
            // A BarGraf inside the value element creates the graph if the step has none; for Time
            // and CoreT1, creating one graph removes the other.
            if (XmlNode* graf = XmlFindChild(child, "BarGraf")) {
                (this->*ensureGraf)()->ReadXml(graf);
            }
        }
    };
    readValueAndGraf("Time", &CPodprogram::SetTime, &CPodprogram::EnsureTimeBarGraf);
    readValueAndGraf("ChamberT", &CPodprogram::SetChamberT, &CPodprogram::EnsureChamberTBarGraf);
    readValueAndGraf("CoreT1", &CPodprogram::SetCoreT1, &CPodprogram::EnsureCoreT1BarGraf);
    readValueAndGraf("Humidity", &CPodprogram::SetHumidity, &CPodprogram::EnsureHumidityBarGraf);
    if (ReadValue(element, "FanSpeed", 0, v)) {
        SetFanSpeed(v);
    }
    if (ReadValue(element, "DeltaT", 0, v)) {
        SetDeltaT(v);
    }
    if (ReadValue(element, "Flap", 0, v)) {
        SetFlap(v != 0);
    }
    if (ReadValue(element, "FanTact", 0, v)) {
        SetFanTact(v != 0);
    }
    if (ReadValue(element, "PreheatCool", 0, v)) {
        SetPreheatCool(v != 0);
    }
    if (ReadValue(element, "E2", 0, v)) {
        SetE2(v != 0);
    }
    // A nonzero CoreT1End switches the end kind to core probe 1 after the values above have
    // already been clamped to the limits of the end kind read earlier; SetEnd itself clamps
    // nothing.
    if (ReadValue(element, "CoreT1End", 0, v) && v != 0) {
        SetEnd(END_CORE_PROBE1);
    }
    if (ReadValue(element, "Beep", 0, v)) {
        SetBeep(v != 0);
    }
    if (m_end == END_INJECTION) {
        if (ReadValue(element, "WaterVolume", kDefaultWaterVolume, v)) {
            SetWaterVolume(v);
        }
        if (ReadValue(element, "Injections", kDefaultInjections, v)) {
            SetInjections(v);
        }
    }
    return true;
}

// Programs.

bool CProgram::WriteXml(XmlNode* parent) const {
    m_document->WriteProgress(1);
    // Only program and rack-timing nodes have an element name; any other kind writes nothing and
    // returns false.
    const char* name = m_kind == NODE_PROGRAM       ? "Program"
                       : m_kind == NODE_RACK_TIMING ? "RackTiming"
                                                    : nullptr;
    if (parent == nullptr || name == nullptr) {
        return false;
    }
    XmlNode* element = XmlAddElement(parent, name);
    XmlSetAttr(element, "name", m_name);
    XmlSetAttrInt(element, "f", m_favourite ? 1 : 0);
    if (!m_comment.empty()) {
        XmlAddText(XmlAddElement(element, "Comment"), m_comment.c_str());
    }
    // Steps are written along the m_next chain, and ReadXml appends them with AddStep in file
    // order, so their order survives a round trip.
    for (const CPodprogram* step = m_firstStep; step != nullptr; step = step->m_next) {
        step->WriteXml(element);
    }
    return true;
}

bool CProgram::ReadXml(XmlNode* element) {
    // Progress is counted before the element name is checked, so a refused element still counts.
    m_document->ReadProgress(1);
    if (!IsElementNamed(element, "Program") && !IsElementNamed(element, "RackTiming")) {
        return false;
    }
    SetName(XmlGetAttr(element, "name", ""));
    SetFavourite(XmlGetAttrInt(element, "f", 0) != 0);
    if (XmlNode* comment = XmlFindChild(element, "Comment")) {
        // The words are joined with single blanks, so a comment with line breaks or doubled blanks
        // reads back with single blanks.
        SetComment(JoinWords(comment, " "));
    }
    for (XmlNode* child = XmlFirstChild(element); child != nullptr; child = XmlNextSibling(child)) {
        if (IsElementNamed(child, "Step")) {
            // Each Step element becomes a new step appended to the program; any value the element
            // lacks keeps whatever the new step started with.
            AddStep()->ReadXml(child);
        }
    }
    return true;
}

// Categories.

bool CProgramNode::WriteXml(XmlNode* parent, bool onlyTicked) const {
    if (parent == nullptr) {
        return false;
    }
    m_document->WriteProgress(1);
    XmlNode* container = parent;
    // With onlyTicked, an unticked category gets no element of its own, and whatever it writes
    // goes straight into the parent's container: an unticked A holding a ticked B writes B where A
    // would have been.
    if (!onlyTicked || m_tick) {
        container = XmlAddElement(parent, "Category");
        XmlSetAttr(container, "name", m_name);
    }
    // Sub-categories are always descended into, ticked or not, so ticked programs inside unticked
    // categories are still written.
    for (const CProgramNode* child = m_firstChild; child != nullptr; child = child->m_next) {
        child->WriteXml(container, onlyTicked);
    }
    for (const CProgram* program = m_firstProgram; program != nullptr;
         program = program->GetNext()) {
        if (!onlyTicked || program->GetTick()) {
            program->WriteXml(container);
        }
    }
    return true;
}

bool CProgramNode::ReadXml(XmlNode* element) {
    m_document->ReadProgress(1);
    if (!IsElementNamed(element, "Category")) {
        return false;
    }
    SetName(XmlGetAttr(element, "name", ""));
    // The category's existing contents are cleared before its children are added, so reading
    // replaces them rather than adding to them.
    ClearContents();
    for (XmlNode* child = XmlFirstChild(element); child != nullptr; child = XmlNextSibling(child)) {
        if (IsElementNamed(child, "Category")) {
            AddCategory()->ReadXml(child);
        } else if (IsElementNamed(child, "Program")) {
            AddProgram(NODE_PROGRAM)->ReadXml(child);
        } else if (IsElementNamed(child, "RackTiming")) {
            AddProgram(NODE_RACK_TIMING)->ReadXml(child);
        }
    }
    return true;
}

// Pictograms.

bool CPictogram::WriteXml(XmlNode* parent, bool onlyTicked) const {
    // A pictogram with no program link, or whose program is unticked when only ticked programs are
    // saved, is left out and the method returns false.
    if (parent == nullptr || m_program == nullptr || (onlyTicked && !m_program->GetTick())) {
        return false;
    }
    XmlNode* element = XmlAddElement(parent, "Pictogram");
    if (m_representation == PICTOGRAM_PNG) {
        XmlSetAttr(element, "t", "png");
    } else {
        XmlSetAttr(element, "t", "raw");
        XmlSetAttrInt(element, "w", m_width);
        XmlSetAttrInt(element, "h", m_height);
        XmlSetAttrInt(element, "b", m_bytesPerPixel);
        // Masks are written as signed 32-bit numbers and read back to the same bits.
        XmlSetAttrInt(element, "rm", int32_t(m_redMask));
        XmlSetAttrInt(element, "gm", int32_t(m_greenMask));
        XmlSetAttrInt(element, "bm", int32_t(m_blueMask));
        XmlSetAttrInt(element, "am", int32_t(m_alphaMask));
    }
    // The link is saved as the program's path and resolved by path with FindProgramByPath when the
    // file is read.
    XmlSetAttr(element, "p", m_program->GetPath());
    if (!m_data.empty()) {
        XmlAddText(element, Base64Encode(m_data.data(), m_data.size()).c_str());
    }
    return true;
}

bool CPictogram::ReadXml(XmlNode* element) {
    if (!IsElementNamed(element, "Pictogram")) {
        return false;
    }
    // The old picture is cleared first, so any data refused below leaves an empty picture.
    ClearImage();
    // The program link is set before the picture is checked, so a pictogram keeps its link even
    // when its picture is refused.
    SetProgramLink(m_collection->GetDocument()->FindProgramByPath(XmlGetAttr(element, "p", "")));

    // The picture text is one word as written; a hand-edited file may break it into lines,
    // which the XML library hands over as several words.
    std::string text = JoinWords(element, "");
    std::vector<uint8_t> bytes;
    // The picture is refused when there is no text, the text is not valid Base64, there are no
    // bytes, or there are more bytes than an int32_t can hold (SetPngImage takes its size as
    // int32_t). The element still counts as read.
    if (text.empty() || !Base64Decode(text, bytes) || bytes.empty() ||
        bytes.size() > size_t(std::numeric_limits<int32_t>::max())) {
        return true;
    }
    std::string kind = XmlGetAttr(element, "t", "");
    if (kind == "raw") {
        int w = XmlGetAttrInt(element, "w", 0);
        int h = XmlGetAttrInt(element, "h", 0);
        int b = XmlGetAttrInt(element, "b", 4);
        // Raw bytes are kept only when their count equals RawImageSize for the stated width,
        // height and bytes per pixel; otherwise the picture stays empty.
        if (RawImageSize(w, h, b) == int64_t(bytes.size())) {
            SetRawImage(bytes.data(), w, h, b, uint32_t(XmlGetAttrInt(element, "rm", 0x00FF0000)),
                        uint32_t(XmlGetAttrInt(element, "gm", 0x0000FF00)),
                        uint32_t(XmlGetAttrInt(element, "bm", 0x000000FF)),
                        uint32_t(XmlGetAttrInt(element, "am", int32_t(0xFF000000u))));
        }
    } else if (kind == "png") {
        SetPngImage(bytes.data(), int32_t(bytes.size()));
    }
    return true;
}

bool CPictograms::WriteXml(XmlNode* parent, bool onlyTicked) const {
    if (parent == nullptr) {
        return false;
    }
    m_document->WriteProgress(1);
    XmlNode* element = XmlAddElement(parent, "Pictograms");
    // Each pictogram decides whether it is written, so the Pictograms element can end up empty
    // when only ticked programs are saved.
    for (const CPictogram* pictogram : m_items) {
        pictogram->WriteXml(element, onlyTicked);
    }
    return true;
}

bool CPictograms::ReadXml(XmlNode* element) {
    if (!IsElementNamed(element, "Pictograms")) {
        return false;
    }
    m_document->ReadProgress(1);
    // Existing pictograms are deleted first, so reading replaces the whole collection.
    DeleteAll();
    for (XmlNode* child = XmlFirstChild(element); child != nullptr; child = XmlNextSibling(child)) {
        if (IsElementNamed(child, "Pictogram")) {
            NewPictogram()->ReadXml(child);
        }
    }
    return true;
}

// The document.

bool CProgramNodes::SaveToFile(const std::string& fileName, bool onlyTicked) {
    // Progress reports 0 at the start and 2 at the end on both return paths; each category,
    // program and the pictogram collection reports 1 in between.
    WriteProgress(0);
    m_error.clear();
    if (m_root == nullptr || fileName.empty()) {
        m_error = "no file name";
        WriteProgress(2);
        return false;
    }
    CXmlDokument xml;
    XmlNode* programs = XmlAddElement(xml.Root(), "Programs");
    XmlSetAttr(programs, kFormatVersionAttr, m_version);
    XmlNode* categories = XmlAddElement(programs, "Categories");
    m_root->WriteXml(categories, onlyTicked);
    // The Pictograms element is written only when there are pictograms, and reading accepts a file
    // without it.
    if (m_pictograms->Count() > 0) {
        m_pictograms->WriteXml(programs, onlyTicked);
    }
    bool saved = xml.Save(fileName.c_str());
    m_error = xml.LastError();
    WriteProgress(2);
    if (saved) {
        // The modified state is cleared only after a successful save.
        ClearModified();
    }
    return saved;
}

int CProgramNodes::LoadFromFile(const std::string& fileName) {
    ReadProgress(0);
    CXmlDokument xml;
    // An empty file name never reaches the library; both failures return LOAD_UNREADABLE without
    // touching the document.
    if (fileName.empty() || !xml.Load(fileName.c_str())) {
        m_error = fileName.empty() ? "no file name" : xml.LastError();
        ReadProgress(2);
        return LOAD_UNREADABLE;
    }
    return ReadXml(xml);
}

int CProgramNodes::LoadFromMemory(const char* data, size_t size) {
    ReadProgress(0);
    CXmlDokument xml;
    if (!xml.LoadFromMemory(data, size)) {
        m_error = xml.LastError();
        ReadProgress(2);
        return LOAD_UNREADABLE;
    }
    return ReadXml(xml);
}

// The checks run in this order: the Programs element, the version, the Categories element, then
// the nesting depth. Each failure sets m_error, ends progress and returns before Clear, so a
// refused file leaves the document as it was.
int CProgramNodes::ReadXml(const CXmlDokument& xml) {
    XmlNode* programs = XmlFindChild(xml.Root(), "Programs");
    if (programs == nullptr) {
        m_error = "no \"Programs\" element";
        ReadProgress(2);
        return LOAD_NOT_PROGRAMS;
    }
    if (XmlGetAttr(programs, kFormatVersionAttr, "") != m_version) {
        m_error = "\"version\" is missing or not \"" + m_version + "\"";
        ReadProgress(2);
        return LOAD_WRONG_VERSION;
    }
    BeginUpdate();
    XmlNode* categories = XmlFindChild(programs, "Categories");
    // Only the first Category under Categories is read, and it becomes the root.
    XmlNode* rootCategory = XmlFindChild(categories, "Category");
    // A file nested deeper than any kitchen needs is refused before anything changes.
    if (categories == nullptr ||
        CategoryDepth(rootCategory, kMaxCategoryDepth) > kMaxCategoryDepth) {
        m_error = categories == nullptr ? "no \"Categories\" element"
                                        : "categories nested deeper than " +
                                              std::to_string(kMaxCategoryDepth) + " levels";
        EndUpdate();
        ReadProgress(2);
        return LOAD_NOT_PROGRAMS;
    }
    m_error.clear();
    // Clear runs before anything is read, so a file without a root Category leaves the tree as
    // Clear left it.
    Clear();
    if (rootCategory != nullptr) {
        m_root->ReadXml(rootCategory);
    }
    if (XmlNode* pictograms = XmlFindChild(programs, "Pictograms")) {
        m_pictograms->ReadXml(pictograms);
    }
    // The loaded document starts unmodified; ClearModified runs before EndUpdate, while the update
    // is still open.
    ClearModified();
    EndUpdate();
    ReadProgress(2);
    return LOAD_OK;
}
