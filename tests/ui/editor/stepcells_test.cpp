// Editing in the cells: the value boxes, the time box, the picture lists, and what reaches the
// step.

#include "editor/bargrafcontrol.h"
#include "editor/steptext.h"
#include "model/limits.h"
#include "steplistfixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPainter>
#include <QLineEdit>

namespace {

using StepCells = StepListFixture;

// Typing a value into each kind of value box stores it through the step's setter, which keeps
// it within the limits of the step's mode and end kind.
TEST_F(StepCells, TypedValuesReachTheStepWithinItsLimits) {
    // The three steps give each value kind a row that shows it: row 0 is a combi time step for
    // humidity and chamber temperature, row 1 a combi delta-T step for core and delta
    // temperatures, and row 2 a hot-air injection step for duration, water and injections.
    AddStep(COMBI, END_TIME);
    AddStep(COMBI, END_DELTA_T);
    AddStep(HOT_AIR, END_INJECTION);
    Show();
    const struct {
        int row;
        ECellKind kind;
        const char* typed;
        // Each case names the getter to read back as a member pointer, so one loop checks every
        // kind; the loop calls it on the row's step with ->*.
        int32_t (CPodprogram::*get)() const;
        // The expected value is the typed one brought within the limits: humidity "999" becomes
        // 100 and "-4" becomes 0, while "37" is inside the range and passes unchanged.
        int32_t expected;
    } cases[] = {
        {0, ECellKind::Humidity, "999", &CPodprogram::GetHumidity, 100},
        {0, ECellKind::Humidity, "-4", &CPodprogram::GetHumidity, 0},
        {0, ECellKind::Humidity, "37", &CPodprogram::GetHumidity, 37},
        {0, ECellKind::ChamberT, "999", &CPodprogram::GetChamberT, 300},
        {0, ECellKind::ChamberT, "10", &CPodprogram::GetChamberT, 30},
        {1, ECellKind::CoreT, "5", &CPodprogram::GetCoreT1, 30},
        {1, ECellKind::CoreT, "888", &CPodprogram::GetCoreT1, 110},
        {1, ECellKind::DeltaT, "99", &CPodprogram::GetDeltaT, 70},
        {2, ECellKind::Duration, "999", &CPodprogram::GetTime, 900},
        {2, ECellKind::WaterVolume, "5000", &CPodprogram::GetWaterVolume, 2400},
        {2, ECellKind::WaterVolume, "1250", &CPodprogram::GetWaterVolume, 1250},
        {2, ECellKind::Injections, "99", &CPodprogram::GetInjections, 20},
        {2, ECellKind::Injections, "0", &CPodprogram::GetInjections, 1},
    };
    for (const auto& entry : cases) {
        // Clearing the flag before each case ties the check after it to that case alone, since the
        // document would stay modified after any earlier case had set it.
        m_document.ClearModified();
        TypeInto(entry.row, entry.kind, QString::fromLatin1(entry.typed));
        EXPECT_EQ((Row(entry.row)->Step()->*entry.get)(), entry.expected) << entry.typed;
        EXPECT_TRUE(m_document.IsModified()) << entry.typed;
        // The cell has the focus back and shows what the step holds.
        EXPECT_EQ(m_list.FocusedCell(), Cell(entry.row, entry.kind));
        EXPECT_TRUE(m_list.hasFocus());
    }
}

// Neither "abc" nor an empty text is a number, so the core temperature keeps its value and, with
// nothing stored, the document is never marked.
TEST_F(StepCells, TextThatIsNoNumberKeepsTheValue) {
    CPodprogram* step = AddStep(HOT_AIR, END_CORE_PROBE1);
    Show();
    const int32_t before = step->GetCoreT1();
    TypeInto(0, ECellKind::CoreT, QStringLiteral("abc"));
    TypeInto(0, ECellKind::CoreT, QString());
    EXPECT_EQ(step->GetCoreT1(), before);
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(StepCells, TheBoxOpensOverTheCellWithTheValueSelected) {
    CPodprogram* step = AddStep(HOT_AIR, END_INJECTION);
    step->SetWaterVolume(2400);
    step->SetName(std::string(40, 'x'));
    Show();
    // The step gets a 40-character name so that the second half can open the name box on an
    // over-long name after the value box is done.
    auto* box = qobject_cast<QLineEdit*>(OpenEditor(0, ECellKind::WaterVolume));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("2400"));
    EXPECT_EQ(box->selectedText(), box->text());
    EXPECT_TRUE(box->hasFocus());
    const QRect cell = m_list.CellRect(Row(0), Cell(0, ECellKind::WaterVolume));
    // The value box sits 16 pixels in from the cell's left edge, one pixel down, and is 22 pixels
    // high; a cell at x 100 that is 80 wide gives a box at x 116 that is 64 wide.
    EXPECT_EQ(box->geometry(), QRect(cell.left() + 16, cell.top() + 1, cell.width() - 16, 22));
    // Return commits the unchanged 2400, which the end of the test checks is still held.
    QTest::keyClick(box, Qt::Key_Return);

    // A name longer than one may type is shown whole, so that leaving keeps it.
    box = qobject_cast<QLineEdit*>(OpenEditor(0, ECellKind::Name));
    ASSERT_NE(box, nullptr);
    const QRect nameCell = m_list.CellRect(Row(0), Cell(0, ECellKind::Name));
    // Unlike the value box, the name box spans the whole cell from its left edge.
    EXPECT_EQ(box->geometry().left(), nameCell.left());
    EXPECT_EQ(box->geometry().width(), nameCell.width());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(step->GetName(), std::string(40, 'x'));
    EXPECT_EQ(step->GetWaterVolume(), 2400);
}

TEST_F(StepCells, NameEditorStoresUtf8AndMarksTheDocumentEvenWithoutChange) {
    CPodprogram* step = AddStep(HOT_AIR, END_TIME);
    step->SetName("Brot");
    Show();
    QWidget* box = OpenEditor(0, ECellKind::Name);
    ASSERT_NE(box, nullptr);
    // Return with the name unchanged still stores it and marks the document.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(step->GetName(), "Brot");
    EXPECT_TRUE(m_document.IsModified());

    // The typed name holds characters outside Latin-1, so the expected name is written out as its
    // UTF-8 bytes.
    TypeInto(0, ECellKind::Name, QStringLiteral("Kn\u00F6del \u010Desky"));
    EXPECT_EQ(step->GetName(), "Kn\xC3\xB6"
                               "del \xC4\x8D"
                               "esky");
}

TEST_F(StepCells, EscUndoesTheTypingAndAClickElsewhereCommits) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    AddStep(COMBI, END_TIME);
    Show();
    QWidget* box = OpenEditor(0, ECellKind::ChamberT);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("250"));
    // Escape closes the box and drops "250", so the combi time step keeps its chamber temperature
    // of 160.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_EQ(step->GetChamberT(), 160);

    box = OpenEditor(0, ECellKind::ChamberT);
    QTest::keyClicks(box, QStringLiteral("250"));
    // Clicking a cell in another row commits "250" first, then moves both the focus and the row
    // selection to the clicked cell.
    Click(1, ECellKind::Time);
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_EQ(step->GetChamberT(), 250);
    EXPECT_EQ(m_list.FocusedCell(), Cell(1, ECellKind::Time));
    EXPECT_EQ(m_list.SelectedRow(), Row(1));
}

