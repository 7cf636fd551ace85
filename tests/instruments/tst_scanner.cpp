#include "tests/instruments/DriverTestKit.h"
#include "tests/instruments/ListeningRows.h"
#include "instruments/scanner/Criteria1586A.h"
#include "instruments/scanner/ScpiCommands.h"
#include "tests/sims/ScannerSimulator.h"
#include "tests/support/TcpPeer.h"

#include <QtTest>

#include <atomic>
#include <cmath>
#include <functional>

namespace {

using Setup = std::function<void(Struct_ChannelConfig &)>;

Struct_ChannelConfig record(quint32 channel, const QString &sensor, const QString &conversion,
                            const QString &wiring, const QString &unit = QStringLiteral("℃"))
{
    Struct_ChannelConfig config;
    config.Channel = channel;
    config.SensorType = sensor;
    config.Conversion = conversion;
    config.Wiring = wiring;
    config.Unit = unit;
    config.C1 = QStringLiteral("a1");
    config.C2 = QStringLiteral("b2");
    config.C3 = QStringLiteral("c3");
    config.C4 = QStringLiteral("d4");
    config.C5 = QStringLiteral("25.5432");
    config.C6 = QStringLiteral("-1.2e-4");
    config.C7 = QStringLiteral("3.4e-5");
    return config;
}

const QString Scaling = QStringLiteral("CALC:SCAL:STAT ON,|CALC:SCAL:GAIN 1,|CALC:SCAL:OFFS 0,");

struct Rig
{
    Rig()
    {
        peer.listen();
        sim.attach(peer);
        sim.setSource([](double) { return 25.00123; });
    }
    bool open(Criteria1586A &scanner)
    {
        shortPauses(scanner);
        return scanner.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    }

    ScannerSimulator sim;
    TcpPeer peer;
};

} // namespace

Q_DECLARE_METATYPE(Struct_ChannelConfig)

