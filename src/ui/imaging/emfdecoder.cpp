#include "imaging/imageloader.h"
#include "imaging/picturedecoders.h"

#include <QLibrary>
#include <QPainter>
#include <QSvgRenderer>
#include <QtEndian>
#include <cstdlib>
#include <emf2svg.h>

namespace {

constexpr quint32 kEmrHeader = 1;
constexpr quint32 kEmrEof = 14;
constexpr int kHeaderSize = 88;
constexpr quint32 kEmfSignature = 0x464D4520; // " EMF"

qint32 ReadInt32(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<qint32>(data.constData() + offset);
}

quint32 ReadUInt32(const QByteArray& data, qsizetype offset) {
    return qFromLittleEndian<quint32>(data.constData() + offset);
}

// Every record must lie inside the data, be a whole number of 32-bit words and at least a
// type and a size long; the list must end with an end-of-file record.
bool RecordsAreWellFormed(const QByteArray& data) {
    qsizetype offset = 0;
    while (offset + 8 <= data.size()) {
        const quint32 type = ReadUInt32(data, offset);
        const quint32 size = ReadUInt32(data, offset + 4);
        if (size < 8 || size % 4 != 0 || size > static_cast<quint64>(data.size() - offset)) {
            return false;
        }
        if (type == kEmrEof) {
            return true;
        }
        offset += size;
    }
    return false;
}

// The picture size in pixels: the bounds rectangle (inclusive), or the frame (hundredths of a
// millimetre) scaled by the reference device when the bounds are empty.
QSize PictureSize(const QByteArray& data) {
    const qint64 width = qint64(ReadInt32(data, 16)) - ReadInt32(data, 8) + 1;
    const qint64 height = qint64(ReadInt32(data, 20)) - ReadInt32(data, 12) + 1;
    if (width > 1 && height > 1 && IsAcceptablePictureSize(width, height)) {
        return QSize(int(width), int(height));
    }
    const qint64 frameWidth = qint64(ReadInt32(data, 32)) - ReadInt32(data, 24);
    const qint64 frameHeight = qint64(ReadInt32(data, 36)) - ReadInt32(data, 28);
    const qint64 devicePixelsX = ReadInt32(data, 72);
    const qint64 devicePixelsY = ReadInt32(data, 76);
    const qint64 deviceMmX = ReadInt32(data, 80);
    const qint64 deviceMmY = ReadInt32(data, 84);
    if (frameWidth <= 0 || frameHeight <= 0 || devicePixelsX <= 0 || devicePixelsY <= 0 ||
        deviceMmX <= 0 || deviceMmY <= 0 || frameWidth > (1LL << 31) / devicePixelsX ||
        frameHeight > (1LL << 31) / devicePixelsY) {
        return {};
    }
    const qint64 w = frameWidth * devicePixelsX / (deviceMmX * 100);
    const qint64 h = frameHeight * devicePixelsY / (deviceMmY * 100);
    if (w < 1 || h < 1 || !IsAcceptablePictureSize(w, h)) {
        return {};
    }
    return QSize(int(w), int(h));
}

using Emf2Svg = int (*)(char*, size_t, char**, size_t*, generatorOptions*);

// libemf2svg brings libuemf, which exports wmf_* functions under the same names as libwmf,
// the library behind ImageMagick's WMF reader. Linked normally, libwmf ends up calling
// libuemf's functions and crashes. Loaded here with its symbols kept private (QLibrary's
// default), each library keeps calling its own. Null when the library is not installed.
Emf2Svg Converter() {
    static const Emf2Svg converter = [] {
        static QLibrary library(QStringLiteral("emf2svg"), 1);
        return library.load() ? reinterpret_cast<Emf2Svg>(library.resolve("emf2svg")) : nullptr;
    }();
    return converter;
}

} // namespace

bool LooksLikeEmf(const QByteArray& data) {
    return data.size() >= kHeaderSize && ReadUInt32(data, 0) == kEmrHeader &&
           ReadUInt32(data, 40) == kEmfSignature;
}

QImage DecodeEmf(const QByteArray& data) {
    if (!LooksLikeEmf(data) || ReadUInt32(data, 4) < kHeaderSize || !RecordsAreWellFormed(data)) {
        return {};
    }
    const QSize size = PictureSize(data);
    const Emf2Svg convert = Converter();
    if (size.isEmpty() || convert == nullptr) {
        return {};
    }
    char emptyNamespace[] = "";
    generatorOptions options{};
    options.nameSpace = emptyNamespace;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    // The converter takes a non-const buffer; give it its own copy.
    QByteArray input = data;
    char* svg = nullptr;
    size_t svgLength = 0;
    const int converted =
        convert(input.data(), static_cast<size_t>(input.size()), &svg, &svgLength, &options);
    const QByteArray svgData =
        svg != nullptr ? QByteArray(svg, qsizetype(svgLength)) : QByteArray();
    std::free(svg);
    if (converted == 0 || svgData.isEmpty()) {
        return {};
    }
    QSvgRenderer renderer(svgData);
    if (!renderer.isValid()) {
        return {};
    }
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return {};
    }
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}
