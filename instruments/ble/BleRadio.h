#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <stdexcept>

// The Bluetooth LE radio under the transport: just what a link to a
// notify/write thermometer needs. Calls block until the operation has
// finished, except the descriptor write and the value write, which only report
// the status they have at once. Handlers may run on any thread. A failure of
// the platform is thrown as BleError; the transport catches it.

class BleError : public std::runtime_error
{
public:
    explicit BleError(const QString &what) : std::runtime_error(what.toStdString()) {}
};

struct BleAdvertisement
{
    bool connectableUndirected = false;
    QString address;
};

class BleCharacteristic
{
public:
    enum Property : quint32 {
        Broadcast = 0x01,
        Read = 0x02,
        WriteWithoutResponse = 0x04,
        Write = 0x08,
        Notify = 0x10,
        Indicate = 0x20,
    };
    enum class WriteStatus { Started, Completed, Error, Cancelled };
    using ValueHandler = std::function<void(const QByteArray &value)>;

    virtual ~BleCharacteristic() = default;
    virtual QUuid uuid() const = 0;
    virtual quint32 properties() const = 0;
    // Starts writing the client configuration descriptor with "notify";
    // false when the write reports an error status at once.
    virtual bool enableNotify() = 0;
    // Returns a token for removeValueChangedHandler.
    virtual int addValueChangedHandler(ValueHandler handler) = 0;
    virtual void removeValueChangedHandler(int token) = 0;
    // Starts a write with the default option and returns its status at once.
    virtual WriteStatus write(const QByteArray &value) = 0;
};

class BleService
{
public:
    virtual ~BleService() = default;
    virtual QUuid uuid() const = 0;
    virtual QList<std::shared_ptr<BleCharacteristic>> characteristics() = 0;
};

class BleDevice
{
public:
    using StatusHandler = std::function<void(bool connected)>;

    virtual ~BleDevice() = default;
    virtual QString name() const = 0;
    // The identifier by which deviceFromId finds the device again.
    virtual QString id() const = 0;
    virtual void close() = 0;
    // Returns a token for removeConnectionStatusHandler.
    virtual int addConnectionStatusHandler(StatusHandler handler) = 0;
    virtual void removeConnectionStatusHandler(int token) = 0;
    // Queries the services from the device itself, not from a cache.
    virtual QList<std::shared_ptr<BleService>> services() = 0;
};

class BleRadio
{
public:
    using AdvertisementHandler = std::function<void(const BleAdvertisement &advertisement)>;

    virtual ~BleRadio() = default;

    virtual bool hasDefaultAdapter() = 0;
    virtual bool supportsLowEnergy() = 0;
    virtual bool isRadioOn() = 0;
    // A passive scan of about `milliseconds`; returns when it has stopped.
    virtual void scan(int milliseconds, AdvertisementHandler handler) = 0;
    // Null when the address or identifier gives no device.
    virtual std::shared_ptr<BleDevice> deviceFromAddress(const QString &address) = 0;
    virtual std::shared_ptr<BleDevice> deviceFromId(const QString &id) = 0;

    // The radio every transport uses: the system's unless one was installed.
    static BleRadio *current();
    // Installs a radio (not owned) in place of the system's; null restores it.
    static void setCurrent(BleRadio *radio);
};
