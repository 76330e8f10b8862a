#include "haccp/columnraster.h"

#include <algorithm>

TColumnRaster::TColumnRaster(const QRect& area)
    : m_area(area.normalized()),
      m_pixels(static_cast<size_t>(m_area.width()) * static_cast<size_t>(m_area.height()), 0) {}

bool TColumnRaster::Fill(const QRect& rect, QRgb color) {
    const QRgb pixel = color | 0xFF000000u;
    // Strokes come colour after colour: the last colour is nearly always the one asked for.
    auto found = m_colors.empty() || m_colors.back() != pixel
                     ? std::find(m_colors.begin(), m_colors.end(), pixel)
                     : m_colors.end() - 1;
    if (found == m_colors.end()) {
        if (m_colors.size() == kMaxColors) {
            return false;
        }
        m_colors.push_back(pixel);
        found = m_colors.end() - 1;
    }
    const auto index = static_cast<uint8_t>(found - m_colors.begin() + 1);
    const QRect part = rect & m_area;
    if (part.isEmpty()) {
        return true;
    }
    const size_t height = static_cast<size_t>(m_area.height());
    for (int x = part.left(); x <= part.right(); ++x) {
        uint8_t* column = m_pixels.data() + static_cast<size_t>(x - m_area.left()) * height;
        std::fill(column + (part.top() - m_area.top()), column + (part.bottom() - m_area.top() + 1),
                  index);
    }
    return true;
}

void TColumnRaster::WriteTo(QImage& image) const {
    const QImage::Format format = image.format();
    if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32 &&
        format != QImage::Format_RGB32) {
        return;
    }
    const QRect part = m_area & image.rect();
    if (part.isEmpty() || m_colors.empty()) {
        return;
    }
    const size_t height = static_cast<size_t>(m_area.height());
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    // Bands of a few columns, so that both the columns read and the rows written stay in the
    // cache while a band is copied.
    constexpr int kBand = 16;
    for (int left = part.left(); left <= part.right(); left += kBand) {
        const int right = std::min(part.right(), left + kBand - 1);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(bits + y * stride);
            const uint8_t* source = m_pixels.data() + static_cast<size_t>(y - m_area.top());
            for (int x = left; x <= right; ++x) {
                const uint8_t index = source[static_cast<size_t>(x - m_area.left()) * height];
                if (index != 0) {
                    row[x] = m_colors[index - 1];
                }
            }
        }
    }
}
