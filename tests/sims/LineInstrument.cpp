/*
 * Turns the bytes a peer collects into command lines and replies. respond() takes one line off the
 * front of the buffer and records it. Unless a late reply is pending, it asks the subclass for an
 * answer and then applies the fault that FaultPlan::take() hands out. Settings and the command
 * record share m_mutex with respond().
 */
#include "tests/sims/LineInstrument.h"

#include "tests/support/InstrumentPeer.h"

#include <QMutexLocker>

void LineInstrument::attach(InstrumentPeer &peer)
{
    m_peer = &peer;
    peer.setResponder([this](QByteArray &pending) { return respond(pending); });
}

void LineInstrument::setSplit(int chunkBytes)
{
    if (m_peer)
        m_peer->setChunkSize(chunkBytes);
}

void LineInstrument::setNoise(double sigma, quint32 seed)
{
    QMutexLocker lock(&m_mutex);
    m_noise = sigma;
    m_random.seed(seed);
}

void LineInstrument::setStrayByte(char byte)
{
    QMutexLocker lock(&m_mutex);
    m_stray = byte;
}

double LineInstrument::noise()
{
    if (m_noise <= 0)
        return 0.0;
    std::normal_distribution<double> draw(0.0, m_noise);
    return draw(m_random);
}

QStringList LineInstrument::commands() const
{
    QMutexLocker lock(&m_mutex);
    return m_commands;
}

void LineInstrument::clearCommands()
{
    QMutexLocker lock(&m_mutex);
    m_commands.clear();
}

QByteArray LineInstrument::respond(QByteArray &pending)
{
    const int end = pending.indexOf('\n');
    // Without a newline the bytes stay in pending; one call takes at most one line.
    if (end < 0)
        return {};
    QString command = QString::fromLatin1(pending.left(end));
    pending.remove(0, end + 1);
    command.remove(QLatin1Char('\r'));
    QString reply;
    {
        QMutexLocker lock(&m_mutex);
        m_commands << command;
        // The line is recorded before this check, so commands() still lists lines that came while
        // busy.
        if (m_faults.busy())
            return {};
        reply = answer(command);
        // A set-up command with no answer returns before take(), so it uses up no fault.
        if (reply.isEmpty())
            return {};
        switch (m_faults.take()) {
        case SimFault::Silence:
            return {};
        case SimFault::Late:
            // Without an attached peer a Late fault falls through and the reply goes out at once.
            if (!m_peer)
                break;
            m_faults.sendLate(*m_peer, reply.toUtf8() + "\r\n");
            return {};
        case SimFault::Garbage:
            // No line end: the reply never completes.
            return QByteArray("\x13\x7f#%?", 5);
        case SimFault::NotANumber:
            reply = notANumber(reply);
            break;
        case SimFault::StrayByte:
            return m_stray + reply.toUtf8() + "\r\n";
        default:
            break;
        }
    }
    return reply.toUtf8() + "\r\n";
}
