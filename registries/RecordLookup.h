#pragma once

#include <QList>
#include <QString>

// The stored record of one key, if there is one. An empty key finds nothing:
// the record readers take it for "every record".
template <typename Record>
bool findRecord(bool (*read)(QList<Record> &, QString), const QString &key, Record *record)
{
    if (key.isEmpty())
        return false;
    QList<Record> records;
    if (!read(records, key) || records.isEmpty())
        return false;
    *record = records.first();
    return true;
}
