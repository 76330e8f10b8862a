#pragma once

// Answers the modal dialogs a test opens, one queued answer per dialog in order: a message box
// gets a button clicked, a file dialog a file name (or a cancel). Every dialog's text is kept.

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class DialogAnswers : public QObject {
public:
    DialogAnswers() {
        connect(&m_timer, &QTimer::timeout, this, &DialogAnswers::Poll);
        m_timer.start(5);
    }

    // The next message box gets this button.
    DialogAnswers& Button(QMessageBox::StandardButton button) {
        m_answers.push_back([button](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                box->button(button) != nullptr ? box->button(button)->click() : box->accept();
            }
        });
        return *this;
    }
    // The next file dialog saves under the name; an empty name cancels it.
    DialogAnswers& File(const QString& name) {
        m_answers.push_back([this, name](QWidget* modal) {
            if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
                auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                fileDialogNames.append(edit != nullptr ? edit->text() : QStringLiteral("?"));
                fileDialogFilters.append(dialog->nameFilters().join(QStringLiteral(";;")));
                fileDialogSuffixes.append(dialog->defaultSuffix());
                if (name.isEmpty()) {
                    dialog->reject();
                } else {
                    dialog->selectFile(name);
                    QMetaObject::invokeMethod(dialog, "accept");
                }
            }
        });
        return *this;
    }

    QStringList texts;
    QStringList fileDialogNames;
    QStringList fileDialogFilters;
    QStringList fileDialogSuffixes;
    int Unanswered() const { return int(m_answers.size()); }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == m_last) {
            return;
        }
        m_last = modal;
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts.append(box->text());
        } else {
            texts.append(modal->windowTitle());
        }
        if (m_answers.empty()) {
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            } else {
                modal->close();
            }
            return;
        }
        auto answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer(modal);
    }

    std::deque<std::function<void(QWidget*)>> m_answers;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};
