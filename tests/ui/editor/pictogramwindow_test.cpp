// The pictogram panel inside the program editor window: tiles filled from the file, tiles and
// list entries selecting each other, list icons following the pictograms, saving.

// These tests write texts as plain literals.
#undef QT_NO_CAST_FROM_ASCII

#include "editor/nodedrag.h"
#include "editor/pictogramgrid.h"
#include "editor/pictogrampanel.h"
#include "imaging/imageops.h"
#include "ui/editor/editorfixture.h"
#include "ui/editor/picturechooser.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QScrollArea>

namespace {

class PictogramWindowTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Red for Roast chicken (in Meat), green for Bread (in the root).
        CProgramNodes doc;
        ASSERT_EQ(doc.LoadFromFile(m_sample), LOAD_OK);
        for (const auto& [path, colour] : {std::pair{"Meat/Roast chicken", QColor(Qt::red)},
                                           std::pair{"Bread", QColor(Qt::green)}}) {
            QByteArray png;
            ASSERT_TRUE(EncodePng(SolidPicture(80, 80, colour), png));
            CPictogram* pictogram = doc.GetPictograms()->NewPictogram();
            pictogram->SetPngImage(reinterpret_cast<const uint8_t*>(png.constData()),
                                   int32_t(png.size()));
            pictogram->SetProgramLink(doc.FindProgramByPath(path));
        }
        ASSERT_TRUE(doc.SaveToFile(m_sample, false));
    }

    static CProgram* Program(TProgramyChild* window, const char* path) {
        return window->Document()->FindProgramByPath(path);
    }
    static TPictogram* TileOf(TProgramyChild* window, const char* path) {
        return window->Pictograms()->TileOf(Program(window, path)->GetPictogram());
    }
    static QPoint CentreOf(TProgramyChild* window, const TPictogram* tile) {
        return PictogramTileRect(tile->IndexInPanel(), window->Pictograms()->ScrollOffset())
            .center();
    }
    static int IconOf(TProgramyChild* window, const QString& caption) {
        return window->ListModel()->Entry(RowOf(window, caption)).icon;
    }
    // Drops the list's selected entry onto the panel at the point; whether it was taken.
    static bool DropEntryOnPanel(TProgramyChild* window, QPoint point) {
        TScrollBoxPictograms* panel = window->Pictograms();
        const int row = window->ListView()->SelectedRow();
        TNodeDragData data(window->ListView(), {window->ListModel()->Entry(row).node});
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &enter);
        QDropEvent drop(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &drop);
        return drop.isAccepted();
    }
};

TEST_F(PictogramWindowTest, TilesShowTheFilesPicturesAndTakeTheEditorToTheirPrograms) {
    TProgramyChild* window = Open(m_sample);
    TScrollBoxPictograms* panel = window->Pictograms();
    EXPECT_TRUE(window->PictogramPanel()->isVisible());
    ASSERT_EQ(panel->TileCount(), 2);
    EXPECT_EQ(TileOf(window, "Bread")->Image().pixelColor(40, 40), QColor(Qt::green));

    // A tile of a program in a category: the tree and the list go there.
    QTest::mouseClick(panel, Qt::LeftButton, {}, CentreOf(window, TileOf(window, "Meat/Roast chicken")));
    EXPECT_EQ(window->CurrentCategory()->GetName(), "Meat");
    EXPECT_EQ(window->TreeView()->currentItem()->text(0), QStringLiteral("Meat"));
    EXPECT_EQ(window->SelectedProgram(), Program(window, "Meat/Roast chicken"));
    EXPECT_TRUE(window->ProgramScrollBox()->isVisible());
    EXPECT_TRUE(window->PictogramImage()->isVisible());
    // The tile stays the only one selected.
    EXPECT_EQ(panel->FirstSelectedTile(), TileOf(window, "Meat/Roast chicken"));

    // A program of the root: the list shows the root.
    QTest::mouseClick(panel, Qt::LeftButton, {}, CentreOf(window, TileOf(window, "Bread")));
    EXPECT_EQ(window->CurrentCategory(), window->Document()->GetRoot());
    EXPECT_EQ(window->SelectedProgram(), Program(window, "Bread"));
    EXPECT_FALSE(TileOf(window, "Meat/Roast chicken")->Selected());

    // Selecting a list entry marks its program's tile; a category entry clears the marks.
    SelectEntry(window, "Meat");
    EXPECT_EQ(panel->FirstSelectedTile(), nullptr);
    Key(window, window->ListView(), Qt::Key_Return);
    SelectEntry(window, "Roast chicken");
    EXPECT_EQ(panel->FirstSelectedTile(), TileOf(window, "Meat/Roast chicken"));
    EXPECT_FALSE(TileOf(window, "Bread")->Selected());
    // A click on the tree clears them too.
    QTreeWidgetItem* fish = window->TreeView()->findItems(QStringLiteral("Fish"), Qt::MatchExactly).first();
    QTest::mouseClick(window->TreeView()->viewport(), Qt::LeftButton, {},
                      window->TreeView()->visualItemRect(fish).center());
    EXPECT_EQ(panel->FirstSelectedTile(), nullptr);
}

