/*
 * Exercises the function picker: toggle buttons laid out in rows of five with OK at the bottom
 * right, buttons in group 0 toggling alone, and buttons that share another group switching one
 * another. It also covers mouse and key handling, the drawing of disabled buttons and arrow-key
 * focus moves. FunctionCell plays the cell that owns the picker. Open copies the cell's flags into
 * the buttons and shows the picker. OnExit copies the button states back into the flags and hides
 * it. OnKeyDown returns the focus to the cell on plain Enter or Esc. The fixture places the cell
 * beside a line edit in a shown, active window, so the focus has somewhere to go outside the
 * picker.
 */
#include "editor/functionbutton.h"
#include "editor/functiondialog.h"
#include "input.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <gtest/gtest.h>

namespace {

// What the additional-functions cell does with its picker: five independent toggles, opened
// with the step's flags, Enter or Esc taking the focus back, and every exit storing the states.
class FunctionCell : public QWidget {
public:
    explicit FunctionCell(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setMinimumSize(200, 30);
        picker = new TFunctionDialog(this);
        picker->hide();
        picker->SetColor(palette().color(QPalette::Button));
        // The five buttons are all in group 0, so each one toggles on its own, and none has a
        // caption.
        for (int i = 0; i < 5; ++i) {
            picker->AddButton(0, QString());
        }
        // Every forwarded key is recorded. Only unmodified Return or Escape take the focus back to
        // the cell, and the last test shows that the picker exits once it loses the focus.
        connect(picker, &TFunctionDialog::OnKeyDown, this,
                [this](int key, Qt::KeyboardModifiers modifiers) {
                    keys.append(key);
                    if (modifiers == Qt::NoModifier &&
                        (key == Qt::Key_Return || key == Qt::Key_Escape)) {
                        setFocus();
                    }
                });
        // Copying the states before hiding means each way out stores what was toggled; exits
        // counts the number of exits.
        connect(picker, &TFunctionDialog::OnExit, this, [this] {
            for (int i = 0; i < 5; ++i) {
                flags[size_t(i)] = picker->Buttons()[size_t(i)]->IsDown();
            }
            picker->hide();
            ++exits;
        });
    }

    // Loading the flags before showing makes the picker start from the stored states. The focus
    // then goes to the picker, which hands it to OK.
    void Open() {
        for (int i = 0; i < 5; ++i) {
            picker->Buttons()[size_t(i)]->SetDown(flags[size_t(i)]);
        }
        picker->move(16, 0);
        picker->show();
        picker->setFocus();
    }
    TFunctionButton* Button(int i) const { return picker->Buttons()[size_t(i)]; }

