/*
 * Wraps a Qt device info as a BleDevice that owns at most one low-energy controller at a time.
 * services() creates or reuses the controller on the calling thread and drives it through
 * connection and service discovery with a blocking SignalWait. It then wraps each discovered
 * service. Status handlers sit in a shared table that the controller's signals reach, so
 * takeController can cut them off before the controller is retired. retire takes the link down and
 * deletes the controller on its own thread, directly or queued.
 */
#include "instruments/ble/QtBleDevice.h"

#include "instruments/ble/QtBleRadio.h"
#include "instruments/ble/QtBleService.h"
#include "instruments/ble/SignalWait.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QCoreApplication>
#include <QLowEnergyService>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <utility>

// The error-signal overload of QLowEnergyController, picked out for connect.
static const auto controllerError = QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error);

QtBleDevice::QtBleDevice(const QBluetoothDeviceInfo &info)
    : m_info(info), m_status(std::make_shared<StatusHandlers>())
{
}

// The destructor does not wait for the link to go down; close waits up to DisconnectTimeoutMs.
QtBleDevice::~QtBleDevice() { retire(takeController(), false); }

void QtBleDevice::close() { retire(takeController(), true); }

QList<std::shared_ptr<BleService>> QtBleDevice::services()
{
    QLowEnergyController *controller = controllerForThisThread();
    // Watches for deletion of the controller during the waits, for example by a retire queued from
    // elsewhere.
    const QPointer<QLowEnergyController> alive(controller);
    const QString failure = connectAndDiscover(controller, alive, m_info.address());
    if (!failure.isEmpty()) {
        // When the controller is already gone there is nothing to retire. Otherwise the failed
        // controller is dropped, so the next call starts with a fresh one.
        if (alive)
            retire(takeController(), false);
        throw BleError(QStringLiteral("Bluetooth LE device %1: %2").arg(id(), failure));
    }

    QList<std::shared_ptr<BleService>> list;
    const QList<QBluetoothUuid> uuids = controller->services();
    for (const QBluetoothUuid &uuid : uuids) {
        // Service objects are children of the controller and go with it when it is deleted. A null
        // service object is skipped.
        if (QLowEnergyService *service = controller->createServiceObject(uuid, controller))
            list << std::make_shared<QtBleService>(service);
    }
    return list;
}

bool QtBleDevice::onOwnThread(const QObject *object)
{
    return object->thread() == QThread::currentThread();
}

void QtBleDevice::retireOnOwnThread(QLowEnergyController *controller)
{
    // Already down: delete at once.
    if (controller->state() == QLowEnergyController::UnconnectedState) {
        controller->deleteLater();
        return;
    }
    // Otherwise the controller is deleted when it reaches the unconnected state or when the timer
    // fires, whichever comes first. The timer has the controller as context and dies with it.
    QObject::connect(controller, &QLowEnergyController::stateChanged, controller,
                     [controller](QLowEnergyController::ControllerState state) {
                         if (state == QLowEnergyController::UnconnectedState)
                             controller->deleteLater();
                     });
    QTimer::singleShot(QtBleRadio::DisconnectTimeoutMs, controller, &QObject::deleteLater);
    // A controller already closing is not told to disconnect again.
    if (controller->state() != QLowEnergyController::ClosingState)
        controller->disconnectFromDevice();
}

bool QtBleDevice::rediscover(const QBluetoothAddress &address, int milliseconds)
{
    QBluetoothDeviceDiscoveryAgent agent;
    agent.setLowEnergyDiscoveryTimeout(milliseconds);
    // Our own limit 2000 ms past the scan time, in case the agent never reports its end.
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
    // Loops until the device shows, the agent stops, or wait gives false.
    while (!found && agent.isActive() && wait.wait()) {
    }
    if (agent.isActive())
        agent.stop();
    return found;
}

QLowEnergyController *QtBleDevice::controllerForThisThread()
{
    QMutexLocker lock(&m_mutex);
    // A reused controller must belong to the calling thread; another thread gets a BleError
    // instead of touching it.
    if (m_controller) {
        if (!onOwnThread(m_controller))
            throw BleError(QStringLiteral("Bluetooth LE device %1 used from another thread").arg(id()));
        return m_controller;
    }
    QLowEnergyController *controller = QLowEnergyController::createCentral(m_info);
    if (!controller)
        throw BleError(QStringLiteral("Bluetooth LE device %1: no controller").arg(id()));
    // The lambdas capture the table, not this, and takeController disconnects them.
    const std::shared_ptr<StatusHandlers> status = m_status;
    m_connections << QObject::connect(controller, &QLowEnergyController::connected, controller,
                                      [status] { status->callAll(true); });
    m_connections << QObject::connect(controller, &QLowEnergyController::disconnected, controller,
                                      [status] { status->callAll(false); });
    // A controller error is reported to the status handlers as a disconnect.
    m_connections << QObject::connect(controller, controllerError, controller,
                                      [status] { status->callAll(false); });
    m_controller = controller;
    return controller;
}

QString QtBleDevice::connectAndDiscover(QLowEnergyController *controller,
                                        const QPointer<QLowEnergyController> &alive,
                                        const QBluetoothAddress &address)
{
    // Each turn reads the controller state and takes one step; stateChanged and error wake the
    // wait.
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
        // Rediscovery happens at most once per call and only before discovery starts. Trace: a
        // first connect fails with UnknownRemoteDeviceError while unconnected, and the device is
        // rediscovered. failed and connecting are cleared, so the next turn connects again, and a
        // second failure returns errorString.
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
        // Unconnected the first time starts the connection; unconnected again after
        // connectToDevice means the link dropped.
        case QLowEnergyController::UnconnectedState:
            if (connecting)
                return QStringLiteral("disconnected");
            connecting = true;
            controller->connectToDevice();
            continue;
        // Discovery starts with a fresh timeout; reaching Connected again after that means
        // discovery ended without the Discovered state.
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
        // A timeout fails only while the controller lives and is undiscovered. A deleted
        // controller is caught at the top of the next turn.
        if (!wait.wait() && alive && controller->state() != QLowEnergyController::DiscoveredState)
            return discovering ? QStringLiteral("service discovery timed out")
                               : QStringLiteral("connection timed out");
    }
}

QLowEnergyController *QtBleDevice::takeController()
{
    QMutexLocker lock(&m_mutex);
    // Disconnecting first means no signal of the old controller reaches the status handlers once
    // this returns.
    for (const QMetaObject::Connection &connection : qAsConst(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
    // Null when the controller was already deleted.
    QLowEnergyController *controller = m_controller.data();
    m_controller.clear();
    return controller;
}

void QtBleDevice::retire(QLowEnergyController *controller, bool waitForDisconnect)
{
    // Once the application object is gone no event loop will run again.
    if (!controller || !QCoreApplication::instance())
        return;
    // From another thread the retire is queued to the controller's thread, and no wait for the
    // disconnect happens there even when asked.
    if (!onOwnThread(controller)) {
        QMetaObject::invokeMethod(
            controller, [controller] { retireOnOwnThread(controller); }, Qt::QueuedConnection);
        return;
    }
    // Blocks this thread for up to DisconnectTimeoutMs while the link goes down.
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
    // After a timed-out wait, retireOnOwnThread still sets its own deletion timer.
    retireOnOwnThread(controller);
}
