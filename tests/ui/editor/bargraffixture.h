#pragma once

// A step with a core-temperature bar graph and its editing control, shown on its own so that
// focus and keys work. The control is 140 pixels high, which leaves its display 80 rows: with
// the graph's scale of 40 to 100 degrees a value v stands at row 110 - v, and its marker's top
// at 101 - v.

#include "editor/bargrafcontrol.h"
#include "editor/bargrafdisplay.h"
#include "editor/controlvalue.h"
#include "editor/scalevalue.h"
#include "lang/language.h"
#include "model/document.h"

#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

// The widget a step cell would be: it counts how often it is painted.
class TestCell : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class BarGrafFixture : public testing::Test {
protected:
    static constexpr int kControlHeight = 140;

    BarGrafFixture() {
        CLanguageLoader::Instance().Reset();
        RegisterBuiltinTexts();
        m_program = m_document.GetRoot()->AddProgram(NODE_PROGRAM);
        m_step = m_program->AddStep(); // hot air ended by time: core 30 .. 110 degrees
        m_graph = m_step->EnsureCoreT1BarGraf();
        m_graph->SetMin(40);
        m_graph->SetMax(100);
        m_graph->SetName("Beef");
        m_graph->SetMaxCaption("well done");
        m_graph->SetMinCaption("rare");
        m_graph->AddValue(70, "Medium");
        m_graph->AddValue(55, "Pink");
        m_document.ClearModified();
    }
    ~BarGrafFixture() override { CLanguageLoader::Instance().Reset(); }

    // Makes and shows the control for the core graph (or another graph of the step).
    template <typename Control = TControlBarGrafJehla>
    Control* Show(CPodprogramBarGraf* graph = nullptr) {
        auto* control = new Control(&m_cell, graph != nullptr ? graph : m_graph);
        m_control = control;
        control->resize(control->width(), kControlHeight);
        control->show();
        control->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(control));
        return control;
    }

    TBarGraf* Display() const { return m_control->Display(); }
    TControlValue* Marker(int index) const { return Display()->ValueMarkers().at(size_t(index)); }

    // Declared first, destroyed last: the widgets go before the model they show.
    CProgramNodes m_document;
    CProgram* m_program = nullptr;
    CPodprogram* m_step = nullptr;
    CPodprogramBarGraf* m_graph = nullptr;
    TestCell m_cell; // deleting it deletes the control
    QPointer<TControlBarGraf> m_control;
};
