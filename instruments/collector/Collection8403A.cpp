#include "instruments/collector/Collection8403A.h"

#include "instruments/collector/CollectorFrames.h"
#include "instruments/links/LinkKind.h"

#include <QDebug>
#include <QVector>

#include <array>

using CollectorFrames::ReplyState;

namespace {

constexpr int ModeRegisterAttempts = 4;
constexpr int CoefficientWriteAttempts = 3;
constexpr int ValueReadAttempts = 4;

// The four coefficients of a channel set-up as the collector keeps them;
// false, logging which one it is, when one of them is not such a float.
bool channelCoefficients(const Struct_ChannelConfig &config, float values[4])
{
    const QString texts[4] = {config.C1, config.C2, config.C3, config.C4};
    for (int k = 0; k < 4; ++k) {
        const CollectorFrames::CoefficientState state = CollectorFrames::Coefficient(texts[k], &values[k]);
        if (state == CollectorFrames::CoefficientState::Number)
            continue;
        const QString what = state == CollectorFrames::CoefficientState::OutOfRange ? QStringLiteral("超出范围")
                                                                                    : QStringLiteral("不是数字");
        qDebug().noquote() << QStringLiteral("通道参数有误：通道 %1 的 B%2 %3：%4")
                                  .arg(config.Channel)
                                  .arg(k)
                                  .arg(what, texts[k]);
        return false;
    }
    return true;
}

} // namespace

Collection8403A::Collection8403A()
    : connectTypes{LinkWord::Serial(), LinkWord::Network()}
{
}

QString Collection8403A::CRC16(QString hex)
{
    return CollectorFrames::Crc16(hex);
}

bool Collection8403A::Open(QString mode, QString address, QString rate)
{
    if (!OpenLink(mode, address, rate))
        return false;
    // The probe goes to address 01 whatever an earlier link learnt, and its
    // reply is not held to that address either.
    QString reply;
    QString probed;
    if (!WriteData(CollectorFrames::ProbeFrame()) || !ReadReply(reply, QString())
        || !CollectorFrames::ProbeAddress(reply, probed)) {
        PostClose();
        return false;
    }
    this->address = probed;
    return IsOpen();
}

bool Collection8403A::Close()
{
    if (!IsOpen())
        return false;
    PostClose();
    return true;
}

bool Collection8403A::WriteData(QString frame)
{
    return Send(CollectorFrames::ToBytes(frame));
}

bool Collection8403A::Ask(const QString &frame, int attempt)
{
    return Send(CollectorFrames::ToBytes(frame), attempt);
}

bool Collection8403A::ReadData(QString &reply)
{
    return ReadReply(reply, address);
}

bool Collection8403A::WholeFrame(const QByteArray &received, int length) const
{
    if (length <= 0 || received.size() < length)
        return false;
    const QString hex = QString::fromLatin1(received.left(length).toHex()).toUpper();
    return CollectorFrames::CheckReply(hex, address) == ReplyState::Complete;
}

namespace {

// A register write, whose reply echoes it whole.
bool echoed(const QByteArray &request)
{
    return request.size() > 1 && static_cast<quint8>(request.at(1)) == 0x10;
}

} // namespace

bool Collection8403A::ReplyTo(const QByteArray &request, const QByteArray &received, int length) const
{
    if (!WholeFrame(received, length))
        return false;
    // Any reply frame answers the one-register write; every other reply names its request's function.
    const bool anyFrame = request.size() > 1 && static_cast<quint8>(request.at(1)) == 0x06;
    return anyFrame || (request.size() > 1 && received.at(1) == request.at(1));
}

int Collection8403A::AddressByte() const
{
    bool ok = false;
    const int value = address.toInt(&ok, 16);
    return ok && address.size() == 2 ? value : -1;
}

namespace {

bool probe(const QByteArray &request)
{
    return request == CollectorFrames::ToBytes(CollectorFrames::ProbeFrame());
}

} // namespace

int Collection8403A::ReplyLength(const QByteArray &request, const QByteArray &received) const
{
    if (echoed(request))
        return received.startsWith(request) ? request.size() : 0;
    const int expected = CollectorFrames::ReplyBytes(request);
    if (expected > 0)
        return ReplyTo(request, received, expected) ? expected : 0;
    // Any reply frame from the collector answers the one-register write.
    const int whole = CollectorFrames::SoundFrameLength(received);
    return whole > 0 && WholeFrame(received, whole) ? whole : 0;
}

int Collection8403A::NoiseLength(const QByteArray &received, const QList<QByteArray> &owed, Noise &noise) const
{
    noise = Noise::Stray;
    const int own = AddressByte();
    if (own < 0 || received.isEmpty())
        return 0;
    for (const QByteArray &request : owed) {
        if (probe(request) || ReplyLength(request, received) > 0)
            return 0;
    }
    const int whole = CollectorFrames::SoundFrameLength(received);
    if (whole > 0) {
        const bool form = static_cast<quint8>(received.at(0)) == own
                          && CollectorFrames::ReplyForm(received.left(whole));
        noise = form ? Noise::Unclaimed : Noise::Garbled;
        return whole;
    }
    for (int at = 1; at < received.size(); ++at) {
        if (static_cast<quint8>(received.at(at)) == own && CollectorFrames::SoundFrameLength(received, at) > 0)
            return at;
    }
    return 0;
}

