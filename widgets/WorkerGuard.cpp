#include "widgets/WorkerGuard.h"

#include <QEvent>
#include <QKeyEvent>
#include <QThread>
#include <QWidget>

WorkerGuard::WorkerGuard(QWidget *window) : QObject(window)
{
    window->installEventFilter(this);
}

WorkerGuard::~WorkerGuard()
{
    Wait();
    delete m_worker;
}

bool WorkerGuard::Start(std::function<void()> job)
{
    if (m_worker)
        return false;
    m_worker = QThread::create(std::move(job));
    // Emitted by the ending thread, received here: queued behind the job's own signals.
    connect(m_worker, &QThread::finished, this, &WorkerGuard::WorkerEnded, Qt::QueuedConnection);
    m_worker->start();
    return true;
}

void WorkerGuard::Wait()
{
    if (m_worker)
        m_worker->wait();
}

void WorkerGuard::WorkerEnded()
{
    if (!m_worker)
        return;
    m_worker->wait();
    delete m_worker;
    m_worker = nullptr;
    emit Finished();
}

bool WorkerGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (m_worker && watched == parent()) {
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
