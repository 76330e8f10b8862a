/*
 * Builds and draws the step-row cells. A set of pictures is made once on first use, and a per-list
 * text cache lays out each cell text once. The base cell paints in a fixed order: the fill from
 * Color(), the subclass's content, the right separator, the add-bar-graph button, then the focus
 * rectangle. A cell without a step gets only the fill. All bar-graph methods pass through to the
 * cell's slot and do nothing without one. CreateStepCell maps each cell kind to its class.
 */
#include "editor/stepcells.h"

#include "editor/stepcellbargraph.h"
#include "editor/stepcellkinds.h"
#include "editor/steplist.h"
#include "editor/steprow.h"
#include "imaging/builtinpictures.h"
#include "model/limits.h"
#include "imaging/colors.h"
#include "widgets/mypanel.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

// Side of the add-bar-graph button in logical pixels; both the button's picture and AddButtonRect
// use it, so the picture fills the clickable square exactly.
constexpr int kAddButtonSize = 10;

// Renders `size * ratio` device pixels and then sets the ratio, so the pixmap paints at `size`
// logical pixels: with a ratio of 2 and a size of 10, a 20 x 20 image is drawn as 10 x 10. Without
// an application object the ratio is 1.
QPixmap Picture(const QByteArray& name, int size = kCellPictureSize) {
    // Drawn for the finest screen, so that the pictures stay sharp at any scale.
    const qreal ratio = qGuiApp != nullptr ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap picture =
        QPixmap::fromImage(BuiltinPicture(QString::fromLatin1(name), qRound(size * ratio)));
    picture.setDevicePixelRatio(ratio);
    return picture;
}

// Each table below pairs a slot of SStepPictures with the name of its built-in picture, so adding
// a picture means one more table entry.
SStepPictures MakePictures() {
    SStepPictures pictures;
    const struct {
        QPixmap SStepPictures::*picture;
        const char* name;
    } single[] = {
        {&SStepPictures::time, "TIME"},
        {&SStepPictures::temperature, "TEMPERATURE"},
        {&SStepPictures::coreProbe, "CORE_PROBE"},
        {&SStepPictures::deltaT, "DELTA_T"},
        {&SStepPictures::humidity, "HUMIDITY"},
        {&SStepPictures::waterVolume, "WATER_VOLUME"},
        {&SStepPictures::injections, "INJECTION_NUMBER"},
        {&SStepPictures::function, "FUNCTION_PNG"},
        {&SStepPictures::flap, "FLAP_PNG"},
        {&SStepPictures::fanTact, "FAN_TACK_PNG"},
        {&SStepPictures::preheatCool, "PREHEATING_PNG"},
        {&SStepPictures::halfPower, "E2_PNG"},
        {&SStepPictures::beep, "BEEP_PNG"},
    };
    for (const auto& entry : single) {
        pictures.*entry.picture = Picture(entry.name);
    }
    // Modes index the array by their own value, so a step's stored mode picks its picture
    // directly; slots without an entry stay null pixmaps, which DrawPictureCentred skips.
    const std::pair<uint8_t, const char*> modes[] = {
        {HOT_AIR, "HOT_AIR"}, {COMBI, "COMBI"}, {STEAM, "STEAM"}};
    for (const auto& [mode, name] : modes) {
        pictures.modes[mode] = Picture(name);
    }
    // End kinds likewise fill the array by value; kinds missing here keep a null picture.
    const std::pair<uint8_t, const char*> ends[] = {
        {END_TIME, "END_TIME_PNG"},
        {END_DELTA_T, "END_DELTA_T_PNG"},
        {END_COOK_AND_HOLD, "END_COOK_AND_HOLD_PNG"},
        {END_CORE_PROBE1, "END_CORE_PROBE1_PNG"},
        {END_INJECTION, "END_INJECTION_PNG"},
        {END_PAUSE, "END_PAUSE_PNG"},
        {END_RACK_TIMING, "END_RACK_TIMING_PNG"},
        {END_PREHEATING, "END_PREHEATING_PNG"},
    };
    for (const auto& [end, name] : ends) {
        pictures.ends[end] = Picture(name);
    }
    // Speeds 0 to 5 fill all six slots, from the names FAN_SPEED_0 to FAN_SPEED_5.
    for (int speed = 0; speed < 6; ++speed) {
        pictures.fanSpeeds[speed] = Picture(QByteArray("FAN_SPEED_" + QByteArray::number(speed)));
    }
    // Drawn at the button size rather than the cell picture size.
    pictures.addBarGraph = Picture("ADD_BARGRAF", kAddButtonSize);
    return pictures;
}

} // namespace

