#pragma once

#include <QSqlDatabase>
#include <QString>

// A connection of its own to one database file, beside the program's default
// connection, with SQLite's connect options (QSQLITE_OPEN_READONLY, say);
// closed and removed when it goes out of scope.
class FileConnection
{
public:
    FileConnection(const QString &file, const QString &options = QString());
    ~FileConnection();
    FileConnection(const FileConnection &) = delete;
    FileConnection &operator=(const FileConnection &) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase database() const;

private:
    QString m_name;
    bool m_open = false;
};
