#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

class QDir;

// The day's log file "log_yyyy-MM-dd.log" in the working directory.
class DailyLog
{
public:
    DailyLog() = delete;

    static constexpr int KeepDays = 90;

    static QString fileName(const QDate &day);
    // One line without its line feed: "%1 %2   %3 %4".
    static QString formatLine(QtMsgType type, const char *file, int line, const QString &message,
                              const QDateTime &now);
    // Appends the line and a line feed to the day's file. False when the file
    // cannot be written; nothing else is reported.
    static bool append(const QString &line, const QDate &day);
    // Removes the log files of `dir` whose date lies more than 90 days before `today`.
    static void deleteOld(const QDate &today, const QDir &dir);
};
