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

bool DriverLink::LinkSettled() const
{
    return comm && comm->HandledRequests() >= comm->SentRequests();
}

quint64 DriverLink::ReceivedTotal() const
{
    return comm ? comm->ReceivedTotal() : 0;
}

bool DriverLink::LinkOpen() const
{
    return comm && comm->IsOpen() && comm->HandledRequests() >= comm->SentRequests();
}

bool DriverLink::OpenLink(const QString &mode, const QString &address, const QString &rate)
{
    if (LinkOpen())
        return false;
    // Replies owed on the link before stay owed until given up: a serial line
    // reopened reaches the same instrument, which may still be answering.
    m_asked.clear();
    m_askedKept = false;
    const quint64 ticket = comm->NoteRequest();
    m_emitOpen(mode, address, RateNumber(rate));
    const auto opened = [&] { return comm->HandledRequests() >= ticket && comm->IsOpen(); };
    for (int i = 0; i < m_timing.openPolls && !StopAsked(); ++i) {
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

bool DriverLink::Send(const QByteArray &bytes, int attempt)
{
    if (!LinkOpen()) {
        ClearBuffer();
        return false;
    }
    if (attempt > 0 && StopAsked())
        return false;
    if (attempt <= 0) {
        ++m_operation;
        m_asked.clear();
        m_askedKept = false;
        if (!AwaitQuiet(bytes))
            return false;
    }
    // The replies to earlier operations that have come by now go, and with
    // them the discard below; what comes after it is still told apart.
    DropEarlierReplies();
    m_asked = bytes;
    m_askedAt = m_timing.Now();
    m_askedKept = false;
    m_resent = false;
    // Queued ahead of the bytes, so it runs in the transport just before they
    // go; until it has run, the buffer reads empty, also of bytes that come
    // in meanwhile.
    comm->NoteDiscard();
    QMetaObject::invokeMethod(comm, &ToolComm::Discard_slots, Qt::QueuedConnection);
    SendBytes(bytes);
    return true;
}

bool DriverLink::AwaitQuiet(const QByteArray &request)
{
    for (;;) {
        // Part of a reply that may be an owed one is awaited whole before the
        // send drops it, so that its rest does not come as a reply of its own.
        bool blocked = !DropEarlierReplies();
        for (int i = 0; !blocked && i < m_owed.size(); ++i)
            blocked = Blocks(m_owed.at(i), request);
        if (!blocked)
            return true;
        if (StopAsked() || !LinkOpen())
            return false;
        Pause(m_timing.replyPollMs);
    }
}

bool DriverLink::Blocks(const Owed &owed, const QByteArray &request) const
{
    if (owed.operation == m_operation || GivenUp(owed) || RepliesDistinct(owed.request, request))
        return false;
    if (owed.request != request && !AnswersInOrder())
        return true;
    return owed.repliedSince;
}

QByteArray DriverLink::Received()
{
    const qint64 now = m_timing.Now();
    if (!m_askedKept && !m_asked.isEmpty()) {
        m_owed.append({m_asked, m_operation, m_askedAt, m_askedAt + Window(), false, false});
        m_askedKept = true;
    }
    // The driver still waits for the reply to the request it sent last; an
    // earlier attempt's is given up by its own time.
    if (!m_owed.isEmpty() && m_owed.constLast().operation == m_operation)
        m_owed.last().awaited = qMax(m_owed.constLast().awaited, now);
    // Nothing is taken while a reply to an earlier operation may still come
    // ahead of the one awaited.
    const int droppedLate = m_droppedLate;
    QByteArray looked;
    const bool clear = DropEarlierReplies(&looked);
    // An instrument busy with a reply that came after its operation gave up
    // may have let this request go unanswered: it is asked once more, and
    // either reply answers it.
    if (m_droppedLate > droppedLate && !m_resent && !m_asked.isEmpty() && !StopAsked()) {
        m_resent = true;
        m_owed.append({m_asked, m_operation, now, now + Window(), false, false});
        SendBytes(m_asked);
    }
    // The bytes that were looked at, not the buffer as it stands now: what
    // came since (the end of a garbled frame, say) has had no look for
    // earlier replies and noise yet, and waits for the next one.
    return clear ? looked : QByteArray();
}

bool DriverLink::DropEarlierReplies(QByteArray *looked)
{
    const qint64 lookedBefore = m_lookedAt;
    m_lookedAt = m_timing.Now();
    for (;;) {
        const QByteArray received = ReadBuffer();
        bool undecided = false;
        int dropAt = -1;
        int length = 0;
        for (int i = 0; i < m_owed.size(); ++i) {
            const Owed &owed = m_owed.at(i);
            if (owed.operation == m_operation)
                continue;
            if (GivenUp(owed)) {
                // What came since the last look may have come at the very
                // limit, ahead of any later reply that looks alike.
                if (RepliesAtLimitKnown() && !received.isEmpty() && Until(owed) >= lookedBefore) {
                    const int late = LateReplyLength(owed.request, received);
                    if (late > 0) {
                        dropAt = i;
                        length = late;
                        break;
                    }
                }
                ForgetGivenUp();
                if (MayStillAnswer(owed))
                    m_givenUp.append(owed);
                m_owed.removeAt(i--);
                continue;
            }
            if (received.isEmpty()) {
                undecided = true;
                continue;
            }
            const int late = LateReplyLength(owed.request, received);
            if (late > 0) {
                dropAt = i;
                length = late;
                break;
            }
            if (late == 0)
                undecided = true;
        }
        if (dropAt < 0) {
            if (!received.isEmpty()) {
                QList<QByteArray> owed;
                for (const Owed &entry : qAsConst(m_owed))
                    owed << entry.request;
                if (!m_asked.isEmpty() && !owed.contains(m_asked))
                    owed << m_asked;
                Noise noise = Noise::Stray;
                const int length = NoiseLength(received, owed, noise);
                if (length > 0) {
                    DropNoise(length, noise);
                    continue;
                }
            }
            if (looked)
                *looked = received;
            return received.isEmpty() || !undecided;
        }
        LogDropped(received.left(length));
        comm->DropFront(length);
        NoteReply();
        if (!m_owed.at(dropAt).answered)
            ++m_droppedLate;
        m_owed.removeAt(dropAt);
    }
}

void DriverLink::NoteReply()
{
    for (Owed &owed : m_owed)
        owed.repliedSince = true;
}

void DriverLink::DropNoise(int length, Noise noise)
{
    const QByteArray dropped = ReadBuffer().left(length);
    if (noise == Noise::Unclaimed)
        LogDropped(dropped);
    else
        qDebug().noquote() << QStringLiteral("丢弃无关的字节：") + QString::fromLatin1(dropped.toHex()).toUpper();
    comm->DropFront(length);
    if (noise == Noise::Stray)
        return;
    ++m_noiseFrames;
    NoteReply();
    if (noise == Noise::Unclaimed)
        return;
    // Whose reply it was: one of the requests still owed, or one given up
    // no longer than a poll ago, whose reply may have come at its very limit
    // and been seen only at the next look.
    ForgetGivenUp();
    QList<const Owed *> candidates;
    for (const Owed &owed : qAsConst(m_givenUp))
        candidates << &owed;
    for (const Owed &owed : qAsConst(m_owed)) {
        if (MayStillAnswer(owed))
            candidates << &owed;
    }
    if (candidates.isEmpty())
        return;
    const Owed *oldest = candidates.first();
    for (const Owed *owed : qAsConst(candidates)) {
        if (owed->sentAt < oldest->sentAt)
            oldest = owed;
    }
    for (const Owed *owed : qAsConst(candidates)) {
        if (owed->operation != oldest->operation || owed->request != oldest->request)
            return;   // whose it was cannot be told: all stay owed
    }
    // Its sound reply may still come right behind the garbled copy.
    for (Owed &owed : m_owed) {
        if (&owed == oldest && owed.garbledAt < 0) {
            owed.garbledAt = m_timing.Now();
            return;
        }
    }
    for (QList<Owed> *list : {&m_givenUp, &m_owed}) {
        for (int i = 0; i < list->size(); ++i) {
            if (&list->at(i) == oldest) {
                list->removeAt(i);
                return;
            }
        }
    }
}

bool DriverLink::ReplyStillOwed() const
{
    for (const Owed &owed : m_owed) {
        if (owed.operation == m_operation && !GivenUp(owed))
            return true;
    }
    return false;
}

bool DriverLink::ReplyBehindGarbleOwed() const
{
    for (const Owed &owed : m_owed) {
        if (owed.operation == m_operation && owed.garbledAt >= 0 && !GivenUp(owed))
            return true;
    }
    return false;
}

void DriverLink::ReplyTaken(int length)
{
    comm->DropFront(length);
    NoteReply();
    bool first = true;
    for (int i = 0; i < m_owed.size(); ++i) {
        if (m_owed.at(i).operation != m_operation)
            continue;
        // A garbled frame was its reply: no sound one came right behind it.
        if (m_owed.at(i).garbledAt >= 0 && GivenUp(m_owed.at(i))) {
            m_owed.removeAt(i--);
            continue;
        }
        // The oldest goes: a reply to a later attempt may still follow one
        // to an earlier one, never the other way round.
        if (first) {
            m_owed.removeAt(i--);
            first = false;
            continue;
        }
        m_owed[i].answered = true;
    }
    // Replies to the operation's other requests that came with it.
    for (bool dropped = true; dropped;) {
        dropped = false;
        const QByteArray received = ReadBuffer();
        if (received.isEmpty())
            return;
        for (int i = 0; i < m_owed.size(); ++i) {
            if (m_owed.at(i).operation != m_operation)
                continue;
            const int repeat = LateReplyLength(m_owed.at(i).request, received);
            if (repeat > 0) {
                LogDropped(received.left(repeat));
                comm->DropFront(repeat);
                m_owed.removeAt(i);
                dropped = true;
                break;
            }
        }
    }
}

void DriverLink::ReplyOwed()
{
    for (const Owed &owed : qAsConst(m_owed)) {
        if (owed.operation == m_operation)
            return;
    }
    if (!m_asked.isEmpty())
        m_owed.append({m_asked, m_operation, m_askedAt, m_timing.Now(), false, false});
}

qint64 DriverLink::Window() const
{
    return qint64(m_timing.replyPolls) * m_timing.replyPollMs;
}

qint64 DriverLink::Until(const Owed &owed) const
{
    // A reply that comes at the very moment of the limit is still known. One
    // that the driver waited for longer, and that its operation did without,
    // may come up to a window after the driver stopped waiting.
    const qint64 life = owed.sentAt + Window() * 5 / 2;
    const qint64 until = owed.answered ? life : qMax(life, owed.awaited + Window());
    return owed.garbledAt >= 0 ? qMin(until, owed.garbledAt + RightBehind()) : until;
}

qint64 DriverLink::RightBehind() const
{
    return Window() / 5;
}

bool DriverLink::GivenUp(const Owed &owed) const
{
    return m_timing.Now() > Until(owed);
}

bool DriverLink::MayStillAnswer(const Owed &owed) const
{
    return m_timing.Now() <= Until(owed) + m_timing.replyPollMs;
}

void DriverLink::ForgetGivenUp()
{
    for (int i = 0; i < m_givenUp.size(); ++i) {
        if (!MayStillAnswer(m_givenUp.at(i)))
            m_givenUp.removeAt(i--);
    }
}

void DriverLink::LogDropped(const QByteArray &late)
{
    qDebug().noquote() << QStringLiteral("丢弃迟到的回复：") + QString::fromLatin1(late.toHex()).toUpper();
}

int DriverLink::LateReplyLength(const QByteArray &, const QByteArray &received) const
{
    return received.indexOf('\n') + 1;
}

bool DriverLink::RepliesDistinct(const QByteArray &, const QByteArray &) const
{
    return false;
}

bool DriverLink::AnswersInOrder() const
{
    return false;
}

bool DriverLink::RepliesAtLimitKnown() const
{
    return AnswersInOrder();
}

int DriverLink::NoiseLength(const QByteArray &, const QList<QByteArray> &, Noise &) const
{
    return 0;
}

bool DriverLink::ReadLine(QString &line)
{
    const DriverTiming &timing = Timing();
    for (int poll = 0; poll < timing.replyPolls; ++poll) {
        Pause(timing.replyPollMs);
        int length = 0;
        const LineReply::State state = LineReply::Take(Received(), line, &length);
        if (state == LineReply::State::Incomplete)
            continue;
        if (state != LineReply::State::Line) {
            comm->DropFront(length);
            ReplyOwed();
            return false;
        }
        ReplyTaken(length);
        return true;
    }
    // What came of a line stays: the rest of it may still come, and the next
    // request's send drops it otherwise.
    qDebug().noquote() << QStringLiteral("读取失败：") + QString::fromUtf8(ReadBuffer());
    ReplyOwed();
    return false;
}
