// Development tool: draws every built-in picture at 16, 20 and 48 pixels with its name, on
// white and on the selection colour, into one PNG, to judge the drawings by eye.
// Usage: zentro-picturesheet OUTPUT.png

#include "imaging/builtinpictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

// Checks for a single output path, makes Qt use the offscreen platform unless one is set, then
// lays the pictures out four to a row in 250 by 74 cells and saves the sheet. It returns 2 on
// wrong usage and 1 when the PNG cannot be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zentro-picturesheet OUTPUT.png\n");
        return 2;
    }
    // Set before QGuiApplication is built, because the platform is chosen in its constructor.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList& names = BuiltinPictureNames();
    const int columns = 4;
    const int cellWidth = 250;
    const int cellHeight = 74;
    // Rounds up: 9 names give (9 + 3) / 4 = 3 rows.
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const int x = (i % columns) * cellWidth;
        const int y = (i / columns) * cellHeight;
        // The right 120 pixels of each cell get the selection colour; the loop below draws the
        // same three sizes on both halves.
        painter.fillRect(x + 130, y, 120, cellHeight, QColor(211, 223, 238));
        for (const int left : {x + 4, x + 134}) {
            painter.drawImage(left, y + 4, BuiltinPicture(names[i], 16));
            painter.drawImage(left + 20, y + 4, BuiltinPicture(names[i], 20));
            // Offsets 0, 20 and 46 leave a gap after the 16 and 20 pixel pictures; the 48 pixel
            // one ends at y + 52, above the name at y + 55.
            painter.drawImage(left + 46, y + 4, BuiltinPicture(names[i], 48));
        }
        painter.setPen(Qt::black);
        painter.drawText(x + 4, y + 55, 120, 18, Qt::AlignLeft, names[i]);
    }
    painter.end();
    if (!sheet.save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
