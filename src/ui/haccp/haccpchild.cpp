#include "haccp/haccpchild.h"

#include "haccp/haccp.h"
#include "haccp/haccpformat.h"
#include "haccp/haccpgraf.h"
#include "haccp/haccplistview.h"
#include "haccp/haccpreportview.h"
#include "haccp/haccptext.h"
#include "haccp/instants.h"
#include "haccp/recordrow.h"
#include "haccp/records.h"
#include "widgets/busycursor.h"
#include "widgets/uitext.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace {

// Rows of the information panel and the edges of its captions and values.
constexpr int kInfoRows[] = {8, 24, 40, 56};
constexpr int kCaptionRight = 138;
constexpr int kValueLeft = 145;
constexpr int kInfoRowHeight = 16;

} // namespace

THaccpChild::THaccpChild(const QString& fileName, TChildHost& host)
    : TChildWindow(fileName, host), m_document(std::make_unique<CHaccp>()) {
    BuildControls();
    ApplyTexts();
    try {
        LoadFile();
    } catch (const EConvertError& error) {
        // The destructor does not run for a constructor that throws: empty the views here, so
        // that nothing refers to the document on its way out.
        TearDown();
        throw EConvertError(fileName.toStdString() + "\n" + error.what());
    } catch (...) {
        TearDown();
        throw;
    }
}

THaccpChild::~THaccpChild() {
    TearDown();
}

void THaccpChild::TearDown() {
    // Deselecting every report empties the record list; the graph is emptied before the
    // document it refers to is destroyed.
    disconnect(m_lvHaccp->selectionModel(), nullptr, this, nullptr);
    disconnect(m_lvHaccpReport->selectionModel(), nullptr, this, nullptr);
    disconnect(m_graf, nullptr, this, nullptr);
    m_lvHaccp->clearSelection();
    m_recordModel->Clear();
    m_graf->Clear();
    m_reportModel->Clear();
}

void THaccpChild::BuildControls() {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter1 = new QSplitter(Qt::Horizontal, this);
    m_splitter1->setObjectName(QStringLiteral("Splitter1"));
    layout->addWidget(m_splitter1);

    m_reportModel = new THaccpReportListModel(this);
    m_lvHaccp = new THaccpListView(m_splitter1);
    m_lvHaccp->setObjectName(QStringLiteral("lvHaccp"));
    m_lvHaccp->setModel(m_reportModel);
    m_lvHaccp->setColumnWidth(0, 70);
    m_lvHaccp->setColumnWidth(1, 70);
    connect(m_lvHaccp->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { lvHaccpSelectItem(); });

    m_pnlHaccpReport = new QWidget(m_splitter1);
    m_pnlHaccpReport->setObjectName(QStringLiteral("pnlHaccpReport"));
    auto* right = new QVBoxLayout(m_pnlHaccpReport);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    m_splitter1->addWidget(m_lvHaccp);
    m_splitter1->addWidget(m_pnlHaccpReport);
    m_splitter1->setStretchFactor(0, 0);
    m_splitter1->setStretchFactor(1, 1);
    m_splitter1->setSizes({265, 800});
    m_splitter1->setChildrenCollapsible(false);

    m_pnlInfo = new QWidget(m_pnlHaccpReport);
    m_pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    m_pnlInfo->setFixedHeight(81);
    right->addWidget(m_pnlInfo);
    auto label = [this](const char* name, int row, bool caption) {
        auto* created = new QLabel(m_pnlInfo);
        created->setObjectName(QString::fromLatin1(name));
        if (caption) {
            created->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            created->setGeometry(0, kInfoRows[row], kCaptionRight, kInfoRowHeight);
        } else {
            created->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            created->setGeometry(kValueLeft, kInfoRows[row], 2000, kInfoRowHeight);
        }
        return created;
    };
    m_lblProgramNameCaption = label("lblProgramNameCaption", 0, true);
    m_lblConsumptionCaption = label("lblConsumptionCaption", 1, true);
    m_lblVerdaroCaption = label("lblVerdaroCaption", 2, true);
    m_lblCookingTimeCaption = label("lblCookingTimeCaption", 3, true);
    m_lblProgramName = label("lblProgramName", 0, false);
    m_lblConsumption = label("lblConsumption", 1, false);
    m_lblVerdaro = label("lblVerdaro", 2, false);
    m_lblCookingTime = label("lblCookingTime", 3, false);

    m_sptHaccpGraf = new QSplitter(Qt::Vertical, m_pnlHaccpReport);
    m_sptHaccpGraf->setObjectName(QStringLiteral("sptHaccpGraf"));
    m_sptHaccpGraf->setChildrenCollapsible(false);
    right->addWidget(m_sptHaccpGraf, 1);

    m_recordModel = new THaccpRecordModel(this);
    m_lvHaccpReport = new THaccpReportView(m_sptHaccpGraf);
    m_lvHaccpReport->setObjectName(QStringLiteral("lvHaccpReport"));
    m_lvHaccpReport->setModel(m_recordModel);
    m_lvHaccpReport->setMinimumHeight(50);
    for (int column = 0; column < 4; ++column) {
        m_lvHaccpReport->setColumnWidth(column, column == 0 ? 70 : 60);
    }
    connect(m_lvHaccpReport->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection& selected) { lvHaccpReportSelectItem(selected); });

    m_pnlHaccpGraf = new QWidget(m_sptHaccpGraf);
    m_pnlHaccpGraf->setObjectName(QStringLiteral("pnlHaccpGraf"));
    auto* grafLayout = new QVBoxLayout(m_pnlHaccpGraf);
    grafLayout->setContentsMargins(0, 0, 0, 0);
    m_graf = new THaccpGraf(m_pnlHaccpGraf);
    m_graf->setObjectName(QStringLiteral("HaccpGraf"));
    m_graf->SetColor(Qt::white);
    grafLayout->addWidget(m_graf);
    connect(m_graf, &THaccpGraf::OnSelectZaznam, this, &THaccpChild::HaccpGrafOnSelectZaznam);

    m_sptHaccpGraf->addWidget(m_lvHaccpReport);
    m_sptHaccpGraf->addWidget(m_pnlHaccpGraf);
    m_sptHaccpGraf->setStretchFactor(0, 0);
    m_sptHaccpGraf->setStretchFactor(1, 1);
    m_sptHaccpGraf->setSizes({240, 300});
    BuildFileActions();
}

