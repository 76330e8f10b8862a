#pragma once

// The header strip of an editor panel: a caption and small buttons at its right end (hide the
// panel, show another one).

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

class TPanelHeader : public QWidget {
    Q_OBJECT
public:
    explicit TPanelHeader(QWidget* parent = nullptr);
    QLabel* Caption() const { return m_caption; }
    // Appends a small button; without an action it shows a close cross.
    QToolButton* AddButton(const QString& objectName, QAction* action = nullptr);

private:
    QHBoxLayout* m_layout;
    QLabel* m_caption;
};
