#include "QtBleRadio.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>
#include <QBluetoothUuid>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyDescriptor>
#include <QLowEnergyService>
#include <QMap>
#include <QMetaObject>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// Runs the calling thread's events until woken by one of the signals given to
// wakeOn, or until the time is up. The caller re-checks its condition after
// every wake-up, so a signal that came before the wait is never missed.
class SignalWait
{
public:
    explicit SignalWait(int milliseconds)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, &m_loop, &QEventLoop::quit);
        m_timer.start(milliseconds);
    }

    void restart(int milliseconds) { m_timer.start(milliseconds); }

    template<typename Sender, typename Signal>
    void wakeOn(const Sender *sender, Signal signal, bool *raised = nullptr)
    {
        QObject::connect(sender, signal, &m_loop, [this, raised] {
            if (raised)
                *raised = true;
            m_loop.quit();
        });
    }

    // False when the time was already up or ran out while waiting.
    bool wait()
    {
        if (!m_timer.isActive())
            return false;
        // No user input while a call blocks: a click must not start a second
        // scan or open inside this one.
        m_loop.exec(QEventLoop::ExcludeUserInputEvents);
        return m_timer.isActive();
    }

    void wake() { m_loop.quit(); }

private:
    QEventLoop m_loop;
    QTimer m_timer;
};

// Handlers by token. Removal may come from any thread while the handlers run
// on the thread of the Qt objects, so the table is copied before the calls.
template<typename Handler>
class HandlerTable
{
public:
    int add(Handler handler)
    {
        QMutexLocker lock(&m_mutex);
        const int token = m_nextToken++;
        m_handlers.insert(token, std::move(handler));
        return token;
    }

    void remove(int token)
    {
        QMutexLocker lock(&m_mutex);
        m_handlers.remove(token);
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_handlers.clear();
    }

    template<typename Argument>
    void callAll(const Argument &argument)
    {
        QList<Handler> handlers;
        {
            QMutexLocker lock(&m_mutex);
            handlers = m_handlers.values();
        }
        for (const Handler &handler : handlers) {
            if (!handler)
                continue;
            // Called from a Qt signal: nothing may be thrown through the event loop.
            try {
                handler(argument);
            } catch (const std::exception &error) {
                qWarning("Bluetooth LE handler failed: %s", error.what());
            } catch (...) {
                qWarning("Bluetooth LE handler failed");
            }
        }
    }

private:
    QMutex m_mutex;
    QMap<int, Handler> m_handlers;
    int m_nextToken = 1;
};

using StatusHandlers = HandlerTable<BleDevice::StatusHandler>;
using ValueHandlers = HandlerTable<BleCharacteristic::ValueHandler>;

const auto controllerError = QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error);
const auto serviceError = QOverload<QLowEnergyService::ServiceError>::of(&QLowEnergyService::error);

bool onOwnThread(const QObject *object)
{
    return object->thread() == QThread::currentThread();
}

// On the controller's thread: takes the link down and deletes the controller
// (and with it its service objects) once it is down or the time is up.
void retireOnOwnThread(QLowEnergyController *controller)
{
    if (controller->state() == QLowEnergyController::UnconnectedState) {
        controller->deleteLater();
        return;
    }
    QObject::connect(controller, &QLowEnergyController::stateChanged, controller,
                     [controller](QLowEnergyController::ControllerState state) {
                         if (state == QLowEnergyController::UnconnectedState)
                             controller->deleteLater();
                     });
    QTimer::singleShot(QtBleRadio::DisconnectTimeoutMs, controller, &QObject::deleteLater);
    if (controller->state() != QLowEnergyController::ClosingState)
        controller->disconnectFromDevice();
}

// BlueZ forgets a device that is neither paired nor connected shortly after a
// scan, and a connection then finds no such device. A short scan that stops
// as soon as the device shows makes it known again.
bool rediscover(const QBluetoothAddress &address, int milliseconds)
{
    QBluetoothDeviceDiscoveryAgent agent;
    agent.setLowEnergyDiscoveryTimeout(milliseconds);
    SignalWait wait(milliseconds + 2000);
    wait.wakeOn(&agent, &QBluetoothDeviceDiscoveryAgent::finished);
    wait.wakeOn(&agent, &QBluetoothDeviceDiscoveryAgent::canceled);
    wait.wakeOn(&agent, QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(
                            &QBluetoothDeviceDiscoveryAgent::error));
    bool found = false;
    QObject::connect(&agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, &agent,
                     [&address, &found, &wait](const QBluetoothDeviceInfo &info) {
                         if (info.address() == address) {
                             found = true;
                             wait.wake();
                         }
                     });
    agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod);
    while (!found && agent.isActive() && wait.wait()) {
    }
    if (agent.isActive())
        agent.stop();
    return found;
}