TEST_F(StepCells, EnterOnAFocusedCellOpensItsEditorAndTabMovesOn) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    Show();
    Click(0, ECellKind::Humidity);
    // Return goes to the list, not to a box: with a cell focused, it opens that cell's editor.
    QTest::keyClick(&m_list, Qt::Key_Return);
    QWidget* box = m_list.OpenEditorWidget();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("70"));
    // Tab commits "70" and moves the focus back to the list, on the time cell of the same row.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(step->GetHumidity(), 70);
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::Time));
    EXPECT_TRUE(m_list.hasFocus());

    // The disabled cells of a cook-and-hold step open nothing.
    AddStep(COMBI, END_COOK_AND_HOLD);
    // ShowProgram is called again so the new cook-and-hold step gets a row; OpenEditor then
    // returns null for its disabled chamber and mode cells.
    m_list.ShowProgram(m_program);
    EXPECT_EQ(OpenEditor(1, ECellKind::ChamberT), nullptr);
    EXPECT_EQ(OpenEditor(1, ECellKind::Mode), nullptr);
}

// ---- Time box ------------------------------------------------------------------------------

struct STimeCase {
    const char* keys; // characters typed; '<' '>' Left and Right, '^' Home, '$' End, '#' Backspace
    const char* text; // the box's text afterwards
    int32_t stored;   // the step time after Enter
};

