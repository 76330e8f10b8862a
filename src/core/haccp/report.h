#pragma once

// One cooking run of a HACCP file: its start date and time, the program's name, its records
// in file order, and the energy and Verdaro share that close it.

#include <string>
#include <string_view>
#include <vector>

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

    int GetRecordCount() const { return static_cast<int>(m_records.size()); }
    // The record at `index`, or null when the index is not below the count.
    CHaccpZaznam* GetRecord(unsigned index) const {
        return index < m_records.size() ? m_records[index] : nullptr;
    }

    void SetEnergy(float kWh) { m_energy = kWh; }
    void SetVerdaroShare(int percent) { m_verdaroShare = percent; }

    // Appends a record; the report takes over destroying it but not freeing its memory, which
    // belongs to the document's record store.
    void AppendRecord(CHaccpZaznam* record) { m_records.push_back(record); }
    // Gives back the spare capacity of the record list once no record follows.
    void CloseRecords() { m_records.shrink_to_fit(); }

private:
    CHaccp* m_owner;
    int m_hour;
    int m_minute;
    int m_second;
    int m_day;
    int m_month;
    int m_year;
    float m_energy = 0.0f;
    int m_verdaroShare = 0;
    std::vector<CHaccpZaznam*> m_records;
    std::string m_programName;
};
