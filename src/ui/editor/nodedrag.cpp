#include "editor/nodedrag.h"

namespace {

// A format of our own, so that the drag is told apart from any other and no drop target of
// another application accepts it.
const QString kNodeDragFormat = QStringLiteral("application/x-zentro-program-nodes");

} // namespace

TNodeDragData::TNodeDragData(QWidget* sourceList, std::vector<CNodeType*> nodes)
    : m_sourceList(sourceList), m_nodes(std::move(nodes)) {
    setData(kNodeDragFormat, QByteArray());
}

const TNodeDragData* TNodeDragData::From(const QMimeData* data) {
    return qobject_cast<const TNodeDragData*>(data);
}
