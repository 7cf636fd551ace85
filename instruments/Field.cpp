/*
 * Constructs the bath driver, wiring and starting its transport thread at once.
 */
#include "instruments/Field.h"

Field::Field(const DriverTiming &defaults) : DriverLink(defaults)
{
    WireTransport(this);
}
