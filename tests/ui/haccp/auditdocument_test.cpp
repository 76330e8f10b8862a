#include "haccp/auditdocument.h"
#include "haccp/haccp.h"
#include "lang/language.h"
#include "testfiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(AuditDocument, Scratch) {
    const char* out = getenv("ZENTRO_SCRATCH_PDF");
    if (!out)
        GTEST_SKIP();
    RegisterBuiltinTexts();
    CHaccp doc;
    const std::string path = std::string(ZENTRO_SOURCE_DIR) + "/examples/restaurant.haccp";
    doc.ReadFile(path);
    SAuditSource source;
    source.fileName = QString::fromStdString(path);
    for (int i = 0; i < doc.GetReportCount(); ++i)
        source.reports.push_back(doc.GetReport(unsigned(i)));
    source.reportsInFile = doc.GetReportCount();
    source.made = QDateTime::currentDateTime();
    THaccpAuditDocument audit(source);
    std::string reason;
    EXPECT_TRUE(WriteAuditPdf(audit, out, &reason)) << reason;
}

} // namespace