void THaccpChild::ApplyTexts() {
    m_reportModel->TextsChanged();
    m_recordModel->TextsChanged();
    for (int kind = 0; kind < 4; ++kind) {
        m_lvHaccpReport->SetEndText(kind, EndKindText(kind));
    }
    m_lblProgramNameCaption->setText(UiText(kTextProgramName));
    m_lblConsumptionCaption->setText(UiText(kTextEnergyConsumption));
    m_lblCookingTimeCaption->setText(UiText(kTextCookingTime));
    m_lblVerdaroCaption->setText(UiText(kTextCookingInVerdaro));
    m_lvHaccpReport->viewport()->update();
    ApplyFileActionTexts();
}

void THaccpChild::LanguageChanged() {
    ApplyTexts();
}

void THaccpChild::LoadFile() {
    const QFileInfo file(FileName());
    if (!file.exists()) {
        return;
    }
    m_document->ReadFile(QFile::encodeName(FileName()).toStdString());
    m_reportModel->Fill(*m_document);
    if (m_reportModel->rowCount() > 0) {
        const QModelIndex first = m_reportModel->index(0, 0);
        m_lvHaccp->selectionModel()->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect |
                                                                QItemSelectionModel::Rows);
        m_lvHaccp->scrollTo(first);
    }
}

void THaccpChild::showEvent(QShowEvent* event) {
    TChildWindow::showEvent(event);
    if (m_maximised) {
        return;
    }
    m_maximised = true;
    // The window opens maximised inside the frame, once the frame has shown its sub-window.
    if (auto* window = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        QTimer::singleShot(0, window, [window] { window->showMaximized(); });
    }
}

void THaccpChild::lvHaccpSelectItem() {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : m_lvHaccp->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::optional<TBusyCursor> busy;
    if (rows.size() > 1) {
        busy.emplace();
    }
    // The list runs last report first, so visiting it from the bottom puts the records of
    // several reports in file order.
    std::vector<const CHaccpReport*> reports;
    reports.reserve(rows.size());
    for (int row : rows) {
        if (const CHaccpReport* report = m_reportModel->Report(row)) {
            reports.push_back(report);
        }
    }
    m_recordModel->SetReports(reports);
    if (reports.empty()) {
        return;
    }
    ShowReportInfo(*reports.back());
    FillGraf(*m_graf, *m_recordModel);
}

void THaccpChild::ShowReportInfo(const CHaccpReport& report) {
    m_lblProgramName->setText(QString::fromUtf8(report.GetProgramName()));
    m_lblConsumption->setText(EnergyText(report.GetEnergy()));
    m_lblVerdaro->setText(ShareText(report.GetVerdaroShare()));
    const int count = report.GetRecordCount();
    m_lblCookingTime->setText(count > 0 ? DurationText(report.GetRecord(count - 1)->GetTime())
                                        : QString());
}

void FillGraf(THaccpGraf& graf, const THaccpRecordModel& records) {
    graf.BeginUpdate();
    graf.Clear();
    const int count = records.Count();
    graf.Reserve(count);
    try {
        for (int row = 0; row < count; ++row) {
            graf.AddRecord(records.Record(row));
        }
    } catch (...) {
        graf.EndUpdate();
        throw;
    }
    graf.SetDataRange(graf.EarliestInstant(), graf.LatestInstant());
    graf.SetViewRange(graf.EarliestInstant(), graf.LatestInstant());
    graf.SetValueRange(0.0f, graf.HighestTemperature());
    graf.EndUpdate();
}

void THaccpChild::lvHaccpReportSelectItem(const QItemSelection& selected) {
    for (const QItemSelectionRange& range : selected) {
        if (CHaccpZaznam* record = m_recordModel->Record(range.top())) {
            m_graf->SelectRecord(record);
        }
    }
}

void THaccpChild::HaccpGrafOnSelectZaznam(THaccpGraf* sender, CHaccpZaznam* record, bool selected) {
    if (!selected || record == nullptr) {
        return;
    }
    // The graph holds the record list's records in the same order, so its position is the row;
    // otherwise the list is searched from its first row.
    int row = sender->IndexOf(record);
    if (m_recordModel->Record(row) != record) {
        row = m_recordModel->RowOf(record, 0);
    }
    if (row < 0) {
        return;
    }
    const QModelIndex index = m_recordModel->index(row, 0);
    m_lvHaccpReport->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
    m_lvHaccpReport->scrollTo(index);
}
