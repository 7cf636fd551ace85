#include "instruments/LineReply.h"

LineReply::State LineReply::Take(const QByteArray &received, QString &line)
{
    QString text = QString::fromUtf8(received);
    if (!text.endsWith(QLatin1Char('\n')))
        return State::Incomplete;
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    if (text.isEmpty())
        return State::Empty;
    line = text;
    return State::Line;
}
