/*
 * Fits the coefficients of each thermistor channel. It checks the table, turns each set
 * temperature into x = 1/(T + 273.15) and each resistance into ln R, checks once that the set
 * points give rank 4, fits every channel with PolyFit, and keeps only coefficient texts the
 * collector accepts. Any failure returns a Result plus a text locating it; closeSetPoints builds
 * that text for set points that lie too close together.
 */
#include "probe/ProbeFit.h"

#include "instruments/collector/CollectorFrames.h"
#include "probe/PolyFit.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {
// Unlike ProbeInput::number, this writes *value even when parsing fails; callers use the value
// only on success.
bool number(const QString &text, double *value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value);
}
} // namespace

QString ProbeFit::coefficientText(double value)
{
    // Example: 0.0012345 gives "1.2345000000E-03".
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
    // Names the first missing point, 1-based: five temperatures with four reading lists give "5".
    if (readings.size() < points)
        return fail(Result::DataMismatch, QString::number(readings.size() + 1));

    QList<double> x;
    for (int j = 0; j < points; ++j) {
        if (readings.at(j).size() != channels)
            return fail(Result::DataMismatch, QString::number(j + 1));
        double t = 0.0;
        // At or below -273.15 the denominator is zero or negative, so x would be infinite or
        // meaningless.
        if (!number(temperatures.at(j), &t) || t <= -273.15)
            return fail(Result::BadTemperature, QString::number(j + 1));
        // Example: 25 ℃ gives 1/298.15 ≈ 0.0033540.
        x << 1.0 / (t + 273.15);
    }
    // Set points that coincide, or nearly, leave the four coefficients
    // undetermined, whatever the readings.
    const int rank = PolyFitRank(x, 4);
    // Checked once for all channels, because x does not depend on the readings.
    if (rank < 4)
        return fail(Result::CloseSetPoints, closeSetPoints(temperatures, x, rank));

    // lists[k] collects coefficient k of every channel, so channel i's Bk sits at lists[k][i].
    QVector<QStringList> lists(4);
    for (int i = 0; i < channels; ++i) {
        QList<double> y;
        for (int j = 0; j < points; ++j) {
            double ohm = 0.0;
            if (!number(readings.at(j).at(i), &ohm) || ohm <= 0.0)
                return fail(Result::BadReading, QStringLiteral("%1/%2").arg(i + 1).arg(j + 1));
            y << std::log(ohm);
        }
        const QList<double> c = PolyFit(x, y, 4);
        for (int k = 0; k < 4; ++k) {
            // Stored only as the collector can keep it, a 32-bit float.
            const QString text = coefficientText(c.value(k, NAN));
            // An empty PolyFit result reads as NAN through value(), so it reports NotFinite for
            // that channel instead of indexing out of range.
            if (!std::isfinite(c.value(k, NAN))
                || CollectorFrames::Coefficient(text) != CollectorFrames::CoefficientState::Number)
                return fail(Result::NotFinite, QString::number(i + 1));
            lists[k] << text;
        }
    }
    *coefficients = lists;
    return Result::Ok;
}

// The set points that leave the fit short of `rank` = 4: of the gaps between
// neighbouring set points, the 4 − rank smallest and every gap up to twice
// their widest (a run of evenly close points is named whole); neighbours
// joined by such gaps form one group.
QString ProbeFit::closeSetPoints(const QStringList &temperatures, const QList<double> &x, int rank)
{
    QList<int> order;
    for (int j = 0; j < x.size(); ++j)
        order << j;
    // Sorts point indices by x; a stable sort keeps equal set points in their input order.
    std::stable_sort(order.begin(), order.end(), [&x](int a, int b) { return x.at(a) < x.at(b); });
    QList<double> gaps;
    for (int i = 1; i < order.size(); ++i)
        gaps << x.at(order.at(i)) - x.at(order.at(i - 1));
    QList<double> sorted = gaps;
    std::sort(sorted.begin(), sorted.end());
    // For rank 3 the limit is twice the smallest gap; for rank 2 it is twice the second smallest.
    // Example: gaps 1e-5, 2e-5 and 3e-4 at rank 3 give a limit of 2e-5, so the first two gaps join
    // three points into one group.
    const double widest = 2.0 * sorted.value(qBound(0, 4 - rank - 1, sorted.size() - 1));

    QList<QList<int>> groups;
    QList<int> group;
    // Consecutive qualifying gaps extend one group; the first wide gap closes it.
    for (int i = 0; i < gaps.size(); ++i) {
        if (gaps.at(i) <= widest) {
            if (group.isEmpty())
                group << order.at(i);
            group << order.at(i + 1);
        } else if (!group.isEmpty()) {
            groups << group;
            group.clear();
        }
    }
    if (!group.isEmpty())
        groups << group;
    for (QList<int> &g : groups)
        std::sort(g.begin(), g.end());
    // Groups are listed by their lowest input index, and their points are named 1-based.
    std::sort(groups.begin(), groups.end(), [](const QList<int> &a, const QList<int> &b) { return a.first() < b.first(); });

    QStringList named;
    for (const QList<int> &g : qAsConst(groups)) {
        QStringList points;
        for (int j : g)
            points << QCoreApplication::translate("ProbeFit", "第%1点 %2℃").arg(j + 1).arg(temperatures.at(j).trimmed());
        named << points.join(QStringLiteral(", "));
    }
    return named.join(QStringLiteral("; "));
}
