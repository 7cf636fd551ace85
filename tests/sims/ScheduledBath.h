#pragma once

#include "tests/sims/ScheduledInstrument.h"

#include <QMap>
#include <QString>

// The temperature bath on the driver's clock, with the faults of
// ScheduledInstrument. It takes command lines ending in CR LF and answers
// with lines ending in LF whose values name the request they answer:
//  - "sn" → "sn:BATH-<serial>";
//  - "r" → "r: <temperature> C", the temperature −(100 + serial/64) ℃ (slow);
//  - "s=<set point>" → kept, no reply; "s" → "set: <set point> C", the one kept
//    last (25.00 at first);
//  - "Rtp=", "A=", "B=", "C=", "A4=", "B4=" with a value → kept, "<name> Save!";
//  - any other line → kept, no reply.
class ScheduledBath : public ScheduledInstrument
{
public:
    ScheduledBath(qint64 windowMs, quint64 seed);

    static double temperature(int serial);
    // The serial whose reading `value` is; -1 for none.
    static int serialFromTemperature(double value);
    // The serial that a serial number names; -1 for none.
    static int serialFrom(const QString &serialNumber);
    // The names of the coefficient lines, in the order of the set-up.
    static QStringList coefficientNames();

    QString setPoint() const { return m_setPoint; }
    QMap<QString, QString> coefficients() const { return m_coefficients; }

protected:
    Parsed parse(const QByteArray &pending) const override;
    QByteArray answer(const ScheduledRequest &request) override;
    QString show(const QByteArray &bytes) const override;

private:
    QString m_setPoint = QStringLiteral("25.00");
    QMap<QString, QString> m_coefficients;
};