TEST_F(StepCells, TheTimeBoxTakesOnlyDigitsThatMakeATimeOfDay) {
    CPodprogram* step = AddStep(HOT_AIR, END_TIME);
    Show();
    const STimeCase cases[] = {
        {"1959", "19:59", 71940},
        {"29", "20:30", 73800},  // after a 2 the second hour digit stops at 3
        {"239", "23:30", 84600}, // the first minute digit stops at 5
        {"0000", "00:00", 60},   // at least one minute
        {"x12", "12:30", 45000}, // a letter is refused, the position stays
        {"$7", "00:37", 2220},   // End selects the last minute digit
        {">>5", "00:30", 1800},  // the colon takes no digit
        {">>>5", "00:50", 3000},
        {"12^2", "22:30", 81000}, // Home goes back to the first digit
        {"##", "00:30", 1800},    // Backspace does nothing
        {"01300", "01:30", 5400}, // after the last digit nothing is selected
    };
    for (const STimeCase& entry : cases) {
        // Each case starts from 30 minutes, so the box opens as "00:30" with only the first digit
        // selected; each accepted digit overwrites the selected position and the selection moves
        // on.
        step->SetTime(1800);
        auto* box = qobject_cast<QLineEdit*>(OpenEditor(0, ECellKind::Time));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), QStringLiteral("00:30"));
        EXPECT_EQ(box->selectionStart(), 0);
        EXPECT_EQ(box->selectedText().size(), 1);
        // The special characters in the key string stand for navigation keys; every other
        // character is typed as text, so letters reach the box and can be refused.
        for (const char* key = entry.keys; *key != 0; ++key) {
            switch (*key) {
            case '<':
                QTest::keyClick(box, Qt::Key_Left);
                break;
            case '>':
                QTest::keyClick(box, Qt::Key_Right);
                break;
            case '^':
                QTest::keyClick(box, Qt::Key_Home);
                break;
            case '$':
                QTest::keyClick(box, Qt::Key_End);
                break;
            case '#':
                QTest::keyClick(box, Qt::Key_Backspace);
                break;
            default:
                QTest::keyClicks(box, QString(QChar::fromLatin1(*key)));
            }
        }
        EXPECT_EQ(box->text(), QString::fromLatin1(entry.text)) << entry.keys;
        QTest::keyClick(box, Qt::Key_Return);
        // Enter stores the hours and minutes as seconds: "19:59" gives 19 * 3600 + 59 * 60 =
        // 71940, and "00:00" is raised to 60.
        EXPECT_EQ(step->GetTime(), entry.stored) << entry.keys;
    }
}

TEST_F(StepCells, EscInTheTimeBoxUndoesTheLastDigitOnly) {
    CPodprogram* step = AddStep(HOT_AIR, END_TIME);
    Show();
    QWidget* box = OpenEditor(0, ECellKind::Time);
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, QStringLiteral("12"));
    QTest::keyClick(box, Qt::Key_Escape);
    // Typing 1 then 2 gives "12:30"; Escape takes back only the 2, so "10:30", that is 10 * 3600 +
    // 30 * 60 = 37800 seconds, reaches the step.
    EXPECT_EQ(step->GetTime(), 10 * 3600 + 30 * 60);
}

