#pragma once

#include "instruments/Struct_ChannelConfig.h"

#include <QList>
#include <QString>
#include <QStringList>

// The bath's ASCII command lines, without state or I/O. Commands end in
// CR LF; reply prefixes are compared case-sensitively.
namespace BathLines {

QString SerialNumber();          // "sn"
QString Temperature();           // "r"
QString SetPointQuery();         // "s"
// "s=" and the set point with two decimals: 37 gives s=37.00.
QString SetPoint(double celsius);
QString SetPointText(double celsius);
// The six lines that put the bath into the program's operating settings.
QStringList OperatingSettings();

// What the bath's reply to a command line begins with, which names the
// command: "sn:", "r:", "set:" or "<name> Save!"; empty for a line that gets
// no reply ("s=37.00", the operating settings).
QString ReplyPrefix(const QString &command);

// Everything behind the first colon of a line that begins with "sn:".
bool SerialNumberFrom(const QString &line, QString &serialNumber);
// A line that begins with `prefix` ("r:" or "set:"): every blank and every
// capital C removed, the number behind the first colon. A text that is no
// number is no reading.
bool NumberAfter(const QString &line, const QString &prefix, double &value);

// One step of the reference probe's coefficient download.
struct CoefficientStep
{
    QString line;          // "Rtp=25.5432" with its line end
    QString acknowledge;   // "Rtp Save!"
};
// The bath keeps the coefficients of an ITS-90 four-wire platinum probe only.
bool TakesReference(const Struct_ChannelConfig &config);
// The record must be one the bath takes; otherwise false and no steps.
// Rtp from C5, A from C1, B from C2, C from C3, A4 from C6, B4 from C7.
bool CoefficientSteps(const Struct_ChannelConfig &config, QList<CoefficientStep> &steps);
// Six significant digits; exponent notation below 1e-4 and from 1e6 on.
QString CoefficientText(const QString &text);

} // namespace BathLines
