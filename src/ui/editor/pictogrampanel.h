#pragma once

// The pictogram panel of a program editor window: the document's pictograms as a grid of
// tiles, three to a row, each with its picture and the name of the program that shows it.
// Tiles are added from picture files, get a new picture, are deleted, reordered by dragging
// one onto the gap in front of another, and a program is given a tile's pictogram by dragging
// its list entry onto the tile. The panel draws the tiles itself and scrolls them with scroll
// bars of its own.

#include "widgets/mypanel.h"

#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <vector>

class CPictogram;
class CProgram;
class CProgramNodes;
class QAction;
class QMenu;
class QScrollBar;
class TScrollBoxPictograms;

// The picture a pictogram holds as PNG bytes; a null image for raw pixels, no picture or a null
// pictogram.
QImage StoredPictogramPicture(const CPictogram* pictogram);

// One tile: a pictogram of the document and a decoded copy of its picture. The panel owns its
// tiles; deleting a tile takes it out of the panel.
class TPictogram {
public:
    TPictogram(TScrollBoxPictograms* panel, CPictogram* pictogram);
    ~TPictogram();

    TPictogram(const TPictogram&) = delete;
    TPictogram& operator=(const TPictogram&) = delete;

    TScrollBoxPictograms* Panel() const { return m_panel; }
    CPictogram* Pictogram() const { return m_pictogram; }

    // The picture the tile shows (null when it has none); saving encodes it as PNG.
    const QImage& Image() const { return m_image; }
    // Shows a new picture. The pictogram's stored bytes are not touched.
    void SetImage(const QImage& image);

    bool Selected() const { return m_selected; }
    // Nothing when unchanged. Selecting deselects the other tiles first unless the panel keeps
    // its selection; then the panel reports the change (TileSelected) and repaints the tile.
    void SetSelected(bool selected);

    // The pictogram's position in the document's collection, or -1 when the tile's pictogram
    // is no longer part of it.
    int IndexInPanel() const;

private:
    TScrollBoxPictograms* m_panel;
    CPictogram* m_pictogram;
    bool m_selected = false;
    QImage m_image;
};

// What a drag of a tile carries: the panel it started in and the tile. Only that panel takes
// it, and only while the tile is still there.
class TMyDragObjectPictogram : public QMimeData {
    Q_OBJECT
public:
    TMyDragObjectPictogram(TScrollBoxPictograms* panel, TPictogram* tile);

    static const TMyDragObjectPictogram* From(const QMimeData* data);

    TScrollBoxPictograms* Panel() const { return m_panel; }
    TPictogram* Tile() const { return m_tile; }

private:
    QPointer<TScrollBoxPictograms> m_panel;
    TPictogram* m_tile;
};

class TScrollBoxPictograms : public TMyPanel {
    Q_OBJECT
public:
    // The panel of the document's pictograms (white, no tiles yet: the editor adds them).
    TScrollBoxPictograms(CProgramNodes* document, QWidget* parent = nullptr);
    ~TScrollBoxPictograms() override;

    CProgramNodes* Document() const { return m_document; }

    // A tile for the pictogram, appended; the pictogram's tile when it has one already.
    TPictogram* AddTile(CPictogram* pictogram);
    // Destroys every tile, last first.
    void RemoveAllTiles();
    int TileCount() const { return int(m_tiles.size()); }
    // Whether the tile is one of the panel's (it may have been destroyed meanwhile).
    bool HasTile(const TPictogram* tile) const;
    // The tile at a position of the panel's list (the order tiles were added in), or null.
    TPictogram* TileAt(int position) const;
    // The tile showing the pictogram, or null.
    TPictogram* TileOf(const CPictogram* pictogram) const;
    // The tile of the collection index, or null.
    TPictogram* TileAtIndex(int index) const;
    // The tile whose rectangle contains the point (panel coordinates), or null.
    TPictogram* TileAtPoint(QPoint point) const;

    // A tile for the pictogram (its existing tile when it has one) showing the picture the
    // pictogram stores as PNG; a pictogram kept as raw pixels gets an empty tile.
    TPictogram* AddStoredTile(CPictogram* pictogram);
    // Empties the panel and adds a stored tile per pictogram in collection order.
    void FillFromDocument();
    // Destroys the tiles whose pictograms have left the document's collection (the document
    // changed beneath them); the others keep their pictures.
    void RemoveStaleTiles();

