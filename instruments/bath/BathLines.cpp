/*
 * Builds the bath's command lines and parses its text replies, with no I/O. Each command is a
 * fixed word plus CR LF. ReplyPrefix maps a sent line to the start of the reply to wait for.
 * CoefficientSteps turns a channel record into six download lines, each paired with the
 * acknowledgement it expects. One shared name list fixes both the download order and which
 * acknowledgements are recognized.
 */
#include "instruments/bath/BathLines.h"

#include <cmath>

namespace {
const QString Crlf = QStringLiteral("\r\n");

// The reference probe's coefficients, in the order of their download.
const QStringList &coefficientNames()
{
    static const QStringList names{QStringLiteral("Rtp"), QStringLiteral("A"),  QStringLiteral("B"),
                                   QStringLiteral("C"),   QStringLiteral("A4"), QStringLiteral("B4")};
    return names;
}
} // namespace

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

QString BathLines::ReplyPrefix(const QString &command)
{
    const QString line = command.trimmed();
    if (line == QLatin1String("sn"))
        return QStringLiteral("sn:");
    if (line == QLatin1String("r"))
        return QStringLiteral("r:");
    if (line == QLatin1String("s"))
        return QStringLiteral("set:");
    // Without '=' indexOf gives -1 and left(-1) returns the whole line, so the contains test below
    // is what rules such lines out. "A4=1.2e-05" gives the name A4 and the prefix "A4 Save!";
    // "s=37.00" gives the name s, which is not a coefficient, so it gets no prefix.
    const QString name = line.left(line.indexOf(QLatin1Char('=')));
    if (line.contains(QLatin1Char('=')) && coefficientNames().contains(name))
        return name + QStringLiteral(" Save!");
    return QString();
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
    // The prefix was checked on the untouched line; only the copy loses its blanks and the unit
    // letter, so "r: 37.01 C" becomes "r:37.01" and reads 37.01.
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
    // A text that is no number is sent as 0. Valid text is rounded, so "25.54321" goes out as
    // 25.5432.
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
    // Indexed in step with coefficientNames(): values[k] is the field for the k-th name.
    const QString values[] = {config.C5, config.C1, config.C2, config.C3, config.C6, config.C7};
    for (int k = 0; k < coefficientNames().size(); ++k) {
        const QString &name = coefficientNames().at(k);
        steps << CoefficientStep{name + QLatin1Char('=') + CoefficientText(values[k]) + Crlf,
                                 name + QStringLiteral(" Save!")};
    }
    return true;
}
