#include "haccp/instants.h"

#include "haccp/records.h"
#include "haccp/report.h"

#include <algorithm>
#include <chrono>
#include <optional>

namespace {

// The day count of a calendar date, counted from 30 December 1899; nothing for a date that
// is not in the calendar.
std::optional<int64_t> DayNumber(int year, int month, int day) {
    using namespace std::chrono;
    // The date services take 16-bit unsigned values: larger ones wrap, negative ones fail.
    const auto y = static_cast<uint16_t>(year);
    const auto m = static_cast<uint16_t>(month);
    const auto d = static_cast<uint16_t>(day);
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > 31) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (!date.ok()) {
        return std::nullopt;
    }
    constexpr sys_days kEpoch = 1899y / December / 30;
    return (sys_days{date} - kEpoch).count();
}

// Seconds of a time of day; nothing for one that is not on the clock.
std::optional<int64_t> TimeOfDay(int hour, int minute, int second) {
    const auto h = static_cast<uint16_t>(hour);
    const auto m = static_cast<uint16_t>(minute);
    const auto s = static_cast<uint16_t>(second);
    if (h > 23 || m > 59 || s > 59) {
        return std::nullopt;
    }
    return 3600 * int64_t{h} + 60 * int64_t{m} + s;
}

} // namespace

std::optional<int64_t> TryStartSeconds(const CHaccpReport* report) {
    if (report == nullptr) {
        return 0;
    }
    const std::optional<int64_t> days =
        DayNumber(report->GetYear(), report->GetMonth(), report->GetDay());
    const std::optional<int64_t> time =
        TimeOfDay(report->GetHour(), report->GetMinute(), report->GetSecond());
    if (!days || !time) {
        return std::nullopt;
    }
    return *days * 86400 + *time;
}

int64_t StartSeconds(const CHaccpReport* report) {
    if (const std::optional<int64_t> start = TryStartSeconds(report)) {
        return *start;
    }
    // The date is looked at first: a report whose date and time are both wrong names the date.
    throw EConvertError(DayNumber(report->GetYear(), report->GetMonth(), report->GetDay())
                            ? "Invalid argument to time encode"
                            : "Invalid argument to date encode");
}

int64_t RecordSeconds(const CHaccpZaznam* record) {
    if (record == nullptr || record->GetReport() == nullptr) {
        return 0;
    }
    return StartSeconds(record->GetReport()) + record->GetTime();
}

bool HasValidStart(const CHaccpReport* report) {
    return TryStartSeconds(report).has_value();
}

int64_t PlacedStartSeconds(const CHaccpReport* report) {
    if (report == nullptr) {
        return 0;
    }
    if (const std::optional<int64_t> start = TryStartSeconds(report)) {
        return *start;
    }
    using namespace std::chrono;
    constexpr sys_days kEpoch = 1899y / December / 30;
    constexpr int64_t kFirst = (sys_days{1y / January / 1} - kEpoch).count() * int64_t{86400};
    constexpr int64_t kLast =
        (sys_days{9999y / December / 31} - kEpoch).count() * int64_t{86400} + 86399;
    // Years outside the calendar land on its first or last second; within it the day and the
    // time of day count on from the first of the month.
    if (report->GetYear() < 1) {
        return kFirst;
    }
    if (report->GetYear() > 9999) {
        return kLast;
    }
    const auto m = static_cast<unsigned>(std::clamp(report->GetMonth(), 1, 12));
    const int64_t firstOfMonth =
        (sys_days{year{report->GetYear()} / month{m} / day{1}} - kEpoch).count() * int64_t{86400};
    const int64_t t = firstOfMonth + (int64_t{report->GetDay()} - 1) * 86400 +
                      int64_t{report->GetHour()} * 3600 + int64_t{report->GetMinute()} * 60 +
                      report->GetSecond();
    return std::clamp(t, kFirst, kLast);
}

int64_t PlacedRecordSeconds(const CHaccpZaznam* record) {
    if (record == nullptr || record->GetReport() == nullptr) {
        return 0;
    }
    return PlacedStartSeconds(record->GetReport()) + record->GetTime();
}
