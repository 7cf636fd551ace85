#include "tests/instruments/DriverTestKit.h"
#include "instruments/Criteria.h"
#include "instruments/bath/BathLines.h"
#include "instruments/bath/FieldTank.h"
#include "tests/sims/BathSimulator.h"
#include "tests/support/PtyPeer.h"

#include <QtTest>

#include <atomic>
#include <functional>

namespace {

Struct_ChannelConfig referenceProbe()
{
    Struct_ChannelConfig probe;
    probe.Channel = 1;
    probe.SensorType = QStringLiteral("铂电阻");
    probe.Conversion = QStringLiteral("ITS90");
    probe.Wiring = QStringLiteral("四线制");
    probe.C1 = QStringLiteral("0.0039083");
    probe.C2 = QStringLiteral("-5.775e-07");
    probe.C3 = QStringLiteral("1e-12");
    probe.C4 = QStringLiteral("7");   // not sent
    probe.C5 = QStringLiteral("25.54321");
    probe.C6 = QStringLiteral("-0.00012");
    probe.C7 = QStringLiteral("abc");
    return probe;
}

// The bath on a pseudo-terminal, as on its serial port.
struct Rig
{
    Rig()
    {
        pty.open();
        sim.attach(pty);
        sim.setTemperature(36.0);
    }
    bool open(FieldTank &bath) { return bath.Open(QStringLiteral("串口"), pty.portName(), QStringLiteral("9600")); }
    int count(const QString &command) const { return sim.commands().count(command); }

    BathSimulator sim;
    PtyPeer pty;
};

} // namespace

