#pragma once

#include "data/RecordCodec.h"
#include "data/Tool.h"

#include <QList>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// Sample rows and field lists for the tests of the database layer.
class RecordFixtures
{
public:
    RecordFixtures() = delete;

    // Every text field gets a distinct text with a single and a double quote,
    // a percent sign, an underscore, a backslash and Chinese characters.
    template <class Record>
    static Record sample(const QString &seed)
    {
        Record record;
        int i = 0;
        for (QString *field : RecordCodec::texts(record))
            *field = QStringLiteral("%1-%2 it's \"100%\" a_b\\ 温度℃").arg(seed).arg(i++);
        return record;
    }

    template <class Record>
    static QStringList fields(Record record)
    {
        QStringList list;
        for (QString *field : RecordCodec::texts(record))
            list << *field;
        return list;
    }

    template <class Record>
    static QList<QStringList> fields(const QList<Record> &records)
    {
        QList<QStringList> list;
        for (const Record &record : records)
            list << fields(record);
        return list;
    }

    static int rowCount(const QString &table)
    {
        QSqlQuery query;
        if (!query.exec(QStringLiteral("select count(*) from %1").arg(table)) || !query.next())
            return -1;
        return query.value(0).toInt();
    }
};
