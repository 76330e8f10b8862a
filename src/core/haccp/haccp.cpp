#include "haccp/haccp.h"

#include "haccp/records.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace {

// First block of the record store; later blocks grow geometrically.
constexpr size_t kFirstStoreBlock = 64 * 1024;
// Blocks of at least this size are aligned to it, so that the system can back them with
// huge pages.
constexpr size_t kHugePage = 2 * 1024 * 1024;

} // namespace

void* CHaccp::CRecordBlocks::do_allocate(size_t bytes, size_t alignment) {
    if (bytes < kHugePage) {
        return ::operator new(bytes, std::align_val_t(alignment));
    }
    void* block = ::operator new(bytes, std::align_val_t(kHugePage));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Millions of small records fill these blocks page by page; with huge pages that costs a
    // few hundred page faults instead of tens of thousands. Only a hint: failure is harmless.
    madvise(block, bytes & ~(kHugePage - 1), MADV_HUGEPAGE);
#endif
    return block;
}

void CHaccp::CRecordBlocks::do_deallocate(void* block, size_t bytes, size_t alignment) {
    ::operator delete(block, std::align_val_t(bytes < kHugePage ? alignment : kHugePage));
}

CHaccp::CHaccp() : m_recordStore(kFirstStoreBlock, &m_recordBlocks) {}

CHaccp::~CHaccp() {
    while (!m_reports.empty()) {
        m_reports.pop_back();
    }
}

CHaccpReport* CHaccp::GetReport(unsigned index) const {
    return index < m_reports.size() ? m_reports[index].get() : nullptr;
}

std::vector<const CHaccpReport*> CHaccp::AllReports() const {
    std::vector<const CHaccpReport*> reports;
    reports.reserve(m_reports.size());
    for (const auto& report : m_reports) {
        reports.push_back(report.get());
    }
    return reports;
}

template <class T, class... Args> T* CHaccp::AppendRecord(Args&&... args) {
    if (m_reports.empty()) {
        return nullptr;
    }
    CHaccpReport* report = m_reports.back().get();
    if (m_recordCount % kListChunk == 0) {
        m_recordList.push_back(static_cast<CHaccpZaznam**>(
            m_recordStore.allocate(kListChunk * sizeof(CHaccpZaznam*), alignof(CHaccpZaznam*))));
    }
    void* memory = m_recordStore.allocate(sizeof(T), alignof(T));
    T* record = new (memory) T(report, std::forward<Args>(args)...);
    m_recordList.back()[m_recordCount % kListChunk] = record;
    ++m_recordCount;
    ++report->m_recordCount;
    return record;
}

void CHaccp::OnReportHeader(int year, int month, int day, int hour, int minute, int second,
                            std::string_view programName) {
    m_reports.push_back(
        std::make_unique<CHaccpReport>(this, year, month, day, hour, minute, second, programName));
    m_reports.back()->m_firstRecord = m_recordCount;
}

void CHaccp::OnTemperature(int elapsed, const SHaccpTemperatures& temperatures) {
    AppendRecord<CHaccpZaznam_Teplota>(elapsed, temperatures);
}

void CHaccp::OnDoor(int elapsed, bool open) {
    AppendRecord<CHaccpZaznam_Dvere>(elapsed, open);
}

void CHaccp::OnEnd(int elapsed, uint8_t kind) {
    if (AppendRecord<CHaccpZaznam_Konec>(elapsed, kind) != nullptr) {
        m_reports.back()->m_endKind = kind;
    }
}

void CHaccp::OnSetValues(int elapsed, const SHaccpSetValues& values) {
    // Only the values are kept; a key the line lacked leaves its field at the default.
    auto* record = AppendRecord<CHaccpZaznam_NastaveneHodnoty>(elapsed);
    if (record == nullptr) {
        return;
    }
    record->SetTermination(values.termination);
    record->SetMode(values.mode);
    record->SetHumidity(values.humidity);
    record->SetDuration(values.duration);
    record->SetChamberTemp(values.chamberTemp);
    record->SetCoreTemp(values.coreTemp);
    record->SetFanSpeed(values.fanSpeed);
    record->SetDeltaT(values.deltaT);
    record->SetFlap(values.flap);
    record->SetHalfEnergy(values.halfEnergy);
}

void CHaccp::OnEnergy(float kWh) {
    if (!m_reports.empty()) {
        m_reports.back()->SetEnergy(kWh);
    }
}

void CHaccp::OnVerdaroShare(int percent) {
    if (!m_reports.empty()) {
        m_reports.back()->SetVerdaroShare(percent);
    }
}
