/*
 * Reads one HACCP file into an owned CHaccp document and shows it in a report list, an information
 * panel, a record list and a graph. The constructor builds the widgets, reads the file and selects
 * the first report, which runs lvHaccpSelectItem; the splitter handlers are connected only after
 * the file has loaded. Selecting reports refills the record model, the panel and the graph, and
 * each report shown alone keeps its own selected row and scroll position. Selecting a record in
 * the list or in the graph selects the same record in the other. TearDown cuts the signals and
 * empties every view before the document is destroyed.
 */
#include "haccp/haccpchild.h"

#include "haccp/grafaxes.h"
#include "haccp/haccp.h"
#include "haccp/haccpformat.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccplistview.h"
#include "haccp/haccpreportview.h"
#include "haccp/haccptext.h"
#include "haccp/instants.h"
#include "haccp/recordrow.h"
#include "haccp/records.h"
#include "imaging/builtinpictures.h"
#include "imaging/colors.h"
#include "widgets/busycursor.h"
#include "widgets/uitext.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace {

// Settings that keep where the user left the two splitters.
const QString kReportsSplitterSetting = QStringLiteral("HaccpReportsAndRecords");
const QString kGrafSplitterSetting = QStringLiteral("HaccpRecordsAndGraf");

// The notice above the lists: a pale amber band.
const QColor kNoticeColor{0xFF, 0xF1, 0xC9};

// "a b" of two sizes, and back; empty for anything else.
QString SizesText(const QList<int>& sizes) {
    // {265, 800} gives "265 800"; a list of any other length gives an empty string, which
    // SizesFrom reads back as no setting.
    return sizes.size() == 2 ? QStringLiteral("%1 %2").arg(sizes[0]).arg(sizes[1]) : QString();
}

QList<int> SizesFrom(const QString& text) {
    // SkipEmptyParts lets "265  800", with two spaces, still give two parts.
    const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() != 2) {
        return {};
    }
    bool firstOk = false;
    bool secondOk = false;
    const int first = parts[0].toInt(&firstOk);
    const int second = parts[1].toInt(&secondOk);
    // Text that is not a number, or a size below 1 such as "0 800", gives an empty list, so the
    // caller keeps its built-in sizes.
    if (!firstOk || !secondOk || first < 1 || second < 1) {
        return {};
    }
    return {first, second};
}

} // namespace

THaccpChild::THaccpChild(const QString& fileName, TChildHost& host)
    : TChildWindow(fileName, host), m_document(std::make_unique<CHaccp>()) {
    // The widgets and models must exist before LoadFile fills them and selects the first report.
    BuildControls();
    ApplyTexts();
    try {
        LoadFile();
    } catch (...) {
        // The destructor does not run for a constructor that throws: empty the views here, so
        // that nothing refers to the document on its way out.
        TearDown();
        // The unique_ptr member still frees the document, and the caller receives the
        // std::runtime_error thrown by LoadFile.
        throw;
    }
    // The handlers that store splitter positions are connected here, after a successful load, so a
    // window that failed to open never writes them.
    RestoreSplitters();
}

THaccpChild::~THaccpChild() {
    // Members such as m_document are destroyed before the base class deletes the child widgets, so
    // the views would otherwise outlive the document they point into.
    TearDown();
}

void THaccpChild::TearDown() {
    // Deselecting every report empties the record list; the graph is emptied before the
    // document it refers to is destroyed.
    disconnect(m_lvHaccp->selectionModel(), nullptr, this, nullptr);
    disconnect(m_lvHaccpReport->selectionModel(), nullptr, this, nullptr);
    disconnect(m_graf, nullptr, this, nullptr);
    disconnect(m_splitter1, nullptr, this, nullptr);
    disconnect(m_sptHaccpGraf, nullptr, this, nullptr);
    m_lvHaccp->clearSelection();
    m_recordModel->Clear();
    m_graf->Clear();
    m_reportModel->Clear();
    // The keys are report pointers that stop being valid once the document is destroyed.
    m_places.clear();
    m_placeReport = nullptr;
}

