/*
 * Tests the image helpers on small hand-built images: PNG encoding and decoding, conversion to
 * 24-bit colour, resampling by the bicubic and nearest methods, fitting a size into a square box,
 * negation, and drawing under an opacity limit. Most checks compare pixels exactly, so any change
 * in the helpers' rounding shows up here. Pattern supplies an 8 x 6 ARGB32 image with distinct
 * pixels and a fully transparent first column, for tests that must tell pixels apart or watch
 * alpha.
 */
#include "imaging/imageops.h"

#include <QBuffer>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// 8 x 6 with every pixel different, some of them transparent.
QImage Pattern() {
    // Red rises by 30 along x (0 to 210) and green by 40 along y (0 to 200), while blue falls from
    // 255 to 185. Alpha is 0 in column 0 and elsewhere falls from 255 on row 0 to 155 on row 5.
    QImage image(8, 6, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgba(x * 30, y * 40, 255 - x * 10, x == 0 ? 0 : 255 - y * 20));
        }
    }
    return image;
}

TEST(ImageOpsTest, PngRoundTripKeepsEveryPixel) {
    const QImage original = Pattern();
    QByteArray png;
    ASSERT_TRUE(EncodePng(original, png));
    EXPECT_TRUE(png.startsWith("\x89PNG"));
    const QImage decoded = DecodePng(png).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(decoded.size(), original.size());
    // The comparison is exact at every pixel, column 0 included, so the round trip must also keep
    // the colour of fully transparent pixels.
    for (int y = 0; y < original.height(); ++y) {
        for (int x = 0; x < original.width(); ++x) {
            EXPECT_EQ(decoded.pixel(x, y), original.pixel(x, y)) << x << "," << y;
        }
    }
}

TEST(ImageOpsTest, PngFailures) {
    QByteArray png("old");
    // EncodePng must fail on a null image and also clear the output that held "old", so no stale
    // bytes remain.
    EXPECT_FALSE(EncodePng(QImage(), png));
    EXPECT_TRUE(png.isEmpty());
    EXPECT_TRUE(DecodePng(QByteArray()).isNull());
    EXPECT_TRUE(DecodePng(QByteArray("\x89PNG\r\n\x1a\n garbage")).isNull());
    // A JPEG is not PNG data, even though it is a valid picture.
    QImage jpegSource(4, 4, QImage::Format_RGB32);
    jpegSource.fill(Qt::green);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(jpegSource.save(&buffer, "JPEG"));
    // DecodePng accepts PNG data only: a valid JPEG must come back null instead of being decoded
    // by format detection.
    EXPECT_TRUE(DecodePng(jpeg).isNull());
}

TEST(ImageOpsTest, ConvertTo24BitsExpandsPalettesAndKeepsAlpha) {
    QImage indexed(3, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 0), qRgb(1, 2, 3)});
    for (int x = 0; x < 3; ++x) {
        // Pixel x gets index 2 - x, so the row reads indices 2, 1, 0, and expansion must give (1,
        // 2, 3), then (0, 128, 0), then red.
        indexed.setPixel(x, 0, uint(2 - x));
    }
    const QImage opaque = ConvertTo24Bits(indexed);
    EXPECT_EQ(opaque.format(), QImage::Format_RGB888);
    EXPECT_EQ(opaque.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(opaque.pixel(2, 0), qRgb(255, 0, 0));

    // An image with alpha becomes ARGB32 instead of RGB888, so transparency such as column 0
    // survives.
    const QImage withAlpha = ConvertTo24Bits(Pattern());
    EXPECT_EQ(withAlpha.format(), QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(withAlpha.pixel(0, 0)), 0);
    EXPECT_TRUE(ConvertTo24Bits(QImage()).isNull());
}

TEST(ImageOpsTest, ResampleGivesExactlyTheAskedSize) {
    const QImage source = Pattern();
    // The sizes cover enlarging, shrinking to 1 x 1, uneven ratios such as 3 x 17 from 8 x 6, the
    // unchanged size and a mixed stretch. A zero side, 20000 x 20000 or a null source must each
    // give a null image.
    const QSize sizes[] = {{80, 80}, {1, 1}, {3, 17}, {8, 6}, {160, 2}};
    for (ResampleMethod method : {ResampleMethod::Bicubic, ResampleMethod::Nearest}) {
        for (const QSize& size : sizes) {
            EXPECT_EQ(Resample(source, size.width(), size.height(), method).size(), size);
        }
        EXPECT_TRUE(Resample(source, 0, 5, method).isNull());
        EXPECT_TRUE(Resample(source, 20000, 20000, method).isNull());
        EXPECT_TRUE(Resample(QImage(), 5, 5, method).isNull());
    }
}

