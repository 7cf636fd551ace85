#pragma once

#include "tests/instruments/ScheduleRig.h"
#include "tests/instruments/ScheduleRun.h"

#include <QList>
#include <QStringList>

#include <array>

class Collection8403A;
class ScheduledCollector;
class TcpPeer;

// The collector's schedule, over TCP: value reads of both kinds (after
// set-ups of 1 to 16 channels in ℃ or Ohm, often 4 or 5 of them, whose
// replies are as long as a coefficient reply or a coefficient write's echo),
// coefficient reads and writes, serial-number reads, and stops.
class CollectorSchedule : public ScheduleRun
{
public:
    // The stated reply window: 300 polls of 10 ms.
    static constexpr qint64 Window = 3000;

    CollectorSchedule(quint64 seed, int operations);
    ~CollectorSchedule() override;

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
        Temperatures,
        Resistances,
        Values,
        Coefficients,
        Parameters,
        Write,
        Channels,
        SerialNumber,
    };

    bool setChannels(const QList<int> &inputs, bool ohm, int generation);
    void checkValueRead();
    void checkCoefficientRead();
    void checkWritten(int input, int generation);

    ScheduleRig<ScheduledCollector, TcpPeer, Collection8403A> m_rig;

    // The set-up the driver holds, when the last one succeeded.
    bool m_known = false;
    QList<int> m_inputs;
    bool m_ohm = false;
    int m_generation = 0;

    // The operation that ran last and what it returned.
    Kind m_kind = Kind::Temperatures;
    int m_input = 0;
    QList<int> m_written;
    int m_writtenGeneration = 0;
    QStringList m_values;
    std::array<double, 4> m_coefficients{};
    QString m_serialNumber;
};
