#include "tests/instruments/BathSchedule.h"
#include "tests/instruments/CollectorSchedule.h"
#include "tests/instruments/ScannerSchedule.h"
#include "tests/support/LogCapture.h"

#include <QtTest>

namespace {

// A few fixed seeds of some 200 operations each; bench_schedule runs many.
constexpr int Operations = 200;

void seeds(std::initializer_list<unsigned> more = {})
{
    QTest::addColumn<quint64>("seed");
    for (const quint64 seed : {1u, 2u, 3u, 4u, 5u})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << quint64(seed);
    for (const unsigned seed : more)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << quint64(seed);
}

template<typename Schedule>
ScheduleCounts runSeed(quint64 seed)
{
    LogCapture log;   // the drivers' lines of every failed read
    Schedule schedule(seed, Operations);
    return schedule.run();
}

// The counts, and the first violations with the requests around them, so
// that a failing seed can be replayed (bench_schedule --trace).
void verify(const ScheduleCounts &counts)
{
    qInfo().noquote() << counts.summary();
    for (const QString &report : counts.reports)
        qInfo().noquote() << report;
    QVERIFY2(counts.violationCount() == 0, "violations: see the reports above");
}

} // namespace

// Each driver under a random schedule of operations against an instrument
// that answers late, never, out of order, in glued or split writes (the
// collector also with noise: a byte too many, another address, a stray
// byte, a garbled copy ahead of the sound reply, and with replies at the
// very limit; the scanner with stray bytes), falls silent and at last answers
// cleanly: no value from a reply it does not belong to, silent instruments
// and stops within their time, and one request per read once the faults
// have ended.
class TstSchedule : public QObject
{
    Q_OBJECT

private slots:
    void collector_data() { seeds(); }
    void collector()
    {
        QFETCH(quint64, seed);
        verify(runSeed<CollectorSchedule>(seed));
    }

    void bath_data() { seeds(); }
    void bath()
    {
        QFETCH(quint64, seed);
        verify(runSeed<BathSchedule>(seed));
    }

    // 54 and 59: a reply comes at the very limit of its request while the
    // driver pauses after a command or between two looks.
    void scanner_data() { seeds({54u, 59u}); }
    void scanner()
    {
        QFETCH(quint64, seed);
        verify(runSeed<ScannerSchedule>(seed));
    }
};

QTEST_GUILESS_MAIN(TstSchedule)
#include "tst_schedule.moc"
