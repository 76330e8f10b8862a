#include "widgets/mypanel.h"

#include "widgets/colors.h"

#include <QEnterEvent>
#include <QPainter>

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
    int x = (width() - textWidth) / 2;
    if (m_alignment & Qt::AlignLeft) {
        x = m_borderWidth;
    } else if (m_alignment & Qt::AlignRight) {
        x = width() - m_borderWidth - textWidth;
    }
    const int y = (height() - metrics.height()) / 2;
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(x, y + metrics.ascent(), m_caption);
}

void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& background) {
    if (rect.width() <= 0 || rect.height() <= 0) {
        return;
    }
    const QColor rgb = background.toRgb();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(255 - rgb.red(), 255 - rgb.green(), 255 - rgb.blue()));
    // Walk the outline once, clockwise, and set every other pixel.
    int step = 0;
    auto dot = [&](int x, int y) {
        if (step++ % 2 == 0) {
            painter.drawPoint(x, y);
        }
    };
    for (int x = rect.left(); x <= rect.right(); ++x) {
        dot(x, rect.top());
    }
    for (int y = rect.top() + 1; y <= rect.bottom(); ++y) {
        dot(rect.right(), y);
    }
    if (rect.height() > 1) {
        for (int x = rect.right() - 1; x >= rect.left(); --x) {
            dot(x, rect.bottom());
        }
    }
    if (rect.width() > 1) {
        for (int y = rect.bottom() - 1; y > rect.top(); --y) {
            dot(rect.left(), y);
        }
    }
    painter.restore();
}
