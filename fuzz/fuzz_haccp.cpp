// Reads arbitrary bytes as a HACCP record file into a document, then walks every report and
// record as the viewer does, converting their instants.

#include "haccp/haccp.h"
#include "haccp/instants.h"
#include "haccp/records.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CHaccp doc;
    doc.ReadMemory(reinterpret_cast<const char*>(data), size);
    for (int i = 0; i < doc.GetReportCount(); ++i) {
        const CHaccpReport* report = doc.GetReport(unsigned(i));
        if (report == nullptr || report->GetOwner() != &doc ||
            report->GetProgramName().size() > CHaccpBase::kMaxLine) {
            std::abort();
        }
        int64_t start = 0;
        bool valid = true;
        try {
            start = StartSeconds(report);
        } catch (const EConvertError&) {
            valid = false;
        }
        for (int r = 0; r < report->GetRecordCount(); ++r) {
            const CHaccpZaznam* record = report->GetRecord(unsigned(r));
            if (record == nullptr || record->GetReport() != report) {
                std::abort();
            }
            if (valid && RecordSeconds(record) != start + record->GetTime()) {
                std::abort();
            }
            auto* values = dynamic_cast<const CHaccpZaznam_NastaveneHodnoty*>(record);
            if (values != nullptr && (values->GetTermination() > 8 || values->GetMode() > 3)) {
                std::abort();
            }
            auto* end = dynamic_cast<const CHaccpZaznam_Konec*>(record);
            if (end != nullptr && end->GetEndKind() > 3) {
                std::abort();
            }
        }
        if (report->GetRecord(unsigned(report->GetRecordCount())) != nullptr) {
            std::abort();
        }
    }
    return 0;
}
