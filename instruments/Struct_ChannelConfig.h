#pragma once

#include <QString>
#include <QtGlobal>

// One input channel's set-up, handed to a driver by value.
struct Struct_ChannelConfig
{
    quint32 Channel = 0;     // collector inputs are numbered from 101
    QString SensorType;      // "热敏电阻", "铂电阻", ...
    QString Conversion;      // "R(T)", "ITS90", "PT385", ...
    QString Wiring;          // "二线制", "三线制", "四线制"
    QString Unit;            // "℃", "℉" or "Ohm"
    QString C1;              // B0 of a collector channel, A of a reference probe
    QString C2;
    QString C3;
    QString C4;
    QString C5;              // R0
    QString C6;              // A4
    QString C7;              // B4
    float Gain = 1.0f;
    float Offset = 0.0f;
    QString CjcMode;         // "内部补偿", "外部补偿", "固定冷端"
    QString CjcTemperature;
};
