/*
 * Shows the document's pictograms as a self-drawn, self-scrolling grid of tiles and handles their
 * selection, hot and focus marks, dragging and context-menu commands. Each TPictogram pairs a
 * document pictogram with a decoded QImage and points back to the panel; its destructor calls
 * ForgetTile, so deleting a tile takes it out of m_tiles and clears the hot and focus pointers. A
 * tile's place comes from its pictogram's collection index, not its place in m_tiles, so painting,
 * hit-testing and scroll ranges follow document order and skip tiles whose pictogram has left.
 * DropTargetAt decides tile moves and program links for both drag-over and drop.
 */
#include "editor/pictogrampanel.h"

#include "editor/editortext.h"
#include "editor/nodedrag.h"
#include "editor/pictogramgrid.h"
#include "editor/picturefiles.h"
#include "imaging/imageops.h"
#include "model/document.h"
#include "imaging/colors.h"
#include "widgets/uitext.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

// Scroll steps in pixels: a line, and a page (which is not the visible height).
constexpr int kLineStep = 8;
constexpr int kPageStep = 16;
// How far the mouse moves with the button held before a tile is dragged.
constexpr int kDragDistance = 10;
// Width of the blue insertion bar at a drop gap; Paint shifts it left by kMarkerWidth / 2, so 3
// pixels start 1 pixel left of the cell edge.
constexpr int kMarkerWidth = 3;

// Tooltip text for a hot tile; a pictogram without a program gives an empty string, which clears
// the tooltip in SetHotTile.
QString ProgramPath(const CProgram* program) {
    return program != nullptr ? QString::fromUtf8(program->GetPath()) : QString();
}

} // namespace

// --- TPictogram -----------------------------------------------------------------------------

TPictogram::TPictogram(TScrollBoxPictograms* panel, CPictogram* pictogram)
    : m_panel(panel), m_pictogram(pictogram) {}

// m_panel must still exist here; the panel's destructor meets this by deleting every tile before
// it goes.
TPictogram::~TPictogram() {
    m_panel->ForgetTile(this);
}

// Only the picture shown changes; the pictogram's bytes are written separately by StorePicture.
void TPictogram::SetImage(const QImage& image) {
    m_image = image;
    m_panel->RepaintTile(this);
}

// The early return keeps TileSelected from firing twice for one state; when selecting without
// KeepSelection, each other tile emits TileSelected(false) before this one emits
// TileSelected(true).
void TPictogram::SetSelected(bool selected) {
    if (selected == m_selected) {
        return;
    }
    if (selected && !m_panel->KeepSelection()) {
        // A copy, since deleting a tile erases it from m_tiles and would invalidate a loop over
        // the member.
        const std::vector<TPictogram*> tiles = m_panel->m_tiles;
        for (TPictogram* other : tiles) {
            // A handler of an earlier change may have taken tiles away.
            if (other != this && m_panel->HasTile(other) && other->m_selected) {
                other->SetSelected(false);
            }
        }
    }
    // Set only after the others are cleared, so handlers of their deselection still see this tile
    // unselected.
    m_selected = selected;
    emit m_panel->TileSelected(this, selected);
    m_panel->RepaintTile(this);
}

// A linear scan of the collection, so Paint, TileAtPoint and UpdateScrollRanges, which call it
// once per tile, grow with tiles times pictograms. With pictograms A, B, C, B's tile returns 1
// even if it was added to m_tiles first.
int TPictogram::IndexInPanel() const {
    // Compared by address only: a tile may outlive its pictogram until the panel is brought
    // in line with the document, and must not read it then.
    const CPictograms* collection = m_panel->Document()->GetPictograms();
    for (int i = 0; i < collection->Count(); ++i) {
        if (collection->Item(i) == m_pictogram) {
            return i;
        }
    }
    return -1;
}

// --- TMyDragObjectPictogram -----------------------------------------------------------------

TMyDragObjectPictogram::TMyDragObjectPictogram(TScrollBoxPictograms* panel, TPictogram* tile)
    : m_panel(panel), m_tile(tile) {
    // A format of our own, so that no other drop target takes the drag.
    setData(QStringLiteral("application/x-zentro-pictogram-tile"), QByteArray());
}

// qobject_cast gives null for any other mime data, including program-entry drags, which is how
// drop handling tells a tile move from a program link.
const TMyDragObjectPictogram* TMyDragObjectPictogram::From(const QMimeData* data) {
    return qobject_cast<const TMyDragObjectPictogram*>(data);
}

// --- TScrollBoxPictograms -------------------------------------------------------------------

