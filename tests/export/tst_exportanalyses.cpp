// The results of both calibration bases on row sets small enough to work out
// by hand: JJF rates and uniformity rows, the GB/T row counts, rates, duration
// error and the failure codes. Larger, noisy projects are checked against the
// golden figures in tst_analysisgolden.
#include "export/GbtAnalysis.h"
#include "export/JjfAnalysis.h"

#include "tests/export/ExportFixtures.h"

#include <QtTest>

namespace {

const QString Celsius = QStringLiteral("℃");
const QString Fahrenheit = QStringLiteral("℉");

Struct_DataSegment ramp(double startSeconds, const QList<double> &startValues, double endSeconds,
                        const QList<double> &endValues)
{
    Struct_DataSegment s;
    s.StartTime = ExportFixtures::at(startSeconds);
    s.StartValues = startValues;
    s.EndTime = ExportFixtures::at(endSeconds);
    s.EndValues = endValues;
    return s;
}

Struct_DataSegment plateau(int start, int end)
{
    Struct_DataSegment s;
    s.StartIndex = start;
    s.EndIndex = end;
    return s;
}

// "1-2,4-5"
QList<Struct_DataSegment> plateaus(const QString &text)
{
    QList<Struct_DataSegment> list;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = piece.split(QLatin1Char('-'));
        list << plateau(ends.at(0).toInt(), ends.at(1).toInt());
    }
    return list;
}

QList<double> numbers(const QString &text, QChar separator = QLatin1Char(' '))
{
    QList<double> list;
    for (const QString &piece : text.split(separator, Qt::SkipEmptyParts))
        list << piece.toDouble();
    return list;
}

bool near(const QList<double> &a, const QList<double> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::fabs(a.at(i) - b.at(i)) > 1e-9)
            return false;
    }
    return true;
}

// The rows of the uniformity cases: two probes each.
QList<Struct_DataRow> uniformityRows()
{
    const QList<QList<double>> values = {{59, 61}, {60, 62}, {58, 60}, {94, 96},
                                         {95, 97}, {55, 54}, {56, 55}, {96, 98}};
    QList<Struct_DataRow> rows;
    for (int i = 0; i < values.size(); ++i)
        rows.append({ExportFixtures::at(i), values.at(i)});
    return rows;
}

// Rows of one probe at the given seconds and means.
QList<Struct_DataRow> timedRows(const QString &text)
{
    QList<Struct_DataRow> rows;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('@'));
        rows.append({ExportFixtures::at(parts.at(1).toDouble()), {parts.at(0).toDouble()}});
    }
    return rows;
}

// Five ramps; ramps 0 to 2 would give nonsense rates and must not be used.
QList<Struct_DataSegment> fiveRamps(double coolingSeconds, double heatingSeconds)
{
    const QList<double> nonsense = {1, 1, 1, 1, 1, 1, 1, 1};
    QList<Struct_DataSegment> ramps;
    for (int i = 0; i < 3; ++i)
        ramps << ramp(0, nonsense, 0, nonsense);
    // Eight probes whose sums are 720 and 480.
    ramps << ramp(100, QVector<double>(8, 90.0).toList(), 100 + coolingSeconds, {55, 65, 60, 60, 60, 60, 60, 60});
    ramps << ramp(200, {50, 70, 60, 60, 60, 60, 60, 60}, 200 + heatingSeconds, QVector<double>(8, 90.0).toList());
    return ramps;
}

// A project of n probes at 1 s, without rows yet.
ExportData project(int n)
{
    ExportData data;
    data.Project.ChannelCount = QString::number(n);
    data.Project.Interval = QStringLiteral("1");
    return data;
}

} // namespace

Q_DECLARE_METATYPE(Struct_DataSegment)