class QtBleCharacteristic : public BleCharacteristic
{
public:
    QtBleCharacteristic(QLowEnergyService *service, const QLowEnergyCharacteristic &characteristic)
        : m_service(service),
          m_characteristic(characteristic),
          m_uuid(characteristic.uuid()),
          m_properties(quint32(characteristic.properties())),
          m_handlers(std::make_shared<ValueHandlers>())
    {
        const QLowEnergyHandle handle = characteristic.handle();
        m_connection = QObject::connect(
            service, &QLowEnergyService::characteristicChanged, service,
            [handlers = m_handlers, handle](const QLowEnergyCharacteristic &changed,
                                            const QByteArray &value) {
                if (changed.handle() == handle)
                    handlers->callAll(value);
            });
    }

    ~QtBleCharacteristic() override
    {
        QObject::disconnect(m_connection);
        m_handlers->clear();
    }

    QUuid uuid() const override { return m_uuid; }
    // Qt's property flags are the GATT property bits.
    quint32 properties() const override { return m_properties; }

    bool enableNotify() override
    {
        QLowEnergyService *service = usableService();
        if (!service)
            return false;
        const QLowEnergyDescriptor configuration = m_characteristic.descriptor(
            QBluetoothUuid(QBluetoothUuid::ClientCharacteristicConfiguration));
        if (!configuration.isValid())
            return false;
        return startWithoutError(service, [&] {
            service->writeDescriptor(configuration, QByteArray::fromHex("0100"));
        });
    }

    int addValueChangedHandler(ValueHandler handler) override
    {
        return m_handlers->add(std::move(handler));
    }

    void removeValueChangedHandler(int token) override { m_handlers->remove(token); }

    WriteStatus write(const QByteArray &value) override
    {
        QLowEnergyService *service = usableService();
        if (!service || !m_characteristic.isValid())
            return WriteStatus::Error;
        const QLowEnergyService::WriteMode mode = (m_properties & Write)
                                                      ? QLowEnergyService::WriteWithResponse
                                                      : QLowEnergyService::WriteWithoutResponse;
        const bool started = startWithoutError(service, [&] {
            service->writeCharacteristic(m_characteristic, value, mode);
        });
        return started ? WriteStatus::Started : WriteStatus::Error;
    }

private:
    // The service when it can take an operation from this thread now.
    QLowEnergyService *usableService() const
    {
        QLowEnergyService *service = m_service.data();
        if (!service || !onOwnThread(service)
            || service->state() != QLowEnergyService::ServiceDiscovered)
            return nullptr;
        return service;
    }

    // Qt reports a refused operation at once through the error signal; a
    // failure on the air comes later and is not waited for.
    template<typename Operation>
    static bool startWithoutError(QLowEnergyService *service, Operation operation)
    {
        bool refused = false;
        const QMetaObject::Connection watch =
            QObject::connect(service, serviceError, service, [&refused] { refused = true; });
        operation();
        QObject::disconnect(watch);
        return !refused;
    }

    QPointer<QLowEnergyService> m_service;
    QLowEnergyCharacteristic m_characteristic;
    QUuid m_uuid;
    quint32 m_properties;
    std::shared_ptr<ValueHandlers> m_handlers;
    QMetaObject::Connection m_connection;
};

class QtBleService : public BleService
{
public:
    explicit QtBleService(QLowEnergyService *service)
        : m_service(service), m_uuid(service->serviceUuid())
    {
    }

    QUuid uuid() const override { return m_uuid; }

    QList<std::shared_ptr<BleCharacteristic>> characteristics() override
    {
        QLowEnergyService *service = m_service.data();
        if (!service)
            throw BleError(QStringLiteral("Bluetooth LE service %1 is closed").arg(m_uuid.toString()));
        if (!onOwnThread(service))
            throw BleError(QStringLiteral("Bluetooth LE service %1 used from another thread")
                               .arg(m_uuid.toString()));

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
            if (state == QLowEnergyService::DiscoveryRequired) {
                started = true;
                service->discoverDetails();
                continue;
            }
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

private:
    QPointer<QLowEnergyService> m_service;
    QUuid m_uuid;
};

class QtBleDevice : public BleDevice
{
public:
    explicit QtBleDevice(const QBluetoothDeviceInfo &info)
        : m_info(info), m_status(std::make_shared<StatusHandlers>())
    {
    }

    ~QtBleDevice() override { retire(takeController(), false); }

    QString name() const override { return m_info.name(); }
    QString id() const override { return m_info.address().toString(); }

    // Reports no status: a late "disconnected" of this link must not reach a
    // handler after the device was closed.
    void close() override { retire(takeController(), true); }

    int addConnectionStatusHandler(StatusHandler handler) override
    {
        return m_status->add(std::move(handler));
    }

    void removeConnectionStatusHandler(int token) override { m_status->remove(token); }

