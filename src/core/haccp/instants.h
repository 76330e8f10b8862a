#pragma once

// Places reports and records on one time line: whole seconds since 30 December 1899 00:00,
// the day count used by the platform's date values.

#include <cstdint>
#include <optional>
#include <stdexcept>

class CHaccpReport;
class CHaccpZaznam;

// Thrown when a report's start date or time is no calendar date or time of day. what() is
// "Invalid argument to date encode" or "Invalid argument to time encode".
class EConvertError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// The report's start instant: day number of its date times 86400 plus 3600 h + 60 m + s of
// its start time; 0 for no report. Date and time fields are taken as unsigned 16-bit numbers
// (so negative values fail); a date outside years 1..9999 or past the month's length throws
// EConvertError("Invalid argument to date encode"), an hour above 23 or a minute or second
// above 59 throws EConvertError("Invalid argument to time encode").
int64_t StartSeconds(const CHaccpReport* report);

// StartSeconds of the record's report plus the record's elapsed time; 0 for no record or a
// record without a report. Throws like StartSeconds.
int64_t RecordSeconds(const CHaccpZaznam* record);

// StartSeconds without the exception: nothing when the start date or time is impossible.
std::optional<int64_t> TryStartSeconds(const CHaccpReport* report);
// Whether StartSeconds gives the report's start without throwing (true for no report).
bool HasValidStart(const CHaccpReport* report);

// Where a report is placed on the time line when its start may be impossible: StartSeconds for
// a possible start; otherwise the instant its fields count to as if they were possible (Feb 30
// is two days after Feb 28, 25:61:00 is 1:01:00 on the next day), kept within the years 1 to
// 9999. Never throws; 0 for no report.
int64_t PlacedStartSeconds(const CHaccpReport* report);
// PlacedStartSeconds of the record's report plus the record's elapsed time; 0 for no record or
// a record without a report.
int64_t PlacedRecordSeconds(const CHaccpZaznam* record);
