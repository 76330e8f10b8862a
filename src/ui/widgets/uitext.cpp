#include "widgets/uitext.h"

namespace {

const QString kDots = QStringLiteral("...");
const QChar kEllipsis(0x2026);

} // namespace

QString WithEllipsis(const QString& text) {
    if (text.isEmpty() || text.endsWith(QStringLiteral("..")) || text.endsWith(kEllipsis)) {
        return text;
    }
    return text + kDots;
}

QString WithoutEllipsis(const QString& text) {
    QString title = text;
    if (title.endsWith(kEllipsis)) {
        title.chop(1);
    } else if (title.endsWith(QStringLiteral(".."))) {
        // Two dots or more; a single one ends an abbreviation and stays.
        while (title.endsWith(QLatin1Char('.'))) {
            title.chop(1);
        }
    }
    return title.trimmed();
}
