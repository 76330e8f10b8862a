// The step list on its own: rows, layout, selection, scrolling and the keyboard.

#include "steplistfixture.h"
#include "imaging/colors.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QWheelEvent>

namespace {

using StepList = StepListFixture;

// Turns each recorded RowSelected emission into a (row, selected) pair, keeping emission order.
// Argument 0 is the row and argument 1 is the flag.
std::vector<std::pair<TPodprogram*, bool>> Selections(const QSignalSpy& spy) {
    std::vector<std::pair<TPodprogram*, bool>> seen;
    for (const QList<QVariant>& signal : spy) {
        seen.emplace_back(signal[0].value<TPodprogram*>(), signal[1].toBool());
    }
    return seen;
}

TEST_F(StepList, ShowsOneRowPerStepAndClearsThemAgain) {
    CPodprogram* first = AddStep(HOT_AIR, END_TIME);
    CPodprogram* second = AddStep(COMBI, END_CORE_PROBE1);
    Show();
    ASSERT_EQ(m_list.RowCount(), 2);
    EXPECT_EQ(m_list.Program(), m_program);
    EXPECT_EQ(Row(0)->Step(), first);
    EXPECT_EQ(Row(1)->Step(), second);
    // Rows stack one RowHeight apart from 0, so the second row starts exactly one row height down.
    EXPECT_EQ(m_list.RowRect(Row(1)).top(), TScrollBoxPodprograms::RowHeight);
    // Positions past the last row and negative positions both give nullptr.
    EXPECT_EQ(m_list.RowAt(2), nullptr);
    EXPECT_EQ(m_list.RowAt(-1), nullptr);

    // Showing no program leaves the existing rows in place. Only Clear empties the rows and
    // forgets the program.
    m_list.ShowProgram(nullptr);
    EXPECT_EQ(m_list.RowCount(), 2);

    m_list.Clear();
    EXPECT_EQ(m_list.RowCount(), 0);
    EXPECT_EQ(m_list.Program(), nullptr);
    // A null step gets no row.
    EXPECT_EQ(m_list.AddRow(nullptr), nullptr);
}

TEST_F(StepList, AnEmptyProgramShowsAWhiteListWithoutContent) {
    Show(300, 200);
    EXPECT_EQ(m_list.RowCount(), 0);
    EXPECT_EQ(m_list.ContentSize(), QSize(0, 0));
    EXPECT_FALSE(m_list.VerticalScrollBar()->isVisible());
    EXPECT_FALSE(m_list.HorizontalScrollBar()->isVisible());
    const QImage image = Grab();
    // The centre of the empty 300 by 200 list is painted white.
    EXPECT_EQ(image.pixelColor(150, 100), QColor(Qt::white));
}

TEST_F(StepList, ARowForAnInsertedStepStandsAtTheStepsPlace) {
    for (int i = 0; i < 3; ++i) {
        AddStep(HOT_AIR, END_TIME);
    }
    Show();
    // The model gets the new step at index 2, but the row is appended to the list at position 3.
    CPodprogram* inserted = m_program->InsertStep(2);
    TPodprogram* row = m_list.AddRow(inserted);
    ASSERT_EQ(m_list.RowAt(3), row);
    // Layout follows the step's index, not the row's list position, so the new row sits at 2 row
    // heights and the old third step moves down to 3.
    EXPECT_EQ(row->StepIndex(), 2);
    EXPECT_EQ(m_list.RowRect(row).top(), 2 * TScrollBoxPodprograms::RowHeight);
    EXPECT_EQ(m_list.RowRect(Row(2)).top(), 3 * TScrollBoxPodprograms::RowHeight);
    EXPECT_EQ(m_list.ContentSize().height(), 4 * TScrollBoxPodprograms::RowHeight);
}

TEST_F(StepList, DestroyingARowTakesItOutWithoutASelectionReport) {
    for (int i = 0; i < 3; ++i) {
        AddStep(HOT_AIR, END_TIME);
    }
    Show();
    m_list.SelectOnly(Row(1));
    QSignalSpy spy(&m_list, &TScrollBoxPodprograms::RowSelected);
    // What "Delete step" does: the step goes from the model, then its row.
    TPodprogram* row = m_list.SelectedRow();
    row->Step()->Delete();
    // Deleting the row object by itself is enough to take it out of the list, and no deselection
    // is reported.
    delete row;
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(m_list.RowCount(), 2);
    EXPECT_EQ(m_list.SelectedRow(), nullptr);
    // The former third row moves up, now holding step index 1 and standing one row height down.
    EXPECT_EQ(Row(1)->StepIndex(), 1);
    EXPECT_EQ(m_list.RowRect(Row(1)).top(), TScrollBoxPodprograms::RowHeight);
    // A row that is no longer in the list is not removed again, so false comes back.
    EXPECT_FALSE(m_list.RemoveRow(row));
}

TEST_F(StepList, SelectingARowDeselectsTheOthersAndReportsEveryChange) {
    for (int i = 0; i < 3; ++i) {
        AddStep(HOT_AIR, END_TIME);
    }
    Show();
    QSignalSpy spy(&m_list, &TScrollBoxPodprograms::RowSelected);
    m_list.SelectOnly(Row(0));
    m_list.SelectOnly(Row(2));
    using Seen = std::vector<std::pair<TPodprogram*, bool>>;
    // Each change is reported: the second SelectOnly deselects row 0 before it selects row 2.
    EXPECT_EQ(Selections(spy), (Seen{{Row(0), true}, {Row(0), false}, {Row(2), true}}));
    EXPECT_EQ(m_list.SelectedRow(), Row(2));
    // The selected row paints in SelectionColor, and the others go back to white.
    EXPECT_EQ(Row(2)->Color(), SelectionColor);
    EXPECT_EQ(Row(0)->Color(), QColor(Qt::white));

    // Setting the flag again changes nothing; without keep-others selecting deselects.
    spy.clear();
    Row(2)->SetSelected(true);
    EXPECT_EQ(spy.count(), 0);
    Row(1)->SetSelected(true);
    // Row 2's deselection is reported before row 1's selection.
    EXPECT_EQ(Selections(spy), (Seen{{Row(2), false}, {Row(1), true}}));

    // With keep-others a second row may be selected; deselecting one deselects both.
    m_list.SetKeepOthers(true);
    spy.clear();
    Row(0)->SetSelected(true);
    EXPECT_TRUE(Row(1)->Selected());
    Row(0)->SetSelected(false);
    // Trace: row 0 is selected while row 1 stays selected. Deselecting row 0 first reports row 1
    // deselected, then row 0.
    EXPECT_EQ(Selections(spy), (Seen{{Row(0), true}, {Row(1), false}, {Row(0), false}}));
    // Selecting nothing deselects every row.
    m_list.SelectOnly(nullptr);
    EXPECT_EQ(m_list.SelectedRow(), nullptr);
}

TEST_F(StepList, ClicksFocusTheCellOrTheRowAndSelectTheRow) {
    for (int i = 0; i < 3; ++i) {
        AddStep(HOT_AIR, END_TIME);
    }
    Show();
    // Even with keep-others on, a click on another row deselects the previous row, as the check on
    // row 1 below shows.
    m_list.SetKeepOthers(true);
    // A click on an enabled cell selects its row and also focuses that cell and the list widget.
    Click(1, ECellKind::Time);
    EXPECT_EQ(m_list.SelectedRow(), Row(1));
    EXPECT_EQ(m_list.FocusedRow(), Row(1));
    EXPECT_EQ(m_list.FocusedCell(), Cell(1, ECellKind::Time));
    EXPECT_TRUE(m_list.hasFocus());

    // The number cell is disabled: the click goes to the row.
    Click(2, ECellKind::Index);
    EXPECT_EQ(m_list.SelectedRow(), Row(2));
    EXPECT_FALSE(Row(1)->Selected());
    EXPECT_EQ(m_list.FocusedRow(), Row(2));
    EXPECT_EQ(m_list.FocusedCell(), nullptr);

    // Below the rows the list itself takes the focus; the selection stays.
    QTest::mouseClick(&m_list, Qt::LeftButton, Qt::NoModifier, QPoint(100, 250));
    EXPECT_EQ(m_list.FocusedRow(), nullptr);
    EXPECT_EQ(m_list.SelectedRow(), Row(2));
}

TEST_F(StepList, ScrollBarsStepByRowsAndPixelsAndTheWheelByItsDelta) {
    for (int i = 0; i < 40; ++i) {
        AddStep(COMBI, END_TIME);
    }
    // Forty rows of 25 pixels, 1000 in all, do not fit in a 400 by 200 list, so both bars appear.
    Show(400, 200);
    QScrollBar* vertical = m_list.VerticalScrollBar();
    QScrollBar* horizontal = m_list.HorizontalScrollBar();
    ASSERT_TRUE(vertical->isVisible());
    ASSERT_TRUE(horizontal->isVisible());
    const QRect client = m_list.ClientRect();
    const int cellsWidth = Row(0)->CellsRight();
    // The full row of a time step ends where the functions cell does, at 456 + 200 = 656.
    EXPECT_GE(cellsWidth, 656);
    EXPECT_EQ(m_list.ContentSize(), QSize(cellsWidth, 40 * 25));
    // The vertical range is the content height less the visible height, and the page step is one
    // client height.
    EXPECT_EQ(vertical->maximum(), 40 * 25 - client.height());
    EXPECT_EQ(vertical->pageStep(), client.height());
    EXPECT_EQ(horizontal->maximum(), cellsWidth - client.width());

    const struct {
        QScrollBar* bar;
        QAbstractSlider::SliderAction action;
        int expected;
    } steps[] = {
        {vertical, QAbstractSlider::SliderSingleStepAdd, 25},
        {vertical, QAbstractSlider::SliderPageStepAdd, 75},
        {vertical, QAbstractSlider::SliderSingleStepSub, 50},
        {vertical, QAbstractSlider::SliderPageStepSub, 0},
        {vertical, QAbstractSlider::SliderToMaximum, 0}, // not a scroll request of the list
        {horizontal, QAbstractSlider::SliderSingleStepAdd, 8},
        {horizontal, QAbstractSlider::SliderPageStepAdd, 24},
        {horizontal, QAbstractSlider::SliderPageStepSub, 8},
    };
    for (const auto& step : steps) {
        step.bar->triggerAction(step.action);
        EXPECT_EQ(step.bar->value(), step.expected) << step.action;
    }
    // Scroll offsets are the negated bar values, and row rectangles shift by them.
    EXPECT_EQ(m_list.ScrollOffsetY(), 0);
    EXPECT_EQ(m_list.ScrollOffsetX(), -8);
    EXPECT_EQ(m_list.RowRect(Row(0)).left(), -8);

    // The thumb goes where it is dragged.
    vertical->setSliderPosition(333);
    EXPECT_EQ(m_list.ScrollOffsetY(), -333);
    EXPECT_EQ(m_list.RowRect(Row(0)).top(), -333);

    // One notch of the wheel is 120 pixels, over the list or its scroll bar.
    auto wheel = [](QWidget* target, int delta) {
        // The event sits at (5, 5) with its vertical angle delta set to `delta` and no pixel
        // delta.
        QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    // A notch of -120 scrolls down 120 pixels: -333 becomes -453. Then +240 over the bar gives
    // -213, and +1200 stops at the top, 0.
    EXPECT_TRUE(wheel(&m_list, -120));
    EXPECT_EQ(m_list.ScrollOffsetY(), -453);
    wheel(vertical, 240);
    EXPECT_EQ(m_list.ScrollOffsetY(), -213);
    wheel(&m_list, 1200);
    EXPECT_EQ(m_list.ScrollOffsetY(), 0);

    // A list as large as its content scrolls no more.
    vertical->setValue(100);
    // At 900 by 1200 the list is larger than the 656 by 1000 content, so both offsets reset to 0
    // and the vertical bar hides.
    m_list.resize(900, 1200);
    EXPECT_EQ(m_list.ScrollOffsetY(), 0);
    EXPECT_EQ(m_list.ScrollOffsetX(), 0);
    EXPECT_FALSE(vertical->isVisible());
}

TEST_F(StepList, ScrolledRowsAreDrawnAndHitWhereTheyStand) {
    for (int i = 0; i < 40; ++i) {
        AddStep(HOT_AIR, END_TIME);
    }
    Show(700, 200);
    m_list.SelectOnly(Row(9));
    // 9 * 25 - 10 = 215, so row 9, which starts at 225, now stands at 225 - 215 = 10.
    m_list.VerticalScrollBar()->setValue(9 * 25 - 10);
    // Row 9 now starts 10 pixels from the top, painted in the selection colour.
    const QRect row = m_list.RowRect(Row(9));
    EXPECT_EQ(row.top(), 10);
    const QImage image = Grab();
    // x 680 lies near the right edge. y 20 falls inside row 9 (10 to 34), and y 40 falls inside
    // the white row 10.
    EXPECT_EQ(image.pixelColor(680, 20), SelectionColor);
    EXPECT_EQ(image.pixelColor(680, 40), QColor(Qt::white));
    // Hit testing uses the scrolled positions: the click at row 10's drawn place focuses row 10's
    // cell.
    Click(10, ECellKind::ChamberT);
    EXPECT_EQ(m_list.FocusedCell(), Cell(10, ECellKind::ChamberT));
}

TEST_F(StepList, ArrowKeysOnTheListMoveTheSelectionWithinTheRows) {
    for (int i = 0; i < 20; ++i) {
        AddStep(HOT_AIR, END_TIME);
    }
    // Only four rows fit in a height of 100, so moving down must scroll.
    Show(700, 100);
    m_list.setFocus();
    ASSERT_EQ(m_list.FocusedRow(), nullptr);
    // Without a selection both directions start at the first row.
    QTest::keyClick(&m_list, Qt::Key_Up);
    EXPECT_EQ(m_list.SelectedRow(), Row(0));
    const struct {
        Qt::Key key;
        int expected;
    } keys[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Left, 1}, {Qt::Key_Up, 0}, {Qt::Key_Up, 0}};
    for (const auto& key : keys) {
        QTest::keyClick(&m_list, key.key);
        EXPECT_EQ(m_list.SelectedRow(), Row(key.expected)) << key.key;
    }
    // Twenty-five presses from row 0 stop at the last row, 19.
    for (int i = 0; i < 25; ++i) {
        QTest::keyClick(&m_list, Qt::Key_Down);
    }
    EXPECT_EQ(m_list.SelectedRow(), Row(19));
    // The selected row was scrolled into view; the list keeps the focus.
    const QRect last = m_list.RowRect(Row(19));
    // QRect's bottom is inclusive, hence the + 1. The last row ends exactly at the client bottom,
    // scrolled no further than needed.
    EXPECT_EQ(last.bottom() + 1, m_list.ClientRect().height());
    EXPECT_EQ(m_list.FocusedRow(), nullptr);
}

TEST_F(StepList, ArrowKeysDoNothingWithFewerThanTwoRows) {
    AddStep(HOT_AIR, END_TIME);
    Show();
    m_list.setFocus();
    QTest::keyClick(&m_list, Qt::Key_Down);
    // With a single row, Down selects nothing.
    EXPECT_EQ(m_list.SelectedRow(), nullptr);
}

TEST_F(StepList, TheFocusedCellMovesWithArrowsAndTab) {
    // Row 0 has a humidity cell (combi), row 1 uses the injection cells, and row 2 is core probe
    // in hot air with humidity hidden.
    AddStep(COMBI, END_TIME);
    AddStep(HOT_AIR, END_INJECTION);
    AddStep(HOT_AIR, END_CORE_PROBE1);
    Show();
    Click(0, ECellKind::Time);
    // Trace: Right goes Time to ChamberT, Tab goes to FanSpeed, Backtab returns to ChamberT, and
    // two Lefts pass Time to reach Humidity.
    QTest::keyClick(&m_list, Qt::Key_Right);
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::ChamberT));
    QTest::keyClick(&m_list, Qt::Key_Tab);
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::FanSpeed));
    QTest::keyClick(&m_list, Qt::Key_Backtab);
    QTest::keyClick(&m_list, Qt::Key_Left);
    QTest::keyClick(&m_list, Qt::Key_Left);
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::Humidity));
    // The end cell is disabled: Left goes on to the name.
    QTest::keyClick(&m_list, Qt::Key_Left);
    QTest::keyClick(&m_list, Qt::Key_Left);
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::Name));
    // Left at the first enabled cell stays put.
    QTest::keyClick(&m_list, Qt::Key_Left);
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::Name));

    // Down keeps the kind of cell where the next row has it, else the nearest one.
    Click(0, ECellKind::Humidity);
    QTest::keyClick(&m_list, Qt::Key_Down);
    EXPECT_EQ(m_list.SelectedRow(), Row(1));
    // The injection row has no humidity cell, so focus lands on WaterVolume.
    EXPECT_EQ(m_list.FocusedCell(), Cell(1, ECellKind::WaterVolume));
    QTest::keyClick(&m_list, Qt::Key_Down);
    // Row 2 has no WaterVolume cell, so focus lands on CoreT.
    EXPECT_EQ(m_list.FocusedCell(), Cell(2, ECellKind::CoreT));
    // Down at the last row leaves row and cell unchanged.
    QTest::keyClick(&m_list, Qt::Key_Down);
    EXPECT_EQ(m_list.FocusedCell(), Cell(2, ECellKind::CoreT));
}