class TstScanner : public QObject
{
    Q_OBJECT

private slots:
    // The set-up commands per sensor type, without the channel suffix.
    void channelSetup_data()
    {
        QTest::addColumn<Struct_ChannelConfig>("config");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("commands");
        const QString r = QStringLiteral("ROUT:CHAN:STAT ON,|");

        Struct_ChannelConfig k = record(1, "热电偶", "K", "二线制");
        k.CjcMode = QStringLiteral("内部补偿");
        QTest::newRow("thermocouple on channel 1: no cold junction")
            << k << "UNIT:TEMP C" << r + "TEMP:TC:TYPE K,|" + Scaling;
        k.Channel = 101;
        QTest::newRow("thermocouple, internal junction") << k << "UNIT:TEMP C"
                                                         << r + "TEMP:TC:TYPE K,|TEMP:TC:RJUN:TYPE INT,|" + Scaling;
        Struct_ChannelConfig fixed = record(101, "热电偶", "S", "二线制", "℉");
        fixed.CjcMode = QStringLiteral("固定冷端");
        fixed.CjcTemperature = QStringLiteral("0.5");
        QTest::newRow("type S, fixed junction")
            << fixed << "UNIT:TEMP F"
            << r + "TEMP:TC:TYPE S,|TEMP:TC:S:COEF a1,b2,c3,d4,|TEMP:TC:RJUN:TYPE FIX,|TEMP:TC:RJUN 0.5,|" + Scaling;
        Struct_ChannelConfig poly = record(102, "热电偶", "POLY", "二线制");
        poly.CjcMode = QStringLiteral("外部补偿");
        QTest::newRow("polynomial, external junction")
            << poly << "UNIT:TEMP C"
            << r + "TEMP:TC:TYPE POLY,|TEMP:TC:POLY:COEF a1,b2,c3,d4,25.5432,-1.2e-4,3.4e-5,|"
                   "TEMP:TC:RJUN:TYPE EXT,|" + Scaling;
        QTest::newRow("thermistor R(T) in Ohm, two-wire")
            << record(101, "热敏电阻", "R(T)", "二线制", "Ohm") << ""
            << r + "TEMP:THER:TYPE RPOL,|TEMP:THER:RPOL:COEF a1,b2,c3,d4,|TEMP:THER:CALC:RES ON,|" + Scaling;
        QTest::newRow("thermistor 5 kΩ, four-wire")
            << record(101, "热敏电阻", "5kΩ", "四线制") << "UNIT:TEMP C" << r + "TEMP:FTH:TYPE R5K,|" + Scaling;
        QTest::newRow("thermistor 2.252 kΩ, three-wire has no prefix")
            << record(101, "热敏电阻", "2.252kΩ", "三线制") << "UNIT:TEMP C" << r + "TYPE R2K2,|" + Scaling;
        QTest::newRow("PT385, two-wire") << record(101, "铂电阻", "PT385", "二线制") << "UNIT:TEMP C"
                                          << r + "TEMP:RTD:TYPE A385,|TEMP:RTD:A385:RZER 25.5432,|" + Scaling;
        QTest::newRow("CVD, three-wire")
            << record(101, "铂电阻", "CVD", "三线制") << "UNIT:TEMP C"
            << r + "TEMP:TRTD:TYPE ABC,|TEMP:TRTD:ABC:RZER 25.5432,|TEMP:TRTD:ABC:COEF a1,b2,c3,|" + Scaling;
        QTest::newRow("direct current 10 mA") << record(101, "直流电流", "10mA", "") << "UNIT:TEMP C"
                                               << r + "CURR:RANG 1e-02,|" + Scaling;
        QTest::newRow("alternating current, automatic")
            << record(101, "交流电流", "自动", "") << "UNIT:TEMP C" << r + "CURR:AC:RANG:AUTO ON,|" + Scaling;
        QTest::newRow("100 µA") << record(101, "直流电流", "100μA", "") << "UNIT:TEMP C"
                                << r + "CURR:RANG 1e-04,|" + Scaling;
        QTest::newRow("direct voltage 100 mV") << record(101, "直流电压", "100mV", "") << "UNIT:TEMP C"
                                                << r + "VOLT:RANG 0.1,|" + Scaling;
        QTest::newRow("four-wire resistance 1 kΩ") << record(101, "电阻", "1kΩ", "四线制") << "UNIT:TEMP C"
                                                   << r + "FRES:RANG 1e+03,|" + Scaling;
        QTest::newRow("range outside the table") << record(101, "直流电压", "7V", "") << "UNIT:TEMP C"
                                                 << r + Scaling;
        QTest::newRow("frequency, without comma") << record(101, "频率", "", "") << "UNIT:TEMP C"
                                                  << r + "CONF:FREQ|" + Scaling;
        QTest::newRow("unknown sensor") << record(101, "湿度", "", "") << "UNIT:TEMP C" << r + Scaling;
        Struct_ChannelConfig scaled = record(101, "湿度", "", "");
        scaled.Gain = 1.5f;
        scaled.Offset = -1e-7f;
        QTest::newRow("gain and offset, six digits")
            << scaled << "UNIT:TEMP C"
            << r + "CALC:SCAL:STAT ON,|CALC:SCAL:GAIN 1.5,|CALC:SCAL:OFFS -1e-07,";
    }

    void channelSetup()
    {
        QFETCH(Struct_ChannelConfig, config);
        QFETCH(QString, unit);
        QFETCH(QString, commands);
        QCOMPARE(ScpiCommands::Unit(config.Unit).trimmed(), unit);
        QCOMPARE(ScpiCommands::ChannelSetup(config).join(QLatin1Char('|')), commands);
    }

    void wordsAndReplies()
    {
        QCOMPARE(ScpiCommands::ChannelSuffix(1), QStringLiteral("(@001)\r\n"));
        QCOMPARE(ScpiCommands::ChannelSuffix(101), QStringLiteral("(@101)\r\n"));
        QCOMPARE(ScpiCommands::Rate(QStringLiteral("快速")), QStringLiteral("RATE FAST\r\n"));
        QCOMPARE(ScpiCommands::Rate(QStringLiteral("中速")), QStringLiteral("RATE MED\r\n"));
        QCOMPARE(ScpiCommands::Rate(QStringLiteral("慢速")), QStringLiteral("RATE SLOW\r\n"));
        QCOMPARE(ScpiCommands::Rate(QStringLiteral("极速")), QStringLiteral("RATE \r\n"));

        QVERIFY(ScpiCommands::IsFluke(QStringLiteral("FLUKE,1586A,1,1")));
        QVERIFY(ScpiCommands::IsFluke(QStringLiteral("made by FLUKE")));
        QVERIFY(!ScpiCommands::IsFluke(QStringLiteral("Fluke,1586A")));
        QVERIFY(!ScpiCommands::IsFluke(QStringLiteral("fluke,1586A")));

        double value = -1;
        QVERIFY(ScpiCommands::Reading(QStringLiteral("+2.500123E+01"), value));
        QCOMPARE(value, 25.00123);
        for (const QString &reply : {QStringLiteral("+2.5E+01,+2.6E+01"), QStringLiteral("OVLD"), QString(),
                                     QStringLiteral("nan"), QStringLiteral("+9.9E+37x")}) {
            value = -1;
            QVERIFY2(!ScpiCommands::Reading(reply, value), qPrintable(reply));
            QCOMPARE(value, -1.0);
        }
    }

