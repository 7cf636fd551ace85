#pragma once

#include "tests/sims/ScheduledInstrument.h"

#include <QString>

// The precision scanner on the driver's clock, with the faults of
// ScheduledInstrument. It takes SCPI lines ending in CR LF; two of them get
// a reply line ending in LF whose value names the request it answers:
//  - "*IDN?" → "FLUKE,1586A,SC<serial>,1.0";
//  - "READ?" → one field, 200 + serial/4 in exponent notation (slow).
// Every other line is a command: kept, no reply. It works through its input
// in order: no reply goes ahead of an earlier slow one. Stray bytes of any
// value may go in front of a reply; noise of other kinds it has none (a line
// names no address and has no length).
class ScheduledScanner : public ScheduledInstrument
{
public:
    ScheduledScanner(qint64 windowMs, quint64 seed);

    static double reading(int serial);
    // The serial whose reading `value` is; -1 for none.
    static int serialFromReading(double value);
    // The serial that an identification line names; -1 for none.
    static int serialFrom(const QString &identification);

    QStringList commands() const { return m_commands; }

protected:
    Parsed parse(const QByteArray &pending) const override;
    QByteArray answer(const ScheduledRequest &request) override;
    bool inOrder() const override { return true; }
    QString show(const QByteArray &bytes) const override;

private:
    QStringList m_commands;
};
