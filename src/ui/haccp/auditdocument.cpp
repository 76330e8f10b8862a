/*
 * Lays out and paints an audit document for a set of cooking reports onto paged devices such as a
 * PDF writer. A TPainter first plans the pages in layout units: contents pages with the title, one
 * entry per report and the legend, then each report starting on a new page with its header, graph,
 * table header and as many record rows as fit, followed by continuation pages. Plan fills the
 * SLayout's page numbers, which contents entries and footers print, so painting always plans first
 * and then paints the chosen pages from that plan. Each height measure mirrors a paint routine, so
 * planned and painted positions agree only while both are changed together.
 */
#include "haccp/auditdocument.h"

#include "haccp/grafgeometry.h"
#include "haccp/haccp.h"
#include "haccp/haccpformat.h"
#include "haccp/haccpgrafrecords.h"
#include "haccp/haccptext.h"
#include "haccp/instants.h"
#include "haccp/papersize.h"
#include "haccp/recordrow.h"
#include "haccp/records.h"
#include "haccp/report.h"
#include "haccp/reportgraf.h"
#include "haccp/textblock.h"
#include "imaging/builtinpictures.h"
#include "imaging/colors.h"
#include "lang/language.h"
#include "util/atomicfile.h"
#include "widgets/uitext.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Font sizes in points; the layout's unit is two thirds of a point.
QFont PageFont(double points, bool bold = false) {
    // Pixel sizes are in layout units because the painter is scaled to them: 9 pt gives
    // lround(13.5) = 14, 8 pt gives 12, 7 pt gives 11 and 18 pt gives 27; a size never drops below
    // 1.
    QFont font = QGuiApplication::font();
    font.setPixelSize(std::max(1, int(std::lround(points * 1.5))));
    font.setBold(bold);
    return font;
}

constexpr double kGap = 12;        // between blocks
constexpr double kCellPadding = 4; // inside table cells
constexpr double kGraphHeight = 330;
constexpr int kRowHeight = 22; // a record row, as in the window's record list
constexpr int kPictureSize = 20;
// Widths of the record table's time and temperature columns, a little wider than in the window
// so that their captions fit on one line; the information column takes the rest of the line.
constexpr int kTimeColumn = 70;
constexpr int kTemperatureColumn = 72;

} // namespace

// The export time and the system locale are taken once here, so every layout and paint of the same
// source shows the same stamp and formats. reportsInFile lets the title tell a subset from the
// whole file.
SAuditSource AuditSourceOf(const CHaccp& document, const QString& fileName,
                           std::vector<const CHaccpReport*> reports) {
    SAuditSource source;
    source.fileName = fileName;
    source.reports = std::move(reports);
    source.reportsInFile = document.GetReportCount();
    source.made = QDateTime::currentDateTime();
    source.locale = QLocale::system();
    return source;
}

THaccpAuditDocument::THaccpAuditDocument(SAuditSource source) : m_source(std::move(source)) {}

// ---- Layout --------------------------------------------------------------------------------

// What one page shows: a page of the contents (with the title on the first), or a stretch of
// a report's record rows (with the report's header and graph on its first page).
struct THaccpAuditDocument::SPage {
    // The page kind decides how index, firstEntry and entryCount are read; Plan and PaintPage must
    // agree on this reading.
    enum EKind { kContents, kReport } kind = kContents;
    int index = 0;       // contents page number from 0, or the report's position
    int firstEntry = 0;  // contents: first report listed; report: first record row
    int entryCount = 0;  // contents: reports listed; report: record rows
    bool legend = false; // contents: the legend follows the entries
};

namespace {

// The measures every page shares, for a page of width x height units.
struct SMetrics {
    double width = 0;
    double height = 0;
    // Space for two footer lines and a gap is reserved at the bottom; content may fill down to
    // this line, and the footer is drawn just below it.
    double bottom = 0; // where the footer begins
    QFont title = PageFont(18, true);
    QFont heading = PageFont(13, true);
    QFont body = PageFont(9);
    QFont bodyBold = PageFont(9, true);
    QFont table = PageFont(8);
    QFont tableBold = PageFont(8, true);
    QFont footer = PageFont(7);

    SMetrics(double w, double h) : width(w), height(h) {
        bottom = height - 2 * QFontMetricsF(footer).height() - kGap;
    }
    double Line(const QFont& font) const { return QFontMetricsF(font).height(); }
};

// Caption and value pairs in two columns: captions right-aligned in the width of the widest,
// values wrapped in the rest.
struct SFieldGrid {
    std::vector<std::pair<QString, QString>> fields;