    TFunctionDialog* picker;
    // The flags start all false.
    std::array<bool, 5> flags{};
    QList<int> keys;
    int exits = 0;
};

class FunctionDialogTest : public testing::Test {
protected:
    // The window must be shown and active for setFocus and key clicks to reach the widgets. The
    // line edit is a focus target outside the cell.
    FunctionDialogTest() {
        auto* layout = new QHBoxLayout(&m_window);
        m_cell = new FunctionCell(&m_window);
        m_elsewhere = new QLineEdit(&m_window);
        layout->addWidget(m_cell);
        layout->addWidget(m_elsewhere);
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    TFunctionDialog* Picker() const { return m_cell->picker; }
    QWidget* Focused() const { return QApplication::focusWidget(); }

    QWidget m_window;
    FunctionCell* m_cell;
    QLineEdit* m_elsewhere;
};

TEST_F(FunctionDialogTest, ButtonsStandInRowsOfFiveWithOkAtTheBottomRight) {
    TFunctionDialog* picker = Picker();
    EXPECT_EQ(picker->frameWidth(), 1);
    for (int i = 0; i < 5; ++i) {
        // Buttons are 21 pixels square starting at x 2, so button 4 covers 86..106. After a
        // 21-pixel gap, OK fills 128..148 minus the border: width 2 + 105 + 21 + 21 = 149, and
        // OK's x is 149 - 2 - 21 = 126. The height is 2 + 21 + 2 = 25.
        EXPECT_EQ(m_cell->Button(i)->geometry(), QRect(2 + 21 * i, 2, 21, 21));
    }
    // One button width of gap after the last column, then OK.
    EXPECT_EQ(picker->size(), QSize(21 + 107 + 21, 23 + 2));
    EXPECT_EQ(picker->OkButton()->geometry(), QRect(149 - 2 - 21, 2, 21, 21));
    // OK comes first in the child order, so child 5 is the fifth function button, Button(4).
    EXPECT_EQ(picker->ChildAt(0), picker->OkButton());
    EXPECT_EQ(picker->ChildAt(5), m_cell->Button(4));

    // A sixth and seventh button start a second row at y 23. That raises the height to 2 + 21 + 21
    // + 2 = 46 and moves OK down to the new row.
    TFunctionButton* sixth = picker->AddButton(0, QStringLiteral("6"));
    picker->AddButton(0, QStringLiteral("7"));
    EXPECT_EQ(sixth->geometry(), QRect(2, 23, 21, 21));
    EXPECT_EQ(picker->size(), QSize(149, 44 + 2));
    EXPECT_EQ(picker->OkButton()->geometry(), QRect(126, 23, 21, 21));
    picker->resize(300, 300); // it keeps to its content
    EXPECT_EQ(picker->size(), QSize(149, 46));
}

TEST_F(FunctionDialogTest, SetDownTogglesAloneOrSwitchesItsGroup) {
    TFunctionDialog picker(nullptr);
    TFunctionButton* single = picker.AddButton(0, QString());
    TFunctionButton* a = picker.AddButton(1, QString());
    TFunctionButton* b = picker.AddButton(1, QString());
    TFunctionButton* other = picker.AddButton(2, QString());
    single->SetDown(true);
    EXPECT_TRUE(single->IsDown());
    EXPECT_EQ(single->Look(), TFunctionButton::kLookLatched);
    single->SetDown(false);
    EXPECT_EQ(single->Look(), TFunctionButton::kLookUp);

    // The button in group 2 goes down first, so the check can show that switching within group 1
    // leaves it alone.
    other->SetDown(true);
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->IsDown());
    EXPECT_EQ(a->Look(), TFunctionButton::kLookUp);
    EXPECT_TRUE(b->IsDown());
    EXPECT_TRUE(other->IsDown()); // another group is not touched
    b->SetDown(false);            // a radio button is only switched off by another one
    EXPECT_TRUE(b->IsDown());
    EXPECT_FALSE(single->IsDown());
}

TEST_F(FunctionDialogTest, TheMouseShowsThePressAndTogglesOnRelease) {
    TFunctionButton* button = m_cell->Button(1);
    m_cell->Open();
    // Pressing shows the pressed look and takes the focus; the state itself changes only on
    // release.
    Press(button, QPoint(10, 10));
    EXPECT_EQ(button->Look(), TFunctionButton::kLookPressed);
    EXPECT_TRUE(button->hasFocus());
    Release(button, QPoint(10, 10));
    EXPECT_TRUE(button->IsDown());
    EXPECT_EQ(button->Look(), TFunctionButton::kLookLatched);

    // A down button shows raised while pressed, and is up after the release.
    Press(button, QPoint(10, 10));
    EXPECT_EQ(button->Look(), TFunctionButton::kLookPressedDown);
    EXPECT_TRUE(button->IsDown());
    Release(button, QPoint(10, 10));
    EXPECT_FALSE(button->IsDown());
    EXPECT_EQ(button->Look(), TFunctionButton::kLookUp);

    // A lone button in group 3 that is already down shows the pressed look, yet stays down and
    // latched after release, because only another button in its group can switch it off.
    TFunctionDialog picker(nullptr);
    TFunctionButton* radio = picker.AddButton(3, QString());
    radio->SetDown(true);
    Press(radio, QPoint(10, 10));
    EXPECT_EQ(radio->Look(), TFunctionButton::kLookPressed);
    Release(radio, QPoint(10, 10));
    EXPECT_TRUE(radio->IsDown());
    EXPECT_EQ(radio->Look(), TFunctionButton::kLookLatched);
}

TEST_F(FunctionDialogTest, ADisabledButtonIsFadedOverANegativeShadowAndDoesNotToggle) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(QColor(255, 0, 0));
    TFunctionButton* enabled = m_cell->Button(0);
    TFunctionButton* disabled = m_cell->Button(1);
    enabled->SetPicture(red);
    disabled->SetPicture(red);
    disabled->setEnabled(false);
    m_cell->Open();
    // Neither a mouse click nor Space toggles the disabled button.
    QTest::mouseClick(disabled, Qt::LeftButton);
    QTest::keyClick(disabled, Qt::Key_Space);
    EXPECT_FALSE(disabled->IsDown());

