/*
 * Implements the step toolbar's commands. The constructor makes one menu action per kStepKinds
 * entry, each calling AddStepExecute with its kind. It keeps them in m_kindActions in the same
 * order, which UpdateAddStepMenu relies on when it pairs them by index. Delete step removes the
 * selected row's step inside a document update and then refreshes the remaining rows. The
 * pictogram commands add a pictogram from a picture file to the selected cooking program, or
 * delete it, then notify the window through pictogramChanged and re-evaluate which of the two is
 * enabled.
 */
#include "editor/stepcommands.h"

#include "editor/editortext.h"
#include "editor/pictogrampanel.h"
#include "editor/picturefiles.h"
#include "editor/steplist.h"
#include "editor/stepkinds.h"
#include "imaging/builtinpictures.h"
#include "model/document.h"
#include "widgets/uitext.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

namespace {

// The pictures of the step kinds' menu entries: the end kinds' own pictures.
QIcon StepKindIcon(const TStepKind& kind) {
    // End kinds without an entry here, and any kind not matched, get an empty icon; the first
    // matching entry wins.
    static const struct {
        uint8_t end;
        const char* picture;
    } kPictures[] = {
        {END_TIME, "END_TIME_PNG"},
        {END_CORE_PROBE1, "END_CORE_PROBE1_PNG"},
        {END_DELTA_T, "END_DELTA_T_PNG"},
        {END_INJECTION, "END_INJECTION_PNG"},
        {END_PAUSE, "END_PAUSE_PNG"},
        {END_COOK_AND_HOLD, "END_COOK_AND_HOLD_PNG"},
    };
    for (const auto& entry : kPictures) {
        if (entry.end == kind.end) {
            return QIcon(QPixmap::fromImage(BuiltinPicture(QLatin1String(entry.picture), 16)));
        }
    }
    return {};
}

} // namespace