void THaccpChild::BuildControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The notice of reports with an impossible start, one line above the lists.
    m_notice = new QWidget(this);
    m_notice->setObjectName(QStringLiteral("pnlNotice"));
    m_notice->setAutoFillBackground(true);
    QPalette noticePalette = m_notice->palette();
    noticePalette.setColor(QPalette::Window, kNoticeColor);
    m_notice->setPalette(noticePalette);
    auto* noticeLayout = new QHBoxLayout(m_notice);
    noticeLayout->setContentsMargins(6, 3, 6, 3);
    auto* noticeMark = new QLabel(m_notice);
    noticeMark->setPixmap(QPixmap::fromImage(BuiltinPicture(QStringLiteral("MARK_DATE"), 16)));
    m_lblNotice = new QLabel(m_notice);
    m_lblNotice->setObjectName(QStringLiteral("lblNotice"));
    noticeLayout->addWidget(noticeMark);
    noticeLayout->addWidget(m_lblNotice, 1);
    // Stays hidden until LoadFile finds at least one report with an impossible start.
    m_notice->hide();
    layout->addWidget(m_notice);

    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    // A stretch of 1 gives the splitter all the height the notice does not use.
    layout->addWidget(m_splitter1, 1);

    m_reportModel = new THaccpReportListModel(this);
    m_lvHaccp = new THaccpListView(m_splitter1);
    m_lvHaccp->setObjectName(QStringLiteral("lvHaccp"));
    m_lvHaccp->setModel(m_reportModel);
    // These are starting widths; FitReportColumns replaces them once the reports are known.
    m_lvHaccp->setColumnWidth(0, 70);
    m_lvHaccp->setColumnWidth(1, 70);
    // The lambda ignores the signal's arguments, because lvHaccpSelectItem rereads the whole
    // selection.
    connect(m_lvHaccp->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lvHaccpSelectItem(); });

    m_pnlHaccpReport = new QWidget(m_splitter1);
    m_pnlHaccpReport->setObjectName(QStringLiteral("pnlHaccpReport"));
    auto* right = new QVBoxLayout(m_pnlHaccpReport);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    m_splitter1->addWidget(m_lvHaccp);
    m_splitter1->addWidget(m_pnlHaccpReport);
    // When the window is resized, the extra width goes to the right panel and the report list
    // keeps its width.
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    // Starting sizes; RestoreSplitters replaces them when a valid setting was saved.
    m_splitter1->setSizes({265, 800});
    m_splitter1->setChildrenCollapsible(false);

    // The information panel: captions right-aligned in a column as wide as the longest one in
    // the language in use, values beside them.
    m_pnlInfo = new QWidget(m_pnlHaccpReport);
    m_pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    // A fixed height keeps the panel to its four rows and leaves the rest of the height to the
    // graph splitter.
    m_pnlInfo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    right->addWidget(m_pnlInfo);
    auto* grid = new QGridLayout(m_pnlInfo);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(7);
    grid->setVerticalSpacing(1);
    auto label = [this](const char* name, Qt::Alignment alignment) {
        auto* created = new QLabel(m_pnlInfo);
        created->setObjectName(QString::fromLatin1(name));
        created->setAlignment(alignment | Qt::AlignVCenter);
        return created;
    };
    m_lblProgramNameCaption = label("lblProgramNameCaption", Qt::AlignRight);
    m_lblConsumptionCaption = label("lblConsumptionCaption", Qt::AlignRight);
    m_lblVerdaroCaption = label("lblVerdaroCaption", Qt::AlignRight);
    m_lblCookingTimeCaption = label("lblCookingTimeCaption", Qt::AlignRight);
    m_lblProgramName = label("lblProgramName", Qt::AlignLeft);
    m_lblConsumption = label("lblConsumption", Qt::AlignLeft);
    m_lblVerdaro = label("lblVerdaro", Qt::AlignLeft);
    m_lblCookingTime = label("lblCookingTime", Qt::AlignLeft);
    m_lblEndMark = label("lblEndMark", Qt::AlignLeft);
    m_lblEndStatus = label("lblEndStatus", Qt::AlignLeft);
    // The program name comes from the file, so showing it as plain text keeps any markup-like
    // characters from being read as rich text.
    m_lblProgramName->setTextFormat(Qt::PlainText);
    QLabel* const rows[][2] = {{m_lblProgramNameCaption, m_lblProgramName},
                               {m_lblConsumptionCaption, m_lblConsumption},
                               {m_lblVerdaroCaption, m_lblVerdaro},
                               {m_lblCookingTimeCaption, m_lblCookingTime}};
    // Each row puts its right-aligned caption in column 0 and its value in column 1.
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(rows[row][0], row, 0);
        grid->addWidget(rows[row][1], row, 1);
    }
    // How the run ended, when that needs saying: beside the cooking time.
    auto* end = new QHBoxLayout;
    end->setSpacing(4);
    end->addWidget(m_lblEndMark);
    end->addWidget(m_lblEndStatus);
    end->addStretch(1);
    // Row 3 is the cooking-time row; column 2 takes all spare width (see the next line), so the
    // first two columns stay as wide as their contents.
    grid->addLayout(end, 3, 2);
    grid->setColumnStretch(2, 1);

    m_sptHaccpGraf = new QSplitter(Qt::Vertical, m_pnlHaccpReport);
    m_sptHaccpGraf->setObjectName(QStringLiteral("sptHaccpGraf"));
    m_sptHaccpGraf->setChildrenCollapsible(false);
    right->addWidget(m_sptHaccpGraf, 1);

    m_recordModel = new THaccpRecordModel(this);
    m_lvHaccpReport = new THaccpReportView(m_sptHaccpGraf);
    m_lvHaccpReport->setObjectName(QStringLiteral("lvHaccpReport"));
    m_lvHaccpReport->setModel(m_recordModel);
    // Together with the non-collapsible splitter, this keeps at least 50 pixels of the list
    // visible.
    m_lvHaccpReport->setMinimumHeight(50);
    connect(m_lvHaccpReport->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { lvHaccpReportSelectItem(selected); });

    m_pnlHaccpGraf = new QWidget(m_sptHaccpGraf);
    m_pnlHaccpGraf->setObjectName(QStringLiteral("pnlHaccpGraf"));
    auto* grafLayout = new QVBoxLayout(m_pnlHaccpGraf);
    grafLayout->setContentsMargins(0, 0, 0, 0);
    m_graf = new THaccpGraf(m_pnlHaccpGraf);
    m_graf->setObjectName(QStringLiteral("HaccpGraf"));
    m_graf->SetColor(Qt::white);
    m_graf->setMinimumHeight(120);
    grafLayout->addWidget(m_graf);
    // A record picked in the graph is selected in the record list.
    connect(m_graf, &THaccpGraf::OnSelectZaznam, this, &THaccpChild::HaccpGrafOnSelectZaznam);

    m_sptHaccpGraf->addWidget(m_lvHaccpReport);
    m_sptHaccpGraf->addWidget(m_pnlHaccpGraf);
    m_sptHaccpGraf->setStretchFactor(0, 0);
    m_sptHaccpGraf->setStretchFactor(1, 1);
    // Starting sizes; resizeEvent shares the room out again until the user moves this splitter.
    m_sptHaccpGraf->setSizes({240, 300});
    BuildFileActions();
}

