/*
 * Maintains the category tree of a program document. Each category keeps intrusive doubly linked
 * lists of sub-categories and of programs, linked and unlinked through SiblingList, and a pointer
 * to its document, which it marks modified after each structural change. Operations that touch
 * many nodes open an update bracket on the document, so their changes produce one notification
 * when the outermost bracket closes. Destruction, moving and ticking walk the tree with loops or
 * explicit stacks, while copying recurses once per sub-category.
 */
#include "model/category.h"

#include "model/document.h"
#include "model/program.h"
#include "model/siblinglist.h"

#include <vector>

CProgramNode::CProgramNode(CProgramNodes* document)
    : CNodeType(NODE_CATEGORY), m_document(document) {}

CProgramNode::~CProgramNode() {
    // Unlinking first keeps the parent's lists valid. Each child deleted by the loop below unlinks
    // itself the same way, which updates the m_lastChild that the loop reads next.
    if (m_parent != nullptr) {
        m_parent->UnlinkChild(this);
    }
    // Sub-categories go leaf by leaf, last first, so that no nesting depth can exhaust the
    // stack: descend to a leaf, delete it, continue from its parent.
    CProgramNode* node = m_lastChild;
    while (node != nullptr) {
        if (node->m_lastChild != nullptr) {
            node = node->m_lastChild;
            continue;
        }
        CProgramNode* parent = node->m_parent;
        delete node;
        // Trace for this → A → B: the loop descends to B and deletes it, continues at A, which is
        // now a leaf, and deletes A. Since A's parent is this, the walk restarts from this
        // category's new last child.
        node = parent == this ? m_lastChild : parent;
    }
    while (m_lastProgram != nullptr) {
        delete m_lastProgram;
    }
    // The document must outlive its categories, since each destruction marks it modified.
    m_document->SetModified();
}

void CProgramNode::SetName(const std::string& name) {
    std::string trimmed = TrimNodeName(name);
    if (trimmed.empty() || trimmed == m_name) {
        return;
    }
    m_name = std::move(trimmed);
    m_document->SetModified();
}

void CProgramNode::AppendChild(CProgramNode* child) {
    // This only links the child; callers mark the document modified themselves.
    child->m_parent = this;
    SiblingList::Append(m_firstChild, m_lastChild, child);
}

void CProgramNode::UnlinkChild(CProgramNode* child) {
    SiblingList::Remove(m_firstChild, m_lastChild, child);
    child->m_parent = nullptr;
}

void CProgramNode::AppendProgram(CProgram* program) {
    program->m_category = this;
    SiblingList::Append(m_firstProgram, m_lastProgram, program);
}

void CProgramNode::UnlinkProgram(CProgram* program) {
    SiblingList::Remove(m_firstProgram, m_lastProgram, program);
    program->m_category = nullptr;
}

CProgramNode* CProgramNode::AddCategory() {
    CProgramNode* child = new CProgramNode(m_document);
    AppendChild(child);
    m_document->SetModified();
    return child;
}

CProgram* CProgramNode::AddProgram(uint8_t kind) {
    if (kind != NODE_PROGRAM && kind != NODE_RACK_TIMING) {
        return nullptr;
    }
    CProgram* program = new CProgram(m_document, kind);
    AppendProgram(program);
    m_document->SetModified();
    return program;
}

std::string CProgramNode::GetPath() const {
    std::vector<const CProgramNode*> chain;
    // The walk stops before the root, so the root's name is never part of the path: root → Meat →
    // Beef gives "Meat/Beef".
    for (const CProgramNode* c = this; c != nullptr && c->m_parent != nullptr; c = c->m_parent) {
        chain.push_back(c);
    }
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) {
            path += '/';
        }
        path += (*it)->m_name;
    }
    return path;
}

CProgramNode* CProgramNode::FindCategory(const std::string& name) const {
    for (CProgramNode* child = m_firstChild; child != nullptr; child = child->m_next) {
        if (child->m_name == name) {
            return child;
        }
    }
    return nullptr;
}

CProgram* CProgramNode::FindProgram(const std::string& name) const {
    for (CProgram* program = m_firstProgram; program != nullptr; program = program->GetNext()) {
        if (program->GetName() == name) {
            return program;
        }
    }
    return nullptr;
}

void CProgramNode::DeleteCategories() {
    // The bracket folds the modified marks of all the destructors into one notification at
    // EndUpdate.
    m_document->BeginUpdate();
    while (m_lastChild != nullptr) {
        // Each child's destructor unlinks it, so m_lastChild moves to the previous sibling and the
        // loop ends when the list is empty.
        delete m_lastChild;
    }
    m_document->SetModified();
    m_document->EndUpdate();
}

void CProgramNode::DeletePrograms() {
    m_document->BeginUpdate();
    while (m_lastProgram != nullptr) {
        delete m_lastProgram;
    }
    m_document->SetModified();
    m_document->EndUpdate();
}

