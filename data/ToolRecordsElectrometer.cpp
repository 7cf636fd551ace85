// The temperature instruments: Electrometer.
#include "data/Tool.h"
#include "data/ToolStatements.h"

using namespace ToolStatements;

bool Tool::addElectrometer(Struct_Electrometer electrometer)
{
    // The record's values are bound in RecordCodec's order to a positional insert. That order must
    // match the table's column order.
    const QVariantList values = RecordCodec::values(electrometer);
    return write(QStringLiteral("添加测温仪设备信息："),
                 insertStatement(QStringLiteral("Electrometer"), values.size()), values);
}

// Overwrites every listed field of the row whose Number matches. Number is only the key, so an
// instrument's number cannot change here. A number that matches no row still returns true.
bool Tool::ModifyElectrometer(Struct_Electrometer electrometer)
{
    const Struct_Electrometer &e = electrometer;
    return write(QStringLiteral("修改测温仪设备信息："),
                 QStringLiteral("UPDATE Electrometer SET DeviceName = ?, DeviceModel = ?, Manufacturer = ?, "
                                "SerialNumber = ?, CalibrationState = ?, CertificateNumber = ?, "
                                "CalibrationCycle = ?, Uncertain = ?, SignalMode = ?, IP_COM = ?, "
                                "Port_BaudRate = ? WHERE Number = ?"),
                 {e.DeviceName, e.DeviceModel, e.Manufacturer, e.SerialNumber, e.CalibrationState,
                  e.CertificateNumber, e.CalibrationCycle, e.Uncertain, e.SignalMode, e.IP_COM, e.Port_BaudRate,
                  e.Number});
}

// Removes every row with this number.
bool Tool::deleteElectrometer(QString number)
{
    return write(QStringLiteral("删除测温仪设备信息："), QStringLiteral("delete from Electrometer where Number = ?"),
                 {number});
}

bool Tool::getElectrometer(QList<Struct_Electrometer> &list, QString number)
{
    // An empty number returns every instrument, unsorted.
    return readByKey(list, QStringLiteral("Electrometer"), QStringLiteral("Number"), number);
}