    // Both Height and Draw use this width, so all captions line up and the values start at the
    // same x.
    double CaptionWidth(const QFont& font) const {
        double widest = 0;
        for (const auto& field : fields)
            widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(field.first));
        return std::ceil(widest);
    }
    // Each field takes the taller of its wrapped caption and value, plus 2 units; Draw advances by
    // the same amounts, so the measure matches the painted height.
    double Height(const QFont& caption, const QFont& value, double width) const {
        const double valueLeft = CaptionWidth(caption) + 8;
        double height = 0;
        for (const auto& field : fields)
            height += std::max(WrappedTextHeight(caption, field.first, valueLeft),
                               WrappedTextHeight(value, field.second, width - valueLeft)) +
                      2;
        return height;
    }
    double Draw(QPainter& painter, const QFont& caption, const QFont& value, double x, double y,
                double width) const {
        const double captionWidth = CaptionWidth(caption);
        const double valueLeft = captionWidth + 8;
        const double top = y;
        for (const auto& field : fields) {
            // A rect of height 0 lets the text wrap downward; the returned height is used to move
            // down.
            const double h1 = DrawWrappedText(painter, caption, QRectF(x, y, captionWidth, 0),
                                              field.first, Qt::AlignRight);
            const double h2 = DrawWrappedText(
                painter, value, QRectF(x + valueLeft, y, width - valueLeft, 0), field.second);
            y += std::max(h1, h2) + 2;
        }
        return y - top;
    }
};

} // namespace

namespace {

// The record table's columns: time, the three temperatures, information.
struct SColumns {
    // For a width of 500 the edges are 0, 70, 142, 214, 286 and 500, so the information column is
    // 214 units wide.
    double x[6]; // left edges, and the right edge of the table last

