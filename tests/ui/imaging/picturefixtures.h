#pragma once

// Small picture files of every format for the loader tests: most are written by ImageMagick's
// convert at test time, the two metafiles are built here byte by byte (convert cannot write
// them).

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <cstdlib>
#include <ostream>
#include <string>

// 16 x 12 pixels: the left half (x < 8) one colour, the right half another.
inline constexpr int kFixtureWidth = 16;
inline constexpr int kFixtureHeight = 12;

struct PictureFixture {
    const char* name;      // test name
    const char* extension; // file extension, also selects convert's coder
    bool bilevel;          // black/white instead of red/blue (bilevel or grey formats)
    int tolerance;         // per channel, for lossy formats
};

inline const PictureFixture kConvertFixtures[] = {
    {"Bmp", "bmp", false, 0},       {"Gif", "gif", false, 0},  {"Jpeg", "jpg", false, 40},
    {"Png", "png", false, 0},       {"Ico", "ico", false, 0},  {"Tiff", "tif", false, 0},
    {"Tga", "tga", false, 0},       {"Pcx", "pcx", false, 0},  {"Wbmp", "wbmp", true, 0},
    {"J2k", "j2k", false, 40},      {"Jp2", "jp2", false, 40}, {"Jpc", "jpc", false, 40},
    {"Jbig", "jbg", true, 0},       {"Pgx", "pgx", true, 0},   {"Pnm", "pnm", false, 0},
    {"SunRaster", "ras", false, 0},
};

// Writes the fixture with convert; false when convert cannot write this format here.
inline bool WriteConvertFixture(const PictureFixture& fixture, const std::string& path) {
    const std::string left = fixture.bilevel ? "black" : "red";
    const std::string right = fixture.bilevel ? "white" : "blue";
    const std::string command = "convert -size 16x12 xc:" + left + " -fill " + right +
                                " -draw 'rectangle 8,0 15,11' -quality 100 '" + path +
                                "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        return false;
    }
    QFile file(QString::fromStdString(path));
    return file.exists() && file.size() > 0;
}

