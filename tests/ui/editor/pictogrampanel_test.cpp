#include "editor/nodedrag.h"
#include "editor/pictogramgrid.h"
#include "editor/pictogrampanel.h"
#include "imaging/imageloader.h"
#include "imaging/imageops.h"
#include "lang/language.h"
#include "model/document.h"
#include "testfiles.h"
#include "ui/app/modalwatcher.h"
#include "ui/editor/picturechooser.h"
#include "ui/imaging/picturefixtures.h"
#include "imaging/colors.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QColor kColours[] = {Qt::red,       Qt::green,     Qt::blue,    Qt::cyan,
                           Qt::magenta,   Qt::yellow,    Qt::gray,    Qt::darkRed,
                           Qt::darkGreen, Qt::darkBlue,  Qt::black,   Qt::darkCyan};

// The panel with its drags counted (the offscreen platform ends each drag at once).
class TestPanel : public TScrollBoxPictograms {
public:
    using TScrollBoxPictograms::TScrollBoxPictograms;
    int drags = 0;

protected:
    void StartDrag() override {
        ++drags;
        TScrollBoxPictograms::StartDrag();
    }
};

class PictogramPanelTest : public testing::Test {
protected:
    PictogramPanelTest() : m_panel((RegisterBuiltinTexts(), &m_document)) {
        m_panel.resize(350, 400);
        m_panel.show();
    }

    // Pictograms 0 .. count - 1 with a tile each, pictogram i in colour i.
    void AddPictograms(int count) {
        for (int i = 0; i < count; ++i) {
            CPictogram* pictogram = m_document.GetPictograms()->NewPictogram();
            m_created.push_back(pictogram);
            m_panel.AddTile(pictogram)->SetImage(SolidPicture(80, 80, kColours[i % 12]));
        }
        m_document.ClearModified();
    }

    // Records the programs the panel reports as changed.
    void WatchProgramChanges() {
        QObject::connect(&m_panel, &TScrollBoxPictograms::ProgramPictogramChanged,
                         [this](CProgram* program) { m_changedPrograms.push_back(program); });
    }

    CPictogram* Item(int index) const { return m_document.GetPictograms()->Item(index); }

    // The pictograms in collection order, each by the number it was created with.
    std::vector<int> Order() const {
        std::vector<int> order;
        for (int i = 0; i < m_document.GetPictograms()->Count(); ++i) {
            const auto it = std::find(m_created.begin(), m_created.end(), Item(i));
            order.push_back(int(it - m_created.begin()));
        }
        return order;
    }

    QPoint TileCentre(int index) const {
        return PictogramTileRect(index, m_panel.ScrollOffset()).center();
    }

    // A point in the gap in front of a column of the first row.
    static QPoint GapOfColumn(int column) {
        return QPoint(kPictogramPanelBorder + column * kPictogramCellPitch + 2, 50);
    }

    static constexpr Qt::DropActions kAllActions =
        Qt::MoveAction | Qt::CopyAction | Qt::LinkAction;

    // A drag entering the panel at the point and moving there: whether the panel takes a drop
    // at that point. The marker and the hot tile stay as the move left them.
    bool DragMove(QMimeData* data, QPoint point, Qt::DropActions actions = kAllActions) {
        if (!Enter(data, point, actions)) {
            return false;
        }
        QDragMoveEvent event(point, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_panel, &event);
        m_lastAction = event.dropAction();
        return event.isAccepted();
    }
    // A drag entering the panel and dropped at the point: whether the panel took the drop.
    bool Drop(QMimeData* data, QPoint point, Qt::DropActions actions = kAllActions) {
        if (!Enter(data, point, actions)) {
            return false;
        }
        QDropEvent event(point, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_panel, &event);
        m_lastAction = event.dropAction();
        return event.isAccepted();
    }
    // The drag leaves (the application then forgets the panel as the drag's target).
    void Leave() {
        QDragLeaveEvent event;
        QApplication::sendEvent(&m_panel, &event);
    }
    ~PictogramPanelTest() override { Leave(); }

    QImage Grab() { return m_panel.grab().toImage(); }

    // Pixels of the caption band of a tile that are not the band's own colour (its text).
    int CaptionInk(const QImage& shot, int index) const {
        const QRect band = PictogramCaptionRect(PictogramTileRect(index, m_panel.ScrollOffset()));
        const QColor fill = Darken(Qt::white, 8);
        int ink = 0;
        for (int y = band.top(); y <= band.bottom(); ++y) {
            for (int x = band.left(); x <= band.right(); ++x) {
                ink += shot.pixelColor(x, y) != fill;
            }
        }
        return ink;
    }

