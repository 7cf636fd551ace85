#pragma once

#include <QString>

// The outcome of one step of loading an export: Ok, or why the export stops.
// The page shows message() and goes no further.
struct ExportLoadStatus
{
    enum Code {
        Ok,
        NoUniformityData,   // a uniformity programme is named, but no sample has the probe count
        NoRateData,         // the same for the rate programme
        NoProgramme,        // no cycle programme of the project's name
        BadProgramme,       // step, temperature and duration counts differ
        TooFewRateSteps,    // Value: the smallest step count the basis allows
        RateMustRise,       // Value: the position i whose step must lie above step i - 1
        RateMustFall,       // Value: the position i whose step must lie below step i - 1
        RateStepTooSmall,   // neighbouring rate set points less than 10 ℃ apart
        RampMismatch,       // fewer ramps in the rate rows than step pairs
    };

    Code code = Ok;
    int Value = 0;

    static ExportLoadStatus ok() { return {}; }
    static ExportLoadStatus failure(Code code, int value = 0) { return {code, value}; }

    bool isOk() const { return code == Ok; }
    // The translated text the user sees; empty for Ok.
    QString message() const;
};
