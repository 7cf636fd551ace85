#pragma once

// What the probe tests share: a probe file of two thermistors, the audit
// entries and a form lookup.
#include "data/Tool.h"

#include <QString>
#include <QObject>

// Channels 101 and 102, two- and three-wire, each list one entry per channel
// (none for a count of "0").
inline Tool::Struct_Standardizer probeFile(const QString &number = "P-1", const QString &name = "探头组A",
                                           const QString &count = "2")
{
    const bool two = count != "0";
    Tool::Struct_Standardizer file;
    file.Number = number;
    file.Name = name;
    file.ChannelCount = count;
    file.Time = "2026-01-02 03:04:05";
    file.ChannelNames = two ? "CH101,CH102" : "";
    file.ChannelNumbers = two ? "101,102" : "";
    file.Sensors = two ? "热敏电阻-2W,热敏电阻-3W" : "";
    file.Conversions = two ? "R(T),R(T)" : "";
    file.Spare = two ? "0,0" : "";
    file.Scales = two ? "1.5,1" : "";
    file.Offsets = two ? "0,-0.25" : "";
    file.B0_R0 = two ? "-4,-4.1" : "";
    file.B1 = two ? "4000,4001" : "";
    file.B2 = two ? "0,0" : "";
    file.B3 = two ? "0,0" : "";
    return file;
}

// Every audit entry, in the order written.
inline QList<Tool::Struct_AuditLog> auditEntries()
{
    QList<Tool::Struct_AuditLog> list;
    Tool::getAuditLog(list, QString(), QString(), QString(), QString());
    return list;
}

template <typename T>
T *child(QObject *w, const QString &name)
{
    T *found = w->findChild<T *>(name);
    if (!found)
        qFatal("no widget %s", qPrintable(name));
    return found;
}
