/*
 * Checks a coloured panel widget by rendering it into images and probing pixels, with hover
 * simulated by sending enter and leave events straight to the widget so no real pointer is needed.
 * The fixture gives each of its tests an 80 by 24 panel filled with kFill. Tests that need
 * keyboard focus show the window and wait for it to become active before asking for focus. A
 * counting subclass measures repaints, and the free function that draws the focus rectangle is
 * compared against an expected image built pixel by pixel from a clockwise walk of the outline.
 */
#include "imaging/colors.h"
#include "widgets/mypanel.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor kFill(100, 150, 200);

class MyPanelTest : public testing::Test {
protected:
    MyPanelTest() {
        // The size is fixed so pixel positions in the tests are known, such as the last column at
        // x 79 and the last row at y 23.
        m_panel.resize(80, 24);
        m_panel.SetColor(kFill);
    }

    void Enter() {
        // Local, window and screen positions are all (5,5), inside the panel.
        QEnterEvent event(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(&m_panel, &event);
    }
    void Leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&m_panel, &event);
    }
    // grab() renders the widget without it being shown, so most tests never call show().
    QImage Grab() { return m_panel.grab().toImage(); }

    TMyPanel m_panel;
};

TEST_F(MyPanelTest, EnterAndLeaveSetHotBeforeRaisingTheirSignal) {
    EXPECT_FALSE(m_panel.Hot());
    EXPECT_EQ(m_panel.BorderWidth(), 0);
    std::vector<std::pair<std::string, bool>> seen;
    // The slots read Hot() at emission time, so the recorded pairs prove the flag is already
    // updated when each signal fires.
    QObject::connect(&m_panel, &TMyPanel::OnMouseEnter, [&](TMyPanel* sender) {
        EXPECT_EQ(sender, &m_panel);
        seen.emplace_back("enter", sender->Hot());
    });
    QObject::connect(&m_panel, &TMyPanel::OnMouseLeave, [&](TMyPanel* sender) {
        EXPECT_EQ(sender, &m_panel);
        seen.emplace_back("leave", sender->Hot());
    });
    Enter();
    EXPECT_TRUE(m_panel.Hot());
    Leave();
    EXPECT_FALSE(m_panel.Hot());
    const std::vector<std::pair<std::string, bool>> expected = {{"enter", true}, {"leave", false}};
    EXPECT_EQ(seen, expected);
}

TEST_F(MyPanelTest, FillIsLightenedWhileHot) {
    // (40,2) lies in the fill, away from the corner pixel checked below.
    EXPECT_EQ(Grab().pixelColor(40, 2), kFill);
    Enter();
    EXPECT_EQ(Grab().pixelColor(40, 2), Lighten(kFill, 25));
    EXPECT_EQ(Grab().pixelColor(0, 0), QColor(139, 176, 214));
    Leave();
    EXPECT_EQ(Grab().pixelColor(40, 2), kFill);
}

TEST_F(MyPanelTest, FocusDrawsADottedRectangleInsetByOnePixel) {
    m_panel.setFocusPolicy(Qt::StrongFocus);
    m_panel.show();
    m_panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_panel));
    m_panel.setFocus();
    ASSERT_TRUE(m_panel.hasFocus());
    Leave(); // the shown window may have the pointer over it
    const QImage image = Grab();
    // Each channel is subtracted from 255; for kFill this gives (155, 105, 55).
    const QColor inverse(255 - kFill.red(), 255 - kFill.green(), 255 - kFill.blue());
    // The corner stays fill because the rectangle starts at (1,1), and its dots alternate along
    // the top row, so (2,1) stays fill between (1,1) and (3,1).
    EXPECT_EQ(image.pixelColor(0, 0), kFill);
    EXPECT_EQ(image.pixelColor(1, 1), inverse);
    EXPECT_EQ(image.pixelColor(2, 1), kFill);
    EXPECT_EQ(image.pixelColor(3, 1), inverse);
    EXPECT_EQ(image.pixelColor(1, 0), kFill);
    EXPECT_EQ(image.pixelColor(40, 12), kFill);
    // The bottom and right edges of the rectangle lie one pixel inside the panel.
    int dotsOnBottom = 0;
    for (int x = 0; x < image.width(); ++x) {
        dotsOnBottom += image.pixelColor(x, image.height() - 2) == inverse;
        EXPECT_EQ(image.pixelColor(x, image.height() - 1), kFill);
    }
    // The rectangle's bottom row is y 22 and spans x 1 to 78, 78 columns, so alternating dots give
    // about 39; 38 allows one fewer.
    EXPECT_GE(dotsOnBottom, 38);

    m_panel.clearFocus();
    // Clearing focus removes the rectangle from the next grab.
    EXPECT_EQ(Grab().pixelColor(1, 1), kFill);
}

// Counts the paint events a panel receives.
class CountingPanel : public TMyPanel {
public:
    int paints = 0;

protected:
    // Counts before drawing, so each paint event is seen whatever the base class draws.
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        TMyPanel::paintEvent(event);
    }
};

TEST(MyPanelRepaintTest, FocusChangesRepaintButHoverDoesNot) {
    CountingPanel panel;
    panel.resize(40, 20);
    panel.setFocusPolicy(Qt::StrongFocus);
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    // Flushes the paints caused by showing, so they do not count toward the first measurement.
    QApplication::processEvents();

    // Resets the counter, runs the action and flushes pending events, so any repaint it scheduled
    // is delivered before the count is read.
    const auto paintsAfter = [&](auto action) {
        panel.paints = 0;
        action();
        QApplication::processEvents();
        return panel.paints;
    };
    panel.setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(panel.hasFocus());
    EXPECT_GT(paintsAfter([&] { panel.clearFocus(); }), 0);
    EXPECT_GT(paintsAfter([&] { panel.setFocus(); }), 0);
    // Enter and leave are sent inside one action; zero paints holds only if neither event
    // schedules a repaint.
    EXPECT_EQ(paintsAfter([&] {
                  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
                  QApplication::sendEvent(&panel, &enter);
                  QEvent leave(QEvent::Leave);
                  QApplication::sendEvent(&panel, &leave);
              }),
              0);
}