TEST(StepTimeText, ReadsHoursAndMinutesWithinADay) {
    const struct {
        const char* text;
        int32_t seconds;
    } cases[] = {
        {"19:59", 71940}, {"00:00", 60},
        {"23:59", 86340}, {"99:99", 86340},
        {"7", 25200},     {"7:", 25200},
        {" 1: 5", 3900},  {"-3:20", 1200},
        {"", 60},         {"   ", 60},
        {":30", 0},       {"ab", 0},
        {"0:0x", 60},     {"99999999999:1", 82860},
    };
    // Traced through the table: "99:99" tops out at 23:59, which is 86340; " 1: 5" reads 1 hour 5
    // minutes, 3900; "-3:20" keeps only the 20 minutes, 1200; "99999999999:1" keeps 23 hours and 1
    // minute, 82860; empty or blank text gives the 60-second minimum, while ":30" and "ab" give 0.
    for (const auto& entry : cases) {
        EXPECT_EQ(SecondsFromTimeText(QString::fromLatin1(entry.text)), entry.seconds)
            << '"' << entry.text << '"';
    }
    // Going the other way, seconds are written as two-digit hours and minutes: 5400 is 1 hour 30
    // minutes.
    EXPECT_EQ(StepTimeText(5400), QStringLiteral("01:30"));
    EXPECT_EQ(StepTimeText(86340), QStringLiteral("23:59"));
    // StepValueText puts the unit straight after the number, with no space.
    EXPECT_EQ(StepValueText(65, u"\u00B0C"), QStringLiteral("65\u00B0C"));
}

// ---- Picture lists -------------------------------------------------------------------------

// Chooses the item `downs` places below the current one in the open drop-down and takes it.
void ChooseInDropDown(QWidget* editor, int downs) {
    // The editor must be a combo box whose drop-down is already open, because the keys go to its
    // view and not to the combo itself.
    auto* list = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(list, nullptr);
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible());
    for (int i = 0; i < downs; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
    }
    QTest::keyClick(view, Qt::Key_Return);
    // Pending events are processed so the choice has taken effect before the caller checks the
    // step.
    QApplication::processEvents();
}

TEST_F(StepCells, ChoosingSteamResetsTheStepAndHidesHumidity) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    step->SetChamberT(222);
    step->SetFlap(true);
    // A humidity bar graph is made so the test can check that choosing steam removes it.
    step->EnsureHumidityBarGraf();
    Show();
    TControlBarGraf* humidityControl = Cell(0, ECellKind::Humidity)->BarGraphControl();
    ASSERT_NE(humidityControl, nullptr);
    const int timeLeft = Cell(0, ECellKind::Time)->Left();
    QWidget* list = OpenEditor(0, ECellKind::Mode);
    ASSERT_NE(list, nullptr);
    // The mode list has three entries with combi at index 1, so one step down lands on steam.
    EXPECT_EQ(qobject_cast<QComboBox*>(list)->count(), 3);
    EXPECT_EQ(qobject_cast<QComboBox*>(list)->currentIndex(), 1);
    ChooseInDropDown(list, 1);
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_EQ(step->GetMode(), STEAM);
    // Choosing steam resets the step to chamber 99, humidity 100, delta T 35 and flap off,
    // replacing the 222 and the flap set above.
    EXPECT_EQ(step->GetChamberT(), 99);
    EXPECT_EQ(step->GetHumidity(), 100);
    EXPECT_EQ(step->GetDeltaT(), 35);
    EXPECT_FALSE(step->GetFlap());
    // Steam has no humidity to graph: the graph is gone and its control let go of it.
    EXPECT_EQ(step->HumidityBarGraf(), nullptr);
    EXPECT_EQ(humidityControl->Graph(), nullptr);
    EXPECT_TRUE(humidityControl->isHidden());
    EXPECT_FALSE(Cell(0, ECellKind::Humidity)->IsVisible());
    const TCellWidths& widths = m_list.CellWidths();
    // With humidity hidden, the mode cell takes over its width, so the cells after it keep their
    // places, as the time cell's unchanged left edge shows.
    EXPECT_EQ(Cell(0, ECellKind::Mode)->Width(),
              widths[ECellKind::Mode] + widths[ECellKind::Humidity]);
    EXPECT_EQ(Cell(0, ECellKind::Time)->Left(), timeLeft);
    EXPECT_EQ(m_list.FocusedCell(), Cell(0, ECellKind::Mode));

    // Back to combi: the humidity cell shows again next to a narrow mode cell.
    QWidget* again = OpenEditor(0, ECellKind::Mode);
    ASSERT_NE(again, nullptr);
    // Up from steam goes back to combi at index 1; the view is driven directly here because
    // ChooseInDropDown only moves down.
    QTest::keyClick(qobject_cast<QComboBox*>(again)->view(), Qt::Key_Up);
    QTest::keyClick(qobject_cast<QComboBox*>(again)->view(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(step->GetMode(), COMBI);
    // Combi brings humidity back at 50, and the mode cell returns to its own width.
    EXPECT_EQ(step->GetHumidity(), 50);
    EXPECT_TRUE(Cell(0, ECellKind::Humidity)->IsVisible());
    EXPECT_EQ(Cell(0, ECellKind::Mode)->Width(), widths[ECellKind::Mode]);
}

TEST_F(StepCells, ClosingTheDropDownWithoutAChoiceKeepsTheMode) {
    CPodprogram* step = AddStep(COMBI, END_TIME);
    step->SetChamberT(222);
    Show();
    auto* list = qobject_cast<QComboBox*>(OpenEditor(0, ECellKind::Mode));
    ASSERT_NE(list, nullptr);
    // Escape on the open view closes the list without a choice, so the mode, the chamber
    // temperature of 222 and the unmodified document all stay as they were.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    EXPECT_EQ(step->GetMode(), COMBI);
    EXPECT_EQ(step->GetChamberT(), 222);
    EXPECT_FALSE(m_document.IsModified());
}

// The list with the open drop-down (a window of its own) drawn where it stands.
QImage WithPopup(QComboBox* list) {
    QWidget* owner = list->parentWidget();
    QWidget* popup = list->view()->window();
    // The popup is a window of its own, so its offset from the owner is found through global
    // positions.
    const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - owner->mapToGlobal(QPoint(0, 0));
    // The image grows downward when the popup hangs below the owner; the dark grey fill shows
    // wherever neither grab covers it.
    QImage image(owner->width(), std::max(owner->height(), at.y() + popup->height()),
                 QImage::Format_ARGB32);
    image.fill(Qt::darkGray);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, owner->grab());
    painter.drawPixmap(at, popup->grab());
    return image;
}