TScrollBoxPictograms::TScrollBoxPictograms(CProgramNodes* document, QWidget* parent)
    : TMyPanel(parent), m_document(document), m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_vertical(new QScrollBar(Qt::Vertical, this)), m_menu(new QMenu(this)),
      m_addPictogram(new QAction(this)), m_changeImage(new QAction(this)),
      m_deletePictogram(new QAction(this)) {
    SetColor(Qt::white);
    SetBorderWidth(kPictogramPanelBorder);
    // Strong focus lets arrow keys reach keyPressEvent; PaintTile draws the focus rectangle only
    // while the panel has focus.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    // Tracking makes mouseMoveEvent fire with no button held, which is how the hot tile and its
    // tooltip follow the pointer.
    setMouseTracking(true);

    // Both bars start hidden until UpdateScrollRanges shows them; they never take focus, so keys
    // stay with the panel.
    for (QScrollBar* bar : {m_horizontal, m_vertical}) {
        bar->hide();
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setSingleStep(kLineStep);
        // Lets eventFilter route a wheel over a bar through the panel's own wheel rule.
        bar->installEventFilter(this);
        // Any value change, from the slider, ScrollBy or range clamping, recomputes m_offset and
        // repaints.
        connect(bar, &QScrollBar::valueChanged, this, &TScrollBoxPictograms::ScrollBarsMoved);
        // A page moves a fixed distance; the page step only sizes the slider.
        connect(bar, &QScrollBar::actionTriggered, this, [bar](int action) {
            // When actionTriggered fires, the slider position already holds the page-step move but
            // value() is still the old value, so this replaces it: value 40 and a click in the
            // track below gives 56.
            if (action == QAbstractSlider::SliderPageStepAdd) {
                bar->setSliderPosition(bar->value() + kPageStep);
            } else if (action == QAbstractSlider::SliderPageStepSub) {
                bar->setSliderPosition(bar->value() - kPageStep);
            }
        });
    }

    // The slots act on the first selected tile, so the menu follows the selection the right-button
    // press set before the context-menu event.
    connect(m_addPictogram, &QAction::triggered, this, &TScrollBoxPictograms::AddPictogramExecute);
    connect(m_changeImage, &QAction::triggered, this, &TScrollBoxPictograms::ChangeImageExecute);
    connect(m_deletePictogram, &QAction::triggered, this,
            &TScrollBoxPictograms::DeletePictogramExecute);
    m_menu->addAction(m_addPictogram);
    m_menu->addSeparator();
    m_menu->addAction(m_changeImage);
    m_menu->addAction(m_deletePictogram);
    ApplyLanguageTexts();
}

TScrollBoxPictograms::~TScrollBoxPictograms() {
    // The document may be gone already (a window destroys its document before its child
    // widgets): the tiles go without the panel looking at their pictograms.
    const std::vector<TPictogram*> tiles = std::exchange(m_tiles, {});
    for (auto it = tiles.rbegin(); it != tiles.rend(); ++it) {
        delete *it;
    }
}

void TScrollBoxPictograms::ApplyLanguageTexts() {
    m_addPictogram->setText(UiText(kTextAddPictogram));
    m_changeImage->setText(UiText(kTextChangePicture));
    m_deletePictogram->setText(UiText(kTextDeletePictogram));
}

// --- Tiles ----------------------------------------------------------------------------------

TPictogram* TScrollBoxPictograms::AddTile(CPictogram* pictogram) {
    // One tile per pictogram: a second call returns the first tile unchanged, with no new picture.
    if (TPictogram* existing = TileOf(pictogram)) {
        return existing;
    }
    // Appended to m_tiles, yet painted at its pictogram's collection index.
    auto* tile = new TPictogram(this, pictogram);
    m_tiles.push_back(tile);
    // Ranges first, so a tile opening a new row extends the scrolling before it is painted.
    UpdateScrollRanges();
    RepaintTile(tile);
    return tile;
}

void TScrollBoxPictograms::RemoveAllTiles() {
    while (!m_tiles.empty()) {
        // Each delete shrinks m_tiles through ForgetTile, which ends the loop; every tile also
        // costs a scroll-range pass.
        delete m_tiles.back();
    }
}

void TScrollBoxPictograms::ForgetTile(TPictogram* tile) {
    // Removes every copy of the pointer; a hot tile's tooltip is cleared with it so a deleted
    // tile's path is not shown.
    m_tiles.erase(std::remove(m_tiles.begin(), m_tiles.end(), tile), m_tiles.end());
    if (m_hotTile == tile) {
        m_hotTile = nullptr;
        setToolTip(QString());
    }
    if (m_focusedTile == tile) {
        m_focusedTile = nullptr;
    }
    // The last row may have gone, shrinking the ranges; the full update repaints the place the
    // tile left.
    UpdateScrollRanges();
    update();
}

