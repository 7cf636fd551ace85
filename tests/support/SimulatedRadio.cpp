/*
 * A simulated BLE radio for tests that becomes BleRadio's current radio once installed and holds
 * devices, their services and characteristics, and advertisements that each scan replays.
 * Characteristics record every write and pass values to their handlers only once notifications are
 * enabled, while devices report connected to their status handlers each time services are fetched.
 * Flags on each object make queries, writes or notification setup fail, and holds on connecting
 * and closing let a test delay those calls up to HoldLimitMs. Handler lists are copied under the
 * object's mutex and called outside it, so a handler may add or remove handlers without
 * deadlocking.
 */
#include "tests/support/SimulatedRadio.h"

#include "instruments/ble/SignalWait.h"

#include <QMutexLocker>

#include <thread>

bool SimulatedRadio::Characteristic::enableNotify()
{
    // notifyFails is checked before anything changes, so a failed enable leaves notifications off
    // and notify keeps dropping values.
    if (notifyFails)
        return false;
    QMutexLocker lock(&m_mutex);
    m_notifyEnabled = true;
    return true;
}

// Tokens come from a counter that only counts up, so a removed handler's token is not handed to a
// later one.
int SimulatedRadio::Characteristic::addValueChangedHandler(ValueHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handlers.insert(m_nextToken, std::move(handler));
    return m_nextToken++;
}

void SimulatedRadio::Characteristic::removeValueChangedHandler(int token)
{
    QMutexLocker lock(&m_mutex);
    m_handlers.remove(token);
}

BleCharacteristic::WriteStatus SimulatedRadio::Characteristic::write(const QByteArray &value)
{
    // A throwing write records nothing. Otherwise the value is recorded before the write handler
    // runs.
    if (writeThrows)
        throw BleError(QStringLiteral("simulated write failure"));
    // The handler is copied out of the lock, so it may write again or replace itself without
    // deadlocking.
    std::function<void(const QByteArray &)> handler;
    {
        QMutexLocker lock(&m_mutex);
        m_writes << value;
        handler = m_writeHandler;
    }
    if (handler)
        handler(value);
    // writeStatus is read after the handler, so a handler may change the status that this same
    // write returns.
    return writeStatus.load();
}

void SimulatedRadio::Characteristic::setWriteHandler(std::function<void(const QByteArray &)> handler)
{
    QMutexLocker lock(&m_mutex);
    m_writeHandler = std::move(handler);
}

void SimulatedRadio::Characteristic::notify(const QByteArray &value)
{
    QList<ValueHandler> handlers;
    {
        QMutexLocker lock(&m_mutex);
        // Values notified before enableNotify are dropped, not queued.
        if (!m_notifyEnabled)
            return;
        handlers = m_handlers.values();
    }
    for (const ValueHandler &handler : handlers)
        handler(value);
}

QList<QByteArray> SimulatedRadio::Characteristic::writes() const
{
    QMutexLocker lock(&m_mutex);
    return m_writes;
}

int SimulatedRadio::Characteristic::handlerCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_handlers.size();
}

QList<std::shared_ptr<BleCharacteristic>> SimulatedRadio::Service::characteristics()
{
    // The list is built anew on each call, so characteristics added later show up on the next
    // query.
    if (queryThrows)
        throw BleError(QStringLiteral("simulated characteristic query failure"));
    QList<std::shared_ptr<BleCharacteristic>> result;
    for (const auto &characteristic : qAsConst(m_characteristics))
        result << characteristic;
    return result;
}

std::shared_ptr<SimulatedRadio::Characteristic> SimulatedRadio::Service::addCharacteristic(const QUuid &uuid,
                                                                                         quint32 properties)
{
    auto characteristic = std::make_shared<Characteristic>(uuid, properties);
    m_characteristics << characteristic;
    return characteristic;
}

int SimulatedRadio::Device::addConnectionStatusHandler(StatusHandler handler)
{
    QMutexLocker lock(&m_mutex);
    m_handlers.insert(m_nextToken, std::move(handler));
    return m_nextToken++;
}

void SimulatedRadio::Device::removeConnectionStatusHandler(int token)
{
    QMutexLocker lock(&m_mutex);
    m_handlers.remove(token);
}

void SimulatedRadio::Device::close()
{
    // The hold's result is ignored here: close is counted even when the hold runs past
    // HoldLimitMs.
    closeHold.pass(HoldLimitMs);
    ++closeCount;
}

QList<std::shared_ptr<BleService>> SimulatedRadio::Device::services()
{
    // A connect hold that does not pass within HoldLimitMs surfaces as a connection timeout, and
    // servicesThrow is checked only after it.
    if (!connectHold.pass(HoldLimitMs))
        throw BleError(QStringLiteral("simulated connection timed out"));
    if (servicesThrow)
        throw BleError(QStringLiteral("simulated service query failure"));
    QList<std::shared_ptr<BleService>> result;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &service : qAsConst(m_services))
            result << service;
    }
    // Status handlers hear of the connection only after the services are gathered, and on every
    // call, so two calls report connected twice.
    setConnected(true);
    return result;
}

