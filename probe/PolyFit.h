#pragma once

#include <QList>

// Least-squares polynomial fit, y ≈ c0 + c1·x + … + c(n−1)·x^(n−1), for n up to
// PolyFitMaxTerms.
//
// The problem is solved on centred and scaled abscissae, u = (x − mean) / half
// span, by a Householder QR decomposition with column pivoting, and the
// coefficients are then turned back into powers of x. In x itself, a reciprocal
// temperature near 0.003, the columns 1, x, x², x³ differ in size by eight
// orders of magnitude; normal equations would square that condition and lose
// the fit as soon as two points lie close together.
constexpr int PolyFitMaxTerms = 4;

// The numerical rank of the problem: how many of the columns 1, x, …, x^(n−1)
// over the points are independent at the precision the coefficients are stored
// with (11 significant digits). n when the fit is determined; less when points
// coincide or lie too close together for n coefficients.
int PolyFitRank(const QList<double> &x, int n);

// The n coefficients c0 .. c(n−1) of the least-squares polynomial over the
// points (x[i], y[i]), i from 0 to the size of x minus 1. Empty when n is out
// of range, y holds fewer values than x, a value is not finite, or the problem
// is rank-deficient (PolyFitRank less than n).
QList<double> PolyFit(const QList<double> &x, const QList<double> &y, int n);
