#pragma once

// One cooking run of a HACCP file: its start date and time, the program's name, its records
// in file order, and the energy and Verdaro share that close it.

#include <cstddef>
#include <string>
#include <string_view>

class CHaccp;
class CHaccpZaznam;

class CHaccpReport {
public:
    CHaccpReport(CHaccp* owner, int year, int month, int day, int hour, int minute, int second,
                 std::string_view programName);
    // Destroys the records, last first.
    ~CHaccpReport();

    CHaccpReport(const CHaccpReport&) = delete;
    CHaccpReport& operator=(const CHaccpReport&) = delete;

    CHaccp* GetOwner() const { return m_owner; }
    int GetHour() const { return m_hour; }
    int GetMinute() const { return m_minute; }
    int GetSecond() const { return m_second; }
    int GetDay() const { return m_day; }
    int GetMonth() const { return m_month; } // 1..12
    int GetYear() const { return m_year; }
    float GetEnergy() const { return m_energy; }           // kWh; 0 until the file gives it
    int GetVerdaroShare() const { return m_verdaroShare; } // per cent; 0 until the file gives it
    // UTF-8 as read from the file.
    const std::string& GetProgramName() const { return m_programName; }

    // The kind of the report's last end record (0 "Stopped", 1 "Finished", 2 "Stopped by user",
    // 3 "Stopped by error"), or -1 when it has none: a run cut off before its end was written.
    int GetEndKind() const { return m_endKind; }

    int GetRecordCount() const { return m_recordCount; }
    // The record at `index`, or null when the index is not below the count.
    CHaccpZaznam* GetRecord(unsigned index) const;

    void SetEnergy(float kWh) { m_energy = kWh; }
    void SetVerdaroShare(int percent) { m_verdaroShare = percent; }

private:
    // The document adds the records: it keeps those of all reports in one list, each report's
    // records one after another from m_firstRecord. The report destroys its records; their
    // memory belongs to the document's record store.
    friend class CHaccp;

    CHaccp* m_owner;
    int m_hour;
    int m_minute;
    int m_second;
    int m_day;
    int m_month;
    int m_year;
    float m_energy = 0.0f;
    int m_verdaroShare = 0;
    size_t m_firstRecord = 0;
    int m_recordCount = 0;
    int m_endKind = -1;
    std::string m_programName;
};