void TCellTextCache::Draw(QPainter& painter, const QRect& box, const QString& text, bool centred) {
    // An empty text draws nothing and is never cached.
    if (text.isEmpty()) {
        return;
    }
    // A text not seen yet is laid out once with the painter's current font. When the cache already
    // holds 4096 texts, it is emptied as a whole before the new one goes in, which bounds its
    // memory without per-entry bookkeeping.
    constexpr qsizetype kMaxTexts = 4096;
    auto found = m_texts.find(text);
    if (found == m_texts.end()) {
        if (m_texts.size() >= kMaxTexts) {
            m_texts.clear();
        }
        QStaticText laidOut(text);
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.setPerformanceHint(QStaticText::AggressiveCaching);
        laidOut.prepare(QTransform(), painter.font());
        found = m_texts.insert(text, laidOut);
    }
    // Position in whole pixels: centred text starts half the spare width in, so a 40-wide text in
    // a 100-wide box starts 30 pixels from the box's left. The text is always centred vertically.
    const QSizeF size = found->size();
    const qreal left = centred ? box.left() + (box.width() - size.width()) / 2 : box.left();
    const QPointF at(qRound(left), box.top() + qRound((box.height() - size.height()) / 2));
    // Only a text wider than the box needs a clip. save/restore keeps that clip from cutting later
    // drawing, and narrower texts skip the cost.
    if (size.width() > box.width()) {
        painter.save();
        painter.setClipRect(box, Qt::IntersectClip);
        painter.drawStaticText(at, *found);
        painter.restore();
    } else {
        painter.drawStaticText(at, *found);
    }
}

const SStepPictures& SStepPictures::Get() {
    // A function-local static, so it is built on the first call and shared afterwards; if that
    // call comes before the application exists, the pictures are drawn at ratio 1.
    static const SStepPictures pictures = MakePictures();
    return pictures;
}

TPanelPodprogramu::TPanelPodprogramu(TPodprogram& row, ECellKind kind)
    : m_row(row), m_step(row.Step()), m_kind(kind) {}

TPanelPodprogramu::~TPanelPodprogramu() = default;

void TPanelPodprogramu::SetPlace(int left, int width) {
    m_left = left;
    m_width = width;
}

QColor TPanelPodprogramu::Color() const {
    // The bar graph's colour applies only while the list is in bar-graph mode and the step
    // actually has the graph; otherwise the row's colour is used.
    if (m_barGraph != nullptr && m_row.List() != nullptr && m_row.List()->BarGraphMode() &&
        m_barGraph->Graph() != nullptr) {
        return m_barGraph->Colour();
    }
    return m_row.Color();
}

void TPanelPodprogramu::Paint(QPainter& painter, const QRect& area, const SCellPaint& state) const {
    const QColor color = Color();
    // A hot cell gets a slightly darker fill; the same fill is the base for the button frame and
    // the focus rectangle below.
    const QColor fill = state.hot ? Darken(color, 4) : color;
    painter.fillRect(area, fill);
    if (m_step == nullptr) {
        return;
    }
    painter.setPen(m_row.List() != nullptr ? m_row.List()->palette().color(QPalette::WindowText)
                                           : QColor(Qt::black));
    PaintContent(painter, area);
    // One-pixel separator on the area's last column, drawn after the content so the content cannot
    // cover it.
    painter.fillRect(QRect(area.right(), area.top(), 1, area.height()), kSilver);
    if (ShowsAddButton(state.hot)) {
        const QRect button = AddButtonRect(area);
        if (state.addButtonHot) {
            // A flat button shows its frame only under the mouse.
            painter.setPen(Darken(fill, 40));
            painter.drawRect(button.adjusted(0, 0, -1, -1));
        }
        painter.drawPixmap(button.topLeft(), SStepPictures::Get().addBarGraph);
    }
    if (state.focused) {
        // One pixel shorter than the area, so the rectangle's bottom edge falls inside it.
        DrawFocusRect(painter, QRect(area.left(), area.top(), area.width(), area.height() - 1),
                      fill);
    }
}

void TPanelPodprogramu::PaintPictureAndText(QPainter& painter, const QRect& area,
                                            const QPixmap& picture, const QString& text) const {
    // The picture is centred vertically by the nominal picture size. The text box runs from past
    // the picture and gap to the area's right edge: with left 0, right 59, a picture of 16 and a
    // gap of 3, it starts at 19 and is 41 wide.
    painter.drawPixmap(area.left(), area.top() + (area.height() - kCellPictureSize) / 2, picture);
    const int textLeft = area.left() + kCellPictureSize + kCellTextGap;
    PaintText(painter, QRect(textLeft, area.top(), area.right() + 1 - textLeft, area.height()),
              text, false);
}

void TPanelPodprogramu::PaintText(QPainter& painter, const QRect& box, const QString& text,
                                  bool centred) const {
    // Without a list there is no cache, so the text is drawn directly with the same alignment.
    if (m_row.List() != nullptr) {
        m_row.List()->TextCache().Draw(painter, box, text, centred);
    } else {
        painter.drawText(box, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter,
                         text);
    }
}

