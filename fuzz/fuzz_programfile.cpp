// Reads arbitrary bytes as a program file, then checks the document's counters against its
// tree and writes the tree back into an XML document, so that every reader and writer of the
// format runs on whatever the reader accepted.

#include "fuzzsupport.h"
#include "model/document.h"
#include "xml/xmldocument.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The load budget is set through the class rather than this document, so it is set again
    // before each input.
    CXmlDokument::SetLoadBudget(kFuzzXmlBudget);
    CProgramNodes doc;
    int code = doc.LoadFromMemory(reinterpret_cast<const char*>(data), size);
    // A result outside LOAD_OK to LOAD_WRONG_VERSION fails the check, as does an error text that
    // disagrees with success.
    Check(code >= LOAD_OK && code <= LOAD_WRONG_VERSION);
    Check((code == LOAD_OK) == doc.LastError().empty());
    if (code != LOAD_OK) {
        // A rejected file must leave no programs or steps behind, not even part of a tree.
        Check(doc.ProgramCount() == 0 && doc.StepCount() == 0);
        return 0;
    }
    Check(!doc.IsModified());

    int programs = 0;
    int steps = 0;
    // An explicit stack walks the category tree, so deep nesting in the input does not deepen the
    // call stack.
    std::vector<CProgramNode*> pending{doc.GetRoot()};
    while (!pending.empty()) {
        CProgramNode* node = pending.back();
        pending.pop_back();
        for (CProgram* program = node->GetFirstProgram(); program != nullptr;
             program = program->GetNext()) {
            ++programs;
            steps += program->StepCount();
            for (CPodprogram* step = program->GetFirstStep(); step != nullptr;
                 step = step->GetNext()) {
                // The result is dropped; the call only makes its code run on every step read.
                step->EffectiveChamberT();
            }
            if (CPictogram* pictogram = program->GetPictogram()) {
                Check(pictogram->GetProgram() == program);
            }
        }
        for (CProgramNode* child = node->GetFirstChild(); child != nullptr;
             child = child->GetNext()) {
            pending.push_back(child);
        }
    }
    // The document's counters must equal what the walk counted.
    Check(programs == doc.ProgramCount() && steps == doc.StepCount());

    const CPictograms& pictograms = *doc.GetPictograms();
    for (int i = 0; i < pictograms.Count(); ++i) {
        const CPictogram* pictogram = pictograms.Item(i);
        if (pictogram->HasImage() && pictogram->GetRepresentation() == PICTOGRAM_RAW) {
            // A raw picture's stored size must match the size computed from its width, height and
            // bytes per pixel.
            Check(RawImageSize(pictogram->GetWidth(), pictogram->GetHeight(),
                               pictogram->GetBytesPerPixel()) == pictogram->GetSize());
        }
        if (pictogram->GetProgram() != nullptr) {
            // This is the reverse of the link checked during the walk.
            Check(pictogram->GetProgram()->GetPictogram() == pictogram);
        }
    }

    // The tree is written into a new XML document that is never saved.
    CXmlDokument xml;
    XmlNode* root = XmlAddElement(xml.Root(), "Programs");
    doc.GetRoot()->WriteXml(XmlAddElement(root, "Categories"), false);
    pictograms.WriteXml(root, false);
    return 0;
}
