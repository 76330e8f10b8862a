// The HACCP window's export and print commands: the audit document as a PDF file, on a printer
// or in a print preview, and the records as CSV.

#include "haccp/auditdocument.h"
#include "haccp/haccp.h"
#include "haccp/haccpchild.h"
#include "haccp/haccpcsv.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccplistview.h"
#include "haccp/haccpreportview.h"
#include "haccp/haccptext.h"
#include "haccp/papersize.h"
#include "util/atomicfile.h"
#include "util/samefile.h"
#include "widgets/busycursor.h"
#include "widgets/uitext.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <algorithm>
#include <unordered_map>

namespace {

// A progress window for painting many pages: it shows itself when the work takes a moment,
// keeps the other windows from input meanwhile, and its Cancel button stops the painting.
class TPageProgress {
public:
    // ApplicationModal blocks input to every other window while pages are painted, and the dialog
    // appears only if the work is still running after 500 ms. With auto-reset and auto-close off,
    // reaching the maximum neither resets nor hides the dialog. It closes when the object goes out
    // of scope at the end of the caller.
    explicit TPageProgress(QWidget* parent) : m_dialog(parent) {
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoReset(false);
        m_dialog.setAutoClose(false);
        m_dialog.setLabelText(UiText(kTextAuditTitle));
    }
    // The returned callable refers to this object, so it must not be called after the
    // TPageProgress is destroyed. The maximum is updated whenever the total changes, so the total
    // need not be known up front. The callable returns false after Cancel is pressed, and the
    // painter treats that as a request to stop.
    THaccpAuditDocument::Progress Callback() {
        return [this](int done, int total) {
            if (m_dialog.maximum() != total)
                m_dialog.setMaximum(total);
            m_dialog.setValue(done);
            return !m_dialog.wasCanceled();
        };
    }

private:
    QProgressDialog m_dialog;
};

// The printer's paper starts as the locale's, with the margins of the PDF.
void SetUpPrinter(QPrinter& printer) {
    // The margins are given as left, top, right and bottom, so the bottom margin is 12 mm and the
    // other three are 15 mm.
    printer.setPageSize(LocalePageSize());
    printer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    printer.setDocName(UiText(kTextAuditTitle));
}

} // namespace

// Each action is owned by this window and added to it, so its shortcut works there. The actions
// are appended to m_fileActions in the order PDF, preview, print, CSV, which is also the order of
// the context menu. Only Print gets a shortcut.
void THaccpChild::BuildFileActions() {
    const auto add = [this](const char* name, void (THaccpChild::*command)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        // The shortcuts work while the window or one of its lists has the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, command);
        addAction(action);
        m_fileActions.append(action);
        return action;
    };
    add("actionExportPdf", &THaccpChild::ExportPdf);
    add("actionPrintPreview", &THaccpChild::PrintPreview);
    add("actionPrint", &THaccpChild::Print)->setShortcut(QKeySequence::Print);
    add("actionExportCsv", &THaccpChild::ExportCsv);

    // The same commands in the context menu of the report list, the record list and the graph.
    const auto offer = [this](QWidget* widget, QWidget* area) {
        widget->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(widget, &QWidget::customContextMenuRequested, this, [this, area](QPoint at) {
            QMenu::exec(m_fileActions, area->mapToGlobal(at), nullptr, this);
        });
    };
    offer(m_lvHaccp, m_lvHaccp->viewport());
    offer(m_lvHaccpReport, m_lvHaccpReport->viewport());
    offer(m_graf, m_graf);
}

// Every command opens a dialog before doing anything, so each text ends in "...".
void THaccpChild::ApplyFileActionTexts() {
    const QString more = QStringLiteral("...");
    ExportPdfAction()->setText(UiText(kTextExportPdf) + more);
    PrintPreviewAction()->setText(UiText(kTextPrintPreview) + more);
    PrintAction()->setText(UiText(kTextPrint) + more);
    ExportCsvAction()->setText(UiText(kTextExportCsv) + more);
}

// With no rows selected, every report is used. Otherwise the selected rows are sorted by each
// report's index in the file and duplicates are removed. Rows the model maps to no report are
// skipped. For example, if a date-sorted list has file reports 7 and 3 selected, this returns 3,
// then 7.
std::vector<const CHaccpReport*> THaccpChild::ChosenReports() const {
    std::vector<const CHaccpReport*> reports;
    const int count = m_document->GetReportCount();
    const QModelIndexList rows = m_lvHaccp->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return m_document->AllReports();
    // File order, whatever order the list shows them in.
    std::unordered_map<const CHaccpReport*, int> position;
    for (int i = 0; i < count; ++i)
        position.emplace(m_document->GetReport(unsigned(i)), i);
    for (const QModelIndex& row : rows) {
        if (const CHaccpReport* report = m_reportModel->Report(row.row()))
            reports.push_back(report);
    }
    std::sort(reports.begin(), reports.end(), [&](const CHaccpReport* a, const CHaccpReport* b) {
        return position[a] < position[b];
    });
    reports.erase(std::unique(reports.begin(), reports.end()), reports.end());
    return reports;
}

