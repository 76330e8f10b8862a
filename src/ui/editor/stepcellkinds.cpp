/*
 * Implements the step list's cells by kind: each paints its step's value and, when edited, creates
 * an editor widget, gives its place in the cell, and on commit writes the editor's value back into
 * the step. All number cells share one class driven by an SNumberBinding of CPodprogram member
 * pointers; the mode and fan-speed cells share one that fills a TPictureList from Choices; the
 * functions cell builds a TFunctionDialog with one button per kFunctions entry. CommitEditor casts
 * the editor it gets back to the type its cell's CreateEditor made, without checking. The
 * humidity, core, chamber temperature and time cells also attach a TCellBarGraph of their kind.
 */
#include "editor/stepcellkinds.h"

#include "editor/functionbutton.h"
#include "editor/functiondialog.h"
#include "editor/stepcellbargraph.h"
#include "editor/stepcelleditors.h"
#include "editor/steprow.h"
#include "editor/steptext.h"
#include "model/limits.h"
#include "model/step.h"
#include "imaging/colors.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <array>

namespace {

// Height of every box, which BoxRect centres vertically in the cell.
constexpr int kEditorHeight = 22;
constexpr int kNameLength = 35;
constexpr int kThreeDigits = 3;
// Water volumes reach 2400 ml.
constexpr int kWaterVolumeDigits = 4;
constexpr int kInjectionDigits = 2;

// A box of `height` pixels centred in the cell, from `left` pixels into it to its right edge.
QRect BoxRect(const QRect& area, int left) {
    // For an area at (10, 100) of 80 x 30 and left 16, the box is at (26, 104), 64 x 22: (30 - 22)
    // / 2 = 4 pixels above and below.
    return QRect(area.left() + left, area.top() + (area.height() - kEditorHeight) / 2,
                 area.width() - left, kEditorHeight);
}

// A box holding `text` with at most `length` characters typed; a longer stored text is shown
// whole, so that opening and leaving the box never shortens it.
TCellEdit* NewBox(ICellEditorHost& host, QWidget* parent, const QString& text, int length) {
    auto* box = new TCellEdit(host, parent);
    // A stored name of 40 characters with a limit of 35 gets a limit of 40; the limit is set
    // before the text because setText truncates to the current maximum.
    box->setMaxLength(std::max(length, int(text.size())));
    box->setText(text);
    // All selected, so the first character typed replaces the old value.
    box->selectAll();
    return box;
}

const SStepPictures& Pictures() {
    return SStepPictures::Get();
}

} // namespace

// ---- Number, name and end ------------------------------------------------------------------

TPanelIndexPodprogramu::TPanelIndexPodprogramu(TPodprogram& row)
    : TPanelPodprogramu(row, ECellKind::Index) {}

void TPanelIndexPodprogramu::PaintContent(QPainter& painter, const QRect& area) const {
    // The step index counts from 0; the cell shows it from 1.
    PaintText(painter, area, QString::number(Row().StepIndex() + 1), true);
}

TPanelNazevPodprogramu::TPanelNazevPodprogramu(TPodprogram& row)
    : TPanelPodprogramu(row, ECellKind::Name) {}

void TPanelNazevPodprogramu::PaintContent(QPainter& painter, const QRect& area) const {
    // The text starts as far from the left edge as the font is from the top.
    const int margin = (area.height() - painter.fontMetrics().height()) / 2;
    // Only the shown name is trimmed; the box opens on the stored name, so opening and leaving it
    // keeps its spaces.
    PaintText(painter, area.adjusted(margin, 0, 0, 0),
              QString::fromUtf8(Step()->GetName()).trimmed(), false);
}

QWidget* TPanelNazevPodprogramu::CreateEditor(ICellEditorHost& host, QWidget* parent) {
    return NewBox(host, parent, QString::fromUtf8(Step()->GetName()), kNameLength);
}

QRect TPanelNazevPodprogramu::EditorRect(const QRect& area, const QWidget*) const {
    return BoxRect(area, 0);
}

