/*
 * Wraps one Qt low-energy characteristic as a BleCharacteristic. The service's change signal is
 * filtered by this characteristic's handle and fanned out to a shared handler table. enableNotify
 * and write only start operations, on the service's own thread and only once its details are
 * discovered. They count as failed only when Qt emits the service error signal during the call.
 */
#include "instruments/ble/QtBleCharacteristic.h"

#include <QBluetoothUuid>
#include <QLowEnergyDescriptor>
#include <QObject>
#include <QThread>

#include <utility>

// The error-signal overload of QLowEnergyService, picked out for connect.
static const auto serviceError = QOverload<QLowEnergyService::ServiceError>::of(&QLowEnergyService::error);

// Defined ahead of its callers below.
template<typename Operation>
bool QtBleCharacteristic::startWithoutError(QLowEnergyService *service, Operation operation)
{
    // The watch exists only around operation(), so only an error emitted inside that call sets
    // refused. The service comes from usableService, on this thread, so the connection is direct.
    bool refused = false;
    const QMetaObject::Connection watch =
        QObject::connect(service, serviceError, service, [&refused] { refused = true; });
    operation();
    QObject::disconnect(watch);
    return !refused;
}

QtBleCharacteristic::QtBleCharacteristic(QLowEnergyService *service,
                                         const QLowEnergyCharacteristic &characteristic)
    : m_service(service),
      m_characteristic(characteristic),
      m_uuid(characteristic.uuid()),
      m_properties(quint32(characteristic.properties())),
      m_handlers(std::make_shared<ValueHandlers>())
{
    const QLowEnergyHandle handle = characteristic.handle();
    // The lambda holds the table by shared_ptr, not this. Comparing handles rather than UUIDs
    // tells apart characteristics that share a UUID.
    m_connection = QObject::connect(
        service, &QLowEnergyService::characteristicChanged, service,
        [handlers = m_handlers, handle](const QLowEnergyCharacteristic &changed,
                                        const QByteArray &value) {
            if (changed.handle() == handle)
                handlers->callAll(value);
        });
}

QtBleCharacteristic::~QtBleCharacteristic()
{
    // Disconnecting stops new deliveries; clearing empties the table for any later callAll that
    // copies it.
    QObject::disconnect(m_connection);
    m_handlers->clear();
}

bool QtBleCharacteristic::enableNotify()
{
    QLowEnergyService *service = usableService();
    if (!service)
        return false;
    const QLowEnergyDescriptor configuration = m_characteristic.descriptor(
        QBluetoothUuid(QBluetoothUuid::ClientCharacteristicConfiguration));
    if (!configuration.isValid())
        return false;
    return startWithoutError(service, [&] {
        // 0x0001 in little-endian order is the client configuration value that turns notifications
        // on.
        service->writeDescriptor(configuration, QByteArray::fromHex("0100"));
    });
}

BleCharacteristic::WriteStatus QtBleCharacteristic::write(const QByteArray &value)
{
    QLowEnergyService *service = usableService();
    if (!service || !m_characteristic.isValid())
        return WriteStatus::Error;
    // With the Write property the write asks for a response; otherwise it is sent without one,
    // whatever the other property bits say.
    const QLowEnergyService::WriteMode mode = (m_properties & Write)
                                                  ? QLowEnergyService::WriteWithResponse
                                                  : QLowEnergyService::WriteWithoutResponse;
    const bool started = startWithoutError(service, [&] {
        service->writeCharacteristic(m_characteristic, value, mode);
    });
    // Started only means Qt took the write; its completion is not waited for.
    return started ? WriteStatus::Started : WriteStatus::Error;
}

bool QtBleCharacteristic::onOwnThread(const QObject *object)
{
    return object->thread() == QThread::currentThread();
}

QLowEnergyService *QtBleCharacteristic::usableService() const
{
    // The QPointer reads null once Qt has deleted the service, as happens when its controller is
    // deleted.
    QLowEnergyService *service = m_service.data();
    if (!service || !onOwnThread(service)
        || service->state() != QLowEnergyService::ServiceDiscovered)
        return nullptr;
    return service;
}
