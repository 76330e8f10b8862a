#pragma once

// The find panel of the program editor: which kinds to search ("All", "Category", "Program",
// "Rack timing") and the text to find. The window runs the search when the panel asks.

#include "model/programsearch.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

class TFindPanel : public QWidget {
    Q_OBJECT
public:
    explicit TFindPanel(QWidget* parent = nullptr);

    void ApplyLanguageTexts();
    // The kinds checked (FindKinds flags).
    unsigned Kinds() const;
    // The edit's text without its leading blanks, which are removed from the edit too.
    QString TakeQuery();
    // Focuses the edit with its whole text selected.
    void FocusQuery();

    QCheckBox* AllBox() const { return m_all; }
    QCheckBox* CategoryBox() const { return m_category; }
    QCheckBox* ProgramBox() const { return m_program; }
    QCheckBox* RackTimingBox() const { return m_rackTiming; }
    QLineEdit* QueryEdit() const { return m_edit; }
    QPushButton* FindButton() const { return m_find; }
    QToolButton* HideButton() const { return m_hide; }

signals:
    void FindRequested();

private:
    void AllClicked();

    QLabel* m_header;
    QToolButton* m_hide;
    QGroupBox* m_group;
    QCheckBox* m_all;
    QCheckBox* m_category;
    QCheckBox* m_program;
    QCheckBox* m_rackTiming;
    QLabel* m_label;
    QLineEdit* m_edit;
    QPushButton* m_find;
};
