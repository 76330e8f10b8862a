#include "imaging/imageloader.h"
#include "imaging/picturedecoders.h"

#include <Magick++.h>
#include <QtEndian>
#include <mutex>

namespace {

void InitMagickOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // The same bounds LoadPicture applies elsewhere; ImageMagick then refuses oversized
        // pictures itself, and never spills to temporary files.
        Magick::ResourceLimits::width(kMaxPictureSide);
        Magick::ResourceLimits::height(kMaxPictureSide);
        Magick::ResourceLimits::area(kMaxPicturePixels);
        Magick::ResourceLimits::memory(512ULL * 1024 * 1024);
        Magick::ResourceLimits::map(512ULL * 1024 * 1024);
        Magick::ResourceLimits::disk(0);
        Magick::ResourceLimits::listLength(64);
        Magick::ResourceLimits::thread(1);
    });
}

quint32 BigEndian32(const QByteArray& data, qsizetype offset) {
    return qFromBigEndian<quint32>(data.constData() + offset);
}

// libjbig allocates the whole bit plane from the header before ImageMagick sees the size, so
// the header is checked here: 20 bytes with the width at offset 4 and the height at offset 8
// (0xffffffff: given at the end, then the width alone is checked).
bool JbigHeaderIsAcceptable(const QByteArray& data, bool* tooLarge) {
    if (data.size() < 20) {
        return false;
    }
    const qint64 width = BigEndian32(data, 4);
    const qint64 height = BigEndian32(data, 8);
    if (!IsAcceptablePictureSize(width, height == 0xffffffff ? 1 : height)) {
        if (width > 0 && height > 0) {
            ReportTooLarge(tooLarge);
        }
        return false;
    }
    return true;
}

} // namespace

QImage DecodeWithMagick(const QByteArray& data, const char* coder, bool* tooLarge) {
    if (data.isEmpty() ||
        (qstrcmp(coder, "JBIG") == 0 && !JbigHeaderIsAcceptable(data, tooLarge))) {
        return {};
    }
    InitMagickOnce();
    try {
        const Magick::Blob blob(data.constData(), static_cast<size_t>(data.size()));
        Magick::Image image;
        image.quiet(true);
        image.subImage(0);
        image.subRange(1);
        image.magick(coder);
        image.ping(blob);
        if (!IsAcceptablePictureSize(image.columns(), image.rows())) {
            if (image.columns() > 0 && image.rows() > 0) {
                ReportTooLarge(tooLarge);
            }
            return {};
        }
        image.read(blob);
        const qint64 width = image.columns();
        const qint64 height = image.rows();
        if (width == 0 || height == 0) {
            return {};
        }
        if (!IsAcceptablePictureSize(width, height)) {
            ReportTooLarge(tooLarge);
            return {};
        }
        // Pictures without transparency are exported without it: some coders leave the
        // opacity channel undefined when the format has none.
        const bool alpha = image.matte();
        QImage result(static_cast<int>(width), static_cast<int>(height),
                      alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        if (result.isNull()) {
            return {};
        }
        for (int y = 0; y < result.height(); ++y) {
            image.write(0, y, static_cast<size_t>(width), 1, alpha ? "RGBA" : "RGB",
                        Magick::CharPixel, result.scanLine(y));
        }
        return result.convertToFormat(QImage::Format_ARGB32);
    } catch (const Magick::ErrorResourceLimit&) {
        // The limits set above: the picture is bigger than we allow.
        ReportTooLarge(tooLarge);
        return {};
    } catch (const std::exception&) {
        return {};
    }
}
