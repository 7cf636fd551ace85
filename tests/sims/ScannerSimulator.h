#pragma once

#include "tests/sims/LineInstrument.h"
#include "tests/sims/TemperatureProfile.h"

// The Fluke 1586A scanner as its SCPI lines describe it: "*IDN?" answers its
// identification, "READ?" one measurement in exponent notation
// (+2.500123E+01); set-up commands ("*RST", "RATE …", "UNIT:TEMP …",
// channel commands) are taken without a reply and kept in commands().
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

    // What "READ?" reports at `seconds`, without noise.
    double reading(double seconds) const;

protected:
    QString answer(const QString &command) override;
    QString notANumber(const QString &reply) const override;

private:
    QString m_identity;
    TemperatureSource m_source;
    double m_offset = 0.0;
    QString m_readingText;
};