    CProgramNodes m_document;
    TestPanel m_panel;
    std::vector<CPictogram*> m_created;
    std::vector<CProgram*> m_changedPrograms;
    Qt::DropAction m_lastAction = Qt::IgnoreAction;

private:
    // The drag application's drop target is the widget that took the entering drag.
    bool Enter(QMimeData* data, QPoint point, Qt::DropActions actions) {
        QDragEnterEvent event(point, actions, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_panel, &event);
        return event.isAccepted();
    }
};

TEST(PictogramGridTest, DropPlaces) {
    const QPoint none;
    const struct {
        QPoint point;
        int count;
        int column, row, index;
    } cases[] = {
        {{2, 50}, 7, 0, 0, 0},     // in front of the first tile
        {{225, 50}, 7, 2, 0, 2},   // the gap in front of tile 2
        {{340, 50}, 7, 3, 0, 3},   // behind the last column
        {{120, 400}, 7, 1, 2, 7},  // below the last row: the last row, right after tile 6
        {{300, 240}, 7, 1, 2, 7},  // behind tile 6 in the partly filled last row
        {{2, 130}, 6, 0, 1, 3},    // first cell of the second row
        {{340, 130}, 6, 3, 1, 6},  // behind the last tile of a full last row
        {{50, 50}, 0, 0, 0, 0},    // no tiles
    };
    for (const auto& c : cases) {
        const TPictogramDropPlace place = PictogramDropPlace(c.point, none, c.count);
        EXPECT_EQ(place.column, c.column) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(place.row, c.row) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(place.index, c.index) << c.point.x() << "," << c.point.y();
    }
    // Scrolled content: the same cell lies further up.
    EXPECT_EQ(PictogramDropPlace(QPoint(2, 20), QPoint(0, -100), 7).row, 1);
    EXPECT_EQ(PictogramContentSize(7), QSize(333, 333));
    EXPECT_EQ(PictogramContentSize(2), QSize(223, 113));
    EXPECT_EQ(PictogramContentSize(0), QSize(0, 0));
}

TEST_F(PictogramPanelTest, SevenTilesFillRowsOfThree) {
    AddPictograms(7);
    ASSERT_EQ(m_panel.TileCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const QRect tile = PictogramTileRect(i, QPoint());
        EXPECT_EQ(tile, QRect(3 + 5 + (i % 3) * 110, 3 + 5 + (i / 3) * 110, 100, 100)) << i;
        EXPECT_EQ(m_panel.TileAtPoint(tile.center()), m_panel.TileOf(Item(i))) << i;
    }
    // Tile 6 stands alone in the third row; the gaps between tiles hold none.
    EXPECT_EQ(m_panel.TileAtPoint(TileCentre(6) + QPoint(110, 0)), nullptr);
    EXPECT_EQ(m_panel.TileAtPoint(QPoint(3 + 110 + 2, 50)), nullptr);

    // Each tile shows its own picture in the middle of its picture area.
    const QImage shot = Grab();
    for (int i = 0; i < 7; ++i) {
        const QRect image = PictogramImageRect(PictogramTileRect(i, QPoint()));
        EXPECT_EQ(shot.pixelColor(image.center()), kColours[i]) << i;
    }
}

TEST_F(PictogramPanelTest, DraggingATileOntoTheGapInFrontOfAnotherMovesIt) {
    AddPictograms(3);
    TPictogram* first = m_panel.TileOf(Item(0));
    m_panel.SelectTile(first);
    TMyDragObjectPictogram drag(&m_panel, first);

    // In front of tile 1 (its own right neighbour) it would stay where it is: refused.
    EXPECT_FALSE(DragMove(&drag, GapOfColumn(1)));
    EXPECT_EQ(m_panel.InsertionMarker(), QPoint(-1, -1));
    EXPECT_FALSE(Drop(&drag, GapOfColumn(1)));
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(m_document.IsModified());

    // In front of tile 2: the marker shows the gap, the drop moves it there.
    EXPECT_TRUE(DragMove(&drag, GapOfColumn(2)));
    EXPECT_EQ(m_panel.InsertionMarker(), QPoint(2, 0));
    const QImage shot = Grab();
    const QRect gap = PictogramCellRect(2, 0, QPoint());
    EXPECT_EQ(shot.pixelColor(gap.left(), gap.top() + 50), QColor(Qt::blue));
    Leave();
    EXPECT_EQ(m_panel.InsertionMarker(), QPoint(-1, -1));
    EXPECT_TRUE(Drop(&drag, GapOfColumn(2)));
    EXPECT_EQ(m_lastAction, Qt::MoveAction);
    EXPECT_EQ(Order(), (std::vector<int>{1, 0, 2}));
    EXPECT_EQ(m_panel.InsertionMarker(), QPoint(-1, -1));
    EXPECT_TRUE(m_document.IsModified());
    // The tiles follow their pictograms' places.
    EXPECT_EQ(m_panel.TileAtPoint(TileCentre(1)), first);

    // Behind the last column of the row: to the end.
    m_panel.SelectTile(m_panel.TileOf(m_created[1]));
    TMyDragObjectPictogram second(&m_panel, m_panel.TileOf(m_created[1]));
    EXPECT_TRUE(Drop(&second, QPoint(340, 50)));
    EXPECT_EQ(Order(), (std::vector<int>{0, 2, 1}));
}