    // The picture lies at (2, 2) .. (17, 17).
    const QImage on = enabled->grab().toImage();
    const QImage off = disabled->grab().toImage();
    EXPECT_EQ(on.pixelColor(10, 10), QColor(255, 0, 0));
    // The shadow is the negative of red, (255-255, 255-0, 255-0) = cyan, and shows past the
    // picture's edge only on the disabled button.
    EXPECT_EQ(off.pixelColor(18, 18), QColor(0, 255, 255)); // the shadow alone
    EXPECT_NE(on.pixelColor(18, 18), QColor(0, 255, 255));
    // Red at alpha 100/255 over cyan gives red 255·100/255 = 100, and green and blue 255·155/255 =
    // 155 each, within 2 for rounding.
    const QColor faded = off.pixelColor(10, 10); // red at 100 / 255 over the shadow
    EXPECT_NEAR(faded.red(), 100, 2);
    EXPECT_NEAR(faded.green(), 155, 2);
    EXPECT_NEAR(faded.blue(), 155, 2);
}

// In group 0, Return and Space toggle the button without being forwarded. Space on a grouped
// button toggles it and is forwarded. Esc is forwarded without toggling.
TEST_F(FunctionDialogTest, KeysToggleAndOnlyEnterOrEscOfARadioReachesThePicker) {
    TFunctionDialog picker(nullptr);
    TFunctionButton* single = picker.AddButton(0, QString());
    TFunctionButton* radio = picker.AddButton(1, QString());
    QSignalSpy keys(&picker, &TFunctionDialog::OnKeyDown);
    QTest::keyClick(single, Qt::Key_Return);
    EXPECT_TRUE(single->IsDown());
    QTest::keyClick(single, Qt::Key_Space);
    EXPECT_FALSE(single->IsDown());
    EXPECT_EQ(keys.count(), 0);
    QTest::keyClick(radio, Qt::Key_Space);
    EXPECT_TRUE(radio->IsDown());
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.at(0).at(0).toInt(), int(Qt::Key_Space));
    QTest::keyClick(single, Qt::Key_Escape);
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys.at(1).at(0).toInt(), int(Qt::Key_Escape));
    EXPECT_FALSE(single->IsDown());
}

