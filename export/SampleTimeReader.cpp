#include "export/SampleTimeReader.h"

namespace {

// Reads exactly `count` digits at `pos`; -1 when one of them is no digit.
int digits(const QString &text, int pos, int count)
{
    int value = 0;
    for (int i = pos; i < pos + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

QDateTime SampleTimeReader::read(const QString &text)
{
    // A project holds tens of thousands of samples, so the one stored layout is
    // read directly; anything else goes through the general parser.
    if (text.size() == 23 && text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-')
        && text.at(10) == QLatin1Char(' ') && text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':')
        && text.at(19) == QLatin1Char('.')) {
        const QDate date(digits(text, 0, 4), digits(text, 5, 2), digits(text, 8, 2));
        const QTime time(digits(text, 11, 2), digits(text, 14, 2), digits(text, 17, 2), digits(text, 20, 3));
        if (date.isValid() && time.isValid()) {
            // Asking the time zone for every sample costs a file lookup each
            // time; the local offset is asked once per minute of wall-clock time.
            const qint64 minute = date.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
            auto offset = m_offsets.constFind(minute);
            if (offset == m_offsets.constEnd())
                offset = m_offsets.insert(minute, QDateTime(date, QTime(time.hour(), time.minute())).offsetFromUtc());
            return QDateTime(date, time, Qt::OffsetFromUTC, offset.value());
        }
    }
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}