TEST_F(PictogramPanelTest, TileDragsThatCannotMoveAnythingAreRefused) {
    AddPictograms(7);
    TPictogram* last = m_panel.TileOf(Item(6));
    TMyDragObjectPictogram drag(&m_panel, last);
    // Without a selected tile nothing may be dropped.
    EXPECT_FALSE(DragMove(&drag, GapOfColumn(0)));
    m_panel.SelectTile(last);
    // Behind the last tile, anywhere in the rest of its row or below it.
    EXPECT_FALSE(DragMove(&drag, QPoint(300, 240)));
    EXPECT_FALSE(DragMove(&drag, QPoint(120, 390)));
    EXPECT_TRUE(DragMove(&drag, GapOfColumn(0)));

    // A tile of another panel, a tile that is gone, and other data.
    CProgramNodes otherDocument;
    TScrollBoxPictograms other(&otherDocument);
    TPictogram* foreign = other.AddTile(otherDocument.GetPictograms()->NewPictogram());
    other.SelectTile(foreign);
    TMyDragObjectPictogram fromOther(&other, foreign);
    EXPECT_FALSE(DragMove(&fromOther, GapOfColumn(0)));
    TMyDragObjectPictogram stale(&m_panel, m_panel.TileOf(Item(2)));
    delete m_panel.TileOf(Item(2));
    EXPECT_FALSE(DragMove(&stale, GapOfColumn(0)));
    QMimeData text;
    text.setText(QStringLiteral("picture.png"));
    EXPECT_FALSE(DragMove(&text, TileCentre(0)));
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(PictogramPanelTest, DroppingAProgramOnATileGivesItThatPictogram) {
    AddPictograms(2);
    CProgramNode* category = m_document.GetRoot()->AddCategory();
    category->SetName("Bakery");
    CProgram* bread = category->AddProgram(NODE_PROGRAM);
    bread->SetName("Bread");
    CProgram* rolls = category->AddProgram(NODE_PROGRAM);
    rolls->SetName("Rolls");
    Item(0)->SetProgramLink(bread);
    Item(1)->SetProgramLink(rolls);
    const int captionBefore = CaptionInk(Grab(), 1);

    WatchProgramChanges();
    QWidget list;
    TNodeDragData drag(&list, {bread});
    EXPECT_TRUE(DragMove(&drag, TileCentre(1)));
    EXPECT_EQ(m_panel.HotTile(), m_panel.TileOf(Item(1)));
    // Outside the tiles there is nothing to give.
    EXPECT_FALSE(DragMove(&drag, TileCentre(2)));
    ASSERT_TRUE(Drop(&drag, TileCentre(1)));
    // Linked, not moved: the list keeps its entry.
    EXPECT_EQ(m_lastAction, Qt::LinkAction);

    EXPECT_EQ(Item(1)->GetProgram(), bread);
    EXPECT_EQ(bread->GetPictogram(), Item(1));
    // The program's old pictogram and the tile's old program lost their links.
    EXPECT_EQ(Item(0)->GetProgram(), nullptr);
    EXPECT_EQ(rolls->GetPictogram(), nullptr);
    EXPECT_EQ(m_changedPrograms, (std::vector<CProgram*>{bread, rolls}));

    // The caption now shows "Bread" instead of "Rolls"; tile 0 shows none.
    const QImage shot = Grab();
    EXPECT_GT(CaptionInk(shot, 1), 0);
    EXPECT_NE(CaptionInk(shot, 1), captionBefore);
    EXPECT_EQ(CaptionInk(shot, 0), 0);
}

TEST_F(PictogramPanelTest, OnlyProgramsOfTheSameDocumentCanBeDropped) {
    AddPictograms(1);
    CProgram* rack = m_document.GetRoot()->AddProgram(NODE_RACK_TIMING);
    CProgramNode* category = m_document.GetRoot()->AddCategory();
    CProgramNodes otherDocument;
    CProgram* foreign = otherDocument.GetRoot()->AddProgram(NODE_PROGRAM);
    QWidget list;
    for (CNodeType* node : std::initializer_list<CNodeType*>{rack, category, foreign}) {
        TNodeDragData drag(&list, {node});
        EXPECT_FALSE(DragMove(&drag, TileCentre(0)));
        EXPECT_FALSE(Drop(&drag, TileCentre(0)));
    }
    TNodeDragData empty(&list, {});
    EXPECT_FALSE(DragMove(&empty, TileCentre(0)));
    EXPECT_EQ(Item(0)->GetProgram(), nullptr);
    EXPECT_EQ(foreign->GetPictogram(), nullptr);
}

TEST_F(PictogramPanelTest, MouseSelectsFocusesAndHovers) {
    AddPictograms(4);
    CProgramNode* category = m_document.GetRoot()->AddCategory();
    category->SetName("Fish");
    CProgram* salmon = category->AddProgram(NODE_PROGRAM);
    salmon->SetName("Salmon");
    Item(2)->SetProgramLink(salmon);

    QSignalSpy selected(&m_panel, &TScrollBoxPictograms::TileSelected);
    QTest::mouseClick(&m_panel, Qt::LeftButton, {}, TileCentre(1));
    EXPECT_EQ(m_panel.FirstSelectedTile(), m_panel.TileOf(Item(1)));
    EXPECT_EQ(m_panel.FocusedTile(), m_panel.TileOf(Item(1)));
    QTest::mouseClick(&m_panel, Qt::LeftButton, {}, TileCentre(3));
    EXPECT_EQ(m_panel.FirstSelectedTile(), m_panel.TileOf(Item(3)));
    EXPECT_FALSE(m_panel.TileOf(Item(1))->Selected());
    // Beside the tiles: nothing selected, the focus mark stays.
    QTest::mouseClick(&m_panel, Qt::LeftButton, {}, QPoint(300, 300));
    EXPECT_EQ(m_panel.FirstSelectedTile(), nullptr);
    EXPECT_EQ(m_panel.FocusedTile(), m_panel.TileOf(Item(3)));
    const std::vector<std::pair<int, bool>> expected = {
        {1, true}, {1, false}, {3, true}, {3, false}};
    ASSERT_EQ(selected.count(), int(expected.size()));
    for (int i = 0; i < selected.count(); ++i) {
        auto* tile = selected[i][0].value<TPictogram*>();
        EXPECT_EQ(tile->IndexInPanel(), expected[size_t(i)].first) << i;
        EXPECT_EQ(selected[i][1].toBool(), expected[size_t(i)].second) << i;
    }

    // Hovering a tile with a program shows its path as the hint; others show none.
    QTest::mouseMove(&m_panel, TileCentre(2));
    EXPECT_EQ(m_panel.HotTile(), m_panel.TileOf(Item(2)));
    EXPECT_EQ(m_panel.toolTip(), QStringLiteral("Fish/Salmon"));
    QTest::mouseMove(&m_panel, TileCentre(0));
    EXPECT_EQ(m_panel.toolTip(), QString());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&m_panel, &leave);
    EXPECT_EQ(m_panel.HotTile(), nullptr);
}

