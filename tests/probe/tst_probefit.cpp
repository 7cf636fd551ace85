// The probe coefficient fit: exact polynomials, a realistic probe checked on
// the back-computed ln R, coefficients against an exact least-squares solution
// worked out apart (probefit_expected.py), the stored text form, the refusals,
// and the two verification boundaries.
#include "probe/PolyFit.h"
#include "probe/ProbeFit.h"

#include <QtTest>

#include <cmath>

namespace {
// Evaluates c0 + c1·x + c2·x² + … by Horner's rule, starting from the highest coefficient. For
// example, c = {1,2,3,4} at x = 1 gives ((4·1+3)·1+2)·1+1 = 10. An empty list gives 0.
double polynomial(const QList<double> &c, double x)
{
    double y = 0.0;
    for (int k = c.size() - 1; k >= 0; --k)
        y = y * x + c.at(k);
    return y;
}
} // namespace

class TestProbeFit : public QObject
{
    Q_OBJECT

private slots:
    void exactPolynomials_data();
    void exactPolynomials();
    void realisticProbe();
    void againstExactSolution_data();
    void againstExactSolution();
    void closeSetPoints();
    void coefficientText_data();
    void coefficientText();
    void refusals_data();
    void refusals();
    void verdictBoundary();
};

void TestProbeFit::exactPolynomials_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("expected");
    // Four points determine a cubic, so fitting the values the cubic gives must return its own
    // coefficients.
    QTest::newRow("cubic through four points") << QList<double>{1, 2, 3, 4} << QList<double>{1, 2, 3, 4};
    QTest::newRow("cubic through five points") << QList<double>{-2, -1, 0.5, 1, 3} << QList<double>{1, 2, 3, 4};
    // A degree-2 polynomial sampled at five points: the fourth coefficient must come back as 0
    // within 1e-9.
    QTest::newRow("a parabola leaves c3 at 0") << QList<double>{0, 1, 2, 3, 4} << QList<double>{2, -3, 0.5, 0};
}

void TestProbeFit::exactPolynomials()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, expected);
    QList<double> y;
    for (double xi : x)
        y << polynomial(expected, xi);
    // Asks for four coefficients; the checks below expect exactly four, in ascending powers of x.
    const QList<double> c = PolyFit(x, y, 4);
    QCOMPARE(c.size(), 4);
    for (int k = 0; k < 4; ++k)
        QVERIFY2(std::fabs(c.at(k) - expected.at(k)) < 1e-9, qPrintable(QString::number(c.at(k), 'g', 17)));
}

void TestProbeFit::realisticProbe()
{
    // A thermistor of about 37 kΩ at 0 ℃; four set points and two channels.
    const QList<double> b = {-4, 4000, -2e4, 3e6};
    const QStringList temperatures = {"0.0000", "25.0000", "50.0000", "75.0000"};
    QList<QStringList> readings;
    QList<double> lnR;
    for (const QString &t : temperatures) {
        // Temperatures go to kelvin by adding 273.15, the same as in the checks below.
        const double x = 1.0 / (t.toDouble() + 273.15);
        lnR << polynomial(b, x);
        // Readings as the collector gives them, 6 decimals.
        readings << QStringList{QString::number(std::exp(lnR.last()), 'f', 6),
                                QString::number(std::exp(lnR.last()) * 1.01, 'f', 6)};
    }
    QVector<QStringList> coefficients;
    // Two channels a point. The result is four lists, one for each Bk, and each list holds one
    // text per channel.
    QCOMPARE(ProbeFit::fit(temperatures, readings, 2, &coefficients), ProbeFit::Result::Ok);
    QCOMPARE(coefficients.size(), 4);
    for (int channel = 0; channel < 2; ++channel) {
        QList<double> c;
        for (int k = 0; k < 4; ++k)
            c << coefficients.at(k).at(channel).toDouble();
        for (int j = 0; j < 4; ++j) {
            const double x = 1.0 / (temperatures.at(j).toDouble() + 273.15);
            // Channel 2 reads 1.01 times channel 1. ln(1.01·R) = ln R + ln 1.01, so its curve sits
            // about 0.00995 higher in ln R.
            const double expected = lnR.at(j) + (channel == 1 ? std::log(1.01) : 0.0);
            // 1e-7 in ln R is about 0.00002 ℃ for this probe.
            QVERIFY2(std::fabs(polynomial(c, x) - expected) < 1e-7, qPrintable(coefficients.at(0).join(',')));
        }
    }
}