// Returns true, and sets the reason if one is asked for, when `path` names the same file as the
// open HACCP file. This way an export can never overwrite the data it reads. `reason` may be null.
bool THaccpChild::RefuseOwnFile(const QString& path, QString* reason) const {
    if (!IsSameFile(QFile::encodeName(FileName()).toStdString(),
                    QFile::encodeName(path).toStdString()))
        return false;
    if (reason)
        *reason = QStringLiteral("it is the HACCP file itself");
    return true;
}

// The own-file check runs before the audit document is built. The writer's message is copied into
// `reason` even on success, so it may be empty. ExportPdf reads an empty reason on failure as a
// cancelled export.
bool THaccpChild::WritePdf(const QString& path, QString* reason) {
    if (RefuseOwnFile(path, reason))
        return false;
    const THaccpAuditDocument document(AuditSourceOf(*m_document, FileName(), ChosenReports()));
    TPageProgress progress(this);
    std::string why;
    const bool written =
        WriteAuditPdf(document, QFile::encodeName(path).toStdString(), &why, progress.Callback());
    if (reason)
        *reason = QString::fromStdString(why);
    return written;
}

// The CSV text is written through WriteFileAtomically. Each chunk counts as written only if fwrite
// takes all of its bytes, and a short write makes the writer report failure. The busy cursor stays
// until the function returns.
bool THaccpChild::WriteCsv(const QString& path, QString* reason) {
    if (RefuseOwnFile(path, reason))
        return false;
    const std::vector<const CHaccpReport*> reports = ChosenReports();
    TBusyCursor busy;
    std::string why;
    const bool written = WriteFileAtomically(
        QFile::encodeName(path).toStdString(),
        [&](FILE* file) {
            return WriteHaccpCsv(reports, [file](std::string_view text) {
                return std::fwrite(text.data(), 1, text.size(), file) == text.size();
            });
        },
        &why);
    if (reason)
        *reason = QString::fromStdString(why);
    return written;
}

// The document is built anew from the current selection each time this runs. The result of Paint
// is returned, but neither caller uses it.
bool THaccpChild::PrintOn(QPrinter& printer) {
    const THaccpAuditDocument document(AuditSourceOf(*m_document, FileName(), ChosenReports()));
    TPageProgress progress(this);
    const THaccpAuditDocument::Progress shown = progress.Callback();
    // A cancelled print run is dropped, not sent to the printer with the pages painted so far.
    const auto aborting = [&](int done, int total) {
        if (shown(done, total))
            return true;
        printer.abort();
        return false;
    };
    // fromPage() is 0 when the user chose no range, so painting then starts at page 1.
    return document.Paint(printer, aborting, std::max(1, printer.fromPage()), printer.toPage());
}

// The dialog opens in the HACCP file's folder, with that file's complete base name and the new
// extension; for example, "oven.log.haccp" becomes "oven.log.pdf". The default suffix is added
// when the typed name has none. An empty string means the user cancelled.
QString THaccpChild::AskExportFile(int filterText, const QString& extension) {
    const QFileInfo haccp(FileName());
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    dialog.setNameFilter(UiText(filterText) + QStringLiteral(" (*.") + extension +
                         QLatin1Char(')'));
    dialog.setDirectory(haccp.absolutePath());
    dialog.selectFile(haccp.completeBaseName() + QLatin1Char('.') + extension);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void THaccpChild::ShowWriteError(const QString& path, const QString& reason) {
    QMessageBox::critical(this, QApplication::applicationName(),
                          UiText(kTextCannotWrite).arg(QDir::toNativeSeparators(path), reason));
}

void THaccpChild::ExportPdf() {
    const QString path = AskExportFile(kTextPdfFiles, QStringLiteral("pdf"));
    QString reason;
    // A cancelled export gives no reason and needs no message.
    if (!path.isEmpty() && !WritePdf(path, &reason) && !reason.isEmpty())
        ShowWriteError(path, reason);
}

void THaccpChild::ExportCsv() {
    const QString path = AskExportFile(kTextCsvFiles, QStringLiteral("csv"));
    QString reason;
    if (!path.isEmpty() && !WriteCsv(path, &reason))
        ShowWriteError(path, reason);
}

// Selection and current-page printing are turned off because the audit document has neither. A
// page range can still be chosen, and PrintOn reads it from the printer.
void THaccpChild::Print() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() == QDialog::Accepted)
        PrintOn(printer);
}

// The preview emits paintRequested each time it needs its pages, for example after a page setup
// change. Each emission rebuilds and repaints the document onto the preview's printer.
void THaccpChild::PrintPreview() {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPrinter(printer);
    QPrintPreviewDialog preview(&printer, this);
    preview.setWindowTitle(UiText(kTextPrintPreview));
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { PrintOn(*target); });
    preview.exec();
}
