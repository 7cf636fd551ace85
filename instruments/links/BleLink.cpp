/*
 * Manages the process's single Bluetooth LE link, which lives in BleState. A scan fills the shared
 * name and identifier lists and records each identifier in "BLE.ini". Open takes ownership,
 * resolves the stored identifier to a device, and subscribes to the notify and write
 * characteristics of FFE0 and FFE5, counting each step in `progress`. Write uses the link only
 * while this object owns it and `progress` is 3. Radio handlers capture the generation current at
 * open and drop their call when it or the owner has changed. The operation lock serializes Open,
 * Write, Close and destruction, and the mutex is held only briefly around shared fields, so radio
 * calls run outside it.
 */
#include "instruments/links/BleLink.h"

#include "instruments/ble/BleRadio.h"
#include "instruments/ble/BleState.h"
#include "instruments/links/BleDeviceFile.h"

#include <QDebug>
#include <QMutexLocker>
#include <QThread>

#include <exception>

namespace {

// The first 32 bits of a UUID, as the services are named: "FFE0", "FFE5".
QString shortIdentifier(const QUuid &uuid)
{
    // For example, data1 0x0000FFE0 gives "FFE0". A UUID whose data1 has more than 16 bits gives
    // more than 4 digits and so matches no service name.
    return QString::number(uuid.data1, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

// Runs on the platform's thread. The sink is called with the mutex held, so a status from a
// replaced or released link never reaches the transport that now owns it.
void connectionStatus(quint64 generation, bool connected)
{
    BleState &state = BleState::instance();
    QMutexLocker lock(&state.mutex);
    if (generation != state.generation || !state.owner)
        return;
    state.owner->Sink().LinkStatus(connected);
    qDebug().noquote() << "ConnectionStatus:" << connected;
}

void advertisementReceived(const BleAdvertisement &advertisement)
{
    // Only connectable undirected advertisements can lead to a device that can be opened later.
    if (!advertisement.connectableUndirected)
        return;
    QString name;
    QString id;
    try {
        // The device is opened only to read its name and id, then closed again.
        std::shared_ptr<BleDevice> device = BleRadio::current()->deviceFromAddress(advertisement.address);
        if (!device)
            return;
        name = device->name();
        id = device->id();
        device->close();
    } catch (const BleError &) {
        qDebug().noquote() << QStringLiteral("蓝牙异常");
        return;
    }
    // A device without a name cannot be chosen or stored under its name.
    if (name.isEmpty())
        return;
    BleState &state = BleState::instance();
    QMutexLocker lock(&state.mutex);
    // The first device seen under a name keeps it, and a later device with the same name is
    // ignored for the rest of the scan.
    if (state.names.contains(name))
        return;
    state.names << name;
    state.identifiers << id;
    BleDeviceFile::SetIdentifier(name, id);
}

} // namespace

// Ownership is checked first, so a link that does not own the connection returns without waiting
// on the operation lock. After the lock is taken, ownership is checked again, because an Open
// elsewhere may have taken it over in the meantime.
BleLink::~BleLink()
{
    BleState &state = BleState::instance();
    {
        QMutexLocker lock(&state.mutex);
        if (state.owner != this)
            return;
    }
    QMutexLocker operation(&state.operation);
    Release(false);
    QMutexLocker lock(&state.mutex);
    if (state.owner == this)
        state.owner = nullptr;
}

// Returns false when there is no LE adapter or the radio is off. An exception while reading the
// radio state is only logged, and the scan goes ahead.
bool BleLink::OpenSearch()
{
    BleRadio *radio = BleRadio::current();
    try {
        if (!radio->hasDefaultAdapter() || !radio->supportsLowEnergy()) {
            qDebug().noquote() << QStringLiteral("windows电脑不支持ble");
            return false;
        }
    } catch (const BleError &) {
        qDebug().noquote() << QStringLiteral("windows电脑不支持ble");
        return false;
    }
    try {
        if (!radio->isRadioOn()) {
            qDebug().noquote() << QStringLiteral("电脑蓝牙状态") << false;
            return false;
        }
    } catch (const BleError &) {
        qDebug().noquote() << QStringLiteral("蓝牙异常") << false;
    }

    BleState &state = BleState::instance();
    {
        QMutexLocker lock(&state.mutex);
        // The lists are cleared so that SearchNames reports only what this scan finds.
        state.names.clear();
        state.identifiers.clear();
    }
    std::exception_ptr failure;
    // `failure` is captured by reference and read only after wait() returns, so the scan thread
    // has finished writing it. An exception of a type other than BleError is rethrown out of this
    // method to the caller.
    QThread *scanner = QThread::create([radio, &failure] {
        try {
            radio->scan(ScanMilliseconds, advertisementReceived);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    scanner->start();
    scanner->wait();
    delete scanner;
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const BleError &) {
            qDebug().noquote() << QStringLiteral("蓝牙异常");
            return false;
        }
    }
    return true;
}

QStringList BleLink::SearchNames()
{
    if (!OpenSearch())
        return {};
    QStringList names;
    {
        BleState &state = BleState::instance();
        QMutexLocker lock(&state.mutex);
        names = state.names;
    }
    // For example, if the scan finds "T1" and "T2" and the last name is "T3", the result is T1,
    // T2, T3. If the last name is "T1", the list stays as it is.
    const QString last = BleDeviceFile::LastName();
    if (!last.isEmpty() && !names.contains(last))
        names << last;
    return names;
}

// The operation lock is held for the whole open, so no Write or Close from another link can run
// between its steps.
bool BleLink::Open(const QString &name)
{
    BleState &state = BleState::instance();
    QMutexLocker operation(&state.operation);
    BleState::Detached old;
    quint64 generation = 0;
    {
        QMutexLocker lock(&state.mutex);
        // The link passes to this one; the previous owner has none left.
        if (state.owner && state.owner != this)
            state.owner->Sink().LinkStatus(false);
        // The old handlers are taken out under the mutex and removed after it is released, so the
        // radio is never called while the mutex is held.
        old = state.detachHandlers();
        state.owner = this;
        state.progress = 0;
        generation = state.generation;
    }
    old.remove();

    // The name is recorded before the lookup, so even a failed open becomes the last name offered
    // by SearchNames.
    BleDeviceFile::SetLastName(name);
    const QString id = BleDeviceFile::Identifier(name);
    if (id.isEmpty()) {
        // Nothing of an earlier link stays behind a failed takeover.
        Release(false);
        return false;
    }

    int notifyCount = 0;
    int writeCount = 0;
    try {
        std::shared_ptr<BleDevice> device = BleRadio::current()->deviceFromId(id);
        if (!device)
            throw BleError(QStringLiteral("no device for the stored identifier"));
        std::shared_ptr<BleDevice> earlier;
        {
            QMutexLocker lock(&state.mutex);
            earlier = state.device;
            state.device = device;
        }
        // The earlier device is closed outside the mutex, and only when it is a different object
        // from the new one.
        if (earlier && earlier != device)
            earlier->close();
        earlier.reset();
        const int statusToken = device->addConnectionStatusHandler(
            [generation](bool connected) { connectionStatus(generation, connected); });
        {
            QMutexLocker lock(&state.mutex);
            state.statusToken = statusToken;
        }

        const QList<std::shared_ptr<BleService>> services = device->services();
        {
            QMutexLocker lock(&state.mutex);
            state.services = services;
        }
        qDebug().noquote() << "Services:" << services.size();

        for (const std::shared_ptr<BleService> &service : services) {
            const QString serviceId = shortIdentifier(service->uuid());
            if (serviceId != QLatin1String("FFE5") && serviceId != QLatin1String("FFE0"))
                continue;
            qDebug().noquote() << "Service:" << serviceId;
            const QList<std::shared_ptr<BleCharacteristic>> characteristics = service->characteristics();
            for (const std::shared_ptr<BleCharacteristic> &characteristic : characteristics) {
                qDebug().noquote() << "Charact:" << shortIdentifier(characteristic->uuid());
                const quint32 properties = characteristic->properties();
                // Properties must match exactly. A characteristic that has other flags as well is
                // neither notify nor write here.
                if (properties == BleCharacteristic::Notify) {
                    qDebug().noquote() << QStringLiteral("具有通知权限；");
                    std::shared_ptr<BleCharacteristic> replaced;
                    int replacedToken = -1;
                    {
                        QMutexLocker lock(&state.mutex);
                        replaced = state.notifyCharacteristic;
                        replacedToken = state.notifyToken;
                        state.notifyService = service;
                        state.notifyCharacteristic = characteristic;
                        state.notifyToken = -1;
                    }
                    // The previous notify characteristic loses its handler before the new one
                    // subscribes, so only one characteristic feeds the sink.
                    if (replaced && replacedToken >= 0)
                        replaced->removeValueChangedHandler(replacedToken);
                    if (!characteristic->enableNotify()) {
                        qDebug().noquote() << QStringLiteral("statuss.Status；");
                        // The break leaves only this service's characteristic loop. The step is
                        // not counted, so the progress check below fails the open.
                        break;
                    }
                    const int token = characteristic->addValueChangedHandler(
                        [this, generation](const QByteArray &value) {
                            BleState &shared = BleState::instance();
                            QMutexLocker lock(&shared.mutex);
                            if (generation != shared.generation || shared.owner != this)
                                return;
                            m_sink.LinkReceived(value);
                        });
                    {
                        QMutexLocker lock(&state.mutex);
                        state.notifyToken = token;
                        ++state.progress;
                    }
                    ++notifyCount;
                } else if (properties == (BleCharacteristic::Write | BleCharacteristic::WriteWithoutResponse)) {
                    qDebug().noquote() << QStringLiteral("具有写入权限；");
                    QMutexLocker lock(&state.mutex);
                    state.writeService = service;
                    state.writeCharacteristic = characteristic;
                    ++state.progress;
                    ++writeCount;
                }
            }
        }
        QMutexLocker lock(&state.mutex);
        // This closing step completes the count: one notify, one write and this step make 3. For
        // example, two write characteristics and no notify also reach 3, which is why the counts
        // are checked as well.
        ++state.progress;
    } catch (const BleError &) {
        Release(false);
        return false;
    }

    int progress = 0;
    {
        QMutexLocker lock(&state.mutex);
        progress = state.progress;
    }
    // Two notify or two write characteristics also make three steps; only one
    // of each is a link we can use.
    if (progress == 3 && notifyCount == 1 && writeCount == 1) {
        qDebug().noquote() << QStringLiteral("蓝牙连接成功");
        return true;
    }
    // This is a partial link: everything is released and closed.
    Release(true);
    return false;
}

void BleLink::Write(const QByteArray &bytes)
{
    BleState &state = BleState::instance();
    QMutexLocker operation(&state.operation);
    std::shared_ptr<BleCharacteristic> characteristic;
    {
        QMutexLocker lock(&state.mutex);
        // A link that was taken over, or never got as far as 3, has no characteristic to write to.
        if (state.owner == this && state.progress == 3)
            characteristic = state.writeCharacteristic;
    }
    if (!characteristic) {
        m_sink.LinkStatus(false);
        return;
    }
    try {
        const BleCharacteristic::WriteStatus status = characteristic->write(bytes);
        // Any status other than Error or Cancelled counts as a successful write.
        if (status == BleCharacteristic::WriteStatus::Error || status == BleCharacteristic::WriteStatus::Cancelled)
            m_sink.LinkStatus(false);
    } catch (const BleError &) {
        m_sink.LinkStatus(false);
        qDebug().noquote() << QStringLiteral("写入异常");
    }
}

void BleLink::Close()
{
    QMutexLocker operation(&BleState::instance().operation);
    Release(true);
}

// Everything is moved out under the mutex, so no other thread can see a half-released link. The
// device is then closed outside the mutex.
void BleLink::Release(bool log)
{
    BleState &state = BleState::instance();
    BleState::Detached detached;
    std::shared_ptr<BleDevice> device;
    std::shared_ptr<BleCharacteristic> notifyCharacteristic;
    std::shared_ptr<BleCharacteristic> writeCharacteristic;
    std::shared_ptr<BleService> notifyService;
    std::shared_ptr<BleService> writeService;
    {
        QMutexLocker lock(&state.mutex);
        // A link that was taken over has nothing left to release.
        if (state.owner == this && state.device) {
            detached = state.detachHandlers();
            device = std::move(state.device);
            notifyCharacteristic = std::move(state.notifyCharacteristic);
            writeCharacteristic = std::move(state.writeCharacteristic);
            notifyService = std::move(state.notifyService);
            writeService = std::move(state.writeService);
        }
    }
    detached.remove();
    if (device) {
        try {
            device->close();
            if (log)
                qDebug().noquote() << QStringLiteral("关闭设备；");
        } catch (const BleError &) {
            if (log)
                qDebug().noquote() << QStringLiteral("关闭异常；");
        }
        // The last references held here are dropped, and the device goes last.
        notifyCharacteristic.reset();
        writeCharacteristic.reset();
        notifyService.reset();
        writeService.reset();
        device.reset();
    }
    // The sink is told the link is closed even when this object held nothing to release.
    m_sink.LinkStatus(false);
}
