/*
 * Keeps the name of the last opened Bluetooth device and each device's identifier in "BLE.ini",
 * reading and writing through a settings object opened anew for every call. Identifiers are stored
 * under a key built from the device name by IdentifierKey.
 */
#include "instruments/links/BleDeviceFile.h"

#include <QSettings>
#include <QUrl>

#include <memory>

namespace {

const QString FileName = QStringLiteral("BLE.ini");
const QString LastNameKey = QStringLiteral("/Config/Name");

// Each call opens the file again, and the settings object writes its changes when it is destroyed.
// So a setter's value reaches the file as soon as the setter returns.
std::unique_ptr<QSettings> file()
{
    auto settings = std::make_unique<QSettings>(FileName, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

} // namespace

// For example, "T1" gives "/T1/ID", while "A/B" gives "/%/A%2FB/ID". A name without a slash always
// gives a two-level key, so it can never reach the three-level form.
QString BleDeviceFile::IdentifierKey(const QString &name)
{
    if (!name.contains(QLatin1Char('/')))
        return QStringLiteral("/") + name + QStringLiteral("/ID");
    // Three levels, where a name without a slash gives two; percent-encoding
    // leaves no slash in the middle part.
    return QStringLiteral("/%/") + QString::fromLatin1(QUrl::toPercentEncoding(name)) + QStringLiteral("/ID");
}

QString BleDeviceFile::LastName()
{
    return file()->value(LastNameKey).toString();
}

void BleDeviceFile::SetLastName(const QString &name)
{
    file()->setValue(LastNameKey, name);
}

QString BleDeviceFile::Identifier(const QString &name)
{
    return file()->value(IdentifierKey(name)).toString();
}

void BleDeviceFile::SetIdentifier(const QString &name, const QString &identifier)
{
    file()->setValue(IdentifierKey(name), identifier);
}
