#include "instruments/bath/BathLines.h"

#include <cmath>

namespace {
const QString Crlf = QStringLiteral("\r\n");
}

QString BathLines::SerialNumber()
{
    return QStringLiteral("sn") + Crlf;
}

QString BathLines::Temperature()
{
    return QStringLiteral("r") + Crlf;
}

QString BathLines::SetPointQuery()
{
    return QStringLiteral("s") + Crlf;
}

QString BathLines::SetPointText(double celsius)
{
    return QString::number(celsius, 'f', 2);
}

QString BathLines::SetPoint(double celsius)
{
    return QStringLiteral("s=") + SetPointText(celsius) + Crlf;
}

QStringList BathLines::OperatingSettings()
{
    QStringList lines;
    for (const char *command : {"lf=on", "u=C", "sa=n", "pc=s", "co=au", "hg=auto"})
        lines << QString::fromLatin1(command) + Crlf;
    return lines;
}

bool BathLines::SerialNumberFrom(const QString &line, QString &serialNumber)
{
    if (!line.startsWith(QLatin1String("sn:")))
        return false;
    serialNumber = line.mid(line.indexOf(QLatin1Char(':')) + 1);
    return true;
}

bool BathLines::NumberAfter(const QString &line, const QString &prefix, double &value)
{
    if (!line.startsWith(prefix))
        return false;
    QString text = line;
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('C'));
    bool ok = false;
    const double number = text.mid(text.indexOf(QLatin1Char(':')) + 1).toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    value = number;
    return true;
}

QString BathLines::CoefficientText(const QString &text)
{
    bool ok = false;
    double value = text.toDouble(&ok);
    if (!ok)
        value = 0.0;
    return QString::number(value, 'g', 6);
}

bool BathLines::TakesReference(const Struct_ChannelConfig &config)
{
    return config.SensorType == QStringLiteral("铂电阻") && config.Conversion == QLatin1String("ITS90")
           && config.Wiring == QStringLiteral("四线制");
}

bool BathLines::CoefficientSteps(const Struct_ChannelConfig &config, QList<CoefficientStep> &steps)
{
    steps.clear();
    if (!TakesReference(config))
        return false;
    const QList<QPair<QString, QString>> values{{QStringLiteral("Rtp"), config.C5}, {QStringLiteral("A"), config.C1},
                                                 {QStringLiteral("B"), config.C2},   {QStringLiteral("C"), config.C3},
                                                 {QStringLiteral("A4"), config.C6},  {QStringLiteral("B4"), config.C7}};
    for (const auto &value : values)
        steps << CoefficientStep{value.first + QLatin1Char('=') + CoefficientText(value.second) + Crlf,
                                 value.first + QStringLiteral(" Save!")};
    return true;
}
