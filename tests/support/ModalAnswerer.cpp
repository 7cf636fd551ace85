/*
 * Answers modal widgets from a 10 ms timer: each tick looks at the application's active modal
 * widget. A message box gets the next queued or the default button, an input dialog the next
 * queued text or a cancel, and any other dialog goes to the handler on a later event-loop turn.
 * Each message box and input dialog is recorded before it is answered, so boxes(), texts(),
 * inputLabels() and inputMasked() follow the order in which they opened.
 */
#include "tests/support/ModalAnswerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

ModalAnswerer::ModalAnswerer(QMessageBox::StandardButton defaultAnswer, QObject *parent)
    : QObject(parent)
    , m_defaultAnswer(defaultAnswer)
{
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    // Every 10 ms: a box that opens is answered within about one tick of the loop it runs in.
    m_timer.start(10);
}

QStringList ModalAnswerer::texts() const
{
    QStringList list;
    for (const Box &box : m_boxes)
        list << box.text;
    return list;
}

void ModalAnswerer::clear()
{
    m_boxes.clear();
    m_inputLabels.clear();
    m_inputMasked.clear();
}

void ModalAnswerer::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A modal widget that is not shown yet is left for a later tick.
    if (!modal || !modal->isVisible())
        return;

    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        m_boxes << Box{box->windowTitle(), box->text(), box->icon()};
        if (m_boxWatcher)
            m_boxWatcher(box->text());
        // Queued answers come first, in order; e.g. with Yes and No queued and Ok as default, four
        // boxes get Yes, No, Ok, Ok.
        const QMessageBox::StandardButton answer = m_answers.isEmpty() ? m_defaultAnswer : m_answers.takeFirst();
        QAbstractButton *button = box->button(answer);
        // When the box has no such button, its first button is clicked; a box without buttons is
        // closed by done() with the answer as its result.
        if (!button)
            button = box->buttons().isEmpty() ? nullptr : box->buttons().first();
        if (button)
            button->click();
        else
            box->done(answer);
        return;
    }
    if (auto *input = qobject_cast<QInputDialog *>(modal)) {
        m_inputLabels << input->labelText();
        m_inputMasked << (input->textEchoMode() != QLineEdit::Normal);
        const QString text = m_inputs.isEmpty() ? QString() : m_inputs.takeFirst();
        // An empty queue yields a null QString and so cancels too; an empty but non-null text is
        // set and accepted.
        if (text.isNull()) {
            input->reject();
        } else {
            input->setTextValue(text);
            input->accept();
        }
        return;
    }
    if (auto *dialog = qobject_cast<QDialog *>(modal)) {
        // The handler runs outside this timer's slot: Qt does not fire a timer
        // again while its own slot is running, and the boxes that the handler
        // opens must still be answered. It is not called again until it returns.
        if (m_dialogHandler && !m_inHandler) {
            m_inHandler = true;
            // The dialog may be closed and deleted before the queued call runs; the QPointer is
            // then null and the handler is skipped.
            QPointer<QDialog> target(dialog);
            QTimer::singleShot(0, this, [this, target] {
                if (target) {
                    // Called through a copy, so the handler may replace itself with
                    // setDialogHandler() while it runs.
                    std::function<bool(QDialog *)> handler = m_dialogHandler;
                    handler(target);
                }
                m_inHandler = false;
            });
        }
    }
}
