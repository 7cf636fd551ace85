#include "instruments/ble/QtBleRadio.h"

#include "instruments/ble/QtBleDevice.h"
#include "instruments/ble/SignalWait.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QMutexLocker>

#include <exception>

bool QtBleRadio::hasDefaultAdapter()
{
    // Asks BlueZ over the system bus; without a bus or a daemon the list is empty.
    return !QBluetoothLocalDevice::allDevices().isEmpty();
}

bool QtBleRadio::supportsLowEnergy()
{
    // Qt 5 has no low-energy flag for an adapter; BlueZ 5 drives LE on every
    // adapter it offers (all current controllers are dual mode).
    return hasDefaultAdapter();
}

bool QtBleRadio::isRadioOn()
{
    if (!hasDefaultAdapter())
        throw BleError(QStringLiteral("no Bluetooth adapter"));
    QBluetoothLocalDevice adapter;
    if (!adapter.isValid())
        throw BleError(QStringLiteral("the Bluetooth adapter cannot be reached"));
    return adapter.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
}

// BlueZ scans actively and Qt 5 reports neither the advertisement type nor
// whether a device is connectable: every LE device found counts as a
// connectable undirected advertisement.
void QtBleRadio::scan(int milliseconds, AdvertisementHandler handler)
{
    if (milliseconds <= 0 || !hasDefaultAdapter())
        return;

    QBluetoothDeviceDiscoveryAgent agent;
    agent.setLowEnergyDiscoveryTimeout(milliseconds);
    // Our own limit as well, in case the agent never reports its end.
    SignalWait wait(milliseconds + 2000);
    wait.wakeOn(&agent, &QBluetoothDeviceDiscoveryAgent::finished);
    wait.wakeOn(&agent, &QBluetoothDeviceDiscoveryAgent::canceled);
    wait.wakeOn(&agent, QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(
                            &QBluetoothDeviceDiscoveryAgent::error));

    std::exception_ptr failure;
    const auto report = [this, &handler, &failure, &wait](const QBluetoothDeviceInfo &info) {
        if (failure || !(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
            return;
        const QString address = info.address().toString();
        {
            QMutexLocker lock(&m_mutex);
            m_seen.insert(address, info);
        }
        if (!handler)
            return;
        BleAdvertisement advertisement;
        advertisement.connectableUndirected = true;
        advertisement.address = address;
        // The handler runs inside a Qt signal: carry its exception past the loop.
        try {
            handler(advertisement);
        } catch (...) {
            failure = std::current_exception();
            wait.wake();
        }
    };
    QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, &agent, report);
    QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, &agent,
                     [report](const QBluetoothDeviceInfo &info) { report(info); });

    agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    while (!failure && agent.isActive() && wait.wait()) {
    }
    if (agent.isActive())
        agent.stop();
    if (failure)
        std::rethrow_exception(failure);
}

std::shared_ptr<BleDevice> QtBleRadio::deviceFromAddress(const QString &address)
{
    return deviceFor(address);
}

// On BlueZ the identifier is the address text.
std::shared_ptr<BleDevice> QtBleRadio::deviceFromId(const QString &id)
{
    return deviceFor(id);
}

std::shared_ptr<BleDevice> QtBleRadio::deviceFor(const QString &addressText)
{
    const QBluetoothAddress address(addressText.trimmed());
    if (address.isNull())
        return nullptr;
    QBluetoothDeviceInfo info;
    {
        QMutexLocker lock(&m_mutex);
        info = m_seen.value(address.toString());
    }
    if (!info.isValid()) {
        // Not seen by a scan of this process: no name, but still openable when
        // BlueZ knows the device.
        if (!hasDefaultAdapter())
            return nullptr;
        info = QBluetoothDeviceInfo(address, QString(), 0);
        info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    }
    return std::make_shared<QtBleDevice>(info);
}
