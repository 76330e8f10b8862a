#include "app/childregistry.h"

#include <QFileInfo>

void TChildRegistry::Register(const QStringList& extensions, const TChildFactory& factory) {
    for (const QString& extension : extensions)
        m_factories.insert(extension.toLower(), factory);
}

TChildFactory TChildRegistry::FactoryFor(const QString& fileName) const {
    // The extension is everything from the last dot of the file-name part: "menu.PMS" gives
    // ".pms", a name without a dot gives none.
    const QString name = QFileInfo(fileName.toLower()).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return {};
    return m_factories.value(name.mid(dot));
}
