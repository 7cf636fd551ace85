#include "export/ProjectStore.h"

#include "data/Savepoint.h"

#include <QSqlQuery>
#include <QVariant>
#include <QtDebug>

namespace {

bool exec(QSqlQuery &query, const QString &statement, const QVariantList &values = {})
{
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

int count(const QString &statement, const QString &name)
{
    QSqlQuery query;
    if (!exec(query, statement, {name}) || !query.next())
        return -1;
    return query.value(0).toInt();
}

} // namespace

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
    const int projects = count(QStringLiteral("select count(*) from Calibration where CalibrationName = ?"), name);
    const int samples = count(QStringLiteral("select count(*) from CalibrationData where Name = ?"), name);
    // A failure leaves the savepoint open, and it rolls back as it goes.
    if (projects < 0 || samples < 0 || !Tool::deleteCalibration(name) || !Tool::deleteCalibrationData(name)
        || !savepoint.release()) {
        qDebug().noquote() << QStringLiteral("项目删除失败：") << name;
        return -1;
    }
    return projects + samples;
}
