/*
 * Runs seeded schedules of a scanner driver against a scheduled fake scanner behind a local TCP
 * peer, and checks what each operation returned. setUp opens the rig and sets the fake's noise.
 * runOperation then draws one of four calls, keeps its result in the members that belong to the
 * Kind it sets, and fills the Operation with the limits the run checks it by. checkValues reads
 * those members back and matches each reply to the fake's request through the serial the fake put
 * into it, once strayTaken has judged whatever stood in front of it.
 */
#include "tests/instruments/ScannerSchedule.h"

#include "instruments/scanner/Criteria1586A.h"
#include "tests/sims/ScheduledScanner.h"
#include "tests/support/TcpPeer.h"

ScannerSchedule::ScannerSchedule(quint64 seed, int operations) : ScheduleRun(seed, operations, Window) {}

ScannerSchedule::~ScannerSchedule()
{
    tearDown();
}

ScheduledInstrument &ScannerSchedule::instrument()
{
    return *m_rig.fake;
}

ScheduleLink &ScannerSchedule::link()
{
    return *m_rig.link;
}

bool ScannerSchedule::setUp(QString &failure)
{
    // The fake's seed is derived from the schedule's, so it changes with every seed of the run.
    auto fake = std::make_unique<ScheduledScanner>(Window, seed() * 0x9E3779B97F4A7C15ULL + 3);
    // The noise is set only when this open succeeded. It goes from 0.03 (seed % 5 == 0) up to 0.15
    // (seed % 5 == 4); seed 7, for example, gives 0.03 + 0.03 * 2 = 0.09.
    const bool opened = m_rig.open(
            std::move(fake), std::make_unique<TcpPeer>(), [this] { return m_rig.peer->listen(); },
            QStringLiteral("scanner"),
            [this](Criteria1586A &driver) {
                return driver.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"),
                                   QString::number(m_rig.peer->port()));
            },
            failure);
    // Stray bytes in front of some replies while faulty, more in some schedules than in others.
    if (opened)
        m_rig.fake->setNoise(0.03 + 0.03 * double(seed() % 5));
    return opened;
}

void ScannerSchedule::tearDown()
{
    m_rig.tearDown();
}

void ScannerSchedule::runOperation(std::mt19937_64 &random, Operation &operation)
{
    // Thresholds at 25, 50 and 75 on the draw choose ReadAll, ReadValue, ReadSN or SetChannel, in
    // that order.
    const int pick = static_cast<int>(uniform(random, 0, 99));
    if (pick < 25) {
        m_kind = Kind::Fields;
        // Cleared first so that a failed read which leaves the list untouched is not checked
        // against the previous operation's fields.
        m_fields.clear();
        operation.name = QStringLiteral("ReadAll");
        operation.call = operation.name;
        operation.ok = m_rig.driver->ReadAll(m_fields);
        operation.result = m_fields.join(QLatin1Char(','));
    } else if (pick < 50) {
        m_kind = Kind::Value;
        m_value = 0.0;
        operation.name = QStringLiteral("ReadValue");
        operation.call = operation.name;
        operation.ok = m_rig.driver->ReadValue(m_value);
        operation.result = QString::number(m_value, 'f', 6);
    } else if (pick < 75) {
        m_kind = Kind::SerialNumber;
        m_identification.clear();
        operation.name = QStringLiteral("ReadSN");
        operation.call = operation.name;
        operation.ok = m_rig.driver->ReadSN(m_identification);
        operation.result = m_identification;
        operation.read = true;
        // An identification read gets the command pause plus one window, 200 + 3000 = 3200 ms,
        // where a measurement below gets 200 + 40 * 3000 = 120200 ms. It returns early so that it
        // is not flagged as a value read.
        operation.cleanRequests = 1;
        operation.silentLimit = CommandPause + Window;
        return;
    } else {
        m_kind = Kind::Channel;
        Struct_ChannelConfig probe;
        probe.Channel = 101;
        probe.SensorType = QStringLiteral("铂电阻");
        probe.Conversion = QStringLiteral("ITS90");
        probe.Wiring = QStringLiteral("四线制");
        probe.Unit = QStringLiteral("℃");
        probe.C1 = QStringLiteral("-0.0001");
        probe.C2 = QStringLiteral("0.00002");
        probe.C3 = QStringLiteral("0");
        probe.C4 = QStringLiteral("0");
        // Rtp rises by 0.001 per operation number, so that operation 42 gives "25.042" and each
        // SetChannel call carries its own name.
        probe.C5 = QString::number(25.0 + operationNumber() / 1000.0, 'f', 3);
        probe.C6 = QStringLiteral("0");
        probe.C7 = QStringLiteral("0");
        operation.name = QStringLiteral("SetChannel");
        operation.call = QStringLiteral("SetChannel (Rtp %1)").arg(probe.C5);
        operation.ok = m_rig.driver->SetChannel(probe);
        // A channel set-up has no reply, so none of the read limits set below apply to it.
        operation.needsReply = false;
        return;
    }
    // Only ReadAll and ReadValue get this far, and both count as value reads.
    operation.read = true;
    operation.valueRead = true;
    operation.cleanRequests = 1;
    // The command's pause and 40 reply waits.
    operation.silentLimit = CommandPause + 40 * Window;
}

