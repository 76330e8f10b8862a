/*
 * Computes pictogram panel geometry from an index or a point alone. A tile index maps to its cell,
 * the cell to its tile, and the tile to its caption and picture bands. A mouse point maps back to
 * the gap and index of a drop.
 */
#include "editor/pictogramgrid.h"

#include <algorithm>

QRect PictogramCellRect(int column, int row, QPoint offset) {
    // Cells are 110 pixels apart: column 2, row 1 with no offset starts at (223, 113).
    return QRect(kPictogramPanelBorder + offset.x() + column * kPictogramCellPitch,
                 kPictogramPanelBorder + offset.y() + row * kPictogramCellPitch,
                 kPictogramCellPitch, kPictogramCellPitch);
}

QRect PictogramTileRect(int index, QPoint offset) {
    return PictogramCellRect(PictogramColumn(index), PictogramRow(index), offset)
        .adjusted(kPictogramCellMargin, kPictogramCellMargin, -kPictogramCellMargin,
                  -kPictogramCellMargin);
}

QRect PictogramCaptionRect(const QRect& tile) {
    return QRect(tile.left(), tile.top(), tile.width(), kPictogramCaptionHeight);
}

QRect PictogramImageRect(const QRect& tile) {
    return QRect(tile.left(), tile.top() + kPictogramCaptionHeight, tile.width(),
                 tile.height() - kPictogramCaptionHeight);
}

QSize PictogramContentSize(int count) {
    if (count <= 0) {
        return QSize(0, 0);
    }
    const int columns = std::min(count, kPictogramColumns);
    // Rows come from the last index, and columns reach 3 once a row fills: 4 tiles give 3 x 2
    // cells, so the content is 333 x 223.
    const int rows = PictogramRow(count - 1) + 1;
    const QRect last = PictogramCellRect(columns - 1, rows - 1, QPoint());
    return QSize(last.left() + last.width(), last.top() + last.height());
}

TPictogramDropPlace PictogramDropPlace(QPoint point, QPoint offset, int count) {
    TPictogramDropPlace place;
    // Clamping at 3, not 2, lets a point right of the last column name the gap behind it; negative
    // results are clamped to 0.
    place.column = std::clamp((point.x() - offset.x()) / kPictogramCellPitch, 0, kPictogramColumns);
    const int rows = (count + kPictogramColumns - 1) / kPictogramColumns;
    place.row = std::clamp((point.y() - offset.y()) / kPictogramCellPitch, 0, std::max(rows - 1, 0));
    place.index = place.column + place.row * kPictogramColumns;
    // With 5 tiles, a point in row 1, column 3 gives index 6, which is past 5, so it becomes index
    // 5 at column 2, row 1. With a full last row of 6 tiles, index 6 equals count and keeps column
    // 3.
    if (place.index > count) {
        // Past the end of a partly filled last row: the gap right after the last tile, which
        // is where such a drop puts the tile.
        place.index = count;
        place.column = PictogramColumn(count);
        place.row = PictogramRow(count);
    }
    return place;
}
