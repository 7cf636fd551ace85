// Opening the program's database: a missing file, a file of another program
// and a database that takes no writes are all refused; a sound one is opened
// and left unchanged by the write check.
#include "data/DatabaseAccess.h"
#include "tests/support/TestWorkDir.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace {
const QString Connection = QStringLiteral("access");

int userVersion(QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("PRAGMA user_version")) && query.next() ? query.value(0).toInt() : -1;
}
} // namespace

class TestDatabaseAccess : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QSqlDatabase::removeDatabase(Connection); }
    void refused_data();
    void refused();
    void soundDatabase();
};

void TestDatabaseAccess::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing") << "missing";
    QTest::newRow("other program's database") << "foreign";
    QTest::newRow("takes no writes") << "readonly";
}

void TestDatabaseAccess::refused()
{
    QFETCH(QString, kind);
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    QString file = dir.databasePath();
    if (kind == QStringLiteral("missing")) {
        file = dir.filePath(QStringLiteral("none.db3"));
    } else if (kind == QStringLiteral("foreign")) {
        file = dir.filePath(QStringLiteral("other.db3"));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE t (x)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
        // Stands in for a file or folder without write permission, which does not bind root.
        if (kind == QStringLiteral("readonly"))
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QString error;
        QVERIFY(!DatabaseAccess::open(db, file, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!db.isOpen());
    }
    // Nothing was made in place of a missing file.
    QCOMPARE(QFile::exists(file), kind != QStringLiteral("missing"));
}

void TestDatabaseAccess::soundDatabase()
{
    TestWorkDir dir(false);
    QVERIFY(dir.isValid());
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Connection);
    QString error;
    QVERIFY2(DatabaseAccess::open(db, dir.databasePath(), &error), qPrintable(error));
    const int before = userVersion(db);
    QVERIFY(DatabaseAccess::isWritable(db));
    QCOMPARE(userVersion(db), before);
    // No transaction is left open.
    QVERIFY(db.transaction());
    QVERIFY(db.rollback());
    db.close();
}

QTEST_GUILESS_MAIN(TestDatabaseAccess)
#include "tst_databaseaccess.moc"
