#include "probe/ProbeFit.h"

#include "probe/PolyFit.h"

#include <QSet>

#include <cmath>

namespace {
bool number(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value);
}
} // namespace

QString ProbeFit::coefficientText(double value)
{
    return QString::number(value, 'E', 10);
}

double ProbeFit::deviation(double reference, double reading)
{
    return std::fabs(reference - reading);
}

ProbeFit::Result ProbeFit::fit(const QStringList &temperatures, const QList<QStringList> &readings, int channels,
                               QVector<QStringList> *coefficients, QString *where)
{
    auto fail = [where](Result result, const QString &text) {
        if (where)
            *where = text;
        return result;
    };
    const int points = temperatures.size();
    if (channels < 1)
        return fail(Result::NoChannels, QString::number(channels));
    if (points < MinimumPoints)
        return fail(Result::TooFewPoints, QString::number(points));
    if (readings.size() < points)
        return fail(Result::DataMismatch, QString::number(readings.size() + 1));

    QList<double> x;
    QSet<double> seen;
    for (int j = 0; j < points; ++j) {
        if (readings.at(j).size() != channels)
            return fail(Result::DataMismatch, QString::number(j + 1));
        double t = 0.0;
        if (!number(temperatures.at(j), &t) || t <= -273.15)
            return fail(Result::BadTemperature, QString::number(j + 1));
        const double xj = 1.0 / (t + 273.15);
        // Two equal set points leave the normal equations singular.
        if (seen.contains(xj))
            return fail(Result::EqualSetPoints, QString::number(j + 1));
        seen.insert(xj);
        x << xj;
    }

    QVector<QStringList> lists(4);
    for (int i = 0; i < channels; ++i) {
        QList<double> y;
        for (int j = 0; j < points; ++j) {
            double ohm = 0.0;
            if (!number(readings.at(j).at(i), &ohm) || ohm <= 0.0)
                return fail(Result::BadReading, QStringLiteral("%1/%2").arg(i + 1).arg(j + 1));
            y << std::log(ohm);
        }
        double work[PolyFitWorkSize] = {};
        const QList<double> c = PolyFit(work, x, y, 4);
        for (int k = 0; k < 4; ++k) {
            if (!std::isfinite(c.value(k, NAN)))
                return fail(Result::NotFinite, QString::number(i + 1));
            lists[k] << coefficientText(c.at(k));
        }
    }
    *coefficients = lists;
    return Result::Ok;
}
