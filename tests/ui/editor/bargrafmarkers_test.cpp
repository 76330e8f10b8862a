/*
 * Drives the core graph's display through its markers, as the fixture shows it, and checks what
 * the widgets show and what ends up in the graph and the document. Value markers are checked for
 * placement, the drag threshold, clamping at the scale ends, arrow keys, renaming, deletion and
 * the menu that adds a value. The two scale-end markers are checked for dragging, their hint
 * window, the bounds the graph clamps and their keys. Pointer and key input goes through the
 * helpers of input.h, with At turning a display row into a point inside a marker.
 */
#include "bargraffixture.h"
#include "editor/inplaceedit.h"
#include "input.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

using BarGrafMarkersTest = BarGrafFixture;

// Marker-local point of the pointer when it is at host row y (x right of the axis, clear of
// the close button).
QPoint At(const QWidget* marker, int hostY) {
    // A marker's y is its top within the display, so subtracting it turns a display row into a
    // marker row: with top 31, display row 44 is local row 13. It is read on each call, so a
    // marker that has moved under a drag still gets the right point.
    return QPoint(80, hostY - marker->y());
}

TEST_F(BarGrafMarkersTest, ValuesStandAtTheirRowsWithTheirTexts) {
    Show();
    EXPECT_EQ(Display()->ScaleMin(), 40);
    EXPECT_EQ(Display()->ScaleMax(), 100);
    EXPECT_EQ(Display()->height(), 80);
    ASSERT_EQ(Display()->ValueMarkers().size(), 2u);
    // The 80 rows keep margins of 10, so the scale runs from row 70 (40 degrees) to row 10 (100
    // degrees) at one row per degree. Each 18-row marker is centred on its row, so 70 stands at
    // row 40 with top 31, the maximum at top 1 and the minimum at top 61.
    EXPECT_EQ(Marker(0)->geometry(), QRect(0, 101 - 70, Display()->width(), 18));
    EXPECT_EQ(Marker(0)->Caption(), QStringLiteral("Medium"));
    EXPECT_EQ(Marker(0)->ValueText(), QStringLiteral("70°C"));
    EXPECT_EQ(Marker(1)->y(), 101 - 55);
    EXPECT_EQ(Marker(1)->AxisX(), 50);
    EXPECT_EQ(Display()->MaxMarker()->Caption(), QStringLiteral("100°C"));
    EXPECT_EQ(Display()->MinMarker()->Caption(), QStringLiteral("40°C"));
    // The scale-end markers take only a third of the display's width less 4, while value markers
    // span the whole width.
    EXPECT_EQ(Display()->MaxMarker()->geometry(), QRect(0, 1, Display()->width() / 3 - 4, 18));
    EXPECT_EQ(Display()->MinMarker()->y(), 61);
}

