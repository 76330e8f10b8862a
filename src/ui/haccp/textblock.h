#pragma once

// Text laid out in a given width: wrapped at word boundaries, and inside a word only where the
// word alone is wider than the line, so that no text is ever cut off. Used where text of any
// length must fit on paper (program names, file paths, captions in every language).

#include <QFont>
#include <QString>
#include <Qt>

class QPainter;
class QRectF;

// The height the text takes when wrapped to `width`; at least one line.
qreal WrappedTextHeight(const QFont& font, const QString& text, qreal width);
// Draws the text wrapped inside the rectangle's width, from its top; each line aligned left,
// right or centred as `alignment` says. Returns the height used.
qreal DrawWrappedText(QPainter& painter, const QFont& font, const QRectF& box, const QString& text,
                      Qt::Alignment alignment = Qt::AlignLeft);
