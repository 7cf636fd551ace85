/*
 * Forwards state, serial number, channel and value calls to the bath, failing when there is no
 * bath; Close, ReadData and WriteData do nothing and succeed.
 */
#include "instruments/Criteria.h"

#include "instruments/Field.h"

Criteria::Criteria(Field *bath) : tank(bath) {}

// Opens nothing: it only reports whether the bath is open.
bool Criteria::Open(QString, QString, QString)
{
    return tank && tank->IsOpen();
}

bool Criteria::Close()
{
    return true;
}

bool Criteria::IsOpen()
{
    return tank && tank->IsOpen();
}

bool Criteria::ReadSN(QString &sn)
{
    return tank && tank->ReadSN(sn);
}

bool Criteria::SetChannel(Struct_ChannelConfig config)
{
    return tank && tank->SetChannel(config);
}

bool Criteria::ReadValue(double &value)
{
    return tank && tank->ReadValue(value);
}

bool Criteria::ReadData(QString &)
{
    return true;
}

bool Criteria::WriteData(QString)
{
    return true;
}
