// Small noisy projects taken the whole way: ramp detection, automatic plateau
// placing, confirmation on the placed lines, and the JJF and GB/T results with
// their texts in ℃ and ℉, against golden figures worked out independently of
// this code. Intervals of 1 s, 2 s, 12 s and 20 s; a plateau too short for the
// volatility, one shorter than the lead-in, and a project without a 95 ℃ plateau.
//
// Regenerate the figures (from the checkout's root):
//   python3 tests/export/golden/analysis_golden.py > tests/export/golden/analysis_golden.json
#include "export/ExportLoading.h"
#include "export/ExportMath.h"
#include "export/GbtAnalysis.h"
#include "export/JjfAnalysis.h"
#include "export/PlateauRecognition.h"
#include "tests/export/GoldenCases.h"

#include <QtTest>

#include <cmath>

namespace {

const QString Celsius = QStringLiteral("℃");
const QString Fahrenheit = QStringLiteral("℉");

// Renders segments as comma-joined "start-end" pairs, so a failing QCOMPARE prints every pair in
// readable form; for example, segments 3..10 and 15..20 give "3-10,15-20".
QString pairs(const QList<Struct_DataSegment> &segments)
{
    QStringList texts;
    for (const Struct_DataSegment &s : segments)
        texts << QStringLiteral("%1-%2").arg(s.StartIndex).arg(s.EndIndex);
    return texts.join(',');
}

// Renders the golden file's [start, end] index arrays the same way as the segments, so both sides
// of a comparison are plain strings.
QString pairs(const QJsonArray &array)
{
    QStringList texts;
    for (const QJsonValue &pair : array)
        texts << QStringLiteral("%1-%2").arg(pair.toArray().at(0).toInt()).arg(pair.toArray().at(1).toInt());
    return texts.join(',');
}

// Turns golden index pairs into segments over the given rows through ExportMath::segment. Only
// cases whose plateaus are given explicitly use it, skipping the confirmation step.
QList<Struct_DataSegment> segments(const QJsonArray &array, const QList<Struct_DataRow> &rows)
{
    QList<Struct_DataSegment> list;
    for (const QJsonValue &pair : array)
        list << ExportMath::segment(rows, pair.toArray().at(0).toInt(), pair.toArray().at(1).toInt());
    return list;
}

// Maps each time to the index of the first row with exactly that time. A time that matches no row
// gives rows.size(), one past the end, so the comparison fails instead of indexing out of range.
QList<int> indexes(const QList<QDateTime> &times, const QList<Struct_DataRow> &rows)
{
    QList<int> list;
    for (const QDateTime &time : times) {
        int i = 0;
        while (i < rows.size() && rows.at(i).Time != time)
            ++i;
        list << i;
    }
    return list;
}

// Reads a JSON array of integers. A null or non-array value gives an empty list.
QList<int> ints(const QJsonValue &value)
{
    QList<int> list;
    for (const QJsonValue &v : value.toArray())
        list << v.toInt();
    return list;
}

// A null golden figure requires the result to be absent. Any other figure requires a value within
// 1e-9 of it, which absorbs rounding such as 0.1 + 0.2 against 0.3.
bool same(const std::optional<double> &value, const QJsonValue &expected)
{
    if (expected.isNull())
        return !value;
    return value && std::fabs(*value - expected.toDouble()) < 1e-9;
}

} // namespace

class TestAnalysisGolden : public QObject
{
    Q_OBJECT

private slots:
    void cases_data();
    void cases();
};

// Adds one data row per golden case, named after its "name" field. An empty or unreadable golden
// file fails here instead of silently running no cases.
void TestAnalysisGolden::cases_data()
{
    QTest::addColumn<QJsonObject>("c");
    const QJsonArray all = GoldenCases::all();
    QVERIFY2(!all.isEmpty(), "the golden file could not be read");
    for (const QJsonValue &c : all)
        QTest::newRow(qPrintable(c.toObject()["name"].toString())) << c.toObject();
}