int Collection8403A::LateReplyLength(const QByteArray &owed, const QByteArray &received) const
{
    // Every reply but the probe's begins with the collector's address.
    const int own = AddressByte();
    if (own >= 0 && !received.isEmpty() && static_cast<quint8>(received.at(0)) != own && !probe(owed))
        return -1;
    // A write's echo is the write itself.
    if (echoed(owed)) {
        if (received.size() >= owed.size())
            return received.startsWith(owed) ? owed.size() : -1;
        return owed.startsWith(received) ? 0 : -1;
    }
    // Any reply frame answers a register write: then the whole buffer, but
    // for the echo of the write sent last, which is known by its content.
    const int expected = CollectorFrames::ReplyBytes(owed);
    if (expected <= 0) {
        if (echoed(AskedLast()) && received.startsWith(AskedLast()))
            return -1;
        return WholeFrame(received, received.size()) ? received.size() : 0;
    }
    if (ReplyTo(owed, received, expected))
        return expected;
    // As many bytes as it has, and no frame of its length: something else is in front.
    if (received.size() >= expected)
        return -1;
    // A whole reply of the length that the request sent last awaits, where
    // the owed one has another length: that reply is in front, the owed one
    // may still come behind it.
    const int awaited = CollectorFrames::ReplyBytes(AskedLast());
    if (awaited > 0 && awaited != expected && ReplyTo(AskedLast(), received, awaited))
        return -1;
    return 0;
}

bool Collection8403A::RepliesDistinct(const QByteArray &first, const QByteArray &second) const
{
    if (echoed(first) || echoed(second))
        return first != second;
    const int one = CollectorFrames::ReplyBytes(first);
    const int other = CollectorFrames::ReplyBytes(second);
    return one > 0 && other > 0 && one != other;
}

bool Collection8403A::ReadReply(QString &reply, const QString &expected)
{
    const DriverTiming &timing = Timing();
    // A reply is taken from the front by its length, so that one that comes
    // together with the next is still whole.
    const int length = CollectorFrames::ReplyBytes(AskedLast());
    const int noise = NoiseFrames();
    for (int poll = 0; poll < timing.replyPolls; ++poll) {
        Pause(timing.replyPollMs);
        const QByteArray received = Received();
        // A frame that answers no request still owed came: a reply to a
        // request given up, or a garbled one (from another address, one byte
        // too long), which stands for the reply to the oldest request when
        // that can be told, unless the sound one comes right behind it. The
        // attempt gives up as soon as no reply of the operation's own may
        // still come behind it.
        const bool garbled = NoiseFrames() != noise;
        const int own = ReplyLength(AskedLast(), received);
        const int take = own > 0 ? own : received.size();
        const QString hex = QString::fromLatin1(received.left(take).toHex()).toUpper();
        const ReplyState state = CollectorFrames::CheckReply(hex, expected);
        if (garbled && state != ReplyState::Complete && ReplyBehindGarbleOwed())
            continue;
        if (garbled && (state != ReplyState::Complete || !ReplyStillOwed())) {
            qDebug().noquote() << QStringLiteral("读取失败：") + QString::fromLatin1(ReadBuffer().toHex()).toUpper();
            return false;
        }
        // Bytes from another address, as many as a reply, with no frame of
        // the collector's behind them: no reply. Fewer may be stray bytes in
        // front of one still coming.
        if (state == ReplyState::WrongAddress && received.size() >= qMax(length, 6))
            break;
        if (state == ReplyState::Complete) {
            ReplyTaken(take);
            reply = hex;
            return true;
        }
    }
    qDebug().noquote() << QStringLiteral("读取失败：") + QString::fromLatin1(ReadBuffer().toHex()).toUpper();
    ClearBuffer();
    ReplyOwed();
    return false;
}

bool Collection8403A::ReadSN(QString &sn)
{
    QString reply;
    if (!WriteData(CollectorFrames::SerialNumberFrame(address)))
        return false;
    if (!ReadData(reply))
        return false;
    if (!CollectorFrames::SerialNumber(reply, sn)) {
        ReplyOwed();   // a reply of another length answers another request
        return false;
    }
    for (int attempt = 0; attempt < ModeRegisterAttempts; ++attempt) {
        if ((attempt == 0 && StopAsked()) || !Ask(CollectorFrames::ModeRegisterFrame(address), attempt))
            return false;
        if (ReadData(reply))
            return true;
    }
    return false;
}