    // BlueZ resolves the GATT database itself when it connects; a fresh
    // connection for each open is as close to an uncached query as Qt gets.
    QList<std::shared_ptr<BleService>> services() override
    {
        QLowEnergyController *controller = controllerForThisThread();
        const QPointer<QLowEnergyController> alive(controller);
        const QString failure = connectAndDiscover(controller, alive, m_info.address());
        if (!failure.isEmpty()) {
            if (alive)
                retire(takeController(), false);
            throw BleError(QStringLiteral("Bluetooth LE device %1: %2").arg(id(), failure));
        }

        QList<std::shared_ptr<BleService>> list;
        const QList<QBluetoothUuid> uuids = controller->services();
        for (const QBluetoothUuid &uuid : uuids) {
            if (QLowEnergyService *service = controller->createServiceObject(uuid, controller))
                list << std::make_shared<QtBleService>(service);
        }
        return list;
    }

private:
    QLowEnergyController *controllerForThisThread()
    {
        QMutexLocker lock(&m_mutex);
        if (m_controller) {
            if (!onOwnThread(m_controller))
                throw BleError(QStringLiteral("Bluetooth LE device %1 used from another thread").arg(id()));
            return m_controller;
        }
        QLowEnergyController *controller = QLowEnergyController::createCentral(m_info);
        if (!controller)
            throw BleError(QStringLiteral("Bluetooth LE device %1: no controller").arg(id()));
        const std::shared_ptr<StatusHandlers> status = m_status;
        m_connections << QObject::connect(controller, &QLowEnergyController::connected, controller,
                                          [status] { status->callAll(true); });
        m_connections << QObject::connect(controller, &QLowEnergyController::disconnected, controller,
                                          [status] { status->callAll(false); });
        m_connections << QObject::connect(controller, controllerError, controller,
                                          [status] { status->callAll(false); });
        m_controller = controller;
        return controller;
    }

    // Empty when the services are known, else what went wrong.
    static QString connectAndDiscover(QLowEnergyController *controller,
                                      const QPointer<QLowEnergyController> &alive,
                                      const QBluetoothAddress &address)
    {
        SignalWait wait(QtBleRadio::ConnectTimeoutMs);
        bool failed = false;
        wait.wakeOn(controller, &QLowEnergyController::stateChanged);
        wait.wakeOn(controller, controllerError, &failed);
        bool connecting = false;
        bool discovering = false;
        bool rediscovered = false;
        for (;;) {
            if (!alive)
                return QStringLiteral("closed while connecting");
            if (failed && !rediscovered && !discovering
                && controller->error() == QLowEnergyController::UnknownRemoteDeviceError
                && controller->state() == QLowEnergyController::UnconnectedState) {
                rediscovered = true;
                if (!rediscover(address, QtBleRadio::RediscoverTimeoutMs))
                    return QStringLiteral("device not found");
                failed = false;
                connecting = false;
                wait.restart(QtBleRadio::ConnectTimeoutMs);
                continue;
            }
            if (failed)
                return controller->errorString();
            switch (controller->state()) {
            case QLowEnergyController::DiscoveredState:
                return QString();
            case QLowEnergyController::UnconnectedState:
                if (connecting)
                    return QStringLiteral("disconnected");
                connecting = true;
                controller->connectToDevice();
                continue;
            case QLowEnergyController::ConnectedState:
                if (discovering)
                    return QStringLiteral("service discovery failed");
                discovering = true;
                wait.restart(QtBleRadio::ConnectTimeoutMs);
                controller->discoverServices();
                continue;
            default:
                break;
            }
            if (!wait.wait() && alive && controller->state() != QLowEnergyController::DiscoveredState)
                return discovering ? QStringLiteral("service discovery timed out")
                                   : QStringLiteral("connection timed out");
        }
    }

    // Detaches the status handlers and hands the controller over; nothing of
    // the old link reports after this.
    QLowEnergyController *takeController()
    {
        QMutexLocker lock(&m_mutex);
        for (const QMetaObject::Connection &connection : qAsConst(m_connections))
            QObject::disconnect(connection);
        m_connections.clear();
        QLowEnergyController *controller = m_controller.data();
        m_controller.clear();
        return controller;
    }

    static void retire(QLowEnergyController *controller, bool waitForDisconnect)
    {
        // Once the application object is gone no event loop will run again.
        if (!controller || !QCoreApplication::instance())
            return;
        if (!onOwnThread(controller)) {
            QMetaObject::invokeMethod(
                controller, [controller] { retireOnOwnThread(controller); }, Qt::QueuedConnection);
            return;
        }
        if (waitForDisconnect && controller->state() != QLowEnergyController::UnconnectedState) {
            const QPointer<QLowEnergyController> alive(controller);
            SignalWait wait(QtBleRadio::DisconnectTimeoutMs);
            wait.wakeOn(controller, &QLowEnergyController::stateChanged);
            if (controller->state() != QLowEnergyController::ClosingState)
                controller->disconnectFromDevice();
            while (alive && controller->state() != QLowEnergyController::UnconnectedState && wait.wait()) {
            }
            if (!alive)
                return;
        }
        retireOnOwnThread(controller);
    }

    const QBluetoothDeviceInfo m_info;
    const std::shared_ptr<StatusHandlers> m_status;
    QMutex m_mutex;
    QPointer<QLowEnergyController> m_controller;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace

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