namespace fixture_detail {

inline void Put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

inline void Put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace fixture_detail

// An enhanced metafile of 16 x 12 device pixels filled with a red rectangle.
inline QByteArray MakeEmf(qint32 width = kFixtureWidth, qint32 height = kFixtureHeight,
                          const QByteArray& extraRecords = {}) {
    using namespace fixture_detail;
    QByteArray records;
    // EMR_CREATEBRUSHINDIRECT: handle 1, solid, red (COLORREF 0x000000ff).
    Put32(records, 39), Put32(records, 24), Put32(records, 1), Put32(records, 0);
    Put32(records, 0x000000ff), Put32(records, 0);
    // EMR_SELECTOBJECT handle 1.
    Put32(records, 37), Put32(records, 12), Put32(records, 1);
    // EMR_CREATEPEN... not needed: the null pen (stock object 8) keeps the edges red.
    Put32(records, 37), Put32(records, 12), Put32(records, 0x80000008);
    // EMR_RECTANGLE over the whole picture.
    Put32(records, 43), Put32(records, 24), Put32(records, 0), Put32(records, 0);
    Put32(records, quint32(width)), Put32(records, quint32(height));
    records += extraRecords;
    // EMR_EOF.
    Put32(records, 14), Put32(records, 20), Put32(records, 0), Put32(records, 16);
    Put32(records, 20);

    QByteArray header;
    Put32(header, 1), Put32(header, 88);
    // Bounds (inclusive, device pixels) and frame (hundredths of a millimetre).
    Put32(header, 0), Put32(header, 0), Put32(header, quint32(width - 1));
    Put32(header, quint32(height - 1));
    Put32(header, 0), Put32(header, 0), Put32(header, quint32(qint64(width) * 2540 / 96));
    Put32(header, quint32(qint64(height) * 2540 / 96));
    Put32(header, 0x464D4520), Put32(header, 0x10000);
    Put32(header, quint32(88 + records.size())), Put32(header, 6); // record count not checked
    Put16(header, 2), Put16(header, 0);
    Put32(header, 0), Put32(header, 0), Put32(header, 0); // description, palette
    Put32(header, 1024), Put32(header, 768);              // device pixels
    Put32(header, 270), Put32(header, 203);               // device millimetres (96 dpi)
    return header + records;
}

// The same picture with a polyline and a line of text on it: records whose counts and
// offsets point inside themselves, for the damaged-file tests.
inline QByteArray MakeRichEmf() {
    using namespace fixture_detail;
    QByteArray extra;
    // EMR_POLYLINE16: bounds, 3 points.
    Put32(extra, 87), Put32(extra, 40);
    Put32(extra, 0), Put32(extra, 0), Put32(extra, 15), Put32(extra, 11), Put32(extra, 3);
    Put16(extra, 0), Put16(extra, 0), Put16(extra, 15), Put16(extra, 11), Put16(extra, 0);
    Put16(extra, 11);
    // EMR_SETTEXTCOLOR blue.
    Put32(extra, 24), Put32(extra, 12), Put32(extra, 0x00ff0000);
    // EMR_EXTTEXTOUTW "Hi" at (1, 1) with its advances.
    Put32(extra, 84), Put32(extra, 88);
    Put32(extra, 0), Put32(extra, 0), Put32(extra, 15), Put32(extra, 11);
    Put32(extra, 1), Put32(extra, 0), Put32(extra, 0); // graphics mode, scales
    Put32(extra, 1), Put32(extra, 1), Put32(extra, 2); // reference point, 2 chars
    Put32(extra, 76), Put32(extra, 0);                 // text offset, options
    Put32(extra, 0), Put32(extra, 0), Put32(extra, 0), Put32(extra, 0);
    Put32(extra, 80); // advances offset
    Put16(extra, 'H'), Put16(extra, 'i');
    Put32(extra, 6), Put32(extra, 4);
    return MakeEmf(kFixtureWidth, kFixtureHeight, extra);
}

// A placeable Windows metafile of 16 x 12 units at 96 units per inch, filled with a red
// rectangle.
inline QByteArray MakeWmf() {
    using namespace fixture_detail;
    QByteArray records;
    // META_CREATEBRUSHINDIRECT: solid, red, no hatch.
    Put32(records, 7), Put16(records, 0x02FC), Put16(records, 0);
    Put32(records, 0x000000ff), Put16(records, 0);
    // META_SELECTOBJECT 0.
    Put32(records, 4), Put16(records, 0x012D), Put16(records, 0);
    // META_CREATEPENINDIRECT: null pen (style 5), then select it as object 1.
    Put32(records, 8), Put16(records, 0x02FA), Put16(records, 5);
    Put32(records, 0), Put32(records, 0);
    Put32(records, 4), Put16(records, 0x012D), Put16(records, 1);
    // META_RECTANGLE bottom, right, top, left.
    Put32(records, 7), Put16(records, 0x041B), Put16(records, kFixtureHeight);
    Put16(records, kFixtureWidth), Put16(records, 0), Put16(records, 0);
    // META_EOF.
    Put32(records, 3), Put16(records, 0);

    QByteArray header;
    Put16(header, 1), Put16(header, 9), Put16(header, 0x0300);
    Put32(header, quint32((18 + records.size()) / 2));
    Put16(header, 2), Put32(header, 8), Put16(header, 0);

    QByteArray placeable;
    Put32(placeable, 0x9AC6CDD7), Put16(placeable, 0);
    Put16(placeable, 0), Put16(placeable, 0), Put16(placeable, kFixtureWidth);
    Put16(placeable, kFixtureHeight), Put16(placeable, 96), Put32(placeable, 0);
    quint16 checksum = 0;
    for (int i = 0; i < 20; i += 2) {
        checksum ^= qFromLittleEndian<quint16>(placeable.constData() + i);
    }
    Put16(placeable, checksum);
    return placeable + header + records;
}

// Test names in gtest output show the extension.
inline void PrintTo(const PictureFixture& fixture, std::ostream* out) {
    *out << fixture.extension;
}