TEST_F(PictogramWindowTest, ListIconsFollowThePictogramsOfThePanel) {
    TProgramyChild* window = Open(m_sample);
    SelectEntry(window, "Meat");
    Key(window, window->ListView(), Qt::Key_Return);
    EXPECT_EQ(IconOf(window, "Roast chicken"), kIconWithPictogram);
    EXPECT_EQ(IconOf(window, "Peach pie"), kIconProgram);

    // Peach pie dropped on Roast chicken's tile takes it over.
    TPictogram* tile = TileOf(window, "Meat/Roast chicken");
    SelectEntry(window, "Peach pie");
    ASSERT_TRUE(DropEntryOnPanel(window, CentreOf(window, tile)));
    EXPECT_EQ(tile->Pictogram()->GetProgram(), Program(window, "Meat/Peach pie"));
    EXPECT_EQ(IconOf(window, "Peach pie"), kIconWithPictogram);
    EXPECT_EQ(IconOf(window, "Roast chicken"), kIconProgram);
    // The program panel shows Peach pie, now with its picture.
    EXPECT_TRUE(window->PictogramImage()->isVisible());
    // A category entry is no program.
    SelectEntry(window, "Beef");
    EXPECT_FALSE(DropEntryOnPanel(window, CentreOf(window, tile)));

    // Deleting the tile's pictogram: the icon returns to a plain program's, the picture goes.
    SelectEntry(window, "Peach pie");
    window->Pictograms()->SelectTile(tile);
    window->Pictograms()->DeletePictogramExecute();
    EXPECT_EQ(IconOf(window, "Peach pie"), kIconProgram);
    EXPECT_EQ(Program(window, "Meat/Peach pie")->GetPictogram(), nullptr);
    EXPECT_FALSE(window->PictogramImage()->isVisible());
    EXPECT_EQ(window->Pictograms()->TileCount(), 1);
}

TEST_F(PictogramWindowTest, AChangedPictureIsSavedAndReopened) {
    TProgramyChild* window = Open(m_sample);
    const QString blue = SavePicture(m_dir.file("blue.png"), SolidPicture(10, 30, Qt::blue));
    TestPictureChooser chooser({blue});
    window->Pictograms()->SelectTile(TileOf(window, "Bread"));
    window->Pictograms()->ChangeImageExecute();
    EXPECT_TRUE(window->windowTitle().endsWith(QLatin1Char('*')));
    const std::string saved = m_dir.file("saved.pms");
    ASSERT_TRUE(window->SaveToFile(Q(saved)));

    TProgramyChild* reopened = Open(saved);
    ASSERT_EQ(reopened->Pictograms()->TileCount(), 2);
    const QImage image = TileOf(reopened, "Bread")->Image();
    EXPECT_EQ(image.size(), QSize(80, 80));
    EXPECT_EQ(image.pixelColor(40, 40), QColor(Qt::blue));
    EXPECT_EQ(TileOf(reopened, "Meat/Roast chicken")->Image().pixelColor(40, 40),
              QColor(Qt::red));
}

TEST_F(PictogramWindowTest, AProgramMovedToAnotherWindowTakesItsTileAlong) {
    TProgramyChild* a = Open(m_sample);
    const std::string other = m_dir.file("other.pms");
    WriteSample(other);
    TProgramyChild* b = Open(other);
    ASSERT_EQ(b->Pictograms()->TileCount(), 0);
    // Bread (root of a) dropped into the empty space of b's tree (b's root).
    SelectEntry(a, "Bread");
    const int row = a->ListView()->SelectedRow();
    TNodeDragData data(a->ListView(), {a->ListModel()->Entry(row).node});
    QWidget* viewport = b->TreeView()->viewport();
    const QPoint point(5, viewport->height() - 5);
    QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent drop(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);

    EXPECT_EQ(a->Pictograms()->TileCount(), 1);
    EXPECT_EQ(a->Document()->GetPictograms()->Count(), 1);
    ASSERT_EQ(b->Pictograms()->TileCount(), 1);
    EXPECT_EQ(b->Pictograms()->TileAt(0)->Image().pixelColor(40, 40), QColor(Qt::green));
}

} // namespace
