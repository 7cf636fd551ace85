#pragma once

#include <QProcess>

// An office process that dies with the program. The kernel kills it when the
// thread that started it ends, which includes every end of the program: a
// crash or a kill -9 as well as a normal exit. So an office is started on the
// thread that ends it, as every export does on its worker.
// The office is started as soffice.bin itself, never through the soffice
// script or oosplash, which would run it as a grandchild out of reach.
class OfficeProcess : public QProcess
{
public:
    OfficeProcess();

protected:
    // In the child, between fork and exec.
    void setupChildProcess() override;

private:
    qint64 m_parent;
};