TEST_F(BarGrafMarkersTest, DragStartsOnlyBeyondTheThresholdAndStoresTheRowsValue) {
    Show();
    TControlValue* marker = Marker(0); // 70 degrees at row 40, top 31
    Hover(marker);
    ASSERT_TRUE(marker->CloseButton()->isVisible());

    // Pressed 4 rows below its middle; moving up to 9 rows away from there is no drag.
    Press(marker, At(marker, 44));
    // Both moves are 9 rows from the press at row 44, one short of the 10 rows a drag needs, so
    // the marker stays and the release only ends the press.
    Drag(marker, At(marker, 35));
    Drag(marker, At(marker, 53));
    EXPECT_FALSE(marker->Dragging());
    EXPECT_EQ(marker->y(), 31);
    Release(marker, At(marker, 53));
    EXPECT_EQ(m_graph->ValueAt(0)->GetV(), 70);
    EXPECT_TRUE(marker->CloseButton()->isVisible()); // left as it was
    // Without a drag the release stores nothing, so the value and the document's modified flag are
    // untouched.
    EXPECT_FALSE(m_document.IsModified());

    // Ten rows is a drag: the marker follows, centred on the pointer, and shows the value a
    // release would store, while the model keeps its value until then.
    Press(marker, At(marker, 40));
    // From row 40 to 50 is exactly 10 rows, so the drag starts, the close button hides and the top
    // goes to 50 - 9 = 41.
    Drag(marker, At(marker, 50));
    EXPECT_TRUE(marker->Dragging());
    EXPECT_FALSE(marker->CloseButton()->isVisible());
    EXPECT_EQ(marker->y(), 41);
    // Row 63 gives top 54 and, by 110 - 63, the value 47 that the text already shows.
    Drag(marker, At(marker, 63));
    EXPECT_EQ(marker->y(), 54);
    EXPECT_EQ(marker->ValueText(), QStringLiteral("47°C"));
    EXPECT_EQ(m_graph->ValueAt(0)->GetV(), 70);
    Display()->Realign(); // the host leaves a held marker where it is
    EXPECT_EQ(marker->y(), 54);

    // The release writes 47 into the graph, marks the document modified and places the marker by
    // the stored value, again at top 101 - 47 = 54.
    Release(marker, At(marker, 63));
    EXPECT_FALSE(marker->Dragging());
    EXPECT_EQ(m_graph->ValueAt(0)->GetV(), 47);
    EXPECT_EQ(marker->y(), 101 - 47);
    EXPECT_TRUE(marker->CloseButton()->isVisible());
    EXPECT_TRUE(m_document.IsModified());
}

TEST_F(BarGrafMarkersTest, ReleasingBeyondTheScaleAreaStoresTheScaleEnd) {
    Show();
    TControlValue* marker = Marker(0);
    for (const auto& [farRow, expected] : {std::pair{200, 40}, std::pair{-300, 100}}) {
        SCOPED_TRACE(farRow);
        // Each pass first moves 15 rows to start a drag, then takes the pointer far below or above
        // the scale area, and the release stores the nearer end, 40 below and 100 above. The
        // second pass starts from the 40 the first stored, with its middle at row 70.
        const int middle = marker->y() + 9;
        Press(marker, At(marker, middle));
        Drag(marker, At(marker, middle + (farRow > 0 ? 15 : -15)));
        const int top = marker->y();
        Drag(marker, At(marker, farRow)); // outside the scale area the marker stays
        EXPECT_EQ(marker->y(), top);
        Release(marker, At(marker, farRow));
        EXPECT_EQ(m_graph->ValueAt(0)->GetV(), expected);
        EXPECT_EQ(marker->ValueText(), QString::number(expected) + QStringLiteral("°C"));
    }
}

TEST_F(BarGrafMarkersTest, ArrowKeysNudgeTheValueWithinTheScale) {
    Show();
    TControlValue* marker = Marker(0);
    // Each key moves the value by one degree, writes it to the graph at once and repositions the
    // marker, so 70 becomes 71 at top 30.
    QTest::keyClick(marker, Qt::Key_Up);
    EXPECT_EQ(m_graph->ValueAt(0)->GetV(), 71);
    EXPECT_EQ(marker->y(), 101 - 71);
    QTest::keyClick(marker, Qt::Key_Down);
    QTest::keyClick(marker, Qt::Key_Down);
    EXPECT_EQ(m_graph->ValueAt(0)->GetV(), 69);

    m_graph->ValueAt(0)->SetV(99);
    // Model and marker are both set so that they start from 99. One Up reaches the scale's 100,
    // and the second is refused.
    marker->SetValue(99);
    QTest::keyClick(marker, Qt::Key_Up);
    QTest::keyClick(marker, Qt::Key_Up); // at the maximum: nothing
    EXPECT_EQ(m_graph->ValueAt(0)->GetV(), 100);
    EXPECT_EQ(marker->ValueText(), QStringLiteral("100°C"));
}