// The actions are children of this object, but the menu has no parent, which is why the destructor
// deletes it.
TStepCommands::TStepCommands(THost host, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_addStep(new QAction(this)),
      m_addStepMenu(new QMenu), m_deletePodprogram(new QAction(this)),
      m_addPictogramToProgram(new QAction(this)), m_deletePictogramFromProgram(new QAction(this)) {
    m_addStep->setObjectName(QStringLiteral("AddStep"));
    m_addStep->setMenu(m_addStepMenu);
    for (const TStepKind& kind : kStepKinds) {
        auto* action = new QAction(StepKindIcon(kind), QString::fromUtf8(kind.caption), this);
        m_addStepMenu->addAction(action);
        action->setObjectName(QLatin1String(kind.action));
        // The lambda keeps a reference to the kStepKinds entry itself, so each action always adds
        // its own kind.
        connect(action, &QAction::triggered, this, [this, &kind] { AddStepExecute(kind); });
        m_kindActions.push_back(action);
    }
    // Visibility and the cook-and-hold state are recomputed just before every opening, so they
    // follow the shown program without extra signals.
    connect(m_addStepMenu, &QMenu::aboutToShow, this, &TStepCommands::UpdateAddStepMenu);

    m_deletePodprogram->setObjectName(QStringLiteral("DeletePodprogram"));
    m_deletePodprogram->setEnabled(false);
    connect(m_deletePodprogram, &QAction::triggered, this,
            &TStepCommands::DeletePodprogramExecute);
    m_addPictogramToProgram->setObjectName(QStringLiteral("AddPictogramToProgram"));
    connect(m_addPictogramToProgram, &QAction::triggered, this,
            &TStepCommands::AddPictogramToProgramExecute);
    m_deletePictogramFromProgram->setObjectName(QStringLiteral("DeletePictogramFromProgram"));
    connect(m_deletePictogramFromProgram, &QAction::triggered, this,
            &TStepCommands::DeletePictogramFromProgramExecute);

    // Captions and the pictogram actions' enabled state are set before anything is shown.
    ApplyLanguageTexts();
    UpdatePictogramActions();
}

TStepCommands::~TStepCommands() {
    // The menu is a popup of its own, owned here.
    delete m_addStepMenu;
}

void TStepCommands::ApplyLanguageTexts() {
    m_addStep->setText(UiText(kTextAddStep));
    m_deletePodprogram->setText(UiText(kTextDeleteStep));
    m_addPictogramToProgram->setText(UiText(kTextAddPictogramToProgram));
    m_deletePictogramFromProgram->setText(UiText(kTextDeletePictogramFromProgram));
}

void TStepCommands::SetDocumentKind(uint8_t kind) {
    m_documentKind = kind;
    // Only DOCUMENT_SOLVEK hides the pictogram actions. The menu is refreshed at once so the
    // offered step kinds follow the new document kind.
    const bool pictograms = kind != DOCUMENT_SOLVEK;
    m_addPictogramToProgram->setVisible(pictograms);
    m_deletePictogramFromProgram->setVisible(pictograms);
    UpdateAddStepMenu();
}

QAction* TStepCommands::StepKindAction(const char* name) const {
    // A linear search by object name; null when no kind action carries that name.
    for (QAction* action : m_kindActions) {
        if (action->objectName() == QLatin1String(name)) {
            return action;
        }
    }
    return nullptr;
}

void TStepCommands::AddToToolBar(QToolBar* toolBar, QAction* before) {
    // Each insertion goes in front of the same `before`, so the items appear in the order they are
    // inserted here.
    toolBar->insertAction(before, m_addStep);
    // A click on the button opens the menu as a click on its arrow does.
    if (auto* button = qobject_cast<QToolButton*>(toolBar->widgetForAction(m_addStep))) {
        button->setPopupMode(QToolButton::InstantPopup);
    }
    toolBar->insertAction(before, m_deletePodprogram);
    toolBar->insertSeparator(before);
    toolBar->insertAction(before, m_addPictogramToProgram);
    toolBar->insertSeparator(before);
}

void TStepCommands::UpdateAddStepMenu() {
    const CProgram* shown = m_host.stepList != nullptr ? m_host.stepList->Program() : nullptr;
    for (size_t i = 0; i < m_kindActions.size(); ++i) {
        // Action i belongs to kStepKinds[i] by construction. Only the cook-and-hold entry has its
        // enabled state changed: it is disabled without a shown program or when the program
        // already has such a step.
        const TStepKind& kind = kStepKinds[i];
        m_kindActions[i]->setVisible(StepKindOffered(kind, m_documentKind));
        if (kind.end == END_COOK_AND_HOLD) {
            m_kindActions[i]->setEnabled(shown != nullptr && !HasCookAndHoldStep(shown));
        }
    }
}

void TStepCommands::UpdatePictogramActions() {
    const CProgram* program = SelectedCookingProgram();
    m_addPictogramToProgram->setEnabled(program != nullptr && program->GetPictogram() == nullptr);
    m_deletePictogramFromProgram->setEnabled(program != nullptr &&
                                             program->GetPictogram() != nullptr);
}

CProgram* TStepCommands::SelectedCookingProgram() const {
    // An empty selectedProgram function counts as no selection, and programs of any other node
    // kind are filtered out.
    CProgram* program = m_host.selectedProgram ? m_host.selectedProgram() : nullptr;
    return program != nullptr && program->GetKind() == NODE_PROGRAM ? program : nullptr;
}

// --- Steps ----------------------------------------------------------------------------------

void TStepCommands::AddStepExecute(const TStepKind& kind) {
    TScrollBoxPodprograms* list = m_host.stepList;
    if (list == nullptr) {
        return;
    }
    // AddStepOfKind returns null when it adds nothing, for example a cook-and-hold step the
    // program refuses; nothing then changes in the list.
    CPodprogram* step = AddStepOfKind(list->Program(), kind);
    if (step == nullptr) {
        return;
    }
    // Rows stand at their steps' places, so a step inserted in front of a cook-and-hold step
    // shows above it.
    TPodprogram* row = list->RowOf(step);
    if (row == nullptr) {
        row = list->AddRow(step);
    }
    // Clearing the selection first leaves the new row as the only selected one.
    list->SelectOnly(nullptr);
    row->SetSelected(true);
    row->ScrollIntoView();
}

void TStepCommands::DeletePodprogramExecute() {
    TScrollBoxPodprograms* list = m_host.stepList;
    TPodprogram* row = list != nullptr ? list->SelectedRow() : nullptr;
    CPodprogram* step = row != nullptr ? row->Step() : nullptr;
    if (step == nullptr) {
        return;
    }
    // Program and document are read before Delete, since the step cannot be used afterwards.
    CProgram* program = step->GetProgram();
    CProgramNodes* document = step->GetDocument();
    document->BeginUpdate();
    step->Delete();
    // Runs after the deletion, with the step already gone from the program, and still inside the
    // update bracket, so it joins the same change.
    StoreCookAndHoldChamberT(program);
    // The row goes after its step, so the rows are placed again without it.
    delete row;
    document->EndUpdate();
    // Every remaining row refreshes its cells, so the steps below the deleted one show their new
    // numbers.
    for (int i = 0; i < list->RowCount(); ++i) {
        list->RowAt(i)->RefreshCells();
    }
}

// --- Pictograms -----------------------------------------------------------------------------

void TStepCommands::AddPictogramToProgramExecute() {
    CProgram* program = SelectedCookingProgram();
    TScrollBoxPictograms* panel = m_host.pictograms;
    // Nothing happens without a cooking program, the pictogram panel, or the document's pictogram
    // collection.
    if (program == nullptr || panel == nullptr || m_host.document->GetPictograms() == nullptr) {
        return;
    }
    const QStringList files = ChoosePictureFiles(m_host.window, false);
    if (files.isEmpty()) {
        return;
    }
    // A file that cannot be loaded adds nothing (see the pictogram panel's own command).
    const QImage picture = LoadPictureFileOrSay(m_host.window, files.front());
    // The selection is checked again after the dialogs, so the picture never goes to a program
    // other than the one the command started with.
    if (picture.isNull() || SelectedCookingProgram() != program) {
        return;
    }
    // The new pictogram, its tile, its picture and the program link are made inside one document
    // update.
    m_host.document->BeginUpdate();
    CPictogram* pictogram = m_host.document->GetPictograms()->NewPictogram();
    TPictogram* tile = panel->AddTile(pictogram);
    TScrollBoxPictograms::StorePicture(tile, FitPictogramPicture(picture));
    pictogram->SetProgramLink(program);
    m_host.document->EndUpdate();
    if (m_host.pictogramChanged) {
        m_host.pictogramChanged(program); // the window may mark the tile as its program's
    }
    // The tile is selected only if adding it has not already selected it.
    if (!tile->Selected()) {
        panel->SelectTile(tile);
    }
    panel->ScrollIntoView(tile);
    // Adding is now disabled and deleting enabled for this program.
    UpdatePictogramActions();
}

void TStepCommands::DeletePictogramFromProgramExecute() {
    CProgram* program = SelectedCookingProgram();
    CPictogram* pictogram = program != nullptr ? program->GetPictogram() : nullptr;
    if (pictogram == nullptr || m_host.document->GetPictograms() == nullptr) {
        return;
    }
    // The tile is removed before the pictogram it shows; deleting a null tile does nothing, and
    // without a panel only the pictogram goes.
    if (m_host.pictograms != nullptr) {
        delete m_host.pictograms->TileOf(pictogram);
    }
    pictogram->Delete();
    if (m_host.pictogramChanged) {
        m_host.pictogramChanged(program);
    }
    UpdatePictogramActions();
}
