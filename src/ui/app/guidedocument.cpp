/*
 * Reads the guide's Markdown into a text document, sets the document's URL to the file, and widens
 * and tidies the tables the Markdown produced.
 */
#include "app/guidedocument.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

bool LoadGuide(QTextDocument& document, const QString& guideFile) {
    QFile guide(guideFile);
    if (!guide.open(QIODevice::ReadOnly)) {
        document.clear();
        return false;
    }
    // The URL is the file's absolute path, so a relative picture such as pic.png resolves inside
    // the guide's folder.
    document.setMetaInformation(QTextDocument::DocumentUrl,
                                QUrl::fromLocalFile(QFileInfo(guide).absoluteFilePath()).toString());
    document.setMarkdown(QString::fromUtf8(guide.readAll()));
    // Tables as wide as the page, with single lines and a little room around the text.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        // Only frames directly under the root are visited, so a table nested inside another keeps
        // its Markdown look.
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(4);
            format.setCellSpacing(0);
            format.setBorderCollapse(true);
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            table->setFormat(format);
        }
    }
    return true;
}
