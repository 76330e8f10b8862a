#pragma once

// The user guide inside the application: the same Markdown text the printable PDF is made from,
// with its pictures, in a window of its own, and a button that opens the PDF for printing.

#include <QDialog>

class QPushButton;
class QTextBrowser;

class THelpWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the guide (a Markdown file; its pictures are found relative to it).
    THelpWindow(const QString& guideFile, QWidget* parent = nullptr);

    QTextBrowser* Browser() const { return m_browser; }
    QPushButton* PdfButton() const { return m_pdfButton; }
    // Re-reads the title and the button's caption from the catalogue.
    void SetCaptions();

signals:
    // The user asked for the PDF.
    void PdfRequested();

private:
    QTextBrowser* m_browser;
    QPushButton* m_pdfButton;
    QPushButton* m_closeButton;
};
