/*
 * Models a thermal cycler block as a TemperatureProfile and derives each well's temperature from
 * it. The step constructor builds the block: a lead-in hold, then for each step a ramp past the
 * set point followed by a settle for the step's minutes. It records when each hold begins. well
 * reads the block slightly earlier for each well and adds an offset that grows with distance from
 * Ambient.
 */
#include "tests/sims/CyclerProgramme.h"

CyclerProgramme::CyclerProgramme(const QList<Step> &steps)
    : m_Steps(steps)
    , m_Block(Ambient)
{
    m_Block.hold(LeadIn);
    for (const Step &step : steps) {
        const double from = m_Block.endCelsius();
        // Heating overshoots by Overshoot and cooling by two thirds of it. A step equal to the
        // current end temperature skips the ramp.
        if (step.Celsius > from)
            m_Block.rampTo(step.Celsius + Overshoot, HeatingRate);
        else if (step.Celsius < from)
            m_Block.rampTo(step.Celsius - Overshoot * 2.0 / 3.0, CoolingRate);
        // Recorded after the ramp, so it marks where the settle towards the set point begins.
        m_HoldStarts << m_Block.duration();
        m_Block.settle(step.Celsius, 60.0 * step.Minutes, SettleTau);
    }
}

CyclerProgramme::CyclerProgramme(const TemperatureProfile &block)
    : m_Block(block)
{
}

QList<CyclerProgramme::Step> CyclerProgramme::builtIn(const QString &name)
{
    auto steps = [](std::initializer_list<double> setPoints, double minutes) {
        QList<Step> list;
        for (const double celsius : setPoints)
            list << Step{celsius, minutes};
        return list;
    };
    if (name == QLatin1String("jjf-uniformity"))
        return steps({30, 95, 30, 90, 50, 70, 60, 30}, 3);
    if (name == QLatin1String("jjf-rate"))
        return steps({45, 95, 45}, 3);
    if (name == QLatin1String("gbt-uniformity"))
        return steps({45, 72, 95, 45, 72, 95, 45, 72, 95, 45, 72, 95, 45, 72, 95}, 1);
    if (name == QLatin1String("gbt-rate"))
        return steps({45, 95, 45, 95, 45, 95}, 1);
    return {};
}

QStringList CyclerProgramme::builtInNames()
{
    return {QStringLiteral("jjf-uniformity"), QStringLiteral("jjf-rate"), QStringLiteral("gbt-uniformity"),
            QStringLiteral("gbt-rate")};
}

double CyclerProgramme::wellLag(int well)
{
    // Gives 0.1 to 0.5 s; for example, well 1 gives (3 % 5) = 3, so 0.4 s.
    return 0.1 + 0.1 * ((well * 3) % 5);
}

double CyclerProgramme::wellOffset(int well, double celsius)
{
    // Up to ±0.2 ℃ at 95 ℃, none at room temperature.
    return ((well * 7) % 11 - 5) * 0.04 * (celsius - Ambient) / 70.0;
}

double CyclerProgramme::well(int well, double seconds) const
{
    // A well follows the block with its lag, and its offset is computed from that lagged
    // temperature.
    const double celsius = m_Block.at(seconds - wellLag(well));
    return celsius + wellOffset(well, celsius);
}
