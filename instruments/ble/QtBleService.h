/*
 * Wraps one Qt low-energy service through a guarded pointer, so a service that Qt has deleted is
 * reported as closed instead of dangling.
 */
#pragma once

#include "instruments/ble/BleRadio.h"

#include <QLowEnergyService>
#include <QPointer>

class QtBleService : public BleService
{
public:
    explicit QtBleService(QLowEnergyService *service);

    QUuid uuid() const override { return m_uuid; }

    QList<std::shared_ptr<BleCharacteristic>> characteristics() override;

private:
    static bool onOwnThread(const QObject *object);

    QPointer<QLowEnergyService> m_service;
    QUuid m_uuid;
};
