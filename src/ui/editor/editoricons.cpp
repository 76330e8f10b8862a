/*
 * Draws the editor's small icons with QPainter on first use and keeps them in static storage, so
 * each picture is painted once per process. EditorIconPixmap holds the entry pictures for indices
 * 0 to 6: folders, an up-one-level folder with an arrow, and a program sheet with an optional star
 * and picture badge. TickPixmap and CommentPixmap are single pictures drawn lazily. EntryIcon
 * combines a tick slot and an entry picture side by side, for the normal state and optionally the
 * selected state, and caches the resulting QIcon by its arguments.
 */
#include "editor/editoricons.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <array>

namespace {

constexpr int S = kEditorIconSize;

// Transparent, so the parts no painter touches show the view's background.
QPixmap NewPixmap(int width = S) {
    QPixmap pixmap(width, S);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void DrawFolder(QPainter& p, bool open) {
    const QColor body(0xE8, 0xB8, 0x3A);
    const QColor edge(0x9A, 0x6E, 0x12);
    p.setPen(QPen(edge, 1));
    p.setBrush(body.darker(110));
    // The half-pixel offsets put 1-pixel pen lines on pixel centres, so antialiasing keeps them
    // sharp. The tab is drawn first, then the body over it.
    p.drawRect(QRectF(1.5, 3.5, 5, 2));
    p.drawRect(QRectF(1.5, 4.5, 13, 9));
    if (open) {
        // The open folder draws a lighter slanted flap over the body in place of the closed front.
        QPainterPath flap;
        flap.moveTo(1.5, 13.5);
        flap.lineTo(4.5, 7.5);
        flap.lineTo(15.5, 7.5);
        flap.lineTo(12.5, 13.5);
        flap.closeSubpath();
        p.setBrush(body.lighter(120));
        p.drawPath(flap);
    } else {
        p.setBrush(body);
        p.drawRect(QRectF(1.5, 6.5, 13, 7));
    }
}

void DrawProgramSheet(QPainter& p) {
    p.setPen(QPen(QColor(0x4A, 0x5A, 0x70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 1.5, 10, 13));
    p.setPen(QPen(QColor(0x3C, 0x78, 0xC8), 1));
    // Three ruled lines, at y 4, 7 and 10.
    for (int y = 4; y <= 12; y += 3) {
        p.drawLine(QPointF(4.5, y + 0.5), QPointF(10.5, y + 0.5));
    }
}

void DrawStar(QPainter& p, QPointF centre, qreal radius) {
    QPainterPath star;
    // Ten points alternate between the outer radius and 0.45 of it, 36 degrees apart, starting at
    // the top; a radius of 4.8 gives an inner radius of 2.16.
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 == 0 ? radius : radius * 0.45;
        const qreal angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        i == 0 ? star.moveTo(point) : star.lineTo(point);
    }
    star.closeSubpath();
    p.setPen(QPen(QColor(0xB0, 0x70, 0x00), 1));
    p.setBrush(QColor(0xFF, 0xC8, 0x20));
    p.drawPath(star);
}

void DrawPictureBadge(QPainter& p) {
    p.setPen(QPen(QColor(0x2E, 0x6B, 0x2E), 1));
    p.setBrush(QColor(0xC8, 0xEC, 0xC0));
    // The badge fills the lower right corner, from 8.5 to 15.5.
    p.drawRect(QRectF(8.5, 8.5, 7, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8B, 0x2E));
    QPainterPath hill;
    hill.moveTo(9, 15);
    hill.lineTo(11.5, 11);
    hill.lineTo(13, 13);
    hill.lineTo(14, 12);
    hill.lineTo(15, 15);
    hill.closeSubpath();
    p.drawPath(hill);
}

QPixmap Draw(int index) {
    QPixmap pixmap = NewPixmap();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (index) {
    case kIconUpOneLevel: {
        DrawFolder(p, false);
        QPainterPath arrow;
        arrow.moveTo(8, 5.5);
        arrow.lineTo(12, 10);
        arrow.lineTo(9.5, 10);
        arrow.lineTo(9.5, 13);
        arrow.lineTo(6.5, 13);
        arrow.lineTo(6.5, 10);
        arrow.lineTo(4, 10);
        arrow.closeSubpath();
        p.setPen(QPen(QColor(0x1E, 0x46, 0x8C), 1));
        p.setBrush(QColor(0x5A, 0x96, 0xE6));
        p.drawPath(arrow);
        break;
    }
    case kIconCategory:
        DrawFolder(p, false);
        break;
    case kIconCategoryOpen:
        DrawFolder(p, true);
        break;
    case kIconProgram:
    case kIconFavourite:
    case kIconWithPictogram:
    case kIconFavouriteWithPictogram:
        DrawProgramSheet(p);
        // A favourite gets the star in the upper left corner, and a pictogram gets the badge in
        // the lower right; the combined index gets both.
        if (index == kIconFavourite || index == kIconFavouriteWithPictogram) {
            DrawStar(p, QPointF(5, 5), 4.8);
        }
        if (index == kIconWithPictogram || index == kIconFavouriteWithPictogram) {
            DrawPictureBadge(p);
        }
        break;
    // Any other index leaves the pixmap transparent.
    default:
        break;
    }
    return pixmap;
}

} // namespace

const QPixmap& EditorIconPixmap(int index) {
    static const std::array<QPixmap, 7> icons = [] {
        std::array<QPixmap, 7> drawn;
        for (int i = 0; i < 7; ++i) {
            drawn[size_t(i)] = Draw(i);
        }
        return drawn;
    }();
    static const QPixmap none;
    // An out-of-range index returns a null pixmap, which Compose checks before drawing.
    return index >= 0 && index < 7 ? icons[size_t(index)] : none;
}

const QPixmap& TickPixmap() {
    static const QPixmap tick = [] {
        QPixmap pixmap = NewPixmap();
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0x7A, 0x8A, 0x9A), 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 2.5, 11, 11));
        p.setPen(QPen(QColor(0x10, 0x80, 0x20), 2));
        p.drawPolyline(QPolygonF{QPointF(4.5, 8), QPointF(7, 10.5), QPointF(11.5, 5)});
        return pixmap;
    }();
    return tick;
}

