#pragma once

#include <QString>

// One instrument's link, as the communication-settings dialog edits it and
// "config.ini" keeps it. Mode, IP and Port go unchanged to Device::Open.
struct Struct_CommSettings
{
    QString Name;   // model text: "ZURE", "ZURE-R", "8403A", "Fluke 1586A", "ORVANE 7491A" or "Manual"
    QString Mode;   // "串口", "网络" or "蓝牙"
    QString IP;     // serial port name, IP address or Bluetooth device name
    QString Port;   // baud rate or TCP port as decimal text; empty for Bluetooth
};
