#pragma once

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>

class QSerialPort;
class QTcpSocket;

// The byte transport of one instrument driver: a serial port, a TCP client or
// a Bluetooth LE link. It lives in its driver's thread and is reached through
// the three slots; it moves bytes and knows nothing of frames.
class ToolComm : public QObject
{
    Q_OBJECT
public:
    explicit ToolComm(QObject *parent = nullptr);
    ~ToolComm() override;

    // Read by the driver's thread without the mutex.
    std::atomic_bool isOpen{false};
    bool signalMode = false;
    int linkType = 0;            // 0 none, 1 serial, 2 TCP, 3 Bluetooth LE
    QMutex mutex;                // guards buffer
    QByteArray buffer;
    QTcpSocket *socket = nullptr;
    QSerialPort *serial = nullptr;

    void SetSignalMode(bool on);
    void ClearBuffer();
    QByteArray ReadBuffer();

    // How many of the driver's open and close requests have been carried
    // out. A driver compares it with the number it sent, so that it believes
    // the open flag only once its own request has run.
    quint64 HandledRequests() const { return handledRequests.load(); }
    quint64 NoteRequest() { return ++sentRequests; }
    quint64 SentRequests() const { return sentRequests.load(); }

    // Bluetooth LE: one link in the process, owned by the last transport that opened it.
    bool BleOpenSearch();
    QStringList BleSearchNames();
    void BleOpen(const QString &name);
    void BleWrite(const QByteArray &bytes);
    void BleClose();

    void TcpOpen(const QString &ip, int port);

    // Local addresses that lie in the instrument's network (same first three
    // numbers), in interface order; the unbound attempt is not included.
    static QStringList TcpBindCandidates(const QString &ip, const QStringList &localAddresses);
    static QStringList LocalAddresses();

signals:
    void Read_signals(QByteArray bytes);

public slots:
    void NetReadData_slots();
    void NetDisconnected_slots();
    void SerialReadData_slots();
    void Open_slots(QString mode, QString address, int rate);
    void Write_slots(QByteArray bytes);
    void Close_slots();

private:
    void Deliver(const QByteArray &bytes);
    void ReleaseSocket();
    void ReleaseSerial();
    void BleRelease(bool log);

    std::atomic<quint64> sentRequests{0};
    std::atomic<quint64> handledRequests{0};
};
