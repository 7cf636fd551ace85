#pragma once

#include "instruments/ble/BleRadio.h"

#include <QBluetoothDeviceInfo>
#include <QHash>
#include <QMutex>
#include <QString>

// The system's radio: Qt Bluetooth on BlueZ. Every call runs a local event
// loop on the calling thread until its operation has finished; the Qt objects
// of a device (controller, services) live on the thread that called
// services(), and its characteristics are used from that thread. The radio
// itself owns no Qt object, so it may outlive the application object.
//
// On BlueZ a device's identifier is its address text ("00:11:22:33:44:55").
class QtBleRadio : public BleRadio
{
public:
    QtBleRadio() = default;
    QtBleRadio(const QtBleRadio &) = delete;
    QtBleRadio &operator=(const QtBleRadio &) = delete;

    bool hasDefaultAdapter() override;
    bool supportsLowEnergy() override;
    bool isRadioOn() override;
    void scan(int milliseconds, AdvertisementHandler handler) override;
    std::shared_ptr<BleDevice> deviceFromAddress(const QString &address) override;
    std::shared_ptr<BleDevice> deviceFromId(const QString &id) override;

    // Time allowed for a connection and again for the service discovery.
    static constexpr int ConnectTimeoutMs = 10000;
    // Time allowed for a service's characteristics and descriptors.
    static constexpr int DetailsTimeoutMs = 10000;
    // Time a connection may scan for a device that BlueZ no longer knows.
    static constexpr int RediscoverTimeoutMs = 5000;
    // Time a close waits for the link to go down.
    static constexpr int DisconnectTimeoutMs = 3000;

private:
    std::shared_ptr<BleDevice> deviceFor(const QString &addressText);

    QMutex m_mutex;
    // Devices seen by the scans of this process, by address text.
    QHash<QString, QBluetoothDeviceInfo> m_seen;
};
