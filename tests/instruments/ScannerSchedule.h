#pragma once

#include "tests/instruments/ScheduleRig.h"
#include "tests/instruments/ScheduleRun.h"

#include <QStringList>


class Criteria1586A;
class ScheduledScanner;
class TcpPeer;

// The scanner's schedule, over TCP: measurements (ReadAll and ReadValue),
// identification reads, channel set-ups (commands without a reply), and
// stops; while faulty, a stray byte goes in front of some replies.
class ScannerSchedule : public ScheduleRun
{
public:
    // The stated reply window: 300 polls of 10 ms; and the pause after every command.
    static constexpr qint64 Window = 3000;
    static constexpr qint64 CommandPause = 200;

    ScannerSchedule(quint64 seed, int operations);
    ~ScannerSchedule() override;

protected:
    bool setUp(QString &failure) override;
    void tearDown() override;
    ScheduledInstrument &instrument() override;
    ScheduleLink &link() override;
    void runOperation(std::mt19937_64 &random, Operation &operation) override;
    void checkValues(const Operation &operation) override;

private:
    enum class Kind
    {
        Fields,
        Value,
        SerialNumber,
        Channel,
    };

    void checkReading(const QString &text);
    // True when the reply to #`serial` may be checked further: nothing was
    // in front of it, or a stray byte that is text (counted as under the
    // limit). A stray byte that is no text is a violation: the driver drops it.
    bool strayTaken(const QString &prefix, int serial, const QString &what);

    ScheduleRig<ScheduledScanner, TcpPeer, Criteria1586A> m_rig;

    Kind m_kind = Kind::Fields;
    QStringList m_fields;
    double m_value = 0.0;
    QString m_identification;
};
