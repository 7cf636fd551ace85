// The busy rule: while a job runs its window refuses to close and ignores Esc,
// a second job is refused, and the end report arrives on the GUI thread.
#include "widgets/WorkerGuard.h"

#include <QDialog>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

class TestWorkerGuard : public QObject
{
    Q_OBJECT

private slots:
    void busyWindowStays();
    void waitJoins();
};

void TestWorkerGuard::busyWindowStays()
{
    QDialog dialog;
    auto *guard = new WorkerGuard(&dialog);
    dialog.show();
    QSemaphore release;
    QThread *doneThread = nullptr;
    bool jobRan = false;
    QVERIFY(guard->start([&] { release.acquire(); jobRan = true; }, [&] { doneThread = QThread::currentThread(); }));
    QVERIFY(guard->isBusy());
    QVERIFY(WorkerGuard::isBusy(&dialog));
    QVERIFY(!guard->start([] {}));

    QVERIFY(!dialog.close());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    QSignalSpy idle(guard, &WorkerGuard::busyChanged);
    release.release();
    QVERIFY(idle.wait());
    QCOMPARE(idle.last().value(0).toBool(), false);
    QVERIFY(jobRan);
    QCOMPARE(doneThread, QThread::currentThread());
    QVERIFY(!WorkerGuard::isBusy(&dialog));

    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void TestWorkerGuard::waitJoins()
{
    auto *window = new QWidget;
    auto *guard = new WorkerGuard(window);
    QSemaphore started;
    std::atomic_bool finished{false};
    bool done = false;
    QVERIFY(guard->start([&] { started.release(); QThread::msleep(20); finished = true; }, [&] { done = true; }));
    started.acquire();
    // Deleting the window joins the job first.
    delete window;
    QVERIFY(finished);
    QVERIFY(done);
}

QTEST_MAIN(TestWorkerGuard)
#include "tst_workerguard.moc"
