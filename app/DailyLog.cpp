/*
 * Builds, writes and prunes the program's daily log files with stateless static functions.
 * formatLine turns one message with its type, source place and time into a line. append writes
 * that line to the file that fileName names for the given day. deleteOld removes the files whose
 * date in the name lies more than KeepDays before today. Names are relative, so every file lives
 * in the working directory.
 */
#include "app/DailyLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The relative name "log_" plus the day as year-month-day resolves against the working directory,
// so changing it moves the log.
QString DailyLog::fileName(const QDate &day)
{
    return QStringLiteral("log_") + day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".log");
}

QString DailyLog::formatLine(QtMsgType type, const char *file, int line, const QString &message,
                             const QDateTime &now)
{
    QString label;
    switch (type) {
    case QtDebugMsg:
        label = QStringLiteral("Debug:");
        break;
    case QtWarningMsg:
        label = QStringLiteral("Warning:");
        break;
    case QtCriticalMsg:
        label = QStringLiteral("Critical:");
        break;
    case QtFatalMsg:
        label = QStringLiteral("Fatal:");
        break;
    // Any other message type, such as QtInfoMsg, gets an empty label and the line starts with a
    // blank.
    default:
        break;
    }
    // Only the base name of the source file is kept; without a file the name is empty and the line
    // is written as 0.
    const QString baseName = file ? QFileInfo(QString::fromUtf8(file)).fileName() : QString();
    const QString where = QStringLiteral("File:(%1) Line:(%2)").arg(baseName).arg(file ? line : 0);
    const QString time = QStringLiteral("(%1)").arg(now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ddd")));
    return QStringLiteral("%1 %2   %3 %4").arg(label, time, where, message);
}

bool DailyLog::append(const QString &line, const QDate &day)
{
    QFile file(fileName(day));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray bytes = line.toUtf8() + '\n';
    // A short write or a failed flush counts as failure; the file is closed either way and nothing
    // is retried.
    const bool ok = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    return ok;
}

void DailyLog::deleteOld(const QDate &today, const QDir &dir)
{
    const QFileInfoList entries = dir.entryInfoList(QStringList{QStringLiteral("*.log")},
                                                    QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString stem = entry.completeBaseName();
        if (!stem.startsWith(QLatin1String("log_")))
            continue;
        // mid(4) drops the "log_" prefix; stems whose rest is not a valid yyyy-MM-dd date, and
        // files not starting with "log_", are never removed.
        const QDate date = QDate::fromString(stem.mid(4), QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            continue;
        // daysTo is positive for past dates, so a file 90 days old stays and one 91 days old goes;
        // a failed remove is ignored.
        if (date.daysTo(today) > KeepDays)
            QFile::remove(dir.filePath(entry.fileName()));
    }
}
