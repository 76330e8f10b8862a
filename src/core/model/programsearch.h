#pragma once

// Finding categories and programs of a document by name: the search of the editor's find panel
// and of `zentro-cli programs find`, which list the same hits in the same order.

#include <string>
#include <string_view>
#include <vector>

class CNodeType;
class CProgramNodes;

// Which kinds of node a search looks at.
enum FindKinds : unsigned {
    FIND_CATEGORIES = 1,
    FIND_PROGRAMS = 2,
    FIND_RACK_TIMING = 4,
    FIND_ALL = FIND_CATEGORIES | FIND_PROGRAMS | FIND_RACK_TIMING,
};

// The query as the search uses it: leading blanks removed, trailing ones kept.
std::string TrimFindQuery(std::string_view query);

// True when the name, read from the start of one of its blank-separated words, begins with the
// query, letter case ignored; the query may span several words. An empty query matches every
// name with a non-blank character. `foldedQuery` is FoldedUtf8 of the query.
bool NameMatchesQuery(std::string_view name, const std::u32string& foldedQuery);

// The categories (never the root) and programs of the document whose names match the query
// (leading blanks of the query ignored), of the kinds asked for. Categories are visited after
// everything inside them, siblings in model order, the root last; at each visited category its
// matching sub-categories come first, then its matching programs, each in model order.
std::vector<CNodeType*> FindNodes(const CProgramNodes& document, std::string_view query,
                                  unsigned kinds);

// The names from the top category down to the node, joined by "/", the root's name left out: a
// program in the root has its own name as path, a category C in B in A has "A/B/C".
std::string NodePath(const CNodeType* node);
