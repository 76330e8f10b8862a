#pragma once

// The marker of one end of a bar graph's scale, left of the axis with the end's value as its
// caption. Dragging it moves that end of the scale, with a hint beside it that shows the value
// a release would give; the arrow keys move the end by one.

#include "widgets/mypanel.h"

#include <cstdint>
#include <functional>

class QLabel;
class TBarGraf;

class TScaleValue : public TMyPanel {
    Q_OBJECT
public:
    static constexpr int kHeight = 18;
    static constexpr int kDragThreshold = 10;
    // Widest hint before its text wraps between words.
    static constexpr int kHintMaxWidth = 50;

    explicit TScaleValue(TBarGraf* host);

    // The scale end marked, in stored units; 0 at construction.
    int32_t Value() const { return m_value; }
    // When different: stores it and the host places its markers again.
    void SetValue(int32_t v);

    // Asked to move the scale end to v: the host applies it and writes back the end it
    // accepted. Assigned by the host.
    std::function<void(TScaleValue* marker, int32_t& v)> OnValueChange;

    bool Dragging() const { return m_dragging; }
    bool LeftButtonDown() const { return m_leftButtonDown; }
    // The hint window while the pointer is over the marker or a drag goes on; null otherwise.
    QLabel* HintWindow() const { return m_hint; }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnsureHint();
    void ReleaseHint();
    void ShowHint(const QString& text, int pointerScreenY);
    void RequestValue(int32_t v);

    TBarGraf* m_host;
    int32_t m_value = 0;
    int m_dragAnchor = 0;
    bool m_dragging = false;
    bool m_leftButtonDown = false;
    QLabel* m_hint = nullptr;
};
