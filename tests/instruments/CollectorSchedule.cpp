/*
 * Runs randomized operations of the Collection8403A driver against a scheduled fake collector over
 * a local TCP peer and checks each result against the fake's request log. setUp opens the rig and
 * performs a first channel set-up on a clean link, and only then turns on delays, noise, garbled
 * copies and late replies. runOperation makes all its random draws first, picks one operation and
 * records what it asked for in m_kind, m_input, m_written and m_writtenGeneration. checkValues
 * dispatches on m_kind to checkValueRead, checkCoefficientRead or checkWritten. m_known, m_inputs
 * and m_ohm describe the last successful set-up, and m_generation numbers each coefficient write
 * so that its values can be recognised in replies.
 */
#include "tests/instruments/CollectorSchedule.h"

#include "instruments/collector/Collection8403A.h"
#include "tests/sims/ScheduledCollector.h"
#include "tests/support/TcpPeer.h"

namespace {

using Value = ScheduledCollector::Value;

// The phrase for a decoded value's kind, used in violation messages.
QString valueName(Value kind)
{
    switch (kind) {
    case Value::None:
        return QStringLiteral("no value of the instrument's");
    case Value::Temperature:
        return QStringLiteral("a temperature");
    case Value::Resistance:
        return QStringLiteral("a resistance");
    case Value::Coefficient:
        return QStringLiteral("a coefficient");
    }
    return QString();
}

// Maps zero-based inputs to channel numbers that start at 101 and joins them, e.g. {0, 2, 3} gives
// "101,103,104".
QString inputList(const QList<int> &inputs)
{
    QStringList channels;
    for (const int input : inputs)
        channels << QString::number(101 + input);
    return channels.join(QLatin1Char(','));
}

} // namespace

CollectorSchedule::CollectorSchedule(quint64 seed, int operations) : ScheduleRun(seed, operations, Window) {}

CollectorSchedule::~CollectorSchedule()
{
    tearDown();
}

ScheduledInstrument &CollectorSchedule::instrument()
{
    return *m_rig.fake;
}

ScheduleLink &CollectorSchedule::link()
{
    return *m_rig.link;
}

bool CollectorSchedule::setUp(QString &failure)
{
    auto fake = std::make_unique<ScheduledCollector>(Window, seed() * 0x9E3779B97F4A7C15ULL + 1);
    // The first set-up runs on a clean link with no delay, so the run starts from known channels;
    // the faults are switched on only after it.
    fake->setPhase(ScheduledInstrument::Phase::Clean);
    fake->setCleanDelay(0);
    if (!m_rig.open(
            std::move(fake), std::make_unique<TcpPeer>(), [this] { return m_rig.peer->listen(); },
            QStringLiteral("collector"),
            [this](Collection8403A &driver) {
                return driver.Open(QStringLiteral("网络"), QStringLiteral("127.0.0.1"),
                                   QString::number(m_rig.peer->port()));
            },
            failure))
        return false;
    // Inputs 0–3 in ℃ under the next generation number; if this fails, the link's failure text
    // becomes the reason the set-up failed.
    if (!setChannels({0, 1, 2, 3}, false, ++m_generation)) {
        failure = QStringLiteral("the first set-up failed: ") + m_rig.link->failure();
        return false;
    }
    m_rig.fake->setCleanDelay(Window / 4);
    // Noise on some replies while faulty, more in some schedules than in others.
    m_rig.fake->setNoise(0.03 + 0.03 * double(seed() % 5));
    // A garbled copy ahead of a sound reply among the noise; some late
    // replies at the very limit.
    m_rig.fake->setNoiseKinds(4);
    m_rig.fake->setAtLimit(0.2);
    return true;
}

void CollectorSchedule::tearDown()
{
    m_rig.tearDown();
}

