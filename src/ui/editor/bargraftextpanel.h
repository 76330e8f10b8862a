#pragma once

// One of the three text panels of a bar-graph editing control (title, caption of the scale's
// maximum, caption of its minimum): the text centred on a coloured strip, edited in place by a
// double click, Enter or the "Rename" command of its context menu.

#include "widgets/mypanel.h"

class QMenu;
class TInPlaceEdit;

class TBarGrafTextPanel : public TMyPanel {
    Q_OBJECT
public:
    static constexpr int kHeight = 18;
    // Longest text typed in the editor.
    static constexpr int kTextLength = 15;

    TBarGrafTextPanel(const QColor& color, QWidget* parent);

    // Shows the editor over the panel with the caption, focused; nothing when it is open.
    void OpenEditor();
    // Places a button (a child of the panel) at the right edge, as high as the panel; the
    // editor leaves it uncovered.
    void AttachRightButton(QWidget* button);

    TInPlaceEdit* Editor() const { return m_editor; }
    QMenu* ContextMenu() const { return m_menu; }

signals:
    // An edit was committed: the caption is the text now.
    void TextCommitted(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PlaceChildren();

    TInPlaceEdit* m_editor;
    QMenu* m_menu;
    QWidget* m_rightButton = nullptr;
};
