/*
 * Builds the find panel: a header with a hide button, then, inside a scroll area, the four kind
 * check boxes, a labelled query edit and the Find button. All four boxes start checked, and the
 * three kinds stay locked until "All" is unchecked. Kinds turns the checked kinds into flags, and
 * TakeQuery hands over the query with its leading blanks stripped. Enter in the edit and a click
 * on Find both end in FindRequested.
 */
#include "editor/findpanel.h"

#include "editor/editortext.h"
#include "editor/panelheader.h"
#include "widgets/uitext.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Longest query the edit accepts, in characters; setMaxLength also cuts longer pasted text to this
// length.
constexpr int kMaxQueryLength = 30;

// Enter in the edit clicks "Find".
class TFindEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // The button that Enter clicks; while it is null, Enter goes on to QLineEdit as usual.
    QPushButton* button = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // The main Return key and the keypad Enter both click, whatever modifiers are held;
        // returning consumes the event, so QLineEdit never sees it and does not emit
        // returnPressed.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && button) {
            button->click();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

} // namespace

TFindPanel::TFindPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelHledat"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* header = new TPanelHeader(this);
    header->setObjectName(QStringLiteral("PanelHorniHledat"));
    m_header = header->Caption();
    m_hide = header->AddButton(QStringLiteral("btHideFind"));
    layout->addWidget(header);

    // The content scrolls when the panel is lower than its controls.
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(6, 6, 6, 6);
    m_group = new QGroupBox(content);
    m_group->setObjectName(QStringLiteral("gbHledat"));
    auto* boxes = new QVBoxLayout(m_group);
    auto box = [&](const char* name) {
        auto* check = new QCheckBox(m_group);
        check->setObjectName(QString::fromLatin1(name));
        // Every box starts checked, matching the checked "All"; the loop below then disables the
        // kinds, which is the same state AllClicked sets for a checked "All".
        check->setChecked(true);
        boxes->addWidget(check);
        return check;
    };
    m_all = box("cbHledatVse");
    m_category = box("cbHledatSkupiny");
    m_program = box("cbHledatProgram");
    m_rackTiming = box("cbHledatCasovaniZasuvu");
    for (QCheckBox* kind : {m_category, m_program, m_rackTiming}) {
        kind->setEnabled(false);
    }
    // clicked, not toggled, so only a user's click relinks the kinds; a setChecked on m_all from
    // code leaves them as they are.
    connect(m_all, &QCheckBox::clicked, this, &TFindPanel::AllClicked);
    inner->addWidget(m_group);

    m_label = new QLabel(content);
    m_label->setObjectName(QStringLiteral("lbHledat"));
    inner->addWidget(m_label);
    auto* edit = new TFindEdit(content);
    m_edit = edit;
    m_edit->setObjectName(QStringLiteral("edHledat"));
    m_edit->setMaxLength(kMaxQueryLength);
    inner->addWidget(m_edit);
    m_find = new QPushButton(content);
    m_find->setObjectName(QStringLiteral("btHledat"));
    // Enter in the edit goes through this button, so both ways of asking end in the one clicked
    // connection below.
    edit->button = m_find;
    connect(m_find, &QPushButton::clicked, this, &TFindPanel::FindRequested);
    inner->addWidget(m_find, 0, Qt::AlignLeft);
    inner->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    // Lets the label's mnemonic, once its text has one, move the focus to the edit.
    m_label->setBuddy(m_edit);
    // Runs last, when every widget it labels exists; it can be called again later to relabel the
    // whole panel.
    ApplyLanguageTexts();
}

void TFindPanel::ApplyLanguageTexts() {
    // The caption and the button show the same text.
    m_header->setText(UiText(kTextFind));
    m_find->setText(UiText(kTextFind));
    m_all->setText(UiText(kTextFindAll));
    m_category->setText(UiText(kTextFindCategory));
    m_program->setText(UiText(kTextFindProgram));
    m_rackTiming->setText(UiText(kTextFindRackTiming));
    m_label->setText(UiText(kTextFindLabel));
}

void TFindPanel::AllClicked() {
    // Checking "All" checks and locks the kinds; unchecking clears them for the user to pick.
    const bool all = m_all->isChecked();
    for (QCheckBox* kind : {m_category, m_program, m_rackTiming}) {
        kind->setChecked(all);
        kind->setEnabled(!all);
    }
}

// Reads only the three kind boxes, never "All" itself, since a checked "All" keeps them all
// checked; with all three unchecked the result is 0.
unsigned TFindPanel::Kinds() const {
    unsigned kinds = 0;
    if (m_category->isChecked()) {
        kinds |= FIND_CATEGORIES;
    }
    if (m_program->isChecked()) {
        kinds |= FIND_PROGRAMS;
    }
    if (m_rackTiming->isChecked()) {
        kinds |= FIND_RACK_TIMING;
    }
    return kinds;
}

// Only leading spaces are removed; tabs and trailing spaces stay. For example, "  ab " gives "ab
// ". A query of only spaces gives an empty string and empties the edit.
QString TFindPanel::TakeQuery() {
    QString text = m_edit->text();
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' ')) {
        ++start;
    }
    text = text.mid(start);
    // The edit then shows exactly the text that is returned.
    m_edit->setText(text);
    return text;
}

void TFindPanel::FocusQuery() {
    // With the whole text selected, typing replaces the previous query.
    m_edit->setFocus(Qt::OtherFocusReason);
    m_edit->selectAll();
}
