// Another program writing audit entries into a database, run by the tests as a
// process of its own so that its locks are another process's locks. Every
// entry has the operator "other program" and the details "entry <n>"; a line
// "committed <n>" is printed once its commit returned, "failed <n>: <error>"
// when it did not.
//
//   write <database> <stop>        commits an entry every few milliseconds
//                                  until the file <stop> exists, waiting up to
//                                  ten seconds for a lock. After a failed
//                                  write it opens the database again, as a
//                                  user would.
//   wal <database> <count> <end>   switches the database to WAL mode and
//                                  commits <count> entries, which stay in the
//                                  WAL, then: "close" closes the database (the
//                                  WAL goes into the file), "crash" ends the
//                                  process without closing it (the WAL stays
//                                  beside the file), "hold" prints "holding"
//                                  and keeps the database open until its
//                                  input ends.
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {
QTextStream out(stdout);

QSqlDatabase open(const QString &file)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    if (!db.open())
        out << "cannot open " << file << ": " << db.lastError().text() << '\n' << Qt::flush;
    return db;
}

void close()
{
    QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

bool write(int number)
{
    QSqlQuery insert;
    insert.prepare(QStringLiteral("insert into AuditLog values (?, ?, ?, ?)"));
    insert.addBindValue(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")));
    insert.addBindValue(QStringLiteral("other program"));
    insert.addBindValue(QStringLiteral("other"));
    insert.addBindValue(QStringLiteral("entry %1").arg(number));
    if (insert.exec()) {
        out << "committed " << number << '\n' << Qt::flush;
        return true;
    }
    out << "failed " << number << ": " << insert.lastError().text() << '\n' << Qt::flush;
    return false;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const QString mode = arguments.value(1);
    if (mode == QLatin1String("write") && arguments.size() == 4) {
        const QString stop = arguments.at(3);
        open(arguments.at(2));
        int number = 0;
        while (!QFileInfo::exists(stop)) {
            if (!write(++number)) {
                close();
                open(arguments.at(2));
            }
            QThread::msleep(2);
        }
        close();
        return 0;
    }
    if (mode == QLatin1String("wal") && arguments.size() == 5) {
        QSqlDatabase db = open(arguments.at(2));
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("pragma journal_mode = wal")) || !query.next()
            || query.value(0).toString() != QLatin1String("wal")
            || !query.exec(QStringLiteral("pragma wal_autocheckpoint = 0"))) {
            out << "no WAL mode: " << query.lastError().text() << '\n' << Qt::flush;
            return 1;
        }
        query.finish();
        for (int number = 1; number <= arguments.at(3).toInt(); ++number) {
            if (!write(number))
                return 1;
        }
        const QString end = arguments.at(4);
        if (end == QLatin1String("crash")) {
            std::fflush(stdout);
            _exit(0);
        }
        if (end == QLatin1String("hold")) {
            out << "holding\n" << Qt::flush;
            QTextStream in(stdin);
            while (!in.atEnd())
                in.readLine();
        }
        close();
        return 0;
    }
    QTextStream(stderr) << "usage: " << arguments.value(0)
                        << " write <database> <stop> | wal <database> <count> close|crash|hold\n";
    return 2;
}
