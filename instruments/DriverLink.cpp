#include "instruments/DriverLink.h"

#include "instruments/ToolComm.h"

#include <QDebug>
#include <QObject>
#include <QThread>

int DriverLink::TeardownMilliseconds = 30000;

void DriverLink::Wire(QObject *driver, ToolComm *&comm, QThread *&thread, bool signalMode)
{
    comm = new ToolComm();
    thread = new QThread();
    comm->SetSignalMode(signalMode);
    comm->moveToThread(thread);
    QObject::connect(driver, SIGNAL(Open_signals(QString, QString, int)), comm,
                     SLOT(Open_slots(QString, QString, int)));
    QObject::connect(driver, SIGNAL(Write_signals(QByteArray)), comm, SLOT(Write_slots(QByteArray)));
    QObject::connect(driver, SIGNAL(Close_signals()), comm, SLOT(Close_slots()));
    QObject::connect(thread, &QThread::finished, comm, &QObject::deleteLater);
    thread->start();
}

void DriverLink::Teardown(QThread *&thread)
{
    if (!thread)
        return;
    thread->quit();
    if (thread->wait(TeardownMilliseconds)) {
        delete thread;
    } else {
        // The transport is stuck in a blocking call. Let the thread end and
        // remove itself; the transport still goes with it.
        qDebug().noquote() << QStringLiteral("通讯线程未及时结束");
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
    thread = nullptr;
}

int DriverLink::RateNumber(const QString &rate)
{
    bool ok = false;
    const int value = rate.toInt(&ok, 10);
    return ok ? value : 0;
}

bool DriverLink::IsOpenSettled(ToolComm *comm)
{
    return comm && comm->isOpen.load() && comm->HandledRequests() >= comm->SentRequests();
}

bool DriverLink::Open(ToolComm *comm, int polls, const std::function<void()> &emitOpen,
                      const std::function<void()> &emitClose)
{
    if (IsOpenSettled(comm))
        return false;
    const quint64 ticket = comm->NoteRequest();
    emitOpen();
    for (int i = 0; i < polls; ++i) {
        if (comm->HandledRequests() >= ticket && comm->isOpen.load())
            return true;
        QThread::msleep(100);
    }
    if (comm->HandledRequests() >= ticket && comm->isOpen.load())
        return true;
    comm->NoteRequest();
    emitClose();
    return false;
}

bool DriverLink::Close(ToolComm *comm, int polls, const std::function<void()> &emitClose)
{
    const quint64 ticket = comm->NoteRequest();
    emitClose();
    for (int i = 0; i < polls; ++i) {
        if (comm->HandledRequests() >= ticket && !comm->isOpen.load())
            return true;
        QThread::msleep(100);
    }
    return comm->HandledRequests() >= ticket && !comm->isOpen.load();
}
