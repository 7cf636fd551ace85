#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>
#include <QtGlobal>

#include <exception>
#include <utility>

// Handlers by token. Removal may come from any thread while the handlers run
// on the thread of the Qt objects, so the table is copied before the calls.
template<typename Handler>
class HandlerTable
{
public:
    int add(Handler handler)
    {
        QMutexLocker lock(&m_mutex);
        const int token = m_nextToken++;
        m_handlers.insert(token, std::move(handler));
        return token;
    }

    void remove(int token)
    {
        QMutexLocker lock(&m_mutex);
        m_handlers.remove(token);
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_handlers.clear();
    }

    template<typename Argument>
    void callAll(const Argument &argument)
    {
        QList<Handler> handlers;
        {
            QMutexLocker lock(&m_mutex);
            handlers = m_handlers.values();
        }
        for (const Handler &handler : handlers) {
            if (!handler)
                continue;
            // Called from a Qt signal: nothing may be thrown through the event loop.
            try {
                handler(argument);
            } catch (const std::exception &error) {
                qWarning("Bluetooth LE handler failed: %s", error.what());
            } catch (...) {
                qWarning("Bluetooth LE handler failed");
            }
        }
    }

private:
    QMutex m_mutex;
    QMap<int, Handler> m_handlers;
    int m_nextToken = 1;
};
