/*
 * Builds the help dialog: a text browser loaded with the guide, a Close button, and a PDF button
 * that only emits PdfRequested, leaving the PDF to whoever connects. SetCaptions fills in the
 * texts and can be called again after a language change; the window is sized against the screen.
 */
#include "app/helpwindow.h"

#include "app/guidedocument.h"
#include "app/mainformtext.h"
#include "widgets/uitext.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

THelpWindow::THelpWindow(const QString& guideFile, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpText"));
    m_browser->setOpenExternalLinks(true);
    // Relative pictures resolve against the guide's folder.
    m_browser->setSearchPaths({QFileInfo(guideFile).absolutePath()});
    // A guide that cannot be read leaves the browser empty; the window still opens.
    LoadGuide(*m_browser->document(), guideFile);
    // The guide opens at its start, wherever loading it left the text cursor.
    m_browser->moveCursor(QTextCursor::Start);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    m_closeButton = buttons->button(QDialogButtonBox::Close);
    m_pdfButton = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    m_pdfButton->setObjectName(QStringLiteral("helpPdfButton"));
    // With auto-default off, the button does not become the dialog's default when it takes the
    // focus.
    m_pdfButton->setAutoDefault(false);
    connect(m_pdfButton, &QPushButton::clicked, this, &THelpWindow::PdfRequested);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);
    SetCaptions();

    // Wide enough for the guide's tables, never larger than the screen.
    QSize size(860, 720);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // For a 1280×800 available area the bound is 1152×720, so 860×720 fits; on an 800×600
        // screen the window shrinks to 720×540.
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    }
    resize(size);
    m_browser->setFocus();
}

void THelpWindow::SetCaptions() {
    setWindowTitle(UiText(kTextHelp));
    m_pdfButton->setText(UiText(kTextOpenPdfForPrinting));
    m_closeButton->setText(UiText(kTextClose));
}
