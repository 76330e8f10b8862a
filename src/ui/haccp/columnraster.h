#pragma once

// Opaque rectangles a few pixels wide and many high, filled into a buffer kept column after
// column and then written into an image in one pass. Zoomed out, the HACCP graph's lines are
// thousands of such strokes (a pixel column's span of values); filled row by row straight into
// an image, every pixel of them touches a memory line of its own.

#include <QImage>
#include <QRect>
#include <vector>

class TColumnRaster {
public:
    // Covers the pixels of `area`; nothing outside it is ever filled.
    explicit TColumnRaster(const QRect& area);

    // Fills the part of `rect` inside the area with an opaque colour (its alpha is taken as
    // 255), over what earlier fills left there.
    void Fill(const QRect& rect, QRgb color);
    // Writes the filled pixels into a 32-bit RGB or ARGB image at the same pixel positions;
    // pixels never filled keep what the image has. Nothing for other formats.
    void WriteTo(QImage& image) const;

private:
    QRect m_area;
    std::vector<QRgb> m_pixels; // column after column; 0 where nothing was filled
};
