#include "instruments/DriverLink.h"

#include "instruments/LineReply.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex adjustMutex;
std::function<void(DriverTiming &)> adjustNewDrivers;

DriverTiming adjusted(DriverTiming timing)
{
    QMutexLocker lock(&adjustMutex);
    if (adjustNewDrivers)
        adjustNewDrivers(timing);
    return timing;
}

} // namespace

DriverLink::DriverLink(DriverTiming defaults) : m_timing(adjusted(std::move(defaults))) {}

DriverLink::~DriverLink()
{
    if (!commThread)
        return;
    QThread *ending = commThread;
    commThread = nullptr;
    // Connected before the quit, so that a thread that ends just after the
    // wait gave up is still deleted.
    QObject::connect(ending, &QThread::finished, ending, &QObject::deleteLater);
    ending->quit();
    const bool ended = m_timing.waitForThread ? m_timing.waitForThread(*ending, m_timing.teardownMs)
                                              : ending->wait(static_cast<unsigned long>(m_timing.teardownMs));
    if (ended) {
        delete ending;
        return;
    }
    // The transport is stuck in a blocking call. The thread ends on its own
    // and takes the transport and itself away.
    qDebug().noquote() << QStringLiteral("通讯线程未及时结束");
}

void DriverLink::AdjustNewDrivers(std::function<void(DriverTiming &)> adjust)
{
    QMutexLocker lock(&adjustMutex);
    adjustNewDrivers = std::move(adjust);
}

void DriverLink::CreateTransport(bool signalMode)
{
    comm = new ToolComm();
    commThread = new QThread();
    comm->SetSignalMode(signalMode);
    comm->moveToThread(commThread);
    QObject::connect(commThread, &QThread::finished, comm, &QObject::deleteLater);
}

int DriverLink::RateNumber(const QString &rate)
{
    bool ok = false;
    const int value = rate.toInt(&ok, 10);
    return ok ? value : 0;
}

void DriverLink::ClearBuffer()
{
    comm->ClearBuffer();
}

QByteArray DriverLink::ReadBuffer()
{
    return comm->ReadBuffer();
}

bool DriverLink::LinkOpen() const
{
    return comm && comm->IsOpen() && comm->HandledRequests() >= comm->SentRequests();
}

bool DriverLink::OpenLink(const QString &mode, const QString &address, const QString &rate)
{
    if (LinkOpen())
        return false;
    // A new link owes nothing that was asked on an earlier one.
    m_replyOwed = false;
    const quint64 ticket = comm->NoteRequest();
    m_emitOpen(mode, address, RateNumber(rate));
    const auto opened = [&] { return comm->HandledRequests() >= ticket && comm->IsOpen(); };
    for (int i = 0; i < m_timing.openPolls; ++i) {
        if (opened())
            return true;
        Pause(m_timing.linkPollMs);
    }
    if (opened())
        return true;
    comm->NoteRequest();
    m_emitClose();
    return false;
}

void DriverLink::PostClose()
{
    comm->NoteRequest();
    m_emitClose();
}

bool DriverLink::CloseLink()
{
    const quint64 ticket = comm->NoteRequest();
    m_emitClose();
    const auto closed = [&] { return comm->HandledRequests() >= ticket && !comm->IsOpen(); };
    for (int i = 0; i < m_timing.closePolls; ++i) {
        if (closed())
            return true;
        Pause(m_timing.linkPollMs);
    }
    return closed();
}

void DriverLink::SendBytes(const QByteArray &bytes)
{
    m_emitWrite(bytes);
}

bool DriverLink::Send(const QByteArray &bytes)
{
    if (!LinkOpen()) {
        ClearBuffer();
        return false;
    }
    // What came since the last reply gave up is the owed reply, or its start.
    if (m_replyOwed)
        DrainOwedReply();
    // Queued ahead of the bytes, so it runs in the transport just before they
    // go; until it has run, the buffer reads empty, also of bytes that come
    // in meanwhile.
    comm->NoteDiscard();
    QMetaObject::invokeMethod(comm, &ToolComm::Discard_slots, Qt::QueuedConnection);
    SendBytes(bytes);
    return true;
}

bool DriverLink::HoldsReply(const QByteArray &received) const
{
    QString line;
    return LineReply::Take(received, line) != LineReply::State::Incomplete;
}

void DriverLink::DrainOwedReply()
{
    m_replyOwed = false;
    const DriverTiming &timing = Timing();
    for (int poll = 0; poll < timing.replyPolls && LinkOpen() && !HoldsReply(ReadBuffer()); ++poll)
        Pause(timing.replyPollMs);
    const QByteArray late = ReadBuffer();
    if (!late.isEmpty())
        qDebug().noquote() << QStringLiteral("丢弃迟到的回复：") + QString::fromLatin1(late.toHex()).toUpper();
    ClearBuffer();
}

bool DriverLink::ReadLine(QString &line)
{
    const DriverTiming &timing = Timing();
    for (int poll = 0; poll < timing.replyPolls; ++poll) {
        Pause(timing.replyPollMs);
        const LineReply::State state = LineReply::Take(ReadBuffer(), line);
        if (state == LineReply::State::Incomplete)
            continue;
        ClearBuffer();
        m_replyOwed = state != LineReply::State::Line;
        return !m_replyOwed;
    }
    qDebug().noquote() << QStringLiteral("读取失败：") + QString::fromUtf8(ReadBuffer());
    ClearBuffer();
    m_replyOwed = true;
    return false;
}