    void identifySetUpAndRead()
    {
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        QVERIFY(scanner.IsOpen());
        QString sn;
        QVERIFY(scanner.ReadSN(sn));
        QCOMPARE(sn, QStringLiteral("FLUKE,1586A,3021005,1.10"));

        rig.sim.clearCommands();
        Struct_ChannelConfig sprt = record(101, "铂电阻", "ITS90", "四线制");
        QVERIFY(scanner.SetChannel(sprt));
        QTRY_COMPARE(rig.sim.commands(),
                 (QStringList{"*RST", "RATE FAST", "UNIT:TEMP C", "ROUT:CHAN:STAT ON,(@101)",
                              "TEMP:FRTD:TYPE SPRT,(@101)", "TEMP:FRTD:SPRT:RTPW 25.5432,(@101)",
                              "TEMP:FRTD:SPRT:COEF:HIGH a1,b2,c3,d4,(@101)",
                              "TEMP:FRTD:SPRT:COEF:LOW -1.2e-4,3.4e-5,(@101)", "CALC:SCAL:STAT ON,(@101)",
                              "CALC:SCAL:GAIN 1,(@101)", "CALC:SCAL:OFFS 0,(@101)"}));

        double value = 0;
        QVERIFY(scanner.ReadValue(value));
        QCOMPARE(value, 25.00123);
        QVERIFY(scanner.Close());
        QVERIFY(!scanner.IsOpen());
        QVERIFY(!scanner.ReadSN(sn));
    }

    void replyFaults_data()
    {
        QTest::addColumn<QString>("identity");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("fault");
        QTest::addColumn<bool>("identified");
        QTest::addColumn<bool>("read");
        QTest::newRow("vendor in lower case") << "fluke,1586A" << "" << int(SimFault::None) << false << true;
        QTest::newRow("two fields") << "FLUKE" << "+2.5E+01,+2.6E+01" << int(SimFault::None) << true << false;
        // A reply that is no number is no reading, not a reading of 0.
        QTest::newRow("not a number") << "FLUKE" << "" << int(SimFault::NotANumber) << true << false;
    }

    void replyFaults()
    {
        QFETCH(QString, identity);
        QFETCH(QString, reading);
        QFETCH(int, fault);
        QFETCH(bool, identified);
        QFETCH(bool, read);
        Rig rig;
        rig.sim.setIdentity(identity);
        rig.sim.setReadingText(reading);
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        QString sn;
        QCOMPARE(scanner.ReadSN(sn), identified);
        QCOMPARE(sn, identity);
        rig.sim.faults().set(SimFault(fault));
        double value = -1;
        QCOMPARE(scanner.ReadValue(value), read);
        QCOMPARE(value, read ? 25.00123 : -1.0);
        scanner.Close();
    }

