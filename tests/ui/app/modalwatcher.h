#pragma once

// Answers the modal dialogs a test opens: while it lives, it polls for the active modal widget,
// records its title and text, and closes it (a PIN prompt gets the configured text first).

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

class ModalWatcher : public QObject {
public:
    // acceptInput false cancels input dialogs instead of accepting them.
    explicit ModalWatcher(QString input = QString(), bool acceptInput = true)
        : m_input(std::move(input)), m_acceptInput(acceptInput) {
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::Poll);
        m_timer.start(5);
    }

    QStringList titles;
    QStringList texts;
    QList<QLineEdit::EchoMode> echoModes;
    // Answers other dialogs instead of accepting them.
    std::function<void(QDialog*)> answer;

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        titles.append(modal->windowTitle());
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            texts.append(box->text());
            box->accept();
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            texts.append(input->labelText());
            echoModes.append(input->textEchoMode());
            input->setTextValue(m_input);
            m_acceptInput ? input->accept() : input->reject();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            texts.append(QString());
            answer ? answer(dialog) : dialog->accept();
        }
    }

    QString m_input;
    bool m_acceptInput;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};