TEST_F(PictogramPanelTest, KeepSelectionLetsTilesBeSelectedTogetherButSelectTileStillSelectsOne) {
    AddPictograms(3);
    m_panel.SetKeepSelection(true);
    m_panel.TileOf(Item(0))->SetSelected(true);
    m_panel.TileOf(Item(2))->SetSelected(true);
    EXPECT_TRUE(m_panel.TileOf(Item(0))->Selected());
    EXPECT_EQ(m_panel.FirstSelectedTile(), m_panel.TileOf(Item(0)));
    m_panel.SelectTile(m_panel.TileOf(Item(1)));
    EXPECT_FALSE(m_panel.TileOf(Item(0))->Selected());
    EXPECT_FALSE(m_panel.TileOf(Item(2))->Selected());
    m_panel.SetKeepSelection(false);
    m_panel.TileOf(Item(2))->SetSelected(true);
    EXPECT_FALSE(m_panel.TileOf(Item(1))->Selected());
    m_panel.SelectTile(nullptr);
    EXPECT_EQ(m_panel.FirstSelectedTile(), nullptr);
}

TEST_F(PictogramPanelTest, ArrowKeysMoveTheFocusThroughTheGrid) {
    AddPictograms(7);
    m_panel.resize(350, 150);
    const auto press = [this](Qt::Key key) {
        QTest::keyClick(&m_panel, key);
        TPictogram* focused = m_panel.FocusedTile();
        EXPECT_EQ(m_panel.FirstSelectedTile(), focused);
        return focused != nullptr ? focused->IndexInPanel() : -1;
    };
    // From no focused tile, Right goes to the first tile.
    EXPECT_EQ(press(Qt::Key_Right), 0);
    EXPECT_EQ(press(Qt::Key_Down), 3);
    EXPECT_EQ(press(Qt::Key_Down), 6);
    EXPECT_EQ(press(Qt::Key_Down), 6); // no tile 9: nothing happens
    EXPECT_EQ(press(Qt::Key_Right), 6); // already the last
    // Tile 6 lies in the third row, below the 150 pixels shown: it was scrolled into view.
    const QRect tile = PictogramTileRect(6, m_panel.ScrollOffset());
    EXPECT_GE(tile.top(), 0);
    EXPECT_LE(tile.bottom(), m_panel.height());
    EXPECT_EQ(press(Qt::Key_Up), 3);
    EXPECT_EQ(press(Qt::Key_Left), 2);
    EXPECT_EQ(press(Qt::Key_Up), 2);
    EXPECT_EQ(press(Qt::Key_Left), 1);
    EXPECT_EQ(press(Qt::Key_Left), 0);
    EXPECT_EQ(press(Qt::Key_Left), 0);

    // A single tile ignores the keys.
    m_panel.RemoveAllTiles();
    EXPECT_EQ(m_panel.FocusedTile(), nullptr);
    m_panel.AddTile(Item(0));
    QTest::keyClick(&m_panel, Qt::Key_Right);
    EXPECT_EQ(m_panel.FocusedTile(), nullptr);
}

