/*
 * Builds a report from its start date, time and program name; the destructor ends each record in
 * place.
 */
#include "haccp/report.h"

#include "haccp/records.h"

CHaccpReport::CHaccpReport(CHaccp* owner, int year, int month, int day, int hour, int minute,
                           int second, std::string_view programName)
    : m_owner(owner), m_hour(hour), m_minute(minute), m_second(second), m_day(day), m_month(month),
      m_year(year), m_programName(programName) {}

CHaccpReport::~CHaccpReport() {
    // An explicit destructor call ends each record without releasing the storage it sits in.
    for (auto it = m_records.rbegin(); it != m_records.rend(); ++it) {
        (*it)->~CHaccpZaznam();
    }
}