std::shared_ptr<SimulatedRadio::Service> SimulatedRadio::Device::addService(const QUuid &uuid)
{
    auto service = std::make_shared<Service>(uuid);
    QMutexLocker lock(&m_mutex);
    m_services << service;
    return service;
}

void SimulatedRadio::Device::addThermometerServices(quint32 notifyProperties, quint32 writeProperties)
{
    // The device information service gets a readable characteristic, and the other two take the
    // given properties, which characteristic() later matches.
    addService(uuid16(0x180A))->addCharacteristic(uuid16(0x2A29), BleCharacteristic::Read);
    addService(uuid16(0xFFE0))->addCharacteristic(uuid16(0xFFE4), notifyProperties);
    addService(uuid16(0xFFE5))->addCharacteristic(uuid16(0xFFE9), writeProperties);
}

std::shared_ptr<SimulatedRadio::Characteristic> SimulatedRadio::Device::characteristic(quint32 properties) const
{
    QMutexLocker lock(&m_mutex);
    // The first characteristic whose properties equal the given ones exactly is returned, so of
    // two with the same properties only the first can be found.
    for (const auto &service : m_services) {
        for (const auto &characteristic : service->characteristics()) {
            if (characteristic->properties() == properties)
                return std::static_pointer_cast<Characteristic>(characteristic);
        }
    }
    return nullptr;
}

void SimulatedRadio::Device::setConnected(bool connected)
{
    QList<StatusHandler> handlers;
    {
        QMutexLocker lock(&m_mutex);
        handlers = m_handlers.values();
    }
    for (const StatusHandler &handler : handlers)
        handler(connected);
}

int SimulatedRadio::Device::handlerCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_handlers.size();
}

SimulatedRadio::SimulatedRadio() = default;

SimulatedRadio::~SimulatedRadio()
{
    // The current radio is cleared only while it is still this one, so a radio installed later is
    // left alone.
    if (BleRadio::current() == this)
        BleRadio::setCurrent(nullptr);
}

void SimulatedRadio::install()
{
    BleRadio::setCurrent(this);
}

bool SimulatedRadio::hasDefaultAdapter()
{
    return adapterPresent;
}

bool SimulatedRadio::supportsLowEnergy()
{
    return lowEnergy;
}

bool SimulatedRadio::isRadioOn()
{
    if (radioQueryThrows)
        throw BleError(QStringLiteral("simulated radio query failure"));
    return radioOn;
}

void SimulatedRadio::scan(int, AdvertisementHandler handler)
{
    ++scanCount;
    // The advertisements are copied under the lock and replayed on another thread that is joined
    // before the wait, so the handler must bear being called off the caller's thread.
    QList<BleAdvertisement> advertisements;
    {
        QMutexLocker lock(&m_mutex);
        advertisements = m_advertisements;
    }
    // A platform reports advertisements on a thread of its own.
    std::thread platform([&] {
        for (const BleAdvertisement &advertisement : qAsConst(advertisements))
            handler(advertisement);
    });
    platform.join();
    // The system's scan runs the caller's events while it lasts.
    SignalWait wait(scanMilliseconds);
    while (wait.wait()) {
    }
}

std::shared_ptr<BleDevice> SimulatedRadio::deviceFromAddress(const QString &address)
{
    QMutexLocker lock(&m_mutex);
    // The first device with a matching address is returned, and nullptr when none matches.
    for (const auto &device : qAsConst(m_devices)) {
        if (device->address() == address)
            return device;
    }
    return nullptr;
}

std::shared_ptr<BleDevice> SimulatedRadio::deviceFromId(const QString &id)
{
    QMutexLocker lock(&m_mutex);
    // The first device with a matching id is returned, and nullptr when none matches.
    for (const auto &device : qAsConst(m_devices)) {
        if (device->id() == id)
            return device;
    }
    return nullptr;
}

QUuid SimulatedRadio::uuid16(quint16 value)
{
    // The 16-bit value is placed on the Bluetooth base UUID, so uuid16(0x180A) gives
    // 0000180a-0000-1000-8000-00805f9b34fb.
    return QUuid(value, 0x0000, 0x1000, 0x80, 0x00, 0x00, 0x80, 0x5f, 0x9b, 0x34, 0xfb);
}

std::shared_ptr<SimulatedRadio::Device> SimulatedRadio::addDevice(const QString &name, const QString &address)
{
    auto device = std::make_shared<Device>(name, address);
    QMutexLocker lock(&m_mutex);
    m_devices << device;
    return device;
}

void SimulatedRadio::advertise(const QString &address, bool connectableUndirected)
{
    QMutexLocker lock(&m_mutex);
    // Advertisements build up, and each scan replays all of them in order until
    // clearAdvertisements is called.
    m_advertisements << BleAdvertisement{connectableUndirected, address};
}

void SimulatedRadio::clearAdvertisements()
{
    QMutexLocker lock(&m_mutex);
    m_advertisements.clear();
}