bool CollectorSchedule::setChannels(const QList<int> &inputs, bool ohm, int generation)
{
    QList<Struct_ChannelConfig> configs;
    for (const int input : inputs) {
        Struct_ChannelConfig config;
        config.Channel = static_cast<quint32>(101 + input);
        config.SensorType = QStringLiteral("热敏电阻");
        config.Conversion = QStringLiteral("R(T)");
        config.Wiring = QStringLiteral("二线制");
        config.Unit = ohm ? QStringLiteral("Ohm") : QStringLiteral("℃");
        const std::array<float, 4> c = ScheduledCollector::coefficients(input, generation);
        // The coefficients of this input and generation are written as text with no decimals.
        config.C1 = QString::number(double(c[0]), 'f', 0);
        config.C2 = QString::number(double(c[1]), 'f', 0);
        config.C3 = QString::number(double(c[2]), 'f', 0);
        config.C4 = QString::number(double(c[3]), 'f', 0);
        configs << config;
    }
    // Pointers are taken only after configs is complete, so no later append can move the elements
    // they point at.
    QList<Struct_ChannelConfig *> pointers;
    for (Struct_ChannelConfig &config : configs)
        pointers << &config;
    const bool ok = m_rig.driver->SetChannels(pointers);
    // A failed set-up marks the channels unknown but leaves m_inputs and m_ohm at the last
    // success; readers ignore them while m_known is false.
    m_known = ok;
    if (ok) {
        m_inputs = inputs;
        m_ohm = ohm;
    }
    return ok;
}

