/*
 * Lists a Bluetooth LE service's characteristics, first driving Qt's detail discovery of the
 * service to completion on a blocking local event loop. The service is held through a guarded
 * pointer, so each step re-checks that Qt has not deleted it, and every use must come from the
 * thread that owns the Qt service object.
 */
#include "instruments/ble/QtBleService.h"

#include "instruments/ble/QtBleCharacteristic.h"
#include "instruments/ble/QtBleRadio.h"
#include "instruments/ble/SignalWait.h"

#include <QLowEnergyCharacteristic>
#include <QThread>

QtBleService::QtBleService(QLowEnergyService *service)
    : m_service(service), m_uuid(service->serviceUuid())
{
}

QList<std::shared_ptr<BleCharacteristic>> QtBleService::characteristics()
{
    QLowEnergyService *service = m_service.data();
    if (!service)
        throw BleError(QStringLiteral("Bluetooth LE service %1 is closed").arg(m_uuid.toString()));
    if (!onOwnThread(service))
        throw BleError(QStringLiteral("Bluetooth LE service %1 used from another thread")
                           .arg(m_uuid.toString()));

    // One timer covers the whole discovery, not each wake-up, and the signal is hooked before
    // discoverDetails so that a state change it causes at once is still seen.
    SignalWait wait(QtBleRadio::DetailsTimeoutMs);
    wait.wakeOn(service, &QLowEnergyService::stateChanged);
    bool started = false;
    for (;;) {
        if (!m_service)
            throw BleError(QStringLiteral("Bluetooth LE service %1 was closed").arg(m_uuid.toString()));
        const QLowEnergyService::ServiceState state = service->state();
        if (state == QLowEnergyService::ServiceDiscovered)
            break;
        if (state == QLowEnergyService::InvalidService
            || (state == QLowEnergyService::DiscoveryRequired && started))
            throw BleError(QStringLiteral("Bluetooth LE service %1: discovery failed (error %2)")
                               .arg(m_uuid.toString())
                               .arg(int(service->error())));
        // Discovery is started only once; the state is then re-read before any wait, since it may
        // already have changed.
        if (state == QLowEnergyService::DiscoveryRequired) {
            started = true;
            service->discoverDetails();
            continue;
        }
        // A closed service is reported at the top of the loop instead of as a timeout.
        if (!wait.wait() && m_service && service->state() != QLowEnergyService::ServiceDiscovered)
            throw BleError(QStringLiteral("Bluetooth LE service %1: discovery timed out")
                               .arg(m_uuid.toString()));
    }

    QList<std::shared_ptr<BleCharacteristic>> list;
    const QList<QLowEnergyCharacteristic> characteristics = service->characteristics();
    for (const QLowEnergyCharacteristic &characteristic : characteristics)
        list << std::make_shared<QtBleCharacteristic>(service, characteristic);
    return list;
}

bool QtBleService::onOwnThread(const QObject *object)
{
    return object->thread() == QThread::currentThread();
}
