#pragma once

#include <cstdint>

// Document kinds: the product line a document is edited for.
enum DocumentKind : uint8_t {
    DOCUMENT_UNSET = 0,
    DOCUMENT_KAVRIN = 1, // ".pms"
    DOCUMENT_SOLVEK = 2, // ".zsp"
};
