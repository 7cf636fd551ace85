#pragma once

#include "instruments/Criteria.h"
#include "instruments/DriverLink.h"

#include <QByteArray>
#include <QList>
#include <QMutex>

// The Bluetooth LE reference thermometer "ORVANE 7491A". Once started it
// pushes its readings; the driver keeps the latest ones and hands out the
// newest. Its transport runs in signal mode: the chunks reach
// ReadData_slots in the thread the driver lives in, whose event loop must run.
class CriteriaOrvane7491 : public Criteria, public DriverLink
{
    Q_OBJECT
public:
    explicit CriteriaOrvane7491(QObject *parent = nullptr);
    ~CriteriaOrvane7491() override = default;

    bool Open(QString mode, QString address, QString rate) override;
    // Stops the stream, then closes the link; true when it is closed.
    bool Close() override;
    bool IsOpen() override { return LinkOpen(); }
    // Nothing fills the serial number: an empty one, true while the link is open.
    bool ReadSN(QString &sn) override;
    // Starts the stream; the record is not used.
    bool SetChannel(Struct_ChannelConfig config) override;
    // The newest reading since the last call; the older ones are dropped.
    bool ReadValue(double &value) override;
    // The thermometer's replies come as a stream, never this way.
    bool ReadData(QString &reply) override;
    // The frame as hex text, its checksum included.
    bool WriteData(QString frame) override;

    static QString CheckSum(QString hex);

    // At most this many readings wait; one more empties the list.
    static constexpr int MaxReadings = 10;

public slots:
    void ReadData_slots(QByteArray bytes);

signals:
    void Open_signals(QString mode, QString address, int rate);
    void Write_signals(QByteArray bytes);
    void Close_signals();

private:
    QString sn;
    QMutex valuesLock;   // guards values: the slot adds, a caller's worker takes
    QList<double> values;
    QMutex bufferLock;   // guards buffer
    QByteArray buffer;
};
