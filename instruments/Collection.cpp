#include "instruments/Collection.h"

#include "instruments/DriverLink.h"
#include "instruments/ToolComm.h"

#include <QThread>

#include <cstring>

Collection::Collection()
{
    DriverLink::Wire(this, comm, thread);
}

Collection::~Collection()
{
    DriverLink::Teardown(thread);
}

bool Collection::IsOpen()
{
    return DriverLink::IsOpenSettled(comm);
}

void Collection::ClearBuffer()
{
    comm->ClearBuffer();
}

QByteArray Collection::ReadBuffer()
{
    return comm->ReadBuffer();
}

QString Collection::FloatToHex(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const QString hex = QStringLiteral("%1").arg(bits, 8, 16, QLatin1Char('0'));
    return hex.mid(6, 2) + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
}

float Collection::HexToFloat(QString hex)
{
    hex.remove(QLatin1Char(' '));
    if (hex.size() < 8)
        return 0.0f;
    const QString swapped = hex.mid(6, 2) + hex.mid(4, 2) + hex.mid(2, 2) + hex.mid(0, 2);
    bool ok = false;
    quint32 bits = swapped.toUInt(&ok, 16);
    if (!ok)
        bits = 0;
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
