// The program editor window's side of the panels it hosts: the step list in the program panel
// and the pictogram panel in the left panel.

#include "editor/programychild.h"

#include "editor/categorylist.h"
#include "editor/pictogrampanel.h"
#include "editor/stepcommands.h"
#include "editor/steplist.h"
#include "model/pictogram.h"
#include "model/program.h"
#include "model/programs.h"

#include <QAction>
#include <QLayout>

void TProgramyChild::RefillPictogramPanel() {
    m_pictograms->FillFromDocument();
    if (m_pictograms->TileCount() > 0) {
        SetPictogramPanelVisible(true);
    }
}

void TProgramyChild::DeselectAllTiles() {
    m_pictograms->SelectTile(nullptr);
}

void TProgramyChild::SelectTileOf(const CProgram* program) {
    TPictogram* tile = program != nullptr ? m_pictograms->TileOf(program->GetPictogram()) : nullptr;
    if (tile == nullptr) {
        return;
    }
    // The list already shows the program; the tile must not navigate.
    const bool selecting = std::exchange(m_selectingTile, true);
    m_pictograms->SelectTile(tile);
    m_selectingTile = selecting;
    m_pictograms->ScrollIntoView(tile);
}

void TProgramyChild::OnPictogramSelected(TPictogram* tile, bool selected) {
    if (m_selectingTile || m_closing) {
        return;
    }
    CProgram* program = tile->Pictogram() != nullptr ? tile->Pictogram()->GetProgram() : nullptr;
    CProgramNode* category = program != nullptr ? program->GetCategory() : nullptr;
    if (category == nullptr) {
        return;
    }
    if (selected) {
        // Selecting the tree node shows its category; the root has no node, and the list
        // then shows the root itself.
        SelectTreeCategory(category);
        if (SelectedTreeCategory() != category) {
            ShowCategoryInList(category);
        }
    }
    const int row = m_listModel->RowOf(program);
    if (row < 0) {
        return;
    }
    const bool selecting = std::exchange(m_selectingTile, true);
    if (selected) {
        m_listView->SelectRow(row);
    } else if (m_listView->SelectedRow() == row) {
        m_listView->SelectRow(-1);
    }
    m_selectingTile = selecting;
}

void TProgramyChild::ProgramPictogramChanged(CProgram* program) {
    UpdateProgramIcon(program);
    if (program == m_shownProgram) {
        ShowPictogramInImage(program);
    }
    m_stepCommands->UpdatePictogramActions();
}

void TProgramyChild::BuildStepCommands() {
    TStepCommands::THost host;
    host.document = m_document.get();
    host.stepList = m_stepList;
    host.pictograms = m_pictograms;
    host.selectedProgram = [this] { return SelectedProgram(); };
    host.pictogramChanged = [this](CProgram* program) { ProgramPictogramChanged(program); };
    host.window = this;
    m_stepCommands = new TStepCommands(std::move(host), this);
    m_stepCommands->AddToToolBar(m_stepToolBar, m_showProgramComment);
    // The list menu and the kind rules of the window take them like its own actions.
    m_addPictogramToProgram = m_stepCommands->AddPictogramToProgramAction();
    m_deletePictogramFromProgram = m_stepCommands->DeletePictogramFromProgramAction();
}

QImage TProgramyChild::PictogramImageOf(const CProgram* program) const {
    return StoredPictogramPicture(program != nullptr ? program->GetPictogram() : nullptr);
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
    const TPictogram* tile = m_pictograms->TileOf(pictogram);
    return tile != nullptr ? tile->Image() : QImage();
}

void TProgramyChild::RemoveAllTiles() {
    m_pictograms->RemoveAllTiles();
}

void TProgramyChild::RemoveTileOf(const CProgram* program) {
    delete m_pictograms->TileOf(program->GetPictogram());
}

void TProgramyChild::AddTileFor(CProgram* program) {
    if (program->GetPictogram() != nullptr) {
        m_pictograms->AddStoredTile(program->GetPictogram());
    }
}
