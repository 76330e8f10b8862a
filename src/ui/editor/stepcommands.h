#pragma once

// The commands of the program panel's step toolbar and of the list menu that change the shown
// program itself: "Add step" with a menu of step kinds, "Delete step", "Add pictogram ..." and
// "Delete pictogram". They act on the program the step list shows and on the program of the
// category list's selected entry; the window hands them what they need and places their
// actions.

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

class CProgram;
class CProgramNodes;
class QAction;
class QMenu;
class QToolBar;
class QWidget;
class TScrollBoxPictograms;
class TScrollBoxPodprograms;
struct TStepKind;

class TStepCommands : public QObject {
    Q_OBJECT
public:
    // What the commands work on; the pointers belong to the window and outlive the commands.
    struct THost {
        CProgramNodes* document = nullptr;
        TScrollBoxPodprograms* stepList = nullptr;
        TScrollBoxPictograms* pictograms = nullptr;
        // The program of the category list's selected entry (a rack-timing program too), or
        // null.
        std::function<CProgram*()> selectedProgram;
        // A program's pictogram came or went: its list icon (and picture) follow.
        std::function<void(CProgram*)> pictogramChanged;
        // Parent of the picture dialog and the messages.
        QWidget* window = nullptr;
    };

    TStepCommands(THost host, QObject* parent = nullptr);
    ~TStepCommands() override;

    // Solvek documents (kind 2) offer no delta-T, injection, pause or cook-and-hold steps and
    // no pictograms; every other kind offers everything.
    void SetDocumentKind(uint8_t kind);
    // Re-reads the captions that come from the catalogue.
    void ApplyLanguageTexts();

    // "Add step": its menu opens on a click of the button as on its arrow.
    QAction* AddStepAction() const { return m_addStep; }
    QMenu* AddStepMenu() const { return m_addStepMenu; }
    // The menu's entry of a step kind, by its action name ("AddKrokUkonceniCasem", ...), or null.
    QAction* StepKindAction(const char* name) const;
    // Disabled at first; the window enables it while the step list reports a selected row.
    QAction* DeletePodprogramAction() const { return m_deletePodprogram; }
    QAction* AddPictogramToProgramAction() const { return m_addPictogramToProgram; }
    QAction* DeletePictogramFromProgramAction() const { return m_deletePictogramFromProgram; }

    // Puts "Add step", "Delete step", a separator and "Add pictogram ..." into the toolbar in
    // front of `before` (at the end when null), followed by a separator.
    void AddToToolBar(QToolBar* toolBar, QAction* before = nullptr);

    // Sets which step kinds show and whether "Cook and Hold" is enabled; runs whenever the
    // menu is about to open.
    void UpdateAddStepMenu();
    // Enables the two pictogram commands for the selected list entry: adding for a program
    // without a pictogram, deleting for one with a pictogram.
    void UpdatePictogramActions();

    // Adds a step of the kind to the shown program, selects its row alone and scrolls it
    // into view. Nothing without a shown program, or for a cook-and-hold step the program
    // cannot take.
    void AddStepExecute(const TStepKind& kind);
    // Deletes the step of the selected row and its row; the rows below move up and show their
    // new numbers. No question is asked.
    void DeletePodprogramExecute();
    // Gives the selected program a pictogram from a picture file, fitted into 80 x 80.
    void AddPictogramToProgramExecute();
    // Deletes the selected program's pictogram and its tile, without asking.
    void DeletePictogramFromProgramExecute();

private:
    // The selected list entry's program when it is a cooking program (not rack timing).
    CProgram* SelectedCookingProgram() const;

    THost m_host;
    uint8_t m_documentKind = 0;
    QAction* m_addStep;
    QMenu* m_addStepMenu;
    std::vector<QAction*> m_kindActions;
    QAction* m_deletePodprogram;
    QAction* m_addPictogramToProgram;
    QAction* m_deletePictogramFromProgram;
};
