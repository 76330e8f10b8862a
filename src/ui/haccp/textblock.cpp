/*
 * Wraps text with QTextLayout for both measuring and drawing. The one Layout helper stacks lines
 * from the top and adds the font's leading before each line. WrappedTextHeight and DrawWrappedText
 * therefore give the same height for the same font, text and width. DrawWrappedText also moves
 * each line sideways for its alignment before drawing.
 */
#include "haccp/textblock.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

namespace {

// Lays the text out in lines of `width`; calls `line` for each with its natural width.
template <class Visit>
qreal Layout(QTextLayout& layout, const QFont& font, qreal width, Visit line) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setFont(font);
    const qreal leading = QFontMetricsF(font).leading();
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine next = layout.createLine(); next.isValid(); next = layout.createLine()) {
        // A width of zero or below is raised to 1, so lines are still laid out one pixel wide.
        next.setLineWidth(std::max<qreal>(width, 1));
        height += leading;
        next.setPosition(QPointF(0, height));
        height += next.height();
        line(next);
    }
    layout.endLayout();
    // Text with no lines, such as an empty string, still takes one line of the font's height.
    return std::max(height, QFontMetricsF(font).height());
}

} // namespace

qreal WrappedTextHeight(const QFont& font, const QString& text, qreal width) {
    QTextLayout layout(text, font);
    return Layout(layout, font, width, [](QTextLine&) {});
}

qreal DrawWrappedText(QPainter& painter, const QFont& font, const QRectF& box, const QString& text,
                      Qt::Alignment alignment) {
    QTextLayout layout(text, font);
    const qreal width = box.width();
    const qreal height = Layout(layout, font, width, [&](QTextLine& line) {
        const qreal free = width - line.naturalTextWidth();
        if (alignment & Qt::AlignRight) {
            line.setPosition(QPointF(free, line.position().y()));
        } else if (alignment & Qt::AlignHCenter) {
            line.setPosition(QPointF(free / 2, line.position().y()));
        }
    });
    painter.save();
    painter.setFont(font);
    // Line positions are relative to the layout, so drawing at the box's top-left corner places
    // them inside the box.
    layout.draw(&painter, box.topLeft());
    painter.restore();
    return height;
}
