#include "imaging/builtinpictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Share of pixels that are not fully transparent.
double Coverage(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            inked += qAlpha(image.pixel(x, y)) > 0;
        }
    }
    return double(inked) / (image.width() * image.height());
}

TEST(BuiltinPicturesTest, EveryNameRendersAtTheSizesTheControlsUse) {
    const QStringList& names = BuiltinPictureNames();
    EXPECT_EQ(names.size(), 41);
    for (const QString& name : names) {
        for (int size : {16, 20}) {
            const QImage image = BuiltinPicture(name, size);
            ASSERT_EQ(image.size(), QSize(size, size)) << name.toStdString() << " at " << size;
            const double coverage = Coverage(image);
            EXPECT_GT(coverage, 0.08) << name.toStdString() << " at " << size;
        }
    }
}

TEST(BuiltinPicturesTest, UnknownNamesAndSizesGiveNullImages) {
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("NO_SUCH_PICTURE"), 16).isNull());
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("time"), 16).isNull());
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("../icons/TIME"), 16).isNull());
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("TIME"), 0).isNull());
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("TIME"), 5000).isNull());
    // The cache hands out the same picture again.
    const QImage first = BuiltinPicture(QStringLiteral("TIME"), 20);
    EXPECT_EQ(BuiltinPicture(QStringLiteral("TIME"), 20).cacheKey(), first.cacheKey());
}

// Every picture at 16, 20 and 48 pixels with its name, on white and on the selection colour,
// written to builtin-pictures.png beside the test executable for a look by eye.
TEST(BuiltinPicturesTest, ContactSheet) {
    const QStringList& names = BuiltinPictureNames();
    const int columns = 4;
    const int cellWidth = 250;
    const int cellHeight = 74;
    const int rows = int((names.size() + columns - 1) / columns);
    QImage sheet(columns * cellWidth, rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < names.size(); ++i) {
        const int x = (i % columns) * cellWidth;
        const int y = (i / columns) * cellHeight;
        painter.fillRect(x + 130, y, 120, cellHeight, QColor(211, 223, 238));
        painter.drawImage(x + 4, y + 4, BuiltinPicture(names[i], 16));
        painter.drawImage(x + 24, y + 4, BuiltinPicture(names[i], 20));
        painter.drawImage(x + 48, y + 4, BuiltinPicture(names[i], 48));
        painter.drawImage(x + 134, y + 4, BuiltinPicture(names[i], 16));
        painter.drawImage(x + 154, y + 4, BuiltinPicture(names[i], 20));
        painter.drawImage(x + 180, y + 4, BuiltinPicture(names[i], 48));
        painter.setPen(Qt::black);
        painter.drawText(x + 4, y + 55, 120, 18, Qt::AlignLeft, names[i]);
    }
    painter.end();
    const QDir folder(QCoreApplication::applicationDirPath());
    EXPECT_TRUE(sheet.save(folder.filePath(QStringLiteral("builtin-pictures.png"))));
}

} // namespace
