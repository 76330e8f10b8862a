#pragma once

// The marker of one labelled value of a bar graph: a strip across the display at the height of
// its value, with the value's text left of the axis and its name right of it. It is dragged up
// and down with the mouse, nudged with the arrow keys, renamed in place and deleted.

#include "widgets/mypanel.h"

#include <cstdint>

class CPodprogramBarGrafValue;
class QMenu;
class QToolButton;
class TBarGraf;
class TInPlaceEdit;

class TControlValue : public TMyPanel {
    Q_OBJECT
public:
    // Height of every marker.
    static constexpr int kHeight = 18;
    // The pointer must move this far from where it was pressed before a drag starts.
    static constexpr int kDragThreshold = 10;
    // Longest name typed in the name editor.
    static constexpr int kNameLength = 11;

    // A marker on host (its parent) for value, or for nothing (null).
    TControlValue(TBarGraf* host, CPodprogramBarGrafValue* value);

    TBarGraf* Host() const { return m_host; }
    // The value shown; null after deleting it or after the host forgot its graph.
    CPodprogramBarGrafValue* Value() const { return m_value; }
    // The value's number, 0 without a value.
    int32_t Number() const;
    // The text of the number as the host formats it.
    QString ValueText() const { return m_valueText; }

    // The value's number becomes v; the text follows and the host moves the marker to v.
    void SetValue(int32_t v);
    // Where the host's axis crosses the marker; the name editor starts there.
    int AxisX() const { return m_axisX; }
    void SetAxisX(int x);
    // The caption, and with a value the value's name (as UTF-8).
    void SetName(const QString& name);
    // Shows the name editor with the caption, focused; nothing when it is open already.
    void OpenNameEditor();
    // Removes the value from its graph, forgets it and hides the marker.
    void DeleteValue();
    // Drops the value without touching it (its graph is gone).
    void ForgetValue() { m_value = nullptr; }

    bool Dragging() const { return m_dragging; }
    // The left mouse button went down on the marker and is still held: the host leaves the
    // marker where the drag put it.
    bool LeftButtonDown() const { return m_leftButtonDown; }

    TInPlaceEdit* NameEditor() const { return m_nameEditor; }
    QToolButton* CloseButton() const { return m_closeButton; }
    // "Rename" and "Delete".
    QMenu* ContextMenu() const { return m_menu; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PlaceChildren();

    TBarGraf* m_host;
    CPodprogramBarGrafValue* m_value = nullptr;
    int m_dragAnchor = 0;
    bool m_dragging = false;
    bool m_leftButtonDown = false;
    QString m_valueText;
    int m_axisX = 0;
    QToolButton* m_closeButton;
    TInPlaceEdit* m_nameEditor;
    QMenu* m_menu;
};
