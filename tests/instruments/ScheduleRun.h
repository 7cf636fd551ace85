#pragma once

#include "tests/instruments/ScheduleCounts.h"

#include <QString>

#include <functional>
#include <random>

class ScheduleLink;
class ScheduledInstrument;
struct ScheduledRequest;

// One seeded random schedule of a driver's operations against a
// ScheduledInstrument: a faulty phase with two silent stretches in it, then
// a clean phase once every reply still owed has come. After every operation
// it checks what the driver promises:
//  (i) a value returned as success comes from the reply to a request of the
//      same operation, of the kind the operation asks, unless that reply
//      came more than two windows after its request, and never from a reply
//      that noise made no answer; a success that returns no value had a
//      reply to one of its own requests;
//  (ii) on a silent instrument an operation fails within its stated time,
//      plus what is left of 2.5 windows after the last request of an
//      earlier operation;
//  (iii) a stop asked during a wait ends the operation within two windows;
//  (iv) after the faults, every operation succeeds and, from the second
//      operation and the second read on, costs just its own requests.
// The operation sequence follows from the seed alone; the instrument's
// faults from the seed and the requests.
class ScheduleRun
{
public:
    ScheduleRun(quint64 seed, int operations, qint64 windowMs);
    virtual ~ScheduleRun();
    ScheduleRun(const ScheduleRun &) = delete;
    ScheduleRun &operator=(const ScheduleRun &) = delete;

    ScheduleCounts run();
    // Every operation as a line, and its requests, to `trace` (null: none).
    void setTrace(std::function<void(const QString &line)> trace) { m_trace = std::move(trace); }
    void setReportLimit(int limit) { m_counts.reportLimit = limit; }

protected:
    // What one operation did, as the checks see it.
    struct Operation
    {
        QString name;            // the same for every call of the operation
        QString call;            // with its arguments
        bool ok = false;
        bool read = false;
        bool valueRead = false;  // a measurement: counted in the requests per read
        bool needsReply = true;  // false: it succeeds with no reply at all
        bool mustSucceed = true; // on a clean instrument (false: it depends on what went before)
        int cleanRequests = 0;   // what it costs on a clean instrument (0: not checked)
        qint64 silentLimit = 0;  // its stated time on a silent instrument
        QString result;          // what it returned
    };

    // Makes the instrument, its peer and the driver, and opens the driver
    // with the instrument answering at once; false when that fails.
    virtual bool setUp(QString &failure) = 0;
    virtual void tearDown() = 0;
    virtual ScheduledInstrument &instrument() = 0;
    virtual ScheduleLink &link() = 0;
    // Draws an operation and its arguments, runs it and says what it did.
    // The draws must not depend on what earlier operations returned.
    virtual void runOperation(std::mt19937_64 &random, Operation &operation) = 0;
    // Checks (i) for an operation that succeeded.
    virtual void checkValues(const Operation &operation) = 0;

    quint64 seed() const { return m_seed; }
    qint64 window() const { return m_window; }
    int operationNumber() const { return m_operation; }
    void violation(const QString &kind, const QString &text);
    // A value of the reply to request `serial`, which the operation took
    // for its own reply to a `kind` request (with `detail` when >= 0).
    void checkOrigin(int serial, const QString &kind, int detail, const QString &what);
    // The taken reply falls under the limit: it, or one that came in after
    // its request and may have been taken for it, came more than two windows
    // after its own request.
    bool beyondTheLimit(const ScheduledRequest &taken);
    // A reply more than two windows late came between `from` and the end of this operation.
    bool lateReplySince(qint64 from);
    qint64 previousStart() const { return m_previousStart; }
    // Counts it, and says so in the trace.
    void excuse();
    // A reply taken with a stray byte in front that is text, as a reply may
    // hold: under the limit. Counts it, and says so in the trace.
    void textNoiseTaken(int serial);
    // A success that shows no value: one of the operation's own requests
    // that `matches` was answered, or a reply more than two windows late came
    // meanwhile.
    void checkAnswered(const std::function<bool(const ScheduledRequest &)> &matches, const QString &what);

    static qint64 uniform(std::mt19937_64 &random, qint64 from, qint64 to);
    static double uniformReal(std::mt19937_64 &random, double from, double to);

private:
    QString requestLog();
    void checkOperation(const Operation &operation, int phase, qint64 lastEarlier);

    quint64 m_seed;
    int m_operations;
    qint64 m_window;
    std::mt19937_64 m_random;
    std::function<void(const QString &)> m_trace;
    ScheduleCounts m_counts;
    int m_operation = -1;
    qint64 m_start = 0;
    qint64 m_end = 0;
    qint64 m_previousEnd = 0;
    qint64 m_previousStart = 0;
    int m_ownSerial = 0;          // the request whose reply the operation took, found by checkOrigin
    int m_cleanOperations = 0;
    int m_cleanReads = 0;
    QString m_header;
};
