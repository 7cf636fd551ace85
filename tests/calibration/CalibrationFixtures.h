/*
 * Each inline function returns one Tool row struct filled with fixed test values, and
 * addLaboratory hands them to the matching Tool add functions. It adds the device, then the
 * collector, the probe file, the layout and the two programmes, and stops at the first add that
 * returns false. Every per-channel field is a comma-joined string built by list, so each list in
 * the probe file and the layout has exactly the given number of entries. probeCoefficients is
 * shared, so a test can compute the same figures that probeFile writes.
 */
#pragma once

#include "data/Tool.h"

#include <QStringList>

#include <array>
#include <functional>

// Rows of a small laboratory for the calibration tests: one PCR device, one
// collector, a probe file and a layout map of `channels` channels, and two
// cycle programmes.
namespace CalibrationFixtures {

inline Tool::Struct_PCRDevice device()
{
    Tool::Struct_PCRDevice row;
    row.Number = QStringLiteral("P01");
    row.DeviceName = QStringLiteral("PCR仪");
    row.DeviceModel = QStringLiteral("T100");
    row.SerialNumber = QStringLiteral("SN-100");
    row.Manufacturer = QStringLiteral("Maker");
    row.CalibrationMode = QStringLiteral("标准");
    row.CalibrationDate = QStringLiteral("2020-01-01 00:00:00");
    row.CalibrationCycle = QStringLiteral("12");
    row.CertificateNumber = QStringLiteral("C-1");
    row.Remarks = QStringLiteral("r");
    return row;
}

inline Tool::Struct_Electrometer instrument(const QString &mode = QStringLiteral("网络"),
                                            const QString &address = QStringLiteral("127.0.0.1"),
                                            const QString &rate = QStringLiteral("5000"))
{
    Tool::Struct_Electrometer row;
    row.Number = QStringLiteral("E01");
    row.DeviceName = QStringLiteral("采集器");
    row.DeviceModel = QStringLiteral("8403A");
    row.Manufacturer = QStringLiteral("Maker");
    row.SerialNumber = QStringLiteral("SN-8403");
    row.CalibrationState = QStringLiteral("正常");
    row.CertificateNumber = QStringLiteral("C-2");
    row.CalibrationCycle = QStringLiteral("12");
    row.Uncertain = QStringLiteral("0.1");
    row.SignalMode = mode;
    row.IP_COM = address;
    row.Port_BaudRate = rate;
    return row;
}

// Calls entry for k = 0 up to channels - 1 and joins the results with commas. For example, list(3,
// k -> "T(k+1)") gives "T1,T2,T3", and zero or negative channels give an empty string.
inline QString list(int channels, const std::function<QString(int)> &entry)
{
    QStringList entries;
    for (int k = 0; k < channels; ++k)
        entries << entry(k);
    return entries.join(QLatin1Char(','));
}

// The coefficients of probe k, ln R = B0 + B1·x + B2·x² + B3·x³ with
// x = 1 / (T + 273.15): an NTC of some 12 kΩ at 25 ℃, each probe a little
// different. Every figure is exact in single precision, as the collector
// keeps it.
inline std::array<double, 4> probeCoefficients(int k)
{
    // For k = 0 this gives {-4, 4000, -256, 65536} and for k = 1 it gives {-4.015625, 4002, -512,
    // 131072}. k / 64 is a binary fraction, which is why every figure stays exact in single
    // precision.
    return {-4.0 - k / 64.0, 4000.0 + 2 * k, -256.0 * (k + 1), 65536.0 * (k + 1)};
}

inline Tool::Struct_Standardizer probeFile(int channels)
{
    Tool::Struct_Standardizer row;
    row.Number = QStringLiteral("S01");
    row.Name = QStringLiteral("探头组");
    // The count is stored as text and must equal the number of entries in each list below.
    row.ChannelCount = QString::number(channels);
    row.Time = QStringLiteral("2024-01-01 00:00:00");
    row.ChannelNames = list(channels, [](int k) { return QStringLiteral("T%1").arg(k + 1); });
    // Channel numbers start at 101, so three channels give "101,102,103".
    row.ChannelNumbers = list(channels, [](int k) { return QString::number(101 + k); });
    row.Sensors = list(channels, [](int) { return QStringLiteral("热敏电阻"); });
    row.Conversions = list(channels, [](int) { return QStringLiteral("R(T)"); });
    row.Spare = list(channels, [](int) { return QStringLiteral("0"); });
    row.Scales = list(channels, [](int) { return QStringLiteral("1"); });
    row.Offsets = list(channels, [](int) { return QStringLiteral("0"); });
    const auto coefficient = [channels](int b) {
        // Twelve significant digits print a figure such as -4.015625 whole, so the stored text
        // reads back as the same value.
        return list(channels, [b](int k) { return QString::number(probeCoefficients(k)[b], 'g', 12); });
    };
    row.B0_R0 = coefficient(0);
    row.B1 = coefficient(1);
    row.B2 = coefficient(2);
    row.B3 = coefficient(3);
    return row;
}

inline Tool::Struct_Layout layout(int wells)
{
    Tool::Struct_Layout row;
    // The name carries the well count, so layout(16) is named "布点图16" and has the points "A1" to
    // "A16".
    row.Name = QStringLiteral("布点图%1").arg(wells);
    row.Count = QString::number(wells);
    row.Points = list(wells, [](int k) { return QStringLiteral("A%1").arg(k + 1); });
    row.Image = QString();
    return row;
}

inline Tool::Struct_CyclicFile programme(const QString &number, const QString &name)
{
    Tool::Struct_CyclicFile row;
    row.Number = number;
    row.Name = name;
    // The step count of 2 matches the two entries in each of StepNumbers, Temperatures and
    // Durations; if you change one, change all of them.
    row.StepCount = QStringLiteral("2");
    row.Time = QStringLiteral("2024-01-01 00:00:00");
    row.StepNumbers = QStringLiteral("1,2");
    row.Temperatures = QStringLiteral("95,60");
    row.Durations = QStringLiteral("1,1");
    return row;
}

// The whole laboratory; false when a row could not be added.
inline bool addLaboratory(int channels, const Tool::Struct_Electrometer &meter = instrument())
{
    // Because && short-circuits, a failed add skips every later add, and nothing here removes the
    // rows that were already added.
    return Tool::addPCRDevice(device()) && Tool::addElectrometer(meter) && Tool::addStandardizer(probeFile(channels))
        && Tool::addLayout(layout(channels)) && Tool::addCyclicFile(programme(QStringLiteral("1"), QStringLiteral("均匀度程序")))
        && Tool::addCyclicFile(programme(QStringLiteral("2"), QStringLiteral("速率程序")));
}

} // namespace CalibrationFixtures
