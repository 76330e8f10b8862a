/*
 * Adds and removes trailing dots on menu captions, builds a question with locale-dependent
 * punctuation, and maps a language name to a QLocale. Each name's lookup, which scans every
 * language Qt knows, is cached so it runs once per name.
 */
#include "widgets/uitext.h"

#include <QHash>

namespace {

const QString kDots = QStringLiteral("...");
const QChar kEllipsis(0x2026);

} // namespace

QString WithEllipsis(const QString& text) {
    // Testing for ".." also covers "...", so three dots are never doubled; an empty text gets no
    // dots.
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
    // Trimmed last, so "Save as ..." also loses the blank before the dots.
    return title.trimmed();
}

QString QuestionAbout(const QString& text, const QString& name, const QLocale& locale) {
    const QString mark = locale.language() == QLocale::French ? QStringLiteral("\u00A0?")
                                                               : QStringLiteral("?");
    return text + QLatin1Char(' ') + name + mark;
}

QLocale LocaleForLanguage(const QString& name, const QLocale& system) {
    // Folded name to language, shared by all calls and never cleared; a name that matches nothing
    // is stored as English too.
    static QHash<QString, QLocale::Language> known;
    const QString key = name.trimmed().toCaseFolded();
    auto found = known.constFind(key);
    if (found == known.constEnd()) {
        QLocale::Language language = QLocale::English;
        // An empty key skips the scan and yields English.
        for (int l = QLocale::AnyLanguage + 1; !key.isEmpty() && l <= QLocale::LastLanguage; ++l) {
            const auto candidate = static_cast<QLocale::Language>(l);
            const QLocale locale(candidate);
            if (candidate == QLocale::C || locale.language() != candidate) {
                continue; // a language Qt has no data for
            }
            if (locale.nativeLanguageName().toCaseFolded() == key ||
                QLocale::languageToString(candidate).toCaseFolded() == key) {
                language = candidate;
                break;
            }
        }
        found = known.insert(key, language);
    }
    // Keeping the system locale when the languages agree keeps its country: a German system given
    // "Deutsch" keeps the user's own locale rather than QLocale(German).
    return system.language() == *found ? system : QLocale(*found);
}

QLocale UiLocale() {
    const QString name = QString::fromUtf8(CLanguageLoader::Instance().LanguageName());
    return LocaleForLanguage(name.isEmpty() ? QStringLiteral("English") : name, QLocale::system());
}
