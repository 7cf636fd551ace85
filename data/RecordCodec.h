#pragma once

#include "data/Tool.h"

#include <QStringList>
#include <QVariantList>
#include <QVector>

class QSqlQuery;

// Maps the row records to the values of a row and back, field i to column i.
// Texts are bound as texts (never NULL); the 25 account rights as 1 and 0.
class RecordCodec
{
public:
    RecordCodec() = delete;

    static QVector<QString *> texts(Tool::Struct_UesrManagement &r);
    static QVector<bool *> rights(Tool::Struct_UesrManagement &r);
    static QVector<QString *> texts(Tool::Struct_PCRDevice &r);
    static QVector<QString *> texts(Tool::Struct_Electrometer &r);
    static QVector<QString *> texts(Tool::Struct_Standardizer &r);
    static QVector<QString *> texts(Tool::Struct_CyclicFile &r);
    static QVector<QString *> texts(Tool::Struct_Layout &r);
    static QVector<QString *> texts(Tool::Struct_Calibration &r);
    static QVector<QString *> texts(Tool::Struct_CalibrationData &r);
    static QVector<QString *> texts(Tool::Struct_AuditLog &r);

    // Column names of the 25 rights, in column order.
    static const QStringList &rightColumns();

    static QVariant text(const QString &value);

    template <class Record>
    static QVariantList values(Record record)
    {
        QVariantList list;
        for (QString *field : texts(record))
            list << text(*field);
        appendRights(record, list);
        return list;
    }

    // Fills a record from the current row of an executed query.
    template <class Record>
    static Record fromQuery(const QSqlQuery &query)
    {
        Record record;
        const QVector<QString *> fields = texts(record);
        for (int i = 0; i < fields.size(); ++i)
            *fields[i] = columnText(query, i);
        readRights(query, record, fields.size());
        return record;
    }

    // The placeholder list "?,?,...,?" for an insert of `count` values.
    static QString placeholders(int count);

private:
    static QString columnText(const QSqlQuery &query, int column);
    static void appendRights(Tool::Struct_UesrManagement &r, QVariantList &list);
    template <class Record>
    static void appendRights(Record &, QVariantList &) {}
    static void readRights(const QSqlQuery &query, Tool::Struct_UesrManagement &r, int firstColumn);
    template <class Record>
    static void readRights(const QSqlQuery &, Record &, int) {}
};
