#pragma once

// Every kind of step cell: what it shows, which editor it opens and which setter of the step
// its editor commits through.

#include "editor/stepcells.h"

class CPodprogram;

#include <QPixmap>
#include <QString>
#include <cstdint>
#include <span>

// The step number, centred; edits nothing.
class TPanelIndexPodprogramu : public TPanelPodprogramu {
public:
    explicit TPanelIndexPodprogramu(TPodprogram& row);

protected:
    void PaintContent(QPainter& painter, const QRect& area) const override;
};

// The step name; a box of 35 characters edits it.
class TPanelNazevPodprogramu : public TPanelPodprogramu {
public:
    explicit TPanelNazevPodprogramu(TPodprogram& row);

    bool HasEditor() const override { return true; }
    QWidget* CreateEditor(ICellEditorHost& host, QWidget* parent) override;
    QRect EditorRect(const QRect& area, const QWidget* editor) const override;
    void CommitEditor(QWidget* editor) override;

protected:
    void PaintContent(QPainter& painter, const QRect& area) const override;
};

// The picture of the step's end kind; edits nothing.
class TPanelUkonceniKrokuPodprogramu : public TPanelPodprogramu {
public:
    explicit TPanelUkonceniKrokuPodprogramu(TPodprogram& row);

protected:
    void PaintContent(QPainter& painter, const QRect& area) const override;
};

// What a value cell shows and which setter its box commits through.
struct SNumberBinding {
    QPixmap SStepPictures::*picture;
    const char16_t* unit; // after the number, without a space
    int maxLength;        // characters one may type into the box
    int32_t (CPodprogram::*shown)() const;
    // The value the box opens with; null: the value shown.
    int32_t (CPodprogram::*opened)() = nullptr;
    void (CPodprogram::*store)(int32_t);
    // The one mode in which the cell shows its value; MODE_NONE: every mode.
    uint8_t onlyInMode = 0;
};

// A picture and a value with its unit, edited in a value box right of the picture. A value
// that is not a number is answered with a beep and changes nothing; any number goes to the
// step's setter, which keeps it within the step's limits.
class TNumberCell : public TPanelPodprogramu {
public:
    bool HasEditor() const override { return true; }
    QWidget* CreateEditor(ICellEditorHost& host, QWidget* parent) override;
    QRect EditorRect(const QRect& area, const QWidget* editor) const override;
    void CommitEditor(QWidget* editor) override;

protected:
    TNumberCell(TPodprogram& row, ECellKind kind, const SNumberBinding& binding);

    void PaintContent(QPainter& painter, const QRect& area) const override;

private:
    const SNumberBinding& m_binding;
};

// Humidity, shown in combi mode only; may carry the step's humidity bar graph.
class TPanelVlhkostPodprogramu : public TNumberCell {
public:
    explicit TPanelVlhkostPodprogramu(TPodprogram& row);
};

// Core temperature; may carry the step's core-probe bar graph.
class TPanelJehlaPodprogramu : public TNumberCell {
public:
    explicit TPanelJehlaPodprogramu(TPodprogram& row);
};

// Chamber temperature: the derived one for a cook-and-hold step. Opening the box brings the
// stored value in line with the derived one first. May carry the chamber-temperature bar
// graph.
class TPanelTeplotaProstoruPodprogramu : public TNumberCell {
public:
    explicit TPanelTeplotaProstoruPodprogramu(TPodprogram& row);
};

class TPanelTeplotaDeltaTPodprogramu : public TNumberCell {
public:
    explicit TPanelTeplotaDeltaTPodprogramu(TPodprogram& row);
};

// Length of an injection or of a pause: the step time in seconds.
class TPanelDobaStrikuPodprogramu : public TNumberCell {
public:
    explicit TPanelDobaStrikuPodprogramu(TPodprogram& row);
};

class TPanelObjemVodyStrikuPodprogramu : public TNumberCell {
public:
    explicit TPanelObjemVodyStrikuPodprogramu(TPodprogram& row);
};

class TPanelPocetStrikuPodprogramu : public TNumberCell {
public:
    explicit TPanelPocetStrikuPodprogramu(TPodprogram& row);
};

// The step time as hours and minutes, edited in the time box; may carry the time bar graph.
class TPanelCasPodprogramu : public TPanelPodprogramu {
public:
    explicit TPanelCasPodprogramu(TPodprogram& row);

    bool HasEditor() const override { return true; }
    QWidget* CreateEditor(ICellEditorHost& host, QWidget* parent) override;
    QRect EditorRect(const QRect& area, const QWidget* editor) const override;
    void CommitEditor(QWidget* editor) override;

protected:
    void PaintContent(QPainter& painter, const QRect& area) const override;
};

// A cell whose value is one of a few pictures, chosen from a drop-down list of them.
class TPictureChoiceCell : public TPanelPodprogramu {
public:
    bool HasEditor() const override { return true; }
    QWidget* CreateEditor(ICellEditorHost& host, QWidget* parent) override;
    QRect EditorRect(const QRect& area, const QWidget* editor) const override;
    void EditorShown(QWidget* editor) override;
    void CommitEditor(QWidget* editor) override;

protected:
    using TPanelPodprogramu::TPanelPodprogramu;

    // The values offered, first to last.
    virtual std::span<const int> Choices() const = 0;
    virtual const QPixmap& PictureOf(int value) const = 0;
    virtual int Current() const = 0;
    virtual void Choose(int value) = 0;

    void PaintContent(QPainter& painter, const QRect& area) const override;
};

// The mode: hot air, combi or steam. Choosing another mode resets the step's values to the
// defaults of the new mode.
class TPanelRezimPodprogramu : public TPictureChoiceCell {
public:
    explicit TPanelRezimPodprogramu(TPodprogram& row);

protected:
    std::span<const int> Choices() const override;
    const QPixmap& PictureOf(int value) const override;
    int Current() const override;
    void Choose(int value) override;
};

// The fan speed, 1 to 5.
class TPanelRychlostVentilatoruPodprogramu : public TPictureChoiceCell {
public:
    explicit TPanelRychlostVentilatoruPodprogramu(TPodprogram& row);

protected:
    std::span<const int> Choices() const override;
    const QPixmap& PictureOf(int value) const override;
    int Current() const override;
    void Choose(int value) override;
};

// The additional functions that are on, as a row of pictures, switched in the picker: one
// toggle button per function, enabled where the step's limits allow the function (preheat
// cooling on the program's first step only). Leaving the picker stores the buttons' states.
class TPanelDalsiFunkcePodprogramu : public TPanelPodprogramu {
public:
    explicit TPanelDalsiFunkcePodprogramu(TPodprogram& row);

    bool HasEditor() const override { return true; }
    QWidget* CreateEditor(ICellEditorHost& host, QWidget* parent) override;
    QRect EditorRect(const QRect& area, const QWidget* editor) const override;
    void CommitEditor(QWidget* editor) override;

protected:
    void PaintContent(QPainter& painter, const QRect& area) const override;
};
