#include "instruments/Field.h"

#include "instruments/DriverLink.h"
#include "instruments/ToolComm.h"

#include <QThread>

Field::Field()
{
    DriverLink::Wire(this, comm, thread);
}

Field::~Field()
{
    DriverLink::Teardown(thread);
}

bool Field::IsOpen()
{
    return DriverLink::IsOpenSettled(comm);
}

void Field::ClearBuffer()
{
    comm->ClearBuffer();
}

QByteArray Field::ReadBuffer()
{
    return comm->ReadBuffer();
}
