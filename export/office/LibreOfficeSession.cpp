/*
 * Runs a private LibreOffice for one export. start creates a temporary folder with a seeded
 * profile and a unique pipe name, launches the office listening on that pipe, and connects over
 * UNO before a deadline. load and store then drive documents through the desktop. shutdown asks
 * the office to terminate, waits, kills it if needed, and removes its sockets and folder. A
 * watchdog, armed around blocking UNO calls, kills the process when a call outlasts its limit, and
 * noAnswer lets callers tell such a hang from a plain failure.
 */
#include "export/office/LibreOfficeSession.h"

#include "export/office/OfficeFolder.h"
#include "export/office/OfficeProcess.h"
#include "export/office/OfficeProfileSeed.h"

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>
#include <QtDebug>

#include <limits>
#include <mutex>

#include <signal.h>

using namespace css;
using rtl::OUString;

namespace {

// Our end of the UNO bridges, made once per program. It needs the office's own
// type and service libraries, named by its fundamentalrc.
uno::Reference<uno::XComponentContext> localContext()
{
    // Sessions on different threads may ask at the same time; the mutex makes sure only one
    // bootstraps.
    static std::mutex mutex;
    static uno::Reference<uno::XComponentContext> *context = nullptr; // lives as long as the program
    std::lock_guard<std::mutex> lock(mutex);
    if (!context) {
        try {
            // The variable must be set before the bootstrap below reads it.
            rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"),
                                OUString("vnd.sun.star.pathname:" LUMIVERT_OFFICE_PROGRAM_DIR "/fundamentalrc"));
            context = new uno::Reference<uno::XComponentContext>(cppu::defaultBootstrap_InitialComponentContext());
        } catch (const uno::Exception &e) {
            qWarning().noquote() << "UNO bootstrap failed:" << LibreOfficeSession::toQString(e.Message);
            // On failure context stays null, so the next call tries the bootstrap again.
            return {};
        }
    }
    return *context;
}

beans::PropertyValue property(const char *name, const uno::Any &value)
{
    beans::PropertyValue result;
    result.Name = OUString::createFromAscii(name);
    result.Value = value;
    return result;
}

// Counts sessions for the pipe name; atomic because sessions may start on different threads.
std::atomic<int> s_sessionCount{0};

// The time left until the deadline, in the int milliseconds that a process
// wait and the watchdog take: 0 once it has passed, never wrapped.
int millisecondsLeft(const QDeadlineTimer &deadline)
{
    // Clamped to the int range: a remainder of 3,000,000,000 ms becomes INT_MAX, and a negative
    // one becomes 0.
    return int(qBound<qint64>(0, deadline.remainingTime(), std::numeric_limits<int>::max()));
}

} // namespace

// The watchdog's action is kill, which only signals the stored process id.
LibreOfficeSession::LibreOfficeSession()
    : m_watchdog([this] { kill(); })
{
}

LibreOfficeSession::~LibreOfficeSession()
{
    // Calling shutdown again after an explicit shutdown finds nothing left to end.
    shutdown();
}

OUString LibreOfficeSession::toOUString(const QString &text)
{
    // QString and OUString both hold UTF-16, so the code units are passed across directly, with
    // the length in code units.
    return OUString(reinterpret_cast<const sal_Unicode *>(text.utf16()), text.size());
}

QString LibreOfficeSession::toQString(const OUString &text)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(text.getStr()), text.getLength());
}