QList<QLabel*> THaccpChild::InfoCaptions() const {
    // The order is the same as the grid rows, top to bottom.
    return {m_lblProgramNameCaption, m_lblConsumptionCaption, m_lblVerdaroCaption,
            m_lblCookingTimeCaption};
}

void THaccpChild::RestoreSplitters() {
    // Where the user left the splitters in an earlier window; the frame keeps it.
    const QList<int> reports = SizesFrom(Host().Setting(kReportsSplitterSetting));
    if (!reports.isEmpty()) {
        m_splitter1->setSizes(reports);
    }
    const QList<int> graf = SizesFrom(Host().Setting(kGrafSplitterSetting));
    if (!graf.isEmpty()) {
        m_sptHaccpGraf->setSizes(graf);
        // A restored split counts as placed, so resizeEvent leaves it alone.
        m_grafSplitterPlaced = true;
    }
    // Every move by the user stores the new pair of sizes.
    connect(m_splitter1, &QSplitter::splitterMoved, this, [this] {
        Host().SetSetting(kReportsSplitterSetting, SizesText(m_splitter1->sizes()));
    });
    connect(m_sptHaccpGraf, &QSplitter::splitterMoved, this, [this] {
        m_grafSplitterPlaced = true;
        Host().SetSetting(kGrafSplitterSetting, SizesText(m_sptHaccpGraf->sizes()));
    });
}

