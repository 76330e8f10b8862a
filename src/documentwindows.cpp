/*
 * Tells the frame's child registry which document window to build for a file by its extension;
 * each entry pairs extensions with a factory that takes the file name and the host.
 */
#include "documentwindows.h"

#include "app/childregistry.h"
#include "editor/programychild.h"
#include "haccp/haccpchild.h"

void RegisterDocumentWindows(TChildRegistry& registry) {
    registry.Register({QStringLiteral(".haccp"), QStringLiteral(".txt")},
                      [](const QString& fileName, TChildHost& host) -> TChildWindow* {
                          return new THaccpChild(fileName, host);
                      });
    registry.Register({QStringLiteral(".pms"), QStringLiteral(".zsp")},
                      [](const QString& fileName, TChildHost& host) -> TChildWindow* {
                          return new TProgramyChild(fileName, host);
                      });
}
