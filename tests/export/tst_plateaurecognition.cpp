// Plateau recognition: the window length, the automatic placing of start and
// end rows, and the checks that turn confirmed lines into plateaus. The row
// indexes expected are worked out by hand from the run lengths of the fixtures.
#include "export/PlateauRecognition.h"

#include "tests/export/ExportFixtures.h"

#include <QtTest>

#include <cmath>

namespace {

// "60x36,70x1": 36 rows of mean 60, then one of 70.
QList<double> means(const QString &pieces)
{
    // Each piece splits on x into a mean and a row count, and ExportFixtures::runs expands the
    // pairs. An empty string yields no pieces because of SkipEmptyParts.
    QList<QPair<double, int>> list;
    for (const QString &piece : pieces.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('x'));
        list.append({parts.at(0).toDouble(), parts.at(1).toInt()});
    }
    return ExportFixtures::runs(list);
}

// "60/0.5,90/2": set point / hold minutes.
QList<Struct_CycleStep> steps(const QString &text)
{
    // An empty text gives an empty programme, which the no steps and lines without steps rows
    // depend on.
    QList<Struct_CycleStep> list;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = piece.split(QLatin1Char('/'));
        list.append({parts.at(0).toDouble(), parts.at(1).toDouble()});
    }
    return list;
}

// Row indexes of the times, "" when none.
QString indexes(const QList<QDateTime> &times, const QList<Struct_DataRow> &rows)
{
    QStringList texts;
    for (const QDateTime &time : times) {
        // The linear search takes the first row with the time, so a time that matches no row is
        // reported as rows.size() instead of failing the test.
        int i = 0;
        while (i < rows.size() && rows.at(i).Time != time)
            ++i;
        texts << QString::number(i);
    }
    return texts.join(QLatin1Char(','));
}

// Times in seconds after the first row; "-" is a line that cannot be read.
QList<std::optional<QDateTime>> lines(const QString &text)
{
    // Each number becomes a time through ExportFixtures::at, which lets a line fall between rows,
    // as 6.001 does in confirm_data.
    QList<std::optional<QDateTime>> list;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (piece == QLatin1String("-"))
            list << std::nullopt;
        else
            list << ExportFixtures::at(piece.toDouble());
    }
    return list;
}

// Rows 0 to 4 rise, rows 5 to 40 hold 60, rows 41 to 43 rise, and rows 44 to 80 hold 90.
const QString TwoPlateaus = QStringLiteral("30x1,40x1,50x1,55x1,58x1,60x36,70x1,80x1,88x1,90x37"); // 81 rows

} // namespace

// Registers Check with the meta-type system so it can serve as a QTest column and be read back
// with QFETCH.
Q_DECLARE_METATYPE(PlateauRecognition::Check)

class TestPlateauRecognition : public QObject
{
    Q_OBJECT

private slots:
    void windowRows_data();
    void windowRows();
    void autoSegment_data();
    void autoSegment();
    void confirm_data();
    void confirm();
    void confirmWithEqualTimes_data();
    void confirmWithEqualTimes();
    void messages();
};

// Expected rows are 10 seconds divided by the interval, truncated and raised to at least 5. For
// example, 10/1.5 = 6.67 gives 6, and 10/3 = 3.33 gives 3, which is raised to 5.
void TestPlateauRecognition::windowRows_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<int>("rows");
    QTest::newRow("1 s") << 1.0 << 10;
    QTest::newRow("0.5 s") << 0.5 << 20;
    QTest::newRow("1.5 s cuts 6.67") << 1.5 << 6;
    QTest::newRow("2 s") << 2.0 << 5;
    QTest::newRow("3 s raised to 5") << 3.0 << 5;
    QTest::newRow("30 s raised to 5") << 30.0 << 5;
}

void TestPlateauRecognition::windowRows()
{
    QFETCH(double, interval);
    QFETCH(int, rows);
    QCOMPARE(PlateauRecognition::windowRows(10.0, interval), rows);
}

