#pragma once

// Opaque rectangles a few pixels wide and many high, filled into a buffer kept column after
// column and then written into an image in one pass. Zoomed out, the HACCP graph's lines are
// thousands of such strokes (a pixel column's span of values); filled row by row straight into
// an image, every pixel of them touches a memory line of its own. The buffer holds one byte per
// pixel, an index into the few colours used, so that it stays in the cache while it is filled
// and written.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

class TColumnRaster {
public:
    // Distinct colours one raster holds.
    static constexpr int kMaxColors = 255;

    // Covers the pixels of `area`; nothing outside it is ever filled.
    explicit TColumnRaster(const QRect& area);

    // Fills the part of `rect` inside the area with an opaque colour (its alpha is taken as
    // 255), over what earlier fills left there. Returns false, filling nothing, when the
    // colour would be one more than kMaxColors.
    bool Fill(const QRect& rect, QRgb color);
    // Whether every pixel of `rect` that lies inside the area has been filled: whatever is
    // drawn there before WriteTo is then overwritten.
    bool Covers(const QRect& rect) const;
    // Writes the filled pixels into a 32-bit RGB or ARGB image at the same pixel positions;
    // pixels never filled keep what the image has. Nothing for other formats.
    void WriteTo(QImage& image) const;

private:
    QRect m_area;
    std::vector<uint8_t> m_pixels; // column after column; 0 where nothing was filled
    std::vector<QRgb> m_colors;    // the colour of index i + 1
};
