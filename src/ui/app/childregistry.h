#pragma once

// Which child window opens a file: a factory per lower-case extension (".pms", ".haccp").

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class TChildHost;
class TChildWindow;

// Creates the child window for a file; returns null to open nothing, or throws when the window
// cannot be built (the frame shows the exception).
using TChildFactory = std::function<TChildWindow*(const QString& fileName, TChildHost& host)>;

class TChildRegistry {
public:
    // Makes the factory the one for each extension (with its dot, compared lower-case);
    // replaces an earlier factory of the same extension.
    void Register(const QStringList& extensions, const TChildFactory& factory);

    // The factory for the extension of the lower-cased file name, or an empty function for an
    // extension nobody registered.
    TChildFactory FactoryFor(const QString& fileName) const;

private:
    QHash<QString, TChildFactory> m_factories;
};
