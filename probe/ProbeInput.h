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
    static QString unsignedNumberPattern() { return QStringLiteral("([0-9]+\\.?[0-9]*|\\.[0-9]+)"); }
    static QString digitsPattern() { return QStringLiteral("[0-9]+"); }

    // A finite decimal number, or false.
    static bool number(const QString &text, double *value);
};
