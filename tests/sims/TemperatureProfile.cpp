/*
 * Builds a temperature programme as a list of segments, each starting where the previous one
 * ended. at() walks the segments to find the one containing a time and evaluates it.
 */
#include "tests/sims/TemperatureProfile.h"

#include <cmath>

TemperatureProfile::TemperatureProfile(double startCelsius) : m_start(startCelsius) {}

double TemperatureProfile::endCelsius() const
{
    return m_segments.isEmpty() ? m_start : m_segments.constLast().to;
}

TemperatureProfile &TemperatureProfile::rampTo(double celsius, double degreesPerSecond)
{
    const double from = endCelsius();
    // A zero rate or no change adds nothing. The duration is distance over rate: 25 to 95 ℃ at 4
    // ℃/s takes 17.5 s.
    if (degreesPerSecond > 0 && celsius != from)
        m_segments << Segment{from, celsius, std::abs(celsius - from) / degreesPerSecond};
    return *this;
}

TemperatureProfile &TemperatureProfile::hold(double seconds)
{
    if (seconds > 0)
        m_segments << Segment{endCelsius(), endCelsius(), seconds};
    return *this;
}

TemperatureProfile &TemperatureProfile::settle(double celsius, double seconds, double tau)
{
    if (seconds > 0 && tau > 0)
        m_segments << Segment{endCelsius(), celsius, seconds, tau};
    return *this;
}

TemperatureProfile &TemperatureProfile::repeatLast(int segments, int times)
{
    // Invalid counts leave the profile unchanged. Otherwise the block is appended times - 1 more
    // times.
    if (segments <= 0 || segments > m_segments.size() || times < 2)
        return *this;
    const QList<Segment> block = m_segments.mid(m_segments.size() - segments);
    for (int i = 1; i < times; ++i)
        m_segments << block;
    return *this;
}

double TemperatureProfile::duration() const
{
    double total = 0.0;
    for (const Segment &segment : m_segments)
        total += segment.seconds;
    return total;
}

double TemperatureProfile::at(double seconds) const
{
    if (seconds <= 0)
        return m_start;
    double start = 0.0;
    for (const Segment &segment : m_segments) {
        if (seconds < start + segment.seconds) {
            const double into = seconds - start;
            // An exponential approach: one tau into a settle from 98 to 95 ℃ reads 95 + 3·e⁻¹ ≈
            // 96.1 ℃.
            if (segment.tau > 0)
                return segment.to + (segment.from - segment.to) * std::exp(-into / segment.tau);
            return segment.from + (segment.to - segment.from) * into / segment.seconds;
        }
        start += segment.seconds;
    }
    return endCelsius();
}

TemperatureProfile TemperatureProfile::PcrRun()
{
    TemperatureProfile profile(25.0);
    profile.rampTo(95.0, 4.0).hold(180.0);
    profile.hold(15.0).rampTo(60.0, 3.0).hold(30.0).rampTo(72.0, 4.0).hold(30.0).rampTo(95.0, 4.0);
    // The six segments of one cycle repeat 40 times in all. The first cycle's 15 s at 95 ℃
    // directly follows the 180 s hold.
    profile.repeatLast(6, 40);
    profile.rampTo(72.0, 3.0).hold(300.0);
    return profile;
}
