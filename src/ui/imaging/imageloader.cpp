/*
 * Turns picture files and memory buffers into QImages. LoadPicture opens only a regular file,
 * enforces the byte limit and hands the data to LoadPictureFromMemory. That function tries up to
 * three candidate formats in turn: the hint, the format found from the content, then the one found
 * from the extension. Decode sends each format to the EMF converter, to ImageMagick, or to Qt with
 * an ImageMagick fallback. One tooLarge flag is shared by every attempt, so a size refusal from
 * any decoder makes the final failure TooLarge.
 */
#include "imaging/imageloader.h"

#include "imaging/picturedecoders.h"
#include "util/readfile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <mutex>

namespace {

QString LowerSuffix(const QString& fileName) {
    return QFileInfo(fileName).suffix().toLower();
}

// Every extension of the picture dialog, including those without a format hint.
PictureFormat FormatFromExtension(const QString& fileName) {
    // Searched in order against the lowercased suffix, so ".PNG" matches too. Both metafile
    // extensions map to Wmf, and Decode tells the two kinds apart by their content.
    static const struct {
        const char* extension;
        PictureFormat format;
    } kExtensions[] = {
        {"bmp", PictureFormat::Bmp},      {"gif", PictureFormat::Gif},
        {"jpg", PictureFormat::Jpeg},     {"jpeg", PictureFormat::Jpeg},
        {"png", PictureFormat::Png},      {"ico", PictureFormat::Ico},
        {"tif", PictureFormat::Tiff},     {"tiff", PictureFormat::Tiff},
        {"tga", PictureFormat::Tga},      {"pcx", PictureFormat::Pcx},
        {"wbmp", PictureFormat::Wbmp},    {"wmf", PictureFormat::Wmf},
        {"emf", PictureFormat::Wmf},      {"j2k", PictureFormat::Jpeg2000},
        {"jp2", PictureFormat::Jpeg2000}, {"jpc", PictureFormat::Jpeg2000},
        {"jbg", PictureFormat::Jbig},     {"jbig", PictureFormat::Jbig},
        {"pgx", PictureFormat::Pgx},      {"pnm", PictureFormat::Pnm},
        {"pbm", PictureFormat::Pnm},      {"pgm", PictureFormat::Pnm},
        {"ppm", PictureFormat::Pnm},      {"ras", PictureFormat::SunRaster},
    };
    const QString suffix = LowerSuffix(fileName);
    for (const auto& entry : kExtensions) {
        if (suffix == QLatin1String(entry.extension)) {
            return entry.format;
        }
    }
    return PictureFormat::Unknown;
}

// The length is given explicitly because several signatures contain zero bytes, which would end a
// C-string comparison early.
bool StartsWith(const QByteArray& data, const char* magic, qsizetype length) {
    return data.size() >= length && memcmp(data.constData(), magic, size_t(length)) == 0;
}

// The format the first bytes announce. TGA, WBMP and JBIG carry no signature and are only
// known from a hint or their extension.
PictureFormat FormatFromContent(const QByteArray& data) {
    // Returns 0 past the end, so short data fails the comparisons below instead of being read
    // beyond its size.
    const auto byte = [&data](qsizetype i) { return i < data.size() ? quint8(data[i]) : 0; };
    // The checks run in this order and the first one that matches decides the format.
    if (StartsWith(data, "\x89PNG\r\n\x1a\n", 8)) {
        return PictureFormat::Png;
    }
    if (StartsWith(data, "\xff\xd8\xff", 3)) {
        return PictureFormat::Jpeg;
    }
    if (StartsWith(data, "GIF87a", 6) || StartsWith(data, "GIF89a", 6)) {
        return PictureFormat::Gif;
    }
    if (StartsWith(data, "BM", 2)) {
        return PictureFormat::Bmp;
    }
    if (StartsWith(data, "II*\0", 4) || StartsWith(data, "MM\0*", 4)) {
        return PictureFormat::Tiff;
    }
    if (StartsWith(data, "\0\0\1\0", 4) || StartsWith(data, "\0\0\2\0", 4)) {
        return PictureFormat::Ico;
    }
    // Enhanced and older metafiles both count as Wmf here.
    if (LooksLikeEmf(data) || StartsWith(data, "\xd7\xcd\xc6\x9a", 4) ||
        ((byte(0) == 1 || byte(0) == 2) && byte(1) == 0 && byte(2) == 9 && byte(3) == 0)) {
        return PictureFormat::Wmf;
    }
    if (StartsWith(data, "\0\0\0\x0cjP  \r\n\x87\n", 12) ||
        StartsWith(data, "\xff\x4f\xff\x51", 4)) {
        return PictureFormat::Jpeg2000;
    }
    if (StartsWith(data, "\x59\xa6\x6a\x95", 4)) {
        return PictureFormat::SunRaster;
    }
    if (StartsWith(data, "PG ML", 5) || StartsWith(data, "PG LM", 5)) {
        return PictureFormat::Pgx;
    }
    // The second byte must be a digit from 1 to 7 and the third must be whitespace.
    if (byte(0) == 'P' && byte(1) >= '1' && byte(1) <= '7' && QChar(byte(2)).isSpace()) {
        return PictureFormat::Pnm;
    }
    // Only ranges of the next three bytes are tested, because no fixed byte sequence is compared
    // for this format.
    if (byte(0) == 0x0a && byte(1) <= 5 && byte(2) <= 1 &&
        (byte(3) == 1 || byte(3) == 2 || byte(3) == 4 || byte(3) == 8)) {
        return PictureFormat::Pcx;
    }
    return PictureFormat::Unknown;
}

// Which reader decodes a format: Qt's first, ImageMagick's coder when Qt has none or fails
// (Qt reads true-colour TGA only; ImageMagick also reads the palette kinds).
struct Reader {
    PictureFormat format;
    const char* qtFormat;
    const char* magickCoder;
};

// A format with both a Qt name and an ImageMagick coder tries Qt first. Jpeg2000 and Wmf are
// absent from this table because Decode handles them before it searches the table.
const Reader kReaders[] = {
    {PictureFormat::Bmp, "bmp", nullptr},       {PictureFormat::Gif, "gif", nullptr},
    {PictureFormat::Jpeg, "jpeg", nullptr},     {PictureFormat::Png, "png", nullptr},
    {PictureFormat::Ico, "ico", nullptr},       {PictureFormat::Tiff, "tiff", nullptr},
    {PictureFormat::Wbmp, "wbmp", nullptr},     {PictureFormat::Pnm, "ppm", nullptr},
    {PictureFormat::Tga, "tga", "TGA"},         {PictureFormat::Pcx, nullptr, "PCX"},
    {PictureFormat::Jbig, nullptr, "JBIG"},     {PictureFormat::Pgx, nullptr, "PGX"},
    {PictureFormat::SunRaster, nullptr, "SUN"},
};

QImage Decode(const QByteArray& data, PictureFormat format, bool* tooLarge) {
    if (format == PictureFormat::Jpeg2000) {
        // The code stream and the boxed file format have coders of their own.
        return DecodeWithMagick(data, StartsWith(data, "\xff\x4f\xff\x51", 4) ? "J2K" : "JP2",
                                tooLarge);
    }
    if (format == PictureFormat::Wmf) {
        return LooksLikeEmf(data) ? DecodeEmf(data, tooLarge)
                                  : DecodeWithMagick(data, "WMF", tooLarge);
    }
    for (const Reader& reader : kReaders) {
        if (reader.format != format) {
            continue;
        }
        QImage image;
        if (reader.qtFormat != nullptr) {
            image = DecodeWithQt(data, reader.qtFormat, tooLarge);
        }
        // The fallback also runs when Qt refused the picture for its size, and in that case
        // tooLarge is already set.
        if (image.isNull() && reader.magickCoder != nullptr) {
            image = DecodeWithMagick(data, reader.magickCoder, tooLarge);
        }
        return image;
    }
    return {};
}

} // namespace

