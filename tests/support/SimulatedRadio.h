#pragma once

#include "instruments/ble/BleRadio.h"
#include "tests/support/SimulatedRadioHold.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

// An in-process Bluetooth LE radio that tests drive: devices that advertise,
// expose chosen services and characteristics, notify bytes, record what is
// written to them, connect and disconnect. Handlers are called on the thread
// that triggers them (a scan runs its advertisements on a thread of its own,
// as a platform would). Like the system's radio, a scan, a connection and a
// close wait in a nested event loop of the calling thread: the scan for
// `scanMilliseconds`, a device's connection and close while its hold is engaged.
class SimulatedRadio : public BleRadio
{
public:
    class Characteristic : public BleCharacteristic
    {
    public:
        Characteristic(const QUuid &uuid, quint32 properties) : m_uuid(uuid), m_properties(properties) {}

        QUuid uuid() const override { return m_uuid; }
        quint32 properties() const override { return m_properties; }
        bool enableNotify() override;
        int addValueChangedHandler(ValueHandler handler) override;
        void removeValueChangedHandler(int token) override;
        WriteStatus write(const QByteArray &value) override;

        // Test side.
        void notify(const QByteArray &value);   // reaches handlers once notify is enabled
        // Called with every value written, on the writing thread.
        void setWriteHandler(std::function<void(const QByteArray &value)> handler);
        QList<QByteArray> writes() const;
        int handlerCount() const;
        std::atomic_bool notifyFails{false};
        std::atomic_bool writeThrows{false};
        std::atomic<WriteStatus> writeStatus{WriteStatus::Completed};

    private:
        const QUuid m_uuid;
        const quint32 m_properties;
        mutable QMutex m_mutex;
        bool m_notifyEnabled = false;
        int m_nextToken = 0;
        QMap<int, ValueHandler> m_handlers;
        QList<QByteArray> m_writes;
        std::function<void(const QByteArray &value)> m_writeHandler;
    };

    class Service : public BleService
    {
    public:
        explicit Service(const QUuid &uuid) : m_uuid(uuid) {}
        QUuid uuid() const override { return m_uuid; }
        QList<std::shared_ptr<BleCharacteristic>> characteristics() override;

        std::shared_ptr<Characteristic> addCharacteristic(const QUuid &uuid, quint32 properties);
        std::atomic_bool queryThrows{false};

    private:
        const QUuid m_uuid;
        QList<std::shared_ptr<Characteristic>> m_characteristics;
    };

    class Device : public BleDevice
    {
    public:
        Device(const QString &name, const QString &address) : m_name(name), m_address(address) {}
        QString name() const override { return m_name; }
        QString id() const override { return QStringLiteral("BluetoothLE#") + m_address; }
        QString address() const { return m_address; }
        void close() override;
        int addConnectionStatusHandler(StatusHandler handler) override;
        void removeConnectionStatusHandler(int token) override;
        // Querying the services connects the device, as a platform does.
        QList<std::shared_ptr<BleService>> services() override;

        std::shared_ptr<Service> addService(const QUuid &uuid);
        // The usual thermometer: a notify-only characteristic in FFE0 and a
        // write characteristic (with and without response) in FFE5.
        void addThermometerServices(quint32 notifyProperties = 0x10, quint32 writeProperties = 0x0C);
        std::shared_ptr<Characteristic> characteristic(quint32 properties) const;
        void setConnected(bool connected);   // calls the status handlers
        int handlerCount() const;
        std::atomic_int closeCount{0};
        std::atomic_bool servicesThrow{false};
        // Engaged: services() waits before it connects (failing when the wait
        // runs out), close() before it lets go.
        SimulatedRadioHold connectHold;
        SimulatedRadioHold closeHold;
        static constexpr int HoldLimitMs = 120000;

    private:
        const QString m_name;
        const QString m_address;
        mutable QMutex m_mutex;
        int m_nextToken = 0;
        QMap<int, StatusHandler> m_handlers;
        QList<std::shared_ptr<Service>> m_services;
    };

    SimulatedRadio();
    ~SimulatedRadio() override;   // uninstalls itself

    // Makes this the radio of every transport.
    void install();

    bool hasDefaultAdapter() override;
    bool supportsLowEnergy() override;
    bool isRadioOn() override;
    void scan(int milliseconds, AdvertisementHandler handler) override;
    std::shared_ptr<BleDevice> deviceFromAddress(const QString &address) override;
    std::shared_ptr<BleDevice> deviceFromId(const QString &id) override;

    // A 16-bit GATT identifier as a full UUID: 0xFFE0 -> 0000ffe0-0000-1000-8000-00805f9b34fb.
    static QUuid uuid16(quint16 value);

    std::shared_ptr<Device> addDevice(const QString &name, const QString &address);
    // The advertisements the next scans report, in order.
    void advertise(const QString &address, bool connectableUndirected = true);
    void clearAdvertisements();

    std::atomic_bool adapterPresent{true};
    std::atomic_bool lowEnergy{true};
    std::atomic_bool radioOn{true};
    std::atomic_bool radioQueryThrows{false};
    std::atomic_int scanCount{0};
    std::atomic_int scanMilliseconds{20};

private:
    mutable QMutex m_mutex;
    QList<std::shared_ptr<Device>> m_devices;
    QList<BleAdvertisement> m_advertisements;
};
