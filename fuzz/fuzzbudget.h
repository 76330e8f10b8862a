#pragma once

// The XML load budget of the fuzz targets: small enough that inputs of the length in their
// .options files (64 KiB) pass every limit of it, while the category depth limit (about
// 21 KB of nested "<Category>" elements) stays within it.

#include "xml/xmldocument.h"

constexpr SXmlBudget kFuzzXmlBudget{60000, 20000, 64};