namespace {
// Turns one channel's readings into the rows fit() takes, one single-reading list per set point.
QList<QStringList> ohmsPerPoint(const QStringList &ohms)
{
    QList<QStringList> readings;
    for (const QString &ohm : ohms)
        readings << QStringList{ohm};
    return readings;
}

// Gathers one channel's texts across the four coefficient lists. value() gives an empty text where
// a list is too short.
QStringList stored(const QVector<QStringList> &coefficients, int channel)
{
    QStringList texts;
    for (const QStringList &list : coefficients)
        texts << list.value(channel);
    return texts;
}
} // namespace

// Figures from: python3 tests/probe/probefit_expected.py
void TestProbeFit::againstExactSolution_data()
{
    QTest::addColumn<QStringList>("temperatures");
    QTest::addColumn<QStringList>("ohms");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("twelve points of an NTC table")
        << QStringList{"0.0000", "10.0000", "20.0000", "25.0000", "30.0000", "40.0000",
                       "50.0000", "60.0000", "70.0000", "80.0000", "90.0000", "100.0000"}
        << QStringList{"32650.000000", "19900.000000", "12490.000000", "10000.000000",
                       "8057.000000", "5327.000000", "3603.000000", "2488.000000",
                       "1752.000000", "1258.000000", "918.200000", "680.300000"}
        << QStringList{"-4.7297168138E+00", "4.1907400679E+03", "5.5897019254E+04", "-1.9733369118E+07"};
    QTest::newRow("four points")
        << QStringList{"0.0000", "25.0000", "50.0000", "75.0000"}
        << QStringList{"32650.000000", "10000.000000", "3603.000000", "1500.000000"}
        << QStringList{"3.8302327577E-01", "-3.7076736454E+02", "1.4094258052E+06", "-1.5330607269E+08"};
}

// Well-spread points: every stored digit is that of the exact solution.
void TestProbeFit::againstExactSolution()
{
    QFETCH(QStringList, temperatures);
    QFETCH(QStringList, ohms);
    QFETCH(QStringList, expected);
    QVector<QStringList> coefficients;
    // One channel, so each row of readings has a single resistance.
    QCOMPARE(ProbeFit::fit(temperatures, ohmsPerPoint(ohms), 1, &coefficients), ProbeFit::Result::Ok);
    // Compared as text, so both the value and its E-notation layout must match.
    QCOMPARE(stored(coefficients, 0), expected);
}

