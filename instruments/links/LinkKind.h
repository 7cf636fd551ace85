#pragma once

#include <QString>

// The link a transport holds. The numbers are the ones the log and older
// records know (0 none, 1 serial, 2 TCP, 3 Bluetooth LE).
enum class LinkKind : int {
    None = 0,
    Serial = 1,
    Tcp = 2,
    Bluetooth = 3,
};

// The stored link words of "config.ini", the database and the link records.
namespace LinkWord {
inline QString Serial() { return QStringLiteral("串口"); }
inline QString Network() { return QStringLiteral("网络"); }
inline QString Bluetooth() { return QStringLiteral("蓝牙"); }

inline LinkKind Kind(const QString &word)
{
    if (word == Serial())
        return LinkKind::Serial;
    if (word == Network())
        return LinkKind::Tcp;
    if (word == Bluetooth())
        return LinkKind::Bluetooth;
    return LinkKind::None;
}
} // namespace LinkWord
