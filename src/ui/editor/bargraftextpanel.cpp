/*
 * The panel holds a TInPlaceEdit child that covers it except for an attached right button, and a
 * context menu with one rename command. A double click, plain Enter or the command opens the
 * editor on the current caption. A committed text becomes the caption first and is then emitted as
 * TextCommitted.
 */
#include "editor/bargraftextpanel.h"

#include "editor/editortext.h"
#include "editor/inplaceedit.h"
#include "widgets/uitext.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

TBarGrafTextPanel::TBarGrafTextPanel(const QColor& color, QWidget* parent) : TMyPanel(parent) {
    SetColor(color);
    setFocusPolicy(Qt::StrongFocus);
    setFixedHeight(kHeight);

    m_editor = new TInPlaceEdit(this);
    m_editor->setMaxLength(kTextLength);
    // The caption is set before the signal, so a receiver reading the panel already sees the new
    // text.
    connect(m_editor, &TInPlaceEdit::Committed, this, [this](const QString& text) {
        SetCaption(text);
        emit TextCommitted(text);
    });
    connect(m_editor, &TInPlaceEdit::Closed, this, [this](bool byKey) {
        // After Enter or Esc the panel takes the focus back; a click elsewhere keeps it where
        // it went.
        if (byKey) {
            setFocus(Qt::OtherFocusReason);
        }
    });

    m_menu = new QMenu(this);
    QAction* rename = m_menu->addAction(UiText(kTextRenameValue));
    // The action's text is read from UiText anew each time the menu is about to show.
    connect(m_menu, &QMenu::aboutToShow, this,
            [rename] { rename->setText(UiText(kTextRenameValue)); });
    connect(rename, &QAction::triggered, this, &TBarGrafTextPanel::OpenEditor);
}

void TBarGrafTextPanel::OpenEditor() {
    m_editor->Open(Caption());
}

void TBarGrafTextPanel::AttachRightButton(QWidget* button) {
    m_rightButton = button;
    PlaceChildren();
}

void TBarGrafTextPanel::PlaceChildren() {
    // A panel 150 wide with an 18-wide button gives the editor 132; the max keeps the width from
    // going negative on a narrow panel.
    int editorWidth = width();
    if (m_rightButton != nullptr) {
        const int buttonWidth = m_rightButton->width();
        m_rightButton->setGeometry(width() - buttonWidth, 0, buttonWidth, height());
        editorWidth -= buttonWidth;
    }
    m_editor->setGeometry(0, 0, std::max(0, editorWidth), height());
}

void TBarGrafTextPanel::resizeEvent(QResizeEvent* event) {
    TMyPanel::resizeEvent(event);
    PlaceChildren();
}

void TBarGrafTextPanel::mousePressEvent(QMouseEvent* event) {
    // While the editor is open, a click on the panel leaves the focus in the editor.
    if (!m_editor->IsOpen()) {
        setFocus(Qt::MouseFocusReason);
    }
    TMyPanel::mousePressEvent(event);
}

void TBarGrafTextPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        OpenEditor();
    }
}

void TBarGrafTextPanel::keyPressEvent(QKeyEvent* event) {
    // Only a plain Enter opens the editor; every other key goes to the base class.
    if (IsPlainEnter(event)) {
        OpenEditor();
        return;
    }
    TMyPanel::keyPressEvent(event);
}

void TBarGrafTextPanel::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    m_menu->popup(event->globalPos());
}
