#include "instruments/ToolComm.h"

#include "instruments/BleRadio.h"
#include "instruments/BleState.h"

#include <QDebug>
#include <QHostAddress>
#include <QMutexLocker>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QSerialPort>
#include <QSettings>
#include <QTcpSocket>

namespace {

const QString LinkSerial = QStringLiteral("串口");
const QString LinkNetwork = QStringLiteral("网络");
const QString LinkBluetooth = QStringLiteral("蓝牙");
const QString BleFile = QStringLiteral("BLE.ini");
const QString BleNameKey = QStringLiteral("/Config/Name");

constexpr int ScanMilliseconds = 1500;
constexpr int ConnectMilliseconds = 3000;

// Counts a request as carried out when the slot returns, whatever its path.
struct HandledGuard
{
    std::atomic<quint64> &counter;
    ~HandledGuard() { ++counter; }
};

int partNumber(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok, 10);
    return ok ? value : 0;
}

QString idKey(const QString &name)
{
    return QStringLiteral("/") + name + QStringLiteral("/ID");
}

std::unique_ptr<QSettings> bleSettings()
{
    auto settings = std::make_unique<QSettings>(BleFile, QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

// The first 32 bits of a UUID, as the services are named: "FFE0", "FFE5".
QString shortIdentifier(const QUuid &uuid)
{
    return QString::number(uuid.data1, 16).rightJustified(4, QLatin1Char('0')).toUpper();
}

void connectionStatus(quint64 generation, bool connected)
{
    BleState &state = BleState::instance();
    QMutexLocker lock(&state.mutex);
    if (generation != state.generation || !state.owner)
        return;
    state.owner->isOpen = connected;
    qDebug().noquote() << "ConnectionStatus:" << connected;
}

void advertisementReceived(const BleAdvertisement &advertisement)
{
    if (!advertisement.connectableUndirected)
        return;
    QString name;
    QString id;
    try {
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
    if (state.names.contains(name))
        return;
    state.names << name;
    state.identifiers << id;
    bleSettings()->setValue(idKey(name), id);
}

} // namespace

ToolComm::ToolComm(QObject *parent) : QObject(parent) {}

ToolComm::~ToolComm()
{
    // A transport that goes away takes its link with it.
    ReleaseSerial();
    ReleaseSocket();
    BleState &state = BleState::instance();
    QMutexLocker operation(&state.operation);
    {
        QMutexLocker lock(&state.mutex);
        if (state.owner != this)
            return;
    }
    // Also a device left from a link it took over but could not open.
    BleRelease(linkType == 3);
    QMutexLocker lock(&state.mutex);
    state.owner = nullptr;
}

void ToolComm::SetSignalMode(bool on)
{
    signalMode = on;
}

void ToolComm::ClearBuffer()
{
    QMutexLocker lock(&mutex);
    buffer.clear();
}

QByteArray ToolComm::ReadBuffer()
{
    QMutexLocker lock(&mutex);
    return buffer;
}

void ToolComm::Deliver(const QByteArray &bytes)
{
    if (signalMode) {
        emit Read_signals(bytes);
        return;
    }
    QMutexLocker lock(&mutex);
    buffer.append(bytes);
}

void ToolComm::NetReadData_slots()
{
    if (socket)
        Deliver(socket->readAll());
}

void ToolComm::NetDisconnected_slots()
{
    isOpen = false;
}

void ToolComm::SerialReadData_slots()
{
    if (serial)
        Deliver(serial->readAll());
}

void ToolComm::ReleaseSerial()
{
    if (!serial)
        return;
    serial->disconnect(this);
    if (serial->isOpen()) {
        serial->clear(QSerialPort::AllDirections);
        serial->close();
    }
    delete serial;
    serial = nullptr;
}

void ToolComm::ReleaseSocket()
{
    if (!socket)
        return;
    socket->disconnect(this);
    socket->disconnectFromHost();
    socket->close();
    delete socket;
    socket = nullptr;
}

void ToolComm::Open_slots(QString mode, QString address, int rate)
{
    HandledGuard handled{handledRequests};
    if (isOpen)
        return;
    // A link that dropped without a close still holds its port, socket or device.
    if (linkType == 3)
        BleClose();
    ReleaseSerial();
    ReleaseSocket();
    linkType = 0;
    if (mode == LinkSerial) {
        serial = new QSerialPort();
        serial->setPortName(address);
        if (serial->open(QIODevice::ReadWrite)) {
            serial->setBaudRate(rate, QSerialPort::AllDirections);
            serial->setDataBits(QSerialPort::Data8);
            serial->setFlowControl(QSerialPort::NoFlowControl);
            serial->setParity(QSerialPort::NoParity);
            serial->setStopBits(QSerialPort::OneStop);
            connect(serial, &QSerialPort::readyRead, this, &ToolComm::SerialReadData_slots);
            isOpen = true;
            linkType = 1;
        } else {
            delete serial;
            serial = nullptr;
            isOpen = false;
        }
    } else if (mode == LinkNetwork) {
        TcpOpen(address, rate);
    } else if (mode == LinkBluetooth) {
        BleOpen(address);
    }
}

QStringList ToolComm::LocalAddresses()
{
    QStringList addresses;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        const QList<QNetworkAddressEntry> entries = networkInterface.addressEntries();
        for (const QNetworkAddressEntry &entry : entries)
            addresses << entry.ip().toString();
    }
    return addresses;
}

QStringList ToolComm::TcpBindCandidates(const QString &ip, const QStringList &localAddresses)
{
    QStringList candidates;
    const QStringList target = ip.split(QLatin1Char('.'));
    if (target.size() != 4)
        return candidates;
    for (const QString &local : localAddresses) {
        // IPv6 entries, IPv4-mapped ones included, never share a network with the instrument.
        if (local.contains(QLatin1Char(':')))
            continue;
        const QStringList parts = local.split(QLatin1Char('.'));
        if (parts.size() != 4)
            continue;
        bool same = true;
        for (int i = 0; i < 3; ++i)
            same = same && partNumber(parts.at(i)) == partNumber(target.at(i));
        if (same)
            candidates << local;
    }
    return candidates;
}

void ToolComm::TcpOpen(const QString &ip, int port)
{
    if (ip.split(QLatin1Char('.')).size() != 4) {
        isOpen = false;
        return;
    }
    QStringList candidates = TcpBindCandidates(ip, LocalAddresses());
    if (candidates.size() > 1)
        qDebug() << candidates.size();
    candidates << QString();   // the unbound attempt

    for (const QString &local : qAsConst(candidates)) {
        auto *attempt = new QTcpSocket();
        if (!local.isEmpty()) {
            qDebug().noquote() << local;
            attempt->bind(QHostAddress(local), 0);
        }
        attempt->setProxy(QNetworkProxy::NoProxy);
        attempt->connectToHost(ip, static_cast<quint16>(port), QIODevice::ReadWrite,
                               QAbstractSocket::AnyIPProtocol);
        if (attempt->waitForConnected(ConnectMilliseconds)) {
            socket = attempt;
            connect(socket, &QTcpSocket::readyRead, this, &ToolComm::NetReadData_slots);
            connect(socket, &QTcpSocket::disconnected, this, &ToolComm::NetDisconnected_slots);
            isOpen = true;
            linkType = 2;
            // Bytes that came with the connection would otherwise wait for the next chunk.
            if (socket->bytesAvailable() > 0)
                NetReadData_slots();
            return;
        }
        delete attempt;
    }
}

void ToolComm::Write_slots(QByteArray bytes)
{
    if (!isOpen)
        return;
    switch (linkType) {
    case 1:
        if (serial)
            serial->write(bytes);
        break;
    case 2:
        if (socket) {
            socket->write(bytes);
            socket->flush();
        }
        break;
    case 3:
        BleWrite(bytes);
        break;
    default:
        break;
    }
}

void ToolComm::Close_slots()
{
    HandledGuard handled{handledRequests};
    switch (linkType) {
    case 1:
        ReleaseSerial();
        break;
    case 2:
        ReleaseSocket();
        break;
    case 3:
        BleClose();
        break;
    default:
        break;
    }
    isOpen = false;
    linkType = 0;
}

// Bluetooth LE ---------------------------------------------------------------

bool ToolComm::BleOpenSearch()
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
        state.names.clear();
        state.identifiers.clear();
    }
    try {
        radio->scan(ScanMilliseconds, advertisementReceived);
    } catch (const BleError &) {
        qDebug().noquote() << QStringLiteral("蓝牙异常");
        return false;
    }
    return true;
}

