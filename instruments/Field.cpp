#include "Field.h"

#include "DriverLink.h"
#include "ToolComm.h"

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
