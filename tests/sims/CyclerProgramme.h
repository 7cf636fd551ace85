#pragma once

#include "tests/sims/TemperatureProfile.h"

#include <QList>
#include <QString>
#include <QStringList>

// A thermal cycler playing a cycle programme, as the probes in its wells see
// it: the block waits a few seconds at room temperature, then ramps to each
// set point (4 ℃/s up, 3 ℃/s down), overshoots it a little and settles within
// seconds, and holds for the step's minutes from the moment it got there.
// Every well follows the block a fraction of a second late and reads a small
// offset of its own that grows with the distance from room temperature, as
// the wells across a real block do.
class CyclerProgramme
{
public:
    struct Step
    {
        double Celsius;
        double Minutes;
    };

    static constexpr double Ambient = 25.0;     // ℃
    static constexpr double LeadIn = 10.0;      // s at ambient before the first ramp
    static constexpr double HeatingRate = 4.0;  // ℃/s
    static constexpr double CoolingRate = 3.0;  // ℃/s
    static constexpr double Overshoot = 0.3;    // ℃ past the set point on heating (2/3 of it on cooling)
    static constexpr double SettleTau = 2.0;    // s

    explicit CyclerProgramme(const QList<Step> &steps);
    // A profile of another shape (the wells as above).
    explicit CyclerProgramme(const TemperatureProfile &block);

    // The built-in programmes "1" (uniformity) and "2" (heating and cooling
    // rate) of both calibration bases: "jjf-uniformity", "jjf-rate",
    // "gbt-uniformity", "gbt-rate". Empty for any other name.
    static QList<Step> builtIn(const QString &name);
    static QStringList builtInNames();

    const QList<Step> &steps() const { return m_Steps; }
    double block(double seconds) const { return m_Block.at(seconds); }
    double well(int well, double seconds) const;
    // The hold of a step: from the moment the block reached the set point to
    // the start of the next ramp, in seconds from the programme's start.
    double holdStart(int step) const { return m_HoldStarts.value(step); }
    double holdEnd(int step) const { return m_HoldStarts.value(step) + 60.0 * m_Steps.value(step).Minutes; }
    // The end of the last hold; the block stays at the last set point.
    double duration() const { return m_Block.duration(); }

    static double wellLag(int well);                    // s
    static double wellOffset(int well, double celsius); // ℃

private:
    QList<Step> m_Steps;
    TemperatureProfile m_Block;
    QList<double> m_HoldStarts;
};