bool IsAcceptablePictureSize(qint64 width, qint64 height) {
    // The sides are checked before the product, so the product cannot overflow. Example: 8000 x
    // 5000 = 40,000,000 pixels is accepted, while 16384 x 16384 passes the side limits but fails
    // the pixel limit.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

PictureFormat FormatHintFromFileName(const QString& fileName) {
    const PictureFormat format = FormatFromExtension(fileName);
    // Only the formats listed here become hints; the others, such as Jpeg2000 or Pnm, give
    // Unknown.
    switch (format) {
    case PictureFormat::Bmp:
    case PictureFormat::Gif:
    case PictureFormat::Jpeg:
    case PictureFormat::Png:
    case PictureFormat::Ico:
    case PictureFormat::Tiff:
    case PictureFormat::Tga:
    case PictureFormat::Pcx:
    case PictureFormat::Wbmp:
    case PictureFormat::Wmf:
        // ".jpeg" is not in the hint table; it is still found from the content.
        return LowerSuffix(fileName) == QLatin1String("jpeg") ? PictureFormat::Unknown : format;
    default:
        return PictureFormat::Unknown;
    }
}

QImage DecodeWithQt(const QByteArray& data, const char* format, bool* tooLarge) {
    static std::once_flag once;
    // Qt refuses to allocate more than this for one picture (megabytes).
    std::call_once(once,
                   [] { QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 >> 20) + 1); });
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly)) {
        return {};
    }
    QImageReader reader(&buffer, format);
    // Only the named format's reader sees the data; a different format is left to the next
    // candidate of LoadPictureFromMemory.
    reader.setAutoDetectImageFormat(false);
    const QSize announced = reader.size();
    // The size from the header is checked before read() allocates. An invalid (unknown) size skips
    // this check, which is why the decoded size is checked again below.
    if (announced.isValid() && !IsAcceptablePictureSize(announced.width(), announced.height())) {
        ReportTooLarge(tooLarge);
        return {};
    }
    QImage image;
    if (!reader.read(&image)) {
        return {};
    }
    if (!IsAcceptablePictureSize(image.width(), image.height())) {
        ReportTooLarge(tooLarge);
        return {};
    }
    return image;
}