void CollectorSchedule::runOperation(std::mt19937_64 &random, Operation &operation)
{
    // Every draw, used or not, so that the sequence follows from the seed alone.
    const int pick = static_cast<int>(uniform(random, 0, 99));
    const int countDraw = static_cast<int>(uniform(random, 0, 99));
    const int anyCount = static_cast<int>(uniform(random, 1, ScheduledCollector::Inputs));
    // The count is 4 with chance 35%, 5 with chance 20%, and otherwise uniform from 1 to Inputs.
    const int count = countDraw < 35 ? 4 : countDraw < 55 ? 5 : anyCount;
    QList<int> inputs;
    for (int input = 0; input < ScheduledCollector::Inputs; ++input) {
        // A chance is drawn for every input, even above the count, so the number of draws stays
        // fixed.
        const bool chosen = uniformReal(random, 0.0, 1.0) < 0.6;
        // Input count - 1 is always taken and each lower input joins with chance 0.6, so the list
        // is ascending and ends at count - 1; count 4 might give {0, 2, 3}.
        if (input == count - 1 || (input < count - 1 && chosen))
            inputs << input;
    }
    const bool ohm = uniformReal(random, 0.0, 1.0) < 0.5;
    // The input for the operations that name a single one, from 0 to Inputs - 1.
    const int input = static_cast<int>(uniform(random, 0, ScheduledCollector::Inputs - 1));

    m_values.clear();
    m_input = input;
    const QString channels = m_known ? inputList(m_inputs) : QStringLiteral("unknown");
    // Picks 0–17 read temperatures, 18–29 resistances, and 30–44 or 92–99 values in the configured
    // unit.
    if (pick < 45 || pick >= 92) {
        if (pick < 18) {
            m_kind = Kind::Temperatures;
            operation.name = QStringLiteral("ReadTemperatures");
            operation.call = QStringLiteral("ReadTemperatures (channels %1)").arg(channels);
            operation.ok = m_rig.driver->ReadTemperatures(m_values);
        } else if (pick < 30) {
            m_kind = Kind::Resistances;
            operation.name = QStringLiteral("ReadResistances");
            operation.call = QStringLiteral("ReadResistances (channels %1)").arg(channels);
            operation.ok = m_rig.driver->ReadResistances(m_values);
        } else {
            m_kind = Kind::Values;
            // "?" marks the unit as unknown after a failed set-up.
            const QString unit = !m_known ? QStringLiteral("?") : m_ohm ? QStringLiteral("Ohm") : QStringLiteral("℃");
            operation.name = QStringLiteral("ReadValues");
            operation.call = QStringLiteral("ReadValues (channels %1 in %2)").arg(channels, unit);
            operation.ok = m_rig.driver->ReadValues(m_values);
        }
        operation.read = true;
        operation.valueRead = true;
        // After a set-up that failed, the driver holds the channels written
        // so far, which it may not be able to read.
        operation.mustSucceed = m_known;
        // With unknown channels, no clean request is counted for the read.
        operation.cleanRequests = m_known ? 1 : 0;
        operation.silentLimit = 4 * Window;
        operation.result = m_values.join(QLatin1Char(' '));
        return;
    }
    // Picks 45–54 read coefficients, 55–59 channel parameters, 60–69 write one input's
    // coefficients, 70–81 set channels and 82–91 read the serial number.
    if (pick < 55) {
        m_kind = Kind::Coefficients;
        float c[4] = {};
        operation.name = QStringLiteral("ReadChannelCoefficients");
        operation.call = QStringLiteral("ReadChannelCoefficients (input %1)").arg(input);
        operation.ok = m_rig.driver->ReadChannelCoefficients(input, c[0], c[1], c[2], c[3]);
        for (int j = 0; j < 4; ++j)
            m_coefficients[static_cast<size_t>(j)] = double(c[j]);
        operation.result = QStringLiteral("%1 %2 %3 %4").arg(double(c[0])).arg(double(c[1])).arg(double(c[2])).arg(double(c[3]));
        operation.read = true;
        operation.cleanRequests = 1;
        operation.silentLimit = Window;
    } else if (pick < 60) {
        m_kind = Kind::Parameters;
        QString b[4];
        operation.name = QStringLiteral("ReadChannelParam");
        operation.call = QStringLiteral("ReadChannelParam (channel %1)").arg(101 + input);
        operation.ok = m_rig.driver->ReadChannelParam(101 + input, b[0], b[1], b[2], b[3]);
        for (int j = 0; j < 4; ++j) {
            bool number = false;
            // Text that is not a number becomes 0.0, which then does not decode as a coefficient
            // of this input.
            m_coefficients[static_cast<size_t>(j)] = b[j].toDouble(&number);
            if (!number)
                m_coefficients[static_cast<size_t>(j)] = 0.0;
        }
        operation.result = QStringLiteral("%1 %2 %3 %4").arg(b[0], b[1], b[2], b[3]);
        operation.read = true;
        operation.cleanRequests = 1;
        operation.silentLimit = Window;
    } else if (pick < 70) {
        m_kind = Kind::Write;
        // Each write takes a fresh generation, so its coefficients can be traced to this write and
        // to no earlier one.
        m_writtenGeneration = ++m_generation;
        m_written = {input};
        const std::array<float, 4> c = ScheduledCollector::coefficients(input, m_writtenGeneration);
        operation.name = QStringLiteral("WriteChannelCoefficients");
        operation.call = QStringLiteral("WriteChannelCoefficients (input %1, write %2)").arg(input).arg(m_writtenGeneration);
        operation.ok = m_rig.driver->WriteChannelCoefficients(input, c[0], c[1], c[2], c[3]);
        operation.cleanRequests = 1;
        operation.silentLimit = 3 * Window;
    } else if (pick < 82) {
        m_kind = Kind::Channels;
        m_writtenGeneration = ++m_generation;
        m_written = inputs;
        operation.name = QStringLiteral("SetChannels");
        operation.call = QStringLiteral("SetChannels (channels %1 in %2, write %3)")
                             .arg(inputList(inputs), ohm ? QStringLiteral("Ohm") : QStringLiteral("℃"))
                             .arg(m_writtenGeneration);
        operation.ok = setChannels(inputs, ohm, m_writtenGeneration);
        // One clean request per channel written.
        operation.cleanRequests = inputs.size();
        // A silent collector fails the first channel's write.
        operation.silentLimit = 3 * Window;
    } else {
        m_kind = Kind::SerialNumber;
        m_serialNumber.clear();
        operation.name = QStringLiteral("ReadSN");
        operation.call = QStringLiteral("ReadSN");
        operation.ok = m_rig.driver->ReadSN(m_serialNumber);
        operation.result = m_serialNumber;
        operation.read = true;
        operation.cleanRequests = 2;   // the serial number and the mode register
        operation.silentLimit = Window;
    }
}

