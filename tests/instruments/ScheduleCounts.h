#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// What seeded schedules of a driver's operations came to: how often each
// operation ran and succeeded, how many requests the reads cost, how long a
// read took from its own reply to its return, and the violations by kind
// with the first ones reported in full.
struct ScheduleCounts
{
    int seeds = 0;
    int operations = 0;
    int successes = 0;
    int failures = 0;
    int stops = 0;              // operations in which a stop was asked
    int silentOperations = 0;   // operations on a silent instrument
    int cleanOperations = 0;    // operations after the faults ended
    int excused = 0;            // values of replies more than two windows late, taken by another operation
    int textNoise = 0;          // replies taken with a stray byte in front that is text, which no driver can tell apart
    int requests = 0;
    QMap<QString, int> faults;   // what the instrument did with the requests, glued and split ones too
    QMap<QString, int> ran;
    QMap<QString, int> succeeded;
    // Measurements (of a set-up known to the driver): requests → reads.
    QMap<int, int> requestsPerRead;        // while faulty or silent
    QMap<int, int> cleanRequestsPerRead;   // after the faults ended
    // From a read's own reply at the driver to the read's return, when the
    // reply came in one write with another and when it came alone.
    int gluedReads = 0;
    qint64 gluedWaitMs = 0;
    qint64 gluedWaitMax = 0;
    int apartReads = 0;
    qint64 apartWaitMs = 0;
    qint64 apartWaitMax = 0;
    // Measurements while faulty, from start to return: those right after an
    // operation in which a reply with noise came, and the others.
    int noiseReads = 0;
    qint64 noiseReadMs = 0;
    qint64 noiseReadMax = 0;
    int otherReads = 0;
    qint64 otherReadMs = 0;
    qint64 otherReadMax = 0;
    QMap<QString, int> violations;
    QStringList reports;
    int reportLimit = 3;

    int violationCount() const;
    void add(const ScheduleCounts &other);
    // The counts as lines of text.
    QString summary() const;
};