class TestExportAnalyses : public QObject
{
    Q_OBJECT

private slots:
    void jjfRate_data();
    void jjfRate();
    void jjfUniformity_data();
    void jjfUniformity();
    void gbtRowCounts_data();
    void gbtRowCounts();
    void gbtRates_data();
    void gbtRates();
    void gbtDurationError_data();
    void gbtDurationError();
    void gbtWithoutPlateaus();
};

void TestExportAnalyses::jjfRate_data()
{
    QTest::addColumn<QList<Struct_DataSegment>>("ramps");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("texts"); // the 8 texts, "|" between

    // Heating from mean 51 to 90 in 13 s, cooling from 90 to 50 in 20 s.
    const Struct_DataSegment heating = ramp(0, {50, 52}, 13, {89, 91});
    const Struct_DataSegment cooling = ramp(20, {91, 89}, 40, {50, 50});
    QTest::newRow("two ramps") << QList<Struct_DataSegment>{heating, cooling} << Celsius
                               << "51.00|90.00|13|3.00|90.00|50.00|20|2.00";
    // Temperatures shifted, rates only scaled.
    QTest::newRow("two ramps in F") << QList<Struct_DataSegment>{heating, cooling} << Fahrenheit
                                    << "123.80|194.00|13|5.40|194.00|122.00|20|3.60";
    QTest::newRow("third ramp unused") << QList<Struct_DataSegment>{heating, cooling, ramp(0, {0, 0}, 1, {9, 9})}
                                       << Celsius << "51.00|90.00|13|3.00|90.00|50.00|20|2.00";
    // 12.999 s count as 12 whole seconds.
    QTest::newRow("whole seconds") << QList<Struct_DataSegment>{ramp(0, {50, 52}, 12.999, {89, 91}), cooling}
                                   << Celsius << "51.00|90.00|12|3.25|90.00|50.00|20|2.00";
    QTest::newRow("0 s gives no rate") << QList<Struct_DataSegment>{heating, ramp(20, {91, 89}, 20.999, {50, 50})}
                                       << Celsius << "51.00|90.00|13|3.00|90.00|50.00|0|";
    QTest::newRow("one ramp") << QList<Struct_DataSegment>{heating} << Celsius << "|||||||";
    QTest::newRow("no ramps") << QList<Struct_DataSegment>{} << Celsius << "|||||||";
}

void TestExportAnalyses::jjfRate()
{
    QFETCH(QList<Struct_DataSegment>, ramps);
    QFETCH(QString, unit);
    QFETCH(QString, texts);
    const QStringList result = JjfAnalysis::rate(ramps, 2).texts(unit, 2);
    QCOMPARE(result.size(), 8);
    QCOMPARE(result.join('|'), texts);
}

void TestExportAnalyses::jjfUniformity_data()
{
    QTest::addColumn<QString>("setPoints");
    QTest::addColumn<QString>("plateaus");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("table"); // rows ";" between: set point, probe means, range, overall mean

    QTest::newRow("95, 55, 95: the first 95 stays")
        << "95 55 95" << "3-4,5-6,7-7" << Celsius << "55 55.5 54.5 2 55;95 94.5 96.5 3 95.5";
    QTest::newRow("in F") << "95 55 95" << "3-4,5-6,7-7" << Fahrenheit
                          << "131 131.9 130.1 3.6 131;203 202.1 205.7 5.4 203.9";
    QTest::newRow("one row") << "60" << "0-0" << Celsius << "60 59 61 2 60";
    QTest::newRow("three rows") << "60" << "0-2" << Celsius << "60 59 61 4 60";
    QTest::newRow("sorted by set point") << "95 60" << "3-4,0-2" << Celsius << "60 59 61 4 60;95 94.5 96.5 3 95.5";
    QTest::newRow("no plateaus") << "95 60" << "" << Celsius << "";
}