TEST_F(PictogramPanelTest, ScrollBarsCoverTheTilesAndTheWheelScrollsOnlyWithASelection) {
    AddPictograms(7);
    m_panel.resize(350, 200);
    QScrollBar* vertical = m_panel.VerticalScrollBar();
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_FALSE(m_panel.HorizontalScrollBar()->isVisible());
    EXPECT_EQ(vertical->maximum(), 333 - 200);

    const auto wheel = [this](int delta) {
        QWheelEvent event(QPointF(50, 50), m_panel.mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&m_panel, &event);
    };
    wheel(-120);
    EXPECT_EQ(m_panel.ScrollOffset(), QPoint(0, 0));
    m_panel.SelectTile(m_panel.TileOf(Item(0)));
    wheel(-120);
    EXPECT_EQ(m_panel.ScrollOffset(), QPoint(0, -120));
    EXPECT_EQ(m_panel.TileAtPoint(QPoint(50, 60)), m_panel.TileOf(Item(3)));
    wheel(-120);
    EXPECT_EQ(m_panel.ScrollOffset(), QPoint(0, -133)); // the end of the range

    // Lines and pages move 8 and 16 pixels.
    vertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(m_panel.ScrollOffset(), QPoint(0, -125));
    vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(m_panel.ScrollOffset(), QPoint(0, -109));

    // Content that fits again takes the offset back to 0 and hides the bar.
    m_panel.resize(350, 400);
    EXPECT_EQ(m_panel.ScrollOffset(), QPoint(0, 0));
    EXPECT_FALSE(vertical->isVisible());
    // Narrow: a horizontal bar too.
    m_panel.resize(200, 400);
    EXPECT_TRUE(m_panel.HorizontalScrollBar()->isVisible());
}

TEST_F(PictogramPanelTest, MovingASelectedTileStartsADragOfIt) {
    AddPictograms(3);
    const QPoint start = TileCentre(1);
    const auto move = [this](QPoint point) {
        QMouseEvent event(QEvent::MouseMove, point, m_panel.mapToGlobal(point), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m_panel, &event);
    };
    QTest::mousePress(&m_panel, Qt::LeftButton, {}, start);
    move(start + QPoint(10, 10)); // not far enough
    EXPECT_EQ(m_panel.drags, 0);
    move(start + QPoint(11, 0));
    EXPECT_EQ(m_panel.drags, 1);
    QTest::mouseRelease(&m_panel, Qt::LeftButton, {}, start + QPoint(11, 0));
    // Pressed beside the tiles: nothing to drag.
    QTest::mousePress(&m_panel, Qt::LeftButton, {}, QPoint(300, 300));
    move(QPoint(250, 250));
    EXPECT_EQ(m_panel.drags, 1);
    QTest::mouseRelease(&m_panel, Qt::LeftButton, {}, QPoint(250, 250));
}