QStringList ToolComm::BleSearchNames()
{
    if (!BleOpenSearch())
        return {};
    QStringList names;
    {
        BleState &state = BleState::instance();
        QMutexLocker lock(&state.mutex);
        names = state.names;
    }
    const QString last = bleSettings()->value(BleNameKey).toString();
    if (!last.isEmpty() && !names.contains(last))
        names << last;
    return names;
}

void ToolComm::BleOpen(const QString &name)
{
    BleState &state = BleState::instance();
    QMutexLocker operation(&state.operation);
    BleState::Detached old;
    quint64 generation = 0;
    {
        QMutexLocker lock(&state.mutex);
        // The link passes to this transport; the previous owner has none left.
        if (state.owner && state.owner != this)
            state.owner->isOpen = false;
        old = state.detachHandlers();
        state.owner = this;
        state.progress = 0;
        generation = state.generation;
    }
    old.remove();

    std::unique_ptr<QSettings> settings = bleSettings();
    settings->setValue(BleNameKey, name);
    settings->sync();
    const QString id = settings->value(idKey(name)).toString();
    if (id.isEmpty())
        return;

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
                    if (replaced && replacedToken >= 0)
                        replaced->removeValueChangedHandler(replacedToken);
                    if (!characteristic->enableNotify()) {
                        qDebug().noquote() << QStringLiteral("statuss.Status；");
                        break;
                    }
                    const int token = characteristic->addValueChangedHandler(
                        [this, generation](const QByteArray &value) {
                            BleState &shared = BleState::instance();
                            QMutexLocker lock(&shared.mutex);
                            if (generation != shared.generation || shared.owner != this)
                                return;
                            Deliver(value);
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
        ++state.progress;
    } catch (const BleError &) {
        BleRelease(false);
        return;
    }

    int progress = 0;
    {
        QMutexLocker lock(&state.mutex);
        progress = state.progress;
    }
    // Two notify or two write characteristics also make three steps; only one
    // of each is a link we can use.
    if (progress == 3 && notifyCount == 1 && writeCount == 1) {
        isOpen = true;
        linkType = 3;
        qDebug().noquote() << QStringLiteral("蓝牙连接成功");
    } else {
        BleRelease(true);
    }
}

void ToolComm::BleWrite(const QByteArray &bytes)
{
    BleState &state = BleState::instance();
    QMutexLocker operation(&state.operation);
    std::shared_ptr<BleCharacteristic> characteristic;
    {
        QMutexLocker lock(&state.mutex);
        if (state.owner == this && state.progress == 3)
            characteristic = state.writeCharacteristic;
    }
    if (!characteristic) {
        isOpen = false;
        return;
    }
    try {
        const BleCharacteristic::WriteStatus status = characteristic->write(bytes);
        if (status == BleCharacteristic::WriteStatus::Error || status == BleCharacteristic::WriteStatus::Cancelled)
            isOpen = false;
    } catch (const BleError &) {
        isOpen = false;
        qDebug().noquote() << QStringLiteral("写入异常");
    }
}

void ToolComm::BleClose()
{
    QMutexLocker operation(&BleState::instance().operation);
    BleRelease(true);
}

// Runs with the operation lock held.
void ToolComm::BleRelease(bool log)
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
        // A transport whose link was taken over has nothing left to release.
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
        notifyCharacteristic.reset();
        writeCharacteristic.reset();
        notifyService.reset();
        writeService.reset();
        device.reset();
    }
    isOpen = false;
}
