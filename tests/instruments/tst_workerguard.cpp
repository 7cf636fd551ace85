/*
 * Checks a guard that runs one job at a time on a worker thread and is tied to a dialog. While a
 * job runs the dialog stays open, whether asked by close() or by Escape. Deleting the dialog waits
 * for the worker to return. Semaphores hold each job so that the test decides when it ends.
 */
#include "widgets/WorkerGuard.h"

#include <QDialog>
#include <QLabel>
#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <thread>

class TstWorkerGuard : public QObject
{
    Q_OBJECT

private slots:
    void busyWindowStaysUntilTheEndReport()
    {
        QDialog window;
        QLabel result(&window);
        auto *guard = new WorkerGuard(&window);
        QSignalSpy finished(guard, &WorkerGuard::Finished);
        window.show();
        QSemaphore release;
        QVERIFY(guard->Start([&] {
            release.acquire();
            // Results reach widgets only through the window's thread.
            QMetaObject::invokeMethod(&result, [&result] { result.setText(QStringLiteral("done")); },
                                      Qt::QueuedConnection);
        }));
        QVERIFY(guard->IsBusy());
        QVERIFY(!guard->Start([] {}));   // one job at a time

        window.close();
        QTest::keyClick(&window, Qt::Key_Escape);
        // The job is still held on the semaphore, so neither close() nor Escape may hide the
        // dialog.
        QVERIFY(window.isVisible());

        release.release();
        // The spy's wait runs the event loop, so the queued setText can run before the check
        // below.
        QVERIFY(finished.wait());
        QCOMPARE(result.text(), QStringLiteral("done"));   // the job's report came first
        QVERIFY(!guard->IsBusy());
        QTest::keyClick(&window, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    void closingTheWindowWaitsForTheWorker()
    {
        auto *window = new QDialog;
        auto *guard = new WorkerGuard(window);
        QSemaphore started;
        QSemaphore release;
        std::atomic_bool returned{false};
        QVERIFY(guard->Start([&] {
            started.release();
            release.acquire();
            returned = true;
        }));
        started.acquire();
        // The release comes from another thread, so the worker can only return while the delete is
        // in progress; returned being true then shows that the delete waited for it.
        std::thread releaser([&] { release.release(); });
        delete window;   // joins the worker
        QVERIFY(returned);
        releaser.join();
    }
};

QTEST_MAIN(TstWorkerGuard)
#include "tst_workerguard.moc"
