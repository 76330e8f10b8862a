/*
 * Builds the about dialog once in the constructor but fills in its title and version only when it
 * is shown, so the text follows the current UI language at each showing. The box is then centred
 * on the primary screen.
 */
#include "app/aboutbox.h"

#include "app/application.h"
#include "app/mainformtext.h"
#include "widgets/uitext.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About"));
    auto* icon = new QLabel(this);
    icon->setPixmap(ApplicationIcon().pixmap(64, 64));
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("versionLabel"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addSpacing(12);
    row->addWidget(m_version, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // A fixed size constraint keeps the dialog at its layout's size hint, so it fits the version
    // text that showEvent sets later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TAboutBox::showEvent(QShowEvent* event) {
    setWindowTitle(WithoutEllipsis(UiText(kTextAbout)));
    m_version->setText(UiText(kTextSoftwareVersion) + QLatin1Char(' ') +
                       QCoreApplication::applicationVersion());
    // Centring comes after the base showEvent and uses the box's current size; with no primary
    // screen the box stays where it is.
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
