// The simulator tool as a user starts it: each collector profile is chosen by
// its name and says what it plays; an unknown name is refused, and so is a
// run length that its stop cannot wait out.
#include <QProcess>
#include <QtTest>

class TestSim : public QObject
{
    Q_OBJECT

private slots:
    void profiles_data();
    void profiles();
    void refusedRunLengths_data();
    void refusedRunLengths();
};

void TestSim::profiles_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says"); // part of the collector's line

    QTest::newRow("pcr") << "pcr" << 0 << "a PCR run of 40 cycles";
    QTest::newRow("bath") << "bath" << 0 << "following the bath";
    QTest::newRow("jjf") << "jjf" << 0
                         << "jjf-uniformity (30,95,30,90,50,70,60,30 ℃, 3 min each; 25.6 min), then jjf-rate "
                            "(45,95,45 ℃, 3 min each; 9.7 min), in turn, one per acquisition";
    QTest::newRow("gbt") << "gbt" << 0
                         << "gbt-uniformity (45,72,95,45,72,95,45,72,95,45,72,95,45,72,95 ℃, 1 min each; 17.4 min), "
                            "then gbt-rate (45,95,45,95,45,95 ℃, 1 min each; 7.4 min)";
    QTest::newRow("jjf-uniformity") << "jjf-uniformity" << 0 << "jjf-uniformity (30,95,30,90,50,70,60,30 ℃";
    QTest::newRow("jjf-rate") << "jjf-rate" << 0 << "jjf-rate (45,95,45 ℃, 3 min each";
    QTest::newRow("gbt-uniformity") << "gbt-uniformity" << 0 << "gbt-uniformity (45,72,95,45,72,95";
    QTest::newRow("gbt-rate") << "gbt-rate" << 0 << "gbt-rate (45,95,45,95,45,95 ℃, 1 min each";
    QTest::newRow("unknown") << "JJF" << 2 << "";
}

void TestSim::profiles()
{
    QFETCH(QString, profile);
    QFETCH(int, exitCode);
    QFETCH(QString, says);

    QProcess tool;
    tool.start(QStringLiteral(LUMIVERT_SIM), {"--profile", profile, "--collector", "tcp:0", "--scanner", "off",
                                             "--bath", "off", "--seconds", "0.1"});
    QVERIFY(tool.waitForFinished(30000));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), exitCode);
    const QString out = QString::fromUtf8(tool.readAllStandardOutput());
    if (exitCode == 0)
        QVERIFY2(out.contains(says), qPrintable(out));
    else
        QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains("invalid options"));
}

void TestSim::refusedRunLengths_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::newRow("negative") << "-1";
    QTest::newRow("not a number") << "soon";
    // 2^31 ms is 2147483.648 s: the stop is one timer of at most that.
    QTest::newRow("just over 2^31 ms") << "2147483.648";
    QTest::newRow("30 days") << "2592000";
}

void TestSim::refusedRunLengths()
{
    // Refused before any simulator starts, as other invalid options are;
    // never a run that stops at once or never.
    QFETCH(QString, seconds);
    QProcess tool;
    tool.start(QStringLiteral(LUMIVERT_SIM), {"--collector", "tcp:0", "--scanner", "off", "--bath", "off",
                                             "--seconds", seconds});
    QVERIFY(tool.waitForFinished(-1));
    QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
    QCOMPARE(tool.exitCode(), 2);
    QVERIFY(QString::fromUtf8(tool.readAllStandardError()).contains("invalid options"));
    QCOMPARE(tool.readAllStandardOutput(), QByteArray());
}

QTEST_GUILESS_MAIN(TestSim)
#include "tst_sim.moc"