TEST_F(StepCells, TheFanSpeedListOffersOneToFive) {
    CPodprogram* step = AddStep(HOT_AIR, END_TIME);
    Show();
    auto* list = qobject_cast<QComboBox*>(OpenEditor(0, ECellKind::FanSpeed));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 5);
    // A new hot-air step opens at index 3; one step down reaches index 4, the last of the five
    // entries, which is stored as fan speed 5.
    EXPECT_EQ(list->currentIndex(), 3);
    SaveShot(WithPopup(list), "fan-speed-list");
    ChooseInDropDown(list, 1);
    EXPECT_EQ(step->GetFanSpeed(), 5);
    EXPECT_TRUE(m_document.IsModified());
}

// ---- Reading the model while painting ------------------------------------------------------

TEST_F(StepCells, PaintingShowsTheDerivedChamberTemperatureWithoutStoringIt) {
    CPodprogram* probe = AddStep(HOT_AIR, END_CORE_PROBE1);
    CPodprogram* hold = AddStep(COMBI, END_COOK_AND_HOLD);
    Show();
    // Shown: the stored value followed the step before.
    EXPECT_EQ(hold->GetChamberT(), 75);
    probe->SetCoreT1(60);
    m_document.ClearModified();
    // Grab paints the list; the painting shows 60, the core temperature of the step before, but
    // the stored 75 and the unmodified flag show nothing was written.
    Grab();
    EXPECT_EQ(hold->GetChamberT(), 75);
    EXPECT_EQ(hold->DerivedChamberT(), 60);
    EXPECT_FALSE(m_document.IsModified());

    // A committed value brings the stored temperature of the steps after it in line.
    TypeInto(0, ECellKind::CoreT, QStringLiteral("65"));
    // Committing 65 in the probe step's core cell rewrites the stored chamber temperature of the
    // cook-and-hold step after it.
    EXPECT_EQ(hold->GetChamberT(), 65);
}

} // namespace