TEST_F(BarGrafMarkersTest, RenameCommitsByEnterOrLeavingAndEscKeepsTheName) {
    Show();
    TControlValue* marker = Marker(0);
    TInPlaceEdit* editor = marker->NameEditor();

    // A double click right of the axis opens the name editor. The editor covers the marker from
    // the axis at x 50 to its right edge and holds at most 11 characters.
    QTest::mouseDClick(marker, Qt::LeftButton, {}, QPoint(80, 9));
    ASSERT_TRUE(editor->IsOpen());
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->text(), QStringLiteral("Medium"));
    EXPECT_EQ(editor->geometry(), QRect(50, 0, marker->width() - 50, 18));
    EXPECT_EQ(editor->maxLength(), 11);
    Type(editor, QStringLiteral("X"));
    // Escape throws away the typed X, leaves the model and the document untouched and gives focus
    // back to the marker.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_EQ(marker->Caption(), QStringLiteral("Medium"));
    EXPECT_EQ(m_graph->ValueAt(0)->GetN(), "Medium");
    EXPECT_FALSE(m_document.IsModified());
    EXPECT_TRUE(marker->hasFocus());

    QTest::keyClick(marker, Qt::Key_Return); // Enter on the marker opens it too
    ASSERT_TRUE(editor->IsOpen());
    // Medium rare is exactly 11 characters, the editor's limit. Return commits it, which marks the
    // document modified.
    Type(editor, QStringLiteral("Medium rare"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_TRUE(marker->hasFocus());
    EXPECT_EQ(m_graph->ValueAt(0)->GetN(), "Medium rare");
    EXPECT_TRUE(m_document.IsModified());

    // The menu's command, then a click elsewhere: the typed name stays.
    marker->ContextMenu()->actions().at(0)->trigger();
    ASSERT_TRUE(editor->IsOpen());
    Type(editor, QStringLiteral("Čer\u00f1ý"));
    // Moving focus to another marker closes the editor and commits the typed name, as Return does.
    Marker(1)->setFocus();
    EXPECT_FALSE(editor->IsOpen());
    EXPECT_EQ(marker->Caption(), QStringLiteral("Čer\u00f1ý"));
    EXPECT_EQ(m_graph->ValueAt(0)->GetN(), "Čer\u00f1ý");
}

TEST_F(BarGrafMarkersTest, DeletingRemovesTheValueFromTheGraph) {
    Show();
    TControlValue* medium = Marker(0);
    Hover(medium);
    // The close button shows only while the pointer is over the marker, hence the Hover. A click
    // deletes the value: the marker is hidden and drops its value, and the graph keeps only Pink.
    QTest::mouseClick(medium->CloseButton(), Qt::LeftButton);
    EXPECT_FALSE(medium->isVisible());
    EXPECT_EQ(medium->Value(), nullptr);
    ASSERT_EQ(m_graph->ValueCount(), 1);
    EXPECT_EQ(m_graph->ValueAt(0)->GetN(), "Pink");
    EXPECT_TRUE(m_document.IsModified());
    QTest::keyClick(medium, Qt::Key_Up); // a deleted marker changes nothing
    EXPECT_EQ(m_graph->ValueAt(0)->GetV(), 55);

    // Marker(1) is still the Pink marker because the display's list keeps the deleted marker at
    // index 0. The second command of its menu deletes the value as the close button did.
    Marker(1)->ContextMenu()->actions().at(1)->trigger();
    EXPECT_EQ(m_graph->ValueCount(), 0);
    EXPECT_FALSE(Marker(1)->isVisible());
}

TEST_F(BarGrafMarkersTest, TheMenuAddsAValueWhereItWasAskedForAndOpensItsLabel) {
    Show();
    QMenu* menu = Display()->ContextMenu();
    // Above the top margin the value would lie off the scale: no menu.
    QContextMenuEvent above(QContextMenuEvent::Mouse, QPoint(100, 5),
                            Display()->mapToGlobal(QPoint(100, 5)));
    QApplication::sendEvent(Display(), &above);
    EXPECT_TRUE(above.isAccepted());
    EXPECT_FALSE(menu->isVisible());

    // Row 25 is inside the scale and stands for 110 - 25 = 85 degrees.
    QContextMenuEvent inside(QContextMenuEvent::Mouse, QPoint(100, 25),
                             Display()->mapToGlobal(QPoint(100, 25)));
    QApplication::sendEvent(Display(), &inside);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().at(0)->text(), QStringLiteral("Add value"));
    menu->close();
    // The action is triggered after the menu has closed and still adds at the point the menu was
    // asked for. It appends 85, with an empty name, as the third value.
    menu->actions().at(0)->trigger();

    ASSERT_EQ(m_graph->ValueCount(), 3);
    EXPECT_EQ(m_graph->ValueAt(2)->GetV(), 85);
    EXPECT_EQ(m_graph->ValueAt(2)->GetN(), "");
    ASSERT_EQ(Display()->ValueMarkers().size(), 3u);
    TControlValue* added = Marker(2);
    EXPECT_EQ(added->y(), 101 - 85);
    EXPECT_TRUE(added->isVisible());
    // The new marker opens its name editor at once. Escape leaves the name empty but keeps the
    // value.
    ASSERT_TRUE(added->NameEditor()->IsOpen());
    QTest::keyClick(added->NameEditor(), Qt::Key_Escape);
    EXPECT_EQ(m_graph->ValueAt(2)->GetN(), "");
    EXPECT_EQ(m_graph->ValueAt(2)->GetV(), 85);
}