// A set point typed twice, 24.9987 and 25.0012 ℃ among four points: the
// problem is poorly conditioned but determined. The fitted curve is the exact
// one, far inside the 0.1 ℃ verification limit over the points' span.
void TestProbeFit::closeSetPoints()
{
    const QStringList temperatures = {"0.0000", "24.9987", "25.0012", "50.0000"};
    const QStringList ohms = {"32650.000000", "10000.572000", "9998.915000", "3603.000000"};
    // The exact solution with 13 significant digits.
    const QList<double> exact = {9.459424946212E+02, -8.461252080837E+05, 2.529797713809E+08, -2.503770388676E+10};
    QVector<QStringList> coefficients;
    // Duplicated set points that differ by 0.0025 ℃ must still be accepted, unlike a point typed
    // identically twice among four.
    QCOMPARE(ProbeFit::fit(temperatures, ohmsPerPoint(ohms), 1, &coefficients), ProbeFit::Result::Ok);
    QList<double> c;
    for (int k = 0; k < 4; ++k) {
        c << coefficients.at(k).at(0).toDouble();
        // A relative bound, since the coefficients range from about 1e3 to 1e10 in size.
        QVERIFY2(std::fabs(c.at(k) - exact.at(k)) <= 1e-10 * std::fabs(exact.at(k)), qPrintable(stored(coefficients, 0).join(' ')));
    }
    // Temperatures from 0 to 50 ℃: the two curves' ln R, turned into kelvin
    // through the slope of the exact curve. The stored texts keep 11 digits of
    // coefficients that cancel each other here: the exact solution's own
    // texts already stand 4·10⁻⁵ K off its curve.
    double worst = 0.0;
    // 501 temperatures from 0 to 50 ℃ in steps of 0.1 ℃.
    for (int i = 0; i <= 500; ++i) {
        const double x = 1.0 / (0.1 * i + 273.15);
        // d(ln R)/dx of the exact cubic: B1 + 2·B2·x + 3·B3·x².
        const double slope = exact.at(1) + x * (2 * exact.at(2) + x * 3 * exact.at(3));
        const double dLnR = polynomial(c, x) - polynomial(exact, x);
        // A ln R gap divided by the slope is an error in x = 1/T. Dividing that by x² turns it
        // into kelvin, since dT = −dx/x².
        worst = std::max(worst, std::fabs(dLnR / slope) / (x * x));
    }
    QVERIFY2(worst < 1e-3, qPrintable(QString::number(worst)));
}

void TestProbeFit::coefficientText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // Ten digits after the point and a signed two-digit exponent; zero keeps its sign off.
    QTest::newRow("zero") << 0.0 << "0.0000000000E+00";
    QTest::newRow("negative") << -4.0 << "-4.0000000000E+00";
    QTest::newRow("large") << 3e6 << "3.0000000000E+06";
    // 1.23456789012 rounds to 1.2345678901 at ten decimals.
    QTest::newRow("small") << -1.23456789012e-4 << "-1.2345678901E-04";
}

void TestProbeFit::coefficientText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ProbeFit::coefficientText(value), text);
}