void TestAnalysisGolden::cases()
{
    QFETCH(QJsonObject, c);
    const int n = c["channels"].toInt();
    const double interval = c["interval"].toDouble();

    ExportData data;
    // The project keeps its channel count and interval as text, so both are formatted into strings
    // here.
    data.Project.ChannelCount = QString::number(n);
    data.Project.Interval = QString::number(interval);
    data.UniformityRows = GoldenCases::rows(c, "uniformity");
    data.RateRows = GoldenCases::rows(c, "rate");
    data.UniformitySteps = GoldenCases::steps(c["uniformitySteps"].toArray());
    data.RateSteps = GoldenCases::steps(c["rateSteps"].toArray());

    // Ramps.
    QVERIFY(ExportLoading::detectRamps(data.RateRows, data.RateSteps, n, data.Ramps).isOk());
    // Ramp detection runs on the rate rows alone; the detected ramps are compared as index pairs.
    QCOMPARE(pairs(data.Ramps), pairs(c["detectedRamps"].toArray()));

    // Automatic placing with the dialog's defaults, then the confirmation on its lines.
    const PlateauRecognition::Placement placement =
        PlateauRecognition::autoSegment(data.UniformityRows, data.UniformitySteps, n, interval, 0.1, 10.0, 10.0);
    // A null "autoStarts" marks a case where automatic placing must find nothing. Only when
    // placing succeeds are its start and end times compared, as row indexes.
    QCOMPARE(placement.Found, !c["autoStarts"].isNull());
    if (placement.Found) {
        QCOMPARE(indexes(placement.Starts, data.UniformityRows), ints(c["autoStarts"]));
        QCOMPARE(indexes(placement.Ends, data.UniformityRows), ints(c["autoEnds"]));
    }
    // Cases flagged "explicitPlateaus" take their plateaus straight from the golden file. All
    // other cases must get the same plateaus by confirming the automatically placed lines.
    if (c["explicitPlateaus"].toBool()) {
        data.Plateaus = segments(c["plateaus"].toArray(), data.UniformityRows);
    } else {
        QList<std::optional<QDateTime>> lines;
        // The lines alternate start and end, so plateau k occupies positions 2k and 2k+1 of the
        // list passed to confirm.
        for (int k = 0; k < placement.Starts.size(); ++k)
            lines << placement.Starts.at(k) << placement.Ends.at(k);
        QCOMPARE(PlateauRecognition::confirm(lines, data.UniformityRows, data.UniformitySteps, data.Plateaus),
                 PlateauRecognition::Check::Ok);
        QCOMPARE(pairs(data.Plateaus), pairs(c["plateaus"].toArray()));
    }

    // JJF1527-2015.
    const JjfRateResult rate = JjfAnalysis::rate(data);
    // The rate texts are compared at two decimals in both units, keyed "C" and "F" in the golden
    // file.
    QCOMPARE(rate.texts(Celsius, 2), GoldenCases::strings(c["jjfRateTexts"].toObject()["C"]));
    QCOMPARE(rate.texts(Fahrenheit, 2), GoldenCases::strings(c["jjfRateTexts"].toObject()["F"]));
    const QJsonArray rateFigures = c["jjfRate"].toArray();
    // Heating and cooling are checked against the first and second entries of "jjfRate", in that
    // order.
    const JjfRamp *ramps[] = {&rate.Heating, &rate.Cooling};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject expected = rateFigures.at(i).toObject();
        QVERIFY(same(ramps[i]->StartMean, expected["startMean"]));
        QVERIFY(same(ramps[i]->EndMean, expected["endMean"]));
        // Durations are whole seconds and are compared exactly.
        QCOMPARE(ramps[i]->Seconds, qint64(expected["seconds"].toInt()));
        QVERIFY(same(ramps[i]->Rate, expected["rate"]));
    }
    // The uniformity table is built in Celsius. Row and column counts are checked before the
    // cells, so the inner loop never indexes past either side.
    const QList<QList<double>> table = JjfAnalysis::uniformityTable(JjfAnalysis::uniformity(data), Celsius);
    const QJsonArray expectedTable = c["jjfUniformity"].toArray();
    QCOMPARE(table.size(), expectedTable.size());
    for (int i = 0; i < table.size(); ++i) {
        const QJsonArray row = expectedTable.at(i).toArray();
        QCOMPARE(table.at(i).size(), row.size());
        for (int j = 0; j < row.size(); ++j)
            QVERIFY2(same(table.at(i).at(j), row.at(j)), qPrintable(QStringLiteral("row %1 column %2").arg(i).arg(j)));
    }

    // GB/T 42753-2023.
    const GbtResult result = GbtAnalysis::analyse(data);
    const QJsonObject gbt = c["gbt"].toObject();
    QCOMPARE(result.code, gbt["code"].toInt());
    QVERIFY(same(result.HeatingRate, gbt["heatingRate"]));
    QVERIFY(same(result.CoolingRate, gbt["coolingRate"]));
    QVERIFY(same(result.Volatility, gbt["volatility"]));
    QVERIFY(same(result.Accuracy, gbt["accuracy"]));
    QVERIFY(same(result.Uniformity, gbt["uniformity"]));
    // Whether a duration error exists must match the golden file; its value is compared only when
    // it exists.
    QCOMPARE(result.DurationError.has_value(), !gbt["durationError"].isNull());
    if (result.DurationError)
        QCOMPARE(*result.DurationError, gbt["durationError"].toInt());

    // The same project under either unit: the figures, converted.
    for (const QString &unit : {Celsius, Fahrenheit}) {
        const QJsonObject texts = c["gbtTexts"].toObject()[unit == Celsius ? "C" : "F"].toObject();
        QCOMPARE(result.heatingRateText(unit, 2), texts["heatingRate"].toString());
        QCOMPARE(result.coolingRateText(unit, 2), texts["coolingRate"].toString());
        QCOMPARE(result.volatilityText(unit, 2), texts["volatility"].toString());
        QCOMPARE(result.accuracyText(unit, 2), texts["accuracy"].toString());
        QCOMPARE(result.uniformityText(unit, 2), texts["uniformity"].toString());
        // The duration error text takes no unit, so it is the same in both passes.
        QCOMPARE(result.durationErrorText(), texts["durationError"].toString());
    }
}

// No widget is created, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestAnalysisGolden)
#include "tst_analysisgolden.moc"
