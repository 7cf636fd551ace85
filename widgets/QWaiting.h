#pragma once

#include <QDialog>

class QCloseEvent;
class QKeyEvent;
class QLabel;
class QMovie;
class QVBoxLayout;

// Small modal window with an animation above one line of text, shown over a
// page while a worker thread runs. The user cannot close it; its owner hides
// or deletes it when the worker reports back.
class QWaiting : public QDialog
{
    Q_OBJECT

public:
    explicit QWaiting(QWidget *parent = nullptr);

    // An empty text hides the message line, leaving only the animation.
    void setText(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    // Esc would reject the dialog behind the worker's back.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_MovieLabel = nullptr;
    QLabel *m_TextLabel = nullptr;
    QMovie *m_Movie = nullptr;
    QVBoxLayout *m_Layout = nullptr;
};
