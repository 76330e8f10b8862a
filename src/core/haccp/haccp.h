#pragma once

// The HACCP document: the reports of one file, in file order, each with its records. It is
// filled by the reader's operations (ReadFile) and never written back.

#include "haccp/haccpbase.h"
#include "haccp/report.h"

#include <memory>
#include <memory_resource>
#include <vector>

class CHaccp : public CHaccpBase {
public:
    CHaccp();
    // Destroys the reports, last first.
    ~CHaccp() override;

    int GetReportCount() const { return static_cast<int>(m_reports.size()); }
    // The report at `index`, or null when the index is not below the count.
    CHaccpReport* GetReport(unsigned index) const;
    // Every report, in file order.
    std::vector<const CHaccpReport*> AllReports() const;

protected:
    void OnReportHeader(int year, int month, int day, int hour, int minute, int second,
                        std::string_view programName) override;
    void OnTemperature(int elapsed, const SHaccpTemperatures& temperatures) override;
    void OnDoor(int elapsed, bool open) override;
    void OnEnd(int elapsed, uint8_t kind) override;
    void OnSetValues(int elapsed, const SHaccpSetValues& values) override;
    void OnEnergy(float kWh) override;
    void OnVerdaroShare(int percent) override;

private:
    friend class CHaccpReport;

    // Records in the list are kept in chunks of this many.
    static constexpr size_t kListChunk = size_t(1) << 15;

    // The record at `index` of the list of all reports' records.
    CHaccpZaznam* RecordAt(size_t index) const {
        return m_recordList[index / kListChunk][index % kListChunk];
    }

    // Builds a record of class T in the record store and appends it to the last report.
    template <class T, class... Args> T* AppendRecord(Args&&... args);

    // Where the record store takes its blocks from (see haccp.cpp).
    class CRecordBlocks : public std::pmr::memory_resource {
    private:
        void* do_allocate(size_t bytes, size_t alignment) override;
        void do_deallocate(void* block, size_t bytes, size_t alignment) override;
        bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
            return this == &other;
        }
    };

    // Records are allocated one after another from large blocks and freed together with the
    // document; a file of millions of records then costs no allocator bookkeeping per record.
    // Declared before the reports, which destroy the records, so that it outlives them.
    CRecordBlocks m_recordBlocks;
    std::pmr::monotonic_buffer_resource m_recordStore;
    // The records of all reports in file order, in chunks taken from the record store: the
    // list grows without copying, and a report is a range of it.
    std::vector<CHaccpZaznam**> m_recordList;
    size_t m_recordCount = 0;
    std::vector<std::unique_ptr<CHaccpReport>> m_reports;
};