// Runs once during construction and again on every language change.
void THaccpChild::ApplyTexts() {
    m_reportModel->TextsChanged();
    m_recordModel->TextsChanged();
    // The record view receives one text for each end kind, 0 to 3.
    for (int kind = 0; kind < 4; ++kind) {
        m_lvHaccpReport->SetEndText(kind, EndKindText(kind));
    }
    // During construction m_shownReports is 0, so the single-report captions are set first.
    const bool several = m_shownReports > 1;
    SetInfoCaptions(several);
    m_lblVerdaroCaption->setText(UiText(kTextCookingInVerdaro));
    // The count is 0 until LoadFile fills the model; LoadFile sets this text again.
    m_lblNotice->setText(
        UiText(kTextImpossibleStartNotice).arg(m_reportModel->ImpossibleStartCount()));
    // Caption widths depend on the language, so both lists are fitted again after their texts
    // change.
    m_lvHaccpReport->FitColumns();
    FitReportColumns();
    m_graf->TextsChanged();
    m_lvHaccpReport->viewport()->update();
    // m_placeReport is set while one report is shown and several covers the rest, so the panel is
    // refilled whenever anything is shown, including its end status text.
    if (m_placeReport != nullptr || several) {
        // The end status is a text of the language in use too.
        std::vector<const CHaccpReport*> shown;
        for (const QModelIndex& index : m_lvHaccp->selectionModel()->selectedRows()) {
            shown.push_back(m_reportModel->Report(index.row()));
        }
        if (!shown.empty()) {
            ShowReportInfo(shown);
        }
    }
    ApplyFileActionTexts();
}

void THaccpChild::FitReportColumns() {
    // The date and time columns hold their widest text and their caption, with room for a
    // mark; the program column takes the rest.
    const QFontMetrics metrics(m_lvHaccp->font());
    const QFontMetrics header(m_lvHaccp->horizontalHeader()->font());
    int date = 0;
    for (const QString& text : m_reportModel->WidestDateCandidates()) {
        date = std::max(date, metrics.horizontalAdvance(text));
    }
    const int mark = m_reportModel->ImpossibleStartCount() > 0 ? 20 : 0;
    const int dateWidth =
        std::max({70, date + mark + 14,
                  header.horizontalAdvance(m_reportModel->headerData(0, Qt::Horizontal).toString()) +
                      16});
    const int timeWidth =
        std::max({70, metrics.horizontalAdvance(QStringLiteral("23:59:59")) + 14,
                  header.horizontalAdvance(m_reportModel->headerData(1, Qt::Horizontal).toString()) +
                      16});
    m_lvHaccp->setColumnWidth(0, dateWidth);
    m_lvHaccp->setColumnWidth(1, timeWidth);
    // The list opens wide enough for both and the longest program names, within reason.
    int program = 0;
    for (const QString& name : m_reportModel->LongestProgramNames()) {
        program = std::max(program, metrics.horizontalAdvance(name));
    }
    const QList<int> sizes = m_splitter1->sizes();
    // The program share is program + 34, clamped to 110..180: a 200 px name gives 180, and with 94
    // + 70 the list wants 344.
    const int wanted = dateWidth + timeWidth + std::clamp(program + 20 + 14, 110, 180);
    // The list is only ever widened, never narrowed: sizes {265, 800} become {344, 721}, and the
    // right pane keeps at least 1 pixel.
    if (sizes.size() == 2 && sizes[0] < wanted) {
        m_splitter1->setSizes({wanted, std::max(sizes[1] - (wanted - sizes[0]), 1)});
    }
}

