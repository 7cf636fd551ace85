#pragma once

#include <QString>

class QSqlError;

// What SQLite said of a statement or a connection to a file, and how a file is
// named to SQLite when it is opened with a mode of its own.
namespace SqliteResult {

// SQLite's primary result codes that this program tells apart.
constexpr int Error = 1;
constexpr int Busy = 5;
constexpr int Locked = 6;
constexpr int Corrupt = 11;
constexpr int NotADatabase = 26;

// The primary result code of `error` (its extended code's low byte), or -1.
int primaryCode(const QSqlError &error);
// Another connection holds a lock that `error` ran into.
bool isLock(const QSqlError &error);
// SQLite's own words for `error`, or Qt's where SQLite said nothing.
QString text(const QSqlError &error);
// `file` as a URI with SQLite's open mode (ro, rw), for a connection opened
// with QSQLITE_OPEN_URI or an ATTACH.
QString uri(const QString &file, const char *mode);

} // namespace SqliteResult
