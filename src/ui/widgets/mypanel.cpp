/*
 * Implements the base panel. Each setter stores its value and schedules a repaint. The enter and
 * leave handlers flip the hot state and emit the signals. Every paint goes through PaintDefault,
 * which fills the whole rectangle (lighter while hot), outlines the focus with DrawFocusRect, then
 * draws the caption. The widget is opaque and never auto-filled, so PaintDefault's full-rectangle
 * fill is all the background there is.
 */
#include "widgets/mypanel.h"

#include "imaging/colors.h"

#include <QEnterEvent>
#include <QPainter>

// The fill colour is copied from the palette once, here; a later palette change leaves m_color as
// it is.
TMyPanel::TMyPanel(QWidget* parent) : QWidget(parent), m_color(palette().color(QPalette::Window)) {
    // Painting covers the whole client area, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void TMyPanel::SetColor(const QColor& color) {
    m_color = color;
    update();
}

void TMyPanel::SetCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void TMyPanel::SetCaptionAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

void TMyPanel::SetBorderWidth(int width) {
    m_borderWidth = width;
    update();
}

void TMyPanel::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // Set before the signal so that a slot reading Hot() already sees the new state.
    m_hot = true;
    emit OnMouseEnter(this);
}

void TMyPanel::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    m_hot = false;
    emit OnMouseLeave(this);
}

void TMyPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintDefault(painter);
}

void TMyPanel::PaintDefault(QPainter& painter) {
    const QColor fill = m_hot ? Lighten(m_color, 25) : m_color;
    painter.fillRect(rect(), fill);
    if (hasFocus()) {
        DrawFocusRect(painter, rect().adjusted(1, 1, -1, -1), fill);
    }
    if (m_caption.isEmpty()) {
        return;
    }
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(m_caption);
    // Centred by default: a 40-pixel caption on a 100-pixel panel starts at x = 30. AlignLeft is
    // tested first, so with both flags set the caption goes left. The border width applies only to
    // the two edge alignments.
    int x = (width() - textWidth) / 2;
    if (m_alignment & Qt::AlignLeft) {
        x = m_borderWidth;
    } else if (m_alignment & Qt::AlignRight) {
        x = width() - m_borderWidth - textWidth;
    }
    // y is the top of the text box, while drawText takes a baseline, hence the added ascent.
    const int y = (height() - metrics.height()) / 2;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(x, y + metrics.ascent(), m_caption);
}

void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& background) {
    // An empty or inverted rectangle draws nothing.
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    // Every other pixel of the outline, counted from its top-left corner, is a checkerboard
    // anchored there: four one-pixel edges filled with a 2 x 2 pattern do it in four fills.
    const QColor rgb = background.toRgb();
    QImage checker(2, 2, QImage::Format_ARGB32_Premultiplied);
    checker.fill(Qt::transparent);
    // The inverse is opaque whatever the background's alpha; the two other checker cells stay
    // transparent so the fill shows through.
    const QColor inverse(255 - rgb.red(), 255 - rgb.green(), 255 - rgb.blue());
    checker.setPixelColor(0, 0, inverse);
    checker.setPixelColor(1, 1, inverse);
    QBrush brush(checker);
    // Anchoring the brush at the rectangle's corner makes that corner pixel inverse wherever the
    // rectangle lies.
    brush.setTransform(QTransform::fromTranslate(rect.left(), rect.top()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), brush);
    // The guards keep thin rectangles from being filled twice: height 1 gets only the top row,
    // height 2 top and bottom with no sides, width 1 no right edge.
    if (rect.height() > 1) {
        painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), brush);
    }
    if (rect.height() > 2) {
        painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), brush);
        if (rect.width() > 1) {
            painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), brush);
        }
    }
    painter.restore();
}