void TestProbeFit::refusals_data()
{
    QTest::addColumn<QStringList>("temperatures");
    QTest::addColumn<QStringList>("channel1");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("where");
    // Four distinct set points with falling resistances, the shape of a thermistor.
    const QStringList four = {"0", "25", "50", "75"};
    const QStringList ohms = {"30000", "10000", "4000", "1700"};
    // Five readings for the row below in which two pairs of set points repeat.
    const QStringList fiveOhms = {"30000", "4000", "30000", "4000", "1000"};
    // Three points cannot fix four coefficients. The text named is the count of points.
    QTest::newRow("three points") << QStringList{"0", "25", "50"} << QStringList{"3", "2", "1"} << 1
                                  << int(ProbeFit::Result::TooFewPoints) << "3";
    // With zero channels, the text named is "0".
    QTest::newRow("no channels") << four << ohms << 0 << int(ProbeFit::Result::NoChannels) << "0";
    // Two channels are asked for while every point holds one reading. The test expects "1" as the
    // named text.
    QTest::newRow("a point short of a reading") << four << ohms << 2 << int(ProbeFit::Result::DataMismatch) << "1";
    // 25 and 25.0000 are the same set point typed twice, leaving three distinct points. Both
    // points are named as typed, numbered from 1.
    QTest::newRow("a set point taken twice of four") << QStringList{"0", "25", "25.0000", "75"} << ohms << 1
                                                     << int(ProbeFit::Result::CloseSetPoints)
                                                     << "第2点 25℃, 第3点 25.0000℃";
    QTest::newRow("two set points taken twice of five")
        << QStringList{"0", "50", "0.0000", "50.0000", "100"} << fiveOhms << 1
        << int(ProbeFit::Result::CloseSetPoints) << "第1点 0℃, 第3点 0.0000℃; 第2点 50℃, 第4点 50.0000℃";
    // All four points fall within 0.03 ℃ and are named together in one group.
    QTest::newRow("four set points within 0.03 ℃") << QStringList{"25.00", "25.01", "25.02", "25.03"} << ohms << 1
                                                    << int(ProbeFit::Result::CloseSetPoints)
                                                    << "第1点 25.00℃, 第2点 25.01℃, 第3点 25.02℃, 第4点 25.03℃";
    // A set point that is no number is named by its position, here 3.
    QTest::newRow("set point no number") << QStringList{"0", "25", "x", "75"} << ohms << 1
                                         << int(ProbeFit::Result::BadTemperature) << "3";
    // A bad reading is named as channel/point: "1/2" is channel 1 at point 2.
    QTest::newRow("zero resistance") << four << QStringList{"30000", "0", "4000", "1700"} << 1
                                     << int(ProbeFit::Result::BadReading) << "1/2";
    QTest::newRow("negative resistance") << four << QStringList{"30000", "10000", "-4000", "1700"} << 1
                                         << int(ProbeFit::Result::BadReading) << "1/3";
    QTest::newRow("resistance no number") << four << QStringList{"30000", "10000", "4000", "nan"} << 1
                                          << int(ProbeFit::Result::BadReading) << "1/4";
    // The collector keeps each coefficient as a 32-bit float: B3 of some
    // 1.9e40 is refused, of some 1.9e37 stored.
    QTest::newRow("a coefficient beyond a float") << QStringList{"1e13", "2e13", "3e13", "4e13"} << ohms << 1
                                                  << int(ProbeFit::Result::NotFinite) << "1";
    QTest::newRow("coefficients within a float") << QStringList{"1e12", "2e12", "3e12", "4e12"} << ohms << 1
                                                 << int(ProbeFit::Result::Ok) << "";
    // Four distinct set points among five determine the fit.
    QTest::newRow("a set point taken twice of five") << QStringList{"0", "25", "25.0000", "50", "75"}
                                                     << QStringList{"30000", "10000", "10001", "4000", "1700"} << 1
                                                     << int(ProbeFit::Result::Ok) << "";
}

void TestProbeFit::refusals()
{
    QFETCH(QStringList, temperatures);
    QFETCH(QStringList, channel1);
    QFETCH(int, channels);
    QFETCH(int, result);
    QFETCH(QString, where);
    // A sentinel. A refused fit must leave the caller's list as it was, and a successful one
    // replaces it with four lists.
    const QVector<QStringList> kept = {{"kept"}};
    QVector<QStringList> coefficients = kept;
    // Must stay empty when the fit succeeds (those rows expect "").
    QString named;
    QCOMPARE(int(ProbeFit::fit(temperatures, ohmsPerPoint(channel1), channels, &coefficients, &named)), result);
    QCOMPARE(named, where);
    if (result == int(ProbeFit::Result::Ok))
        QCOMPARE(coefficients.size(), 4);
    else
        QCOMPARE(coefficients, kept);
}

void TestProbeFit::verdictBoundary()
{
    // A deviation exactly at the limit passes passesAtLimit, but not passesBelowLimit.
    QVERIFY(ProbeFit::passesAtLimit(0.0, 0.1));
    QVERIFY(!ProbeFit::passesBelowLimit(0.0, 0.1));
    // 25.1 − 25.0 is a hair above 0.1 in binary.
    QVERIFY(!ProbeFit::passesAtLimit(25.0, 25.1));
    // 0.1001 is past the limit.
    QVERIFY(!ProbeFit::passesAtLimit(0.0, 0.1001));
    // 25.05 − 25.0 is under 0.1, so it passes even the strict check.
    QVERIFY(ProbeFit::passesBelowLimit(25.0, 25.05));
}

QTEST_GUILESS_MAIN(TestProbeFit)
#include "tst_probefit.moc"
