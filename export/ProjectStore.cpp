#include "export/ProjectStore.h"

#include "data/Savepoint.h"

#include <QtDebug>


bool ProjectStore::search(const QString &text, QList<Tool::Struct_Calibration> &list)
{
    return Tool::queryCalibration(list,
                                  QStringLiteral("select * from Calibration WHERE CalibrationName like ? escape '\\'"),
                                  {QStringLiteral("%") + Tool::escapeLike(text) + QStringLiteral("%")});
}

int ProjectStore::remove(const QString &name)
{
    Savepoint savepoint(QStringLiteral("deleteProject"));
    if (!savepoint.isOpen())
        return -1;
    // The data layer reads every row for an empty key; no project has an empty name.
    if (name.isEmpty())
        return 0;
    QList<Tool::Struct_Calibration> projects;
    QList<Tool::Struct_CalibrationData> samples;
    // A failure leaves the savepoint open, and it rolls back as it goes.
    if (!Tool::getCalibration(projects, name) || !Tool::getCalibrationData(samples, name)
        || !Tool::deleteCalibration(name) || !Tool::deleteCalibrationData(name)
        || !savepoint.release()) {
        qDebug().noquote() << QStringLiteral("项目删除失败：") << name;
        return -1;
    }
    return projects.size() + samples.size();
}
