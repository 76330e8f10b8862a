#include "editor/steptext.h"

#include "model/limits.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int32_t kMaxTimeMinutes = 23 * 60 + 59;

// Reads a decimal integer the way scanf's %d does: blanks skipped, an optional sign, then at
// least one digit. Values beyond 32 bits saturate. Returns false (and leaves `pos`) when there
// is no number at `pos`.
bool ScanInt(const QString& text, qsizetype& pos, int32_t& value) {
    qsizetype at = pos;
    while (at < text.size() && text[at].isSpace()) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) {
        negative = text[at] == u'-';
        ++at;
    }
    const qsizetype firstDigit = at;
    int64_t magnitude = 0;
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9') {
        magnitude = std::min<int64_t>(magnitude * 10 + (text[at].unicode() - u'0'),
                                      int64_t(std::numeric_limits<int32_t>::max()) + 1);
        ++at;
    }
    if (at == firstDigit) {
        return false;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    value = int32_t(std::clamp<int64_t>(signedValue, std::numeric_limits<int32_t>::min(),
                                        std::numeric_limits<int32_t>::max()));
    pos = at;
    return true;
}

} // namespace

QString StepTimeText(int32_t seconds) {
    return QString::asprintf("%2.2d:%2.2d", seconds / 3600, (seconds / 60) % 60);
}

QString StepValueText(int32_t value, QStringView unit) {
    return QString::number(value).append(unit);
}

std::optional<int32_t> NumberFromText(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return int32_t(value);
}

int32_t SecondsFromTimeText(const QString& text) {
    int32_t hours = 0;
    int32_t minutes = 0;
    qsizetype pos = 0;
    if (!ScanInt(text, pos, hours)) {
        // A blank text reads no number at all and counts as 00:00; anything else that does not
        // start with a number counts as no time.
        if (!text.trimmed().isEmpty()) {
            return 0;
        }
    } else if (pos < text.size() && text[pos] == u':') {
        ++pos;
        ScanInt(text, pos, minutes);
    }
    const int32_t total =
        ClampTo(ClampTo(hours, 0, 23) * 60 + ClampTo(minutes, 0, 59), 1, kMaxTimeMinutes);
    return total * 60;
}
