#pragma once

// What the fuzz targets share: the XML load budget they read with, small enough that inputs of
// the length in their .options files (64 KiB) pass every limit of it, while the category depth
// limit (about 21 KB of nested "<Category>" elements) stays within it; and the check that ends
// the run when a property does not hold.

#include "xml/xmldocument.h"

#include <cstdlib>

constexpr SXmlBudget kFuzzXmlBudget{60000, 20000, 64};

inline void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}
