#!/usr/bin/env python3
"""Expected probe coefficients for tst_probefit, worked out without the program.

The model of a probe: ln R = B0 + B1*x + B2*x^2 + B3*x^3 with x = 1 / (T + 273.15),
T the reference temperature in degrees Celsius and R the probe's resistance in Ohm,
fitted by least squares over the calibration points.

x and ln R are computed in double precision exactly as the program reads its texts
(the same IEEE operations and the same C library logarithm); from there on the
least-squares problem is solved exactly, in rational numbers, through its normal
equations (exact arithmetic has no rounding to fear). Each coefficient is printed
as the probe file stores it, 10 decimals in exponent notation, and with 13
significant digits for the comparisons that need more.

Regenerate the figures in tst_probefit.cpp with:
    python3 tests/probe/probefit_expected.py
"""
from decimal import Decimal, getcontext
from fractions import Fraction
import math

getcontext().prec = 60

# Point sets: (reference texts in degrees Celsius, resistance texts in Ohm).
CASES = {
    # Twelve points of a 10 kOhm NTC's table, more points than coefficients.
    "overdetermined": (
        ["0.0000", "10.0000", "20.0000", "25.0000", "30.0000", "40.0000",
         "50.0000", "60.0000", "70.0000", "80.0000", "90.0000", "100.0000"],
        ["32650.000000", "19900.000000", "12490.000000", "10000.000000",
         "8057.000000", "5327.000000", "3603.000000", "2488.000000",
         "1752.000000", "1258.000000", "918.200000", "680.300000"],
    ),
    # Four points: the cubic through all of them.
    "four points": (
        ["0.0000", "25.0000", "50.0000", "75.0000"],
        ["32650.000000", "10000.000000", "3603.000000", "1500.000000"],
    ),
    # A set point typed twice: 24.9987 and 25.0012 among four points.
    "close set points": (
        ["0.0000", "24.9987", "25.0012", "50.0000"],
        ["32650.000000", "10000.572000", "9998.915000", "3603.000000"],
    ),
}


def least_squares(xs, ys, terms=4):
    """Exact solution of the normal equations (Gauss-Jordan on fractions)."""
    xs = [Fraction(x) for x in xs]
    ys = [Fraction(y) for y in ys]
    rows = []
    for r in range(terms):
        row = [sum(x ** (r + c) for x in xs) for c in range(terms)]
        row.append(sum(y * x ** r for x, y in zip(xs, ys)))
        rows.append(row)
    for p in range(terms):
        pivot = next(i for i in range(p, terms) if rows[i][p] != 0)
        rows[p], rows[pivot] = rows[pivot], rows[p]
        for r in range(terms):
            if r != p and rows[r][p] != 0:
                f = rows[r][p] / rows[p][p]
                rows[r] = [a - f * b for a, b in zip(rows[r], rows[p])]
    return [rows[i][terms] / rows[i][i] for i in range(terms)]


def text(value, decimals):
    """Exponent notation with a capital E and at least two exponent digits."""
    mantissa, exponent = format(Decimal(value.numerator) / Decimal(value.denominator),
                                ".%dE" % decimals).split("E")
    sign = "-" if exponent.startswith("-") else "+"
    return "%sE%s%02d" % (mantissa, sign, abs(int(exponent)))


def rounding_margin(value, decimals):
    """How far, in units of the last stored digit, the value lies from a rounding boundary."""
    d = Decimal(value.numerator) / Decimal(value.denominator)
    scaled = abs(d).scaleb(decimals - d.adjusted())
    return abs(scaled - int(scaled) - Decimal("0.5"))


def main():
    for name, (temperatures, readings) in CASES.items():
        xs = [1.0 / (float(t) + 273.15) for t in temperatures]
        ys = [math.log(float(r)) for r in readings]
        coefficients = least_squares(xs, ys)
        print(name)
        print("  stored: " + ", ".join('"%s"' % text(c, 10) for c in coefficients))
        print("  13 digits: " + ", ".join(text(c, 12) for c in coefficients))
        # A stored text compared digit for digit needs room for the last bits of double precision.
        if min(rounding_margin(c, 10) for c in coefficients) < Decimal("0.1"):
            print("  (a coefficient lies within 0.1 of a unit of its last digit from a rounding boundary)")


if __name__ == "__main__":
    main()