// Compares addresses only, so it can check a pointer kept across event loops or signal handlers
// without reading the tile.
bool TScrollBoxPictograms::HasTile(const TPictogram* tile) const {
    return std::find(m_tiles.begin(), m_tiles.end(), tile) != m_tiles.end();
}

// Positions follow the order tiles were added, which need not match the collection: after a move,
// position 0 may paint at index 2.
TPictogram* TScrollBoxPictograms::TileAt(int position) const {
    if (position < 0 || position >= TileCount()) {
        return nullptr;
    }
    return m_tiles[size_t(position)];
}

TPictogram* TScrollBoxPictograms::TileOf(const CPictogram* pictogram) const {
    if (pictogram == nullptr) {
        return nullptr;
    }
    for (TPictogram* tile : m_tiles) {
        if (tile->Pictogram() == pictogram) {
            return tile;
        }
    }
    return nullptr;
}

// Goes through the collection: index 4 yields the tile of the fifth pictogram wherever it sits in
// m_tiles, or null when that pictogram has no tile.
TPictogram* TScrollBoxPictograms::TileAtIndex(int index) const {
    return TileOf(m_document->GetPictograms()->Item(index));
}

TPictogram* TScrollBoxPictograms::TileAtPoint(QPoint point) const {
    // Points over the scroll bars are refused first, as tile rectangles may extend beneath them;
    // then the first tile whose offset rectangle holds the point wins.
    if (!ClientArea().contains(point)) {
        return nullptr;
    }
    for (TPictogram* tile : m_tiles) {
        const int index = tile->IndexInPanel();
        if (index >= 0 && PictogramTileRect(index, m_offset).contains(point)) {
            return tile;
        }
    }
    return nullptr;
}

QImage StoredPictogramPicture(const CPictogram* pictogram) {
    // Only PICTOGRAM_PNG pictograms with data are decoded; the bytes are copied into a QByteArray
    // for DecodePng.
    if (pictogram == nullptr || pictogram->GetRepresentation() != PICTOGRAM_PNG ||
        !pictogram->HasImage()) {
        return {};
    }
    return DecodePng(QByteArray(reinterpret_cast<const char*>(pictogram->GetData()),
                                pictogram->GetSize()));
}

TPictogram* TScrollBoxPictograms::AddStoredTile(CPictogram* pictogram) {
    // Unlike AddTile, a new tile also gets the decoded picture; an existing tile keeps the image
    // it already shows.
    TPictogram* tile = TileOf(pictogram);
    if (tile == nullptr) {
        tile = AddTile(pictogram);
        tile->SetImage(StoredPictogramPicture(pictogram));
    }
    return tile;
}

void TScrollBoxPictograms::FillFromDocument() {
    // Every tile is destroyed, so selection, focus and hot state are lost; tiles are then added in
    // collection order so m_tiles matches the indices.
    RemoveAllTiles();
    const CPictograms* collection = m_document->GetPictograms();
    for (int i = 0; i < collection->Count(); ++i) {
        AddStoredTile(collection->Item(i));
    }
}

void TScrollBoxPictograms::RemoveStaleTiles() {
    const CPictograms* collection = m_document->GetPictograms();
    // A set of live addresses makes each tile check constant time and never reads a pictogram that
    // has left; the tiles are walked from a copy as each delete erases from m_tiles.
    std::unordered_set<const CPictogram*> present;
    for (int i = 0; i < collection->Count(); ++i) {
        present.insert(collection->Item(i));
    }
    const std::vector<TPictogram*> tiles = m_tiles;
    for (TPictogram* tile : tiles) {
        if (present.count(tile->Pictogram()) == 0) {
            delete tile;
        }
    }
    // Places may have changed too (a pictogram moved).
    UpdateScrollRanges();
    update();
}

void TScrollBoxPictograms::StorePicture(TPictogram* tile, const QImage& picture) {
    // The tile shows the picture even if encoding fails; the pictogram's bytes change only when
    // there is a pictogram and EncodePng succeeds.
    tile->SetImage(picture);
    QByteArray png;
    if (tile->Pictogram() != nullptr && EncodePng(picture, png)) {
        tile->Pictogram()->SetPngImage(reinterpret_cast<const uint8_t*>(png.constData()),
                                       int32_t(png.size()));
    }
}

// --- Selection, focus, hot tile -------------------------------------------------------------

void TScrollBoxPictograms::SelectTile(TPictogram* tile) {
    // Unlike SetSelected, this deselects the others whatever KeepSelection says.
    const std::vector<TPictogram*> tiles = m_tiles;
    for (TPictogram* other : tiles) {
        // A handler of an earlier change may have taken tiles away.
        if (other != tile && HasTile(other) && other->Selected()) {
            other->SetSelected(false);
        }
    }
    // A tile deleted by a deselection handler is not selected; null leaves all deselected.
    if (tile != nullptr && HasTile(tile)) {
        tile->SetSelected(true);
    }
}

