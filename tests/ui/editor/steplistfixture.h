#pragma once

// A step list of its own on a program of a small document, shown in a window of its own, with
// helpers that click, type and read cells the way a user does.

#include "editor/bargrapharea.h"
#include "editor/steplist.h"
#include "input.h"
#include "model/document.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

class StepListFixture : public testing::Test {
protected:
    StepListFixture() : m_program(m_document.GetRoot()->AddProgram(NODE_PROGRAM)) {
        m_document.ClearModified();
    }

    // A step of the mode and end kind with their defaults, appended to the program.
    CPodprogram* AddStep(uint8_t mode, uint8_t end) {
        CPodprogram* step = m_program->AddStep();
        step->ApplyDefaults(mode, end);
        return step;
    }

    // Shows the program in the list at the size, in an active window, and forgets the
    // modified state the building left.
    void Show(int width = 800, int height = 300) {
        m_list.resize(width, height);
        m_list.ShowProgram(m_program);
        m_list.show();
        m_list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_list));
        m_document.ClearModified();
    }

    TPodprogram* Row(int position) { return m_list.RowAt(position); }
    TPanelPodprogramu* Cell(int position, ECellKind kind) { return Row(position)->Cell(kind); }
    QPoint CellCentre(int position, ECellKind kind) {
        return m_list.CellRect(Row(position), Cell(position, kind)).center();
    }

    // The pointer moves over the list to `at` (sent straight to the list: the platform would
    // drop a move to where the pointer already is).
    void MoveMouse(QPoint at) {
        SendMouse(&m_list, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    }

    void Click(int position, ECellKind kind) {
        QTest::mouseClick(&m_list, Qt::LeftButton, Qt::NoModifier, CellCentre(position, kind));
    }
    // Opens the cell's editor with a double click and returns it.
    QWidget* OpenEditor(int position, ECellKind kind) {
        QTest::mouseDClick(&m_list, Qt::LeftButton, Qt::NoModifier, CellCentre(position, kind));
        return m_list.OpenEditorWidget();
    }
    // Opens the cell's box, types the text over its selected contents and presses Enter.
    void TypeInto(int position, ECellKind kind, const QString& text) {
        QWidget* editor = OpenEditor(position, kind);
        ASSERT_NE(editor, nullptr);
        Type(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(m_list.OpenEditorWidget(), nullptr);
    }

    QImage Grab() { return m_list.grab().toImage(); }
    // Saves the image under $ZENTRO_SHOTS_DIR when that is set, to be looked at.
    static void SaveShot(const QImage& image, const char* name) {
        const QString folder = qEnvironmentVariable("ZENTRO_SHOTS_DIR");
        if (!folder.isEmpty()) {
            image.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
        }
    }

    CProgramNodes m_document;
    CProgram* m_program;
    TBarGraphArea m_area;
    TScrollBoxPodprograms m_list{nullptr, &m_area};
};