QImage LoadPictureFromMemory(const QByteArray& data, const QString& fileName, PictureFormat hint,
                             PictureLoadFailure* failure) {
    // Example: hint Unknown, content Jpeg, file "a.png" tries Jpeg, then Png. If all three
    // candidates are Png, Png is decoded only once.
    const PictureFormat candidates[] = {hint, FormatFromContent(data),
                                        FormatFromExtension(fileName)};
    bool tooLarge = false;
    for (size_t i = 0; i < std::size(candidates); ++i) {
        const PictureFormat format = candidates[i];
        if (format == PictureFormat::Unknown ||
            std::find(candidates, candidates + i, format) != candidates + i) {
            continue;
        }
        QImage image = Decode(data, format, &tooLarge);
        if (!image.isNull()) {
            if (failure != nullptr) {
                *failure = PictureLoadFailure::None;
            }
            return image;
        }
    }
    if (failure != nullptr) {
        *failure = tooLarge ? PictureLoadFailure::TooLarge : PictureLoadFailure::Unreadable;
    }
    return {};
}

QImage LoadPicture(const QString& fileName, PictureFormat hint, PictureLoadFailure* failure,
                   QString* reason) {
    const auto report = [failure, reason](PictureLoadFailure why, const QString& text) {
        if (failure != nullptr) {
            *failure = why;
        }
        if (reason != nullptr) {
            *reason = text;
        }
        return QImage();
    };
    // Only regular files: a device or a pipe could be endless or block. The descriptor that is
    // checked is the one that is read.
    std::string why;
    const int fd = OpenRegularFile(QFile::encodeName(fileName).toStdString(), why);
    if (fd < 0) {
        return report(PictureLoadFailure::Unreadable, QString::fromStdString(why));
    }
    QFile file;
    // AutoCloseHandle makes QFile close the descriptor when file goes out of scope; if the open
    // fails, the descriptor is closed by hand instead.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        CloseFile(fd);
        return report(PictureLoadFailure::Unreadable, file.errorString());
    }
    const QString tooLarge = QString::fromStdString(FileTooLargeText(size_t(kMaxPictureFileBytes)));
    // A file that is already too big is refused before anything is read.
    if (file.size() > kMaxPictureFileBytes) {
        return report(PictureLoadFailure::TooLarge, tooLarge);
    }
    // One byte more than the limit is read, so a file that grew after the size check still shows
    // up as too large.
    const QByteArray data = file.read(kMaxPictureFileBytes + 1);
    if (data.size() > kMaxPictureFileBytes) {
        return report(PictureLoadFailure::TooLarge, tooLarge);
    }
    // Checked only after the size tests, so an oversized file reports TooLarge even if reading it
    // also failed.
    if (file.error() != QFileDevice::NoError) {
        return report(PictureLoadFailure::Unreadable, file.errorString());
    }
    PictureLoadFailure decoded = PictureLoadFailure::None;
    QImage image = LoadPictureFromMemory(data, fileName, hint, &decoded);
    if (image.isNull()) {
        return report(decoded, decoded == PictureLoadFailure::TooLarge
                                 ? QStringLiteral("the picture is larger than allowed")
                                 : QStringLiteral("not a picture in a format that can be read"));
    }
    // Clears failure and reason on success; the null image this returns is discarded.
    report(PictureLoadFailure::None, QString());
    return image;
}
