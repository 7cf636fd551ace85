#pragma once

#include <QByteArray>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>

// Damages one page of a table's b-tree in a closed database file, as a
// failing disk or a write cut short does: the page is overwritten with bytes
// that are no page at all, and reading the table through it gives "database
// disk image is malformed". The pages are found through SQLite's dbstat
// table; the leaves, in key order, hold the table's rows in rowid order.
class DamagedPage
{
public:
    enum Which { Root, FirstLeaf, MiddleLeaf, LastLeaf };

    // Which rows (counted from 0 in rowid order) were on the damaged page:
    // `rows` of them from `first`; every row for the root. `rows` is -1 when
    // nothing was damaged.
    int first = 0;
    int rows = -1;

    DamagedPage(const QString &file, const QString &table, Which which)
    {
        struct Page
        {
            qint64 number;
            int cells;
        };
        QVector<Page> leaves;
        qint64 root = 0;
        int total = 0;
        qint64 pageSize = 0;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
            db.setDatabaseName(file);
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(QStringLiteral("select pageno, pagetype, ncell, path from dbstat where name = ? "
                                             "and pagetype in ('internal', 'leaf') order by path"));
                query.addBindValue(table);
                if (query.exec()) {
                    while (query.next()) {
                        if (query.value(3).toString() == QLatin1String("/"))
                            root = query.value(0).toLongLong();
                        if (query.value(1).toString() == QLatin1String("leaf")) {
                            leaves.append({query.value(0).toLongLong(), query.value(2).toInt()});
                            total += query.value(2).toInt();
                        }
                    }
                }
                if (query.exec(QStringLiteral("pragma page_size")) && query.next())
                    pageSize = query.value(0).toLongLong();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("damage"));
        if (leaves.size() < 3 || root == 0 || pageSize == 0)
            return; // too small a table to tell its pages apart

        qint64 page = root;
        int count = total;
        if (which != Root) {
            const int index = which == FirstLeaf ? 0 : which == MiddleLeaf ? leaves.size() / 2 : leaves.size() - 1;
            for (int i = 0; i < index; ++i)
                first += leaves.at(i).cells;
            page = leaves.at(index).number;
            count = leaves.at(index).cells;
        }
        QFile out(file);
        if (out.open(QIODevice::ReadWrite) && out.seek((page - 1) * pageSize)
            && out.write(QByteArray(int(pageSize), '\xff')) == pageSize)
            rows = count;
    }
};
