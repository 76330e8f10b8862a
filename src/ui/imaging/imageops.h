#pragma once

// Operations on pictures held as QImage: PNG in memory, colour depth, resampling, negative and
// drawing with an opacity limit. Functions that build a new image return a null image when
// the input is null or the requested size is not acceptable (see IsAcceptablePictureSize).

#include <QByteArray>
#include <QImage>
#include <QSize>

class QPainter;

// Decodes PNG bytes; a null image for anything that is not a readable PNG.
QImage DecodePng(const QByteArray& png);

// Encodes the image as PNG into `png`. Returns false (and leaves `png` empty) for a null image
// or an encoder failure.
bool EncodePng(const QImage& image, QByteArray& png);

// The picture with 8 bits per colour channel and no palette: Format_RGB888 for an opaque
// picture; a picture with transparency keeps its alpha beside the 24 colour bits
// (Format_ARGB32), as the transparency is a layer of its own.
QImage ConvertTo24Bits(const QImage& image);

enum class ResampleMethod {
    Bicubic, // Keys cubic (a = -0.5); the kernel widens when shrinking, so it also averages
    Nearest, // the fast nearest-pixel method
};

// The picture scaled to exactly width x height (the aspect ratio is not kept).
QImage Resample(const QImage& image, int width, int height, ResampleMethod method);

// The size a picture of `size` gets when fitted into a square of `box` pixels with its aspect
// ratio kept (integer arithmetic); never less than 1 x 1. An empty size for an empty picture.
QSize FitPictureSize(const QSize& size, int box);

// The colour negative: every red, green and blue value v becomes 255 - v; alpha stays.
QImage Negate(const QImage& image);

// Draws the picture with its top-left corner at (x, y), blending by its transparency, with
// every pixel's opacity scaled by opacityLimit / 255 (255 draws it as it is).
void DrawPicture(QPainter& painter, int x, int y, const QImage& image, int opacityLimit = 255);
