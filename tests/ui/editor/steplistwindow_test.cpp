// The step list inside the program editor window.

// These tests name list entries as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "editorfixture.h"

#include "editor/bargrafcontrol.h"
#include "editor/bargrapharea.h"
#include "editor/steplist.h"

#include <QAction>
#include <QDir>

namespace {

using StepListInWindow = EditorTest;

TEST_F(StepListInWindow, ShowsTheStepsOfTheSelectedProgram) {
    TProgramyChild* window = Open(m_sample);
    TScrollBoxPodprograms* steps = window->StepList();
    ASSERT_NE(steps, nullptr);
    // The list lives in the window's step host and shares the window's bar graph area.
    EXPECT_EQ(steps->parentWidget(), window->StepHost());
    EXPECT_EQ(steps->BarGraphArea(), window->BarGraphArea());

    SelectEntry(window, "Meat");
    // Return on the selected category in the list view comes before the program inside it can be
    // selected.
    Key(window, window->ListView(), Qt::Key_Return);
    SelectEntry(window, "Roast chicken");
    ASSERT_EQ(steps->RowCount(), 2);
    EXPECT_EQ(steps->Program(), window->SelectedProgram());
    EXPECT_TRUE(steps->isVisible());
    // The second row shows the selected program's step named "Roast".
    EXPECT_EQ(steps->RowAt(1)->Step()->GetName(), "Roast");

    // A category shown instead: no rows refer to the program any more.
    SelectEntry(window, "Beef");
    // Showing a category clears every row and the list's program.
    EXPECT_EQ(steps->RowCount(), 0);
    EXPECT_EQ(steps->Program(), nullptr);
}

TEST_F(StepListInWindow, EditsMarkTheDocumentAndSelectionDrivesDeleteStep) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Meat");
    Key(window, window->ListView(), Qt::Key_Return);
    SelectEntry(window, "Roast chicken");
    TScrollBoxPodprograms* steps = window->StepList();
    ASSERT_EQ(steps->RowCount(), 2);
    // Where the step commands put "Delete step", selecting a row enables it.
    auto* deleteStep = new QAction(window);
    deleteStep->setObjectName(QStringLiteral("DeletePodprogram"));
    deleteStep->setEnabled(false);
    steps->SelectOnly(steps->RowAt(1));
    EXPECT_TRUE(deleteStep->isEnabled());
    steps->SelectOnly(nullptr);
    EXPECT_FALSE(deleteStep->isEnabled());

    EXPECT_FALSE(window->Document()->IsModified());
    TPodprogram* row = steps->RowAt(0);
    // Typing into the chamber cell's box and pressing Return stores 210 in the step, marks the
    // document modified and adds "*" to the title.
    steps->OpenEditor(row, row->Cell(ECellKind::ChamberT));
    QWidget* box = steps->OpenEditorWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("210"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(row->Step()->GetChamberT(), 210);
    EXPECT_TRUE(window->Document()->IsModified());
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("*")));
}

TEST_F(StepListInWindow, AccessLevelsSwitchBarGraphModeAndGraphsStandInTheArea) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Meat");
    Key(window, window->ListView(), Qt::Key_Return);
    SelectEntry(window, "Roast chicken");
    TScrollBoxPodprograms* steps = window->StepList();
    EXPECT_FALSE(steps->BarGraphMode());
    // One PIN turns bar graph mode on, and the other one turns it off again.
    window->ApplyPin(QStringLiteral("3649"));
    EXPECT_TRUE(steps->BarGraphMode());

    for (ECellKind kind : {ECellKind::Time, ECellKind::ChamberT}) {
        TPanelPodprogramu* cell = steps->RowAt(0)->Cell(kind);
        // Each of the two cells in row 0 gets a control, which must then be present.
        cell->AddBarGraph();
        ASSERT_NE(cell->BarGraphControl(), nullptr);
    }
    // Events are processed so the area has taken and shown both controls before they are counted.
    QApplication::processEvents();
    ASSERT_EQ(window->BarGraphArea()->Controls().size(), 2);
    for (QWidget* control : window->BarGraphArea()->Controls()) {
        EXPECT_TRUE(control->isVisible());
    }
    const QString folder = qEnvironmentVariable("ZENTRO_SHOTS_DIR");
    if (!folder.isEmpty()) {
        // The pointer is moved over the chamber cell first so the saved window shot shows hover.
        // The shot is taken only when the folder variable is set.
        QTest::mouseMove(steps, steps->CellRect(steps->RowAt(0),
                                                steps->RowAt(0)->Cell(ECellKind::ChamberT))
                                    .center());
        window->grab().save(QDir(folder).filePath(QStringLiteral("window-bar-graphs.png")));
    }

    window->ApplyPin(QStringLiteral("1234"));
    EXPECT_FALSE(steps->BarGraphMode());
}

} // namespace
