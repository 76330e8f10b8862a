#pragma once

// Catalogue texts for widgets: the catalogue keeps UTF-8, the widgets take QString.

#include "lang/language.h"

#include <QString>

// The catalogue text of an id as a QString (empty for an unknown id).
inline QString UiText(int id) {
    return QString::fromUtf8(GetText(id));
}
