/*
 * Qt tests of TemperatureProfile and FaultPlan. A data-driven test samples a ramp-hold-ramp
 * profile at chosen times, and further tests check repeated cycles, the built-in PcrRun program,
 * exponential settling and how FaultPlan::take counts its faults down.
 */
#include "tests/sims/FaultPlan.h"
#include "tests/sims/TemperatureProfile.h"

#include <QtTest>
#include <cmath>

class TstProfiles : public QObject
{
    Q_OBJECT

private slots:
    void rampsAndPlateaus_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("celsius");
        // 25 → 95 at 4 ℃/s (17.5 s), 10 s at 95, 95 → 60 at 3.5 ℃/s (10 s).
        QTest::newRow("before the start") << -1.0 << 25.0;
        QTest::newRow("start") << 0.0 << 25.0;
        // 8.75 s × 4 ℃/s = 35 ℃ above the start of 25, which gives 60.
        QTest::newRow("half way up") << 8.75 << 60.0;
        QTest::newRow("top") << 17.5 << 95.0;
        QTest::newRow("plateau") << 20.0 << 95.0;
        // The down ramp starts at 17.5 + 10 = 27.5 s. Five seconds later at 3.5 ℃/s it is 95 −
        // 17.5 = 77.5.
        QTest::newRow("half way down") << 32.5 << 77.5;
        QTest::newRow("end") << 37.5 << 60.0;
        // Times past the end are expected to give the end temperature, just as times before the
        // start give the start temperature.
        QTest::newRow("after the end") << 1000.0 << 60.0;
    }

    void rampsAndPlateaus()
    {
        QFETCH(double, seconds);
        QFETCH(double, celsius);
        TemperatureProfile profile(25.0);
        profile.rampTo(95.0, 4.0).hold(10.0).rampTo(60.0, 3.5);
        QCOMPARE(profile.duration(), 37.5);
        // Uses a tolerance instead of QCOMPARE because interpolated values need not be exact in
        // floating point.
        QVERIFY(qAbs(profile.at(seconds) - celsius) < 1e-9);
    }

    void cyclesRepeat()
    {
        TemperatureProfile profile(95.0);
        // One cycle lasts 10 + 35/5 + 10 + 7 = 34 s, and the expected 102 s is 3 × 34, so the last
        // four segments appear three times in all.
        profile.hold(10.0).rampTo(60.0, 5.0).hold(10.0).rampTo(95.0, 5.0).repeatLast(4, 3);
        QCOMPARE(profile.duration(), 102.0);
        // Second cycle (from 34 s), past its 10 s hold and 3.5 s into the fall at 5 ℃/s: 95 − 17.5
        // = 77.5.
        QVERIFY(qAbs(profile.at(34.0 + 10.0 + 3.5) - 77.5) < 1e-9);
        // 20 s into the third cycle falls within its low hold, which runs from 17 to 27 s, so the
        // value is 60.
        QVERIFY(qAbs(profile.at(68.0 + 20.0) - 60.0) < 1e-9);

        const TemperatureProfile run = TemperatureProfile::PcrRun();
        // 17.5 + 180 + 40 × (15 + 35/3 + 30 + 3 + 30 + 5.75) + 23/3 + 300
        QVERIFY(qAbs(run.duration() - (17.5 + 180.0 + 40.0 * (15.0 + 35.0 / 3.0 + 68.75) + 23.0 / 3.0 + 300.0)) < 1e-6);
        QCOMPARE(run.endCelsius(), 72.0);
    }

    void settles()
    {
        // 25 → 62 at 4 ℃/s (9.25 s), then 60 s settling to 60 with τ = 2 s.
        TemperatureProfile profile(25.0);
        profile.rampTo(62.0, 4.0).settle(60.0, 60.0, 2.0);
        QCOMPARE(profile.duration(), 69.25);
        QVERIFY(qAbs(profile.at(9.25) - 62.0) < 1e-9);
        // Two seconds into settling is one time constant, so the 2 ℃ gap to 60 has shrunk by a
        // factor of e.
        QVERIFY(qAbs(profile.at(11.25) - (60.0 + 2.0 * std::exp(-1.0))) < 1e-9);
        QCOMPARE(profile.endCelsius(), 60.0);
        QCOMPARE(profile.at(100.0), 60.0);
    }

    void faultsCountDown()
    {
        FaultPlan plan;
        QCOMPARE(plan.take(), SimFault::None);
        plan.set(SimFault::BadCrc, 2);
        QCOMPARE(plan.take(), SimFault::BadCrc);
        QCOMPARE(plan.take(), SimFault::BadCrc);
        QCOMPARE(plan.take(), SimFault::None);
        // After this call the test expects one None first, then Silence on every take until
        // clear().
        plan.set(SimFault::Silence, -1, 1);
        QCOMPARE(plan.take(), SimFault::None);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(plan.take(), SimFault::Silence);
        plan.clear();
        QCOMPARE(plan.take(), SimFault::None);
    }
};

QTEST_GUILESS_MAIN(TstProfiles)
#include "tst_profiles.moc"