namespace {

// The serial of the reply that `text` holds, behind `prefix` (empty: none):
// an identification, or a measurement when `reading`; -1 for none.
int replySerial(const QString &text, bool reading, QString &prefix)
{
    prefix.clear();
    if (!reading) {
        // Without the marker, indexOf's -1 becomes 0, so the prefix stays empty and the whole text
        // is parsed.
        const int at = qMax(0, text.indexOf(QLatin1String("FLUKE,")));
        prefix = text.left(at);
        return ScheduledScanner::serialFrom(text.mid(at));
    }
    for (int cut = 0; cut <= 1 && cut < text.size(); ++cut) {
        const QString rest = text.mid(cut);
        bool number = false;
        const double value = rest.toDouble(&number);
        if (number && rest == rest.trimmed()) {
            prefix = text.left(cut);
            return ScheduledScanner::serialFromReading(value);
        }
    }
    return -1;
}

bool printable(const QString &text)
{
    // Only ASCII 0x20 to 0x7E counts as text, and an empty string passes.
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

} // namespace

void ScannerSchedule::checkValues(const Operation &)
{
    switch (m_kind) {
    case Kind::Fields:
        // ReadAll splits on commas, so an identification comes back as several fields, which are
        // joined again to be parsed as one.
        if (m_fields.size() != 1) {
            // An identification line taken for a measurement: whose it is tells whether it falls under the limit.
            const QString text = m_fields.join(QLatin1Char(','));
            QString prefix;
            const int serial = replySerial(text, false, prefix);
            if (serial >= 0) {
                if (strayTaken(prefix, serial, QStringLiteral("the measurement")))
                    checkOrigin(serial, QStringLiteral("READ?"), -1, QStringLiteral("the measurement"));
                return;
            }
            violation(QStringLiteral("another kind"),
                      QStringLiteral("%1 fields where a measurement has one").arg(m_fields.size()));
            return;
        }
        checkReading(m_fields.first());
        break;
    case Kind::Value:
        // Checked as the same 6-decimal text that the operation recorded as its result.
        checkReading(QString::number(m_value, 'f', 6));
        break;
    case Kind::SerialNumber: {
        QString prefix;
        const int serial = replySerial(m_identification, false, prefix);
        if (serial < 0)
            violation(QStringLiteral("another kind"),
                      QStringLiteral("\"%1\" is no identification").arg(m_identification));
        else if (strayTaken(prefix, serial, QStringLiteral("the identification")))
            checkOrigin(serial, QStringLiteral("*IDN?"), -1, QStringLiteral("the identification"));
        break;
    }
    case Kind::Channel:
        break;
    }
}

bool ScannerSchedule::strayTaken(const QString &prefix, int serial, const QString &what)
{
    // With no prefix the reply came as the fake sent it.
    if (prefix.isEmpty())
        return true;
    const ScheduledRequest *request = instrument().request(serial);
    // A prefix in front of a reply whose serial the fake does not know, or which it gave no stray
    // byte, came from somewhere else.
    if (!request || request->noise != ScheduleNoise::StrayByte) {
        violation(QStringLiteral("another kind"),
                  QStringLiteral("%1 holds \"%2\" in front of the reply to #%3").arg(what, prefix).arg(serial));
        return false;
    }
    if (!printable(prefix)) {
        violation(QStringLiteral("noise taken"),
                  QStringLiteral("%1 holds the stray byte in front of the reply to #%2").arg(what).arg(serial));
        return false;
    }
    // Text, as a reply line holds: no driver can tell it from the reply.
    textNoiseTaken(serial);
    return true;
}

void ScannerSchedule::checkReading(const QString &text)
{
    QString prefix;
    const int serial = replySerial(text, true, prefix);
    if (serial < 0 && lateReplySince(previousStart())) {
        // The rest of a line, put out of place by a reply that came more
        // than two windows late: under the limit.
        excuse();
        return;
    }
    if (serial < 0) {
        violation(QStringLiteral("another kind"), QStringLiteral("\"%1\" is no measurement").arg(text));
        return;
    }
    if (strayTaken(prefix, serial, QStringLiteral("the measurement")))
        checkOrigin(serial, QStringLiteral("READ?"), -1, QStringLiteral("the measurement"));
}