// Leftmost and rightmost columns holding caption ink.
std::pair<int, int> InkColumns(const QImage& image, const QColor& fill) {
    // Both stay -1 when no column differs from the fill, as with an empty caption.
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            // Each column is scanned top to bottom and left at its first non-fill pixel; first
            // keeps the earliest inked column and last the latest.
            if (image.pixelColor(x, y) != fill) {
                if (first < 0) {
                    first = x;
                }
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

TEST_F(MyPanelTest, CaptionIsPlacedByAlignmentAndBorderWidth) {
    m_panel.SetColor(Qt::white);
    m_panel.SetCaption(QStringLiteral("MHM"));
    const QFontMetrics metrics(m_panel.font());
    const int textWidth = metrics.horizontalAdvance(m_panel.Caption());
    // x is where the caption's advance should start: left alignment starts at the border width,
    // right alignment ends border pixels before 80, and the centred case ignores its border of 9.
    const struct {
        Qt::Alignment alignment;
        int border;
        int x;
    } cases[] = {
        {Qt::AlignLeft, 0, 0},
        {Qt::AlignLeft, 5, 5},
        {Qt::AlignRight, 0, 80 - textWidth},
        {Qt::AlignRight, 6, 80 - 6 - textWidth},
        {Qt::AlignHCenter, 9, (80 - textWidth) / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "alignment " << int(c.alignment) << ", border " << c.border);
        m_panel.SetCaptionAlignment(c.alignment);
        m_panel.SetBorderWidth(c.border);
        const auto [first, last] = InkColumns(Grab(), Qt::white);
        // Glyph side bearings leave blank columns inside the advance, so ink may start up to 3
        // pixels after x and end up to 4 before x plus the width; with an advance of 30 right
        // aligned at border 0, x is 50, first ink 50 to 53 and last ink 76 to 80.
        EXPECT_GE(first, c.x);
        EXPECT_LE(first, c.x + 3);
        EXPECT_LE(last, c.x + textWidth);
        EXPECT_GE(last, c.x + textWidth - 4);
    }
}

TEST_F(MyPanelTest, CaptionIsVerticallyCentred) {
    m_panel.resize(80, 60);
    m_panel.SetColor(Qt::white);
    m_panel.SetCaption(QStringLiteral("H"));
    const QImage image = Grab();
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    const QFontMetrics metrics(m_panel.font());
    // The text box is centred in 60 rows and the baseline lies ascent below its top: a font 16
    // high with ascent 13 gives (60 - 16) / 2 = 22 and baseline 35.
    const int baseline = (60 - metrics.height()) / 2 + metrics.ascent();
    // "H" has no descender, so its lowest ink row is the one just above the baseline, 34 in that
    // example.
    EXPECT_EQ(bottom, baseline - 1);
    EXPECT_GE(top, (60 - metrics.height()) / 2);
}

} // namespace

// The focus rectangle sets every other pixel of the outline, counted clockwise from the top-left
// corner, whatever its size and wherever the painter's origin lies.
TEST(DrawFocusRectTest, EveryOtherPixelOfTheOutlineFromTheTopLeftCorner) {
    // 255 minus each channel of the background.
    const QColor background(10, 200, 30);
    const QColor inverse(245, 55, 225);
    const QRect rects[] = {QRect(3, 4, 10, 7), QRect(2, 2, 9, 6), QRect(5, 1, 1, 8),
                           QRect(1, 5, 7, 1),  QRect(4, 4, 2, 2), QRect(0, 0, 16, 12)};
    for (const QPoint origin : {QPoint(0, 0), QPoint(1, 0), QPoint(3, 5)}) {
        for (const QRect& rect : rects) {
            QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
            image.fill(background);
            {
                QPainter painter(&image);
                painter.translate(origin);
                DrawFocusRect(painter, rect, background);
            }
            // The walk the rectangle stands for.
            QImage expected(24, 24, QImage::Format_ARGB32_Premultiplied);
            expected.fill(background);
            const QRect at = rect.translated(origin);
            // step runs on across all four sides, so the alternation continues around corners
            // instead of restarting on each side.
            int step = 0;
            auto dot = [&](int x, int y) {
                if (step++ % 2 == 0) {
                    expected.setPixelColor(x, y, inverse);
                }
            };
            for (int x = at.left(); x <= at.right(); ++x) {
                dot(x, at.top());
            }
            for (int y = at.top() + 1; y <= at.bottom(); ++y) {
                dot(at.right(), y);
            }
            // The bottom row is skipped when the height is 1 and the left column when the width is
            // 1, so no pixel is visited twice; for the 2 by 2 rect at (4,4) the walk is (4,4) dot,
            // (5,4), (5,5) dot, (4,5).
            for (int x = at.right() - 1; at.height() > 1 && x >= at.left(); --x) {
                dot(x, at.bottom());
            }
            // The left column stops below the top row, where the walk began.
            for (int y = at.bottom() - 1; at.width() > 1 && y > at.top(); --y) {
                dot(at.left(), y);
            }
            EXPECT_EQ(image, expected) << rect.x() << "," << rect.y() << " " << rect.width()
                                       << "x" << rect.height() << " at " << origin.x() << ","
                                       << origin.y();
        }
    }
}
