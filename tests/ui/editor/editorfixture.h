#pragma once

// A sample program file and editor windows on it, shown and laid out, for the editor window
// tests.

#include "editor/categorylist.h"
#include "editor/editoricons.h"
#include "editor/programychild.h"
#include "lang/language.h"
#include "model/programs.h"
#include "testfiles.h"
#include "ui/testchildhost.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

// gtest prints texts readably.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& texts, std::ostream* out) {
    *out << '{' << texts.join(QStringLiteral(", ")).toStdString() << '}';
}

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Root: categories Meat (with Beef holding Steak; programs Roast chicken, chicken wings, Peach
// pie) and Fish (empty); programs Bread and the rack timing Plates.
inline void WriteSample(const std::string& path) {
    CProgramNodes doc;
    CProgramNode* root = doc.GetRoot();
    root->SetName("Root");
    CProgramNode* meat = root->AddCategory();
    meat->SetName("Meat");
    CProgramNode* beef = meat->AddCategory();
    beef->SetName("Beef");
    beef->AddProgram(NODE_PROGRAM)->SetName("Steak");
    CProgram* roast = meat->AddProgram(NODE_PROGRAM);
    roast->SetName("Roast chicken");
    roast->AddStep()->SetName("Sear");
    roast->AddStep()->SetName("Roast");
    meat->AddProgram(NODE_PROGRAM)->SetName("chicken wings");
    meat->AddProgram(NODE_PROGRAM)->SetName("Peach pie");
    CProgramNode* fish = root->AddCategory();
    fish->SetName("Fish");
    root->AddProgram(NODE_PROGRAM)->SetName("Bread");
    root->AddProgram(NODE_RACK_TIMING)->SetName("Plates");
    doc.SaveToFile(path, false);
}

class EditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        CLanguageLoader::Instance().Reset();
        RegisterBuiltinTexts();
        m_sample = m_dir.file("menu.pms");
        WriteSample(m_sample);
    }
    void TearDown() override {
        m_windows.clear();
        CLanguageLoader::Instance().Reset();
    }

    // A window shown at the designed size and active, so that focus and shortcuts work.
    TProgramyChild* Open(const std::string& path) {
        auto window = std::make_unique<TProgramyChild>(Q(path), m_host);
        window->resize(1155, 749);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        m_windows.push_back(std::move(window));
        return m_windows.back().get();
    }

    static QStringList Captions(TProgramyChild* window) {
        QStringList captions;
        for (int row = 0; row < window->ListModel()->Count(); ++row) {
            captions << window->ListModel()->Entry(row).caption;
        }
        return captions;
    }
    static int RowOf(TProgramyChild* window, const QString& caption) {
        return Captions(window).indexOf(caption);
    }
    // Selects the entry and gives the list the focus, as a click would.
    static void SelectEntry(TProgramyChild* window, const QString& caption) {
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->ListView()->setFocus();
        window->ListView()->SelectRow(RowOf(window, caption));
    }
    static void Key(TProgramyChild* window, QWidget* target, int key,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QApplication::setActiveWindow(window);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }
    // Types into the list's caption editor and ends the edit with Enter.
    static void TypeCaption(TProgramyChild* window, const QString& text) {
        QWidget* editor = window->ListView()->CaptionEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    TempDir m_dir;
    TTestChildHost m_host;
    std::string m_sample;
    std::vector<std::unique_ptr<TProgramyChild>> m_windows;
};
