/*
 * Turns second counts, temperatures, energies and report fields into the strings shown by the
 * HACCP lists and graph, and draws their rounded boxes. The three clock formats share Clock, which
 * takes the hour part ready-made but derives minutes and seconds from the full count. As a result,
 * a time of day wraps its hours at 24 while a duration does not. Report dates the calendar rejects
 * are shown from the file's raw fields.
 */
#include "haccp/haccpformat.h"

#include "haccp/haccpbase.h"
#include "haccp/instants.h"
#include "haccp/records.h"
#include "haccp/report.h"

#include <QDate>
#include <QPainter>

namespace {

// Only the hours are passed in already reduced. For example, 90061 seconds as a duration gives
// hours 25, minutes 1501 % 60 = 1 and seconds 1, which is "25:01:01".
QString Clock(int64_t hours, int64_t seconds) {
    return QString::asprintf("%d:%2.2d:%2.2d", static_cast<int>(hours),
                             static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

} // namespace

QString DayClockText(int64_t seconds) {
    // The modulo is taken twice so that negative counts wrap forward. For example, -60 gives (-60
    // + 86400) % 86400 = 86340, which is "23:59:00". Likewise 90061 becomes 3661, which is
    // "1:01:01".
    const int64_t ofDay = (seconds % 86400 + 86400) % 86400;
    return Clock(ofDay / 3600, ofDay);
}

QString DurationText(int64_t seconds) {
    const int64_t magnitude = seconds < 0 ? -seconds : seconds;
    return (seconds < 0 ? QStringLiteral("-") : QString()) + Clock(magnitude / 3600, magnitude);
}

// Unlike DurationText, this wraps the hours at 24. For example, -3700 gives "-1:01:40".
QString SignedClockText(int64_t seconds) {
    if (seconds < 0) {
        return QStringLiteral("-") + DayClockText(-seconds);
    }
    return DayClockText(seconds);
}

QString TemperatureText(float value) {
    // Keeps at most five significant digits, so 123.456 is shown as "123.46" and 72.25 as "72.25".
    return QString::asprintf("%0.5g", double(value)) + QStringLiteral("\u00B0C");
}

QString EnergyText(float kWh) {
    return QString::asprintf("%5.4fkWh", double(kWh));
}

QString ShareText(int percent) {
    return QString::asprintf("%d%%", percent);
}

// When the start date is not a valid calendar date, the month name is taken from the table only
// for months 1 to 12; any other month is shown as a number. For example, month 13, day 5, year
// 2009 gives "13 05 2009".
QString ReportDateText(const CHaccpReport& report, const QLocale& locale) {
    if (HasValidStart(&report)) {
        return locale.toString(QDate(report.GetYear(), report.GetMonth(), report.GetDay()),
                               QLocale::ShortFormat);
    }
    const int month = report.GetMonth();
    const QString word = month >= 1 && month <= 12
                             ? QString::fromLatin1(kHaccpMonthNames[month - 1].data(),
                                                   qsizetype(kHaccpMonthNames[month - 1].size()))
                             : QString::number(month);
    // The oven writes the day with two digits.
    return QStringLiteral("%1 %2 %3")
        .arg(word)
        .arg(report.GetDay(), 2, 10, QLatin1Char('0'))
        .arg(report.GetYear());
}

// The raw fields are formatted as they are, so an impossible time such as 25:61:00 is still shown.
QString ReportTimeText(const CHaccpReport& report) {
    return QString::asprintf("%d:%2.2d:%2.2d", report.GetHour(), report.GetMinute(),
                             report.GetSecond());
}

QString StartMark(const CHaccpReport& report) {
    return HasValidStart(&report) ? QString() : QStringLiteral("MARK_DATE");
}

// End kind 3 takes precedence. Any negative kind means there is no end record, and kinds 0 to 2
// get no mark.
QString EndMark(const CHaccpReport& report) {
    if (report.GetEndKind() == 3) {
        return QStringLiteral("MARK_ERROR");
    }
    return report.GetEndKind() < 0 ? QStringLiteral("MARK_NO_END") : QString();
}

// The pen and brush are left set on the painter after the call. A corner radius of 2.5 gives the 5
// x 5 corner ellipses.
void DrawRoundBox(QPainter& painter, const QRect& box, const QColor& pen, const QColor& brush) {
    painter.setPen(QPen(pen, 1));
    painter.setBrush(brush);
    // A 1-pixel outline of a w x h rectangle covers w + 1 x h + 1 pixels.
    painter.drawRoundedRect(QRect(box.left(), box.top(), box.width() - 1, box.height() - 1), 2.5,
                            2.5);
}
