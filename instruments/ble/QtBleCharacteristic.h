#pragma once

#include "instruments/ble/BleRadio.h"
#include "instruments/ble/HandlerTable.h"

#include <QLowEnergyCharacteristic>
#include <QLowEnergyService>
#include <QMetaObject>
#include <QPointer>

#include <memory>

class QtBleCharacteristic : public BleCharacteristic
{
public:
    QtBleCharacteristic(QLowEnergyService *service, const QLowEnergyCharacteristic &characteristic);
    ~QtBleCharacteristic() override;

    QUuid uuid() const override { return m_uuid; }
    // Qt's property flags are the GATT property bits.
    quint32 properties() const override { return m_properties; }

    bool enableNotify() override;

    int addValueChangedHandler(ValueHandler handler) override
    {
        return m_handlers->add(std::move(handler));
    }

    void removeValueChangedHandler(int token) override { m_handlers->remove(token); }

    WriteStatus write(const QByteArray &value) override;

private:
    using ValueHandlers = HandlerTable<BleCharacteristic::ValueHandler>;

    static bool onOwnThread(const QObject *object);

    // The service when it can take an operation from this thread now.
    QLowEnergyService *usableService() const;

    // Qt reports a refused operation at once through the error signal; a
    // failure on the air comes later and is not waited for.
    template<typename Operation>
    static bool startWithoutError(QLowEnergyService *service, Operation operation);

    QPointer<QLowEnergyService> m_service;
    QLowEnergyCharacteristic m_characteristic;
    QUuid m_uuid;
    quint32 m_properties;
    std::shared_ptr<ValueHandlers> m_handlers;
    QMetaObject::Connection m_connection;
};
