#include "haccp/report.h"

#include "haccp/haccp.h"
#include "haccp/records.h"

CHaccpReport::CHaccpReport(CHaccp* owner, int year, int month, int day, int hour, int minute,
                           int second, std::string_view programName)
    : m_owner(owner), m_hour(hour), m_minute(minute), m_second(second), m_day(day), m_month(month),
      m_year(year), m_programName(programName) {}

CHaccpReport::~CHaccpReport() {
    for (int i = m_recordCount - 1; i >= 0; --i) {
        m_owner->RecordAt(m_firstRecord + size_t(i))->~CHaccpZaznam();
    }
}

CHaccpZaznam* CHaccpReport::GetRecord(unsigned index) const {
    return index < unsigned(m_recordCount) ? m_owner->RecordAt(m_firstRecord + index) : nullptr;
}