TEST_F(StepList, PaintingShowsSelectionHoverLinesAndFocus) {
    AddStep(HOT_AIR, END_TIME);
    AddStep(COMBI, END_TIME);
    Show(700, 100);
    Click(1, ECellKind::Time);
    // The pointer hovers over row 0's chamber cell while row 1 is selected.
    MoveMouse(CellCentre(0, ECellKind::ChamberT));
    const QImage image = Grab();
    const QRect time = m_list.CellRect(Row(1), Cell(1, ECellKind::Time));
    const QRect oven = m_list.CellRect(Row(0), Cell(0, ECellKind::ChamberT));
    // The selected row and its cells; the hot cell of the other row 4 % darker.
    EXPECT_EQ(image.pixelColor(time.left() + 2, time.bottom() - 2), SelectionColor);
    EXPECT_EQ(image.pixelColor(oven.right() - 3, oven.top() + 3), Darken(Qt::white, 4));
    // Silver along the bottom of every row and down the right edge of every cell.
    EXPECT_EQ(image.pixelColor(300, 24), kSilver);
    EXPECT_EQ(image.pixelColor(oven.right(), oven.top() + 5), kSilver);
    // The focused cell's focus rectangle: dots on its outline, less its bottom pixel.
    const QColor dot(255 - SelectionColor.red(), 255 - SelectionColor.green(),
                     255 - SelectionColor.blue());
    // Dots fall on every other pixel: left and left + 2 are dotted, and left + 1 shows the
    // selection colour beneath.
    EXPECT_EQ(image.pixelColor(time.left(), time.top()), dot);
    EXPECT_EQ(image.pixelColor(time.left() + 2, time.top()), dot);
    EXPECT_EQ(image.pixelColor(time.left() + 1, time.top()), SelectionColor);
    // The shot is written only when the shots folder variable is set.
    SaveShot(image, "selection-hover-focus");
}

} // namespace
