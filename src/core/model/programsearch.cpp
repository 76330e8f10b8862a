/*
 * Finds categories and programs whose names match a query at the start of a word, comparing the
 * FoldedUtf8 forms of both. FindNodes walks the categories in post-order using only parent,
 * first-child and sibling links. At each visited category, TestCategory checks that category's
 * direct sub-categories and programs, so each category except the root is tested once, from its
 * parent.
 */
#include "model/programsearch.h"

#include "model/document.h"
#include "util/casefold.h"

#include <algorithm>

std::string TrimFindQuery(std::string_view query) {
    // Only the blank character is stripped, and only at the front: "  ab " becomes "ab ", and a
    // leading tab is kept.
    const size_t start = query.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string() : std::string(query.substr(start));
}

// Example: for the name "Roast Beef" and the folded query "bee", the search first tries "Roast"
// and fails, skips the rest of that word and the blank, then tries "Beef" and matches. The query
// "ast" never matches, because only word starts are tried.
bool NameMatchesQuery(std::string_view name, const std::u32string& foldedQuery) {
    const std::u32string folded = FoldedUtf8(name);
    const size_t length = folded.size();
    size_t k = 0;
    while (true) {
        while (k < length && folded[k] == U' ') {
            ++k;
        }
        if (k >= length) {
            return false;
        }
        // The length check keeps std::equal from reading past the end of the folded name.
        if (length - k >= foldedQuery.size() &&
            std::equal(foldedQuery.begin(), foldedQuery.end(), folded.begin() + ptrdiff_t(k))) {
            return true;
        }
        while (k < length && folded[k] != U' ') {
            ++k;
        }
    }
}

namespace {

void TestCategory(const CProgramNode& visited, const std::u32string& query, unsigned kinds,
                  std::vector<CNodeType*>& hits) {
    if ((kinds & FIND_CATEGORIES) != 0) {
        for (CProgramNode* child = visited.GetFirstChild(); child != nullptr;
             child = child->GetNext()) {
            if (NameMatchesQuery(child->GetName(), query)) {
                hits.push_back(child);
            }
        }
    }
    if ((kinds & (FIND_PROGRAMS | FIND_RACK_TIMING)) != 0) {
        for (CProgram* program = visited.GetFirstProgram(); program != nullptr;
             program = program->GetNext()) {
            const unsigned kind =
                program->GetKind() == NODE_RACK_TIMING ? FIND_RACK_TIMING : FIND_PROGRAMS;
            if ((kinds & kind) != 0 && NameMatchesQuery(program->GetName(), query)) {
                hits.push_back(program);
            }
        }
    }
}

CProgramNode* Deepest(CProgramNode* node) {
    while (node->GetFirstChild() != nullptr) {
        node = node->GetFirstChild();
    }
    return node;
}

} // namespace

std::vector<CNodeType*> FindNodes(const CProgramNodes& document, std::string_view query,
                                  unsigned kinds) {
    std::vector<CNodeType*> hits;
    CProgramNode* root = document.GetRoot();
    if (root == nullptr) {
        return hits;
    }
    const std::u32string folded = FoldedUtf8(TrimFindQuery(query));
    // Post-order without a stack: after a category come its next sibling's deepest first
    // descendants, or its parent once it has no next sibling.
    CProgramNode* visited = Deepest(root);
    while (visited != nullptr) {
        TestCategory(*visited, folded, kinds, hits);
        // The root is tested last and the walk stops there, so it never climbs to the root's
        // parent or moves to the root's siblings.
        if (visited == root) {
            break;
        }
        visited = visited->GetNext() != nullptr ? Deepest(visited->GetNext())
                                                : visited->GetParent();
    }
    return hits;
}

std::string NodePath(const CNodeType* node) {
    if (node == nullptr) {
        return {};
    }
    return node->GetKind() == NODE_CATEGORY ? static_cast<const CProgramNode*>(node)->GetPath()
                                            : static_cast<const CProgram*>(node)->GetPath();
}
