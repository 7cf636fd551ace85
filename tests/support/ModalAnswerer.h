#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QDialog;

// Answers the modal boxes that the code under test opens, and records them.
// It polls the application's top-level widgets from a timer, which keeps
// running inside the nested event loop of exec().
//
// Message boxes are answered with the queued answers, then with the default
// answer. Input dialogs are answered with the queued input texts (a null
// QString cancels). Any other modal dialog goes to the dialog handler, which
// returns true when it has dealt with it.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    explicit ModalAnswerer(QMessageBox::StandardButton defaultAnswer = QMessageBox::Ok, QObject *parent = nullptr);

    void setDefaultAnswer(QMessageBox::StandardButton answer) { m_defaultAnswer = answer; }
    void queueAnswer(QMessageBox::StandardButton answer) { m_answers << answer; }
    void queueInput(const QString &text) { m_inputs << text; }
    void setDialogHandler(std::function<bool(QDialog *)> handler) { m_dialogHandler = std::move(handler); }
    // Runs with each message box's text before the box is answered: what
    // happens elsewhere while the user reads it. The handler and the watcher
    // stay until they are replaced: what they capture by reference must live
    // as long as boxes may still come up, or they are cleared (set to nullptr)
    // before it goes.
    void setBoxWatcher(std::function<void(const QString &)> watcher) { m_boxWatcher = std::move(watcher); }

    const QList<Box> &boxes() const { return m_boxes; }
    int count() const { return m_boxes.size(); }
    Box last() const { return m_boxes.isEmpty() ? Box() : m_boxes.last(); }
    QStringList texts() const;
    QStringList inputLabels() const { return m_inputLabels; }
    // Per input dialog, whether it hid what was typed.
    QList<bool> inputMasked() const { return m_inputMasked; }
    void clear();

private:
    void poll();

    QTimer m_timer;
    QMessageBox::StandardButton m_defaultAnswer;
    QList<QMessageBox::StandardButton> m_answers;
    QStringList m_inputs;
    QStringList m_inputLabels;
    QList<bool> m_inputMasked;
    QList<Box> m_boxes;
    std::function<bool(QDialog *)> m_dialogHandler;
    std::function<void(const QString &)> m_boxWatcher;
    bool m_inHandler = false;
};
