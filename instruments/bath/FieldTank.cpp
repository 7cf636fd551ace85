/*
 * Drives the temperature bath as a Field over a serial link, sending ASCII command lines built by
 * BathLines and reading back one reply line per question. Each query operation (serial number,
 * temperature, set point, coefficient steps) asks up to Attempts times and passes the attempt
 * index to Send. A failed send ends the operation at once, while a missing reply only moves on to
 * the next attempt. A reply line that is not for the command just asked is reported through
 * ReplyOwed. LateReplyLength and RepliesDistinct let the base class match late lines to their
 * command by reply prefix.
 */
#include "instruments/bath/FieldTank.h"

#include "instruments/bath/BathLines.h"
#include "instruments/links/LinkKind.h"


namespace {

// Asks per operation; SetTemperatureAndVerify uses it for both passes and checks, so at most 3
// set-point writes and 9 queries.
constexpr int Attempts = 3;

// Poll counts handed to the base Field for opening the link and for waiting on a reply; the base
// class decides what one poll is.
DriverTiming bathTiming()
{
    DriverTiming timing;
    timing.openPolls = 120;
    timing.replyPolls = 600;
    return timing;
}

} // namespace

// Only a serial link is offered, and the model list is what GetModels reports.
FieldTank::FieldTank()
    : Field(bathTiming()),
      connectTypes{LinkWord::Serial()},
      models{QStringLiteral("ZURE"), QStringLiteral("ZURE-R"), QStringLiteral("ZURE-S"), QStringLiteral("ZURE-M"),
             QStringLiteral("ZURE-L")}
{
}

bool FieldTank::Open(QString mode, QString address, QString rate)
{
    return OpenLink(mode, address, rate);
}

bool FieldTank::Close()
{
    return CloseLink();
}

bool FieldTank::WriteData(QString command)
{
    return Send(command.toLatin1());
}

bool FieldTank::ReadData(QString &reply)
{
    return ReadLine(reply);
}

bool FieldTank::Ask(const QString &command, int attempt)
{
    return Send(command.toLatin1(), attempt);
}

int FieldTank::LateReplyLength(const QByteArray &owed, const QByteArray &received) const
{
    // The bath's replies name their command: a whole line for another one
    // tells that the bath has passed the owed command.
    const QByteArray prefix = BathLines::ReplyPrefix(QString::fromLatin1(owed)).toLatin1();
    // indexOf gives -1 with no newline, so a length of 0 means no whole line yet. "abc\n" gives 3
    // + 1 = 4, the line with its newline.
    const int length = received.indexOf('\n') + 1;
    if (length == 0)
        return 0;
    // A complete line for another command gives -1, so the owed reply is taken as passed.
    return received.startsWith(prefix) ? length : -1;
}

// Only two commands with the same non-empty reply prefix count as sharing a reply.
bool FieldTank::RepliesDistinct(const QByteArray &first, const QByteArray &second) const
{
    const QString one = BathLines::ReplyPrefix(QString::fromLatin1(first));
    const QString other = BathLines::ReplyPrefix(QString::fromLatin1(second));
    // A line that gets no reply is never taken for one that does.
    return one.isEmpty() || other.isEmpty() || one != other;
}

// A line that starts with the expected prefix but failed to parse did answer this command, so
// nothing is owed for it.
void FieldTank::RefusedLine(const QString &line, const QString &expected)
{
    // The bath's replies name their command: a line for another one is late,
    // and the reply to this command may still come.
    if (!line.startsWith(expected))
        ReplyOwed();
}

// A failed send returns false at once. No line retries, and an unparsable line retries after
// RefusedLine.
bool FieldTank::ReadSN(QString &sn)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!Ask(BathLines::SerialNumber(), attempt))
            return false;
        QString line;
        if (!ReadData(line))
            continue;
        if (BathLines::SerialNumberFrom(line, sn))
            return true;
        RefusedLine(line, QStringLiteral("sn:"));
    }
    return false;
}

bool FieldTank::ReadTemperature(double &value)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!Ask(BathLines::Temperature(), attempt))
            return false;
        QString line;
        if (!ReadData(line))
            continue;
        // The value is the number after "r:"; any other line is refused and the command asked
        // again.
        if (BathLines::NumberAfter(line, QStringLiteral("r:"), value))
            return true;
        RefusedLine(line, QStringLiteral("r:"));
    }
    return false;
}

bool FieldTank::SetTemperatureAndVerify(double setPoint)
{
    const QString text = BathLines::SetPointText(setPoint);
    // Compares against the value parsed back from the sent text, not setPoint, so rounding in the
    // text cannot make the exact == check below fail.
    const double sent = text.toDouble();
    for (int pass = 0; pass < Attempts; ++pass) {
        if (!Ask(BathLines::SetPoint(setPoint), pass))
            return false;
        // Every check asks the same, so a late reply to one answers the others.
        for (int check = 0; check < Attempts; ++check) {
            // The attempt index runs across passes: pass 1, check 2 gives 1 * 3 + 2 = 5, so
            // indices go from 0 to 8.
            if (!Ask(BathLines::SetPointQuery(), pass * Attempts + check))
                return false;
            QString line;
            double confirmed = 0.0;
            if (!ReadData(line))
                continue;
            if (BathLines::NumberAfter(line, QStringLiteral("set:"), confirmed) && confirmed == sent)
                return true;
            RefusedLine(line, QStringLiteral("set:"));
        }
    }
    return false;
}

// Sends each operating setting without reading a reply; the first failed send stops the rest.
bool FieldTank::Initialize()
{
    const QStringList lines = BathLines::OperatingSettings();
    for (const QString &line : lines) {
        if (!WriteData(line))
            return false;
    }
    return true;
}

// CoefficientSteps pairs each line with its acknowledgement prefix. A step that fails all attempts
// ends with false, and steps sent before it stay applied.
bool FieldTank::SetChannel(Struct_ChannelConfig config)
{
    QList<BathLines::CoefficientStep> steps;
    if (!BathLines::CoefficientSteps(config, steps))
        return false;
    for (int index = 0; index < steps.size(); ++index) {
        const BathLines::CoefficientStep &step = steps.at(index);
        // A stop asked ends the download between its steps.
        if (index > 0 && StopAsked())
            return false;
        bool saved = false;
        // Stops as soon as an acknowledgement arrives, so an acknowledged step is never sent
        // twice.
        for (int attempt = 0; attempt < Attempts && !saved; ++attempt) {
            if (!Ask(step.line, attempt))
                return false;
            QString line;
            if (!ReadData(line))
                continue;
            saved = line.startsWith(step.acknowledge);
            if (!saved)
                RefusedLine(line, step.acknowledge);
        }
        if (!saved)
            return false;
    }
    return true;
}