TPictogram* TScrollBoxPictograms::FirstSelectedTile() const {
    // Panel order, not collection order: with several selected, the earliest added wins.
    for (TPictogram* tile : m_tiles) {
        if (tile->Selected()) {
            return tile;
        }
    }
    return nullptr;
}

void TScrollBoxPictograms::SetFocusedTile(TPictogram* tile) {
    if (tile == m_focusedTile) {
        return;
    }
    TPictogram* old = m_focusedTile;
    m_focusedTile = tile;
    // Old and new rectangles both repaint so the focus rectangle moves; RepaintTile ignores null,
    // so either may be null.
    RepaintTile(old);
    RepaintTile(tile);
}

void TScrollBoxPictograms::SetHotTile(TPictogram* tile) {
    if (tile == m_hotTile) {
        return;
    }
    TPictogram* old = m_hotTile;
    m_hotTile = tile;
    RepaintTile(old);
    RepaintTile(tile);
    // The pictogram is read only while IndexInPanel shows it in the collection; a tile off the
    // collection or without a program gives an empty hint.
    const QString hint = tile != nullptr && tile->IndexInPanel() >= 0
                             ? ProgramPath(tile->Pictogram()->GetProgram())
                             : QString();
    // Hiding the shown tooltip lets the new path appear afresh; an unchanged hint leaves it alone.
    if (hint != toolTip()) {
        QToolTip::hideText();
        setToolTip(hint);
    }
}

void TScrollBoxPictograms::RepaintTile(const TPictogram* tile) {
    if (tile == nullptr) {
        return;
    }
    const int index = tile->IndexInPanel();
    // A tile whose pictogram left the collection repaints nothing.
    if (index >= 0) {
        update(PictogramTileRect(index, m_offset));
    }
}

// --- Scrolling ------------------------------------------------------------------------------

QRect TScrollBoxPictograms::ClientArea() const {
    // Reflects the bars as UpdateScrollRanges last showed them: a panel 300 wide with a 16-pixel
    // vertical bar has a client 284 wide.
    return QRect(0, 0, width() - (m_vertical->isVisible() ? m_vertical->width() : 0),
                 height() - (m_horizontal->isVisible() ? m_horizontal->height() : 0));
}

void TScrollBoxPictograms::UpdateScrollRanges() {
    int last = -1;
    for (const TPictogram* tile : m_tiles) {
        last = std::max(last, tile->IndexInPanel());
    }
    // Content covers tiles up to the highest collection index among them, not the tile count; no
    // tiles gives PictogramContentSize(0).
    const QSize content = PictogramContentSize(last + 1);
    const int barWidth = m_vertical->sizeHint().width();
    const int barHeight = m_horizontal->sizeHint().height();
    // Each bar takes room from the other direction, so a second pass settles both.
    bool horizontal = false;
    bool vertical = false;
    // Content 250x400 in a 260x300 panel with 16-pixel bars: pass one finds only a vertical bar;
    // pass two finds 250 > 244, so the horizontal bar shows too.
    for (int pass = 0; pass < 2; ++pass) {
        horizontal = content.width() > width() - (vertical ? barWidth : 0);
        vertical = content.height() > height() - (horizontal ? barHeight : 0);
    }
    const int clientWidth = std::max(0, width() - (vertical ? barWidth : 0));
    const int clientHeight = std::max(0, height() - (horizontal ? barHeight : 0));
    // The bars run along the client's right and bottom edges, leaving the corner empty when both
    // show.
    m_horizontal->setGeometry(0, clientHeight, clientWidth, barHeight);
    m_vertical->setGeometry(clientWidth, 0, barWidth, clientHeight);
    // max(1, ...) keeps a panel of zero size from setting a zero page step.
    m_horizontal->setPageStep(std::max(1, clientWidth));
    m_vertical->setPageStep(std::max(1, clientHeight));
    // Narrower or lower content than the client area gives a range of 0, hence offset 0.
    m_horizontal->setRange(0, std::max(0, content.width() - clientWidth));
    m_vertical->setRange(0, std::max(0, content.height() - clientHeight));
    m_horizontal->setVisible(horizontal);
    m_vertical->setVisible(vertical);
    // Brings m_offset in line with the bars; it repaints only if the offset changed.
    ScrollBarsMoved();
}

void TScrollBoxPictograms::ScrollBarsMoved() {
    // Negated values: scrolling down 40 gives m_offset.y() == -40 and shifts every tile rectangle
    // up.
    const QPoint offset(-m_horizontal->value(), -m_vertical->value());
    if (offset != m_offset) {
        m_offset = offset;
        update();
    }
}

