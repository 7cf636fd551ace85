#pragma once

#include "instruments/ble/BleRadio.h"
#include "instruments/ble/HandlerTable.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>
#include <QList>
#include <QLowEnergyController>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>

#include <memory>

class QtBleDevice : public BleDevice
{
public:
    explicit QtBleDevice(const QBluetoothDeviceInfo &info);
    ~QtBleDevice() override;

    QString name() const override { return m_info.name(); }
    QString id() const override { return m_info.address().toString(); }

    // Reports no status: a late "disconnected" of this link must not reach a
    // handler after the device was closed.
    void close() override;

    int addConnectionStatusHandler(StatusHandler handler) override
    {
        return m_status->add(std::move(handler));
    }

    void removeConnectionStatusHandler(int token) override { m_status->remove(token); }

    // BlueZ resolves the GATT database itself when it connects; a fresh
    // connection for each open is as close to an uncached query as Qt gets.
    QList<std::shared_ptr<BleService>> services() override;

private:
    using StatusHandlers = HandlerTable<BleDevice::StatusHandler>;

    static bool onOwnThread(const QObject *object);

    // On the controller's thread: takes the link down and deletes the controller
    // (and with it its service objects) once it is down or the time is up.
    static void retireOnOwnThread(QLowEnergyController *controller);

    // BlueZ forgets a device that is neither paired nor connected shortly after a
    // scan, and a connection then finds no such device. A short scan that stops
    // as soon as the device shows makes it known again.
    static bool rediscover(const QBluetoothAddress &address, int milliseconds);

    QLowEnergyController *controllerForThisThread();

    // Empty when the services are known, else what went wrong.
    static QString connectAndDiscover(QLowEnergyController *controller,
                                      const QPointer<QLowEnergyController> &alive,
                                      const QBluetoothAddress &address);

    // Detaches the status handlers and hands the controller over; nothing of
    // the old link reports after this.
    QLowEnergyController *takeController();

    static void retire(QLowEnergyController *controller, bool waitForDisconnect);

    const QBluetoothDeviceInfo m_info;
    const std::shared_ptr<StatusHandlers> m_status;
    QMutex m_mutex;
    QPointer<QLowEnergyController> m_controller;
    QList<QMetaObject::Connection> m_connections;
};
