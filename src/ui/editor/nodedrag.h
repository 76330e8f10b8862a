#pragma once

// The drag of entries of an editor window's category list: onto the same list, onto another
// editor window's list or tree, or onto a tile of a pictogram panel. It carries references
// inside the process (the list the drag started in and the nodes of its dragged entries),
// never the data itself, so the drop works on the live nodes of the source document; other
// applications see nothing they could take.

#include <QMimeData>
#include <QPointer>
#include <QWidget>
#include <vector>

class CNodeType;

class TNodeDragData : public QMimeData {
    Q_OBJECT
public:
    // sourceList: the category list the drag started in; nodes: its dragged entries' nodes in
    // list order (the drag's own rules decide which entries may be dragged).
    TNodeDragData(QWidget* sourceList, std::vector<CNodeType*> nodes);

    // The drag data of a drag that an editor list of this process started, or null for any
    // other drag (files from a file manager, text, another application's data).
    static const TNodeDragData* From(const QMimeData* data);

    // The list the drag started in; null once that list is gone.
    QWidget* SourceList() const { return m_sourceList; }
    const std::vector<CNodeType*>& Nodes() const { return m_nodes; }

private:
    QPointer<QWidget> m_sourceList;
    std::vector<CNodeType*> m_nodes;
};
