#pragma once

#include <QString>

// What the probe pages accept as numbers. A typo must never reach the bath as
// 0 ℃, so a set point is a number or refused.
class ProbeInput
{
public:
    ProbeInput() = delete;

    // One optional minus, digits and at most one decimal point.
    static QString signedNumberPattern() { return QStringLiteral("-?([0-9]+\\.?[0-9]*|\\.[0-9]+)"); }
    // A coefficient: an optional sign, digits with at most one decimal point,
    // and an optional exponent (E or e, an optional sign, digits), as
    // reference certificates give them ("-5.775E-7").
    static QString coefficientPattern()
    {
        return QStringLiteral("[-+]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([Ee][-+]?[0-9]+)?");
    }
    static QString unsignedNumberPattern() { return QStringLiteral("([0-9]+\\.?[0-9]*|\\.[0-9]+)"); }
    static QString digitsPattern() { return QStringLiteral("[0-9]+"); }

    // A finite decimal number, or false.
    static bool number(const QString &text, double *value);
};