void TPanelNazevPodprogramu::CommitEditor(QWidget* editor) {
    // The name is stored as UTF-8 bytes.
    Step()->SetName(static_cast<TCellEdit*>(editor)->text().toUtf8().toStdString());
}

TPanelUkonceniKrokuPodprogramu::TPanelUkonceniKrokuPodprogramu(TPodprogram& row)
    : TPanelPodprogramu(row, ECellKind::End) {}

void TPanelUkonceniKrokuPodprogramu::PaintContent(QPainter& painter, const QRect& area) const {
    const uint8_t end = Step()->GetEnd();
    // An end value past the picture table draws nothing.
    if (end < std::size(Pictures().ends)) {
        DrawPictureCentred(painter, area, Pictures().ends[end]);
    }
}

// ---- Values in boxes -----------------------------------------------------------------------

namespace {

constexpr const char16_t* kDegrees = u"\u00B0C";

const SNumberBinding kHumidity = {.picture = &SStepPictures::humidity,
                                  .unit = u"",
                                  .maxLength = kThreeDigits,
                                  .shown = &CPodprogram::GetHumidity,
                                  .store = &CPodprogram::SetHumidity,
                                  .onlyInMode = COMBI};
const SNumberBinding kCoreT = {.picture = &SStepPictures::coreProbe,
                               .unit = kDegrees,
                               .maxLength = kThreeDigits,
                               .shown = &CPodprogram::GetCoreT1,
                               .store = &CPodprogram::SetCoreT1};
// Shown as derived from the steps before it; stored as derived when the box opens.
const SNumberBinding kChamberT = {.picture = &SStepPictures::temperature,
                                  .unit = kDegrees,
                                  .maxLength = kThreeDigits,
                                  .shown = &CPodprogram::DerivedChamberT,
                                  .opened = &CPodprogram::EffectiveChamberT,
                                  .store = &CPodprogram::SetChamberT};
const SNumberBinding kDeltaT = {.picture = &SStepPictures::deltaT,
                                .unit = kDegrees,
                                .maxLength = kThreeDigits,
                                .shown = &CPodprogram::GetDeltaT,
                                .store = &CPodprogram::SetDeltaT};
const SNumberBinding kDuration = {.picture = &SStepPictures::time,
                                  .unit = u"s",
                                  .maxLength = kThreeDigits,
                                  .shown = &CPodprogram::GetTime,
                                  .store = &CPodprogram::SetTime};
const SNumberBinding kWaterVolume = {.picture = &SStepPictures::waterVolume,
                                     .unit = u"ml",
                                     .maxLength = kWaterVolumeDigits,
                                     .shown = &CPodprogram::GetWaterVolume,
                                     .store = &CPodprogram::SetWaterVolume};
const SNumberBinding kInjections = {.picture = &SStepPictures::injections,
                                    .unit = u"",
                                    .maxLength = kInjectionDigits,
                                    .shown = &CPodprogram::GetInjections,
                                    .store = &CPodprogram::SetInjections};

} // namespace

TNumberCell::TNumberCell(TPodprogram& row, ECellKind kind, const SNumberBinding& binding)
    : TPanelPodprogramu(row, kind), m_binding(binding) {}

void TNumberCell::PaintContent(QPainter& painter, const QRect& area) const {
    // A binding tied to a mode leaves the cell blank in other modes: humidity shows only in a
    // COMBI step.
    if (m_binding.onlyInMode == MODE_NONE || Step()->GetMode() == m_binding.onlyInMode) {
        PaintPictureAndText(painter, area, Pictures().*m_binding.picture,
                            StepValueText((Step()->*m_binding.shown)(), m_binding.unit));
    }
}

QWidget* TNumberCell::CreateEditor(ICellEditorHost& host, QWidget* parent) {
    // The chamber binding opens on its opened getter while its cell shows the shown one; the other
    // bindings open on what they show.
    const int32_t value =
        m_binding.opened != nullptr ? (Step()->*m_binding.opened)() : (Step()->*m_binding.shown)();
    return NewBox(host, parent, QString::number(value), m_binding.maxLength);
}