OUString LibreOfficeSession::fileUrl(const QString &path)
{
    // Made absolute and fully percent-encoded, so relative paths, spaces and non-ASCII names form
    // a valid file URL.
    return toOUString(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

bool LibreOfficeSession::start()
{
    // Limits and the no-answer flag are taken afresh at every start.
    m_limits = OfficeLimits::current();
    m_noAnswer = false;
    m_dir = OfficeFolder::create();
    const QString profile = m_dir->filePath(QStringLiteral("profile"));
    // The process id, the session count and 16 random hex digits make the name unique among
    // sessions in this program and among programs.
    m_pipe = QStringLiteral("lumivert_%1_%2_%3")
                 .arg(QCoreApplication::applicationPid())
                 .arg(++s_sessionCount)
                 .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
    // Any of these failing ends start before an office is launched, with noAnswer left false.
    if (!m_dir->isValid() || !QDir(m_dir->path()).mkpath(QStringLiteral("tmp"))
        || !OfficeFolder::notePipe(m_dir->path(), m_pipe) || !OfficeProfileSeed::instance().copyTo(profile)) {
        qWarning().noquote() << "office: no temporary directory";
        return false;
    }
    m_sockets = OfficeSockets(profile, m_pipe);

    // One limit for the whole start, an office's restart included.
    const QDeadlineTimer deadline(m_limits.startMs);
    // Two attempts at most, both under the one deadline.
    for (int attempt = 0; attempt < 2 && !deadline.hasExpired(); ++attempt) {
        if (!launch(deadline))
            break;
        if (connect(deadline))
            return true;
        // A retry happens only when the office exited normally with
        // OfficeProfileSeed::RestartExitCode; any other outcome ends the attempts.
        if (m_process->state() != QProcess::NotRunning || m_process->exitStatus() != QProcess::NormalExit
            || m_process->exitCode() != OfficeProfileSeed::RestartExitCode)
            break;
    }
    // Still running but not answering: it did not answer in time, and is
    // ended now rather than waited for, as it was never asked to quit.
    const bool running = m_process && m_process->state() != QProcess::NotRunning;
    // A fired watchdog, or an office still running after the deadline, counts as no answer.
    m_noAnswer = m_watchdog.fired() || running;
    qWarning().noquote() << (m_noAnswer ? "office: no answer in time, ended: start" : "office: could not be started");
    if (running)
        kill();
    shutdown();
    return false;
}

bool LibreOfficeSession::launch(const QDeadlineTimer &deadline)
{
    // Each attempt gets a new process object, replacing the one of an earlier attempt.
    m_process = std::make_unique<OfficeProcess>();
    m_process->setProgram(OfficeProfileSeed::programPath());
    // The office listens for UNO connections on the session's named pipe, the same name connect
    // resolves.
    m_process->setArguments(OfficeProfileSeed::officeOptions(m_dir->filePath(QStringLiteral("profile")))
                            << QStringLiteral("--accept=pipe,name=%1;urp;").arg(m_pipe));
    // The office's own temporary files go with the session's directory.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), m_dir->filePath(QStringLiteral("tmp")));
    m_process->setProcessEnvironment(environment);
    m_process->setWorkingDirectory(m_dir->path());
    // Output is discarded, so the office never blocks on a full pipe.
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->start();
    if (!m_process->waitForStarted(millisecondsLeft(deadline))) {
        qWarning().noquote() << "office: cannot start" << m_process->program() << m_process->errorString();
        return false;
    }
    // The id is kept apart from the process object, so kill needs only this number.
    m_pid = m_process->processId();
    return true;
}

bool LibreOfficeSession::connect(const QDeadlineTimer &deadline)
{
    // Without the local context no bridge can be built, and start treats this as a failure to
    // start.
    const uno::Reference<uno::XComponentContext> local = localContext();
    if (!local.is())
        return false;
    const OUString url = "uno:pipe,name=" + toOUString(m_pipe) + ";urp;StarOffice.ComponentContext";
    // Polls until connected: each round checks that the office still runs, that time is left and
    // that the watchdog has not fired.
    for (;;) {
        if (m_process->state() == QProcess::NotRunning)
            return false;
        const int left = millisecondsLeft(deadline);
        if (left <= 0 || m_watchdog.fired())
            return false;
        try {
            // The watchdog is armed for the time left, so a resolve that hangs is cut off by
            // killing the office.
            OfficeWatchdog::Armed armed(m_watchdog, left);
            const uno::Reference<bridge::XUnoUrlResolver> resolver = bridge::UnoUrlResolver::create(local);
            m_remote.set(resolver->resolve(url), uno::UNO_QUERY_THROW);
            m_desktop = frame::Desktop::create(m_remote);
            return true;
        } catch (const connection::NoConnectException &) {
            // not listening yet
        } catch (const uno::Exception &e) {
            qWarning().noquote() << "office: no connection:" << toQString(e.Message);
            m_remote.clear();
            m_desktop.clear();
        }
        // Waiting for the process to finish doubles as a 50 ms pause that ends early if the office
        // exits.
        m_process->waitForFinished(50);
    }
}

void LibreOfficeSession::kill()
{
    // A pid of 0, as after shutdown, sends no signal; SIGKILL cannot be caught or ignored by the
    // office.
    const qint64 pid = m_pid;
    if (pid > 0)
        ::kill(pid_t(pid), SIGKILL);
}

void LibreOfficeSession::shutdown()
{
    // Terminate is only asked over a live connection; a fired watchdog means the office was
    // already killed.
    if (m_desktop.is() && !m_watchdog.fired()) {
        try {
            OfficeWatchdog::Armed armed(m_watchdog, m_limits.shutdownMs);
            m_desktop->terminate();
        } catch (const uno::Exception &) {
            // the office may drop the connection while it quits
        }
    }
    m_desktop.clear();
    m_remote.clear();
    if (m_process) {
        // The office gets shutdownMs to quit on its own, then it is killed and given the same time
        // again.
        if (m_process->state() != QProcess::NotRunning && !m_process->waitForFinished(m_limits.shutdownMs)) {
            qWarning().noquote() << "office: did not quit, killed";
            kill();
            m_process->waitForFinished(m_limits.shutdownMs);
        }
        // Sockets are removed only once the process is gone, since a running office may still hold
        // them.
        if (m_process->state() == QProcess::NotRunning)
            m_sockets.remove();
        else
            qWarning().noquote() << "office: still running after it was killed, its sockets are left";
        // Cleared so that a later kill, from the watchdog or start, targets nothing.
        m_pid = 0;
        m_process.reset();
    }
    m_sockets = OfficeSockets();
    m_dir.reset();
}

void LibreOfficeSession::reportFailure(const char *what, const OUString &message)
{
    // A call cut off by the watchdog is reported as a timeout rather than with the exception text.
    if (m_watchdog.fired())
        qWarning().noquote() << "office: no answer in time, ended:" << what;
    else
        qWarning().noquote() << "office: call failed:" << what << toQString(message);
}

uno::Reference<lang::XComponent> LibreOfficeSession::load(const QString &path, bool asTemplate)
{
    uno::Reference<lang::XComponent> document;
    // Loading is limited by the documentMs limit rather than the default call limit.
    call("load", m_limits.documentMs, [&] {
        uno::Sequence<beans::PropertyValue> arguments(4);
        arguments[0] = property("AsTemplate", uno::Any(asTemplate));
        // Hidden keeps the office from opening a window for the document.
        arguments[1] = property("Hidden", uno::Any(true));
        arguments[2] = property("ReadOnly", uno::Any(false));
        // Templates are data files beside the program: never run their macros.
        arguments[3] = property("MacroExecutionMode", uno::Any(sal_Int16(0)));
        const uno::Reference<frame::XComponentLoader> loader(m_desktop, uno::UNO_QUERY_THROW);
        // "_blank" opens the document in a new frame; on failure document stays an empty
        // reference.
        document = loader->loadComponentFromURL(fileUrl(path), "_blank", 0, arguments);
    });
    return document;
}

bool LibreOfficeSession::store(const uno::Reference<lang::XComponent> &document, const QString &path,
                               const char *filter)
{
    // storeToURL writes a copy through the named filter and leaves the document's own location as
    // it is; Overwrite replaces any file already at the path.
    return call("store", m_limits.documentMs, [&] {
        const uno::Reference<frame::XStorable> storable(document, uno::UNO_QUERY_THROW);
        uno::Sequence<beans::PropertyValue> arguments(2);
        arguments[0] = property("FilterName", uno::Any(OUString::createFromAscii(filter)));
        arguments[1] = property("Overwrite", uno::Any(true));
        storable->storeToURL(fileUrl(path), arguments);
    });
}

void LibreOfficeSession::close(const uno::Reference<lang::XComponent> &document)
{
    if (!document.is())
        return;
    call("close", [&] {
        // close(true) passes ownership to any listener that vetoes the close; a document without
        // XCloseable is disposed instead.
        const uno::Reference<util::XCloseable> closeable(document, uno::UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
        else
            document->dispose();
    });
}