// Starts and ends are row indexes into the fixture, compared as comma-joined strings. At 0.5 s the
// hold is 60 rows less 20, so the second end, 43+40 = 83, lies past row 80 and is pulled back to
// it.
void TestPlateauRecognition::autoSegment_data()
{
    QTest::addColumn<QString>("pieces");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<double>("interval");
    QTest::addColumn<double>("stability");
    QTest::addColumn<double>("discard");
    QTest::addColumn<QString>("starts"); // row indexes; both empty: not found
    QTest::addColumn<QString>("ends");

    // Window 10 rows: the 60 plateau is stable from row 5 on, first tested
    // clean at row 14, so it starts at row 4; the 90 one likewise at row 43.
    // Hold 30 rows less the 10 s discarded: ends 20 rows later.
    QTest::newRow("two steps") << TwoPlateaus << "60/0.5,90/0.5" << 1.0 << 0.1 << 10.0 << "4,43" << "24,63";
    // A discard of 60 subtracts nothing here and in the 5 min, discard 60 row, so ends fall the
    // full hold after the start: 4+30 = 34 and 43+30 = 73.
    QTest::newRow("discard 60 discards nothing") << TwoPlateaus << "60/0.5,90/0.5" << 1.0 << 0.1 << 60.0 << "4,43"
                                                  << "34,73";
    QTest::newRow("stability 0 finds nothing") << TwoPlateaus << "60/0.5,90/0.5" << 1.0 << 0.0 << 10.0 << ""
                                                << "";
    // 90/2 holds 120 rows, so the second end, 43+110, passes the last row and is pulled back to
    // row 80. The same overrun on the first plateau, in the next row, fails the whole placement
    // instead.
    QTest::newRow("last plateau cut short ends on the last row")
        << TwoPlateaus << "60/0.5,90/2" << 1.0 << 0.1 << 10.0 << "4,43" << "24,80";
    QTest::newRow("earlier plateau beyond the rows") << TwoPlateaus << "60/2,90/0.5" << 1.0 << 0.1 << 10.0 << ""
                                                      << "";
    QTest::newRow("same set point twice starts at the same row")
        << TwoPlateaus << "60/0.5,60/0.5" << 1.0 << 0.1 << 10.0 << "4,4" << "24,24";
    // 0.1 minutes is 6 seconds, less than the 10 discarded, so no end can be placed.
    QTest::newRow("hold shorter than the discard time") << TwoPlateaus << "60/0.1" << 1.0 << 0.1 << 10.0 << ""
                                                         << "";
    QTest::newRow("set point never reached") << TwoPlateaus << "60/0.5,95/0.5" << 1.0 << 0.1 << 10.0 << "" << "";
    // Window 5 rows; hold 10 rows less 3.33 discarded: 6.
    QTest::newRow("3 s") << TwoPlateaus << "60/0.5,90/0.5" << 3.0 << 0.1 << 10.0 << "4,43" << "10,49";
    // Window 20 rows; hold 60 rows less 20.
    QTest::newRow("0.5 s") << TwoPlateaus << "60/0.5,90/0.5" << 0.5 << 0.1 << 10.0 << "4,43" << "44,80";
    // With 300 rows of hold, discard 10 gives 0+290 and discard 60 the full 300. The start is row
    // 0, ten rows before row 10, the first row that ends a window of 60s only.
    QTest::newRow("5 min, discard 10") << "58x1,60x400" << "60/5" << 1.0 << 0.1 << 10.0 << "0" << "290";
    QTest::newRow("5 min, discard 60") << "58x1,60x400" << "60/5" << 1.0 << 0.1 << 60.0 << "0" << "300";
    // With no steps the placement still counts as found, with no starts or ends to compare.
    QTest::newRow("no steps") << TwoPlateaus << "" << 1.0 << 0.1 << 10.0 << "" << "";
}

void TestPlateauRecognition::autoSegment()
{
    QFETCH(QString, pieces);
    QFETCH(QString, steps);
    QFETCH(double, interval);
    QFETCH(double, stability);
    QFETCH(double, discard);
    QFETCH(QString, starts);
    QFETCH(QString, ends);

    // The window lengths quoted in the data rows match windowRows(10.0, interval), and the same
    // 10.0 is passed last to autoSegment.
    const QList<Struct_DataRow> rows = ExportFixtures::rows(means(pieces), 2, interval);
    const QList<Struct_CycleStep> programme = ::steps(steps);
    const PlateauRecognition::Placement placement =
        PlateauRecognition::autoSegment(rows, programme, 2, interval, stability, discard, 10.0);
    // Found is expected to be true when starts are given or when the programme is empty; otherwise
    // Starts and Ends are not inspected.
    QCOMPARE(placement.Found, !starts.isEmpty() || programme.isEmpty());
    if (!starts.isEmpty()) {
        QCOMPARE(indexes(placement.Starts, rows), starts);
        QCOMPARE(indexes(placement.Ends, rows), ends);
    }
}

