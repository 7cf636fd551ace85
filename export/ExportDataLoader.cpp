/*
 * Fetches an export's samples and cycle programmes with the Tool database queries and passes them
 * to ExportLoading for conversion and checks. loadRows and loadSteps do the work for one
 * programme. The public functions clear the lists they fill before loading, so after a failure
 * those lists are empty or partly filled, never holding data from an earlier run.
 */
#include "export/ExportDataLoader.h"

#include "data/BuiltInProgrammes.h"
#include "data/CalibrationBasis.h"
#include "export/ExportLoading.h"

namespace {

// Samples are matched by project name and item name. An empty result counts as no data, including
// the case where every sample had the wrong probe count.
bool loadRows(const Tool::Struct_Calibration &project, const QString &model, QList<Struct_DataRow> &rows)
{
    QList<Tool::Struct_CalibrationData> samples;
    Tool::queryCalibrationData(samples, QStringLiteral("select * from CalibrationData where Name = ? AND Model = ?"),
                               {project.CalibrationName, model});
    rows = ExportLoading::rowsFromSamples(samples, project.ChannelCount.toInt());
    return !rows.isEmpty();
}

ExportLoadStatus loadSteps(const QString &name, QList<Struct_CycleStep> &steps)
{
    Tool::Struct_CyclicFile file;
    if (!ExportDataLoader::findCyclicFile(name, file))
        return ExportLoadStatus::failure(ExportLoadStatus::NoProgramme);
    return ExportLoading::stepsFromProgramme(file, steps);
}

} // namespace

const QString ExportDataLoader::UniformityModel = QStringLiteral("均匀度校准");
const QString ExportDataLoader::RateModel = QStringLiteral("升降温速率校准");

bool ExportDataLoader::findCyclicFile(const QString &name, Tool::Struct_CyclicFile &file)
{
    // A stored programme of that very name comes first: a user's programme may
    // carry a name the built-in ones have in the other language.
    QList<Tool::Struct_CyclicFile> list;
    Tool::queryCyclicFile(list, QStringLiteral("select * from CyclicFile where Name = ?"), {name});
    // An empty number means the name is not a built-in programme, so there is nothing to fall back
    // on.
    const QString builtIn = BuiltInProgrammes::numberOf(name);
    if (list.isEmpty() && !builtIn.isEmpty())
        Tool::getCyclicFile(list, builtIn);
    // Of two programmes of one name the first listed (lowest number) counts.
    if (list.isEmpty())
        return false;
    file = list.first();
    return true;
}

ExportLoadStatus ExportDataLoader::loadCalibrationData(ExportData &data)
{
    data.UniformityRows.clear();
    data.RateRows.clear();
    // A project that names no uniformity programme loads no uniformity rows and does not fail.
    if (!data.Project.UniformityFile.isEmpty() && !loadRows(data.Project, UniformityModel, data.UniformityRows))
        return ExportLoadStatus::failure(ExportLoadStatus::NoUniformityData);
    if (!data.Project.RateFile.isEmpty() && !loadRows(data.Project, RateModel, data.RateRows))
        return ExportLoadStatus::failure(ExportLoadStatus::NoRateData);
    return ExportLoadStatus::ok();
}

ExportLoadStatus ExportDataLoader::loadCyclicFiles(ExportData &data, const QString &basis)
{
    data.UniformitySteps.clear();
    data.RateSteps.clear();
    if (!data.Project.UniformityFile.isEmpty()) {
        const ExportLoadStatus status = loadSteps(data.Project.UniformityFile, data.UniformitySteps);
        if (!status.isOk())
            return status;
    }
    if (!data.Project.RateFile.isEmpty()) {
        const ExportLoadStatus status = loadSteps(data.Project.RateFile, data.RateSteps);
        if (!status.isOk())
            return status;
        // The rate programme checks run only after both programmes have loaded, and their status
        // becomes the result.
        return ExportLoading::checkRateProgramme(data.RateSteps, CalibrationBasis::isGbt(basis));
    }
    return ExportLoadStatus::ok();
}

ExportLoadStatus ExportDataLoader::detectRateSegments(ExportData &data)
{
    return ExportLoading::detectRamps(data.RateRows, data.RateSteps, data.channelCount(), data.Ramps);
}
