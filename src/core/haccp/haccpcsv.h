#pragma once

// HACCP records as CSV for spreadsheets: a header row, then one row per record of the reports
// given, in their order. RFC 4180 (rows end in CR LF; a field holding a comma, a quote or a
// line break is quoted), UTF-8. Columns: Start (the report's start, ISO 8601), Program, Time
// (elapsed h:mm:ss), Kind ("temperature", "door open", "door closed", the end's words as the
// file writes them, "set values"), Oven, Core 1, Core 2 (empty when not measured), then the set
// values: Termination, Mode, Humidity, Duration, Chamber T, Core T 1, Delta T, Fan speed,
// Flap, E/2.

#include <functional>
#include <string_view>
#include <vector>

class CHaccpReport;

// Receives the text in pieces; returns false when it could not take one.
using TCsvSink = std::function<bool(std::string_view text)>;

// Writes the CSV of the reports' records to `sink`. Returns false, and stops, when the sink
// refused a piece.
bool WriteHaccpCsv(const std::vector<const CHaccpReport*>& reports, const TCsvSink& sink);