// The fixture has 12 rows, at 0 to 11 s. A start line picks the first row after it and an end line
// the last row at or before it, so 0,4 give rows 1-4 and 6,10 give 7-10. With 6,6 and 6.2,6.9 the
// start lands after the end, hence NoRows.
void TestPlateauRecognition::confirm_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<QString>("steps"); // set point / hold minutes
    QTest::addColumn<double>("firstProbe"); // of row 1; NaN: as the fixture has it (59)
    QTest::addColumn<PlateauRecognition::Check>("check");
    QTest::addColumn<QString>("plateaus");

    using C = PlateauRecognition::Check;
    const double asIs = std::nan("");
    // Rows 1 s apart, means 58, 60 x4, 70, 89, 90.5, 90 x3, 80; first probe 1 below the mean.
    QTest::newRow("lines on rows") << "0,4,6,10" << "60/1,90/1" << asIs << C::Ok << "1-4,7-10";
    QTest::newRow("lines between rows") << "0.5,4.2,6.001,10.999" << "60/1,90/1" << asIs << C::Ok << "1-4,7-10";
    QTest::newRow("last line on the last row") << "0,4,6,11" << "60/1,90/1" << asIs << C::Ok << "1-4,7-11";
    QTest::newRow("three lines") << "0,4,6" << "60/1,90/1" << asIs << C::LineCount << "";
    // Lines come two per step, so two lines with no steps count as LineCount, while no lines at
    // all report NoLines.
    QTest::newRow("lines without steps") << "0,4" << "" << asIs << C::LineCount << "";
    QTest::newRow("no lines, no steps") << "" << "" << asIs << C::NoLines << "";
    QTest::newRow("unreadable line") << "0,-,6,10" << "60/1,90/1" << asIs << C::Unreadable << "";
    QTest::newRow("decreasing") << "0,4,3,10" << "60/1,90/1" << asIs << C::NotIncreasing << "";
    // Equal times pass the order check; the second plateau then starts at 70.
    QTest::newRow("equal times pass the order") << "0,4,4,10" << "60/1,90/1" << asIs << C::Mismatch << "";
    QTest::newRow("before the first row") << "-0.001,4,6,10" << "60/1,90/1" << asIs << C::BeforeFirstRow << "";
    QTest::newRow("after the last row") << "0,4,6,11.001" << "60/1,90/1" << asIs << C::AfterLastRow << "";
    QTest::newRow("start and end at one time") << "0,4,6,6" << "60/1,90/1" << asIs << C::NoRows << "";
    QTest::newRow("no row between") << "0,4,6.2,6.9" << "60/1,90/1" << asIs << C::NoRows << "";
    QTest::newRow("one row apart") << "0,1,6,10" << "60/1,90/1" << asIs << C::Mismatch << "";
    // Starting at 5 s puts the second plateau on row 6, mean 89, whose first probe lies 2 from the
    // set point 90.
    QTest::newRow("first probe 2 off") << "0,4,5,10" << "60/1,90/1" << asIs << C::Mismatch << "";
    // The start row's first probe may differ from the set point by up to 1.5 inclusive: 61.5 is
    // accepted for 60, and 58.49 is not.
    QTest::newRow("first probe exactly 1.5 off") << "0,4,6,10" << "60/1,90/1" << 61.5 << C::Ok << "1-4,7-10";
    QTest::newRow("first probe 1.51 off") << "0,4,6,10" << "60/1,90/1" << 58.49 << C::Mismatch << "";
}