bool Collection8403A::SetChannels(QList<Struct_ChannelConfig *> list)
{
    channels.clear();
    if (list.isEmpty())
        return false;
    // Nothing is sent for a list with a channel outside the collector's
    // inputs, which would address registers of another kind, or with a
    // coefficient that is no 32-bit float, which would reach the collector as
    // 0 or as something else and make it read wrong temperatures.
    QVector<std::array<float, 4>> coefficients(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const Struct_ChannelConfig *config = list.at(i);
        if (!config || CollectorFrames::InputIndex(config->Channel) < 0
            || !channelCoefficients(*config, coefficients[i].data()))
            return false;
    }
    for (int i = 0; i < list.size(); ++i) {
        // A stop asked ends the set-up between its channels.
        if (i > 0 && StopAsked())
            return false;
        Struct_ChannelConfig copy = *list.at(i);
        const int input = CollectorFrames::InputIndex(copy.Channel);
        copy.Channel = static_cast<quint32>(input);
        isOhm = copy.Unit == QLatin1String("Ohm");
        const std::array<float, 4> &c = coefficients.at(i);
        if (!WriteChannelCoefficients(input, c[0], c[1], c[2], c[3]))
            return false;
        channels << copy;
    }
    // The read must reach the highest input, also when the list is not in
    // ascending order.
    channelCount = 0;
    for (const Struct_ChannelConfig &copy : qAsConst(channels))
        channelCount = qMax(channelCount, static_cast<int>(copy.Channel) + 1);
    return true;
}

bool Collection8403A::WriteChannelCoefficients(int input, float c1, float c2, float c3, float c4)
{
    if (address.isEmpty() || input < 0 || input >= CollectorFrames::MaxInputs)
        return false;
    const float coefficients[4] = {c1, c2, c3, c4};
    const QString frame = CollectorFrames::WriteCoefficientsFrame(address, input, coefficients);
    for (int attempt = 0; attempt < CoefficientWriteAttempts; ++attempt) {
        if (!Ask(frame, attempt))
            return false;
        QString reply;
        // The collector echoes the whole frame, CRC included.
        if (!ReadData(reply))
            continue;
        if (reply == QString::fromLatin1(CollectorFrames::ToBytes(frame).toHex()).toUpper())
            return true;
        ReplyOwed();   // another reply answers another request
    }
    return false;
}

bool Collection8403A::ReadChannelCoefficients(int input, float &c1, float &c2, float &c3, float &c4)
{
    if (address.isEmpty() || input < 0 || input >= CollectorFrames::MaxInputs)
        return false;
    QString reply;
    float coefficients[4] = {};
    if (!WriteData(CollectorFrames::ReadCoefficientsFrame(address, input)) || !ReadData(reply))
        return false;
    if (!CollectorFrames::Coefficients(reply, coefficients)) {
        ReplyOwed();   // a reply of another length answers another request
        return false;
    }
    c1 = coefficients[0];
    c2 = coefficients[1];
    c3 = coefficients[2];
    c4 = coefficients[3];
    return true;
}

bool Collection8403A::ReadChannelParam(int channel, QString &b0, QString &b1, QString &b2, QString &b3)
{
    float c[4] = {};
    const int input = channel >= 0 ? CollectorFrames::InputIndex(static_cast<quint32>(channel)) : -1;
    if (input < 0 || !ReadChannelCoefficients(input, c[0], c[1], c[2], c[3]))
        return false;
    b0 = QString::number(c[0], 'f', 8);
    b1 = QString::number(c[1], 'f', 8);
    b2 = QString::number(c[2], 'f', 8);
    b3 = QString::number(c[3], 'f', 8);
    return true;
}

bool Collection8403A::ReadValues(QStringList &values)
{
    return isOhm ? ReadResistances(values) : ReadTemperatures(values);
}

bool Collection8403A::ReadResistances(QStringList &values)
{
    return ReadInputs(true, values);
}

bool Collection8403A::ReadTemperatures(QStringList &values)
{
    return ReadInputs(false, values);
}

bool Collection8403A::ReadInputs(bool resistances, QStringList &values)
{
    if (address.isEmpty() || channels.isEmpty())
        return false;
    values.clear();
    QList<int> inputs;
    for (const Struct_ChannelConfig &copy : qAsConst(channels))
        inputs << static_cast<int>(copy.Channel);
    const QString frame = CollectorFrames::ReadValuesFrame(address, resistances, channelCount);
    for (int attempt = 0; attempt < ValueReadAttempts; ++attempt) {
        if (!Ask(frame, attempt))
            return false;
        QString reply;
        QList<float> read;
        if (!ReadData(reply))
            continue;
        if (CollectorFrames::Values(reply, channelCount, inputs, read)) {
            for (const float value : qAsConst(read))
                values << QString::number(static_cast<double>(value), 'f', 6);
            return true;
        }
        // A reply of its length is its own, with a value that is no reading;
        // one of another length answers another request.
        if (reply.size() != CollectorFrames::ValuesReplyDigits(channelCount))
            ReplyOwed();
    }
    return false;
}
