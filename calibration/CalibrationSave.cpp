/*
 * Writes a calibration project under one savepoint: first the project row, then one row per
 * uniformity sample, then one per rate sample, then the device's calibration date. row turns a
 * sample into a stored row by joining its values with commas and tagging it with the project name
 * and the item's model text. A failed write or a failed release rolls everything back.
 */
#include "calibration/CalibrationSave.h"

#include "data/Savepoint.h"

#include <QDebug>

namespace {
bool addSamples(const QString &name, const QString &model, const QList<Struct_CalibrationSample> &samples)
{
    // Stops at the first row that fails; rows already added are undone by the rollback in save.
    for (const Struct_CalibrationSample &sample : samples) {
        if (!Tool::addCalibrationData(CalibrationSave::row(name, model, sample)))
            return false;
    }
    return true;
}
} // namespace

Tool::Struct_CalibrationData CalibrationSave::row(const QString &projectName, const QString &model,
                                                  const Struct_CalibrationSample &sample)
{
    Tool::Struct_CalibrationData data;
    data.Name = projectName;
    data.Model = model;
    data.Time = sample.Time;
    data.Values = sample.Values.join(QLatin1Char(','));
    return data;
}

bool CalibrationSave::save(const Tool::Struct_Calibration &project, const QList<Struct_CalibrationSample> &uniformity,
                           const QList<Struct_CalibrationSample> &rate)
{
    // Nests in a transaction the caller may have open; starts one otherwise.
    Savepoint savepoint(QStringLiteral("CalibrationSave"));
    // The && chain stops at the first false step, so nothing after a failure runs. A savepoint
    // that did not open writes nothing and goes straight to rollback.
    const bool written = savepoint.isOpen() && Tool::addCalibration(project)
        && addSamples(project.CalibrationName, QStringLiteral("均匀度校准"), uniformity)
        && addSamples(project.CalibrationName, QStringLiteral("升降温速率校准"), rate)
        && Tool::modifyPCRDeviceCalibrationDate(project.PCRSerialNumber, project.Time);
    if (written && savepoint.release())
        return true;
    qDebug() << "保存校准项目失败:" << project.CalibrationName;
    savepoint.rollback();
    return false;
}