void TestExportAnalyses::jjfUniformity()
{
    QFETCH(QString, setPoints);
    QFETCH(QString, plateaus);
    QFETCH(QString, unit);
    QFETCH(QString, table);
    const QList<JjfUniformityRow> rows = JjfAnalysis::uniformity(::plateaus(plateaus), uniformityRows(),
                                                                 ExportFixtures::steps(numbers(setPoints)), 2);
    const QList<QList<double>> result = JjfAnalysis::uniformityTable(rows, unit);
    const QStringList expected = table.split(';', Qt::SkipEmptyParts);
    QCOMPARE(result.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(near(result.at(i), numbers(expected.at(i))), qPrintable(expected.at(i)));
}

void TestExportAnalyses::gbtRowCounts_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("leadIn");
    QTest::addColumn<int>("stride");
    QTest::addColumn<int>("window"); // 0: no counts at all

    QTest::newRow("1 s") << 1.0 << 15 << 10 << 30;
    QTest::newRow("2 s") << 2.0 << 7 << 5 << 15;
    QTest::newRow("3 s") << 3.0 << 5 << 3 << 10;
    QTest::newRow("12 s: stride 1, not 0") << 12.0 << 1 << 1 << 2;
    QTest::newRow("20 s") << 20.0 << 0 << 1 << 1;
    QTest::newRow("40 s: window 1, not 0") << 40.0 << 0 << 1 << 1;
    QTest::newRow("0 s") << 0.0 << 0 << 0 << 0;
    QTest::newRow("negative") << -1.0 << 0 << 0 << 0;
}

void TestExportAnalyses::gbtRowCounts()
{
    QFETCH(double, interval);
    QFETCH(int, leadIn);
    QFETCH(int, stride);
    QFETCH(int, window);
    const std::optional<GbtAnalysis::RowCounts> counts = GbtAnalysis::rowCounts(interval);
    QCOMPARE(bool(counts), window > 0);
    if (counts) {
        QCOMPARE(counts->LeadIn, leadIn);
        QCOMPARE(counts->Stride, stride);
        QCOMPARE(counts->Window, window);
    }
}

void TestExportAnalyses::gbtRates_data()
{
    QTest::addColumn<QList<Struct_DataSegment>>("ramps");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("heating");
    QTest::addColumn<QString>("cooling");

    // Heating: (90 - 60) / 10; cooling: (90 - 60) / 12.
    QTest::newRow("ramps 4 and 3") << fiveRamps(12, 10) << Celsius << "3.00" << "2.50";
    QTest::newRow("in F") << fiveRamps(12, 10) << Fahrenheit << "5.40" << "4.50";
    QTest::newRow("heating in 0 s") << fiveRamps(12, 0.5) << Celsius << "" << "2.50";
    QTest::newRow("cooling in 0 s") << fiveRamps(0.999, 10) << Celsius << "3.00" << "";
    QTest::newRow("four ramps") << fiveRamps(12, 10).mid(0, 4) << Celsius << "" << "";
}

void TestExportAnalyses::gbtRates()
{
    QFETCH(QList<Struct_DataSegment>, ramps);
    QFETCH(QString, unit);
    QFETCH(QString, heating);
    QFETCH(QString, cooling);
    ExportData data = project(8);
    data.Ramps = ramps;
    const GbtResult result = GbtAnalysis::analyse(data);
    QCOMPARE(result.heatingRateText(unit, 2), heating);
    QCOMPARE(result.coolingRateText(unit, 2), cooling);
    if (heating.isEmpty() || cooling.isEmpty()) {
        // A rate that cannot be computed stops the record before the other results.
        QCOMPARE(result.code, int(GbtResult::NoRate));
        QVERIFY(!result.Volatility && !result.Accuracy && !result.DurationError);
    } else {
        // No plateaus: the volatility is the first result missing.
        QCOMPARE(result.code, int(GbtResult::NoVolatility));
    }
}

