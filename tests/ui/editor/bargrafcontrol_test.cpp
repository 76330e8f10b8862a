/*
 * Exercises the bar-graph controls through BarGrafFixture: a control shown over a cell, with three
 * text panels, a display with markers and a close button. Tests drive the panels' in-place editors
 * with mouse and keys, then check the widgets, the stored graph texts and the document's modified
 * flag. Others check that closing, Retire and deleting the cell each cut the control loose from
 * its graph. The last ones check how each control kind formats values and lays out its axis at
 * several font sizes.
 */
#include "bargraffixture.h"
#include "editor/bargraftextpanel.h"
#include "editor/bargrapharea.h"
#include "editor/inplaceedit.h"
#include "input.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>
#include <functional>

namespace {

using BarGrafControlTest = BarGrafFixture;

TEST_F(BarGrafControlTest, PanelsShowTheGraphsTextsAroundTheDisplay) {
    Show();
    EXPECT_EQ(m_control->Graph(), m_graph);
    EXPECT_EQ(m_control->Cell(), &m_cell);
    // A width of 150 with a 3 px frame on each side leaves the 144 px column that the panels and
    // the display share below.
    EXPECT_EQ(m_control->width(), 150);
    EXPECT_EQ(m_control->TitlePanel()->Caption(), QStringLiteral("Beef"));
    EXPECT_EQ(m_control->MaxCaptionPanel()->Caption(), QStringLiteral("well done"));
    EXPECT_EQ(m_control->MinCaptionPanel()->Caption(), QStringLiteral("rare"));
    EXPECT_EQ(m_control->TitlePanel()->Color(), QColor(128, 128, 255));
    EXPECT_EQ(m_control->MaxCaptionPanel()->Color(), QColor(186, 234, 252));
    // Title, maximum caption, display, minimum caption from top to bottom, inside the frame.
    EXPECT_EQ(m_control->TitlePanel()->geometry(), QRect(3, 3, 144, 18));
    // Each panel is 18 high and they stack with no gap: 3+18=21 for the maximum caption, 21+18=39
    // for the display, and 39+80=119 for the minimum caption.
    EXPECT_EQ(m_control->MaxCaptionPanel()->geometry(), QRect(3, 21, 144, 18));
    EXPECT_EQ(Display()->geometry(), QRect(3, 39, 144, 80));
    EXPECT_EQ(m_control->MinCaptionPanel()->geometry(), QRect(3, 119, 144, 18));
    // The close button sits at the right end of the title row: 16 wide at x 144-16=128, over the
    // row's full height of 18.
    EXPECT_EQ(m_control->CloseButton()->geometry(), QRect(144 - 16, 0, 16, 18));

    // One call recolours the display and both kinds of marker checked here.
    m_control->SetDisplayColor(QColor(251, 227, 145));
    EXPECT_EQ(Display()->Color(), QColor(251, 227, 145));
    EXPECT_EQ(Marker(0)->Color(), QColor(251, 227, 145));
    EXPECT_EQ(Display()->MaxMarker()->Color(), QColor(251, 227, 145));
}

TEST_F(BarGrafControlTest, EachTextPanelEditsItsGraphText) {
    Show();
    struct Case {
        const char* name;
        TBarGrafTextPanel* panel;
        std::function<std::string()> stored;
    };
    // The three panels share one editing behaviour, so each case pairs a panel with a getter for
    // the graph text it should write.
    const Case cases[] = {
        {"title", m_control->TitlePanel(), [this] { return m_graph->GetName(); }},
        {"maximum", m_control->MaxCaptionPanel(), [this] { return m_graph->GetMaxCaption(); }},
        {"minimum", m_control->MinCaptionPanel(), [this] { return m_graph->GetMinCaption(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing the flag for each case lets the Escape step prove that every panel, not just
        // the first, leaves the document unmodified.
        m_document.ClearModified();
        const std::string before = c.stored();
        TInPlaceEdit* editor = c.panel->Editor();
        EXPECT_EQ(editor->maxLength(), 15);

        // (20, 9) lies inside the 18 px high panel, so the double click lands on it and opens its
        // editor preloaded with the stored text.
        QTest::mouseDClick(c.panel, Qt::LeftButton, {}, QPoint(20, 9));
        ASSERT_TRUE(editor->IsOpen());
        EXPECT_EQ(editor->text(), QString::fromStdString(before));
        Type(editor, QStringLiteral("Discarded"));
        // Escape discards the typed text: the graph, the caption and the modified flag stay as
        // before, and focus returns to the panel.
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_FALSE(editor->IsOpen());
        EXPECT_EQ(c.stored(), before);
        EXPECT_EQ(c.panel->Caption(), QString::fromStdString(before));
        EXPECT_TRUE(c.panel->hasFocus());
        EXPECT_FALSE(m_document.IsModified());

        // The panel kept its focus, so Return on it reopens the editor; the keypad Enter below,
        // with its KeypadModifier, must commit as well.
        QTest::keyClick(c.panel, Qt::Key_Return);
        ASSERT_TRUE(editor->IsOpen());
        // Kuřecí prsa is 11 characters, under the limit of 15, and must come back unchanged
        // through the std::string the graph stores.
        Type(editor, QStringLiteral("Kuřecí prsa"));
        QTest::keyClick(editor, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(c.stored(), "Kuřecí prsa");
        EXPECT_EQ(c.panel->Caption(), QStringLiteral("Kuřecí prsa"));
        EXPECT_TRUE(c.panel->hasFocus());
        EXPECT_TRUE(m_document.IsModified());

        // The menu's command, then the focus going elsewhere: the new text is kept there.
        c.panel->ContextMenu()->actions().at(0)->trigger();
        ASSERT_TRUE(editor->IsOpen());
        // Nineteen characters typed into an editor limited to 15 keep only "Poulet rôti au ",
        // trailing space included, and the loss of focus then commits that.
        Type(editor, QStringLiteral("Poulet rôti au four"));
        Display()->setFocus();
        EXPECT_FALSE(editor->IsOpen());
        EXPECT_EQ(c.stored(), "Poulet rôti au ");
        EXPECT_TRUE(Display()->hasFocus());
    }
}

TEST_F(BarGrafControlTest, TheTitleEditorLeavesTheCloseButtonFree) {
    Show();
    m_control->TitlePanel()->OpenEditor();
    EXPECT_EQ(m_control->TitlePanel()->Editor()->geometry(), QRect(0, 0, 144 - 16, 18));
    EXPECT_EQ(m_control->MaxCaptionPanel()->Editor()->geometry(), QRect(0, 0, 144, 18));
}

TEST_F(BarGrafControlTest, ClosingRemovesTheGraphFromTheStepAndRepaintsTheCell) {
    Show();
    m_cell.show();
    QCoreApplication::processEvents();
    // The count is read after the cell is shown and pending events are processed, so only paints
    // caused by the close raise it.
    const int paints = m_cell.paints;
    QSignalSpy closed(m_control.data(), &TControlBarGraf::Closed);

    QTest::mouseClick(m_control->CloseButton(), Qt::LeftButton);
    EXPECT_EQ(m_step->CoreT1BarGraf(), nullptr);
    EXPECT_EQ(m_control->Graph(), nullptr);
    EXPECT_EQ(Display()->Graph(), nullptr);
    EXPECT_EQ(Marker(0)->Value(), nullptr);
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_FALSE(m_control->isVisible());
    EXPECT_EQ(closed.count(), 1);
    // The cell repaints through the event loop, so QTRY_VERIFY keeps processing events until the
    // count grows or it times out.
    QTRY_VERIFY(m_cell.paints > paints);

    // What is left of the control no longer reaches the removed graph.
    m_control->TitlePanel()->OpenEditor();
    Type(m_control->TitlePanel()->Editor(), QStringLiteral("x"));
    QTest::keyClick(m_control->TitlePanel()->Editor(), Qt::Key_Return);
    QTest::keyClick(Marker(0), Qt::Key_Up);
    Display()->AddValueAt(40);
    // A second CloseGraph with no graph left must not emit Closed again, so the count stays at 1.
    m_control->CloseGraph();
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(BarGrafControlTest, RetireDropsAGraphTheModelRemoved) {
    m_step->ApplyDefaults(COMBI, END_TIME);
    CPodprogramBarGraf* humidity = m_step->EnsureHumidityBarGraf();
    humidity->SetMin(0);
    humidity->SetMax(100);
    humidity->AddValue(60, "Moist");
    auto* control = Show<TControlBarGrafVlhkost>(humidity);
    // The stored 60 shows as 60% on the first marker.
    EXPECT_EQ(Marker(0)->ValueText(), QStringLiteral("60%"));

    m_step->SetMode(HOT_AIR); // removes the humidity graph
    ASSERT_EQ(m_step->HumidityBarGraf(), nullptr);
    // The model has already removed the graph; Retire clears it from the control, the display and
    // the marker, and hides the control.
    control->Retire();
    EXPECT_EQ(control->Graph(), nullptr);
    EXPECT_EQ(Display()->Graph(), nullptr);
    EXPECT_EQ(Marker(0)->Value(), nullptr);
    EXPECT_FALSE(control->isVisible());
    // Showing, resizing and grabbing force a layout and a paint with no graph, which must run
    // without the removed one.
    control->show();
    control->resize(control->width(), 300);
    control->grab();
    // The expectation below requires that this CloseGraph call leave m_graph on the step.
    m_control->CloseGraph();
    EXPECT_EQ(m_step->CoreT1BarGraf(), m_graph); // another graph is not touched
}

TEST_F(BarGrafControlTest, TheControlGoesWithItsCell) {
    auto cell = std::make_unique<QWidget>();
    QPointer<TControlBarGraf> control = new TControlBarGrafJehla(cell.get(), m_graph);
    TBarGraphArea area;
    area.AddControl(control);
    EXPECT_EQ(area.Controls().size(), 1);
    // The control is a child of the cell, so Qt deletes it along with the cell; the area must
    // notice this and drop it from its list.
    cell.reset();
    EXPECT_TRUE(control.isNull());
    EXPECT_TRUE(area.Controls().isEmpty());
    EXPECT_EQ(m_step->CoreT1BarGraf(), m_graph); // the graph stays with its step
}

TEST_F(BarGrafControlTest, ControlsStandSideBySideInTheArea) {
    CPodprogramBarGraf* chamber = m_step->EnsureChamberTBarGraf();
    chamber->SetMin(30);
    chamber->SetMax(300);
    QWidget timeCell;
    QWidget chamberCell;
    CPodprogram* second = m_program->AddStep();
    CPodprogramBarGraf* time = second->EnsureTimeBarGraf();
    time->SetMin(600);
    time->SetMax(5400);
    TBarGraphArea area;
    auto* timeControl = new TControlBarGrafCas(&timeCell, time);
    auto* chamberControl = new TControlBarGrafTeplota(&chamberCell, chamber);
    area.AddControl(timeControl);
    area.AddControl(chamberControl);
    // The second control starts where the first one ends, and both fill the viewport's height.
    area.resize(600, 300);
    area.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(timeControl->x(), 0);
    EXPECT_EQ(chamberControl->x(), timeControl->width());
    EXPECT_EQ(timeControl->height(), area.viewport()->height());
    // 5400 and 600 are 1 h 30 min and 10 min, in the same format that the next test checks.
    EXPECT_EQ(timeControl->Display()->MaxMarker()->Caption(), QStringLiteral("1:30h:m"));
    EXPECT_EQ(timeControl->Display()->MinMarker()->Caption(), QStringLiteral("0:10h:m"));
    EXPECT_EQ(chamberControl->Display()->MaxMarker()->Caption(), QStringLiteral("300°C"));
}

TEST_F(BarGrafControlTest, EachKindTurnsAStoredValueIntoItsText) {
    QWidget cell;
    // Controls with no graph still format values; each case's kind field indexes this array, from
    // 0 to 3.
    std::unique_ptr<TControlBarGraf> controls[] = {
        std::make_unique<TControlBarGrafCas>(&cell, nullptr),
        std::make_unique<TControlBarGrafTeplota>(&cell, nullptr),
        std::make_unique<TControlBarGrafVlhkost>(&cell, nullptr),
        std::make_unique<TControlBarGrafJehla>(&cell, nullptr),
    };
    struct Case {
        int kind;
        int32_t stored;
        const char* text;
    };
    // Minutes are truncated, not rounded: 659 is 10 min 59 s and still reads 0:10, while 86340 is
    // 23 h 59 min; -5 shows that a negative value keeps its sign.
    for (const Case& c :
         {Case{0, 5400, "1:30h:m"}, Case{0, 600, "0:10h:m"}, Case{0, 659, "0:10h:m"},
          Case{0, 86340, "23:59h:m"}, Case{0, 0, "0:00h:m"}, Case{1, 180, "180°C"},
          Case{1, -5, "-5°C"}, Case{2, 55, "55%"}, Case{3, 72, "72°C"}}) {
        SCOPED_TRACE(testing::Message() << c.kind << ": " << c.stored);
        EXPECT_EQ(controls[c.kind]->Display()->ValueLabel(c.stored), QString::fromUtf8(c.text));
    }
}

TEST_F(BarGrafControlTest, ValueTextsFitLeftOfTheAxisInEveryFontSize) {
    QWidget cell;
    for (const int points : {8, 9, 11, 14}) {
        // Fresh controls for each size, so every layout is computed for that font alone.
        std::unique_ptr<TControlBarGraf> controls[] = {
            std::make_unique<TControlBarGrafCas>(&cell, nullptr),
            std::make_unique<TControlBarGrafJehla>(&cell, nullptr),
            std::make_unique<TControlBarGrafTeplota>(&cell, nullptr),
            std::make_unique<TControlBarGrafVlhkost>(&cell, nullptr),
        };
        for (const auto& control : controls) {
            control->setFont(QFont(QStringLiteral("DejaVu Sans"), points));
            control->resize(control->width(), 300);
            control->show();
            // Layout happens through the event loop, so it has run before the axis and label
            // widths are read.
            QCoreApplication::processEvents();
            TBarGraf* display = control->Display();
            SCOPED_TRACE(testing::Message()
                         << points << " pt, " << display->WidestLabel().toStdString());
            const int textWidth =
                QFontMetrics(display->font()).horizontalAdvance(display->WidestLabel());
            // The widest value text plus a 4 px gap must fit left of the axis.
            EXPECT_GE(display->AxisX() - 4 - textWidth, 0);
            EXPECT_GE(display->MinMarker()->width(), textWidth);
            // The room right of the axis, for the value names, is the same for every kind.
            EXPECT_EQ(display->width() - display->AxisX(), 150 - 6 - 50);
            // In 150-6-50 = 94, the 150 px control less 3 px of frame on each side gives the 144
            // px column, and 50 is the smallest axis offset allowed here.
            EXPECT_GE(display->AxisX(), 50);
        }
    }
}

} // namespace
