#pragma once

#include <QObject>

#include <functional>

class QThread;
class QWidget;

// The busy rule of a window that runs a driver job on a worker thread. From
// Start until the worker's end report has reached the window's thread the
// window is busy: it refuses to close and ignores Esc, and the window asks
// IsBusy before it lets itself be left or makes new drivers. The job hands
// its results to widgets only through queued signals. The worker is owned
// and joined: the guard's destructor waits for it, so a window that deletes
// its driver after its guard never frees it under a running job.
class WorkerGuard : public QObject
{
    Q_OBJECT
public:
    // A child of `window`, whose close and Esc it filters.
    explicit WorkerGuard(QWidget *window);
    ~WorkerGuard() override;

    bool IsBusy() const { return m_worker != nullptr; }
    // Runs `job` on a thread of its own; false, running nothing, while busy.
    bool Start(std::function<void()> job);
    // Blocks until a running job has returned (the end report still comes).
    void Wait();

signals:
    // The worker has ended and been joined; the window is no longer busy.
    // Queued behind every signal the job emitted.
    void Finished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void WorkerEnded();

    QThread *m_worker = nullptr;
};
