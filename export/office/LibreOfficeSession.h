#pragma once

// Inside the office layer only: this header brings in the UNO headers.

#include "export/office/OfficeLimits.h"
#include "export/office/OfficeSockets.h"
#include "export/office/OfficeWatchdog.h"

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

#include <QDeadlineTimer>
#include <QString>

#include <atomic>
#include <memory>

class QProcess;
class QTemporaryDir;

// One LibreOffice process, started headless for one document and ended with
// it, and with the program (see OfficeProcess). It gets a private profile in a
// folder of its own (see OfficeFolder) and a pipe of its own, so that two
// exports (or a user's own office) never hand work to each other. Every call
// goes through call() under a time limit; an office that overruns one is
// killed and every later call fails at once.
class LibreOfficeSession
{
public:
    LibreOfficeSession();
    ~LibreOfficeSession();
    LibreOfficeSession(const LibreOfficeSession &) = delete;
    LibreOfficeSession &operator=(const LibreOfficeSession &) = delete;

    // Starts the office and connects to it; false when it cannot be started
    // or does not answer within the start limit.
    bool start();
    // Asks the office to quit, waits for it, kills it when it does not go, and
    // removes its profile, its temporary files and the sockets that a killed
    // or crashed office leaves in /tmp. Safe to call more than once.
    void shutdown();

    bool isConnected() const { return m_desktop.is() && !m_watchdog.fired(); }
    // Whether the office was ended for not answering in time: a call overran
    // its limit, or the office ran without answering until its start limit.
    bool noAnswer() const { return m_noAnswer || m_watchdog.fired(); }
    qint64 processId() const { return m_pid; }
    const OfficeLimits &limits() const { return m_limits; }
    const css::uno::Reference<css::frame::XDesktop2> &desktop() const { return m_desktop; }

    // Loads a document hidden, a new one from it when asTemplate is set; an
    // empty reference when it cannot be loaded.
    css::uno::Reference<css::lang::XComponent> load(const QString &path, bool asTemplate);
    // Stores the document under path with the named export filter.
    bool store(const css::uno::Reference<css::lang::XComponent> &document, const QString &path,
               const char *filter);
    void close(const css::uno::Reference<css::lang::XComponent> &document);

    // Runs f (one or a few office calls) under the limit. False when f threw,
    // when the limit ran out, or when the office is gone already.
    template <class F>
    bool call(const char *what, int limitMs, F &&f)
    {
        if (!isConnected())
            return false;
        try {
            OfficeWatchdog::Armed armed(m_watchdog, limitMs);
            f();
            return true;
        } catch (const css::uno::Exception &e) {
            reportFailure(what, e.Message);
        } catch (...) {
            reportFailure(what, rtl::OUString());
        }
        return false;
    }
    template <class F>
    bool call(const char *what, F &&f)
    {
        return call(what, m_limits.callMs, std::forward<F>(f));
    }

    static rtl::OUString toOUString(const QString &text);
    static QString toQString(const rtl::OUString &text);
    static rtl::OUString fileUrl(const QString &path);

private:
    bool launch(const QDeadlineTimer &deadline);
    bool connect(const QDeadlineTimer &deadline);
    void kill();
    void reportFailure(const char *what, const rtl::OUString &message);

    OfficeLimits m_limits;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_process;
    std::atomic<qint64> m_pid{0};
    bool m_noAnswer = false;
    QString m_pipe;
    OfficeSockets m_sockets;
    OfficeWatchdog m_watchdog;
    css::uno::Reference<css::uno::XComponentContext> m_remote;
    css::uno::Reference<css::frame::XDesktop2> m_desktop;
};
