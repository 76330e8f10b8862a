/*
 * Checks the built-in picture set from three sides. The names BuiltinPictureNames reports must
 * match the SVG drawings in the ":/icons" resource folder one for one. Each name must render with
 * visible ink at 16 and 20 pixels. Bad names or sizes must give null images, and a repeated
 * request must return the cached image.
 */
#include "imaging/builtinpictures.h"

#include <QDir>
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
    // The caller asserts the image size before calling this, so the area divided by here is never
    // zero.
    return double(inked) / (image.width() * image.height());
}

TEST(BuiltinPicturesTest, EveryNameHasADrawingAndEveryDrawingAName) {
    QStringList drawings = QDir(QStringLiteral(":/icons")).entryList({QStringLiteral("*.svg")});
    drawings.replaceInStrings(QStringLiteral(".svg"), QString());
    QStringList names = BuiltinPictureNames();
    // Both lists are sorted so that only their contents are compared, not their order; a name
    // listed twice would still make them differ.
    names.sort();
    drawings.sort();
    EXPECT_EQ(names, drawings);
}

TEST(BuiltinPicturesTest, EveryNameRendersAtTheSizesTheControlsUse) {
    const QStringList& names = BuiltinPictureNames();
    for (const QString& name : names) {
        for (int size : {16, 20}) {
            const QImage image = BuiltinPicture(name, size);
            ASSERT_EQ(image.size(), QSize(size, size)) << name.toStdString() << " at " << size;
            const double coverage = Coverage(image);
            // At 16 pixels the share must exceed 0.08 of 256, so at least 21 pixels need some
            // alpha; at 20 pixels at least 33 of 400 do.
            EXPECT_GT(coverage, 0.08) << name.toStdString() << " at " << size;
        }
    }
}

TEST(BuiltinPicturesTest, UnknownNamesAndSizesGiveNullImages) {
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("NO_SUCH_PICTURE"), 16).isNull());
    // The lookup is case sensitive, since "TIME" renders below but "time" gives null; a path-like
    // name is refused as well.
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("time"), 16).isNull());
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("../icons/TIME"), 16).isNull());
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("TIME"), 0).isNull());
    EXPECT_TRUE(BuiltinPicture(QStringLiteral("TIME"), 5000).isNull());
    // The cache hands out the same picture again.
    const QImage first = BuiltinPicture(QStringLiteral("TIME"), 20);
    EXPECT_EQ(BuiltinPicture(QStringLiteral("TIME"), 20).cacheKey(), first.cacheKey());
}

} // namespace
