#include "calibration/CalibrationSave.h"

#include <QDebug>
#include <QSqlDatabase>
#include <QSqlError>

namespace {
bool addSamples(const QString &name, const QString &model, const QList<Struct_CalibrationSample> &samples)
{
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
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction()) {
        qDebug() << "保存校准项目失败，无法开始事务:" << db.lastError().text();
        return false;
    }
    const bool written = Tool::addCalibration(project)
        && addSamples(project.CalibrationName, QStringLiteral("均匀度校准"), uniformity)
        && addSamples(project.CalibrationName, QStringLiteral("升降温速率校准"), rate)
        && Tool::modifyPCRDeviceCalibrationDate(project.PCRSerialNumber, project.Time);
    if (written && db.commit())
        return true;
    qDebug() << "保存校准项目失败:" << project.CalibrationName << db.lastError().text();
    db.rollback();
    return false;
}
