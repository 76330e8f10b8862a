#pragma once

// The paper documents are made for: the page size the user's locale uses for paper (Letter in
// the United States and Canada, for instance), A4 when the locale says nothing else.

#include <QPageSize>

// The standard page size nearest to a paper of width x height millimetres (within a few
// millimetres); A4 for sizes that are no standard page or not given (0).
QPageSize PageSizeForPaper(int widthMm, int heightMm);

// The paper of the user's locale: its LC_PAPER setting where the C library gives one, else
// Letter for locales that measure in US units; A4 otherwise.
QPageSize LocalePageSize();
