#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// Reads stored sample times "yyyy-MM-dd hh:mm:ss.zzz" of local wall-clock time;
// an invalid time when the text does not read. The times carry the local
// offset from UTC of their moment.
class SampleTimeReader
{
public:
    QDateTime read(const QString &text);

private:
    QHash<qint64, int> m_offsets; // by minute of wall-clock time
};
