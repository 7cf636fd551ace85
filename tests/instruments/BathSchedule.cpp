/*
 * Runs randomized bath operations against a scheduled fake bath over a pseudo-terminal through the
 * FieldTank driver, as one ScheduleRun. setUp opens the rig with a fake seeded from the run's seed
 * and the driver on the peer's port. runOperation draws one of four operations, calls the driver,
 * fills in the Operation record and stores what it asked for and got in m_kind and the matching
 * member. checkValues then checks that stored result against the fake's request log, so it must
 * follow the runOperation of the same operation.
 */
#include "tests/instruments/BathSchedule.h"

#include "instruments/bath/FieldTank.h"
#include "tests/sims/ScheduledBath.h"
#include "tests/support/PtyPeer.h"

BathSchedule::BathSchedule(quint64 seed, int operations) : ScheduleRun(seed, operations, Window) {}

BathSchedule::~BathSchedule()
{
    tearDown();
}

ScheduledInstrument &BathSchedule::instrument()
{
    return *m_rig.fake;
}

ScheduleLink &BathSchedule::link()
{
    return *m_rig.link;
}

bool BathSchedule::setUp(QString &failure)
{
    // The fake's seed is derived from the run's seed, with an offset of 2 where the collector's
    // schedule uses 1, so one seed fixes the fake's behaviour as well as the schedule.
    auto fake = std::make_unique<ScheduledBath>(Window, seed() * 0x9E3779B97F4A7C15ULL + 2);
    return m_rig.open(
            std::move(fake), std::make_unique<PtyPeer>(), [this] { return m_rig.peer->open(); }, QStringLiteral("bath"),
            [this](FieldTank &driver) {
                return driver.Open(QStringLiteral("串口"), m_rig.peer->portName(), QStringLiteral("9600"));
            },
            failure);
}

void BathSchedule::tearDown()
{
    m_rig.tearDown();
}

void BathSchedule::runOperation(std::mt19937_64 &random, Operation &operation)
{
    // One draw per operation, split by range: 0–39 read the temperature, 40–59 send and check a
    // set point, 60–79 read the serial number, 80–99 set up the reference probe.
    const int pick = static_cast<int>(uniform(random, 0, 99));
    // A set point of its own for every operation: a check that confirms it answers no other.
    const double setPoint = 10.0 + (operationNumber() % 9000) / 100.0;
    if (pick < 40) {
        m_kind = Kind::Temperature;
        // Reset before the read, so a failed read is checked against 0.0 rather than the previous
        // operation's value.
        m_temperature = 0.0;
        operation.name = QStringLiteral("ReadTemperature");
        operation.call = operation.name;
        operation.ok = m_rig.driver->ReadTemperature(m_temperature);
        operation.result = QString::number(m_temperature, 'f', 6);
        operation.read = true;
        operation.valueRead = true;
        operation.cleanRequests = 1;
        operation.silentLimit = 3 * Window;
    } else if (pick < 60) {
        m_kind = Kind::SetPoint;
        // Kept as the same two-decimal text, so checkValues can look for it in the bath's
        // confirmation.
        m_setPoint = QString::number(setPoint, 'f', 2);
        operation.name = QStringLiteral("SetTemperatureAndVerify");
        operation.call = QStringLiteral("SetTemperatureAndVerify (%1)").arg(m_setPoint);
        operation.ok = m_rig.driver->SetTemperatureAndVerify(setPoint);
        operation.cleanRequests = 2;
        operation.silentLimit = 9 * Window;
    } else if (pick < 80) {
        m_kind = Kind::SerialNumber;
        m_serialNumber.clear();
        operation.name = QStringLiteral("ReadSN");
        operation.call = operation.name;
        operation.ok = m_rig.driver->ReadSN(m_serialNumber);
        operation.result = m_serialNumber;
        operation.read = true;
        operation.cleanRequests = 1;
        operation.silentLimit = 3 * Window;
    } else {
        m_kind = Kind::Channel;
        Struct_ChannelConfig probe;
        probe.Channel = 1;
        probe.SensorType = QStringLiteral("铂电阻");
        probe.Conversion = QStringLiteral("ITS90");
        probe.Wiring = QStringLiteral("四线制");
        probe.C1 = QStringLiteral("0.0039083");
        probe.C2 = QStringLiteral("-5.775e-07");
        probe.C3 = QStringLiteral("1e-12");
        // The Rtp text follows the operation number, e.g. operation 2500 gives "27.500", so each
        // set-up's call is told apart in the log.
        probe.C5 = QString::number(25.0 + operationNumber() / 1000.0, 'f', 3);
        probe.C6 = QStringLiteral("-0.00012");
        probe.C7 = QStringLiteral("0.00003");
        operation.name = QStringLiteral("SetChannel");
        operation.call = QStringLiteral("SetChannel (Rtp %1)").arg(probe.C5);
        operation.ok = m_rig.driver->SetChannel(probe);
        operation.cleanRequests = 6;
        // A silent bath fails the first step.
        operation.silentLimit = 3 * Window;
    }
}

void BathSchedule::checkValues(const Operation &)
{
    switch (m_kind) {
    case Kind::Temperature: {
        // Recovers which request's reply carried the temperature; a negative result means the
        // value is none the fake bath gives.
        const int serial = ScheduledBath::serialFromTemperature(m_temperature);
        if (serial < 0)
            violation(QStringLiteral("another kind"),
                      QStringLiteral("%1 is no temperature of the bath's").arg(m_temperature, 0, 'f', 6));
        else
            checkOrigin(serial, QStringLiteral("r"), -1, QStringLiteral("the temperature"));
        break;
    }
    case Kind::SerialNumber: {
        const int serial = ScheduledBath::serialFrom(m_serialNumber);
        if (serial < 0)
            violation(QStringLiteral("another kind"), QStringLiteral("the serial number \"%1\" is none").arg(m_serialNumber));
        else
            checkOrigin(serial, QStringLiteral("sn"), -1, QStringLiteral("the serial number"));
        break;
    }
    case Kind::SetPoint: {
        // The confirmation must begin with "set: ", the two-decimal set point and " C", e.g. "set:
        // 22.34 C" for 22.34.
        const QByteArray confirmed = QStringLiteral("set: %1 C").arg(m_setPoint).toLatin1();
        checkAnswered(
            [confirmed](const ScheduledRequest &request) {
                return request.kind == QLatin1String("s") && request.reply.startsWith(confirmed);
            },
            QStringLiteral("the check of set point %1").arg(m_setPoint));
        break;
    }
    case Kind::Channel:
        // Each coefficient step, by its index in coefficientNames, must have a matching answered
        // request.
        for (int step = 0; step < ScheduledBath::coefficientNames().size(); ++step) {
            checkAnswered(
                [step](const ScheduledRequest &request) {
                    return request.kind == QLatin1String("coefficient") && request.detail == step;
                },
                QStringLiteral("the %1 step").arg(ScheduledBath::coefficientNames().at(step)));
        }
        break;
    }
}
