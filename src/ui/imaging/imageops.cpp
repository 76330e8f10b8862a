/*
 * Picture operations for the controls: PNG decoding and encoding, format conversion, resizing,
 * fitting into a box, negation and drawing with an opacity limit. Resample either picks nearest
 * pixels or uses a separable cubic filter. The cubic path works in premultiplied ARGB32 and runs
 * ResampleAxis twice, once per axis; Contributions precomputes the source indices and normalised
 * Cubic weights for each target position. Results are returned as ARGB32 when the picture has
 * alpha and as RGB32 otherwise.
 */
#include "imaging/imageops.h"

#include "imaging/imageloader.h"
#include "imaging/picturedecoders.h"

#include <QBuffer>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Keys' cubic convolution kernel with a = -0.5 (Catmull-Rom).
double Cubic(double x) {
    // Worked values: 1 at 0, 0 at 1 and 2, and a negative lobe between them, for example
    // Cubic(1.5) = -0.0625.
    x = std::fabs(x);
    if (x < 1) {
        return (1.5 * x - 2.5) * x * x + 1;
    }
    if (x < 2) {
        return ((-0.5 * x + 2.5) * x - 4) * x + 2;
    }
    return 0;
}

struct Contribution {
    int first = 0;              // first source index
    // The weights follow consecutive source indices, so one start index is enough to describe
    // them.
    std::vector<double> weight; // weights of first, first + 1, ...
};

// For every target position, the source pixels it takes and their weights. The kernel is
// stretched by the shrink factor so that every source pixel contributes when shrinking.
std::vector<Contribution> Contributions(int sourceLength, int targetLength) {
    const double scale = double(targetLength) / sourceLength;
    const double stretch = scale < 1 ? 1 / scale : 1;
    const double support = 2 * stretch;
    std::vector<Contribution> result(static_cast<size_t>(targetLength));
    for (int i = 0; i < targetLength; ++i) {
        // Maps the target pixel's centre into source coordinates. Example: 100 source pixels to 50
        // gives scale 0.5, stretch 2 and support 4; target 0 has centre 0.5, so it takes sources
        // 0..4, weighted by Cubic((j - 0.5) / 2).
        const double centre = (i + 0.5) / scale - 0.5;
        const int left = std::max(0, int(std::floor(centre - support)) + 1);
        const int right = std::min(sourceLength - 1, int(std::floor(centre + support)));
        Contribution& c = result[size_t(i)];
        c.first = left;
        double sum = 0;
        for (int j = left; j <= right; ++j) {
            const double w = Cubic((j - centre) / stretch);
            c.weight.push_back(w);
            sum += w;
        }
        if (c.weight.empty()) {
            // Only possible at the very edge of a tiny source: take the nearest pixel.
            c.first = std::clamp(int(std::lround(centre)), 0, sourceLength - 1);
            c.weight.push_back(1);
            sum = 1;
        }
        // Normalised so the weights sum to 1; a flat colour then stays unchanged, even where the
        // edge cuts the kernel short.
        for (double& w : c.weight) {
            w /= sum;
        }
    }
    return result;
}

// Resamples premultiplied ARGB32 along one axis. Channels are kept within 0..alpha so the
// result stays a valid premultiplied image despite the kernel's negative lobes.
QImage ResampleAxis(const QImage& source, int targetLength, bool horizontal) {
    const int sourceLength = horizontal ? source.width() : source.height();
    const int lines = horizontal ? source.height() : source.width();
    QImage target(horizontal ? targetLength : source.width(),
                  horizontal ? source.height() : targetLength, QImage::Format_ARGB32_Premultiplied);
    if (target.isNull()) {
        return {};
    }
    const std::vector<Contribution> contributions = Contributions(sourceLength, targetLength);
    for (int line = 0; line < lines; ++line) {
        for (int i = 0; i < targetLength; ++i) {
            const Contribution& c = contributions[size_t(i)];
            double a = 0, r = 0, g = 0, b = 0;
            for (size_t k = 0; k < c.weight.size(); ++k) {
                const int s = c.first + int(k);
                // Horizontal passes read along one row; vertical passes read one column across the
                // scanlines.
                const QRgb p = horizontal
                                   ? reinterpret_cast<const QRgb*>(source.constScanLine(line))[s]
                                   : reinterpret_cast<const QRgb*>(source.constScanLine(s))[line];
                const double w = c.weight[k];
                a += w * qAlpha(p);
                r += w * qRed(p);
                g += w * qGreen(p);
                b += w * qBlue(p);
            }
            // Alpha is clamped first so that it can serve as the upper bound of the colour
            // channels.
            const int alpha = std::clamp(int(std::lround(a)), 0, 255);
            const auto channel = [alpha](double v) {
                return std::clamp(int(std::lround(v)), 0, alpha);
            };
            const QRgb out = qRgba(channel(r), channel(g), channel(b), alpha);
            if (horizontal) {
                reinterpret_cast<QRgb*>(target.scanLine(line))[i] = out;
            } else {
                reinterpret_cast<QRgb*>(target.scanLine(i))[line] = out;
            }
        }
    }
    return target;
}

