// The probe coefficient fit: exact polynomials, a realistic probe checked on
// the back-computed ln R, the stored text form, the refusals, and the two
// verification boundaries.
#include "probe/PolyFit.h"
#include "probe/ProbeFit.h"

#include <QtTest>

#include <cmath>

namespace {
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
    QTest::newRow("cubic through four points") << QList<double>{1, 2, 3, 4} << QList<double>{1, 2, 3, 4};
    QTest::newRow("cubic through five points") << QList<double>{-2, -1, 0.5, 1, 3} << QList<double>{1, 2, 3, 4};
    QTest::newRow("a parabola leaves c3 at 0") << QList<double>{0, 1, 2, 3, 4} << QList<double>{2, -3, 0.5, 0};
}

void TestProbeFit::exactPolynomials()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, expected);
    QList<double> y;
    for (double xi : x)
        y << polynomial(expected, xi);
    double work[PolyFitWorkSize] = {};
    const QList<double> c = PolyFit(work, x, y, 4);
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
        const double x = 1.0 / (t.toDouble() + 273.15);
        lnR << polynomial(b, x);
        // Readings as the collector gives them, 6 decimals.
        readings << QStringList{QString::number(std::exp(lnR.last()), 'f', 6),
                                QString::number(std::exp(lnR.last()) * 1.01, 'f', 6)};
    }
    QVector<QStringList> coefficients;
    QCOMPARE(ProbeFit::fit(temperatures, readings, 2, &coefficients), ProbeFit::Result::Ok);
    QCOMPARE(coefficients.size(), 4);
    for (int channel = 0; channel < 2; ++channel) {
        QList<double> c;
        for (int k = 0; k < 4; ++k)
            c << coefficients.at(k).at(channel).toDouble();
        for (int j = 0; j < 4; ++j) {
            const double x = 1.0 / (temperatures.at(j).toDouble() + 273.15);
            const double expected = lnR.at(j) + (channel == 1 ? std::log(1.01) : 0.0);
            // 1e-7 in ln R is about 0.00002 ℃ for this probe.
            QVERIFY2(std::fabs(polynomial(c, x) - expected) < 1e-7, qPrintable(coefficients.at(0).join(',')));
        }
    }
}

void TestProbeFit::coefficientText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0.0000000000E+00";
    QTest::newRow("negative") << -4.0 << "-4.0000000000E+00";
    QTest::newRow("large") << 3e6 << "3.0000000000E+06";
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
    const QStringList four = {"0", "25", "50", "75"};
    const QStringList ohms = {"30000", "10000", "4000", "1700"};
    QTest::newRow("three points") << QStringList{"0", "25", "50"} << QStringList{"3", "2", "1"} << 1
                                  << int(ProbeFit::Result::TooFewPoints);
    QTest::newRow("no channels") << four << ohms << 0 << int(ProbeFit::Result::NoChannels);
    QTest::newRow("a point short of a reading") << four << ohms << 2 << int(ProbeFit::Result::DataMismatch);
    QTest::newRow("two equal set points") << QStringList{"0", "25", "25.0000", "75"} << ohms << 1
                                          << int(ProbeFit::Result::EqualSetPoints);
    QTest::newRow("set point no number") << QStringList{"0", "25", "x", "75"} << ohms << 1
                                         << int(ProbeFit::Result::BadTemperature);
    QTest::newRow("zero resistance") << four << QStringList{"30000", "0", "4000", "1700"} << 1
                                     << int(ProbeFit::Result::BadReading);
    QTest::newRow("negative resistance") << four << QStringList{"30000", "10000", "-4000", "1700"} << 1
                                         << int(ProbeFit::Result::BadReading);
    QTest::newRow("resistance no number") << four << QStringList{"30000", "10000", "4000", "nan"} << 1
                                          << int(ProbeFit::Result::BadReading);
}

void TestProbeFit::refusals()
{
    QFETCH(QStringList, temperatures);
    QFETCH(QStringList, channel1);
    QFETCH(int, channels);
    QFETCH(int, result);
    QList<QStringList> readings;
    for (const QString &ohm : channel1)
        readings << QStringList{ohm};
    QVector<QStringList> coefficients = {{"kept"}};
    QCOMPARE(int(ProbeFit::fit(temperatures, readings, channels, &coefficients)), result);
    QCOMPARE(coefficients, QVector<QStringList>({{"kept"}}));
}

void TestProbeFit::verdictBoundary()
{
    QVERIFY(ProbeFit::passesAtLimit(0.0, 0.1));
    QVERIFY(!ProbeFit::passesBelowLimit(0.0, 0.1));
    // 25.1 − 25.0 is a hair above 0.1 in binary.
    QVERIFY(!ProbeFit::passesAtLimit(25.0, 25.1));
    QVERIFY(!ProbeFit::passesAtLimit(0.0, 0.1001));
    QVERIFY(ProbeFit::passesBelowLimit(25.0, 25.05));
}

QTEST_GUILESS_MAIN(TestProbeFit)
#include "tst_probefit.moc"
