#pragma once

// The about box: the program icon, the version and an OK button.

#include <QDialog>

class QLabel;

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QLabel* VersionLabel() const { return m_version; }

protected:
    // Sets the version label and centres the box on the screen.
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_version;
};