void CProgramNode::ClearContents() {
    // The outer bracket nests the two inner ones, so clearing both lists sends at most one
    // notification.
    m_document->BeginUpdate();
    DeleteCategories();
    DeletePrograms();
    m_document->EndUpdate();
}

void CProgramNode::Delete() {
    if (m_parent == nullptr) {
        ClearContents();
        return;
    }
    // The document pointer is copied out because the bracket must still be closed after this
    // category is gone.
    CProgramNodes* document = m_document;
    document->BeginUpdate();
    delete this;
    document->EndUpdate();
}

bool CProgramNode::IsInside(const CProgramNode* ancestor) const {
    for (const CProgramNode* node = this; node != nullptr; node = node->m_parent) {
        if (node == ancestor) {
            return true;
        }
    }
    return false;
}

bool CProgramNode::MoveTo(CProgramNode* target) {
    // target->IsInside(this) also rejects the category itself and every node below it, either of
    // which would turn the tree into a cycle.
    if (target == nullptr || m_parent == nullptr || target == m_parent || target->IsInside(this)) {
        return false;
    }
    CProgramNodes* oldDocument = m_document;
    CProgramNodes* newDocument = target->m_document;
    // Both documents are bracketed, and the same one twice when they match, so the unlink, append
    // and rehoming send at most one notification per document.
    oldDocument->BeginUpdate();
    newDocument->BeginUpdate();
    m_parent->UnlinkChild(this);
    target->AppendChild(this);
    // Within one document no node needs rehoming. Across documents, the whole moved subtree,
    // categories and their programs, is walked with a stack and pointed at the new document.
    if (newDocument != oldDocument) {
        std::vector<CProgramNode*> pending{this};
        while (!pending.empty()) {
            CProgramNode* node = pending.back();
            pending.pop_back();
            node->m_document = newDocument;
            for (CProgram* program = node->m_firstProgram; program != nullptr;
                 program = program->GetNext()) {
                program->Rehome(newDocument);
            }
            for (CProgramNode* child = node->m_firstChild; child != nullptr;
                 child = child->m_next) {
                pending.push_back(child);
            }
        }
    }
    oldDocument->SetModified();
    newDocument->SetModified();
    // The brackets close in the reverse order of opening.
    newDocument->EndUpdate();
    oldDocument->EndUpdate();
    return true;
}

bool CProgramNode::MoveUp() {
    CProgramNode* prev = m_prev;
    if (prev == nullptr || m_parent == nullptr) {
        return false;
    }
    // Removing this category and reinserting it before its former predecessor swaps the two
    // neighbours.
    SiblingList::Remove(m_parent->m_firstChild, m_parent->m_lastChild, this);
    SiblingList::InsertBefore(m_parent->m_firstChild, m_parent->m_lastChild, this, prev);
    m_document->SetModified();
    return true;
}

bool CProgramNode::MoveDown() {
    // Moving down is the next sibling moving up, with the same swap and the same false at the end
    // of the list.
    return m_next != nullptr && m_next->MoveUp();
}

void CProgramNode::CopyFrom(const CProgramNode* source) {
    if (source == nullptr || source == this) {
        return;
    }
    if (IsInside(source) || source->IsInside(this)) {
        // Clearing this category or appending to it would change the source while it is being
        // read; copy from a snapshot of it instead.
        CProgramNodes snapshot;
        // The snapshot's root takes the source's name and contents inside a separate document, so
        // the second copy reads only from the snapshot.
        snapshot.GetRoot()->CopyFrom(source);
        CopyFrom(snapshot.GetRoot());
        return;
    }
    // The name goes through SetName, so an empty source name leaves this category's name
    // unchanged.
    SetName(source->m_name);
    m_document->BeginUpdate();
    ClearContents();
    for (const CProgramNode* child = source->m_firstChild; child != nullptr;
         child = child->m_next) {
        // Each sub-category is copied by a recursive call on a freshly appended empty child.
        AddCategory()->CopyFrom(child);
    }
    for (const CProgram* program = source->m_firstProgram; program != nullptr;
         program = program->GetNext()) {
        AddProgram(NODE_PROGRAM)->CopyFrom(program);
    }
    m_document->EndUpdate();
}

void CProgramNode::SetTick(bool value, bool recursive) {
    m_tick = value;
    // Without recursion, only this category's own tick changes.
    if (!recursive) {
        return;
    }
    std::vector<CProgramNode*> pending{this};
    while (!pending.empty()) {
        CProgramNode* node = pending.back();
        pending.pop_back();
        // This category is pushed first, so its tick is stored again. Each program below receives
        // the value through its own SetTick.
        node->m_tick = value;
        for (CProgram* program = node->m_firstProgram; program != nullptr;
             program = program->GetNext()) {
            program->SetTick(value);
        }
        for (CProgramNode* child = node->m_firstChild; child != nullptr; child = child->m_next) {
            pending.push_back(child);
        }
    }
}
