// The PCR analysers under calibration: PCRDevice.
#include "data/Tool.h"
#include "data/ToolStatements.h"

using namespace ToolStatements;

bool Tool::addPCRDevice(Struct_PCRDevice device)
{
    // A new device has never been calibrated, whatever the record holds.
    device.CalibrationDate = QStringLiteral("");
    // The cleared date goes into the inserted values because device is a copy; the caller's record
    // keeps its date.
    const QVariantList values = RecordCodec::values(device);
    return write(QStringLiteral("添加PCR设备信息："), insertStatement(QStringLiteral("PCRDevice"), values.size()),
                 values);
}

// Unlike the add, the CalibrationDate here is written as given, so a modify can set or clear it.
// Number selects the row.
bool Tool::ModifyPCRDevice(Struct_PCRDevice device)
{
    return write(QStringLiteral("修改PCR设备信息："),
                 QStringLiteral("UPDATE PCRDevice SET DeviceName = ?, DeviceModel = ?, SerialNumber = ?, "
                                "Manufacturer = ?, CalibrationMode = ?, CalibrationDate = ?, CalibrationCycle = ?, "
                                "CertificateNumber = ?, Remarks = ? WHERE Number = ?"),
                 {device.DeviceName, device.DeviceModel, device.SerialNumber, device.Manufacturer,
                  device.CalibrationMode, device.CalibrationDate, device.CalibrationCycle,
                  device.CertificateNumber, device.Remarks, device.Number});
}

// Matches by SerialNumber, not Number, so every row sharing that serial number gets the new date.
bool Tool::modifyPCRDeviceCalibrationDate(QString serialNumber, QString date)
{
    return write(QStringLiteral("修改PCR设备信息："),
                 QStringLiteral("UPDATE PCRDevice SET CalibrationDate = ? WHERE SerialNumber = ?"),
                 {date, serialNumber});
}

bool Tool::deletePCRDevice(QString number)
{
    return write(QStringLiteral("删除PCR设备信息："), QStringLiteral("delete from PCRDevice where Number = ?"),
                 {number});
}

// An empty number returns every device.
bool Tool::getPCRDevice(QList<Struct_PCRDevice> &list, QString number)
{
    return readByKey(list, QStringLiteral("PCRDevice"), QStringLiteral("Number"), number);
}