TEST(ImageOpsTest, BicubicKeepsFlatColourAndSmoothsEdges) {
    QImage flat(33, 21, QImage::Format_RGB32);
    flat.fill(QColor(90, 160, 30));
    // A flat colour must come through exactly whether scaled up, down or both, so rounding in the
    // filter may not shift any channel by even one.
    for (const QSize size : {QSize(80, 80), QSize(5, 3), QSize(200, 7)}) {
        const QImage scaled = Resample(flat, size.width(), size.height(), ResampleMethod::Bicubic);
        for (int y = 0; y < scaled.height(); ++y) {
            for (int x = 0; x < scaled.width(); ++x) {
                ASSERT_EQ(scaled.pixel(x, y), qRgb(90, 160, 30)) << x << "," << y;
            }
        }
    }
    // A black/white edge enlarged 4 times gets grey steps, which the nearest method never has.
    QImage edge(4, 1, QImage::Format_RGB32);
    edge.fill(Qt::black);
    edge.setPixel(2, 0, qRgb(255, 255, 255));
    edge.setPixel(3, 0, qRgb(255, 255, 255));
    // The source is black, black, white, white. Scaled 4 times, nearest gives 8 black then 8 white
    // (x / 4 < 2), while bicubic must show at least two greys between them and still keep pure
    // black and pure white at the two ends.
    const QImage smooth = Resample(edge, 16, 1, ResampleMethod::Bicubic);
    const QImage blocky = Resample(edge, 16, 1, ResampleMethod::Nearest);
    int greys = 0;
    for (int x = 0; x < 16; ++x) {
        const int s = qRed(smooth.pixel(x, 0));
        greys += s > 0 && s < 255;
        EXPECT_EQ(qRed(blocky.pixel(x, 0)), x < 8 ? 0 : 255);
    }
    EXPECT_GE(greys, 2);
    EXPECT_EQ(qRed(smooth.pixel(0, 0)), 0);
    EXPECT_EQ(qRed(smooth.pixel(15, 0)), 255);
}

TEST(ImageOpsTest, NearestPicksSourcePixels) {
    const QImage source = Pattern();
    const QImage scaled = Resample(source, 16, 12, ResampleMethod::Nearest);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            // For a 2x enlargement, output (x, y) must copy source (x / 2, y / 2) exactly; for
            // example (5, 3) comes from (2, 1).
            ASSERT_EQ(scaled.pixel(x, y), source.pixel(x / 2, y / 2)) << x << "," << y;
        }
    }
}

TEST(ImageOpsTest, FitPictureSizeKeepsTheAspectRatio) {
    const struct {
        QSize picture;
        QSize fitted;
    } cases[] = {
        {{160, 80}, {80, 40}}, {{80, 160}, {40, 80}}, {{80, 80}, {80, 80}}, {{10, 10}, {80, 80}},
        {{100, 33}, {80, 26}}, {{33, 100}, {26, 80}}, {{5000, 1}, {80, 1}}, {{0, 10}, {}},
    };
    // The longer side becomes 80 and the other is scaled with truncation, so 100 x 33 gives 80 x
    // 26.4, hence 26. 5000 x 1 would truncate to 0 but keeps 1, 10 x 10 is enlarged to 80 x 80,
    // and a zero side gives an empty size.
    for (const auto& c : cases) {
        EXPECT_EQ(FitPictureSize(c.picture, 80), c.fitted)
            << c.picture.width() << "x" << c.picture.height();
    }
}

TEST(ImageOpsTest, NegateInvertsColourAndKeepsAlpha) {
    const QImage source = Pattern();
    const QImage negative = Negate(source);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = source.pixel(x, y);
            ASSERT_EQ(negative.pixel(x, y),
                      qRgba(255 - qRed(p), 255 - qGreen(p), 255 - qBlue(p), qAlpha(p)));
        }
    }
    QImage indexed(1, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(10, 20, 30)});
    indexed.setPixel(0, 0, 0);
    // A palette image is negated through its colour, so (10, 20, 30) becomes (245, 235, 225).
    EXPECT_EQ(Negate(indexed).pixel(0, 0), qRgb(245, 235, 225));
}

TEST(ImageOpsTest, DrawPictureScalesOpacityByTheLimit) {
    QImage picture(2, 1, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(0, 0, 0, 255));
    picture.setPixel(1, 0, qRgba(0, 0, 0, 0));
    const struct {
        int limit;
        int grey; // white background after drawing opaque black
    } cases[] = {{255, 0}, {100, 155}, {0, 255}};
    // The limit scales the picture's own alpha. With limit 100, opaque black covers 100/255 of the
    // white, leaving 155; limit 0 leaves white and 255 gives full black.
    for (const auto& c : cases) {
        QImage canvas(4, 3, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        DrawPicture(painter, 1, 2, picture, c.limit);
        painter.end();
        // The picture's first pixel lands at the draw origin (1, 2); the neighbours to the left
        // and above, and the transparent second pixel at (2, 2), must stay white.
        EXPECT_NEAR(qRed(canvas.pixel(1, 2)), c.grey, 1) << "limit " << c.limit;
        EXPECT_EQ(canvas.pixel(2, 2), qRgb(255, 255, 255)); // transparent pixel
        EXPECT_EQ(canvas.pixel(0, 2), qRgb(255, 255, 255));
        EXPECT_EQ(canvas.pixel(1, 1), qRgb(255, 255, 255));
    }
}

} // namespace
