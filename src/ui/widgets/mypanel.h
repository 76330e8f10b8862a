#pragma once

// The base panel of every custom control: a hot state while the mouse is over it, enter and
// leave signals, a repaint whenever the focus comes or goes (QWidget's own focus handlers do
// that), and its own painting of the background and the caption (the background is never
// erased first).

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

class TMyPanel : public QWidget {
    Q_OBJECT
public:
    explicit TMyPanel(QWidget* parent = nullptr);

    // True while the mouse is over the panel.
    bool Hot() const { return m_hot; }

    // The fill colour (the palette's window colour at construction).
    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

    // Qt::AlignLeft, Qt::AlignRight or Qt::AlignHCenter (the default).
    Qt::Alignment CaptionAlignment() const { return m_alignment; }
    void SetCaptionAlignment(Qt::Alignment alignment);

    // Distance of a left- or right-aligned caption from the edge; 0 at construction.
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);

signals:
    // Raised after Hot became true / false; the panel does not repaint on its own.
    void OnMouseEnter(TMyPanel* sender);
    void OnMouseLeave(TMyPanel* sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    // Fill, focus rectangle and caption as described above; subclasses that paint more call it
    // first or paint everything themselves.
    void PaintDefault(QPainter& painter);

private:
    bool m_hot = false;
    QColor m_color;
    QString m_caption;
    Qt::Alignment m_alignment = Qt::AlignHCenter;
    int m_borderWidth = 0;
};

// Draws a dotted focus rectangle on the outline of rect: every other pixel in the inverse of
// the background colour, so it shows on any fill.
void DrawFocusRect(QPainter& painter, const QRect& rect, const QColor& background);
