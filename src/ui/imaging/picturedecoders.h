#pragma once

// The decoders behind LoadPicture. Each takes the whole file in memory and returns a null
// image on any failure; none of them trusts a size before checking it. When a decoder refuses
// a picture for its size it sets *tooLarge (when given) to true; it never clears it.

#include <QByteArray>
#include <QImage>

// Sets *tooLarge when it is given.
inline void ReportTooLarge(bool* tooLarge) {
    if (tooLarge != nullptr) {
        *tooLarge = true;
    }
}

// Qt's image readers (including the plugins of qt6-image-formats-plugins), with the format
// forced: `format` is a Qt format name such as "png" or "tga".
QImage DecodeWithQt(const QByteArray& data, const char* format, bool* tooLarge = nullptr);

// ImageMagick with the coder forced (for example "PCX"), so the content can never select
// another coder. Reads the first frame only.
QImage DecodeWithMagick(const QByteArray& data, const char* coder, bool* tooLarge = nullptr);

// An enhanced metafile, converted to SVG by libemf2svg and rendered by QtSvg at the size the
// file's header gives. The record structure is checked before the converter sees the data.
QImage DecodeEmf(const QByteArray& data, bool* tooLarge = nullptr);

// True when the data starts like an enhanced metafile (header record with the " EMF" mark).
bool LooksLikeEmf(const QByteArray& data);