    // The scanner reports the channel in the unit and with the scaling that
    // the set-up gave it: figures worked out by hand from 25.00123 ℃.
    void unitAndScaling_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<float>("gain");
        QTest::addColumn<float>("offset");
        QTest::addColumn<double>("expected");
        QTest::newRow("℃") << "℃" << 1.0f << 0.0f << 25.00123;
        QTest::newRow("℉") << "℉" << 1.0f << 0.0f << 77.00221;   // 77.002214
        QTest::newRow("℃, gain 2, offset -0.5") << "℃" << 2.0f << -0.5f << 49.50246;
        QTest::newRow("℉, gain 0.5, offset 1") << "℉" << 0.5f << 1.0f << 39.50111;   // 39.501107
    }

    void unitAndScaling()
    {
        QFETCH(QString, unit);
        QFETCH(float, gain);
        QFETCH(float, offset);
        QFETCH(double, expected);
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        Struct_ChannelConfig probe = record(101, "热敏电阻", "R(T)", "四线制", unit);
        probe.Gain = gain;
        probe.Offset = offset;
        QVERIFY(scanner.SetChannel(probe));
        double value = 0;
        QVERIFY(scanner.ReadValue(value));
        QVERIFY2(std::fabs(value - expected) < 1e-9, qPrintable(QString::number(value, 'g', 10)));
        scanner.Close();
    }

    // One field per enabled channel: a second channel makes the reading no single value.
    void oneFieldPerEnabledChannel()
    {
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        QVERIFY(scanner.SetChannel(record(101, "铂电阻", "PT385", "四线制")));
        QTRY_COMPARE(rig.sim.enabledChannels(), QList<int>{101});
        QVERIFY(scanner.WriteData(QStringLiteral("ROUT:CHAN:STAT ON,(@105)\r\n")));
        QTRY_COMPARE(rig.sim.enabledChannels(), (QList<int>{101, 105}));
        QStringList fields;
        QVERIFY(scanner.ReadAll(fields));
        QCOMPARE(fields, (QStringList{"+2.500123E+01", "+2.500123E+01"}));
        double value = 0;
        QVERIFY(!scanner.ReadValue(value));
        scanner.Close();
    }

    // A reply line is printable ASCII with its line end: a byte that is
    // neither, in front of a reply, is noise and goes, in the reply's write
    // or in one of its own. Nothing is asked twice for it.
    void strayByteBeforeAReply_data()
    {
        QTest::addColumn<char>("stray");
        QTest::addColumn<int>("split");
        QTest::newRow("NUL") << '\x00' << 0;
        QTest::newRow("ESC") << '\x1B' << 0;
        QTest::newRow("DEL") << '\x7F' << 0;
        QTest::newRow("0x80") << '\x80' << 0;
        QTest::newRow("0xFF") << '\xFF' << 0;
        QTest::newRow("0xC3, a byte at a time") << '\xC3' << 1;
    }

    void strayByteBeforeAReply()
    {
        QFETCH(char, stray);
        QFETCH(int, split);
        Rig rig;
        rig.sim.setStrayByte(stray);
        rig.sim.setSplit(split);
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        rig.sim.faults().set(SimFault::StrayByte);
        rig.sim.clearCommands();
        QString sn;
        QVERIFY(scanner.ReadSN(sn));
        QCOMPARE(sn, QStringLiteral("FLUKE,1586A,3021005,1.10"));
        double value = 0;
        QVERIFY(scanner.ReadValue(value));
        QCOMPARE(value, 25.00123);
        QStringList fields;
        QVERIFY(scanner.ReadAll(fields));
        QCOMPARE(fields, QStringList{QStringLiteral("+2.500123E+01")});
        QCOMPARE(rig.sim.commands(), (QStringList{"*IDN?", "READ?", "READ?"}));
        scanner.Close();
    }

    void splitReplyIsJoined()
    {
        Rig rig;
        rig.sim.setSplit(2);
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        double value = 0;
        QVERIFY(scanner.ReadValue(value));
        QCOMPARE(value, 25.00123);
        scanner.Close();
    }

    // A measurement that comes after the driver gave up on it (the scanner
    // busy until then) answers no later "READ?": a reading does not name its
    // request. Between the reads the temperature goes from 25 to 30 ℃. The
    // later read drops the late one and asks again, the scanner having let
    // its first "READ?" go while busy.
    void lateMeasurementAnswersNoLaterRead()
    {
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        // One attempt, answered after its window.
        planLateLastReply(scanner, rig.sim.faults(), 1);
        DriverTiming timing = scanner.Timing();
        timing.readWaits = 1;
        scanner.SetTiming(timing);
        double value = 0;
        if (scanner.ReadValue(value))   // only on a machine too slow for the window
            QCOMPARE(value, 25.00123);
        rig.sim.setSource([](double) { return 30.0; });
        rig.sim.clearCommands();
        QVERIFY(scanner.ReadValue(value));
        QCOMPARE(value, 30.0);
        const QStringList commands = rig.sim.commands();
        QVERIFY2(!commands.isEmpty() && commands.size() <= 2 && commands.count("READ?") == commands.size(),
                 qPrintable(commands.join(' ')));
        scanner.Close();
    }

    // After one measurement that came after its read gave up, reads in a
    // steady loop go back to one "READ?" each: the read right after it asks
    // twice at most, and every read after that once, each with its own value.
    void oneLateMeasurementCostsOneRead()
    {
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        planLateLastReply(scanner, rig.sim.faults(), 1);
        DriverTiming timing = scanner.Timing();
        timing.readWaits = 1;
        scanner.SetTiming(timing);
        double value = 0;
        scanner.ReadValue(value);
        QList<int> asked;
        for (int read = 0; read < 5; ++read) {
            const double celsius = 26.0 + read;
            rig.sim.setSource([celsius](double) { return celsius; });
            rig.sim.clearCommands();
            QVERIFY(scanner.ReadValue(value));
            QCOMPARE(value, celsius);
            asked << rig.sim.commands().count(QStringLiteral("READ?"));
        }
        QVERIFY2(asked.first() <= 2, qPrintable(QString::number(asked.first())));
        QCOMPARE(asked.mid(1), (QList<int>{1, 1, 1, 1}));
        scanner.Close();
    }

    // A measurement slower than one reply wait ends the waiting when it
    // comes in a later wait of the same "READ?": it is that read's own line,
    // and the scanner is not asked to measure again.
    void slowMeasurementEndsTheWaitOfItsOwnRead()
    {
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        // The one "READ?" answered half a wait after its first wait.
        planLateLastReply(scanner, rig.sim.faults(), 1);
        rig.sim.clearCommands();
        double value = 0;
        QVERIFY(scanner.ReadValue(value));
        QCOMPARE(value, 25.00123);
        QCOMPARE(rig.sim.commands(), QStringList{QStringLiteral("READ?")});
        scanner.Close();
    }

    // A stop asked while a silent measurement is awaited ends the waiting
    // with the reply wait running, the first of forty.
    void stopEndsASilentWait()
    {
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        rig.sim.faults().set(SimFault::Silence);
        PauseCounter counter;
        counter.stopAt(scanner, 10);
        double value = 0;
        QVERIFY(!scanner.ReadValue(value));
        // The pause after "READ?", then one wait of 300 polls.
        QCOMPARE(counter.milliseconds, scanner.Timing().pauseMs + qint64(300 * 10));
        scanner.Close();
    }

    // The limits, counted in the driver's pauses rather than waited for. A
    // scanner that has gone silent costs every query its own reply waits of
    // 3 s and no more, also right behind one that failed and whose reply is
    // still owed.
    void timeLimits()
    {
        Rig rig;
        Criteria1586A scanner;
        QVERIFY(rig.open(scanner));
        PauseCounter counter;
        counter.install(scanner);
        rig.sim.faults().set(SimFault::Silence);
        DriverTiming timing = scanner.Timing();
        timing.pauseMs = 200;
        scanner.SetTiming(timing);
        const qint64 window = 300 * 10;
        double value = 0;
        for (int read = 0; read < 2; ++read) {
            counter.milliseconds = 0;
            QVERIFY(!scanner.ReadValue(value));
            QCOMPARE(counter.milliseconds, 200 + 40 * window);   // a pause, then 40 waits
        }
        counter.milliseconds = 0;
        QString sn;
        QVERIFY(!scanner.ReadSN(sn));
        QCOMPARE(counter.milliseconds, 200 + window);
        counter.real = true;
        QVERIFY(scanner.Close());
    }

    // An open that the link refuses costs the open's 120 polls of 100 ms, and
    // nothing goes out on the closed link; the same open on a listening port
    // comes up.
    void unreachableOpenTimeLimit_data()
    {
        listeningRows();
    }

    void unreachableOpenTimeLimit()
    {
        QFETCH(bool, listening);
        Rig rig;
        if (!listening)
            rig.peer.stopListening();
        Criteria1586A scanner;
        PauseCounter counter;
        settledPauses(counter, scanner);
        QCOMPARE(scanner.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"), QString::number(rig.peer.port())),
                 listening);
        if (listening) {
            QVERIFY(scanner.Close());
            return;
        }
        QCOMPARE(counter.milliseconds, qint64(120 * 100));
        QVERIFY(!scanner.SetChannel(record(101, "铂电阻", "ITS90", "四线制")));   // nothing goes out closed
    }
};

QTEST_GUILESS_MAIN(TstScanner)
#include "tst_scanner.moc"
