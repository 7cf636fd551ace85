#pragma once

#include "tests/sims/TemperatureProfile.h"

#include <QString>
#include <QStringList>

// What the simulated collector's probes measure, by the names the simulator
// tool offers: "pcr" (a PCR run of 40 cycles), the four built-in programmes of
// CyclerProgramme ("jjf-uniformity", "jjf-rate", "gbt-uniformity",
// "gbt-rate"), and "jjf" and "gbt", which play their basis's uniformity
// programme in the first run, its rate programme in the second, and so on in
// turn. Every run plays its programme from the start.
class CollectorProfiles
{
public:
    CollectorProfiles() = delete;

    static QStringList names();
    // False, and `source` untouched, for an unknown name.
    static bool source(const QString &name, RunSource &source);
    // One line on what the runs of the profile play and how long each lasts.
    static QString description(const QString &name);
};
