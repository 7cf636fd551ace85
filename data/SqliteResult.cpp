/*
 * Reads SQLite's numeric result code and its message out of a Qt error, and builds file URIs that
 * carry an open mode.
 */
#include "data/SqliteResult.h"

#include <QFileInfo>
#include <QSqlError>
#include <QUrl>

namespace SqliteResult {

int primaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // An extended code such as 261 masks to 5 (Busy); a native code that is not a number gives -1.
    return ok ? code & 0xff : -1;
}

bool isLock(const QSqlError &error)
{
    const int code = primaryCode(error);
    return code == Busy || code == Locked;
}

QString text(const QSqlError &error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

QString uri(const QString &file, const char *mode)
{
    return QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=") + QLatin1String(mode);
}

} // namespace SqliteResult