void TestExportAnalyses::gbtDurationError_data()
{
    QTest::addColumn<QString>("rows");     // mean@seconds, one probe
    QTest::addColumn<QString>("steps");    // set points, hold 1 minute each
    QTest::addColumn<QString>("plateaus");
    QTest::addColumn<QString>("error");    // empty: none

    // From the row below 94.5 before each plateau to the one after it, less
    // 60 s held. Before: from the start row back to the previous plateau's end
    // row or row 1; after: from the end row on to the next plateau's start row
    // or the last row; no such row there: the plateau's own start or end row.
    QTest::newRow("11 and 12 give 11") << "80@0,90@1,95@2,95@70,90@72,95@73,95@140,90@144" << "95 95"
                                       << "2-3,5-6" << "11"; // 72 - 1, 144 - 72
    QTest::newRow("-3 and -4 give -3") << "80@0,90@1,95@2,95@50,90@58,95@59,95@100,90@114" << "95 95"
                                       << "2-3,5-6" << "-3"; // 58 - 1, 114 - 58
    QTest::newRow("94.5 is not below 94.5") << "80@0,90@1,94.5@5,95@6,95@60,94.5@70,90@75" << "95" << "3-4"
                                            << "14"; // 75 - 1
    QTest::newRow("only the 95 plateau counts") << "80@0,90@1,95@2,95@3,90@66,72@67,72@100" << "95 72"
                                                << "2-3,5-6" << "5"; // 66 - 1
    QTest::newRow("94.9 does not count") << "90@0,95@1,95@2,90@65" << "94.9" << "1-2" << "";
    // Two 95 ℃ holds of one minute each, recorded exactly: neither search runs
    // into the other plateau. 62 - 1 and 123 - 63.
    QTest::newRow("consecutive 95 plateaus") << "80@0,90@1,95@2,95@62,95@63,95@122,90@123" << "95 95"
                                             << "2-3,4-5" << "0";
    QTest::newRow("a lower neighbour's end row is searched") << "80@0,72@1,72@30,95@31,95@91,90@95" << "72 95"
                                                             << "1-2,3-4" << "5"; // 95 - 30
    QTest::newRow("row 0 is not searched") << "90@0,95@1,95@2,95@61,90@65" << "95" << "2-3"
                                           << "3"; // 65 - 2, from the start row
    QTest::newRow("no row below after it") << "80@0,90@1,95@2,95@70" << "95" << "2-3" << "9"; // 70 - 1
    QTest::newRow("plateau from row 0") << "95@0,95@1,90@61" << "95" << "0-1" << "1"; // 61 - 0
}

void TestExportAnalyses::gbtDurationError()
{
    QFETCH(QString, rows);
    QFETCH(QString, steps);
    QFETCH(QString, plateaus);
    QFETCH(QString, error);
    ExportData data = project(1);
    data.UniformityRows = timedRows(rows);
    data.UniformitySteps = ExportFixtures::steps(numbers(steps));
    data.Plateaus = ::plateaus(plateaus);
    GbtResult result;
    result.DurationError = GbtAnalysis::durationError(data);
    QCOMPARE(result.durationErrorText(), error);
}

void TestExportAnalyses::gbtWithoutPlateaus()
{
    ExportData data = project(8);
    data.Ramps = fiveRamps(12, 10);
    const GbtResult result = GbtAnalysis::analyse(data);
    QCOMPARE(result.code, int(GbtResult::NoVolatility));
    QCOMPARE(result.volatilityText(Celsius, 2), QString());
    QCOMPARE(result.accuracyText(Celsius, 2), QString());
    QCOMPARE(result.uniformityText(Celsius, 2), QString());
    QCOMPARE(result.durationErrorText(), QString());

    // A stored interval that is no positive number computes nothing either.
    data.Project.Interval = QStringLiteral("0");
    data.UniformityRows = uniformityRows();
    data.UniformitySteps = ExportFixtures::steps({60});
    data.Plateaus = ::plateaus("0-2");
    QVERIFY(!GbtAnalysis::volatility(data) && !GbtAnalysis::accuracy(data) && !GbtAnalysis::uniformity(data));
}

QTEST_GUILESS_MAIN(TestExportAnalyses)
#include "tst_exportanalyses.moc"
