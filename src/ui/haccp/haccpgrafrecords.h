#pragma once

// What the HACCP graph plots, apart from the widget: the records in the order added with their
// instants, compact copies of what the door bands and step lines need, and summaries of
// stretches of temperature records and steps. It finds records by instant and builds the door bands
// and the reduced lines of a view (a few segments per pixel column however many records fall into
// it).

#include "haccp/grafgeometry.h"
#include "haccp/haccpformat.h"
#include "haccp/runsummary.h"

#include <QPolygon>
#include <QRect>
#include <QVector>
#include <cstdint>
#include <functional>
#include <vector>

class CHaccpReport;
class CHaccpZaznam;

class THaccpGrafRecords {
public:
    enum class EKind : uint8_t { Temperature, Door, End, SetValues, Other };

    // Reduced lines: polylines plus the vertical spans of crowded columns.
    struct SLines {
        SPolylines polylines;
        QVector<QRect> spans;
    };

    void Clear();
    // Makes room for this many records in all.
    void Reserve(size_t records);
    // Builds the summaries that drawing the lines needs, which drawing otherwise builds when
    // the records have changed since: a refill can do it before its first paint.
    void Summarize() const;
    // Appends a record (not null) at the instant PlacedRecordSeconds gives it. The calendar
    // conversion of its report's start is done once per run of records of one report.
    void Add(CHaccpZaznam* record);

    int Count() const { return static_cast<int>(m_points.size()); }
    // The record, its instant (as RecordSeconds) and kind at an index; null, 0 and Other
    // outside the records.
    CHaccpZaznam* Record(int index) const;
    int64_t Instant(int index) const;
    EKind Kind(int index) const;
    // The first index of the record, or -1.
    int IndexOf(const CHaccpZaznam* record) const;
    // The index of the record whose instant is nearest to t, the earliest winning ties; -1
    // without records.
    int NearestIndex(int64_t t) const;

    // The earliest and latest instant (0 without records).
    int64_t Earliest() const { return m_earliest; }
    int64_t Latest() const { return m_latest; }
    // The highest valid temperature of the temperature records and set chamber temperature of
    // the set-values records, each first truncated to a whole number; -1000 without any.
    float Highest() const { return m_highest; }

    // The shaded spans of the plot where the door stood open (touching bands joined), each at
    // least one pixel column wide.
    void BuildDoorBands(const SPlotArea& plot, const SGrafRange& range,
                        QVector<QRect>& bands) const;
    // Lines of the oven, core 1 and core 2 temperatures (out[0..2]): consecutive temperature
    // records of one report joined where both have the value.
    void BuildTemperatureLines(const SPlotArea& plot, const SGrafRange& range, SLines* out) const;
    // Step lines of the set chamber (oven) and core-probe temperatures, from each set-values
    // record to the next of its report and from a report's last one to the report's last
    // record: never across the idle time between two runs.
    void BuildStepLines(const SPlotArea& plot, const SGrafRange& range, SLines& oven,
                        SLines& core) const;
    // The marks of "Err" readings of the oven, core 1 and core 2 (out[0..2]): one where each
    // stretch of a probe's errors begins, at the height where its line broke off (the probe's
    // last value before it in the run, else its first one after it, else the plot's bottom);
    // of the stretches that begin in one pixel column, only the first is marked there.
    void BuildErrorMarks(const SPlotArea& plot, const SGrafRange& range,
                         QVector<QPoint>* out) const;

private:
    struct SPoint {
        int64_t t;
        CHaccpZaznam* record;
        EKind kind;
    };
    // The temperature records' instants and values side by side, so that walking them reads
    // one small array instead of the records or m_points.
    struct STemperaturePoint {
        int64_t t;
        float value[3];
        uint8_t valid;    // bit per channel
        uint8_t error;    // bit per channel: the reading was "Err"
        bool reportStart; // of another report than the temperature record before
        bool plain;       // no valid value is not a number
    };
    // What the door bands and step lines need, kept apart from the records so that drawing
    // walks small arrays instead of records spread over the whole document.
    struct SDoorMark {
        int64_t t;
        bool open;
    };
    struct SStepMark {
        int64_t t;
        float chamber;
        float core;
        // The step lines drawn from here: 1 chamber, 2 core (ShownSetValues). None from the mark
        // that ends a report's steps at its last record.
        uint8_t lines;
    };
    // Where a stretch of a probe's "Err" readings begins, and the value whose height marks it
    // (not a number: none in the run, drawn at the plot's bottom).
    struct SErrorMark {
        int64_t t;
        float value;
    };

    // Whether summaries draw what their items would: only where instants are in order and y
    // falls steadily as the value rises, so that the lowest and highest value give a column's
    // extremes.
    bool SummariesDraw(const SPlotArea& plot, const SGrafRange& range) const;
    // Appends temperature record k, or step k to step k + 1, to a summary; false, appending
    // nothing, where a value to draw is not a number.
    bool IncludeTemperature(size_t k, SRunSummary<3>& summary) const;
    bool IncludeStep(size_t k, SRunSummary<2>& summary) const;
    // Finds where the stretches of "Err" readings begin (m_errors), once after a change.
    void FindErrorMarks() const;
    // The reduced lines of the three channels (out[0..2]) over the temperature records
    // [from, to).
    void ReduceChannels(const SPlotArea& plot, const SGrafRange& range, size_t from, size_t to,
                        SLines* out) const;
    // The part [from, to) of `count` items (instants from instantAt) to draw: every item whose
    // marker falls on a column of the plot, plus one neighbour on each side; everything when
    // the instants are not in order.
    void VisibleSpan(const SPlotArea& plot, const SGrafRange& range, size_t count,
                     const std::function<int64_t(size_t)>& instantAt, size_t& from,
                     size_t& to) const;

    std::vector<SPoint> m_points;
    std::vector<STemperaturePoint> m_temperatures;
    std::vector<SDoorMark> m_doors;
    std::vector<SStepMark> m_steps;
    mutable std::vector<SErrorMark> m_errors[3]; // by channel, in the order added
    mutable bool m_errorsFound = false;
    bool m_anyError = false; // some temperature record read "Err"
    // Summaries of the temperature records and of the steps from one set-values record to the
    // next; built when lines are first needed after a change.
    mutable TRunTree<3, 5> m_temperatureTree;
    mutable TRunTree<2, 3> m_stepTree;
    mutable bool m_summarized = false;
    int64_t m_earliest = 0;
    int64_t m_latest = 0;
    float m_highest = -1000.0f;
    bool m_sorted = true; // instants never decrease: spans are found by binary search
    const CHaccpReport* m_lastReport = nullptr;
    int64_t m_lastStart = 0;
    int64_t m_lastInstant = 0; // of the record added last
    const CHaccpReport* m_lastTemperatureReport = nullptr;
    const CHaccpReport* m_lastStepReport = nullptr;
};