// Every target pixel takes the source pixel under its centre.
QImage ResampleNearest(const QImage& source, int width, int height) {
    // Resample has already converted the source to ARGB32 or RGB32, so reading each pixel as a
    // QRgb fits the data.
    QImage target(width, height, source.format());
    if (target.isNull()) {
        return {};
    }
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        // Centre sampling in integers. Example: width 10 to 4 gives columns 1, 3, 6 and 8.
        columns[size_t(x)] = int((2 * qint64(x) + 1) * source.width() / (2 * qint64(width)));
    }
    for (int y = 0; y < height; ++y) {
        const int sourceY = int((2 * qint64(y) + 1) * source.height() / (2 * qint64(height)));
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sourceY));
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < width; ++x) {
            out[x] = in[columns[size_t(x)]];
        }
    }
    return target;
}

} // namespace

QImage DecodePng(const QByteArray& png) {
    return DecodeWithQt(png, "png");
}

bool EncodePng(const QImage& image, QByteArray& png) {
    png.clear();
    if (image.isNull()) {
        return false;
    }
    // The buffer writes straight into png; on failure png is cleared so callers never see partial
    // output.
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        png.clear();
        return false;
    }
    return true;
}

QImage ConvertTo24Bits(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    // Transparency is kept as 32-bit ARGB; opaque pictures become 24-bit RGB.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB888);
}

QImage Resample(const QImage& image, int width, int height, ResampleMethod method) {
    // The target size must pass the same limits as a loaded picture.
    if (image.isNull() || !IsAcceptablePictureSize(width, height)) {
        return {};
    }
    const QImage::Format format =
        image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    if (method == ResampleMethod::Nearest) {
        return ResampleNearest(image.convertToFormat(format), width, height);
    }
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Resample the axis first that keeps the intermediate picture smaller.
    const bool horizontalFirst = qint64(width) * image.height() <= qint64(image.width()) * height;
    const qint64 intermediate =
        horizontalFirst ? qint64(width) * image.height() : qint64(image.width()) * height;
    if (intermediate > kMaxPicturePixels) {
        return {};
    }
    const QImage half =
        horizontalFirst ? ResampleAxis(source, width, true) : ResampleAxis(source, height, false);
    if (half.isNull()) {
        return {};
    }
    const QImage result =
        horizontalFirst ? ResampleAxis(half, height, false) : ResampleAxis(half, width, true);
    return result.convertToFormat(format);
}

QSize FitPictureSize(const QSize& size, int box) {
    if (size.isEmpty() || box <= 0) {
        return {};
    }
    const qint64 w = size.width();
    const qint64 h = size.height();
    // Example with box 50: 400 x 100 first gives a width of 200, which exceeds the box, so the
    // result is 50 x 12; 100 x 400 gives 12 x 50.
    qint64 width = w * box / h;
    qint64 height = box;
    if (width > box) {
        width = box;
        height = h * box / w;
    }
    // A very long, thin picture would otherwise come out with no pixels on one side.
    return QSize(int(std::max<qint64>(width, 1)), int(std::max<qint64>(height, 1)));
}

QImage Negate(const QImage& image) {
    if (image.isNull()) {
        return {};
    }
    QImage result = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                  : QImage::Format_RGB32);
    // Each colour channel c becomes 255 - c, and alpha is left as it is.
    result.invertPixels(QImage::InvertRgb);
    return result;
}

void DrawPicture(QPainter& painter, int x, int y, const QImage& image, int opacityLimit) {
    if (image.isNull() || opacityLimit <= 0) {
        return;
    }
    painter.save();
    // The limit runs from 0 to 255, and larger values count as 255. Example: 128 at full painter
    // opacity draws at about 0.5. save and restore give the painter back its own opacity
    // afterwards.
    painter.setOpacity(painter.opacity() * std::min(opacityLimit, 255) / 255.0);
    painter.drawImage(QPoint(x, y), image);
    painter.restore();
}