class TstBath : public QObject
{
    Q_OBJECT

private slots:
    void replyNumbers_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("value");
        QTest::newRow("blanks and unit") << "r: 37.25 C" << "r:" << true << 37.25;
        QTest::newRow("set point, packed") << "set:37.26C" << "set:" << true << 37.26;
        QTest::newRow("below zero") << "r: -5.50 C" << "r:" << true << -5.5;
        QTest::newRow("capital prefix") << "R: 37.25 C" << "r:" << false << 0.0;
        QTest::newRow("blank before the prefix") << " r: 37.25 C" << "r:" << false << 0.0;
        // No number is no reading, not a reading of 0.
        QTest::newRow("no number") << "r: --.-- C" << "r:" << false << 0.0;
        QTest::newRow("nothing behind the colon") << "r:" << "r:" << false << 0.0;
    }

    void replyNumbers()
    {
        QFETCH(QString, line);
        QFETCH(QString, prefix);
        QFETCH(bool, valid);
        QFETCH(double, value);
        double read = 0.0;
        QCOMPARE(BathLines::NumberAfter(line, prefix, read), valid);
        QCOMPARE(read, value);
    }

    void linesOut()
    {
        QCOMPARE(BathLines::SetPoint(37), QStringLiteral("s=37.00\r\n"));
        QCOMPARE(BathLines::SetPoint(37.256), QStringLiteral("s=37.26\r\n"));
        QCOMPARE(BathLines::SetPoint(-5.5), QStringLiteral("s=-5.50\r\n"));
        QString sn;
        QVERIFY(BathLines::SerialNumberFrom(QStringLiteral("sn: ZURE:7 "), sn));
        QCOMPARE(sn, QStringLiteral(" ZURE:7 "));
        QVERIFY(!BathLines::SerialNumberFrom(QStringLiteral("SN:ZURE"), sn));
        QVERIFY(!BathLines::SerialNumberFrom(QStringLiteral(" sn:ZURE"), sn));

        const QStringList texts{"0.0039083", "-5.775e-07", "25.54321", "1234567", "0.0001", "0.00001", "abc"};
        const QStringList sent{"0.0039083", "-5.775e-07", "25.5432", "1.23457e+06", "0.0001", "1e-05", "0"};
        for (int i = 0; i < texts.size(); ++i)
            QCOMPARE(BathLines::CoefficientText(texts.at(i)), sent.at(i));

        QList<BathLines::CoefficientStep> steps;
        Struct_ChannelConfig pt385 = referenceProbe();
        pt385.Conversion = QStringLiteral("PT385");
        QVERIFY(!BathLines::CoefficientSteps(pt385, steps));
        Struct_ChannelConfig threeWire = referenceProbe();
        threeWire.Wiring = QStringLiteral("三线制");
        QVERIFY(!BathLines::CoefficientSteps(threeWire, steps));
    }

    void identifyInitializeAndRead()
    {
        Rig rig;
        FieldTank bath;
        QCOMPARE(bath.GetConnectTypes(), QStringList{QStringLiteral("串口")});
        QCOMPARE(bath.GetModels().size(), 5);
        QVERIFY(rig.open(bath));
        QString sn;
        QVERIFY(bath.ReadSN(sn));
        QCOMPARE(sn, QStringLiteral("ZURE-0001"));
        QVERIFY(bath.Initialize());
        QTRY_COMPARE(rig.sim.commands().mid(1),
                     (QStringList{"lf=on", "u=C", "sa=n", "pc=s", "co=au", "hg=auto"}));
        double value = 0;
        QVERIFY(bath.ReadValue(value));
        QCOMPARE(value, 36.0);

        rig.sim.faults().set(SimFault::NotANumber, 2);   // retried
        QVERIFY(bath.ReadValue(value));
        rig.sim.faults().set(SimFault::NotANumber, 3);   // three attempts
        value = -1;
        QVERIFY(!bath.ReadValue(value));
        QCOMPARE(value, -1.0);

        QSignalSpy opens(&bath, &Field::Open_signals);
        QVERIFY(!rig.open(bath));   // already open: refused, stays open
        QCOMPARE(opens.count(), 0);
        QVERIFY(bath.IsOpen());
        QVERIFY(bath.Close());
        QVERIFY(!bath.IsOpen());
        rig.sim.clearCommands();
        QVERIFY(!bath.Initialize());
        QVERIFY(rig.sim.commands().isEmpty());
    }

    void setPoints()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        QVERIFY(bath.SetTemperature(37.0));
        QCOMPARE(rig.sim.setPoint(), 37.0);
        QCOMPARE(rig.sim.commands(), (QStringList{"s=37.00", "s"}));

        // Checked against what was sent, with two decimals.
        rig.sim.clearCommands();
        QVERIFY(bath.SetTemperature(37.256));
        QCOMPARE(rig.sim.setPoint(), 37.26);
        QCOMPARE(rig.sim.commands(), (QStringList{"s=37.26", "s"}));

        // A bath that keeps its old set point: three passes of three checks.
        rig.sim.setAcceptSetPoints(false);
        rig.sim.clearCommands();
        QVERIFY(!bath.SetTemperature(30.0));
        QCOMPARE(rig.count("s=30.00"), 3);
        QCOMPARE(rig.count("s"), 9);
        bath.Close();
    }

    void referenceProbeCoefficients()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        QVERIFY(bath.SetChannel(referenceProbe()));
        QCOMPARE(rig.sim.commands(), (QStringList{"Rtp=25.5432", "A=0.0039083", "B=-5.775e-07", "C=1e-12",
                                                  "A4=-0.00012", "B4=0"}));

        // "A Save!" never comes: Rtp once, A three times, nothing after it.
        rig.sim.ignore(QStringLiteral("A"));
        rig.sim.clearCommands();
        DriverTiming timing = bath.Timing();
        timing.replyPolls = 60;
        bath.SetTiming(timing);
        QVERIFY(!bath.SetChannel(referenceProbe()));
        QCOMPARE(rig.sim.commands(), (QStringList{"Rtp=25.5432", "A=0.0039083", "A=0.0039083", "A=0.0039083"}));

        rig.sim.clearCommands();
        Struct_ChannelConfig pt385 = referenceProbe();
        pt385.Conversion = QStringLiteral("PT385");
        QVERIFY(!bath.SetChannel(pt385));
        QVERIFY(rig.sim.commands().isEmpty());
        bath.Close();
    }

    void emptyLineFailsAtOnce()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        PauseCounter counter;
        counter.real = true;
        counter.install(bath);
        QVERIFY(bath.WriteData(QStringLiteral("?\r\n")));   // unknown: no reply
        QTRY_VERIFY(rig.sim.commands().contains(QStringLiteral("?")));
        rig.pty.send("\r\n");
        QString line;
        QVERIFY(!bath.ReadData(line));
        QVERIFY(counter.pauses < bath.Timing().replyPolls);
        bath.Close();
    }

    // A temperature line that comes after the driver gave up on it (the bath
    // busy until then) answers no later "r": the lines of two reads are
    // alike. Between the reads the bath goes from 36 to 37 ℃. The later read
    // drops the late line and asks again, the bath having let its first "r"
    // go while busy.
    void lateTemperatureAnswersNoLaterRead()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        // The first read's last attempt is answered after its window.
        planLateLastReply(bath, rig.sim.faults(), 3);
        double value = 0;
        if (bath.ReadValue(value))   // only on a machine too slow for the window
            QCOMPARE(value, 36.0);
        rig.sim.setTemperature(37.0);
        rig.sim.clearCommands();
        QVERIFY(bath.ReadValue(value));
        QCOMPARE(value, 37.0);
        const QStringList commands = rig.sim.commands();
        QVERIFY2(!commands.isEmpty() && commands.size() <= 2 && rig.count(QStringLiteral("r")) == commands.size(),
                 qPrintable(commands.join(' ')));
        bath.Close();
    }

    // The port closed and opened again while the bath is still busy with a
    // read's last "r": its line comes on the new link, where the next read
    // must not take it. Between the reads the bath goes from 36 to 37 ℃.
    void lateTemperatureAnswersNoReadAfterAReopen()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        planLateLastReply(bath, rig.sim.faults(), 3);
        rig.sim.faults().setLateMs(1900);   // time enough for the reopen
        double value = 0;
        if (bath.ReadValue(value))   // only on a machine too slow for the window
            QCOMPARE(value, 36.0);
        QVERIFY(bath.Close());
        QVERIFY(rig.open(bath));
        rig.sim.setTemperature(37.0);
        QVERIFY(bath.ReadValue(value));
        QCOMPARE(value, 37.0);
        bath.Close();
    }

    // A bath whose every reply comes 7 s late, after its reply window of
    // 6 s: the check sent again takes the line, which names the command it
    // answers, and the set point is confirmed.
    void replyLaterThanItsWindowIsTaken()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        rig.sim.faults().setLateMs(7000);
        rig.sim.faults().set(SimFault::Late);
        QVERIFY(bath.SetTemperature(37.0));
        QCOMPARE(rig.sim.setPoint(), 37.0);
        // Confirmed in the first pass; by the first check when a loaded
        // machine stretches its window beyond 7 s.
        const QStringList commands = rig.sim.commands();
        QVERIFY2(commands.startsWith("s=37.00") && commands.count("s=37.00") == 1 && commands.count("s") <= 2
                     && commands.count("s") == commands.size() - 1,
                 qPrintable(commands.join(' ')));
        bath.Close();
    }

    // A stop asked while the bath is silent ends the set point's checks with
    // the reply window running; nothing more is sent.
    void stopEndsASilentWait()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        rig.sim.faults().set(SimFault::Silence);
        PauseCounter counter;
        counter.stopAt(bath, 10);
        QVERIFY(!bath.SetTemperature(37.0));
        QCOMPARE(counter.milliseconds, qint64(600 * 10));
        QTRY_COMPARE(rig.sim.commands(), (QStringList{"s=37.00", "s"}));
        bath.Close();
    }

    // The limits, counted in the driver's pauses rather than waited for. A
    // bath that has gone silent costs every operation its own reply windows
    // of 6 s and no more, also right behind one that failed and whose reply
    // is still owed.
    void timeLimits()
    {
        Rig rig;
        FieldTank bath;
        QVERIFY(rig.open(bath));
        PauseCounter counter;
        counter.install(bath);
        rig.sim.faults().set(SimFault::Silence);
        const qint64 window = 600 * 10;
        QString line;
        QVERIFY(bath.WriteData(BathLines::Temperature()));
        QVERIFY(!bath.ReadData(line));
        QCOMPARE(counter.milliseconds, window);

        struct Silent
        {
            const char *what;
            std::function<bool()> operation;
            int windows;
        };
        double value = 0;
        QString sn;
        const QList<Silent> operations{
            {"temperature", [&] { return bath.ReadValue(value); }, 3},
            {"temperature again", [&] { return bath.ReadValue(value); }, 3},
            {"set point: three passes of three checks", [&] { return bath.SetTemperature(37.0); }, 9},
            {"reference probe: its first step three times", [&] { return bath.SetChannel(referenceProbe()); }, 3},
            {"serial number", [&] { return bath.ReadSN(sn); }, 3},
        };
        for (const Silent &silent : operations) {
            counter.milliseconds = 0;
            QVERIFY2(!silent.operation(), silent.what);
            QVERIFY2(counter.milliseconds == silent.windows * window,
                     qPrintable(QStringLiteral("%1: %2 ms").arg(silent.what).arg(counter.milliseconds)));
        }
        bath.Close();

        FieldTank nowhere;
        counter.reset();
        counter.install(nowhere);
        QVERIFY(!nowhere.Open(QStringLiteral("串口"), QStringLiteral("/dev/lumivert-no-such-port"), "9600"));
        QCOMPARE(counter.milliseconds, qint64(120 * 100));
    }

    void bathAsReference()
    {
        Rig rig;
        FieldTank bath;
        Criteria reference(&bath);
        QVERIFY(!reference.Open(QString(), QString(), QString()));
        QVERIFY(rig.open(bath));
        QVERIFY(reference.Open(QString(), QString(), QString()));
        QVERIFY(reference.IsOpen());
        QString sn;
        QVERIFY(reference.ReadSN(sn));
        QCOMPARE(sn, QStringLiteral("ZURE-0001"));
        double value = 0;
        QVERIFY(reference.ReadValue(value));
        QCOMPARE(value, 36.0);
        rig.sim.clearCommands();
        QVERIFY(reference.SetChannel(referenceProbe()));
        QCOMPARE(rig.sim.commands().size(), 6);
        QVERIFY(reference.Close());
        QVERIFY(reference.IsOpen());   // the bath stays open
        QVERIFY(bath.IsOpen());
        bath.Close();
    }
};

QTEST_GUILESS_MAIN(TstBath)
#include "tst_bath.moc"
