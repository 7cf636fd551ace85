#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the messages of the process while it lives: debug lines apart from
// warnings and worse, so that a test can read what the code logged. Messages
// may come from any thread; read the lists through the functions below while
// other threads may still log.
class LogCapture
{
public:
    LogCapture() : m_previous(qInstallMessageHandler(&LogCapture::handle)) { s_current = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList debug;
    QStringList warnings;

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        debug.clear();
        warnings.clear();
    }

    QString allText() const
    {
        QMutexLocker lock(&m_mutex);
        return (debug + warnings).join(QLatin1Char('\n'));
    }

    QStringList debugLines() const
    {
        QMutexLocker lock(&m_mutex);
        return debug;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (!s_current)
            return;
        QMutexLocker lock(&s_current->m_mutex);
        (type == QtDebugMsg || type == QtInfoMsg ? s_current->debug : s_current->warnings) << message;
    }

    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    static inline LogCapture *s_current = nullptr;
};
