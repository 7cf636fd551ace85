#pragma once

#include <QList>

#include <functional>

// A temperature over time, in ℃ by seconds.
using TemperatureSource = std::function<double(double seconds)>;
// What input `input` reads `seconds` into run `run` (0 for the first) of a
// collector whose runs each play a programme from its start.
using RunSource = std::function<double(int run, int input, double seconds)>;

// Plateaus and linear ramps, as a thermal cycler plays a cycle programme.
// Before the start it is at its first temperature, after the end at its last.
class TemperatureProfile
{
public:
    explicit TemperatureProfile(double startCelsius = 25.0);

    // A linear ramp from the current temperature at `degreesPerSecond` (> 0).
    TemperatureProfile &rampTo(double celsius, double degreesPerSecond);
    // A plateau at the current temperature.
    TemperatureProfile &hold(double seconds);
    // A plateau at `celsius`, which the temperature approaches from where it
    // stands with the time constant `tau` (> 0), as a block settles after an
    // overshoot.
    TemperatureProfile &settle(double celsius, double seconds, double tau);
    // The last `segments` ramps and plateaus play `times` times in all.
    TemperatureProfile &repeatLast(int segments, int times);

    double at(double seconds) const;
    double operator()(double seconds) const { return at(seconds); }
    double duration() const;
    double endCelsius() const;

    // A typical run: 25 ℃ to 95 ℃ for 180 s, then 40 cycles of 95 ℃ 15 s,
    // 60 ℃ 30 s and 72 ℃ 30 s, 4 ℃/s up and 3 ℃/s down, then 72 ℃ for 300 s.
    static TemperatureProfile PcrRun();

private:
    struct Segment
    {
        double from;
        double to;
        double seconds;
        double tau = 0.0; // 0: linear from `from` to `to`
    };
    double m_start;
    QList<Segment> m_segments;
};
