/*
 * Builds a panel's header strip: a bold caption that takes all the spare width, then small
 * auto-raised buttons appended at its right end.
 */
#include "editor/panelheader.h"

#include "imaging/builtinpictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QToolButton>

TPanelHeader::TPanelHeader(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    // The background is a lighter shade of the palette's Mid colour, so it follows the current
    // palette.
    colours.setColor(QPalette::Window, colours.color(QPalette::Mid).lighter(130));
    setPalette(colours);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 1, 1, 1);
    m_layout->setSpacing(1);
    m_caption = new QLabel(this);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    // Stretch 1 keeps the caption wide and pushes the buttons to the right end.
    m_layout->addWidget(m_caption, 1);
}

QToolButton* TPanelHeader::AddButton(const QString& objectName, QAction* action) {
    auto* button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(12, 12));
    if (action != nullptr) {
        button->setDefaultAction(action);
    } else {
        // Without an action the button shows the built-in close picture at 12 pixels; the caller
        // connects its click.
        button->setIcon(QPixmap::fromImage(BuiltinPicture(QStringLiteral("CLOSE"), 12)));
    }
    m_layout->addWidget(button);
    return button;
}
