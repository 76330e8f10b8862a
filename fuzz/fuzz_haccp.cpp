// Reads arbitrary bytes as a HACCP record file into a document, then walks every report and
// record as the viewer does, converting their instants. Every line that the quick road for
// temperature lines takes must also give the same record by the general rules.

#include "haccp/haccp.h"
#include "haccp/instants.h"
#include "haccp/recordline.h"
#include "haccp/records.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void CheckQuickRoad(std::string_view line) {
    int quickElapsed = 0;
    SHaccpTemperatures quick;
    if (!ReadUsualTemperatureLine(line, quickElapsed, quick)) {
        return;
    }
    int h = 0, m = 0, s = 0;
    std::string_view text;
    SHaccpTemperatures general;
    if (ScanHaccpClock(line.data(), line.data() + line.size(), h, m, s) != 3 ||
        !HaccpRecordText(line, text) || !ReadHaccpTemperatures(text, general) ||
        HaccpClockSeconds(h, m, s) != quickElapsed) {
        std::abort();
    }
    for (int k = 0; k < 3; ++k) {
        if (quick.valid[k] != general.valid[k] || quick.error[k] != general.error[k] ||
            std::memcmp(&quick.value[k], &general.value[k], sizeof(float)) != 0) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    while (!rest.empty()) {
        const size_t lf = rest.find('\n');
        const std::string_view piece = rest.substr(0, lf);
        CheckQuickRoad(piece.substr(0, piece.find('\r')));
        rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    }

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
        // Every report has a place on the time line within the calendar's years 1 to 9999, the
        // same as its start when that is possible.
        constexpr int64_t kFirst = -693593 * int64_t{86400};
        constexpr int64_t kLast = 2958465 * int64_t{86400} + 86399;
        const int64_t placed = PlacedStartSeconds(report);
        if (HasValidStart(report) != valid || (valid && placed != start) || placed < kFirst ||
            placed > kLast) {
            std::abort();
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
            // A temperature that is not valid reads as 0; only such a value is an error.
            auto* t = dynamic_cast<const CHaccpZaznam_Teplota*>(record);
            if (t != nullptr && ((!t->IsOvenValid() && t->GetOvenTemp() != 0.0f) ||
                                 (!t->IsCore1Valid() && t->GetCore1Temp() != 0.0f) ||
                                 (!t->IsCore2Valid() && t->GetCore2Temp() != 0.0f) ||
                                 (t->IsOvenValid() && t->IsOvenError()) ||
                                 (t->IsCore1Valid() && t->IsCore1Error()) ||
                                 (t->IsCore2Valid() && t->IsCore2Error()))) {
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
