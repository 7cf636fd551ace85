/*
 * Splits the first LF-ended line from the received bytes, decoding it as UTF-8 and removing every
 * CR.
 */
#include "instruments/LineReply.h"

LineReply::State LineReply::Take(const QByteArray &received, QString &line, int *length)
{
    const int end = received.indexOf('\n');
    // With no line feed, end is -1 and *length becomes 0.
    if (length)
        *length = end + 1;
    if (end < 0)
        return State::Incomplete;
    QString text = QString::fromUtf8(received.left(end));
    text.remove(QLatin1Char('\r'));
    if (text.isEmpty())
        return State::Empty;
    line = text;
    return State::Line;
}
