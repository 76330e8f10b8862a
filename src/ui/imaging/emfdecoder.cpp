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

using Emf2Svg = int (*)(char*, size_t, char**, size_t*, generatorOptions*);
using RecordCheck = int (*)(const char*);

struct Converter {
    Emf2Svg convert = nullptr;
    RecordCheck recordIsSafe = nullptr; // libuemf's check of one record's inner counts and offsets
};

// libemf2svg brings libuemf, which exports wmf_* functions under the same names as libwmf,
// the library behind ImageMagick's WMF reader. Linked normally, libwmf ends up calling
// libuemf's functions and crashes. Loaded here with their symbols kept private (QLibrary's
// default), each library keeps calling its own. Both members are null when a library is
// missing.
const Converter& LoadConverter() {
    static const Converter converter = [] {
        static QLibrary emf2svg(QStringLiteral("emf2svg"), 1);
        static QLibrary uemf(QStringLiteral("uemf"), 0);
        Converter result;
        if (emf2svg.load() && uemf.load()) {
            result.convert = reinterpret_cast<Emf2Svg>(emf2svg.resolve("emf2svg"));
            result.recordIsSafe = reinterpret_cast<RecordCheck>(uemf.resolve("U_emf_record_safe"));
        }
        if (result.convert == nullptr || result.recordIsSafe == nullptr) {
            result = Converter();
        }
        return result;
    }();
    return converter;
}

// The converter trusts the counts and offsets inside the records, so every record must lie
// inside the data, be a whole number of 32-bit words, pass libuemf's own consistency check,
// and the list must end with an end-of-file record.
bool RecordsAreWellFormed(const QByteArray& data, RecordCheck recordIsSafe) {
    qsizetype offset = 0;
    while (offset + 8 <= data.size()) {
        const quint32 type = ReadUInt32(data, offset);
        const quint32 size = ReadUInt32(data, offset + 4);
        if (size < 8 || size % 4 != 0 || size > static_cast<quint64>(data.size() - offset) ||
            !recordIsSafe(data.constData() + offset)) {
            return false;
        }
        if (type == kEmrEof) {
            return true;
        }
        offset += size;
    }
    return false;
}

// The header record holds two optional blocks, the description text (UTF-16) and the pixel
// format; both must lie inside the header. libuemf's check lets some of these through.
bool HeaderIsWellFormed(const QByteArray& data) {
    const quint64 size = ReadUInt32(data, 4);
    if (size < kHeaderSize || size > quint64(data.size())) {
        return false;
    }
    const quint64 characters = ReadUInt32(data, 64);
    const quint64 textOffset = ReadUInt32(data, 68);
    if (characters > 0 && (textOffset < kHeaderSize || textOffset + 2 * characters > size)) {
        return false;
    }
    if (size >= 100) {
        const quint64 formatSize = ReadUInt32(data, 88);
        const quint64 formatOffset = ReadUInt32(data, 92);
        if (formatSize > 0 && (formatOffset < kHeaderSize || formatOffset + formatSize > size)) {
            return false;
        }
    }
    return true;
}

// The picture size in pixels: the bounds rectangle (inclusive), or the frame (hundredths of a
// millimetre) scaled by the reference device when the bounds are empty. An empty size when
// neither gives a size we accept.
QSize PictureSize(const QByteArray& data, bool* tooLarge) {
    const qint64 width = qint64(ReadInt32(data, 16)) - ReadInt32(data, 8) + 1;
    const qint64 height = qint64(ReadInt32(data, 20)) - ReadInt32(data, 12) + 1;
    if (width > 1 && height > 1 && IsAcceptablePictureSize(width, height)) {
        return QSize(int(width), int(height));
    }
    const bool boundsTooLarge = width > 1 && height > 1;
    const qint64 frameWidth = qint64(ReadInt32(data, 32)) - ReadInt32(data, 24);
    const qint64 frameHeight = qint64(ReadInt32(data, 36)) - ReadInt32(data, 28);
    const qint64 devicePixelsX = ReadInt32(data, 72);
    const qint64 devicePixelsY = ReadInt32(data, 76);
    const qint64 deviceMmX = ReadInt32(data, 80);
    const qint64 deviceMmY = ReadInt32(data, 84);
    if (frameWidth <= 0 || frameHeight <= 0 || devicePixelsX <= 0 || devicePixelsY <= 0 ||
        deviceMmX <= 0 || deviceMmY <= 0) {
        if (boundsTooLarge) {
            ReportTooLarge(tooLarge);
        }
        return {};
    }
    if (frameWidth > (1LL << 31) / devicePixelsX || frameHeight > (1LL << 31) / devicePixelsY) {
        ReportTooLarge(tooLarge);
        return {};
    }
    const qint64 w = frameWidth * devicePixelsX / (deviceMmX * 100);
    const qint64 h = frameHeight * devicePixelsY / (deviceMmY * 100);
    if (w < 1 || h < 1) {
        if (boundsTooLarge) {
            ReportTooLarge(tooLarge);
        }
        return {};
    }
    if (!IsAcceptablePictureSize(w, h)) {
        ReportTooLarge(tooLarge);
        return {};
    }
    return QSize(int(w), int(h));
}

} // namespace

bool LooksLikeEmf(const QByteArray& data) {
    return data.size() >= kHeaderSize && ReadUInt32(data, 0) == kEmrHeader &&
           ReadUInt32(data, 40) == kEmfSignature;
}

QImage DecodeEmf(const QByteArray& data, bool* tooLarge) {
    const Converter& converter = LoadConverter();
    if (converter.convert == nullptr || !LooksLikeEmf(data) || !HeaderIsWellFormed(data) ||
        !RecordsAreWellFormed(data, converter.recordIsSafe)) {
        return {};
    }
    const QSize size = PictureSize(data, tooLarge);
    if (size.isEmpty()) {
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
    const int converted = converter.convert(input.data(), static_cast<size_t>(input.size()), &svg,
                                            &svgLength, &options);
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
