#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

class QThread;
class QWidget;

// The busy rule of a window that runs a driver job in a worker thread. From the
// job's start until its end has been reported on the GUI thread the window is
// busy: it refuses to close and ignores Esc, and the main window does not leave
// it (the window carries the property "workerBusy" meanwhile). One job at a
// time. The job must not touch widgets; `done` runs on the GUI thread after the
// job has returned, so it may show results and free the job's driver.
class WorkerGuard : public QObject
{
    Q_OBJECT

public:
    static constexpr const char *BusyProperty = "workerBusy";

    explicit WorkerGuard(QWidget *window);
    // Waits for a running job. A window whose job uses its members calls wait()
    // in its own destructor, before those members go.
    ~WorkerGuard() override;

    // False, and nothing started, while a job runs.
    bool start(std::function<void()> job, std::function<void()> done = {});
    bool isBusy() const { return m_Thread != nullptr; }
    // Blocks until the job has returned; its `done` still runs.
    void wait();

    // True when `window` has a job running.
    static bool isBusy(const QWidget *window);

signals:
    void busyChanged(bool busy);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void finish();

    QPointer<QWidget> m_Window;
    QThread *m_Thread = nullptr;
    std::function<void()> m_Done;
};
