#pragma once

// The audit document of HACCP reports, for a PDF file or a printer. A title page names the
// file, the period its reports cover, how many of them the document holds and when it was
// made, lists the reports with the page each starts on and explains the colours and pictures.
// Then every report gets pages of its own: its header (start, program, energy, Verdaro share,
// cooking time), its graph drawn as vectors, and its records as a table whose column captions
// repeat on every page. Each page carries the file name and "Page n of m".
//
// The pages are laid out first, in a pass that only measures texts and counts rows, and then
// painted one after the other: a document of many thousand pages holds no more than the page
// being painted (and the layout's few numbers per report).

#include <QDateTime>
#include <QFont>
#include <QLocale>
#include <QPageSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

class CHaccp;
class CHaccpReport;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QRectF;

struct SAuditSource {
    QString fileName;                         // the HACCP file, as the title page names it
    std::vector<const CHaccpReport*> reports; // the reports to show, in file order
    int reportsInFile = 0;                    // how many reports the file holds
    QDateTime made;                           // when the document was made
    QLocale locale;                           // dates and times are written in its formats
};

// The source of a document made now of these reports of `document` (in file order), with the
// dates written as the system's locale writes them.
SAuditSource AuditSourceOf(const CHaccp& document, const QString& fileName,
                           std::vector<const CHaccpReport*> reports);

class THaccpAuditDocument {
public:
    // Length unit of the layout: 108 per inch, one and a half per point, so that the measures
    // of the HACCP window's record rows (22 high, pictures of 20) read well on paper.
    static constexpr int kUnitsPerInch = 108;

    explicit THaccpAuditDocument(SAuditSource source);

    // Called after each page painted with the number of pages done and the number of pages in
    // all; returning false stops the painting.
    using Progress = std::function<bool(int done, int total)>;

    // Lays the document out for the device's page and paints its pages from `firstPage` to
    // `lastPage` (counted from 1; 0 for the last page of the document) on it, starting on the
    // device's current page. False when `progress` stopped it or the device refused a page.
    bool Paint(QPagedPaintDevice& device, const Progress& progress = {}, int firstPage = 1,
               int lastPage = 0) const;

    // The layout for a page of width x height units: the number of pages, and the page each
    // report starts on (1 for the first page).
    struct SLayout {
        int pageCount = 0;
        int contentsPages = 0;
        std::vector<int> reportFirstPage;
    };
    SLayout Layout(double width, double height) const;

    const SAuditSource& Source() const { return m_source; }

private:
    struct SPage;
    class TPainter;

    SAuditSource m_source;
};

// Makes a PDF writer ready for the document: the paper of the locale, margins of 15 mm, the
// title and the creator.
void SetUpAuditPdf(QPdfWriter& writer, const QString& title);

// Writes the document as a PDF file at `path`, crash-safely: into a temporary file in the same
// folder that then replaces the file. False when it could not be written (`reason` says why)
// or when `progress` stopped it; an existing file is then left as it was.
bool WriteAuditPdf(const THaccpAuditDocument& document, const std::string& path,
                   std::string* reason = nullptr,
                   const THaccpAuditDocument::Progress& progress = {});
