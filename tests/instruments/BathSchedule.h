#pragma once

#include "tests/instruments/ScheduleRig.h"
#include "tests/instruments/ScheduleRun.h"


class FieldTank;
class PtyPeer;
class ScheduledBath;

// The bath's schedule, over a serial pseudo-terminal: temperature reads, set
// points sent and checked, serial-number reads, reference-probe coefficient
// set-ups, and stops.
class BathSchedule : public ScheduleRun
{
public:
    // The stated reply window: 600 polls of 10 ms.
    static constexpr qint64 Window = 6000;

    BathSchedule(quint64 seed, int operations);
    ~BathSchedule() override;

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
        Temperature,
        SetPoint,
        SerialNumber,
        Channel,
    };

    ScheduleRig<ScheduledBath, PtyPeer, FieldTank> m_rig;

    Kind m_kind = Kind::Temperature;
    double m_temperature = 0.0;
    QString m_setPoint;
    QString m_serialNumber;
};