TEST_F(FunctionDialogTest, ArrowKeysWalkTheButtonsAndWrapOnlyToOk) {
    m_cell->Open();
    TFunctionDialog* picker = Picker();
    QWidget* ok = picker->OkButton();
    ASSERT_EQ(Focused(), ok); // the focus coming in goes to OK

    QTest::keyClick(ok, Qt::Key_Left); // from OK back to the last button
    EXPECT_EQ(Focused(), m_cell->Button(4));
    QTest::keyClick(m_cell->Button(4), Qt::Key_Right); // past the last: OK
    EXPECT_EQ(Focused(), ok);
    // In this single row, Down steps back like Left: from OK to button 4, then to button 3. Up
    // steps forward like Right.
    QTest::keyClick(ok, Qt::Key_Down);
    QTest::keyClick(m_cell->Button(4), Qt::Key_Down);
    EXPECT_EQ(Focused(), m_cell->Button(3));

    m_cell->Button(1)->setEnabled(false);
    m_cell->Button(3)->setFocus();
    QTest::keyClick(m_cell->Button(3), Qt::Key_Left);
    EXPECT_EQ(Focused(), m_cell->Button(2));
    QTest::keyClick(m_cell->Button(2), Qt::Key_Left); // the disabled one is passed over
    EXPECT_EQ(Focused(), m_cell->Button(0));
    QTest::keyClick(m_cell->Button(0), Qt::Key_Left); // nothing before the first
    EXPECT_EQ(Focused(), m_cell->Button(0));
    QTest::keyClick(m_cell->Button(0), Qt::Key_Up);
    // Up from button 0 passes over the disabled button 1 to button 2.
    EXPECT_EQ(Focused(), m_cell->Button(2));

    m_cell->Button(3)->setEnabled(false);
    m_cell->Button(4)->setEnabled(false);
    QTest::keyClick(m_cell->Button(2), Qt::Key_Right); // nothing enabled after it: OK
    EXPECT_EQ(Focused(), ok);
    // None of these moves made the picker exit.
    EXPECT_EQ(m_cell->exits, 0);
}

TEST_F(FunctionDialogTest, EveryWayOutStoresTheStates) {
    m_cell->flags = {true, false, false, false, true};
    m_cell->Open();
    EXPECT_TRUE(m_cell->Button(0)->IsDown());
    EXPECT_EQ(Focused(), Picker()->OkButton());
    QTest::keyClick(Picker()->OkButton(), Qt::Key_Return); // Enter on OK closes
    EXPECT_FALSE(Picker()->isVisible());
    EXPECT_EQ(m_cell->exits, 1);
    EXPECT_TRUE(m_cell->hasFocus());
    // Nothing was toggled, so the flags come back exactly as they went in.
    EXPECT_EQ(m_cell->flags, (std::array<bool, 5>{true, false, false, false, true}));

    // Esc on a function button closes and keeps what was toggled: it does not cancel.
    m_cell->Open();
    m_cell->Button(2)->setFocus();
    QTest::keyClick(m_cell->Button(2), Qt::Key_Space);
    // Space puts button 2 down. Esc is forwarded, the cell takes the focus, and the picker exits
    // with button 2 stored as true.
    QTest::keyClick(m_cell->Button(2), Qt::Key_Escape);
    EXPECT_FALSE(Picker()->isVisible());
    EXPECT_EQ(m_cell->flags, (std::array<bool, 5>{true, false, true, false, true}));

    m_cell->Open();
    // The click toggles button 0 up, and clicking OK exits with that state.
    QTest::mouseClick(m_cell->Button(0), Qt::LeftButton);
    QTest::mouseClick(Picker()->OkButton(), Qt::LeftButton);
    EXPECT_EQ(m_cell->flags, (std::array<bool, 5>{false, false, true, false, true}));

    m_cell->Open();
    QTest::keyClick(Picker()->OkButton(), Qt::Key_Left);
    // Return on a group-0 button is not forwarded, so the cell does not take the focus and the
    // picker stays open.
    QTest::keyClick(m_cell->Button(4), Qt::Key_Return); // only toggles
    EXPECT_TRUE(Picker()->isVisible());
    m_elsewhere->setFocus(); // a click elsewhere
    EXPECT_FALSE(Picker()->isVisible());
    EXPECT_EQ(m_cell->flags, (std::array<bool, 5>{false, false, true, false, false}));
    // Four exits: Enter on OK, Esc, the click on OK, and the focus moving to the line edit, which
    // also stored button 4 as up.
    EXPECT_EQ(m_cell->exits, 4);
}

} // namespace
