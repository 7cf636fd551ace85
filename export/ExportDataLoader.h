#pragma once

#include "export/ExportData.h"
#include "export/ExportLoadStatus.h"

#include <QString>

// Loads what an export of the project in ExportData::Project needs from the
// database, in this order: the samples, the cycle programmes (with the checks
// of the heating/cooling programme), and the ramps when there are rate rows.
// Each stops at the first failure; the lists keep what was filled before it.
class ExportDataLoader
{
public:
    ExportDataLoader() = delete;

    // Uniformity and rate rows, each only when the project names that programme.
    static ExportLoadStatus loadCalibrationData(ExportData &data);
    // Uniformity and rate steps; basis decides the smallest rate step count.
    static ExportLoadStatus loadCyclicFiles(ExportData &data, const QString &basis);
    // Ramps from the rate rows and steps.
    static ExportLoadStatus detectRateSegments(ExportData &data);

    // The programme a project names: the stored programme of that name. The
    // two built-in programmes are renamed with the language, so when none has
    // the name, either language's name of a built-in programme finds the
    // built-in programme of that number.
    static bool findCyclicFile(const QString &name, Tool::Struct_CyclicFile &file);

    // The stored item names of the samples.
    static const QString UniformityModel;
    static const QString RateModel;
};
