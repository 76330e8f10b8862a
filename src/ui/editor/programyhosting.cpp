// The program editor window's side of the panels it hosts: the step list in the program panel
// and the pictogram panel in the left panel.

#include "editor/programychild.h"
#include "editor/steplist.h"
#include "imaging/imageops.h"
#include "model/pictogram.h"
#include "model/program.h"
#include "model/programs.h"

#include <QAction>
#include <QLayout>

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
    return DecodePng(
        QByteArray(reinterpret_cast<const char*>(pictogram->GetData()), pictogram->GetSize()));
}

void TProgramyChild::BuildStepList() {
    m_stepList = new TScrollBoxPodprograms(m_stepHost, m_barGraphArea);
    m_stepList->setObjectName(QStringLiteral("StepList"));
    m_stepHost->layout()->addWidget(m_stepList);
    // Every path that selects a row deselects the others itself.
    m_stepList->SetKeepOthers(true);
    // "Delete step" is there while a row is selected.
    connect(m_stepList, &TScrollBoxPodprograms::RowSelected, this,
            [this](TPodprogram*, bool selected) {
                if (QAction* deleteStep = Action(QStringLiteral("DeletePodprogram"))) {
                    deleteStep->setEnabled(selected);
                }
            });
}

void TProgramyChild::ShowStepList(CProgram* program) {
    m_stepList->ShowProgram(program);
}

void TProgramyChild::ClearStepList() {
    m_stepList->Clear();
}

void TProgramyChild::SetStepListBarGraphMode(bool on) {
    m_stepList->SetBarGraphMode(on);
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
