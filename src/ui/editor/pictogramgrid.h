#pragma once

// Where the tiles of a pictogram panel lie: a grid of three columns of 110-pixel cells, each
// holding a 100 x 100 tile with an 18-pixel caption band above its picture. Plain arithmetic,
// kept apart from the panel so that it can be tested without a widget.

#include <QPoint>
#include <QRect>
#include <QSize>

inline constexpr int kPictogramColumns = 3;
// The square a picture from a file is fitted into.
inline constexpr int kPictogramImageSize = 80;
inline constexpr int kPictogramCaptionHeight = 18;
inline constexpr int kPictogramTileSize = 100;
inline constexpr int kPictogramCellMargin = 5;
inline constexpr int kPictogramCellPitch = kPictogramTileSize + 2 * kPictogramCellMargin;
// Space between the panel's edge and the first cell.
inline constexpr int kPictogramPanelBorder = 3;

// Column and row of the tile at an index of the collection.
inline int PictogramColumn(int index) {
    return index % kPictogramColumns;
}
inline int PictogramRow(int index) {
    return index / kPictogramColumns;
}

// The cell of a column and row, for a content scrolled by `offset` (both coordinates <= 0).
QRect PictogramCellRect(int column, int row, QPoint offset);
// The tile at an index: its cell inset by the margin.
QRect PictogramTileRect(int index, QPoint offset);
// The caption band (top of the tile) and the picture area below it.
QRect PictogramCaptionRect(const QRect& tile);
QRect PictogramImageRect(const QRect& tile);

// Right and bottom edge of the last cells of `count` tiles, without any scroll offset: the
// extent the scroll bars cover. 0 x 0 without tiles.
QSize PictogramContentSize(int count);

// Where a tile dropped at a point would go: the column and row of the gap whose insertion mark
// is drawn, and the collection index the tile moves in front of.
struct TPictogramDropPlace {
    int column = 0; // 0 .. 3; 3 is the gap behind the last column
    int row = 0;
    int index = 0; // 0 .. count
};

// The drop place of a point of `count` tiles scrolled by `offset`. The column is the cell
// the point lies in (at most 3), the row that of the point but at most the last row. A point
// behind the last tile of a partly filled last row gives the gap right after that tile.
TPictogramDropPlace PictogramDropPlace(QPoint point, QPoint offset, int count);