QRect TNumberCell::EditorRect(const QRect& area, const QWidget*) const {
    // The box starts after the picture, which stays visible to its left.
    return BoxRect(area, kCellPictureSize);
}

void TNumberCell::CommitEditor(QWidget* editor) {
    // Text that NumberFromText cannot read gives a beep and leaves the step's value unchanged.
    const std::optional<int32_t> value = NumberFromText(static_cast<TCellEdit*>(editor)->text());
    if (!value) {
        QApplication::beep();
        return;
    }
    (Step()->*m_binding.store)(*value);
}

TPanelVlhkostPodprogramu::TPanelVlhkostPodprogramu(TPodprogram& row)
    : TNumberCell(row, ECellKind::Humidity, kHumidity) {
    AttachBarGraphSlot(std::make_unique<TCellBarGraph>(*this, EBarGraphKind::Humidity));
}

TPanelJehlaPodprogramu::TPanelJehlaPodprogramu(TPodprogram& row)
    : TNumberCell(row, ECellKind::CoreT, kCoreT) {
    AttachBarGraphSlot(std::make_unique<TCellBarGraph>(*this, EBarGraphKind::CoreT));
}

TPanelTeplotaProstoruPodprogramu::TPanelTeplotaProstoruPodprogramu(TPodprogram& row)
    : TNumberCell(row, ECellKind::ChamberT, kChamberT) {
    AttachBarGraphSlot(std::make_unique<TCellBarGraph>(*this, EBarGraphKind::ChamberT));
}

TPanelTeplotaDeltaTPodprogramu::TPanelTeplotaDeltaTPodprogramu(TPodprogram& row)
    : TNumberCell(row, ECellKind::DeltaT, kDeltaT) {}

TPanelDobaStrikuPodprogramu::TPanelDobaStrikuPodprogramu(TPodprogram& row)
    : TNumberCell(row, ECellKind::Duration, kDuration) {}

TPanelObjemVodyStrikuPodprogramu::TPanelObjemVodyStrikuPodprogramu(TPodprogram& row)
    : TNumberCell(row, ECellKind::WaterVolume, kWaterVolume) {}

TPanelPocetStrikuPodprogramu::TPanelPocetStrikuPodprogramu(TPodprogram& row)
    : TNumberCell(row, ECellKind::Injections, kInjections) {}

// ---- Time ----------------------------------------------------------------------------------

TPanelCasPodprogramu::TPanelCasPodprogramu(TPodprogram& row)
    : TPanelPodprogramu(row, ECellKind::Time) {
    AttachBarGraphSlot(std::make_unique<TCellBarGraph>(*this, EBarGraphKind::Time));
}

void TPanelCasPodprogramu::PaintContent(QPainter& painter, const QRect& area) const {
    PaintPictureAndText(painter, area, Pictures().time, StepTimeText(Step()->GetTime()));
}

QWidget* TPanelCasPodprogramu::CreateEditor(ICellEditorHost& host, QWidget* parent) {
    auto* box = new TTimeEdit(host, parent);
    // The box opens on the same text the cell shows, which is also the text Esc returns to.
    box->Start(StepTimeText(Step()->GetTime()));
    return box;
}

QRect TPanelCasPodprogramu::EditorRect(const QRect& area, const QWidget*) const {
    return BoxRect(area, kCellPictureSize);
}

void TPanelCasPodprogramu::CommitEditor(QWidget* editor) {
    Step()->SetTime(SecondsFromTimeText(static_cast<TTimeEdit*>(editor)->text()));
}

// ---- Pictures to choose from ---------------------------------------------------------------

QWidget* TPictureChoiceCell::CreateEditor(ICellEditorHost& host, QWidget* parent) {
    auto* list = new TPictureList(host, parent);
    // Items follow the order of Choices, each carrying its value.
    for (const int value : Choices()) {
        list->AddItem(PictureOf(value), value);
    }
    // A current value that is not among the choices leaves no item selected.
    list->SelectValue(Current());
    return list;
}

QRect TPictureChoiceCell::EditorRect(const QRect& area, const QWidget*) const {
    // The list covers the whole cell.
    return area;
}