const QPixmap& CommentPixmap() {
    static const QPixmap comment = [] {
        QPixmap pixmap = NewPixmap();
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 2.5, 13, 9), 2.5, 2.5);
        QPainterPath tail;
        tail.moveTo(4, 11);
        tail.lineTo(4, 14.5);
        tail.lineTo(8, 11);
        tail.closeSubpath();
        p.setPen(QPen(QColor(0x4A, 0x5A, 0x70), 1));
        p.setBrush(QColor(0xFF, 0xF6, 0xC8));
        p.drawPath(bubble.united(tail));
        p.setPen(QPen(QColor(0x6A, 0x6A, 0x6A), 1));
        p.drawLine(QPointF(4, 5.5), QPointF(12, 5.5));
        p.drawLine(QPointF(4, 8.5), QPointF(10, 8.5));
        return pixmap;
    }();
    return comment;
}

namespace {

QPixmap Compose(int index, bool ticked) {
    // Twice as wide plus a 2-pixel gap: the tick sits at x 0 and the picture at S + 2. With a size
    // of 16 that is 34 wide, with the picture at 18.
    QPixmap pixmap = NewPixmap(2 * S + 2);
    QPainter p(&pixmap);
    // Unticked entries leave the tick slot empty, so the pictures line up in the same place
    // whether ticked or not.
    if (ticked) {
        p.drawPixmap(0, 0, TickPixmap());
    }
    const QPixmap& picture = EditorIconPixmap(index);
    if (!picture.isNull()) {
        p.drawPixmap(S + 2, 0, picture);
    }
    return pixmap;
}

} // namespace

QIcon EntryIcon(int index, bool ticked, int selectedIndex) {
    static QHash<int, QIcon> cache;
    // Example: index 1, no selected variant (-2) and ticked give 3*64 + 0 + 1 = 193. The low part
    // stays below 64 while selectedIndex is at most 29, so each combination in that range gets its
    // own key.
    const int key = (index + 2) * 64 + (selectedIndex + 2) * 2 + (ticked ? 1 : 0);
    auto found = cache.constFind(key);
    if (found != cache.constEnd()) {
        return *found;
    }
    QIcon icon;
    icon.addPixmap(Compose(index, ticked), QIcon::Normal);
    // A selectedIndex of -2 means no separate selected pixmap is added.
    if (selectedIndex != -2) {
        icon.addPixmap(Compose(selectedIndex, ticked), QIcon::Selected);
    }
    cache.insert(key, icon);
    return icon;
}

int ProgramIconIndex(bool favourite, bool withPictogram) {
    // The pictogram flag chooses between the two picture families, and the favourite flag chooses
    // the starred one within each.
    if (withPictogram) {
        return favourite ? kIconFavouriteWithPictogram : kIconWithPictogram;
    }
    return favourite ? kIconFavourite : kIconProgram;
}
