/*
 * Pure functions for the bar-graph widgets, with every intermediate result in 64 bits, so the
 * difference of two full 32-bit ends cannot overflow. ValueToY and YToValue are inverses up to
 * truncation over the same SBarScale.
 */
#include "editor/bargrafscale.h"

#include <algorithm>
#include <limits>

namespace {

int32_t ClampToInt32(int64_t v) {
    // The clamp saturates instead of wrapping when the 64-bit result leaves the int32 range.
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

int ValueToY(const SBarScale& scale, int32_t v) {
    // For the display's initial ends, -2147483647 and 2147483647, the span is 4294967294, which
    // fits no int32.
    const int64_t span = int64_t{scale.max} - scale.min;
    if (span == 0) {
        return 0;
    }
    const int64_t rows = int64_t{scale.bottom} - scale.top - 2 * int64_t{scale.margin};
    // With top 0, bottom 200, margin 10 and a scale of 0 to 100, the rows are 180 and v = 50 gives
    // 190 - 50 * 180 / 100 = 100.
    const int64_t y = scale.bottom - scale.margin - (int64_t{v} - scale.min) * rows / span;
    return static_cast<int>(std::clamp<int64_t>(y, -1000000, 1000000));
}

int32_t YToValue(const SBarScale& scale, int y) {
    const int64_t span = int64_t{scale.max} - scale.min;
    if (span == 0) {
        return 0;
    }
    const int64_t rows = int64_t{scale.bottom} - scale.top - 2 * int64_t{scale.margin};
    if (rows <= 0) {
        return scale.min;
    }
    const int64_t offset = int64_t{scale.bottom} - scale.margin - y;
    // With the same scale, row 100 gives an offset of 90 and 100 * 90 / 180 + 0 = 50.
    return ClampToInt32(span * offset / rows + scale.min);
}

EScaleZone ZoneOfY(const SBarScale& scale, int y) {
    if (y > scale.bottom - scale.margin) {
        return EScaleZone::Below;
    }
    if (y < scale.top + scale.margin) {
        return EScaleZone::Above;
    }
    return EScaleZone::Inside;
}

int32_t ToDisplay(const SDisplayConversion& conversion, int32_t v) {
    int64_t scaled = int64_t{v} * conversion.multiplier;
    if (conversion.divisor != 0) {
        scaled /= conversion.divisor;
    } else {
        // A divisor of 0 falls back to the unscaled value instead of dividing by zero.
        scaled = v;
    }
    return ClampToInt32(scaled + conversion.offset);
}

QString MinutesLabel(int32_t minutes) {
    const int64_t count = minutes;
    // The sign is printed apart from the magnitude, so -90 gives "-1:30h:m" rather than a negative
    // minute count.
    const int64_t magnitude = count < 0 ? -count : count;
    return QStringLiteral("%1%2:%3h:m")
        .arg(count < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

QString DegreesLabel(int32_t degrees) {
    return QString::number(degrees) + QStringLiteral("°C");
}

QString PercentLabel(int32_t percent) {
    return QString::number(percent) + QStringLiteral("%");
}