TEST_F(BarGrafMarkersTest, DraggingTheMaximumShowsAHintAndTheGraphClampsTheEnd) {
    Show();
    TScaleValue* max = Display()->MaxMarker(); // 100 degrees at row 10, top 1
    // The maximum marker is only a third of the width, so the pointer stays at x 20; local row 9
    // is its middle.
    const QPoint middle(20, 9);
    Hover(max);
    ASSERT_NE(max->HintWindow(), nullptr);
    EXPECT_FALSE(max->HintWindow()->isVisible());

    Press(max, middle);
    Drag(max, QPoint(20, 9 - 19)); // to row -9, which means 119 degrees
    EXPECT_TRUE(max->Dragging());
    // Nineteen rows pass the drag threshold, and the top follows the pointer to -9 - 9 = -18,
    // above the display itself.
    EXPECT_EQ(max->y(), -18);
    QLabel* hint = max->HintWindow();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), QStringLiteral("119°C"));
    // The hint sits in global coordinates 3 pixels left of the marker, level with its top.
    EXPECT_EQ(hint->geometry().right() + 1, max->mapToGlobal(QPoint(0, 0)).x() - 3);
    EXPECT_EQ(hint->geometry().top(), max->mapToGlobal(QPoint(0, 0)).y());

    // Because the marker moved with the pointer, local row 9 is still display row -9, so the
    // release asks for 119 degrees.
    Release(max, middle);
    EXPECT_EQ(max->HintWindow(), nullptr);
    // The step allows at most 110 degrees.
    EXPECT_EQ(m_graph->GetMax(), 110);
    // The display takes 110 as its new maximum, puts the maximum marker back at top 1 and places
    // the values by the new scale.
    EXPECT_EQ(Display()->ScaleMax(), 110);
    EXPECT_EQ(max->Value(), 110);
    EXPECT_EQ(max->Caption(), QStringLiteral("110°C"));
    EXPECT_EQ(max->y(), 1);
    EXPECT_EQ(Marker(0)->y(), Display()->ValueToY(70) - 9); // the values follow the scale

    // Each key moves a bound by one degree through the graph, and the minimum may go below the
    // former 40 to 39.
    QTest::keyClick(max, Qt::Key_Down);
    EXPECT_EQ(m_graph->GetMax(), 109);
    QTest::keyClick(Display()->MinMarker(), Qt::Key_Down);
    EXPECT_EQ(m_graph->GetMin(), 39);
    EXPECT_EQ(Display()->MinMarker()->Caption(), QStringLiteral("39°C"));
    // Bounds are not content: the document is not modified by them.
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(BarGrafMarkersTest, TheMinimumCannotPassTheMaximumAndReturnsByThePointersTravel) {
    Show();
    TScaleValue* min = Display()->MinMarker(); // 40 degrees at row 70, top 61
    Press(min, QPoint(20, 13));                // 4 rows below its middle
    Drag(min, QPoint(20, 13 - 70));            // to row 4
    EXPECT_TRUE(min->Dragging());
    // Row 4 lies above the top margin, so the top becomes 4 - 9 = -5, while the value there, 106,
    // is over the maximum of 100.
    EXPECT_EQ(min->y(), -5);
    // Local row 9 is display row 4, so the minimum keeps 40 rather than pass the maximum.
    Release(min, QPoint(20, 9));
    EXPECT_EQ(Display()->ScaleMin(), 40);
    EXPECT_EQ(m_graph->GetMin(), 40);
    EXPECT_EQ(min->Caption(), QStringLiteral("40°C"));
    // Until the display realigns, the marker is left at top 65 instead of its row's top 61.
    EXPECT_EQ(min->y(), 65);

    // A press and release without a drag changes nothing.
    Display()->Realign();
    // Moving 9 rows up from the middle stays under the threshold, so nothing is stored and the
    // realigned top 61 stays.
    Press(min, QPoint(20, 9));
    Drag(min, QPoint(20, 0));
    Release(min, QPoint(20, 0));
    EXPECT_EQ(m_graph->GetMin(), 40);
    EXPECT_EQ(min->y(), 61);
}