void TestPlateauRecognition::confirm()
{
    QFETCH(QString, lines);
    QFETCH(QString, steps);
    QFETCH(double, firstProbe);
    QFETCH(PlateauRecognition::Check, check);
    QFETCH(QString, plateaus);

    QList<Struct_DataRow> rows =
        ExportFixtures::rows(means("58x1,60x4,70x1,89x1,90.5x1,90x3,80x1"), 2, 1.0, 1.0);
    // NaN keeps the fixture's probe; any other value replaces only row 1's first value.
    if (!std::isnan(firstProbe))
        rows[1].Values[0] = firstProbe;
    QList<Struct_DataSegment> segments;
    QCOMPARE(PlateauRecognition::confirm(::lines(lines), rows, ::steps(steps), segments), check);
    if (check != PlateauRecognition::Check::Ok)
        return;
    QStringList found;
    for (const Struct_DataSegment &s : segments) {
        found << QStringLiteral("%1-%2").arg(s.StartIndex).arg(s.EndIndex);
        // Each segment must carry the time and values of the rows at its indexes, so indexes and
        // copied data cannot drift apart.
        QCOMPARE(s.StartTime, rows.at(s.StartIndex).Time);
        QCOMPARE(s.StartValues, rows.at(s.StartIndex).Values);
        QCOMPARE(s.EndTime, rows.at(s.EndIndex).Time);
        QCOMPARE(s.EndValues, rows.at(s.EndIndex).Values);
    }
    QCOMPARE(found.join(','), plateaus);
}

void TestPlateauRecognition::confirmWithEqualTimes_data()
{
    QTest::addColumn<QString>("lines");
    QTest::addColumn<PlateauRecognition::Check>("check");
    QTest::addColumn<QString>("plateaus");

    using C = PlateauRecognition::Check;
    // The rows of confirm, with rows 3 and 4 both at 3 s: a plateau ending at
    // 3 s ends on row 3, the first of the two.
    QTest::newRow("end line after both") << "0,4,6,10" << C::Ok << "1-3,7-10";
    QTest::newRow("end line on both") << "0,3,6,10" << C::Ok << "1-3,7-10";
    // Rows 3 and 4 alone: the end row is the start row.
    QTest::newRow("only the two") << "2,3,6,10" << C::Mismatch << "";
}

void TestPlateauRecognition::confirmWithEqualTimes()
{
    QFETCH(QString, lines);
    QFETCH(PlateauRecognition::Check, check);
    QFETCH(QString, plateaus);

    QList<Struct_DataRow> rows =
        ExportFixtures::rows(means("58x1,60x4,70x1,89x1,90.5x1,90x3,80x1"), 2, 1.0, 1.0);
    // Row 4 takes row 3's time, which leaves the times non-decreasing but no longer strictly
    // increasing.
    rows[4].Time = rows.at(3).Time;
    rows[4].Values = {60.5, 62.5}; // told apart from row 3 by its values
    QList<Struct_DataSegment> segments;
    QCOMPARE(PlateauRecognition::confirm(::lines(lines), rows, ExportFixtures::steps({60, 90}), segments), check);
    if (check != PlateauRecognition::Check::Ok)
        return;
    QStringList found;
    for (const Struct_DataSegment &s : segments) {
        found << QStringLiteral("%1-%2").arg(s.StartIndex).arg(s.EndIndex);
        // Times alone cannot tell row 3 from row 4, so the end values confirm which row was
        // chosen.
        QCOMPARE(s.EndTime, rows.at(s.EndIndex).Time);
        QCOMPARE(s.EndValues, rows.at(s.EndIndex).Values);
    }
    QCOMPARE(found.join(','), plateaus);
}

// Each Check listed has a fixed message, Ok has an empty one, and the texts are compared exactly.
void TestPlateauRecognition::messages()
{
    using C = PlateauRecognition::Check;
    const QList<QPair<C, QString>> expected = {
        {C::Ok, ""},
        {C::LineCount, "标注线不全不能生成报告！"},
        {C::Unreadable, "获取数据错误！"},
        {C::NotIncreasing, "标注线时间必须为递增的！"},
        {C::NoLines, "没有检测到标注线！"},
        {C::BeforeFirstRow, "标注线时间小于开始时间！"},
        {C::AfterLastRow, "标注线时间大于结束时间！"},
        {C::NoRows, "未找到数据！"},
        {C::Mismatch, "截取的数据不匹配循环文件！"},
    };
    for (const auto &pair : expected)
        QCOMPARE(PlateauRecognition::message(pair.first), pair.second);
}

QTEST_GUILESS_MAIN(TestPlateauRecognition)
#include "tst_plateaurecognition.moc"
