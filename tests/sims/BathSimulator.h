#pragma once

#include "tests/sims/LineInstrument.h"

#include <QMap>

// The temperature bath as its command lines describe it. It moves from its
// temperature towards the set point at a fixed rate and stays there.
//  - "sn" → "sn:<serial number>"
//  - "r" → "r: 37.25 C" (its temperature, plus noise)
//  - "s=37.00" → takes the set point (no reply); "s" → "set: 37.00 C"
//  - "lf=on", "u=C", "sa=n", "pc=s", "co=au", "hg=auto" → kept, no reply
//  - "Rtp=…", "A=…", "B=…", "C=…", "A4=…", "B4=…" → kept, "<name> Save!"
class BathSimulator : public LineInstrument
{
public:
    BathSimulator();

    void setSerialNumber(const QString &serialNumber);
    // Jumps to this temperature now and holds it as the set point.
    void setTemperature(double celsius);
    void setRate(double celsiusPerSecond);
    // False: "s=" lines are taken but the set point stays.
    void setAcceptSetPoints(bool accept);
    // Lines with this name ("A" for "A=…", "r", …) get no reply.
    void ignore(const QString &name);

    double temperature() const;   // now, without noise
    double setPoint() const;
    // The last value of each "name=value" line received.
    QMap<QString, QString> settings() const;

protected:
    QString answer(const QString &command) override;
    QString notANumber(const QString &reply) const override;

private:
    double temperatureAt(double seconds) const;

    QString m_serialNumber;
    double m_from = 25.0;       // temperature at m_since
    double m_since = 0.0;
    double m_setPoint = 25.0;
    double m_rate = 0.1;
    bool m_acceptSetPoints = true;
    QStringList m_ignored;
    QMap<QString, QString> m_settings;
};
