#include "editor/steptext.h"

#include "model/limits.h"
#include "util/scan.h"

namespace {

constexpr int32_t kMaxTimeMinutes = 23 * 60 + 59;

// Reads a decimal integer at byte `pos` of `text` as ScanInt does (blanks skipped, an optional
// sign, at least one digit, saturating). Returns false (and leaves `pos`) when there is no
// number at `pos`.
bool ScanIntAt(const QByteArray& text, qsizetype& pos, int32_t& value) {
    const char* after = ScanInt(text.constData() + pos, text.constData() + text.size(), value);
    if (after == nullptr) {
        return false;
    }
    pos = after - text.constData();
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
    const QByteArray bytes = text.toUtf8();
    qsizetype pos = 0;
    if (!ScanIntAt(bytes, pos, hours)) {
        // A blank text reads no number at all and counts as 00:00; anything else that does not
        // start with a number counts as no time.
        if (!text.trimmed().isEmpty()) {
            return 0;
        }
    } else if (pos < bytes.size() && bytes[pos] == ':') {
        ++pos;
        ScanIntAt(bytes, pos, minutes);
    }
    const int32_t total =
        ClampTo(ClampTo(hours, 0, 23) * 60 + ClampTo(minutes, 0, 59), 1, kMaxTimeMinutes);
    return total * 60;
}
