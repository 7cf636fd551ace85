/*
 * Runs one job at a time on a QThread and keeps its window open until the job's end has been
 * handled on the GUI thread. start() creates the thread and marks the window busy. Either the
 * thread's queued finished signal or an explicit wait() leads to finish(), which deletes the
 * thread, clears the mark, runs done and reports the change. Meanwhile the filter on the window
 * swallows Close and Esc.
 */
#include "widgets/WorkerGuard.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

WorkerGuard::WorkerGuard(QWidget *window)
    : QObject(window)
    , m_Window(window)
{
    // The filter is what lets this object refuse Close and Esc for the window.
    window->installEventFilter(this);
}

WorkerGuard::~WorkerGuard()
{
    wait();
}

bool WorkerGuard::start(std::function<void()> job, std::function<void()> done)
{
    if (m_Thread)
        return false;
    m_Done = std::move(done);
    m_Thread = QThread::create(std::move(job));
    // Queued to this object, so the end is handled on the GUI thread.
    connect(m_Thread, &QThread::finished, this, &WorkerGuard::finish, Qt::QueuedConnection);
    if (m_Window)
        m_Window->setProperty(BusyProperty, true);
    emit busyChanged(true);
    m_Thread->start();
    return true;
}

void WorkerGuard::wait()
{
    if (!m_Thread)
        return;
    m_Thread->wait();
    // The queued finished signal may still arrive later, but finish() then finds m_Thread null and
    // returns, so done runs only once.
    finish();
}

void WorkerGuard::finish()
{
    if (!m_Thread)
        return;
    // The thread has returned by the time finished() is delivered or wait() returns.
    m_Thread->wait();
    delete m_Thread;
    m_Thread = nullptr;
    if (m_Window)
        m_Window->setProperty(BusyProperty, false);
    // m_Thread is already null and m_Done is emptied before done runs, so done may start a new
    // job.
    auto done = std::move(m_Done);
    m_Done = nullptr;
    if (done)
        done();
    emit busyChanged(false);
}

bool WorkerGuard::isBusy(const QWidget *window)
{
    return window && window->property(BusyProperty).toBool();
}

bool WorkerGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_Window && m_Thread) {
        if (event->type() == QEvent::Close) {
            // Ignoring the event and returning true keeps the window open.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Consuming Esc keeps a dialog from rejecting itself.
            event->accept();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
