#pragma once

// Loading picture files. Every file is outside input: its size and the picture's dimensions
// are checked before anything is allocated, and a file that cannot be decoded gives a null
// image, never a crash.

#include <QImage>
#include <QString>

// The formats a picture file may hold. The first group are the hints taken from a file's
// extension; the others are found from the content or from the remaining extensions of the
// picture dialog.
enum class PictureFormat {
    Unknown,
    Bmp,
    Gif,
    Jpeg,
    Png,
    Ico,
    Tiff,
    Tga,
    Pcx,
    Wbmp,
    Wmf, // Windows metafile, old (WMF) or enhanced (EMF)
    Jpeg2000,
    Jbig,
    Pgx,
    Pnm,
    SunRaster,
};

// Largest file, side and pixel count a picture may have.
inline constexpr qint64 kMaxPictureFileBytes = 128LL * 1024 * 1024;
inline constexpr int kMaxPictureSide = 16384;
inline constexpr qint64 kMaxPicturePixels = 40LL * 1000 * 1000;

// True when width x height is a picture size we are willing to allocate.
bool IsAcceptablePictureSize(qint64 width, qint64 height);

// Why a picture gave a null image.
enum class PictureLoadFailure {
    None,       // the picture was loaded
    Unreadable, // the file cannot be read, or no decoder accepts its content
    TooLarge,   // the file or the picture's size is beyond the limits above
};

// The format hint for a file name, from its extension in small letters: .bmp, .gif, .jpg,
// .png, .ico, .tif/.tiff, .tga, .pcx, .wbmp, .wmf/.emf; Unknown for any other extension.
PictureFormat FormatHintFromFileName(const QString& fileName);

// Reads a picture file. The hint's decoder is tried first; when it fails (or there is no
// hint) the format is recognised from the content, then from the extension. Returns a null
// image when the file cannot be opened, is not a regular file (a device or a FIFO is refused
// at once), is too big, or no decoder accepts it; `failure`, when given, then tells which
// (TooLarge when a decoder refused the picture for its size and no other decoder read it), and
// None after a successful load; `reason`, when given, says why in words ("not a regular
// file"), empty after a successful load.
QImage LoadPicture(const QString& fileName, PictureFormat hint,
                   PictureLoadFailure* failure = nullptr, QString* reason = nullptr);

// Same as LoadPicture for a file already in memory; fileName only supplies the extension.
QImage LoadPictureFromMemory(const QByteArray& data, const QString& fileName, PictureFormat hint,
                             PictureLoadFailure* failure = nullptr);