void CollectorSchedule::checkValues(const Operation &)
{
    switch (m_kind) {
    case Kind::Temperatures:
    case Kind::Resistances:
    case Kind::Values:
        checkValueRead();
        break;
    case Kind::Coefficients:
    case Kind::Parameters:
        checkCoefficientRead();
        break;
    case Kind::Write:
    case Kind::Channels:
        // Every input the write covered must have an answered write request that carries exactly
        // its values.
        for (const int input : qAsConst(m_written))
            checkWritten(input, m_writtenGeneration);
        break;
    case Kind::SerialNumber: {
        const int serial = ScheduledCollector::serialFrom(m_serialNumber);
        if (serial < 0)
            violation(QStringLiteral("another kind"), QStringLiteral("the serial number \"%1\" is none").arg(m_serialNumber));
        else
            checkOrigin(serial, QStringLiteral("serial number"), -1, QStringLiteral("the serial number"));
        // The serial-number read also writes the mode register, and that write must have been
        // answered.
        checkAnswered([](const ScheduledRequest &request) { return request.kind == QLatin1String("mode register"); },
                      QStringLiteral("the mode register's write"));
        break;
    }
    }
}

void CollectorSchedule::checkValueRead()
{
    // None means either kind will do, and the first value then decides; it stays None for
    // ReadValues after a failed set-up.
    Value expected = Value::None;   // either, one for all
    if (m_kind == Kind::Temperatures || (m_kind == Kind::Values && m_known && !m_ohm))
        expected = Value::Temperature;
    if (m_kind == Kind::Resistances || (m_kind == Kind::Values && m_known && m_ohm))
        expected = Value::Resistance;
    if (m_values.isEmpty()) {
        violation(QStringLiteral("another kind"), QStringLiteral("no values"));
        return;
    }
    QList<ScheduledCollector::Decoded> decoded;
    for (const QString &text : qAsConst(m_values)) {
        bool number = false;
        const double value = text.toDouble(&number);
        decoded << (number ? ScheduledCollector::decode(value) : ScheduledCollector::Decoded());
    }
    const Value kind = expected != Value::None ? expected : decoded.first().kind;
    // Values of one reading of the other kind: whose reply it was tells
    // whether it falls under the limit.
    const Value first = decoded.first().kind;
    // The values count as one reading when all have the first value's kind, a temperature or a
    // resistance, and its serial.
    bool oneReading = first == Value::Temperature || first == Value::Resistance;
    for (int i = 1; oneReading && i < decoded.size(); ++i)
        oneReading = decoded.at(i).kind == first && decoded.at(i).serial == decoded.first().serial;
    // One whole reading of the other kind is judged by whose reply it was, through checkOrigin
    // under the kind that was asked.
    if (oneReading && first != kind) {
        checkOrigin(decoded.first().serial,
                    kind == Value::Temperature ? QStringLiteral("temperatures") : QStringLiteral("resistances"), -1,
                    QStringLiteral("the values"));
        return;
    }
    for (int i = 0; i < decoded.size(); ++i) {
        const ScheduledCollector::Decoded &value = decoded.at(i);
        // A value of the wrong kind, or a kind that is neither reading, is excused only when some
        // reply since the previous operation's start came late.
        if ((value.kind != kind || (kind != Value::Temperature && kind != Value::Resistance))
            && lateReplySince(previousStart())) {
            // Bytes of another reply, put out of place by one that came more
            // than two windows late: under the limit.
            excuse();
            return;
        }
        if (value.kind != kind || (kind != Value::Temperature && kind != Value::Resistance)) {
            violation(QStringLiteral("another kind"),
                      QStringLiteral("value %1 (%2) is %3, where %4 was asked")
                          .arg(i)
                          .arg(m_values.at(i))
                          .arg(valueName(value.kind))
                          .arg(expected == Value::None ? QStringLiteral("a temperature or a resistance")
                                                       : valueName(expected)));
            return;
        }
        // All values must share the first one's serial, that is, come from one reply.
        if (value.serial != decoded.first().serial) {
            violation(QStringLiteral("another kind"), QStringLiteral("the values come from more than one reply"));
            return;
        }
    }
    // Stays -1 when the channels are unknown.
    int count = -1;
    if (m_known) {
        // With known channels, the values must match m_inputs one for one and in order.
        bool inputs = decoded.size() == m_inputs.size();
        for (int i = 0; inputs && i < decoded.size(); ++i)
            inputs = decoded.at(i).input == m_inputs.at(i);
        if (!inputs) {
            violation(QStringLiteral("another kind"),
                      QStringLiteral("the values are not those of channels %1").arg(inputList(m_inputs)));
            return;
        }
        // The count is the highest input plus one, e.g. inputs {0, 2, 3} give 4.
        count = m_inputs.last() + 1;
    }
    checkOrigin(decoded.first().serial,
                kind == Value::Temperature ? QStringLiteral("temperatures") : QStringLiteral("resistances"), count,
                QStringLiteral("the values"));
}

