#pragma once

// The editor clipboard: one for all program editor windows of the process. It holds references
// to categories and programs (not copies) and the window they were cut or copied from; it is not
// the system clipboard. Nodes a window deletes are forgotten, and the window that held them is
// forgotten when it closes, so a paste never meets a node that is gone.

#include <QPointer>
#include <vector>

class CNodeType;
class TProgramyChild;

enum ClipboardMode : int {
    CLIPBOARD_NONE = 0,
    CLIPBOARD_COPY = 1,
    CLIPBOARD_CUT = 2,
};

class TEditorClipboard {
public:
    static TEditorClipboard& Instance();

    // Opens an operation; false while another one is open.
    bool Begin(TProgramyChild* window, int mode);
    // Appends a node while a copy or cut is open.
    void Add(CNodeType* node);
    // Closes the operation; a copy or cut becomes the committed one.
    void End();
    // While an operation is open: empties the nodes and takes the cut marks and the "Paste"
    // item of the committed source window away.
    void Clear();

    int Count() const { return int(m_nodes.size()); }
    CNodeType* Item(int index) const { return m_nodes[size_t(index)]; }
    int Mode() const { return m_mode; }
    TProgramyChild* SourceWindow() const { return m_source; }
    bool IsEmpty() const { return m_nodes.empty(); }

    // Drops the nodes that lie in the subtree of `node` (the node itself included); for a node
    // about to be deleted.
    void Forget(const CNodeType* node);
    // For a window that closes: empties the clipboard when its nodes were cut or copied there,
    // and otherwise drops the nodes that now lie in the window's document.
    void ForgetWindow(const TProgramyChild* window);

private:
    TEditorClipboard() = default;

    std::vector<CNodeType*> m_nodes;
    QPointer<TProgramyChild> m_source;
    int m_mode = CLIPBOARD_NONE;
    QPointer<TProgramyChild> m_pendingSource;
    int m_pendingMode = CLIPBOARD_NONE;
    int m_busy = 0;
};
