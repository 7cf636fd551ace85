/*
 * Lists each record's text fields by address in column order, so one template both binds a record
 * as values and fills it from a row: entry i of texts() is column i. For an account the 25 rights
 * follow the texts, in rights() order, which rightColumns() names; other records take the empty
 * template overloads and have no rights.
 */
#include "data/RecordCodec.h"

#include <QSqlQuery>
#include <QVariant>

// This order is the contract: fromQuery puts column i into entry i and values binds entry i as the
// i-th value, so reordering here shifts every column.
QVector<QString *> RecordCodec::texts(Tool::Struct_UesrManagement &r)
{
    return {&r.Name, &r.Password, &r.Rights, &r.State, &r.CreatedTime,
            &r.ExpirationDate, &r.ErrorsNumber, &r.Problem, &r.Answer, &r.Remarks};
}

// Ten texts come first, so in a row the rights run from column 10 (SQLBackups) to column 34
// (Format).
QVector<bool *> RecordCodec::rights(Tool::Struct_UesrManagement &r)
{
    return {&r.SQLBackups, &r.CompanyName, &r.SystemSet, &r.PCRDeviceAdd, &r.PCRDeviceModify,
            &r.PCRDeviceDelete, &r.ElectrometerAdd, &r.ElectrometerModify, &r.ElectrometerDelete,
            &r.ElectrometerScan, &r.StandardizerAdd, &r.StandardizerDelete, &r.CyclicFileAdd,
            &r.CyclicFileDelete, &r.LayoutAdd, &r.LayoutDelete, &r.CalibrationStartUp,
            &r.DeleteData, &r.CalibrationReport, &r.OriginalRecord, &r.Custom, &r.AdminAdd,
            &r.AdminDelete, &r.LogDownload, &r.Format};
}

// Same order as rights(), with no link between them in code, so the two lists must change
// together.
const QStringList &RecordCodec::rightColumns()
{
    static const QStringList columns = {
        QStringLiteral("SQLBackups"), QStringLiteral("CompanyName"), QStringLiteral("SystemSet"),
        QStringLiteral("PCRDeviceAdd"), QStringLiteral("PCRDeviceModify"), QStringLiteral("PCRDeviceDelete"),
        QStringLiteral("ElectrometerAdd"), QStringLiteral("ElectrometerModify"),
        QStringLiteral("ElectrometerDelete"), QStringLiteral("ElectrometerScan"),
        QStringLiteral("StandardizerAdd"), QStringLiteral("StandardizerDelete"),
        QStringLiteral("CyclicFileAdd"), QStringLiteral("CyclicFileDelete"), QStringLiteral("LayoutAdd"),
        QStringLiteral("LayoutDelete"), QStringLiteral("CalibrationStartUp"), QStringLiteral("DeleteData"),
        QStringLiteral("CalibrationReport"), QStringLiteral("OriginalRecord"), QStringLiteral("Custom"),
        QStringLiteral("AdminAdd"), QStringLiteral("AdminDelete"), QStringLiteral("LogDownload"),
        QStringLiteral("Format")};
    return columns;
}

QVector<QString *> RecordCodec::texts(Tool::Struct_PCRDevice &r)
{
    return {&r.Number, &r.DeviceName, &r.DeviceModel, &r.SerialNumber, &r.Manufacturer,
            &r.CalibrationMode, &r.CalibrationDate, &r.CalibrationCycle, &r.CertificateNumber, &r.Remarks};
}

QVector<QString *> RecordCodec::texts(Tool::Struct_Electrometer &r)
{
    return {&r.Number, &r.DeviceName, &r.DeviceModel, &r.Manufacturer, &r.SerialNumber,
            &r.CalibrationState, &r.CertificateNumber, &r.CalibrationCycle, &r.Uncertain,
            &r.SignalMode, &r.IP_COM, &r.Port_BaudRate};
}

QVector<QString *> RecordCodec::texts(Tool::Struct_Standardizer &r)
{
    return {&r.Number, &r.Name, &r.ChannelCount, &r.Time, &r.ChannelNames, &r.ChannelNumbers,
            &r.Sensors, &r.Conversions, &r.Spare, &r.Scales, &r.Offsets, &r.B0_R0, &r.B1, &r.B2, &r.B3};
}

QVector<QString *> RecordCodec::texts(Tool::Struct_CyclicFile &r)
{
    return {&r.Number, &r.Name, &r.StepCount, &r.Time, &r.StepNumbers, &r.Temperatures, &r.Durations};
}

QVector<QString *> RecordCodec::texts(Tool::Struct_Layout &r)
{
    return {&r.Name, &r.Count, &r.Points, &r.Image};
}

QVector<QString *> RecordCodec::texts(Tool::Struct_Calibration &r)
{
    return {&r.CalibrationName, &r.Company, &r.ProjectRemarks, &r.Time, &r.Interval,
            &r.AmbientTemperature, &r.AmbientHumidity, &r.AmbientPressure, &r.Calibrated, &r.Checked,
            &r.PCRDeviceName, &r.PCRDeviceModel, &r.PCRSerialNumber, &r.PCRManufacturer,
            &r.PCRCertificateNumber, &r.ElectrometerName, &r.StandardizerName, &r.ChannelCount,
            &r.ChannelNumbers, &r.StandardizerSpare, &r.UniformityFile, &r.RateFile, &r.LinearData,
            &r.LayoutName, &r.LayoutPoints};
}

QVector<QString *> RecordCodec::texts(Tool::Struct_CalibrationData &r)
{
    return {&r.Name, &r.Model, &r.Time, &r.Values};
}

QVector<QString *> RecordCodec::texts(Tool::Struct_AuditLog &r)
{
    return {&r.Time, &r.Operator, &r.Type, &r.Details};
}

QVariant RecordCodec::text(const QString &value)
{
    // A null QString would be bound as SQL NULL; the tables hold empty texts.
    return QVariant(value.isNull() ? QStringLiteral("") : value);
}

// For count 3 the loop gives "?,?,?"; for 0 or less it returns an empty text.
QString RecordCodec::placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

// A NULL column is turned into a null QString here, not left to how toString treats a null
// variant.
QString RecordCodec::columnText(const QSqlQuery &query, int column)
{
    const QVariant value = query.value(column);
    return value.isNull() ? QString() : value.toString();
}

// Appends one value per right after the texts, so an account's list holds 35 values: 10 texts,
// then 25 flags.
void RecordCodec::appendRights(Tool::Struct_UesrManagement &r, QVariantList &list)
{
    for (bool *flag : rights(r))
        list << (*flag ? 1 : 0);
}

// fromQuery passes the number of text columns, 10 for an account, so right i is column 10+i; any
// non-zero integer grants it, and NULL or non-numeric text reads as 0, not granted.
void RecordCodec::readRights(const QSqlQuery &query, Tool::Struct_UesrManagement &r, int firstColumn)
{
    const QVector<bool *> flags = rights(r);
    for (int i = 0; i < flags.size(); ++i)
        *flags[i] = query.value(firstColumn + i).toInt() != 0;
}
