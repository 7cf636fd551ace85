#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the messages of the process while it lives: debug lines apart from
// warnings and worse, so that a test can read what the code logged.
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
        debug.clear();
        warnings.clear();
    }

    QString allText() const { return (debug + warnings).join(QLatin1Char('\n')); }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (!s_current)
            return;
        (type == QtDebugMsg || type == QtInfoMsg ? s_current->debug : s_current->warnings) << message;
    }

    QtMessageHandler m_previous;
    static inline LogCapture *s_current = nullptr;
};