void CollectorSchedule::checkCoefficientRead()
{
    int generation = -1;
    for (int j = 0; j < 4; ++j) {
        const ScheduledCollector::Decoded value = ScheduledCollector::decode(m_coefficients.at(static_cast<size_t>(j)));
        // A first value that decodes as a temperature or resistance means the reply carried a
        // reading, so the origin of that reading is checked instead.
        if (j == 0 && (value.kind == Value::Temperature || value.kind == Value::Resistance)) {
            // Values of a reading taken for coefficients.
            checkOrigin(value.serial, QStringLiteral("read coefficients"), m_input, QStringLiteral("the coefficients"));
            return;
        }
        // Each value must be a coefficient of the asked input at position j, and all four must be
        // of one generation; the generation is compared only from the second value on.
        if (value.kind != Value::Coefficient || value.input != m_input || value.index != j
            || (j > 0 && value.generation != generation)) {
            violation(QStringLiteral("another kind"),
                      QStringLiteral("B%1 (%2) is %3, not input %4's")
                          .arg(j)
                          .arg(m_coefficients.at(static_cast<size_t>(j)), 0, 'f', 6)
                          .arg(valueName(value.kind))
                          .arg(m_input));
            return;
        }
        generation = value.generation;
    }
    // Coefficients name no request: the replies that carried them.
    const ScheduledRequest *candidate = nullptr;
    // Searches the answered, ungarbled coefficient-read replies for this input whose four floats
    // equal the values read exactly.
    for (const ScheduledRequest &request : instrument().requests()) {
        if (request.kind != QLatin1String("read coefficients") || request.detail != m_input || !request.answered()
            || request.garbled)
            continue;
        const QList<float> carried = ScheduledCollector::replyFloats(request.reply);
        bool same = carried.size() == 4;
        for (int j = 0; same && j < 4; ++j)
            same = double(carried.at(j)) == m_coefficients.at(static_cast<size_t>(j));
        if (!same)
            continue;
        // A match from the current operation sticks once found; until then each later match
        // replaces the earlier one, so the result is the first match from this operation, or else
        // the last match overall.
        if (!candidate || candidate->operation != operationNumber())
            candidate = &request;
    }
    // Values that decode as this input's coefficients but match no reply were never sent by the
    // fake.
    if (!candidate) {
        violation(QStringLiteral("another kind"),
                  QStringLiteral("write %1's coefficients of input %2 came in no reply").arg(generation).arg(m_input));
        return;
    }
    checkOrigin(candidate->serial, QStringLiteral("read coefficients"), m_input, QStringLiteral("the coefficients"));
}

void CollectorSchedule::checkWritten(int input, int generation)
{
    // Recomputes the floats this generation wrote for the input; an answered write request must
    // carry exactly these.
    const std::array<float, 4> c = ScheduledCollector::coefficients(input, generation);
    const QList<float> written{c[0], c[1], c[2], c[3]};
    checkAnswered(
        [input, written](const ScheduledRequest &request) {
            return request.kind == QLatin1String("write coefficients") && request.detail == input
                   && ScheduledCollector::writtenFloats(request.bytes) == written;
        },
        QStringLiteral("the write of input %1").arg(input));
}