void TPictureChoiceCell::EditorShown(QWidget* editor) {
    // The drop-down opens as soon as the editor shows, so one action on the cell lists the
    // choices.
    static_cast<TPictureList*>(editor)->showPopup();
}

void TPictureChoiceCell::CommitEditor(QWidget* editor) {
    // Nothing is chosen only when the step's value is none of the offered ones and the user
    // chose none either; the value then stays.
    if (const std::optional<int> value = static_cast<TPictureList*>(editor)->ChosenValue()) {
        Choose(*value);
    }
}

void TPictureChoiceCell::PaintContent(QPainter& painter, const QRect& area) const {
    // PictureOf maps values outside the choices to a fallback picture, so any stored value can be
    // painted.
    DrawPictureCentred(painter, area, PictureOf(Current()));
}

TPanelRezimPodprogramu::TPanelRezimPodprogramu(TPodprogram& row)
    : TPictureChoiceCell(row, ECellKind::Mode) {}

std::span<const int> TPanelRezimPodprogramu::Choices() const {
    // The mode values also index Pictures().modes.
    static constexpr int kModes[] = {HOT_AIR, COMBI, STEAM};
    return kModes;
}

const QPixmap& TPanelRezimPodprogramu::PictureOf(int value) const {
    static const QPixmap none;
    // The empty pixmap is static, so the returned reference stays valid after the call.
    return value >= HOT_AIR && value <= STEAM ? Pictures().modes[value] : none;
}

int TPanelRezimPodprogramu::Current() const {
    return Step()->GetMode();
}

void TPanelRezimPodprogramu::Choose(int value) {
    CPodprogram* step = Step();
    // Choosing the mode the step already has keeps its values; any other mode replaces them with
    // that mode's defaults.
    if (value == step->GetMode()) {
        return;
    }
    // Another mode starts from that mode's defaults.
    step->ApplyDefaults(uint8_t(value), step->GetEnd());
    // Defaults are applied before the row hears of the new mode, so the row sees a step already
    // holding them.
    Row().ChangeMode(uint8_t(value));
}

TPanelRychlostVentilatoruPodprogramu::TPanelRychlostVentilatoruPodprogramu(TPodprogram& row)
    : TPictureChoiceCell(row, ECellKind::FanSpeed) {}

std::span<const int> TPanelRychlostVentilatoruPodprogramu::Choices() const {
    static constexpr int kSpeeds[] = {1, 2, 3, 4, 5};
    return kSpeeds;
}

const QPixmap& TPanelRychlostVentilatoruPodprogramu::PictureOf(int value) const {
    // Speeds outside 1..5 show the picture at index 0.
    return Pictures().fanSpeeds[value >= 1 && value <= 5 ? value : 0];
}

int TPanelRychlostVentilatoruPodprogramu::Current() const {
    return Step()->GetFanSpeed();
}

void TPanelRychlostVentilatoruPodprogramu::Choose(int value) {
    // The step is changed through the row, not directly.
    Row().ChangeFanSpeed(value);
}

// ---- Additional functions ------------------------------------------------------------------

TPanelDalsiFunkcePodprogramu::TPanelDalsiFunkcePodprogramu(TPodprogram& row)
    : TPanelPodprogramu(row, ECellKind::Functions) {}

namespace {

// The five additional functions of a step, in the order they are shown and offered.
struct SFunction {
    // Per function: the step's getter and setter, the limits flag that allows it, and its picture.
    bool (CPodprogram::*get)() const;
    void (CPodprogram::*set)(bool);
    bool CLimityRezimuPodprogramu::*allowed;
    QPixmap SStepPictures::*picture;
};

// Order of the strip and of the dialog's buttons; CommitEditor pairs buttons with entries by
// index, so both must keep this order.
constexpr SFunction kFunctions[] = {
    {&CPodprogram::GetFlap, &CPodprogram::SetFlap, &CLimityRezimuPodprogramu::flapAllowed,
     &SStepPictures::flap},
    {&CPodprogram::GetFanTact, &CPodprogram::SetFanTact, &CLimityRezimuPodprogramu::fanTactAllowed,
     &SStepPictures::fanTact},
    {&CPodprogram::GetPreheatCool, &CPodprogram::SetPreheatCool,
     &CLimityRezimuPodprogramu::preheatCoolAllowed, &SStepPictures::preheatCool},
    {&CPodprogram::GetE2, &CPodprogram::SetE2, &CLimityRezimuPodprogramu::e2Allowed,
     &SStepPictures::halfPower},
    {&CPodprogram::GetBeep, &CPodprogram::SetBeep, &CLimityRezimuPodprogramu::beepAllowed,
     &SStepPictures::beep},
};

bool IsClosingKey(int key, Qt::KeyboardModifiers modifiers) {
    // The keypad modifier is ignored, so keypad Enter closes too; any other modifier keeps the
    // dialog open.
    return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier &&
           (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape);
}

} // namespace

