#pragma once

// The buttons of the additional-functions picker: a picture toggle button drawn with the
// platform's push-button frame, which within a group of the picker acts as a radio button,
// and the picker's OK button.

#include <QImage>
#include <QPushButton>
#include <QWidget>

class TFunctionDialog;

class TFunctionButton : public QWidget {
    Q_OBJECT
public:
    // How the button is drawn.
    enum ELook {
        kLookUp = 0,
        kLookPressed = 2,     // pushed in by the mouse
        kLookPressedDown = 3, // a down button while the mouse presses it: drawn raised
        kLookLatched = 4,     // down
    };

    explicit TFunctionButton(TFunctionDialog* picker);

    TFunctionDialog* Picker() const { return m_picker; }
    // The function is on.
    bool IsDown() const { return m_down; }
    // Group 0: switches the button on or off. Other groups: switching on also switches off
    // every other button of the picker's group; switching off does nothing. Nothing when the
    // state is already the one asked for.
    void SetDown(bool down);
    ELook Look() const { return m_look; }

    int Group() const { return m_group; }
    void SetGroup(int group) { m_group = group; }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    // The picture drawn in the middle (a copy is kept; the cell keeps its own).
    QImage Picture() const { return m_picture; }
    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void SetLook(ELook look);

    TFunctionDialog* m_picker;
    bool m_down = false;
    ELook m_look = kLookUp;
    int m_group = 0;
    QString m_caption;
    QImage m_picture;
};

// The picker's OK button: Enter clicks it, Left and Down move the focus back to the function
// buttons.
class TFunctionBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TFunctionBitBtn(TFunctionDialog* picker);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // With the focus rectangle of the function buttons, which a button this small otherwise
    // hardly shows.
    void paintEvent(QPaintEvent* event) override;

private:
    TFunctionDialog* m_picker;
};
