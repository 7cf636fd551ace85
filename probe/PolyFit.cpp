#include "probe/PolyFit.h"

#include <QVector>

#include <cmath>

namespace {
double &at(double *work, int row, int column)
{
    return work[row * PolyFitColumns + column];
}
} // namespace

QList<double> PolyFit(double *work, QList<double> x, QList<double> y, int n)
{
    if (n < 1 || n > PolyFitMaxTerms || y.size() < x.size())
        return {};
    const QVector<double> xs = x.toVector();
    const QVector<double> ys = y.toVector();
    double solution[PolyFitMaxTerms + 1] = {};
    PolyFitNormalEquations(work, xs.constData(), ys.constData(), xs.size(), n, solution);
    QList<double> coefficients;
    for (int i = 1; i <= n; ++i)
        coefficients << solution[i];
    return coefficients;
}

void PolyFitNormalEquations(double *work, const double *x, const double *y, int count, int n, double *solution)
{
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            double sum = 0.0;
            for (int i = 0; i < count; ++i)
                sum += std::pow(x[i], r + c - 2);
            at(work, r, c) = sum;
        }
        double rhs = 0.0;
        for (int i = 0; i < count; ++i)
            rhs += y[i] * std::pow(x[i], r - 1);
        at(work, r, n + 1) = rhs;
    }
    SolveLinearSystem(work, n, solution);
}

void SolveLinearSystem(double *work, int n, double *solution)
{
    for (int p = 1; p < n; ++p) {
        for (int r = p + 1; r <= n; ++r) {
            const double pivot = at(work, p, p);
            const double f = pivot != 0.0 ? at(work, r, p) / pivot : 0.0;
            for (int c = p; c <= n + 1; ++c)
                at(work, r, c) -= f * at(work, p, c);
        }
    }
    solution[n] = at(work, n, n + 1) / at(work, n, n);
    for (int r = n - 1; r >= 1; --r) {
        double sum = 0.0;
        for (int c = r + 1; c <= n; ++c)
            sum += at(work, r, c) * solution[c];
        solution[r] = (at(work, r, n + 1) - sum) / at(work, r, r);
    }
}