TEST_F(PictogramPanelTest, RightClickSelectsTheTileAndOpensTheCommands) {
    AddPictograms(2);
    QStringList captions;
    QTimer::singleShot(0, [&captions] {
        if (QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions()) {
                captions.append(action->isSeparator() ? QStringLiteral("-") : action->text());
            }
            menu->close();
        }
    });
    QTest::mouseClick(&m_panel, Qt::RightButton, {}, TileCentre(1));
    QContextMenuEvent event(QContextMenuEvent::Mouse, TileCentre(1),
                            m_panel.mapToGlobal(TileCentre(1)));
    QApplication::sendEvent(&m_panel, &event);
    EXPECT_EQ(m_panel.FirstSelectedTile(), m_panel.TileOf(Item(1)));
    EXPECT_EQ(m_panel.FocusedTile(), m_panel.TileOf(Item(1)));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Add pictogram"), QStringLiteral("-"),
                                     QStringLiteral("Change picture"),
                                     QStringLiteral("Delete pictogram")}));
}

// --- The commands -----------------------------------------------------------------------------

TEST_F(PictogramPanelTest, AddedPicturesKeepTheirAspectAndChangedOnesFillTheSquare) {
    TempDir dir;
    const QString wide = SavePicture(dir.file("wide.png"), SolidPicture(160, 80, Qt::red));
    const QString blue = SavePicture(dir.file("blue.png"), SolidPicture(30, 90, Qt::blue));
    TestPictureChooser chooser({wide});
    m_panel.AddPictogramExecute();
    ASSERT_EQ(m_panel.TileCount(), 1);
    TPictogram* tile = m_panel.TileAt(0);
    EXPECT_EQ(tile->Image().size(), QSize(80, 40));
    EXPECT_EQ(tile->Image().pixelColor(40, 20), QColor(Qt::red));
    EXPECT_TRUE(tile->Selected());
    EXPECT_EQ(m_panel.FocusedTile(), tile);
    EXPECT_EQ(tile->Pictogram()->GetProgram(), nullptr);

    chooser.SetFiles({blue});
    m_panel.ChangeImageExecute();
    EXPECT_EQ(tile->Image().size(), QSize(80, 80));
    EXPECT_EQ(tile->Image().pixelColor(40, 40), QColor(Qt::blue));
    // The same picture through "Add pictogram" keeps its shape.
    m_panel.AddPictogramExecute();
    EXPECT_EQ(m_panel.TileAt(1)->Image().size(), QSize(26, 80));
    EXPECT_EQ(chooser.requests, (std::vector<bool>{true, false, true}));

    // A cancelled dialog changes nothing.
    chooser.SetFiles({});
    m_panel.SelectTile(tile);
    m_panel.ChangeImageExecute();
    m_panel.AddPictogramExecute();
    EXPECT_EQ(m_panel.TileCount(), 2);
    EXPECT_EQ(tile->Image().pixelColor(40, 40), QColor(Qt::blue));
}

TEST_F(PictogramPanelTest, SeveralFilesAreAddedInTheDialogsOrder) {
    TempDir dir;
    const QString a = SavePicture(dir.file("a.png"), SolidPicture(8, 8, Qt::red));
    const QString b = SavePicture(dir.file("b.png"), SolidPicture(8, 8, Qt::green));
    const QString c = SavePicture(dir.file("c.png"), SolidPicture(8, 8, Qt::blue));
    AddPictograms(1);
    TestPictureChooser chooser({c, a, b});
    m_panel.AddPictogramExecute();
    ASSERT_EQ(m_document.GetPictograms()->Count(), 4);
    const QColor expected[] = {Qt::blue, Qt::red, Qt::green};
    for (int i = 0; i < 3; ++i) {
        TPictogram* tile = m_panel.TileOf(Item(i + 1));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->Image().pixelColor(40, 40), expected[i]) << i;
    }
    // The last one added is the one selected.
    EXPECT_EQ(m_panel.FirstSelectedTile(), m_panel.TileOf(Item(3)));
}