void TScrollBoxPictograms::ScrollBy(int dx, int dy) {
    // setValue clamps to the range, so any distance may be passed.
    m_horizontal->setValue(m_horizontal->value() + dx);
    m_vertical->setValue(m_vertical->value() + dy);
}

void TScrollBoxPictograms::ScrollIntoView(TPictogram* tile) {
    if (tile == nullptr || tile->IndexInPanel() < 0) {
        return;
    }
    const QRect rect = PictogramTileRect(tile->IndexInPanel(), m_offset);
    const QRect client = ClientArea();
    int dx = 0;
    int dy = 0;
    // Each axis settles alone: a tile above the top scrolls by its negative top, one below by its
    // overhang; top 280, height 90 in a 300-high client scrolls down 70.
    if (rect.top() < 0) {
        dy = rect.top();
    } else if (rect.top() + rect.height() > client.height()) {
        dy = rect.top() + rect.height() - client.height();
    }
    if (rect.left() < 0) {
        dx = rect.left();
    } else if (rect.left() + rect.width() > client.width()) {
        dx = rect.left() + rect.width() - client.width();
    }
    ScrollBy(dx, dy);
}

void TScrollBoxPictograms::resizeEvent(QResizeEvent* event) {
    TMyPanel::resizeEvent(event);
    // A new size may show or hide bars, so ranges follow the base handling.
    UpdateScrollRanges();
}

void TScrollBoxPictograms::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls only while a tile is selected.
    if (FirstSelectedTile() == nullptr) {
        event->ignore();
        return;
    }
    try {
        // One usual wheel notch is 120 in angleDelta, scrolling 120 pixels; a forward turn gives
        // positive y and scrolls up.
        ScrollBy(0, -event->angleDelta().y());
    } catch (const std::exception&) {
        ReportError(QStringLiteral("Pictogram draw error 1"));
    }
    // Accepted even after an error, so the wheel does not pass to the parent.
    event->accept();
}

bool TScrollBoxPictograms::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over a scroll bar follows the panel's rule too.
    if (event->type() == QEvent::Wheel &&
        (watched == m_horizontal || watched == m_vertical)) {
        // Handed to the panel's handler and reported handled, so the bar's own wheel scrolling
        // never runs.
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return TMyPanel::eventFilter(watched, event);
}

// --- Painting -------------------------------------------------------------------------------

void TScrollBoxPictograms::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The painter is made outside the try so it ends on every path; an error becomes a deferred
    // message instead of leaving the paint event.
    try {
        Paint(painter, event->rect());
    } catch (const std::exception&) {
        ReportError(QStringLiteral("Pictogram draw error"));
    }
}

void TScrollBoxPictograms::Paint(QPainter& painter, const QRect& area) {
    const QRect client = ClientArea();
    painter.fillRect(client, Hot() ? Lighten(Color(), 25) : Color());
    // The clip after the fill keeps tiles and marker off the scroll bars and inside the dirty
    // area.
    painter.setClipRect(client & area);
    for (const TPictogram* tile : m_tiles) {
        const int index = tile->IndexInPanel();
        if (index < 0) {
            continue; // its pictogram left the document; the next synchronisation drops it
        }
        const QRect rect = PictogramTileRect(index, m_offset);
        // Tiles outside the dirty area are skipped, so a RepaintTile update draws only the tiles
        // it touches.
        if (rect.intersects(area)) {
            PaintTile(painter, tile, rect);
        }
    }
    // A negative column means no marker; the (column, row) comes from DropTargetAt and is cleared
    // on drop, leave and drag end.
    if (m_marker.x() >= 0) {
        const QRect cell = PictogramCellRect(m_marker.x(), m_marker.y(), m_offset);
        // Centred on the gap between two tiles.
        painter.fillRect(QRect(cell.left() - kMarkerWidth / 2, cell.top(), kMarkerWidth,
                               kPictogramCellPitch),
                         Qt::blue);
    }
}