    explicit SColumns(double width) {
        x[0] = 0;
        x[1] = kTimeColumn;
        x[2] = x[1] + kTemperatureColumn;
        x[3] = x[2] + kTemperatureColumn;
        x[4] = x[3] + kTemperatureColumn;
        x[5] = width;
    }
    // Valid for columns 0..4 only, since x has six edges.
    double Width(int column) const { return x[column + 1] - x[column]; }
};

QString ColumnCaption(int column) {
    // The column must be 0..4; the order matches SColumns and the row layout of DrawRecordRow.
    static constexpr HaccpText kCaptions[5] = {kTextRecordTime, kTextRecordOven, kTextRecordCore1,
                                               kTextRecordCore2, kTextRecordInfo};
    return UiText(kCaptions[column]);
}

// A report whose start cannot be converted is skipped in the title's period instead of stopping
// the whole export.
std::optional<int64_t> TryStart(const CHaccpReport* report) {
    try {
        return StartSeconds(report);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

} // namespace

// Measures and paints the pages of one layout.
class THaccpAuditDocument::TPainter {
public:
    // Holds a reference to the source, so the source must outlive this painter.
    TPainter(const SAuditSource& source, double width, double height)
        : m_source(source), m_metrics(width, height), m_columns(width) {}

    // The pages in order.
    std::vector<SPage> Plan(SLayout& layout) const;
    void PaintPage(QPainter& painter, const SPage& page, int number, const SLayout& layout) const;

private:
    // ---- the title and the contents
    SFieldGrid TitleFields() const;
    double TitleHeight() const;
    double ContentsHeaderHeight() const;
    double EntryHeight(const CHaccpReport* report) const;
    double LegendHeight() const;
    // The program column follows the date and time columns, each followed by a gap; its width is
    // what remains after the page-number column and one more gap.
    double ProgramColumnLeft() const { return m_dateWidth + m_timeWidth + 2 * kGap; }
    double ProgramColumnWidth() const {
        return m_metrics.width - ProgramColumnLeft() - m_pageWidth - kGap;
    }
    QString DateText(const CHaccpReport* report) const;
    QString TimeText(const CHaccpReport* report) const;
    double PaintTitle(QPainter& painter) const;
    double PaintContentsHeader(QPainter& painter, double y) const;
    double PaintEntry(QPainter& painter, double y, const CHaccpReport* report, int page) const;
    void PaintLegend(QPainter& painter, double y) const;

    // ---- the reports
    SFieldGrid ReportFields(const CHaccpReport* report) const;
    QString ReportTitle(const CHaccpReport* report) const;
    double ReportHeadHeight(const CHaccpReport* report) const;
    double ContinuedHeight(const CHaccpReport* report) const;
    double TableHeaderHeight() const;
    double PaintTableHeader(QPainter& painter, double y) const;
    void PaintGraph(QPainter& painter, const QRectF& box, const CHaccpReport* report) const;

    void PaintFooter(QPainter& painter, int number, int count) const;

    const SAuditSource& m_source;
    SMetrics m_metrics;
    SColumns m_columns;
    // These widths are initialized after m_metrics and m_source because of member order, and they
    // depend on both. The sample date has two-digit day and month, which gives the width of a
    // short date in this locale, plus 2 units of slack.
    double m_dateWidth = QFontMetricsF(m_metrics.table)
                             .horizontalAdvance(m_source.locale.toString(QDate(2000, 12, 28),
                                                                         QLocale::ShortFormat)) +
                         2;
    double m_timeWidth =
        QFontMetricsF(m_metrics.table).horizontalAdvance(QStringLiteral("23:59:59"));
    double m_pageWidth = QFontMetricsF(m_metrics.table).horizontalAdvance(QStringLiteral("000000"));
};

QString THaccpAuditDocument::TPainter::DateText(const CHaccpReport* report) const {
    const QDate date(report->GetYear(), report->GetMonth(), report->GetDay());
    // QDate rejects impossible values such as month 13 or 31 February, so the fallback keeps such
    // reports listed.
    if (date.isValid())
        return m_source.locale.toString(date, QLocale::ShortFormat);
    // A date the calendar does not know is shown as the file gives it.
    return QString::asprintf("%d-%02d-%02d", report->GetYear(), report->GetMonth(),
                             report->GetDay());
}

QString THaccpAuditDocument::TPainter::TimeText(const CHaccpReport* report) const {
    return ReportTimeText(*report);
}

SFieldGrid THaccpAuditDocument::TPainter::TitleFields() const {
    SFieldGrid grid;
    grid.fields.emplace_back(UiText(kTextAuditFile), m_source.fileName);
    // The period runs from the earliest start to the latest end, where a report's end is its start
    // plus its last record's time. A report without records ends at its start.
    std::optional<int64_t> first;
    std::optional<int64_t> last;
    for (const CHaccpReport* report : m_source.reports) {
        if (const auto start = TryStart(report)) {
            const int count = report->GetRecordCount();
            const int64_t end = *start + (count > 0 ? report->GetRecord(count - 1)->GetTime() : 0);
            first = first ? std::min(*first, *start) : *start;
            last = last ? std::max(*last, end) : end;
        }
    }
    if (first) {
        // An instant of 2 × 86400 + 3600 seconds gives 1 January 1900 at 1:00:00.
        auto text = [this](int64_t instant) {
            // Instants count seconds from 30 December 1899.
            const QDateTime at(QDate(1899, 12, 30).addDays(instant / 86400),
                               QTime(0, 0).addSecs(int(instant % 86400)));
            return m_source.locale.toString(at.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                   at.time().toString(QStringLiteral("H:mm:ss"));
        };
        grid.fields.emplace_back(UiText(kTextAuditPeriod),
                                 text(*first) + QStringLiteral(" \u2013 ") + text(*last));
    }
    // When only some of the file's reports are exported, this field shows "shown of total" instead
    // of the bare count.
    const int shown = int(m_source.reports.size());
    grid.fields.emplace_back(UiText(kTextAuditReports),
                             shown == m_source.reportsInFile
                                 ? QString::number(shown)
                                 : UiText(kTextAuditCountOf).arg(shown).arg(m_source.reportsInFile));
    grid.fields.emplace_back(UiText(kTextAuditExported),
                             m_source.locale.toString(m_source.made, QLocale::ShortFormat));
    return grid;
}

double THaccpAuditDocument::TPainter::TitleHeight() const {
    // This must add the same parts as PaintTitle: the title, a gap, the fields and two gaps.
    return WrappedTextHeight(m_metrics.title, UiText(kTextAuditTitle), m_metrics.width) + kGap +
           TitleFields().Height(m_metrics.bodyBold, m_metrics.body, m_metrics.width) + 2 * kGap;
}

double THaccpAuditDocument::TPainter::ContentsHeaderHeight() const {
    // This matches PaintContentsHeader: the heading, 4 units, a caption line, 2 units to the rule
    // and 4 units after it.
    return WrappedTextHeight(m_metrics.heading, UiText(kTextAuditContents), m_metrics.width) + 4 +
           m_metrics.Line(m_metrics.tableBold) + 6;
}

double THaccpAuditDocument::TPainter::EntryHeight(const CHaccpReport* report) const {
    // An entry is at least one table line tall and grows when the program name wraps; the 3 units
    // separate entries. PaintEntry advances by this same height.
    return std::max(m_metrics.Line(m_metrics.table),
                    WrappedTextHeight(m_metrics.table, QString::fromUtf8(report->GetProgramName()),
                                      ProgramColumnWidth())) +
           3;
}

namespace {

// The legend: what the graph's colours and the record rows' pictures stand for.
struct SLegendItem {
    enum EKind { kLine, kBand, kPicture } kind;
    QColor color;
    QString picture;
    QString text;
};

std::vector<SLegendItem> LegendItems() {
    using K = SLegendItem;
    std::vector<SLegendItem> items{
        {K::kLine, kOvenColor, {}, UiText(kTextRecordOven)},
        {K::kLine, kCore1Color, {}, UiText(kTextRecordCore1)},
        {K::kLine, kCore2Color, {}, UiText(kTextRecordCore2)},
        {K::kBand, kEventColor, {}, UiText(kTextLegendDoorOpen)},
        {K::kPicture, {}, QStringLiteral("HOT_AIR"), UiText(kTextModeHotAir)},
        {K::kPicture, {}, QStringLiteral("COMBI"), UiText(kTextModeCombi)},
        {K::kPicture, {}, QStringLiteral("STEAM"), UiText(kTextModeSteam)},
        {K::kPicture, {}, QStringLiteral("HUMIDITY"), UiText(PRG0000 + 9)},
        {K::kPicture, {}, QStringLiteral("TIME"), UiText(PRG0000 + 11)},
        {K::kPicture, {}, QStringLiteral("CORE_PROBE"), UiText(PRG0000 + 12)},
        {K::kPicture, {}, QStringLiteral("TEMPERATURE"), UiText(PRG0000 + 13)},
        {K::kPicture, {}, QStringLiteral("DELTA_T"), UiText(kTextDeltaT)},
        {K::kPicture, {}, QStringLiteral("FAN_SPEED_3"), UiText(PRG0000 + 14)},
        {K::kPicture, {}, QStringLiteral("FLAP"), UiText(kTextFlap)},
        {K::kPicture, {}, QStringLiteral("E_HALF"), UiText(kTextHalfEnergy)},
    };
    // Items whose text is empty are dropped, so the legend shows only items that have a caption.
    // LegendHeight and PaintLegend both call this, so they see the same list.
    std::erase_if(items, [](const SLegendItem& item) { return item.text.isEmpty(); });
    return items;
}

constexpr int kLegendColumns = 3;

} // namespace

double THaccpAuditDocument::TPainter::LegendHeight() const {
    const std::vector<SLegendItem> items = LegendItems();
    // Items fill rows of three, left to right; 13 items give five rows, the last with one item.
    const double columnWidth = m_metrics.width / kLegendColumns;
    double height =
        WrappedTextHeight(m_metrics.heading, UiText(kTextAuditLegend), m_metrics.width) + 6;
    for (size_t row = 0; row * kLegendColumns < items.size(); ++row) {
        // A row is at least as tall as a picture, or taller when an item's text wraps in its
        // column width minus the picture and 12 units of spacing.
        double rowHeight = kPictureSize;
        for (size_t i = row * kLegendColumns;
             i < std::min(items.size(), (row + 1) * kLegendColumns); ++i) {
            rowHeight = std::max(rowHeight, WrappedTextHeight(m_metrics.table, items[i].text,
                                                              columnWidth - kPictureSize - 12));
        }
        height += rowHeight + 4;
    }
    return height;
}

QString THaccpAuditDocument::TPainter::ReportTitle(const CHaccpReport* report) const {
    return DateText(report) + QLatin1Char(' ') + TimeText(report);
}

SFieldGrid THaccpAuditDocument::TPainter::ReportFields(const CHaccpReport* report) const {
    SFieldGrid grid;
    grid.fields.emplace_back(UiText(kTextProgramName), QString::fromUtf8(report->GetProgramName()));
    grid.fields.emplace_back(UiText(kTextEnergyConsumption), EnergyText(report->GetEnergy()));
    grid.fields.emplace_back(UiText(kTextCookingInVerdaro), ShareText(report->GetVerdaroShare()));
    const int count = report->GetRecordCount();
    grid.fields.emplace_back(UiText(kTextCookingTime),
                             count > 0 ? DurationText(report->GetRecord(count - 1)->GetTime())
                                       : QString());
    return grid;
}

double THaccpAuditDocument::TPainter::ReportHeadHeight(const CHaccpReport* report) const {
    return WrappedTextHeight(m_metrics.heading, ReportTitle(report), m_metrics.width) + 6 +
           ReportFields(report).Height(m_metrics.bodyBold, m_metrics.body, m_metrics.width) + kGap;
}

double THaccpAuditDocument::TPainter::ContinuedHeight(const CHaccpReport* report) const {
    // This must build the same text as the continued line in PaintPage, since a different text
    // could wrap to a different height.
    return WrappedTextHeight(m_metrics.bodyBold,
                             ReportTitle(report) + QLatin1Char(' ') +
                                 QString::fromUtf8(report->GetProgramName()) +
                                 QStringLiteral(" (") + UiText(kTextAuditContinued) +
                                 QLatin1Char(')'),
                             m_metrics.width) +
           8;
}

double THaccpAuditDocument::TPainter::TableHeaderHeight() const {
    double height = m_metrics.Line(m_metrics.tableBold);
    for (int column = 0; column < 5; ++column) {
        // The header is as tall as the most-wrapped caption, padded above and below.
        height = std::max(height, WrappedTextHeight(m_metrics.tableBold, ColumnCaption(column),
                                                    m_columns.Width(column) - 2 * kCellPadding));
    }
    return height + 2 * kCellPadding;
}

std::vector<THaccpAuditDocument::SPage> THaccpAuditDocument::TPainter::Plan(SLayout& layout) const {
    std::vector<SPage> pages;
    const double bottom = m_metrics.bottom;

    // The title and the contents, then the legend.
    SPage page{SPage::kContents, 0, 0, 0, false};
    // The first contents page begins below the title; later ones begin with the contents header
    // only.
    double y = TitleHeight() + ContentsHeaderHeight();
    const int reports = int(m_source.reports.size());
    for (int i = 0; i < reports; ++i) {
        const double entry = EntryHeight(m_source.reports[size_t(i)]);
        // The entryCount check keeps an entry taller than a whole page on the current page, so a
        // page break never leaves a page empty and the loop always moves on.
        if (y + entry > bottom && page.entryCount > 0) {
            pages.push_back(page);
            page = SPage{SPage::kContents, page.index + 1, i, 0, false};
            y = ContentsHeaderHeight();
        }
        y += entry;
        ++page.entryCount;
    }
    // A legend that does not fit moves to its own page, which lists no entries, so PaintPage draws
    // no contents header there (unless it is the first page, which has the title). A page that
    // already holds no entries is reused instead.
    if (y + kGap + LegendHeight() > bottom && (page.entryCount > 0 || page.index == 0)) {
        pages.push_back(page);
        page = SPage{SPage::kContents, page.index + 1, reports, 0, false};
    }
    page.legend = true;
    pages.push_back(page);
    // Later steps count contents pages from here; reportFirstPage holds 1-based page numbers,
    // which contents entries print.
    layout.contentsPages = int(pages.size());

    // Every report from a new page: header, graph and table header, then as many rows as fit;
    // later pages repeat a short header and the table header.
    layout.reportFirstPage.clear();
    const double tableHeader = TableHeaderHeight();
    for (int r = 0; r < reports; ++r) {
        const CHaccpReport* report = m_source.reports[size_t(r)];
        // Each report starts on the next page; the numbers are filled before any page is painted,
        // because contents entries on earlier pages print them.
        layout.reportFirstPage.push_back(int(pages.size()) + 1);
        const int records = report->GetRecordCount();
        const double first = ReportHeadHeight(report) + kGraphHeight + kGap + tableHeader;
        // If the head ends at 500 and the bottom lies at 700, 200 / 22 gives 9 rows. A report with
        // no records still gets this one page, showing its head and an empty table.
        const int firstRows = std::clamp(int((bottom - first) / kRowHeight), 0, records);
        pages.push_back(SPage{SPage::kReport, r, 0, firstRows, false});
        // At least one row per page, so the loop ends even when a continued header leaves no room.
        const int perPage =
            std::max(1, int((bottom - ContinuedHeight(report) - tableHeader) / kRowHeight));
        for (int row = firstRows; row < records; row += perPage) {
            pages.push_back(SPage{SPage::kReport, r, row, std::min(perPage, records - row), false});
        }
    }
    layout.pageCount = int(pages.size());
    return pages;
}

// ---- Painting ------------------------------------------------------------------------------

double THaccpAuditDocument::TPainter::PaintTitle(QPainter& painter) const {
    double y = DrawWrappedText(painter, m_metrics.title, QRectF(0, 0, m_metrics.width, 0),
                               UiText(kTextAuditTitle)) +
               kGap;
    // Advances by the same amounts that TitleHeight adds.
    y += TitleFields().Draw(painter, m_metrics.bodyBold, m_metrics.body, 0, y, m_metrics.width);
    return y + 2 * kGap;
}

double THaccpAuditDocument::TPainter::PaintContentsHeader(QPainter& painter, double y) const {
    y += DrawWrappedText(painter, m_metrics.heading, QRectF(0, y, m_metrics.width, 0),
                         UiText(kTextAuditContents)) +
         4;
    const QFont& font = m_metrics.tableBold;
    DrawWrappedText(painter, font, QRectF(0, y, m_dateWidth, 0), UiText(kTextReportDate),
                    Qt::AlignRight);
    DrawWrappedText(painter, font, QRectF(m_dateWidth + kGap, y, m_timeWidth, 0),
                    UiText(kTextReportTime), Qt::AlignRight);
    DrawWrappedText(painter, font, QRectF(ProgramColumnLeft(), y, ProgramColumnWidth(), 0),
                    UiText(kTextReportProgram));
    // The caption line is drawn without wrapping, so it moves by one line height, as
    // ContentsHeaderHeight assumes.
    y += m_metrics.Line(font) + 2;
    painter.save();
    // save and restore keep the grey rule pen from carrying into the entries drawn next.
    painter.setPen(QPen(kGrey, 0.75));
    painter.drawLine(QPointF(0, y), QPointF(m_metrics.width, y));
    painter.restore();
    return y + 4;
}

double THaccpAuditDocument::TPainter::PaintEntry(QPainter& painter, double y,
                                                 const CHaccpReport* report, int page) const {
    const QFont& font = m_metrics.table;
    DrawWrappedText(painter, font, QRectF(0, y, m_dateWidth, 0), DateText(report), Qt::AlignRight);
    DrawWrappedText(painter, font, QRectF(m_dateWidth + kGap, y, m_timeWidth, 0), TimeText(report),
                    Qt::AlignRight);
    DrawWrappedText(painter, font, QRectF(ProgramColumnLeft(), y, ProgramColumnWidth(), 0),
                    QString::fromUtf8(report->GetProgramName()));
    // The page number is the 1-based first page of the report, from the layout.
    DrawWrappedText(painter, font, QRectF(m_metrics.width - m_pageWidth, y, m_pageWidth, 0),
                    QString::number(page), Qt::AlignRight);
    return y + EntryHeight(report);
}

void THaccpAuditDocument::TPainter::PaintLegend(QPainter& painter, double y) const {
    y += DrawWrappedText(painter, m_metrics.heading, QRectF(0, y, m_metrics.width, 0),
                         UiText(kTextAuditLegend)) +
         6;
    const std::vector<SLegendItem> items = LegendItems();
    const double columnWidth = m_metrics.width / kLegendColumns;
    for (size_t row = 0; row * kLegendColumns < items.size(); ++row) {
        double rowHeight = kPictureSize;
        for (size_t i = row * kLegendColumns;
             i < std::min(items.size(), (row + 1) * kLegendColumns); ++i) {
            const SLegendItem& item = items[i];
            // The item's column follows from its position in the row, one third of the width each.
            const double x = double(i - row * kLegendColumns) * columnWidth;
            const QRectF mark(x, y, kPictureSize, kPictureSize);
            // Each mark may change the pen, so the painter state is restored before the text is
            // drawn.
            painter.save();
            switch (item.kind) {
            case SLegendItem::kLine:
                painter.setPen(QPen(item.color, 2));
                painter.drawLine(QPointF(mark.left(), mark.center().y()),
                                 QPointF(mark.right(), mark.center().y()));
                break;
            case SLegendItem::kBand:
                painter.fillRect(mark, item.color);
                break;
            case SLegendItem::kPicture:
                DrawBuiltinPicture(painter, mark.toRect(), item.picture);
                break;
            }
            painter.restore();
            const QString& text = item.text;
            // The row's height comes from its tallest text or the picture size, as in
            // LegendHeight.
            rowHeight =
                std::max(rowHeight, DrawWrappedText(painter, m_metrics.table,
                                                    QRectF(x + kPictureSize + 6, y + 3,
                                                           columnWidth - kPictureSize - 12, 0),
                                                    text));
        }
        y += rowHeight + 4;
    }
}

double THaccpAuditDocument::TPainter::PaintTableHeader(QPainter& painter, double y) const {
    const double height = TableHeaderHeight();
    // The header band covers the full width, behind the captions.
    painter.fillRect(QRectF(0, y, m_metrics.width, height), Lighten(kSilver, 60));
    for (int column = 0; column < 5; ++column) {
        DrawWrappedText(painter, m_metrics.tableBold,
                        QRectF(m_columns.x[column] + kCellPadding, y + kCellPadding,
                               m_columns.Width(column) - 2 * kCellPadding, 0),
                        ColumnCaption(column), column < 4 ? Qt::AlignRight : Qt::AlignLeft);
    }
    // The extra unit leaves a gap between the band and the first row.
    return y + height + 1;
}

void THaccpAuditDocument::TPainter::PaintGraph(QPainter& painter, const QRectF& box,
                                               const CHaccpReport* report) const {
    DrawReportGraf(painter, box.toRect(), *report, m_metrics.table);
}

void THaccpAuditDocument::TPainter::PaintFooter(QPainter& painter, int number, int count) const {
    // The footer sits half a gap below the line where page content ends.
    const double top = m_metrics.bottom + kGap / 2;
    painter.setPen(QPen(kSilver, 0.75));
    painter.drawLine(QPointF(0, top), QPointF(m_metrics.width, top));
    const QString page = UiText(kTextAuditPage).arg(number).arg(count);
    // The page text is measured first so the title and file name can wrap in the width to its
    // left.
    const double pageWidth = QFontMetricsF(m_metrics.footer).horizontalAdvance(page) + 2;
    painter.setPen(Qt::black);
    DrawWrappedText(painter, m_metrics.footer,
                    QRectF(0, top + 3, m_metrics.width - pageWidth - kGap, 0),
                    UiText(kTextAuditTitle) + QStringLiteral(" \u2013 ") + m_source.fileName);
    DrawWrappedText(painter, m_metrics.footer,
                    QRectF(m_metrics.width - pageWidth, top + 3, pageWidth, 0), page,
                    Qt::AlignRight);
}

void THaccpAuditDocument::TPainter::PaintPage(QPainter& painter, const SPage& page, int number,
                                              const SLayout& layout) const {
    painter.setPen(Qt::black);
    if (page.kind == SPage::kContents) {
        // Only the first contents page carries the title, and only pages with entries, or the
        // first page, carry the contents header, as Plan assumed when it measured them.
        double y = page.index == 0 ? PaintTitle(painter) : 0;
        if (page.entryCount > 0 || page.index == 0)
            y = PaintContentsHeader(painter, y);
        for (int i = page.firstEntry; i < page.firstEntry + page.entryCount; ++i) {
            y = PaintEntry(painter, y, m_source.reports[size_t(i)],
                           layout.reportFirstPage[size_t(i)]);
        }
        if (page.legend)
            PaintLegend(painter, y + kGap);
    } else {
        const CHaccpReport* report = m_source.reports[size_t(page.index)];
        double y = 0;
        // Row 0 marks a report's first page, which gets the full head and graph; later pages get
        // the single continued line that ContinuedHeight measured.
        if (page.firstEntry == 0) {
            y += DrawWrappedText(painter, m_metrics.heading, QRectF(0, y, m_metrics.width, 0),
                                 ReportTitle(report)) +
                 6;
            y += ReportFields(report).Draw(painter, m_metrics.bodyBold, m_metrics.body, 0, y,
                                           m_metrics.width) +
                 kGap;
            PaintGraph(painter, QRectF(0, y, m_metrics.width, kGraphHeight), report);
            y += kGraphHeight + kGap;
        } else {
            y += DrawWrappedText(painter, m_metrics.bodyBold, QRectF(0, y, m_metrics.width, 0),
                                 ReportTitle(report) + QLatin1Char(' ') +
                                     QString::fromUtf8(report->GetProgramName()) +
                                     QStringLiteral(" (") + UiText(kTextAuditContinued) +
                                     QLatin1Char(')')) +
                 8;
        }
        y = PaintTableHeader(painter, y);
        painter.setFont(m_metrics.table);
        for (int row = page.firstEntry; row < page.firstEntry + page.entryCount; ++row) {
            // Rows are cut to whole units and advance by the fixed row height that Plan divided
            // by.
            const QRect rowRect(0, int(y), int(m_metrics.width), kRowHeight);
            DrawRecordRow(painter, rowRect, *report->GetRecord(unsigned(row)), m_metrics.table,
                          kTimeColumn, kTemperatureColumn);
            y += kRowHeight;
        }
    }
    // The footer uses the total page count from the plan, not the number of pages painted.
    PaintFooter(painter, number, layout.pageCount);
}

// ---- The document --------------------------------------------------------------------------

THaccpAuditDocument::SLayout THaccpAuditDocument::Layout(double width, double height) const {
    SLayout layout;
    // Plans on a fresh painter only for the page numbers; the page list itself is dropped.
    TPainter(m_source, width, height).Plan(layout);
    return layout;
}

bool THaccpAuditDocument::Paint(QPagedPaintDevice& device, const Progress& progress, int firstPage,
                                int lastPage) const {
    // The page is measured in layout units by dividing device pixels by the pixels per layout
    // unit, so the plan does not depend on the device's resolution.
    const double scaleX = device.logicalDpiX() / double(kUnitsPerInch);
    const double scaleY = device.logicalDpiY() / double(kUnitsPerInch);
    const double width = device.width() / scaleX;
    const double height = device.height() / scaleY;
    const TPainter pages(m_source, width, height);
    SLayout layout;
    const std::vector<SPage> plan = pages.Plan(layout);
    // For a plan of 10 pages with firstPage 3 and lastPage 5, first is 2 and end is 5, so pages 3
    // to 5 are painted. A lastPage of 0 or less paints to the end, and a lastPage before firstPage
    // paints just one page.
    const size_t first = size_t(std::clamp(firstPage, 1, int(plan.size()))) - 1;
    const size_t end =
        lastPage <= 0 ? plan.size() : std::clamp(size_t(lastPage), first + 1, plan.size());

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (size_t i = first; i < end; ++i) {
        // The device already has its first page after begin, so a new page is requested only from
        // the second page painted.
        if (i > first && !device.newPage()) {
            painter.end();
            return false;
        }
        // The scale is set inside save and restore for each page, so it does not build up across
        // pages.
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.setRenderHint(QPainter::Antialiasing, true);
        pages.PaintPage(painter, plan[i], int(i) + 1, layout);
        painter.restore();
        // The callback gets the pages done and the pages to paint; returning false ends the
        // painter and makes Paint return false.
        if (progress && !progress(int(i - first) + 1, int(end - first))) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

void SetUpAuditPdf(QPdfWriter& writer, const QString& title) {
    writer.setPageSize(LocalePageSize());
    writer.setPageMargins(QMarginsF(15, 15, 15, 12), QPageLayout::Millimeter);
    // QPdfWriter reports this resolution as its logical DPI, so Paint scales each layout unit to
    // four device pixels.
    writer.setResolution(THaccpAuditDocument::kUnitsPerInch * 4);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Zentro Combi SW"));
}

bool WriteAuditPdf(const THaccpAuditDocument& document, const std::string& path,
                   std::string* reason, const THaccpAuditDocument::Progress& progress) {
    // Set whenever Paint returns false, which includes a progress callback that asked to stop.
    bool stopped = false;
    const bool written = WriteFileAtomically(
        path,
        [&](FILE* file) {
            // The QFile writes through the FILE handle that WriteFileAtomically provides;
            // returning false from this callback makes the whole write fail.
            QFile out;
            if (!out.open(file, QIODevice::WriteOnly))
                return false;
            QPdfWriter writer(&out);
            SetUpAuditPdf(writer, UiText(kTextAuditTitle));
            if (!document.Paint(writer, progress)) {
                stopped = true;
                return false;
            }
            // Flushing before the callback returns ensures every PDF byte has reached the file,
            // and the error check catches failed writes the flush does not report.
            return out.flush() && out.error() == QFileDevice::NoError;
        },
        reason);
    // A stopped export is no failure to report.
    if (!written && stopped && reason)
        reason->clear();
    return written;
}
