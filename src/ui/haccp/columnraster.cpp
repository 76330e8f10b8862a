#include "haccp/columnraster.h"

#include <algorithm>
#include <type_traits>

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
    // The part of the rectangle inside the area, rows and columns counted from its corner.
    const QRect r = rect.normalized();
    const int left = std::max(r.left(), m_area.left()) - m_area.left();
    const int right = std::min(r.right(), m_area.right()) - m_area.left();
    const int top = std::max(r.top(), m_area.top()) - m_area.top();
    const int bottom = std::min(r.bottom(), m_area.bottom()) - m_area.top();
    if (left > right || top > bottom) {
        return true;
    }
    const size_t height = static_cast<size_t>(m_area.height());
    for (int x = left; x <= right; ++x) {
        uint8_t* column = m_pixels.data() + static_cast<size_t>(x) * height;
        std::fill(column + top, column + bottom + 1, index);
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
    // The colours by index, in a local table: writing pixels then cannot change it.
    QRgb palette[kMaxColors + 1] = {};
    std::copy(m_colors.begin(), m_colors.end(), palette + 1);
    // Bands of a few columns, so that both the columns read and the rows written stay in the
    // cache while a band is copied.
    constexpr int kBand = 16;
    for (int left = part.left(); left <= part.right(); left += kBand) {
        const int count = std::min(part.right() - left + 1, kBand);
        const uint8_t* columns[kBand];
        for (int i = 0; i < count; ++i) {
            columns[i] = m_pixels.data() + static_cast<size_t>(left + i - m_area.left()) * height;
        }
        auto copy = [&](auto width) {
            for (int y = part.top(); y <= part.bottom(); ++y) {
                QRgb* row = reinterpret_cast<QRgb*>(bits + y * stride) + left;
                const int offset = y - m_area.top();
                for (int i = 0; i < int(width); ++i) {
                    const uint8_t index = columns[i][offset];
                    if (index != 0) {
                        row[i] = palette[index];
                    }
                }
            }
        };
        // Whole bands with a width known while compiling, so that their rows are unrolled.
        if (count == kBand) {
            copy(std::integral_constant<int, kBand>());
        } else {
            copy(count);
        }
    }
}
