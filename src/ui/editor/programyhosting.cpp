// The program editor window's side of the panels it hosts: the step list in the program panel
// and the pictogram panel in the left panel.

#include "editor/programychild.h"

#include "imaging/imageops.h"
#include "model/pictogram.h"
#include "model/program.h"
#include "model/programs.h"

void TProgramyChild::RefillPictogramPanel() {
    if (m_document->GetPictograms()->Count() > 0) {
        SetPictogramPanelVisible(true);
    }
}

void TProgramyChild::DeselectAllTiles() {}

void TProgramyChild::SelectTileOf(const CProgram* program) {
    (void)program;
}

QImage TProgramyChild::PictogramImageOf(const CProgram* program) const {
    const CPictogram* pictogram = program != nullptr ? program->GetPictogram() : nullptr;
    if (pictogram == nullptr || !pictogram->HasImage() ||
        pictogram->GetRepresentation() != PICTOGRAM_PNG) {
        return {};
    }
    return DecodePng(QByteArray(reinterpret_cast<const char*>(pictogram->GetData()),
                                pictogram->GetSize()));
}

void TProgramyChild::ShowStepList(CProgram* program) {
    (void)program;
}

void TProgramyChild::ClearStepList() {}

void TProgramyChild::SetStepListBarGraphMode(bool on) {
    (void)on;
}

QImage TProgramyChild::TileImageOf(const CPictogram* pictogram) const {
    (void)pictogram;
    return {};
}

void TProgramyChild::RemoveAllTiles() {}

void TProgramyChild::RemoveTileOf(const CProgram* program) {
    (void)program;
}

void TProgramyChild::AddTileFor(CProgram* program) {
    (void)program;
}
