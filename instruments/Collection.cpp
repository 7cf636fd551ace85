/*
 * Passes the timing to the driver link and this object to WireTransport; hex conversion of floats
 * is left to HexFloat.
 */
#include "instruments/Collection.h"

#include "instruments/HexFloat.h"

Collection::Collection(const DriverTiming &defaults) : DriverLink(defaults)
{
    WireTransport(this);
}

QString Collection::FloatToHex(float value)
{
    return HexFloat::ToHex(value);
}

float Collection::HexToFloat(QString hex, bool *ok)
{
    return HexFloat::FromHex(std::move(hex), ok);
}
