/*
 * Keeps the process-wide editor clipboard as a function-local singleton. A cut or copy runs as
 * Begin, then Add for each node, then End. Begin records the window and mode as pending and
 * refuses while an operation is open; Add collects nodes; End commits the pending window and mode
 * unless the mode is none. Forget and ForgetWindow drop held nodes, by subtree or by document.
 */
#include "editor/editorclipboard.h"

#include "editor/categorylist.h"
#include "editor/programychild.h"
#include "model/category.h"
#include "model/programs.h"
#include "model/program.h"

#include <algorithm>

TEditorClipboard& TEditorClipboard::Instance() {
    static TEditorClipboard clipboard;
    return clipboard;
}

bool TEditorClipboard::Begin(TProgramyChild* window, int mode) {
    // m_busy counts open operations; a nonzero count makes Begin refuse, so operations never nest.
    if (m_busy != 0) {
        return false;
    }
    m_pendingSource = window;
    m_pendingMode = mode;
    ++m_busy;
    return true;
}

void TEditorClipboard::Add(CNodeType* node) {
    // Nodes are ignored outside an operation, in a none-mode operation, and when null.
    if (m_busy > 0 && m_pendingMode != CLIPBOARD_NONE && node != nullptr) {
        m_nodes.push_back(node);
    }
}

void TEditorClipboard::End() {
    // Only the End that brings m_busy back to zero commits. A none-mode operation leaves the
    // committed source and mode as they were.
    if (m_busy > 0 && --m_busy == 0 && m_pendingMode != CLIPBOARD_NONE) {
        m_source = m_pendingSource;
        m_mode = m_pendingMode;
    }
}

void TEditorClipboard::Clear() {
    // m_source is a QPointer, so it is null again once the committed window has been destroyed.
    if (m_busy == 0 || m_source == nullptr) {
        return;
    }
    m_nodes.clear();
    m_source->ClipboardCleared();
}

namespace {

// Walks up the categories above node; true when node is the ancestor itself or lies anywhere below
// it.
bool Inside(const CNodeType* node, const CNodeType* ancestor) {
    if (node == ancestor) {
        return true;
    }
    for (const CProgramNode* category = ParentCategory(node); category != nullptr;
         category = category->GetParent()) {
        if (category == ancestor) {
            return true;
        }
    }
    return false;
}

const CProgramNodes* DocumentOf(const CNodeType* node) {
    return node->GetKind() == NODE_CATEGORY ? static_cast<const CProgramNode*>(node)->GetDocument()
                                            : static_cast<const CProgram*>(node)->GetDocument();
}

} // namespace

void TEditorClipboard::Forget(const CNodeType* node) {
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [node](const CNodeType* held) { return Inside(held, node); }),
                  m_nodes.end());
}

void TEditorClipboard::ForgetWindow(const TProgramyChild* window) {
    // Both the closing source window and a missing source reset everything: nodes, source and
    // mode.
    if (m_source == window || m_source == nullptr) {
        m_nodes.clear();
        m_source = nullptr;
        m_mode = CLIPBOARD_NONE;
        return;
    }
    // Nodes dragged into the closing window's document since they were cut or copied.
    const CProgramNodes* document = window->Document();
    // The nodes are compared by the document they now belong to, not by the window they came from.
    m_nodes.erase(std::remove_if(m_nodes.begin(), m_nodes.end(),
                                 [document](const CNodeType* held) {
                                     return DocumentOf(held) == document;
                                 }),
                  m_nodes.end());
}
