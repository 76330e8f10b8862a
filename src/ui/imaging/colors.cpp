/*
 * Colour arithmetic on 8-bit channels. RoundedQuotient divides with rounding. Lighten and Darken
 * pass it through PerChannel, which clamps each channel to 0..255 and keeps the colour's alpha.
 * Mix blends two colours the same way and keeps the alpha of the first.
 */
#include "imaging/colors.h"

#include <algorithm>

int RoundedQuotient(int numerator, int denominator) {
    // Widened to long long so that 2 * n cannot overflow. Example: 250 / 100 gives (500 + 100) /
    // 200 = 3, and -250 / 100 gives -3.
    const long long n = numerator;
    const long long d = denominator;
    if (n >= 0) {
        return static_cast<int>((2 * n + d) / (2 * d));
    }
    return -static_cast<int>((-2 * n + d) / (2 * d));
}

namespace {

int Clamp255(int value) {
    return std::clamp(value, 0, 255);
}

template <typename Channel> QColor PerChannel(const QColor& color, Channel channel) {
    // Converted to RGB first so that a colour given in another colour model still yields red,
    // green and blue values.
    const QColor rgb = color.toRgb();
    const int red = Clamp255(channel(rgb.red()));
    const int green = Clamp255(channel(rgb.green()));
    const int blue = Clamp255(channel(rgb.blue()));
    return QColor(red, green, blue, rgb.alpha());
}

} // namespace

QColor Lighten(const QColor& color, int percent) {
    // Example: c = 100 at 50 percent gives 100 + RoundedQuotient(7750, 100) = 100 + 78 = 178.
    return PerChannel(color,
                      [percent](int c) { return c + RoundedQuotient((255 - c) * percent, 100); });
}

QColor Darken(const QColor& color, int percent) {
    return PerChannel(color, [percent](int c) { return c - RoundedQuotient(c * percent, 100); });
}

QColor Mix(const QColor& a, const QColor& b, int percent) {
    const QColor first = a.toRgb();
    const QColor second = b.toRgb();
    auto mix = [percent](int x, int y) {
        return Clamp255(RoundedQuotient(x * (100 - percent), 100) +
                        RoundedQuotient(y * percent, 100));
    };
    return QColor(mix(first.red(), second.red()), mix(first.green(), second.green()),
                  mix(first.blue(), second.blue()), first.alpha());
}
