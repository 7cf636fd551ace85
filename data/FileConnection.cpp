/*
 * Each object registers its own named SQLite connection, opens it at once, and looks it up by that
 * name until the destructor closes and removes it.
 */
#include "data/FileConnection.h"

#include <QAtomicInt>

FileConnection::FileConnection(const QString &file, const QString &options)
{
    static QAtomicInt counter;
    // An atomic counter gives objects built on different threads distinct connection names.
    m_name = QStringLiteral("FileConnection-%1").arg(counter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    db.setConnectOptions(options);
    m_open = db.open();
}

FileConnection::~FileConnection()
{
    database().close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase FileConnection::database() const
{
    return QSqlDatabase::database(m_name, false);
}
