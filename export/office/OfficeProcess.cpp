#include "export/office/OfficeProcess.h"

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

OfficeProcess::OfficeProcess()
    : m_parent(qint64(::getpid()))
{
}

void OfficeProcess::setupChildProcess()
{
    // Only async-signal-safe calls here. A program that died between the fork
    // and the prctl would not send the signal: its child has a new parent then.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || qint64(::getppid()) != m_parent)
        ::_exit(127);
}
