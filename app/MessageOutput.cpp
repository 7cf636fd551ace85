#include "app/MessageOutput.h"

#include "app/DailyLog.h"

#include <QDateTime>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex &logMutex()
{
    static QMutex mutex;
    return mutex;
}

// Set while this thread is inside the handler. Anything Qt reports while a line
// is being written (a file error, say) would re-enter the handler and block on
// the non-recursive mutex; such messages are dropped instead.
thread_local bool insideHandler = false;
} // namespace

void MessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (insideHandler)
        return;
    insideHandler = true;
    {
        QMutexLocker locker(&logMutex());
        const QDateTime now = QDateTime::currentDateTime();
        const QString line = DailyLog::formatLine(type, context.file, context.line, message, now);
        // An unwritable working directory loses the message; there is nowhere to report it.
        DailyLog::append(line, now.date());
    }
    insideHandler = false;
}
