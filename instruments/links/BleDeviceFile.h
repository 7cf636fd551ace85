#pragma once

#include <QString>

// "BLE.ini" in the working directory: the name of the device of the last
// Bluetooth open and the platform identifier of every device a scan found.
//
// QSettings folds slashes in keys, so "T1/" or "/T1" would share the key of
// "T1". A name with a slash is stored under a key of its own shape, which no
// name without one can reach; every other name keeps the key it has always
// had, so files written before still read.
namespace BleDeviceFile {
QString LastName();
void SetLastName(const QString &name);
QString Identifier(const QString &name);
void SetIdentifier(const QString &name, const QString &identifier);
QString IdentifierKey(const QString &name);
} // namespace BleDeviceFile
