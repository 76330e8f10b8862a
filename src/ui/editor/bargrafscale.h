#pragma once

// The arithmetic of a bar-graph display, apart from any widget: where a value stands on the
// vertical scale, which value a pixel row means, which zone a row lies in, and how a stored
// value becomes the text shown beside the axis.

#include <QString>
#include <cstdint>

// The vertical scale of a display: the client rows [top, bottom) with a margin kept free at
// both ends, and the values at the two ends of the scale, in stored units.
struct SBarScale {
    int top = 0;
    int bottom = 0; // exclusive: top + client height
    int margin = 10;
    int32_t min = 0;
    int32_t max = 0;
};

// y of a value: bottom - margin - (v - min) * (height - 2 * margin) / (max - min), truncated
// toward zero; 0 when max equals min. Worked in 64 bits and kept within +-1e6, so values far
// off the scale still give a drawable row.
int ValueToY(const SBarScale& scale, int32_t v);

// The value at a row: (max - min) * (bottom - margin - y) / (height - 2 * margin) + min,
// truncated toward zero and kept within the 32-bit range; 0 when max equals min. A display too
// low to hold its two margins has no rows to spread the scale over and gives min.
int32_t YToValue(const SBarScale& scale, int y);

enum class EScaleZone {
    Below,  // y > bottom - margin
    Above,  // y < top + margin
    Inside, // otherwise
};
EScaleZone ZoneOfY(const SBarScale& scale, int y);

// Stored units to display units: v * multiplier / divisor + offset in 64 bits, the quotient
// truncated toward zero and the result kept within the 32-bit range; v + offset for a divisor
// of 0.
struct SDisplayConversion {
    int offset = 0;
    int divisor = 1;
    int multiplier = 1;
};
int32_t ToDisplay(const SDisplayConversion& conversion, int32_t v);

// The texts of display values. Minutes as hours:minutes with two minute digits and "h:m"
// after them (90 gives "1:30h:m", a negative count a leading "-"); degrees as the number and
// "°C"; percent as the number and "%".
QString MinutesLabel(int32_t minutes);
QString DegreesLabel(int32_t degrees);
QString PercentLabel(int32_t percent);
