#pragma once

#include <QString>

// A savepoint on the default connection. It nests inside a transaction the
// caller has open and starts one when none is: either way a failure undoes
// exactly this piece of work. One left open is rolled back when it goes.
class Savepoint
{
public:
    explicit Savepoint(const QString &name);
    ~Savepoint();
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    bool isOpen() const { return m_open; }
    bool release();
    void rollback();

private:
    QString m_name;
    bool m_open = false;
};
