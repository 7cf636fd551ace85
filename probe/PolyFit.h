#pragma once

#include <QList>

// Least-squares polynomial fit through the normal equations, on a caller's
// 1-based augmented work matrix: rows 1 to n, columns 1 to n + 1 (the last is
// the right-hand side), with room for n up to PolyFitMaxTerms.
constexpr int PolyFitMaxTerms = 4;
constexpr int PolyFitColumns = PolyFitMaxTerms + 2; // index 0 unused, then n + 1 columns
constexpr int PolyFitWorkSize = (PolyFitMaxTerms + 1) * PolyFitColumns;

// The n coefficients c0 .. c(n-1) of y ≈ c0 + c1·x + … over the points (x[i], y[i]).
QList<double> PolyFit(double *work, QList<double> x, QList<double> y, int n);
// Fills the work matrix with the normal equations of `count` points and solves
// them into solution[1] .. solution[n].
void PolyFitNormalEquations(double *work, const double *x, const double *y, int count, int n, double *solution);
// Gaussian elimination without pivoting, then back substitution.
void SolveLinearSystem(double *work, int n, double *solution);