void TPanelDalsiFunkcePodprogramu::PaintContent(QPainter& painter, const QRect& area) const {
    const SStepPictures& pictures = Pictures();
    // Darkened strip with the function picture, then the pictures of only the functions that are
    // on, left to right, each 2 pixels after the last: with flap and beep on, flap sits at
    // stripWidth + 2 and beep one picture width and 2 pixels further.
    const int top = area.top() + (area.height() - kCellPictureSize) / 2;
    const int stripWidth = kCellPictureSize + 2;
    painter.fillRect(QRect(area.left(), area.top(), stripWidth, area.height()), Darken(Color(), 8));
    painter.drawPixmap(area.left() + 1, top, pictures.function);
    int left = area.left() + stripWidth + 2;
    for (const SFunction& function : kFunctions) {
        if ((Step()->*function.get)()) {
            painter.drawPixmap(left, top, pictures.*function.picture);
            left += kCellPictureSize + 2;
        }
    }
}

QWidget* TPanelDalsiFunkcePodprogramu::CreateEditor(ICellEditorHost& host, QWidget* parent) {
    auto* picker = new TFunctionDialog(parent);
    // Created hidden; this method does not show it.
    picker->hide();
    picker->SetColor(picker->palette().color(QPalette::Button));
    const CPodprogram* step = Step();
    const CLimityRezimuPodprogramu* limits = step->Limits();
    for (const SFunction& function : kFunctions) {
        // Buttons carry a picture and no text.
        TFunctionButton* button = picker->AddButton(0, QString());
        button->SetPicture((Pictures().*function.picture).toImage());
        button->SetDown((step->*function.get)());
        // A step without limits gets every button disabled.
        bool allowed = limits != nullptr && limits->*function.allowed;
        // Preheat cooling belongs to the start of a program.
        if (function.set == &CPodprogram::SetPreheatCool) {
            // Preheat cooling is offered only on a step with no previous step.
            allowed = allowed && step->GetPrev() == nullptr;
        }
        button->setEnabled(allowed);
    }
    QObject::connect(picker, &TFunctionDialog::OnKeyDown, picker,
                     [&host, picker](int key, Qt::KeyboardModifiers modifiers) {
                         if (IsClosingKey(key, modifiers)) {
                             host.ReturnFocusToCell(picker);
                         }
                     });
    QObject::connect(picker, &TFunctionDialog::OnExit, picker,
                     [&host, picker] { host.EditorLeft(picker); });
    return picker;
}

QRect TPanelDalsiFunkcePodprogramu::EditorRect(const QRect& area, const QWidget* editor) const {
    // The dialog keeps its own size and starts one picture width into the cell, so it can reach
    // past the cell's edges.
    return QRect(QPoint(area.left() + kCellPictureSize, area.top()), editor->size());
}

void TPanelDalsiFunkcePodprogramu::CommitEditor(QWidget* editor) {
    // A function the limits do not allow is refused by the step.
    const std::vector<TFunctionButton*>& buttons = static_cast<TFunctionDialog*>(editor)->Buttons();
    // Every paired button's state is passed on, disabled ones included.
    for (size_t i = 0; i < std::size(kFunctions) && i < buttons.size(); ++i) {
        (Step()->*kFunctions[i].set)(buttons[i]->IsDown());
    }
}
