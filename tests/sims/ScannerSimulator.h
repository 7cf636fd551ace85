#pragma once

#include "tests/sims/LineInstrument.h"
#include "tests/sims/TemperatureProfile.h"

#include <QMap>

// The Fluke 1586A scanner as its SCPI lines describe it: "*IDN?" answers its
// identification, "READ?" one measurement per enabled channel, in channel
// order, each in exponent notation (+2.500123E+01) and separated by commas.
// Set-up commands are taken without a reply and kept in commands(); of them
// the scanner acts on
//  - "*RST": no channel enabled, unit ℃, no scaling;
//  - "UNIT:TEMP C" or "UNIT:TEMP F": the unit of every temperature;
//  - "ROUT:CHAN:STAT ON," or "OFF," with a channel "(@101)": that channel;
//  - "CALC:SCAL:STAT ON," or "OFF,", "CALC:SCAL:GAIN m," and
//    "CALC:SCAL:OFFS b," with a channel: its scaling, m·value + b, applied
//    after the unit.
// Every channel measures the same temperature. Until its first reset the
// scanner keeps channel 101 enabled, in ℃ and without scaling.
class ScannerSimulator : public LineInstrument
{
public:
    ScannerSimulator();

    void setIdentity(const QString &identity);
    // The measured temperature: the source plus a fixed offset, plus noise.
    void setSource(TemperatureSource source);
    void setOffset(double celsius);
    // Replaces the measurement reply with this text (empty: measured again).
    void setReadingText(const QString &text);

    // The measured temperature at `seconds` in ℃, without noise, unit or scaling.
    double reading(double seconds) const;
    // The enabled channels, in order.
    QList<int> enabledChannels() const;

protected:
    QString answer(const QString &command) override;
    QString notANumber(const QString &reply) const override;

private:
    struct Channel
    {
        bool enabled = false;
        bool scaled = false;
        double gain = 1.0;
        double offset = 0.0;
    };

    void reset();
    QString measure();

    QString m_identity;
    TemperatureSource m_source;
    double m_offset = 0.0;
    QString m_readingText;
    bool m_fahrenheit = false;
    QMap<int, Channel> m_channels;
};
