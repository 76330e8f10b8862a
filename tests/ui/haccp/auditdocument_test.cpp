// The audit document of HACCP reports, checked in the PDF it writes: pdftotext gives back the
// words on each page, so a test sees what a reader of the PDF sees.

#include "haccp/auditdocument.h"
#include "haccp/haccp.h"
#include "haccp/papersize.h"
#include "haccpsample.h"
#include "lang/language.h"
#include "pdftext.h"
#include "testfiles.h"

#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The text of a PDF, pages separated by form feeds; empty when it cannot be read.
QString PdfQText(const std::string& pdf, bool layout = false) {
    // Ligatures such as "fi" come back as one character.
    return QString::fromStdString(PdfText(pdf, layout)).normalized(QString::NormalizationForm_KC);
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A report of `records` temperature records 10 s apart, each with a time of its own.
std::string LongReport(const std::string& program, int records) {
    std::string text = "HACCP data report\nDate:Oct 07 2025\nTime:09:14:50\nProgram name:" +
                       program + "\n0:00:00  Termination by=time Mode=combi Humidity=40% "
                                 "Chamber temp=160\xC2\xB0" "C Time=2:00:00 Fan speed=4 "
                                 "Flap=yes E/2=yes\n";
    for (int i = 1; i <= records; ++i) {
        const int t = i * 10;
        char line[96];
        std::snprintf(line, sizeof line, "%d:%02d:%02d  %d.5\xC2\xB0" "C %d.0\xC2\xB0" "C\n",
                      t / 3600, t / 60 % 60, t % 60, 100 + i % 50, 20 + i % 40);
        text += line;
    }
    return text + "Energy consumption:7.5kWh\nCooking in Verdaro:12%\n";
}

class AuditDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLanguageLoader::Instance().Reset();
        RegisterBuiltinTexts();
    }
    void TearDown() override { CLanguageLoader::Instance().Reset(); }

    // Reads the text as a HACCP file and makes the document of all its reports.
    SAuditSource Source(const std::string& fileText) {
        const std::string path = m_dir.file("oven.haccp");
        WriteText(path, fileText);
        m_document = std::make_unique<CHaccp>();
        m_document->ReadFile(path);
        SAuditSource source;
        source.fileName = Q(path);
        for (int i = 0; i < m_document->GetReportCount(); ++i)
            source.reports.push_back(m_document->GetReport(unsigned(i)));
        source.reportsInFile = m_document->GetReportCount();
        source.made = QDateTime(QDate(2026, 1, 15), QTime(8, 30));
        source.locale = QLocale(QLocale::English, QLocale::UnitedKingdom);
        return source;
    }

    TempDir m_dir;
    std::unique_ptr<CHaccp> m_document;
};

TEST_F(AuditDocumentTest, EveryRecordIsOnOnePageAndThePagesAreNumberedAndListed) {
    const std::string longName =
        "Beef brisket overnight with a long name that cannot fit on one line of the contents "
        "nor of the report header, so that it has to wrap; Rinderbrust über Nacht, "
        "hovězí hrudí přes noc, poitrine de bœuf toute la nuit, end of name";
    const std::string file = kTwoHaccpReports + LongReport(longName, 260);
    const SAuditSource source = Source(file);
    ASSERT_EQ(source.reports.size(), 3u);
    const THaccpAuditDocument document(source);
    const std::string pdf = m_dir.file("audit.pdf");
    std::string reason;
    int painted = 0;
    ASSERT_TRUE(WriteAuditPdf(document, pdf, &reason, [&](int done, int total) {
        painted = done;
        return done <= total;
    })) << reason;

    const QString text = PdfQText(pdf);
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GT(pages.size(), 4);
    EXPECT_EQ(painted, pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())))
            << "page " << i + 1;
    }

    // The title page: the file, the period and the count; the contents with each report's
    // first page.
    const QString title = pages[0];
    EXPECT_TRUE(title.contains(QStringLiteral("HACCP records")));
    EXPECT_TRUE(title.contains(source.fileName));
    EXPECT_TRUE(title.contains(QStringLiteral("14/03/2009 11:02:40 \u2013 07/10/2025 9:58:10")))
        << title.toStdString();
    for (const char* program : {"Roast pork", "Bread"})
        EXPECT_TRUE(title.contains(QString::fromUtf8(program))) << program;
    for (const QString& word : Q(longName).split(QLatin1Char(' ')))
        EXPECT_TRUE(title.contains(word)) << word.toStdString();

    // The long report's record rows, each once: none lost at a page break, none repeated. A
    // row is its time followed by its oven temperature on one line (the graph's time labels
    // have no temperature beside them).
    const QString lines = PdfQText(pdf, true);
    for (int i = 1; i <= 260; ++i) {
        const int t = i * 10;
        const QString time = QString::asprintf("%d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
        const QRegularExpression row(QStringLiteral("(^|\\s)") + QRegularExpression::escape(time) +
                                     QStringLiteral(" +%1\\.5\u00B0C").arg(100 + i % 50));
        EXPECT_EQ(lines.count(row), 1) << time.toStdString();
    }
}

TEST_F(AuditDocumentTest, AStoppedOrFailedExportLeavesTheOldFileAsItWas) {
    const THaccpAuditDocument document(Source(kTwoHaccpReports));
    const std::string pdf = m_dir.file("audit.pdf");
    WriteText(pdf, "the audit of last week");
    std::string reason;
    EXPECT_FALSE(WriteAuditPdf(document, pdf, &reason, [](int done, int) { return done < 2; }));
    EXPECT_EQ(ReadText(pdf), "the audit of last week");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"audit.pdf", "oven.haccp"}));

    for (const std::string& target : {m_dir.file("missing/audit.pdf"), m_dir.path().string()}) {
        reason.clear();
        EXPECT_FALSE(WriteAuditPdf(document, target, &reason)) << target;
        EXPECT_FALSE(reason.empty()) << target;
    }
    ASSERT_TRUE(WriteAuditPdf(document, pdf, &reason)) << reason;
    EXPECT_EQ(ReadText(pdf).substr(0, 5), "%PDF-");
}

TEST(PaperSizeTest, TheLocalesPaperIsTheStandardPageOfItsSizeAndA4Otherwise) {
    struct Case {
        int width, height;
        QPageSize::PageSizeId page;
    } cases[] = {
        {210, 297, QPageSize::A4},     {216, 279, QPageSize::Letter}, {279, 216, QPageSize::Letter},
        {216, 356, QPageSize::Legal},  {0, 0, QPageSize::A4},         {-1, 297, QPageSize::A4},
        {100, 100, QPageSize::A4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PageSizeForPaper(c.width, c.height).id(), c.page) << c.width << "x" << c.height;
}

} // namespace
