#include "instruments/bath/FieldTank.h"

#include "instruments/bath/BathLines.h"
#include "instruments/links/LinkKind.h"


namespace {

constexpr int Attempts = 3;

DriverTiming bathTiming()
{
    DriverTiming timing;
    timing.openPolls = 120;
    timing.replyPolls = 600;
    return timing;
}

} // namespace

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

void FieldTank::RefusedLine(const QString &line, const QString &expected)
{
    // The bath's replies name their command: a line for another one is late,
    // and the reply to this command may still come.
    if (!line.startsWith(expected))
        ReplyOwed();
}

bool FieldTank::ReadSN(QString &sn)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (!WriteData(BathLines::SerialNumber()))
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
        if (!WriteData(BathLines::Temperature()))
            return false;
        QString line;
        if (!ReadData(line))
            continue;
        if (BathLines::NumberAfter(line, QStringLiteral("r:"), value))
            return true;
        RefusedLine(line, QStringLiteral("r:"));
    }
    return false;
}

bool FieldTank::SetTemperatureAndVerify(double setPoint)
{
    const QString text = BathLines::SetPointText(setPoint);
    const double sent = text.toDouble();
    for (int pass = 0; pass < Attempts; ++pass) {
        if (!WriteData(BathLines::SetPoint(setPoint)))
            return false;
        for (int check = 0; check < Attempts; ++check) {
            if (!WriteData(BathLines::SetPointQuery()))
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

bool FieldTank::Initialize()
{
    const QStringList lines = BathLines::OperatingSettings();
    for (const QString &line : lines) {
        if (!WriteData(line))
            return false;
    }
    return true;
}

bool FieldTank::SetChannel(Struct_ChannelConfig config)
{
    QList<BathLines::CoefficientStep> steps;
    if (!BathLines::CoefficientSteps(config, steps))
        return false;
    for (const BathLines::CoefficientStep &step : qAsConst(steps)) {
        bool saved = false;
        for (int attempt = 0; attempt < Attempts && !saved; ++attempt) {
            if (!WriteData(step.line))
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