TEST_F(BarGrafMarkersTest, AMarkerWithoutTextsDrawsOnlyTheAxisAndItsTick) {
    Show();
    const QColor fill(251, 227, 145);
    m_control->SetDisplayColor(fill);
    // A marker without a value gets only its axis, here at x 50, and its 18 rows put the tick on
    // row 9.
    TControlValue blank(Display(), nullptr);
    blank.SetAxisX(50);
    blank.setGeometry(0, 0, 144, 18);
    const QImage image = blank.grab().toImage();
    // Every pixel is checked: black on the axis column and on the 5-pixel tick from x 48 to 52,
    // the display colour everywhere else, so no text is painted.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool axis = x == 50 || (y == 9 && x >= 48 && x <= 52);
            ASSERT_EQ(image.pixelColor(x, y), axis ? QColor(Qt::black) : fill) << x << ", " << y;
        }
    }
}

TEST_F(BarGrafMarkersTest, AGraphWithEqualEndsGetsAScaleOfThatOneValue) {
    // The maximum is lowered first so that the minimum may then equal it, and the graph keeps both
    // at 75.
    m_graph->SetMax(75);
    m_graph->SetMin(75);
    ASSERT_EQ(m_graph->GetMax(), 75);
    Show();
    EXPECT_EQ(Display()->ScaleMin(), 75);
    EXPECT_EQ(Display()->ScaleMax(), 75);
    EXPECT_EQ(Display()->MaxMarker()->Caption(), QStringLiteral("75°C"));
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(100, 40),
                              Display()->mapToGlobal(QPoint(100, 40)));
    QApplication::sendEvent(Display(), &request);
    EXPECT_FALSE(Display()->ContextMenu()->isVisible()); // nothing to add a value to
    QTest::keyClick(Display()->MaxMarker(), Qt::Key_Up); // the scale opens again
    EXPECT_EQ(Display()->ScaleMax(), 76);
    EXPECT_EQ(m_graph->GetMax(), 76);
    // With the scale 75 to 76, the maximum stands on the top margin row 10 again.
    EXPECT_EQ(Display()->MaxMarker()->y(), 10 - 9);
}

} // namespace
