/*
 * Tracks changes to the document with an update counter. SetModified notifies at once outside a
 * bracket, and closing the outermost bracket notifies once if the document is modified. The
 * document owns the root category and the pictograms, clears changed flags across the whole tree,
 * and looks programs up by path.
 */
#include "model/document.h"

#include <vector>

CProgramNodes::CProgramNodes() : m_version("0.1") {
    m_pictograms = new CPictograms(this);
    m_root = new CProgramNode(this);
    m_root->m_tick = true;
}

CProgramNodes::~CProgramNodes() {
    // The bracket is never closed: a dying document sends no notification.
    BeginUpdate();
    delete m_root;
    m_root = nullptr;
    delete m_pictograms;
    m_pictograms = nullptr;
}

void CProgramNodes::BeginUpdate() {
    ++m_updateCount;
}

void CProgramNodes::EndUpdate() {
    // An extra EndUpdate with the count already at 0 is ignored, so the count never drops below
    // zero.
    if (m_updateCount > 0 && --m_updateCount == 0 && m_modified) {
        Changed();
    }
}

void CProgramNodes::SetModified() {
    m_modified = true;
    if (m_updateCount == 0) {
        Changed();
    }
}

void CProgramNodes::ClearModified() {
    // An explicit stack visits every category without recursion.
    std::vector<CProgramNode*> pending{m_root};
    while (!pending.empty()) {
        CProgramNode* node = pending.back();
        pending.pop_back();
        for (CProgram* program = node->GetFirstProgram(); program != nullptr;
             program = program->GetNext()) {
            program->ClearChanged();
        }
        for (CProgramNode* child = node->GetFirstChild(); child != nullptr;
             child = child->GetNext()) {
            pending.push_back(child);
        }
    }
    m_pictograms->ClearChanged();
    m_modified = false;
    Changed();
}

void CProgramNodes::Clear() {
    BeginUpdate();
    m_pictograms->DeleteAll();
    m_root->ClearContents();
    EndUpdate();
}

CProgram* CProgramNodes::FindProgramByPath(const std::string& path) const {
    // Rejecting a trailing "/" up front means any remaining path yields at least one piece, so
    // pieces.back() below is valid.
    if (path.empty() || path.back() == '/') {
        return nullptr;
    }
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        // Empty pieces from leading or repeated "/" are skipped: "a//b/p" gives a, b, p.
        if (end > start) {
            pieces.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    const CProgramNode* category = m_root;
    // Every piece but the last names a category, walked from the root; a path such as "p" alone is
    // searched among the root's programs.
    for (size_t i = 0; i + 1 < pieces.size(); ++i) {
        category = category->FindCategory(pieces[i]);
        if (category == nullptr) {
            return nullptr;
        }
    }
    return category->FindProgram(pieces.back());
}
