#pragma once

// Catalogue texts for widgets: the catalogue keeps UTF-8, the widgets take QString.

#include "lang/language.h"

#include <QLocale>
#include <QString>

// The catalogue text of an id as a QString (empty for an unknown id).
inline QString UiText(int id) {
    return QString::fromUtf8(GetText(id));
}

// A text as the caption of a menu entry that opens a dialog: with "..." appended unless it
// already ends in "..", "..." or "…" (a translation may carry its own).
QString WithEllipsis(const QString& text);

// A text without a trailing "..", "..." or "…", as the title of the dialog such an entry opens.
QString WithoutEllipsis(const QString& text);

// A question ending in the name of something (a file): the text, a blank, the name and "?",
// the mark after a non-breaking space where the language's typography asks for one (French).
QString QuestionAbout(const QString& text, const QString& name, const QLocale& locale);

// The locale whose formats (dates, month and day names) go with a language, given the
// language's own name as its language file carries it ("Deutsch", "Čeština") or its English
// name: the system's locale when it speaks that language, so that the user's regional formats
// stay, otherwise the language's main locale. English for a name no locale carries.
QLocale LocaleForLanguage(const QString& name, const QLocale& system);

// LocaleForLanguage of the language in use (English while the built-in texts are shown).
QLocale UiLocale();