TEST_F(PictogramPanelTest, AFileThatCannotBeLoadedIsReportedAndAddsNothing) {
    TempDir dir;
    const QString good = SavePicture(dir.file("good.png"), SolidPicture(8, 8, Qt::red));
    const QString bad = QString::fromStdString(dir.file("bad.png"));
    WriteText(bad.toStdString(), "not a picture");
    const QString wide = QString::fromStdString(dir.file("wide.bmp"));
    SolidPicture(kMaxPictureSide + 1, 1, Qt::red).save(wide, "BMP");

    TestPictureChooser chooser({bad, good, wide});
    ModalWatcher watcher;
    m_panel.AddPictogramExecute();
    ASSERT_EQ(watcher.texts.size(), 2);
    EXPECT_EQ(watcher.titles[0], QStringLiteral("Error"));
    EXPECT_EQ(watcher.texts[0], QStringLiteral("Error while loading picture:\n") + bad);
    EXPECT_TRUE(watcher.texts[1].startsWith(QStringLiteral("Error while loading picture:\n") +
                                            wide + QStringLiteral("\n\nThe picture is too large")))
        << watcher.texts[1].toStdString();
    // Only the good file became a pictogram.
    EXPECT_EQ(m_panel.TileCount(), 1);
    EXPECT_EQ(m_document.GetPictograms()->Count(), 1);

    // Change picture with a bad file keeps the picture.
    m_document.ClearModified();
    chooser.SetFiles({bad});
    m_panel.ChangeImageExecute();
    EXPECT_EQ(watcher.texts.size(), 3);
    EXPECT_EQ(m_panel.TileAt(0)->Image().pixelColor(40, 40), QColor(Qt::red));
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(PictogramPanelTest, DeletingATileDeletesItsPictogramAndTellsItsProgram) {
    AddPictograms(3);
    CProgram* program = m_document.GetRoot()->AddProgram(NODE_PROGRAM);
    Item(1)->SetProgramLink(program);
    WatchProgramChanges();
    m_panel.DeletePictogramExecute(); // nothing selected
    EXPECT_EQ(m_panel.TileCount(), 3);

    m_panel.SelectTile(m_panel.TileOf(Item(1)));
    m_panel.SetHotTile(m_panel.TileOf(Item(1)));
    m_panel.DeletePictogramExecute();
    EXPECT_EQ(m_panel.TileCount(), 2);
    EXPECT_EQ(m_panel.HotTile(), nullptr);
    EXPECT_EQ(Order(), (std::vector<int>{0, 2}));
    EXPECT_EQ(program->GetPictogram(), nullptr);
    EXPECT_EQ(m_changedPrograms, std::vector<CProgram*>{program});
    // The last tile moved up into the freed place.
    EXPECT_EQ(m_panel.TileAtPoint(TileCentre(1)), m_panel.TileOf(m_created[2]));
}

TEST_F(PictogramPanelTest, TilesFollowTheDocument) {
    // Two pictograms stored as PNG, one as raw pixels.
    CPictograms* pictograms = m_document.GetPictograms();
    for (const QColor& colour : {QColor(Qt::red), QColor(Qt::green)}) {
        QByteArray png;
        ASSERT_TRUE(EncodePng(SolidPicture(80, 80, colour), png));
        pictograms->NewPictogram()->SetPngImage(reinterpret_cast<const uint8_t*>(png.data()),
                                                int32_t(png.size()));
    }
    const uint8_t pixels[4] = {1, 2, 3, 255};
    pictograms->NewPictogram()->SetRawImage(pixels, 1, 1, 4, 0xff0000, 0xff00, 0xff, 0xff000000);
    m_panel.FillFromDocument();
    ASSERT_EQ(m_panel.TileCount(), 3);
    EXPECT_EQ(m_panel.TileAt(1)->Image().pixelColor(5, 5), QColor(Qt::green));
    EXPECT_TRUE(m_panel.TileAt(2)->Image().isNull());

    // A picture changed in the panel but not yet saved, then the document changes beneath the
    // tiles: the first pictogram goes, a new one comes.
    TPictogram* second = m_panel.TileOf(Item(1));
    second->SetImage(SolidPicture(80, 80, Qt::blue));
    Item(0)->Delete();
    QByteArray png;
    ASSERT_TRUE(EncodePng(SolidPicture(80, 80, Qt::yellow), png));
    pictograms->NewPictogram()->SetPngImage(reinterpret_cast<const uint8_t*>(png.data()),
                                            int32_t(png.size()));
    // Until the panel is told, the stale tile is neither drawn nor hit.
    EXPECT_EQ(m_panel.TileAtPoint(TileCentre(0)), second);
    Grab();
    m_panel.RemoveStaleTiles();
    ASSERT_EQ(m_panel.TileCount(), 2);
    EXPECT_EQ(m_panel.TileOf(Item(0)), second);
    EXPECT_EQ(second->Image().pixelColor(5, 5), QColor(Qt::blue));
    // The new pictogram gets its tile when asked for, once.
    TPictogram* added = m_panel.AddStoredTile(Item(2));
    EXPECT_EQ(m_panel.AddStoredTile(Item(2)), added);
    EXPECT_EQ(m_panel.TileCount(), 3);
    EXPECT_EQ(added->Image().pixelColor(5, 5), QColor(Qt::yellow));
}

// A window may destroy its document before its child widgets.
TEST(PictogramPanelLifetimeTest, APanelMayOutliveItsDocument) {
    auto document = std::make_unique<CProgramNodes>();
    auto panel = std::make_unique<TScrollBoxPictograms>(document.get());
    for (int i = 0; i < 3; ++i) {
        panel->AddTile(document->GetPictograms()->NewPictogram());
    }
    document.reset();
    panel.reset();
}

TEST_F(PictogramPanelTest, AChangedPictureIsWhatTheDocumentSaves) {
    TempDir dir;
    CProgram* program = m_document.GetRoot()->AddProgram(NODE_PROGRAM);
    program->SetName("Pizza");
    const QString red = SavePicture(dir.file("red.png"), SolidPicture(80, 80, Qt::red));
    const QString blue = SavePicture(dir.file("blue.png"), SolidPicture(40, 20, Qt::blue));
    TestPictureChooser chooser({red});
    m_panel.AddPictogramExecute();
    Item(0)->SetProgramLink(program);
    const std::string file = dir.file("pizza.pms");
    ASSERT_TRUE(m_document.SaveToFile(file, false));

    chooser.SetFiles({blue});
    m_panel.ChangeImageExecute();
    EXPECT_TRUE(m_document.IsModified());
    ASSERT_TRUE(m_document.SaveToFile(file, false));

    CProgramNodes reopened;
    ASSERT_EQ(reopened.LoadFromFile(file), LOAD_OK);
    ASSERT_EQ(reopened.GetPictograms()->Count(), 1);
    const CPictogram* saved = reopened.GetPictograms()->Item(0);
    EXPECT_EQ(saved->GetProgram(), reopened.FindProgramByPath("Pizza"));
    ASSERT_EQ(saved->GetRepresentation(), PICTOGRAM_PNG);
    const QImage picture = DecodePng(
        QByteArray(reinterpret_cast<const char*>(saved->GetData()), saved->GetSize()));
    EXPECT_EQ(picture.size(), QSize(80, 80));
    EXPECT_EQ(picture.pixelColor(40, 40), QColor(Qt::blue));
}

// One small file of every format a user may pick, through "Add pictogram".
class AddPictogramFormatTest : public testing::TestWithParam<PictureFixture> {};

TEST_P(AddPictogramFormatTest, BecomesAPictogram) {
    const PictureFixture& fixture = GetParam();
    TempDir dir;
    const std::string path = dir.file(std::string("picture.") + fixture.extension);
    ASSERT_TRUE(WriteConvertFixture(fixture, path)) << "convert cannot write " << fixture.name;
    CProgramNodes document;
    TScrollBoxPictograms panel(&document);
    TestPictureChooser chooser({QString::fromStdString(path)});
    ModalWatcher watcher;
    panel.AddPictogramExecute();
    EXPECT_TRUE(watcher.texts.isEmpty()) << watcher.texts.join(QStringLiteral("; ")).toStdString();
    ASSERT_EQ(panel.TileCount(), 1);
    // 16 x 12 fitted into 80 x 80.
    const QImage& image = panel.TileAt(0)->Image();
    EXPECT_EQ(image.size(), QSize(80, 60));
    const QColor left = image.pixelColor(10, 30);
    EXPECT_NE(left, image.pixelColor(70, 30)) << "both halves alike";
    EXPECT_TRUE(document.GetPictograms()->Item(0)->HasImage());
}

INSTANTIATE_TEST_SUITE_P(Formats, AddPictogramFormatTest, testing::ValuesIn(kConvertFixtures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AddPictogramMetafileTest, BothMetafileKindsBecomePictograms) {
    TempDir dir;
    const std::string wmf = dir.file("picture.wmf");
    const std::string emf = dir.file("picture.emf");
    WriteText(wmf, MakeWmf().toStdString());
    WriteText(emf, MakeEmf().toStdString());
    CProgramNodes document;
    TScrollBoxPictograms panel(&document);
    TestPictureChooser chooser({QString::fromStdString(wmf), QString::fromStdString(emf)});
    ModalWatcher watcher;
    panel.AddPictogramExecute();
    EXPECT_TRUE(watcher.texts.isEmpty());
    ASSERT_EQ(panel.TileCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const QImage& image = panel.TileAt(i)->Image();
        EXPECT_EQ(std::max(image.width(), image.height()), 80) << i;
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        EXPECT_GT(middle.red(), 200) << i;
        EXPECT_LT(middle.blue(), 60) << i;
    }
}

} // namespace