// The defaults for cells that edit nothing: no editor, the whole cell as its place, and a commit
// that stores nothing.
QWidget* TPanelPodprogramu::CreateEditor(ICellEditorHost&, QWidget*) {
    return nullptr;
}

QRect TPanelPodprogramu::EditorRect(const QRect& area, const QWidget*) const {
    return area;
}

void TPanelPodprogramu::CommitEditor(QWidget*) {}

// The cell owns its slot; without one, HasBarGraphSlot is false and every bar-graph call below is
// a no-op.
void TPanelPodprogramu::AttachBarGraphSlot(std::unique_ptr<TCellBarGraph> slot) {
    m_barGraph = std::move(slot);
}

CPodprogramBarGraf* TPanelPodprogramu::BarGraph() const {
    return m_barGraph != nullptr ? m_barGraph->Graph() : nullptr;
}

TControlBarGraf* TPanelPodprogramu::BarGraphControl() const {
    return m_barGraph != nullptr ? m_barGraph->Control() : nullptr;
}

bool TPanelPodprogramu::ShowsAddButton(bool hot) const {
    // A null Graph() means the step has no graph of this value yet, which is when adding one makes
    // sense.
    return hot && m_barGraph != nullptr && m_step != nullptr && m_row.List() != nullptr &&
           m_row.List()->BarGraphMode() && m_barGraph->Graph() == nullptr;
}

QRect TPanelPodprogramu::AddButtonRect(const QRect& area) {
    return QRect(area.right() + 1 - kAddButtonSize, area.top(), kAddButtonSize, kAddButtonSize);
}

void TPanelPodprogramu::AddBarGraph() {
    // Nothing happens for a cell without a slot or without a step. After the slot adds its graph,
    // the row runs RetireLostBarGraphs over its cells.
    if (m_barGraph != nullptr && m_step != nullptr) {
        m_barGraph->Add();
        m_row.RetireLostBarGraphs();
    }
}

void TPanelPodprogramu::MouseEntered() {
    if (m_barGraph != nullptr) {
        m_barGraph->MouseEntered();
    }
}

void TPanelPodprogramu::MouseLeft() {
    if (m_barGraph != nullptr) {
        m_barGraph->MouseLeft();
    }
}

void TPanelPodprogramu::RetireLostBarGraph() {
    if (m_barGraph != nullptr) {
        m_barGraph->RetireLost();
    }
}

void DrawPictureCentred(QPainter& painter, const QRect& area, const QPixmap& picture) {
    if (picture.isNull()) {
        return;
    }
    // Centres by the size in logical pixels, since the shared pictures carry a device pixel ratio.
    const QSize size = picture.deviceIndependentSize().toSize();
    painter.drawPixmap(area.left() + (area.width() - size.width()) / 2,
                       area.top() + (area.height() - size.height()) / 2, picture);
}

std::unique_ptr<TPanelPodprogramu> CreateStepCell(TPodprogram& row, ECellKind kind) {
    switch (kind) {
    case ECellKind::Index:
        return std::make_unique<TPanelIndexPodprogramu>(row);
    case ECellKind::Name:
        return std::make_unique<TPanelNazevPodprogramu>(row);
    case ECellKind::End:
        return std::make_unique<TPanelUkonceniKrokuPodprogramu>(row);
    case ECellKind::Mode:
        return std::make_unique<TPanelRezimPodprogramu>(row);
    case ECellKind::Humidity:
        return std::make_unique<TPanelVlhkostPodprogramu>(row);
    case ECellKind::Time:
        return std::make_unique<TPanelCasPodprogramu>(row);
    case ECellKind::CoreT:
        return std::make_unique<TPanelJehlaPodprogramu>(row);
    case ECellKind::ChamberT:
        return std::make_unique<TPanelTeplotaProstoruPodprogramu>(row);
    case ECellKind::DeltaT:
        return std::make_unique<TPanelTeplotaDeltaTPodprogramu>(row);
    case ECellKind::FanSpeed:
        return std::make_unique<TPanelRychlostVentilatoruPodprogramu>(row);
    case ECellKind::Functions:
        return std::make_unique<TPanelDalsiFunkcePodprogramu>(row);
    case ECellKind::Duration:
        return std::make_unique<TPanelDobaStrikuPodprogramu>(row);
    case ECellKind::WaterVolume:
        return std::make_unique<TPanelObjemVodyStrikuPodprogramu>(row);
    case ECellKind::Injections:
        return std::make_unique<TPanelPocetStrikuPodprogramu>(row);
    }
    // Reached only for a kind value the switch does not list.
    return nullptr;
}
