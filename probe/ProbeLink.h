#pragma once

#include <QString>

// One instrument's link as the probe pages keep it: the model text, the stored
// link kind ("串口", "网络" or "蓝牙"), the port name, network address or
// Bluetooth device name, and the baud rate or TCP port (empty for Bluetooth).
struct ProbeLink
{
    QString Name;
    QString Mode;
    QString IP;
    QString Port;
};
