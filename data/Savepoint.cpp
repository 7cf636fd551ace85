/*
 * Runs SQL SAVEPOINT, RELEASE and ROLLBACK TO on the default connection; the constructor opens a
 * savepoint, and release or rollback closes it for good.
 */
#include "data/Savepoint.h"

#include <QSqlQuery>

namespace {
bool run(const QString &statement)
{
    QSqlQuery query;
    return query.exec(statement);
}
} // namespace

Savepoint::Savepoint(const QString &name) : m_name(name)
{
    m_open = run(QStringLiteral("SAVEPOINT ") + m_name);
}

Savepoint::~Savepoint()
{
    if (m_open)
        rollback();
}

bool Savepoint::release()
{
    if (!m_open)
        return false;
    if (!run(QStringLiteral("RELEASE SAVEPOINT ") + m_name)) {
        rollback();
        return false;
    }
    m_open = false;
    return true;
}

void Savepoint::rollback()
{
    run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    // ROLLBACK TO leaves the savepoint on the stack, so it is released as well.
    run(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    m_open = false;
}
