// The calibration projects and their samples: Calibration and CalibrationData.
#include "data/Tool.h"
#include "data/ToolStatements.h"

#include <QSqlDatabase>
#include <QSqlDriver>

#include <algorithm>
#include <memory>

using namespace ToolStatements;

namespace {

const QString SampleInsert = QStringLiteral("insert into CalibrationData values (?,?,?,?)");

// A project's samples are stored one call each, often 100,000 in a row, so the
// sample insert is prepared once per connection and reused. Closing the
// connection finalizes the statement and removing it deletes the driver: a
// statement of another driver is dropped, and a failed run is tried once more
// on a freshly prepared one.
bool insertSample(const QVariantList &values)
{
    static std::unique_ptr<QSqlQuery> cached;
    const QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    if (!db.isOpen()) {
        cached.reset();
        return writeUnlogged(SampleInsert, values);
    }
    const auto run = [&values](QSqlQuery &query) {
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, bindable(values.at(i)));
        return query.exec();
    };
    if (cached && cached->driver() == db.driver() && run(*cached))
        return true;
    cached.reset(new QSqlQuery(db));
    if (cached->prepare(SampleInsert) && run(*cached))
        return true;
    logWriteFailure(SampleInsert, values, cached->lastError());
    cached.reset();
    return false;
}

// Sorts are stable: equal keys keep the database's order.
void sortRows(QList<Tool::Struct_Calibration> &list)
{
    // Newest first; the time texts "yyyy-MM-dd hh:mm:ss" compare as texts.
    std::stable_sort(list.begin(), list.end(),
                     [](const Tool::Struct_Calibration &a, const Tool::Struct_Calibration &b) {
                         return b.Time < a.Time;
                     });
}

void sortRows(QList<Tool::Struct_CalibrationData> &list)
{
    // Oldest first. Samples are usually stored in time order already.
    const auto earlier = [](const Tool::Struct_CalibrationData &a, const Tool::Struct_CalibrationData &b) {
        return a.Time < b.Time;
    };
    if (!std::is_sorted(list.begin(), list.end(), earlier))
        std::stable_sort(list.begin(), list.end(), earlier);
}

} // namespace

// ---- Calibration ----

bool Tool::addCalibration(Struct_Calibration calibration)
{
    const QVariantList values = RecordCodec::values(calibration);
    return write(QStringLiteral("添加校准信息："), insertStatement(QStringLiteral("Calibration"), values.size()),
                 values);
}

bool Tool::deleteCalibration(QString name)
{
    return write(QStringLiteral("删除校准信息："),
                 QStringLiteral("delete from Calibration where CalibrationName = ?"), {name});
}

bool Tool::getCalibration(QList<Struct_Calibration> &list, QString name)
{
    if (!readByKey(list, QStringLiteral("Calibration"), QStringLiteral("CalibrationName"), name))
        return false;
    sortRows(list);
    return true;
}

bool Tool::queryCalibration(QList<Struct_Calibration> &list, QString statement, QVariantList values)
{
    if (!readQuery(list, statement, values))
        return false;
    sortRows(list);
    return true;
}

// ---- CalibrationData ----

bool Tool::addCalibrationData(Struct_CalibrationData data)
{
    return insertSample(RecordCodec::values(data));
}

bool Tool::deleteCalibrationData(QString name)
{
    return write(QStringLiteral("删除校准数据："), QStringLiteral("delete from CalibrationData where Name = ?"),
                 {name});
}

bool Tool::getCalibrationData(QList<Struct_CalibrationData> &list, QString name)
{
    if (!readByKey(list, QStringLiteral("CalibrationData"), QStringLiteral("Name"), name))
        return false;
    sortRows(list);
    return true;
}

bool Tool::queryCalibrationData(QList<Struct_CalibrationData> &list, QString statement, QVariantList values)
{
    if (!readQuery(list, statement, values))
        return false;
    sortRows(list);
    return true;
}