void TScrollBoxPictograms::PaintTile(QPainter& painter, const TPictogram* tile,
                                     const QRect& rect) {
    const bool hot = tile == m_hotTile;
    const QRect image = PictogramImageRect(rect);
    // Selection wins over hot; a hot selected tile gets the lightened selection colour.
    if (tile->Selected()) {
        painter.fillRect(image, hot ? Lighten(SelectionColor, 25) : SelectionColor);
    } else if (hot) {
        painter.fillRect(image, Darken(Color(), 4));
    }

    const QImage& picture = tile->Image();
    if (!picture.isNull()) {
        painter.save();
        // The clip crops a picture larger than the image rectangle; the centring offsets go
        // negative then, so a 100-wide picture in an 80-wide rectangle starts 10 pixels left.
        painter.setClipRect(image, Qt::IntersectClip);
        DrawPicture(painter, image.left() + (image.width() - picture.width()) / 2,
                    image.top() + (image.height() - picture.height()) / 2, picture);
        painter.restore();
    }

    const QColor band = Darken(Color(), 8);
    painter.setPen(band);
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one keeps the outline inside the rectangle, as a drawn rectangle covers one
    // pixel more on the right and bottom.
    painter.drawRect(image.adjusted(0, 0, -1, -1));
    const QRect caption = PictogramCaptionRect(rect);
    painter.fillRect(caption, band);

    // A pictogram without a program shows an empty caption band; Paint has already skipped tiles
    // out of the collection.
    if (const CProgram* program = tile->Pictogram()->GetProgram()) {
        const QRect text = caption.adjusted(3, 0, -3, 0);
        const QString name = QString::fromUtf8(program->GetName());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setFont(font());
        // Names too long for the caption, inset 3 pixels each side, are cut with an ellipsis.
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(name, Qt::ElideRight, text.width()));
    }

    if (tile == m_focusedTile && hasFocus()) {
        DrawFocusRect(painter, rect, Color());
    }
}

void TScrollBoxPictograms::ReportError(const QString& text) {
    // Never from inside painting, and one message at a time.
    if (m_reportingError) {
        return;
    }
    m_reportingError = true;
    // A zero timer opens the modal box after the current event, not inside painting; the flag
    // drops further reports until it closes, and with this as context the call is dropped if the
    // panel goes first.
    QTimer::singleShot(0, this, [this, text] {
        QMessageBox::critical(this, QString(), text);
        m_reportingError = false;
    });
}

// --- Mouse and keys -------------------------------------------------------------------------

void TScrollBoxPictograms::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Only a plain left or right press counts; pressing one while the other is held goes to the
    // base class.
    const bool left = event->button() == Qt::LeftButton && !(event->buttons() & Qt::RightButton);
    const bool right = event->button() == Qt::RightButton && !(event->buttons() & Qt::LeftButton);
    if (!left && !right) {
        TMyPanel::mousePressEvent(event);
        return;
    }
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
    }
    TPictogram* tile = TileAtPoint(point);
    // A left press on empty space keeps the focused tile, a right press there clears it; either
    // then selects the tile under the point, or deselects all.
    if (tile != nullptr || right) {
        SetFocusedTile(tile);
    }
    SelectTile(tile);
    if (left) {
        // Origin for the drag distance in mouseMoveEvent; a right press leaves it as it was.
        m_pressPoint = point;
    }
    // The right button's context menu follows as a context-menu event.
}

void TScrollBoxPictograms::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // With no button or modifier held, a move only tracks the hot tile.
    if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier) {
        SetHotTile(TileAtPoint(point));
        return;
    }
    // m_dragging stops a second drag while QDrag::exec runs; a drag needs a press on a selected
    // tile and more than 10 pixels on either axis, e.g. (20,20) to (31,20).
    if ((event->buttons() & Qt::LeftButton) && !m_dragging) {
        TPictogram* pressed = TileAtPoint(m_pressPoint);
        if (pressed != nullptr && pressed->Selected() &&
            (std::abs(point.x() - m_pressPoint.x()) > kDragDistance ||
             std::abs(point.y() - m_pressPoint.y()) > kDragDistance)) {
            StartDrag();
        }
    }
}

void TScrollBoxPictograms::leaveEvent(QEvent* event) {
    TMyPanel::leaveEvent(event);
    // The full update also repaints the background, whose shade follows Hot().
    SetHotTile(nullptr);
    update();
}

void TScrollBoxPictograms::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow =
        key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Other keys, or fewer than two tiles, go to the base class.
    if (!arrow || TileCount() < 2) {
        TMyPanel::keyPressEvent(event);
        return;
    }
    try {
        // With no focused tile the index is -1: Right gives 0 and Left gives max(-2, 0), also 0.
        const int index = m_focusedTile != nullptr ? m_focusedTile->IndexInPanel() : -1;
        const int last = m_document->GetPictograms()->Count() - 1;
        int target = index;
        switch (key) {
        case Qt::Key_Left:
            target = std::max(index - 1, 0);
            break;
        case Qt::Key_Right:
            target = std::min(index + 1, last);
            break;
        case Qt::Key_Up:
            // Up and Down move one row: index 5 goes to 5 minus kPictogramColumns.
            target = index - kPictogramColumns;
            break;
        default:
            target = index + kPictogramColumns;
            break;
        }
        // Only a target with a tile moves selection, view and focus; otherwise nothing changes.
        if (TPictogram* tile = TileAtIndex(target)) {
            SelectTile(tile);
            ScrollIntoView(tile);
            SetFocusedTile(tile);
        }
    } catch (const std::exception&) {
        ReportError(QStringLiteral("Pictogram draw error 1"));
    }
    event->accept();
}