    // Deselects every other tile, then selects the tile; null deselects all.
    void SelectTile(TPictogram* tile);
    // The first selected tile in the panel's list order, or null.
    TPictogram* FirstSelectedTile() const;
    TPictogram* FocusedTile() const { return m_focusedTile; }
    void SetFocusedTile(TPictogram* tile);
    TPictogram* HotTile() const { return m_hotTile; }
    // Moves the hot mark; the panel's hint becomes the path of the hot tile's program.
    void SetHotTile(TPictogram* tile);
    // Scrolls the least distance that shows the whole tile.
    void ScrollIntoView(TPictogram* tile);

    // When set, selecting a tile does not by itself deselect the others (SelectTile still
    // does). The editor sets it.
    bool KeepSelection() const { return m_keepSelection; }
    void SetKeepSelection(bool keep) { m_keepSelection = keep; }

    // Content offset in pixels (both <= 0).
    QPoint ScrollOffset() const { return m_offset; }
    QScrollBar* HorizontalScrollBar() const { return m_horizontal; }
    QScrollBar* VerticalScrollBar() const { return m_vertical; }

    // The gap where a dragged tile would go (column, row), or (-1, -1) when no drag shows one.
    QPoint InsertionMarker() const { return m_marker; }

    // The context-menu commands; each acts on the first selected tile.
    // Adds a pictogram from each picture file chosen, in the dialog's order.
    void AddPictogramExecute();
    // Gives the selected tile's pictogram the picture of a chosen file, filling 80 x 80.
    void ChangeImageExecute();
    // Deletes the selected tile and its pictogram, without asking.
    void DeletePictogramExecute();
    QAction* AddPictogramAction() const { return m_addPictogram; }
    QAction* ChangeImageAction() const { return m_changeImage; }
    QAction* DeletePictogramAction() const { return m_deletePictogram; }
    QMenu* ContextMenu() const { return m_menu; }
    // Re-reads the commands' captions from the catalogue.
    void ApplyLanguageTexts();

    // Gives a new or replaced picture to a tile and stores it in the pictogram as PNG bytes, so
    // that the document holds the picture even before it is saved (a program moved to another
    // document takes its pictogram's stored bytes along).
    static void StorePicture(TPictogram* tile, const QImage& picture);

signals:
    // A tile was selected or deselected.
    void TileSelected(TPictogram* tile, bool selected);
    // A program gained or lost its pictogram through the panel (a program dropped on a tile,
    // a pictogram deleted); its list entry's icon should follow.
    void ProgramPictogramChanged(CProgram* program);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Drags the first selected tile; called when the mouse has moved far enough with the left
    // button held on a selected tile.
    virtual void StartDrag();

private:
    friend class TPictogram;

    // Called by a tile being destroyed.
    void ForgetTile(TPictogram* tile);
    void RepaintTile(const TPictogram* tile);
    void Paint(QPainter& painter, const QRect& area);
    void PaintTile(QPainter& painter, const TPictogram* tile, const QRect& rect);
    // The client area without the scroll bars that are shown.
    QRect ClientArea() const;
    // Scroll-bar ranges and visibility after a resize or a tile added or removed.
    void UpdateScrollRanges();
    void ScrollBarsMoved();
    // Moves the scroll positions by so many pixels (within their ranges).
    void ScrollBy(int dx, int dy);
    // What a drop at a point would do: move `moved` in front of collection index `index`
    // (the gap `marker`), or link `program` to the pictogram of `target`. Nothing set when
    // the drop is refused there.
    struct TDropTarget {
        TPictogram* moved = nullptr;
        TPictogram* target = nullptr; // the tile under the point
        CProgram* program = nullptr;
        int index = -1;
        QPoint marker{-1, -1};
        bool Accepted() const { return (moved != nullptr && index >= 0) || program != nullptr; }
    };
    TDropTarget DropTargetAt(const QMimeData* data, QPoint point) const;
    // Shows where the drag would go (marker, hot tile scrolled into view); true when the drop
    // would be taken there.
    bool DragOver(const QMimeData* data, QPoint point);
    // The program a drag of list entries brings, when it is one this panel can take.
    CProgram* DraggedProgram(const QMimeData* data) const;
    void ClearMarker();
    // "Pictogram draw error" and "... 1", once at a time and outside painting.
    void ReportError(const QString& text);

    CProgramNodes* m_document;
    std::vector<TPictogram*> m_tiles;
    QPoint m_marker{-1, -1};
    QPoint m_pressPoint{-1, -1};
    TPictogram* m_hotTile = nullptr;
    TPictogram* m_focusedTile = nullptr;
    bool m_keepSelection = false;
    bool m_dragging = false;
    bool m_reportingError = false;
    QPoint m_offset;
    QScrollBar* m_horizontal;
    QScrollBar* m_vertical;
    QMenu* m_menu;
    QAction* m_addPictogram;
    QAction* m_changeImage;
    QAction* m_deletePictogram;
};
