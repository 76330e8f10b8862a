/*
 * Chooses a printer page size: one from the locale's paper setting, or the standard size close to
 * a given paper in millimetres, with A4 as the default.
 */
#include "haccp/papersize.h"

#include <QLocale>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__GLIBC__)
#include <langinfo.h>
#endif

QPageSize PageSizeForPaper(int widthMm, int heightMm) {
    if (widthMm <= 0 || heightMm <= 0)
        return QPageSize(QPageSize::A4);
    // The short side comes first, so a landscape 297 by 210 is compared as 210 by 297 and matches
    // A4.
    const QSizeF asked(std::min(widthMm, heightMm), std::max(widthMm, heightMm));
    for (QPageSize::PageSizeId id : {QPageSize::A4, QPageSize::Letter, QPageSize::Legal,
                                     QPageSize::A3, QPageSize::A5, QPageSize::B5}) {
        const QSizeF size = QPageSize::size(id, QPageSize::Millimeter);
        // A tolerance of 3 mm lets rounded sizes match: 216 by 279 matches Letter's 215.9 by
        // 279.4.
        if (std::abs(size.width() - asked.width()) <= 3 &&
            std::abs(size.height() - asked.height()) <= 3)
            return QPageSize(id);
    }
    return QPageSize(QPageSize::A4);
}

QPageSize LocalePageSize() {
#if defined(__GLIBC__)
    // The application object has set the locale from the environment; these give the paper of
    // LC_PAPER in millimetres.
    const auto width = static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_WIDTH)));
    const auto height =
        static_cast<int>(reinterpret_cast<intptr_t>(nl_langinfo(_NL_PAPER_HEIGHT)));
    if (width > 0 && height > 0)
        return PageSizeForPaper(width, height);
#endif
    // Without a usable paper setting, US measurement means Letter.
    if (QLocale::system().measurementSystem() == QLocale::ImperialUSSystem)
        return QPageSize(QPageSize::Letter);
    return QPageSize(QPageSize::A4);
}