void TScrollBoxPictograms::contextMenuEvent(QContextMenuEvent* event) {
    // Over empty space the press has deselected all, so Change and Delete then do nothing.
    m_menu->exec(event->globalPos());
}

// --- Dragging -------------------------------------------------------------------------------

void TScrollBoxPictograms::StartDrag() {
    TPictogram* first = FirstSelectedTile();
    if (first == nullptr) {
        return;
    }
    m_dragging = true;
    // QDrag::exec runs a nested event loop in which the panel may be destroyed; the QPointer says
    // whether members may be touched afterwards.
    QPointer<TScrollBoxPictograms> self(this);
    auto* drag = new QDrag(this);
    // Only the first selected tile travels, even with several selected.
    drag->setMimeData(new TMyDragObjectPictogram(this, first));
    if (!first->Image().isNull()) {
        const QPixmap pixmap = QPixmap::fromImage(first->Image());
        drag->setPixmap(pixmap);
        drag->setHotSpot(QPoint(pixmap.width() / 2, pixmap.height() / 2));
    }
    // Only a move is offered; dropEvent does the reordering, not the result here.
    drag->exec(Qt::MoveAction);
    if (self) {
        m_dragging = false;
        // (-1, -1) lies outside the client area, so TileAtPoint finds nothing there and no new
        // drag starts before the next press.
        m_pressPoint = QPoint(-1, -1);
        ClearMarker();
    }
}

CProgram* TScrollBoxPictograms::DraggedProgram(const QMimeData* data) const {
    const TNodeDragData* drag = TNodeDragData::From(data);
    // Only the first dragged node is examined, and it must be a program.
    if (drag == nullptr || drag->Nodes().empty()) {
        return nullptr;
    }
    CNodeType* node = drag->Nodes().front();
    if (node == nullptr || node->GetKind() != NODE_PROGRAM) {
        return nullptr;
    }
    auto* program = static_cast<CProgram*>(node);
    // A pictogram is only ever linked to a program of its own document: the file stores the
    // link as the program's path within that document.
    return program->GetDocument() == m_document ? program : nullptr;
}

TScrollBoxPictograms::TDropTarget TScrollBoxPictograms::DropTargetAt(const QMimeData* data,
                                                                   QPoint point) const {
    TDropTarget result;
    TPictogram* under = TileAtPoint(point);
    if (const TMyDragObjectPictogram* drag = TMyDragObjectPictogram::From(data)) {
        // A drag from another panel, or of a tile deleted since, is refused; HasTile checks the
        // address before the tile is read.
        TPictogram* tile = drag->Panel() == this && HasTile(drag->Tile()) ? drag->Tile() : nullptr;
        const int own = tile != nullptr ? tile->IndexInPanel() : -1;
        // Refused too when the selection was cleared during the drag.
        if (own < 0 || FirstSelectedTile() == nullptr) {
            return result;
        }
        const TPictogramDropPlace place =
            PictogramDropPlace(point, m_offset, m_document->GetPictograms()->Count());
        // In front of itself or of its right neighbour the tile would stay where it is.
        if (place.index != own && place.index != own + 1) {
            // The tile at index 2 dropped at gap 2 or 3 stays, leaving the result empty and
            // refused; at gap 0 it goes to the front.
            result.moved = tile;
            result.target = under;
            result.index = place.index;
            result.marker = QPoint(place.column, place.row);
        }
        return result;
    }
    // A program drag is taken only over a tile, and never shows a marker.
    if (under != nullptr) {
        if (CProgram* program = DraggedProgram(data)) {
            result.target = under;
            result.program = program;
        }
    }
    return result;
}

bool TScrollBoxPictograms::DragOver(const QMimeData* data, QPoint point) {
    // Runs on every enter and move: the marker repaints only when its gap changes, and the target
    // tile turns hot and is scrolled into view.
    const TDropTarget target = DropTargetAt(data, point);
    if (target.marker != m_marker) {
        m_marker = target.marker;
        update();
    }
    SetHotTile(target.target);
    ScrollIntoView(target.target);
    return target.Accepted();
}

void TScrollBoxPictograms::ClearMarker() {
    // A full update, since the marker bar straddles two tiles.
    if (m_marker != QPoint(-1, -1)) {
        m_marker = QPoint(-1, -1);
        update();
    }
}

namespace {

// A tile is moved; a program entry only gets linked, so its list must not take the drop for a
// move of the entry.
Qt::DropAction DropActionFor(const QDropEvent* event, bool tile) {
    if (tile) {
        return Qt::MoveAction;
    }
    // Link is tried before copy so the source list never sees a move; otherwise the source's
    // proposal stands.
    if (event->possibleActions() & Qt::LinkAction) {
        return Qt::LinkAction;
    }
    if (event->possibleActions() & Qt::CopyAction) {
        return Qt::CopyAction;
    }
    return event->proposedAction();
}

} // namespace