void THaccpChild::LanguageChanged() {
    ApplyTexts();
}

void THaccpChild::LoadFile() {
    // A file that cannot be read, or holds no report, opens no window: the message says which
    // file and why.
    QString reason;
    // QFile::encodeName turns the name into the local 8-bit file name encoding the document reads.
    if (!m_document->TryReadFile(QFile::encodeName(FileName()).toStdString())) {
        reason = QString::fromLocal8Bit(m_document->LastError());
    }
    if (!reason.isEmpty()) {
        // The message is the file name, a line break, then the reason.
        throw std::runtime_error(
            (FileName() + QLatin1Char('\n') + UiText(kTextCannotBeRead).arg(reason)).toStdString());
    }
    // A file that was read but holds no report is refused as well.
    if (m_document->GetReportCount() == 0) {
        throw std::runtime_error((FileName() + QLatin1Char('\n') + UiText(kTextNoReports)).toStdString());
    }
    m_reportModel->Fill(*m_document);
    m_lblNotice->setText(
        UiText(kTextImpossibleStartNotice).arg(m_reportModel->ImpossibleStartCount()));
    m_notice->setVisible(m_reportModel->ImpossibleStartCount() > 0);
    // The columns are fitted only once the model holds the reports' dates and program names.
    FitReportColumns();
    const QModelIndex first = m_reportModel->index(0, 0);
    // Selecting the first whole row emits selectionChanged, which runs lvHaccpSelectItem, so the
    // first report is shown before the window appears.
    m_lvHaccp->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
    m_lvHaccp->scrollTo(first);
}

void THaccpChild::showEvent(QShowEvent* event) {
    TChildWindow::showEvent(event);
    // The flag makes the window maximise on its first show only.
    if (m_maximised) {
        return;
    }
    m_maximised = true;
    // The window opens maximised inside the frame, once the frame has shown its sub-window.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // The zero-delay timer runs after this show event ends; outside a QMdiSubWindow the cast
        // gives null and nothing happens.
        QTimer::singleShot(0, window, [window] { window->showMaximized(); });
    }
}

void THaccpChild::resizeEvent(QResizeEvent* event) {
    TChildWindow::resizeEvent(event);
    if (m_grafSplitterPlaced) {
        return;
    }
    // Until the user places it, the record list takes 240 pixels, but less than half the room
    // on a small screen, where the graph needs it. The splitter has its new height once the
    // layout has run.
    QTimer::singleShot(0, this, [this] {
        // The room excludes the handle, so the two panes share exactly what is left.
        const int room = m_sptHaccpGraf->height() - m_sptHaccpGraf->handleWidth();
        // The flag is checked again because the user may move the splitter before the timer fires;
        // a room of 0 or less means the layout has not run yet.
        if (!m_grafSplitterPlaced && room > 0) {
            // A room of 400 gives min(240, 180) = 180 for the list and 220 for the graph; a room
            // of 800 gives 240 and 560.
            const int list = std::min(240, room * 45 / 100);
            m_sptHaccpGraf->setSizes({list, room - list});
        }
    });
}

void THaccpChild::RememberPlace() {
    // Only a report shown alone has a place to keep.
    if (m_placeReport == nullptr) {
        return;
    }
    SPlace place;
    const QModelIndexList selected = m_lvHaccpReport->selectionModel()->selectedRows();
    // The row is -1 when no row is selected or when several are.
    place.row = selected.size() == 1 ? selected.front().row() : -1;
    place.scroll = m_lvHaccpReport->verticalScrollBar()->value();
    // insert replaces any place stored earlier for the same report.
    m_places.insert(m_placeReport, place);
}

