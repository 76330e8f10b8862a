// Build tool: turns the user guide (Markdown) into the PDF shipped as Help/Help.pdf.
// Usage: zentro-helppdf GUIDE.md OUTPUT.pdf

#include "app/guidedocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zentro-helppdf GUIDE.md OUTPUT.pdf\n");
        return 2;
    }
    // Fonts need a platform; the build has no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString output = QFile::decodeName(argv[2]);
    QDir().mkpath(QFileInfo(output).absolutePath());

    QTextDocument document;
    document.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    if (!LoadGuide(document, QFile::decodeName(argv[1]))) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }

    QPdfWriter writer(output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Laying out at the resolution the fonts are measured in keeps the text as wide as the
    // page.
    writer.setResolution(96);
    writer.setTitle(QStringLiteral("Zentro Combi SW"));
    writer.setCreator(QStringLiteral("Zentro Combi SW"));
    document.setPageSize(QSizeF(writer.width(), writer.height()));
    document.print(&writer);
    return QFileInfo(output).size() > 0 ? 0 : 1;
}
