/*
 * Builds a per-test working directory: a QTemporaryDir receives a new database from
 * DatabaseCreator, becomes the process's current directory and, if asked, is opened on the default
 * SQL connection. The destructor closes that connection and restores the earlier directory.
 */
#include "tests/support/TestWorkDir.h"

#include "data/DatabaseCreator.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QtDebug>

#ifndef LUMIVERT_QM_DIR
#define LUMIVERT_QM_DIR ""
#endif

const QString TestWorkDir::AdminPassword = QStringLiteral("admin123");
const QString TestWorkDir::AdminAnswer = QStringLiteral("lumivert");

TestWorkDir::TestWorkDir(bool open)
{
    // Recorded before any early return, so the destructor restores it even when setup fails.
    m_previousDir = QDir::currentPath();
    if (!m_dir.isValid())
        return;
    QString error;
    if (!DatabaseCreator::create(databasePath(), AdminPassword, AdminAnswer, HashIterations, &error)) {
        qWarning() << "cannot create the test database:" << error;
        return;
    }
    QDir::setCurrent(m_dir.path());
    m_valid = !open || openDatabase();
}

TestWorkDir::~TestWorkDir()
{
    closeDatabase();
    QDir::setCurrent(m_previousDir);
}

bool TestWorkDir::openDatabase()
{
    // Reuses a default connection that is already registered, without opening it, so a second call
    // does not add a duplicate.
    QSqlDatabase db = QSqlDatabase::contains(QSqlDatabase::defaultConnection)
                          ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    db.setDatabaseName(databasePath());
    if (!db.open()) {
        qWarning() << "cannot open the test database:" << db.lastError().text();
        return false;
    }
    return true;
}

void TestWorkDir::closeDatabase()
{
    if (!QSqlDatabase::contains(QSqlDatabase::defaultConnection))
        return;
    {
        // The handle must leave scope before removeDatabase, which otherwise warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
}

bool TestWorkDir::installTranslations() const
{
    const QDir source(QStringLiteral(LUMIVERT_QM_DIR));
    bool ok = true;
    for (const QString &name : {QStringLiteral("pcr_en.qm"), QStringLiteral("pcr_zh.qm")}) {
        QFile::remove(filePath(name));
        // The remove lets the copy succeed, since QFile::copy does not overwrite; ok is tested
        // after the copy so both files are always tried.
        ok = QFile::copy(source.filePath(name), filePath(name)) && ok;
    }
    return ok;
}
