// haccp pdf: the audit document of a HACCP file's reports as a PDF file, drawn by the same code
// as the application's export, without a display; in English or the language of a language
// file, with dates as the system's locale writes them.

#include "cli/commands.h"
#include "haccp/auditdocument.h"
#include "haccp/haccp.h"
#include "lang/language.h"
#include "util/samefile.h"

#include <QFile>
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

bool NeedsGuiApplication(const QStringList& args) {
    return args.value(0) == QLatin1String("haccp") && args.value(1) == QLatin1String("pdf");
}

namespace {

int Pdf(const QString& path, const QString& out, const QStringList& reportArgs,
        const QString& language) {
    // Report numbers count from 1 at the top of the file.
    std::vector<int> numbers;
    for (const QString& arg : reportArgs) {
        bool ok = false;
        const int number = arg.toInt(&ok);
        if (!ok || number < 1) {
            return UsageError(
                QStringLiteral("'--report' takes a report number from 1, not '%1'").arg(arg),
                QStringLiteral("zentro-cli --help"));
        }
        numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    CHaccp& doc = HaccpDocumentOfThisRun();
    if (!ReadHaccpDocument(path, doc)) {
        return 1;
    }
    const int count = doc.GetReportCount();
    std::vector<const CHaccpReport*> reports;
    if (numbers.empty()) {
        reports = doc.AllReports();
    }
    for (int number : numbers) {
        if (number > count) {
            return UsageError(QStringLiteral("'%1' holds %2 reports; there is no report %3")
                                  .arg(path)
                                  .arg(count)
                                  .arg(number),
                              QStringLiteral("zentro-cli --help"));
        }
        reports.push_back(doc.GetReport(unsigned(number - 1)));
    }

    // The records stay as they are: the PDF never takes the place of the file it shows.
    if (IsSameFile(QFile::encodeName(path).toStdString(), QFile::encodeName(out).toStdString())) {
        PrintError(QStringLiteral("cannot write '%1': it is the HACCP file itself").arg(out));
        return kSaveFailed;
    }
    RegisterBuiltinTexts();
    // A language file that lacks some texts still gives the others.
    const int loaded =
        language.isEmpty() ? LANG_LOADED : LoadLanguage(QFile::encodeName(language).toStdString());
    if (loaded != LANG_LOADED && loaded != LANG_KEYS_MISSING) {
        PrintError(
            QStringLiteral("cannot read the language file '%1': %2")
                .arg(language, QString::fromStdString(CLanguageLoader::Instance().LastError())));
        return 1;
    }
    const THaccpAuditDocument document(AuditSourceOf(doc, path, std::move(reports)));
    std::string reason;
    if (!WriteAuditPdf(document, QFile::encodeName(out).toStdString(), &reason)) {
        PrintError(
            QStringLiteral("cannot write '%1': %2").arg(out, QString::fromStdString(reason)));
        return kSaveFailed;
    }
    return 0;
}

} // namespace

SCliCommand HaccpPdfCommand() {
    return {QStringLiteral("pdf"),
            {QCommandLineOption(QStringLiteral("report"), QString(), QStringLiteral("N")),
             QCommandLineOption(QStringLiteral("language"), QString(), QStringLiteral("FILE"))},
            2,
            QStringLiteral("'haccp pdf' takes a HACCP file and the PDF file to write"),
            [](const SCliArgs& args) {
                return Pdf(args.operands[0], args.operands[1],
                           args.Values(QStringLiteral("report")),
                           args.Values(QStringLiteral("language")).value(0));
            }};
}
