#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// The results of a finished run: the verdict of a verification run per
// channel, and the coefficients of a calibration run written into the probe
// file.
class ProbeVerdict
{
    Q_DECLARE_TR_FUNCTIONS(ProbeVerdict)

public:
    ProbeVerdict() = delete;

    // The message of a verification: a heading, then per channel its number,
    // "合格" or "不合格", and every reading off the reference by more than the
    // limit. False, and no message, when there is no channel, or a point lacks
    // its reference temperature or one reading per channel, or one of them is
    // no number.
    static bool judge(const QStringList &temperatures, const QList<QStringList> &readings, int channels,
                      QString *message);

    // Replaces the four coefficient lists of the probe file `number`, then
    // leaves one audit entry by `operatorName` naming the file, the channels
    // whose coefficients were written and the points' reference temperatures
    // (`temperatures`, in ℃ as the progress holds them). False, and no entry,
    // when the file is not there (any more) or the statement fails.
    static bool writeCoefficients(const QString &number, const QStringList &temperatures,
                                  const QVector<QStringList> &coefficients, const QString &operatorName);
};