void TScrollBoxPictograms::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    const bool tile = TMyDragObjectPictogram::From(data) != nullptr;
    // Neither a tile drag from any panel nor a program of this document: refused at once.
    if (!tile && DraggedProgram(data) == nullptr) {
        event->ignore();
        return;
    }
    // Taken on entering, so that the moves arrive; each move then says whether its place
    // takes the drop.
    DragOver(data, event->position().toPoint());
    event->setDropAction(DropActionFor(event, tile));
    event->accept();
}

void TScrollBoxPictograms::dragMoveEvent(QDragMoveEvent* event) {
    const QMimeData* data = event->mimeData();
    // A refused move leaves the drag in the panel, so later moves may accept again.
    if (DragOver(data, event->position().toPoint())) {
        event->setDropAction(DropActionFor(event, TMyDragObjectPictogram::From(data) != nullptr));
        event->accept();
    } else {
        event->ignore();
    }
}

void TScrollBoxPictograms::dragLeaveEvent(QDragLeaveEvent* event) {
    ClearMarker();
    SetHotTile(nullptr);
    event->accept();
}

void TScrollBoxPictograms::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // Worked out again at the drop point, so a tile deleted since the last move is caught.
    const TDropTarget target = DropTargetAt(data, event->position().toPoint());
    ClearMarker();
    if (!target.Accepted()) {
        event->ignore();
        return;
    }
    if (target.moved != nullptr) {
        // Only the document order changes; tile rectangles follow IndexInPanel, so the update
        // below paints them in their new places.
        target.moved->Pictogram()->MoveToIndex(target.index);
    } else {
        CPictogram* pictogram = target.target->Pictogram();
        CProgram* previous = pictogram->GetProgram();
        // The program that had this pictogram is reported too, after the new one, so both list
        // icons can follow.
        pictogram->SetProgramLink(target.program);
        emit ProgramPictogramChanged(target.program);
        if (previous != nullptr && previous != target.program) {
            emit ProgramPictogramChanged(previous);
        }
    }
    event->setDropAction(DropActionFor(event, target.moved != nullptr));
    event->accept();
    UpdateScrollRanges();
    update();
}

// --- Commands -------------------------------------------------------------------------------

void TScrollBoxPictograms::AddPictogramExecute() {
    CPictograms* collection = m_document->GetPictograms();
    if (collection == nullptr) {
        return;
    }
    const QStringList files = ChoosePictureFiles(this, true);
    // Each file stands alone: one that fails is skipped and the rest are still added.
    for (const QString& file : files) {
        // A file that cannot be loaded adds nothing: an empty pictogram would not even be
        // saved, yet would mark the document modified and could be given to a program.
        const QImage picture = LoadPictureFileOrSay(this, file);
        if (picture.isNull()) {
            continue;
        }
        m_document->BeginUpdate();
        TPictogram* tile = AddTile(collection->NewPictogram());
        StorePicture(tile, FitPictogramPicture(picture));
        m_document->EndUpdate();
        // Each added tile takes selection, focus and view, so after several files the last one
        // ends there.
        SelectTile(tile);
        SetFocusedTile(tile);
        ScrollIntoView(tile);
    }
}

void TScrollBoxPictograms::ChangeImageExecute() {
    TPictogram* tile = FirstSelectedTile();
    // A tile whose pictogram left the collection is refused.
    if (tile == nullptr || tile->IndexInPanel() < 0) {
        return;
    }
    const QStringList files = ChoosePictureFiles(this, false);
    if (files.isEmpty()) {
        return;
    }
    const QImage picture = LoadPictureFileOrSay(this, files.front());
    // The dialogs run an event loop; the tile must still be there.
    if (picture.isNull() || !HasTile(tile) || tile->IndexInPanel() < 0) {
        return;
    }
    // Storing the new picture marks the pictogram changed.
    StorePicture(tile, FillPictogramPicture(picture));
}

void TScrollBoxPictograms::DeletePictogramExecute() {
    TPictogram* tile = FirstSelectedTile();
    if (tile == nullptr) {
        return;
    }
    // Captured before the delete, and only while in the collection; a stale tile is just removed.
    CPictogram* pictogram = tile->IndexInPanel() >= 0 ? tile->Pictogram() : nullptr;
    // The tile goes first, so ForgetTile runs while the pictogram still exists.
    delete tile;
    if (pictogram != nullptr) {
        // Read before Delete, so the program that loses its pictogram can still be reported.
        CProgram* program = pictogram->GetProgram();
        pictogram->Delete();
        if (program != nullptr) {
            emit ProgramPictogramChanged(program);
        }
    }
}
