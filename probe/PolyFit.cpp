#include "probe/PolyFit.h"

#include <Eigen/Dense>

#include <cmath>

namespace {

// Singular values below this share of the largest count as zero. The stored
// coefficients keep 11 significant digits: a column that is independent of the
// others by less than that cannot be told apart from them in the stored form.
constexpr double RankTolerance = 1e-11;

bool finite(const QList<double> &values, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values.at(i)))
            return false;
    }
    return true;
}

double binomial(int n, int k)
{
    double value = 1.0;
    for (int i = 0; i < k; ++i)
        value = value * (n - i) / (i + 1);
    return value;
}

} // namespace

int PolyFitRank(const QList<double> &x, int n)
{
    const int count = x.size();
    if (n < 1 || n > PolyFitMaxTerms || count == 0 || !finite(x, count))
        return 0;
    // The columns 1, x, …, x^(n−1), each brought to unit length, so that
    // their sizes do not count as dependence.
    Eigen::MatrixXd columns(count, n);
    for (int i = 0; i < count; ++i) {
        double power = 1.0;
        for (int k = 0; k < n; ++k) {
            columns(i, k) = power;
            power *= x.at(i);
        }
    }
    for (int k = 0; k < n; ++k) {
        const double norm = columns.col(k).norm();
        if (norm > 0.0)
            columns.col(k) /= norm;
    }
    const Eigen::VectorXd singular = Eigen::JacobiSVD<Eigen::MatrixXd>(columns).singularValues();
    int rank = 0;
    for (Eigen::Index k = 0; k < singular.size(); ++k) {
        if (singular(k) > RankTolerance * singular(0))
            ++rank;
    }
    return rank;
}

QList<double> PolyFit(const QList<double> &x, const QList<double> &y, int n)
{
    const int count = x.size();
    if (n < 1 || n > PolyFitMaxTerms || count == 0 || y.size() < count || !finite(x, count) || !finite(y, count)
        || PolyFitRank(x, n) < n)
        return {};

    double mean = 0.0;
    for (int i = 0; i < count; ++i)
        mean += x.at(i);
    mean /= count;
    double halfSpan = 0.0;
    for (int i = 0; i < count; ++i)
        halfSpan = std::max(halfSpan, std::fabs(x.at(i) - mean));
    if (halfSpan == 0.0)
        halfSpan = 1.0;   // one term: the mean of y, whatever the scale

    Eigen::MatrixXd design(count, n);
    Eigen::VectorXd values(count);
    for (int i = 0; i < count; ++i) {
        const double u = (x.at(i) - mean) / halfSpan;
        double power = 1.0;
        for (int k = 0; k < n; ++k) {
            design(i, k) = power;
            power *= u;
        }
        values(i) = y.at(i);
    }
    const Eigen::VectorXd d = design.colPivHouseholderQr().solve(values);

    // Σ d_k·((x − mean) / s)^k = Σ_j x^j · Σ_{k ≥ j} d_k · s^−k · C(k, j) · (−mean)^(k − j)
    QList<double> coefficients;
    for (int j = 0; j < n; ++j) {
        double c = 0.0;
        for (int k = j; k < n; ++k)
            c += d(k) / std::pow(halfSpan, k) * binomial(k, j) * std::pow(-mean, k - j);
        if (!std::isfinite(c))
            return {};
        coefficients << c;
    }
    return coefficients;
}
