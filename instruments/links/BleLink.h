#pragma once

#include "instruments/links/LinkSink.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The Bluetooth LE link of one transport: a notify characteristic and a write
// characteristic in the services FFE0 and FFE5 of the device stored under a
// name in "BLE.ini". One such link exists in the process (BleState); it
// belongs to the link that opened last, and an open takes it over from an
// earlier owner, whose transport then reports closed.
//
// Open, Write and Close run in the transport's thread and block it while the
// radio works; the radio's handlers reach the transport only through the sink.
class BleLink
{
public:
    static constexpr int ScanMilliseconds = 1500;

    explicit BleLink(LinkSink &sink) : m_sink(sink) {}
    // Releases the process's link when this one holds it. Only then does it
    // wait for a Bluetooth operation elsewhere to finish.
    ~BleLink();
    BleLink(const BleLink &) = delete;
    BleLink &operator=(const BleLink &) = delete;

    // True when the link is usable. On failure nothing of this open is kept.
    bool Open(const QString &name);
    // A refused or failed write reports the link closed through the sink.
    void Write(const QByteArray &bytes);
    void Close();

    LinkSink &Sink() { return m_sink; }

    // Checks the adapter and scans for advertising devices, storing each
    // newly seen name's identifier in "BLE.ini". The scan runs on a thread of
    // its own while the caller waits without handling events, so nothing
    // queued for the caller's thread runs in the middle of it.
    static bool OpenSearch();
    // The names found, plus the last name used when the scan missed it.
    static QStringList SearchNames();

private:
    // Call with the operation lock held.
    void Release(bool log);

    LinkSink &m_sink;
};