void THaccpChild::RestorePlace() {
    // A report shown before comes back where the user left it; any other starts at its first
    // record.
    const auto found = m_placeReport != nullptr ? m_places.constFind(m_placeReport)
                                                : m_places.constEnd();
    if (found == m_places.constEnd()) {
        m_lvHaccpReport->scrollToTop();
        return;
    }
    const SPlace place = *found;
    // A stored row outside the current model is skipped.
    if (place.row >= 0 && place.row < m_recordModel->rowCount()) {
        m_lvHaccpReport->selectionModel()->setCurrentIndex(
            m_recordModel->index(place.row, 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // The scroll position is applied last, so the list ends exactly where it was left.
    m_lvHaccpReport->verticalScrollBar()->setValue(place.scroll);
}

void THaccpChild::lvHaccpSelectItem() {
    std::vector<int> rows;
    // The ranges are collected, then sorted with duplicates removed, so each row is visited once
    // whatever shape the selection has.
    for (const QItemSelectionRange& range : m_lvHaccp->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // The busy cursor shows only for several reports and goes away when the optional is destroyed
    // on return.
    std::optional<TBusyCursor> busy;
    if (rows.size() > 1) {
        busy.emplace();
    }
    // The list runs last report first, so visiting it from the bottom puts the records of
    // several reports in file order.
    std::vector<const CHaccpReport*> reports;
    reports.reserve(rows.size());
    for (int row : rows) {
        // Rows for which the model gives no report are skipped.
        if (const CHaccpReport* report = m_reportModel->Report(row)) {
            reports.push_back(report);
        }
    }
    // The place must be stored while the record list still shows the previous report.
    RememberPlace();
    m_recordModel->SetReports(reports);
    m_placeReport = reports.size() == 1 ? reports.front() : nullptr;
    if (reports.empty()) {
        // With nothing selected, the record list is emptied but the panel and the graph keep what
        // they showed.
        return;
    }
    ShowReportInfo(reports);
    FillGraf(*m_graf, *m_recordModel);
    // RestorePlace runs after the record model is filled, since it checks the stored row against
    // the new row count.
    RestorePlace();
}

void THaccpChild::SetInfoCaptions(bool several) {
    m_lblProgramNameCaption->setText(UiText(several ? kTextReportsShown : kTextProgramName));
    m_lblConsumptionCaption->setText(UiText(several ? kTextTotalEnergy : kTextEnergyConsumption));
    m_lblCookingTimeCaption->setText(UiText(several ? kTextTotalCookingTime : kTextCookingTime));
}

// reports must not be empty, because the single-report branch reads front().
void THaccpChild::ShowReportInfo(const std::vector<const CHaccpReport*>& reports) {
    // One report: its program, energy, share and cooking time, and how it ended when that
    // needs saying. Several: how many, the total energy and cooking time, and the share of
    // the whole cooking time spent in Verdaro.
    const bool several = reports.size() > 1;
    // The captions are set again only when switching between one report and several.
    const bool modeChanged = several != (m_shownReports > 1);
    m_shownReports = static_cast<int>(reports.size());
    if (modeChanged) {
        SetInfoCaptions(several);
    }
    auto cookingTime = [](const CHaccpReport& report) -> int64_t {
        // A report's cooking time is the time of its last record, or 0 when it has no records.
        const int count = report.GetRecordCount();
        return count > 0 ? report.GetRecord(count - 1)->GetTime() : 0;
    };
    // Cleared on every call, so several reports, or one that ended normally, show no end status.
    m_lblEndMark->clear();
    m_lblEndStatus->clear();
    if (!several) {
        const CHaccpReport& report = *reports.front();
        m_lblProgramName->setText(QString::fromUtf8(report.GetProgramName()));
        m_lblConsumption->setText(EnergyText(report.GetEnergy()));
        m_lblVerdaro->setText(ShareText(report.GetVerdaroShare()));
        const int count = report.GetRecordCount();
        m_lblCookingTime->setText(count > 0 ? DurationText(cookingTime(report)) : QString());
        const int endKind = report.GetEndKind();
        const QString mark = EndMark(report);
        // An empty mark from EndMark means the end needs no mention.
        if (!mark.isEmpty()) {
            m_lblEndMark->setPixmap(QPixmap::fromImage(BuiltinPicture(mark, 16)));
            // End kind 3 takes the stopped-by-error text and its darkened error colour; any other
            // marked kind says there is no end record, in amber.
            m_lblEndStatus->setText(UiText(endKind == 3 ? kTextEndStoppedByError : kTextNoEndRecord));
            QPalette palette = m_lblEndStatus->palette();
            palette.setColor(QPalette::WindowText,
                             endKind == 3 ? Darken(kErrorColor, 25) : QColor(0x8A, 0x5A, 0x00));
            m_lblEndStatus->setPalette(palette);
        }
        return;
    }
    double energy = 0;
    int64_t time = 0;
    double verdaroTime = 0;
    double shares = 0;
    for (const CHaccpReport* report : reports) {
        energy += report->GetEnergy();
        time += cookingTime(*report);
        // The share is weighted by cooking time: times 100 at 40 % and 50 at 10 % give (4000 +
        // 500) / 150 = 30 %.
        verdaroTime += double(report->GetVerdaroShare()) * double(cookingTime(*report));
        shares += report->GetVerdaroShare();
    }
    m_lblProgramName->setText(QString::number(reports.size()));
    m_lblConsumption->setText(EnergyText(float(energy)));
    // When every cooking time is 0, the plain mean is used instead: 40 and 10 give 25.
    const double share = time > 0 ? verdaroTime / double(time) : shares / double(reports.size());
    m_lblVerdaro->setText(ShareText(static_cast<int>(std::lround(share))));
    m_lblCookingTime->setText(DurationText(time));
}

void FillGraf(THaccpGraf& graf, const THaccpRecordModel& records) {
    // The graph is filled between BeginUpdate and EndUpdate, and emptied first, so records from
    // the previous selection never stay.
    graf.BeginUpdate();
    graf.Clear();
    const int count = records.Count();
    graf.Reserve(count);
    for (int i = 0; i < count; ++i) {
        graf.AddRecord(records.RecordAt(i));
    }
    // Days appear on the time axis only when several reports are shown.
    graf.SetShowsDays(records.ReportCount() > 1);
    graf.SetDataRange(graf.EarliestInstant(), graf.LatestInstant());
    graf.FitToData();
    graf.SetValueRange(0.0f, ValueAxisTop(graf.HighestTemperature()));
    graf.EndUpdate();
}

void THaccpChild::lvHaccpReportSelectItem(const QItemSelection& selected) {
    // Only the top row of each range is passed to the graph, and rows without a record are
    // skipped.
    for (const QItemSelectionRange& range : selected) {
        if (CHaccpZaznam* record = m_recordModel->Record(range.top())) {
            m_graf->SelectRecord(record);
        }
    }
}

void THaccpChild::HaccpGrafOnSelectZaznam(THaccpGraf* sender, CHaccpZaznam* record, bool selected) {
    // Deselections, and a pick with no record, leave the list as it is.
    if (!selected || record == nullptr) {
        return;
    }
    // The graph holds the record list's records in the same order, so its position gives the
    // row; otherwise the list is searched from its first row.
    int row = m_recordModel->RowOfRecordAt(sender->IndexOf(record));
    // The fast lookup is checked against the record itself; when they differ, RowOf searches from
    // row 0 and returns a negative row when the record is missing.
    if (m_recordModel->Record(row) != record) {
        row = m_recordModel->RowOf(record, 0);
    }
    if (row < 0) {
        return;
    }
    const QModelIndex index = m_recordModel->index(row, 0);
    // Selecting the row runs lvHaccpReportSelectItem, which selects the same record in the graph
    // again.
    m_lvHaccpReport->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    m_lvHaccpReport->scrollTo(index);
}
