#pragma once

// Catalogue texts for widgets: the catalogue keeps UTF-8, the widgets take QString.

#include "lang/language.h"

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
