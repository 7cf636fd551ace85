// Loading an export: samples to rows, programmes to steps and their checks,
// ramp detection with its shared cursor, and the project list's search and
// deletion. Expected values are worked out by hand from the row means.
#include "export/ExportDataLoader.h"
#include "export/ExportLoading.h"
#include "export/ProjectStore.h"
#include "export/SampleTimeReader.h"

#include "data/CalibrationBasis.h"
#include "tests/export/ExportFixtures.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"

#include <QSqlQuery>
#include <QtTest>

#include <cmath>
#include <cstring>

#include <memory>

#include <time.h>

namespace {

// Builds a stored programme from comma-separated temperatures and durations. The same count text
// goes into both StepCount and StepNumbers, so programmeSteps can only make a count disagree with
// the lists, never the two count fields with each other.
Tool::Struct_CyclicFile programme(const QString &number, const QString &name, const QString &count,
                                  const QString &temperatures, const QString &durations)
{
    Tool::Struct_CyclicFile f;
    f.Number = number;
    f.Name = name;
    f.StepCount = count;
    f.Time = QStringLiteral("2024-01-01 00:00:00");
    f.StepNumbers = count;
    f.Temperatures = temperatures;
    f.Durations = durations;
    return f;
}

// Every project here has a one-second interval and two channels, so a sample is kept as a row only
// when it holds exactly two values. projectSearch passes its own time for each project so that the
// newest-first order is fixed.
Tool::Struct_Calibration project(const QString &name, const QString &uniformity, const QString &rate,
                                 const QString &time = QStringLiteral("2024-05-01 09:00:00"))
{
    Tool::Struct_Calibration p;
    p.CalibrationName = name;
    p.Time = time;
    p.Interval = QStringLiteral("1");
    p.ChannelCount = QStringLiteral("2");
    p.ChannelNumbers = QStringLiteral("101,102");
    p.UniformityFile = uniformity;
    p.RateFile = rate;
    return p;
}

// Brace initialisation fills name, model, time and values in the order the members of
// Tool::Struct_CalibrationData are declared.
Tool::Struct_CalibrationData sample(const QString &name, const QString &model, const QString &time,
                                    const QString &values)
{
    return {name, model, time, values};
}

// Writes each step as temperature/hold, joined by spaces, for example "95.5/0.5". An empty list
// gives an empty string, which the data rows use for "no steps loaded".
QString stepsText(const QList<Struct_CycleStep> &steps)
{
    QStringList texts;
    for (const Struct_CycleStep &s : steps)
        texts << QStringLiteral("%1/%2").arg(s.Temperature).arg(s.HoldTime);
    return texts.join(QLatin1Char(' '));
}

// Writes each ramp as its first and last row index, for example "2-4,7-9". No ramps gives an empty
// string.
QString rampsText(const QList<Struct_DataSegment> &ramps)
{
    QStringList texts;
    for (const Struct_DataSegment &r : ramps)
        texts << QStringLiteral("%1-%2").arg(r.StartIndex).arg(r.EndIndex);
    return texts.join(QLatin1Char(','));
}

// Splits on commas only and skips empty pieces, so "" gives an empty list: the "no rows" case of
// ramps_data. A piece that is no number reads 0.
QList<double> numbers(const QString &text)
{
    QList<double> list;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list << piece.toDouble();
    return list;
}

// Turns comma-separated set points into the step list that checkRateProgramme and detectRamps
// take, using ExportFixtures::steps.
QList<Struct_CycleStep> rateSteps(const QString &temperatures)
{
    return ExportFixtures::steps(numbers(temperatures));
}

} // namespace

// QtTest calls init before every test function and every data row, and cleanup after each. Each
// row therefore gets a fresh TestWorkDir. projectSearch adds the same five projects for each row
// and expects exactly those back, which only holds if the previous row's records are gone.
class TestExportLoading : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_work = std::make_unique<TestWorkDir>();
        // Failing here stops the test before it can touch a store that was not set up.
        QVERIFY(m_work->isValid());
    }
    // Destroying the work dir here means records added in one test or row never reach the next.
    void cleanup() { m_work.reset(); }

    void sampleRows();
    void sampleTimesAcrossSummerTime();
    void sampleValuesAsTheGeneralParser();
    void programmeSteps_data();
    void programmeSteps();
    void rateProgrammeChecks_data();
    void rateProgrammeChecks();
    void ramps_data();
    void ramps();
    void loadCalibrationData_data();
    void loadCalibrationData();
    void loadCyclicFiles_data();
    void loadCyclicFiles();
    void builtInProgrammesInEitherLanguage_data();
    void builtInProgrammesInEitherLanguage();
    void userProgrammeNamedLikeABuiltIn_data();
    void userProgrammeNamedLikeABuiltIn();
    void projectSearch_data();
    void projectSearch();
    void projectDeletion();
    void projectDeletionIsAllOrNothing();

private:
    std::unique_ptr<TestWorkDir> m_work;
};

// Of the five samples, only the first and the last have both a readable time and exactly two
// values, so two rows remain. A sample with too many values is dropped just like one with too few;
// extra values are not cut off.
void TestExportLoading::sampleRows()
{
    const QList<Tool::Struct_CalibrationData> samples = {
        sample("p", "m", "2024-05-01 09:00:00.000", "20.5,21.25"),
        sample("p", "m", "2024-05-01 09:00:01.250", "20.5,21.25,22"), // one value too many
        sample("p", "m", "2024-05-01 09:00:02.500", "19"),            // one too few
        sample("p", "m", "2024-05-01 09:00:0x.500", "1,2"),           // unreadable time
        sample("p", "m", "2024-05-01 23:59:59.999", "-3.5,abc"),      // a text that is no number reads 0
    };
    // The second argument is the number of values a sample must hold. The project helper also uses
    // two channels.
    const QList<Struct_DataRow> rows = ExportLoading::rowsFromSamples(samples, 2);
    QCOMPARE(rows.size(), 2);
    // ".000" milliseconds give the whole minute, so this QTime needs no seconds or milliseconds.
    QCOMPARE(rows.at(0).Time, QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    QCOMPARE(rows.at(0).Values, (QList<double>{20.5, 21.25}));
    QCOMPARE(rows.at(1).Time, QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59, 999)));
    // "abc" still counts as one of the two values and reads 0. The sample is kept, not refused.
    QCOMPARE(rows.at(1).Values, (QList<double>{-3.5, 0.0}));

    // The direct reading agrees with the general parser on the stored layout,
    // and refuses what that refuses.
    SampleTimeReader reader;
    // Both readings parse the stored layout, milliseconds included, and must give equal
    // QDateTimes.
    QCOMPARE(reader.read("2024-02-29 13:04:05.067"),
             QDateTime::fromString("2024-02-29 13:04:05.067", "yyyy-MM-dd hh:mm:ss.zzz"));
    // The milliseconds come back as they were read: nothing is rounded away.
    QCOMPARE(reader.read("2024-02-29 13:04:05.067").toString("yyyy-MM-dd HH:mm:ss.zzz"),
             QStringLiteral("2024-02-29 13:04:05.067"));
    // The year given is not a leap year, so February 29 does not exist and the reader gives an
    // invalid time, as fromString would.
    QVERIFY(!reader.read("2023-02-29 13:04:05.067").isValid());
    QVERIFY(!reader.read("2024-05-01 25:00:00.000").isValid());
    // The stored layout always ends in ".zzz". A time without milliseconds is refused, not read as
    // ".000".
    QVERIFY(!reader.read("2024-05-01 09:00:00").isValid());
}

// memcmp compares the two doubles bit for bit, so 0 against -0 or a last-bit rounding difference
// fails. NaN is tested with isnan on both sides, because two NaNs need not share their bits. The
// fixed texts cover signs, bare points, exponents, surrounding spaces, a full-width digit, a comma
// decimal and nan/inf.
void TestExportLoading::sampleValuesAsTheGeneralParser()
{
    // The direct reading gives the very double that QString::toDouble gives,
    // for the stored layout and for anything else.
    QStringList texts{"95.003", "-0.5", "0", "-0", "-0.000", "100", "1.", ".5", "+7.25", "0.1", "0.3",
                      "123456789012345", "1234567890123456", "0.000000000000001", "1e3", "-2.1e-10", " 5",
                      "5 ", "abc", "", "-", ".", "1.2.3", "９", "1,5", "nan", "inf"};
    // A fixed seed and a linear congruential step make the 20000 extra texts the same on every
    // run, so a failing text can be reproduced.
    quint32 seed = 3;
    for (int i = 0; i < 20000; ++i) {
        // quint32 arithmetic wraps modulo 2^32. From seed 3 the first step gives 1018897798, so
        // decimals is 1018897798 % 7 = 2.
        seed = seed * 1664525u + 1013904223u;
        const int decimals = int(seed % 7);
        // seed >> 8 lies below 2^24; % 2000000 minus 1000000 gives -1000000 to 999999, and
        // dividing by 997 spreads values over about ±1003. For the first seed: 3980069 % 2000000 -
        // 1000000 = 980069, /997 ≈ 983.018, written with two decimals as "983.02".
        const double value = (int(seed >> 8) % 2000000 - 1000000) / 997.0;
        texts << QString::number(value, 'f', decimals);
    }
    // qAsConst keeps the range-for from detaching the list.
    for (const QString &text : qAsConst(texts)) {
        const double expected = text.toDouble();
        // readValue takes a QStringRef into the text, so the text must outlive the call; here it
        // is the loop's element.
        const double read = ExportLoading::readValue(QStringRef(&text));
        QVERIFY2(std::memcmp(&read, &expected, sizeof(double)) == 0 || (std::isnan(read) && std::isnan(expected)),
                 qPrintable(text));
    }
}

// tzset makes the C library reread TZ, so both SampleTimeReader and QDateTime see the Berlin
// offsets. The list crosses both the spring and the autumn change, plus a winter time far from
// either.
void TestExportLoading::sampleTimesAcrossSummerTime()
{
    // The local offset is asked once per minute: times on both sides of a
    // change of offset must still name the moments the general parser names.
    const QByteArray previous = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    // The reader is built after tzset, so any offset it caches is the Berlin one.
    SampleTimeReader reader;
    for (const QString &text : {QStringLiteral("2024-03-31 01:59:59.999"), QStringLiteral("2024-03-31 03:00:00.000"),
                                QStringLiteral("2024-03-31 03:00:00.500"), QStringLiteral("2024-10-27 01:59:00.000"),
                                QStringLiteral("2024-10-27 03:00:00.000"), QStringLiteral("2024-01-15 12:00:00.000")}) {
        const QDateTime expected = QDateTime::fromString(text, "yyyy-MM-dd hh:mm:ss.zzz");
        // Comparing milliseconds since the epoch checks the moment named, not the local wall-clock
        // text.
        QCOMPARE(reader.read(text).toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
    }
    // Local times from 02:00 to 03:00 do not exist on the spring change, so one millisecond of
    // wall-clock text before 03:00 and 03:00 itself are only 1 ms apart. A reader that kept the
    // pre-change offset for the new minute would give an hour more.
    QCOMPARE(reader.read("2024-03-31 03:00:00.000").toMSecsSinceEpoch()
                 - reader.read("2024-03-31 01:59:59.999").toMSecsSinceEpoch(),
             qint64(1));
    // isNull tells an unset TZ from one set to an empty value, so the earlier state is restored
    // exactly.
    if (previous.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", previous);
    tzset();
}

// The count must equal both the number of temperatures and the number of durations. Durations are
// read as numbers, so 0.5 stays 0.5.
void TestExportLoading::programmeSteps_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("temperatures");
    QTest::addColumn<QString>("durations");
    QTest::addColumn<QString>("steps"); // empty: "循环文件异常！"

    QTest::newRow("three steps") << "3" << "30,95.5,30" << "3,0.5,3" << "30/3 95.5/0.5 30/3";
    QTest::newRow("count above the temperatures") << "4" << "30,95,30" << "3,3,3" << "";
    QTest::newRow("count below") << "2" << "30,95,30" << "3,3,3" << "";
    QTest::newRow("durations short") << "3" << "30,95,30" << "3,3" << "";
    QTest::newRow("count not a number") << "x" << "30" << "3" << "";
}

void TestExportLoading::programmeSteps()
{
    QFETCH(QString, count);
    QFETCH(QString, temperatures);
    QFETCH(QString, durations);
    QFETCH(QString, steps);
    // The list starts with one step so that a refused programme can be shown to leave it as it
    // was.
    QList<Struct_CycleStep> list = ExportFixtures::steps({1.0});
    const ExportLoadStatus status =
        ExportLoading::stepsFromProgramme(programme("1", "p", count, temperatures, durations), list);
    if (steps.isEmpty()) {
        QCOMPARE(status.message(), QStringLiteral("循环文件异常！"));
        QCOMPARE(list.size(), 1); // untouched
    } else {
        QVERIFY(status.isOk());
        QCOMPARE(stepsText(list), steps);
    }
}

// The rows show the rules. JJF needs at least 3 steps and GB/T at least 6. Steps must rise, then
// fall, alternately, starting with a rise; a flat pair breaks this like a wrong direction. The
// message names the first broken pair, for example "1>2". Each change must be at least 10 degrees:
// 10 passes, while 9 and 9.9 fail. For "flat at 1" the direction message comes, not the difference
// one.
void TestExportLoading::rateProgrammeChecks_data()
{
    QTest::addColumn<QString>("temperatures");
    QTest::addColumn<bool>("gbt");
    QTest::addColumn<QString>("message"); // empty: passes

    QTest::newRow("jjf 3 steps") << "25,95,25" << false << "";
    QTest::newRow("gbt 3 steps") << "25,95,25" << true << "升降温循环文件步骤不能小于6步！";
    QTest::newRow("jjf 2 steps") << "25,95" << false << "升降温循环文件步骤不能小于3步！";
    QTest::newRow("gbt 6 steps") << "45,95,45,95,45,95" << true << "";
    QTest::newRow("falls first") << "95,25,95" << false << "升降温循环文件需要：0<1";
    QTest::newRow("rises at 2") << "25,95,96" << false << "升降温循环文件需要：1>2";
    QTest::newRow("flat at 2") << "25,95,95" << false << "升降温循环文件需要：1>2";
    QTest::newRow("flat at 1") << "25,25,15" << false << "升降温循环文件需要：0<1";
    QTest::newRow("gbt falls at 5") << "45,95,45,95,45,40" << true << "升降温循环文件需要：4<5";
    QTest::newRow("9 apart") << "25,34,25" << false << "升降温循环文件需要：升降温温差大于十度";
    QTest::newRow("exactly 10 apart") << "25,35,25" << false << "";
    QTest::newRow("9.9 apart at 2") << "25,95,85.1" << false << "升降温循环文件需要：升降温温差大于十度";
}

void TestExportLoading::rateProgrammeChecks()
{
    QFETCH(QString, temperatures);
    QFETCH(bool, gbt);
    QFETCH(QString, message);
    QCOMPARE(ExportLoading::checkRateProgramme(rateSteps(temperatures), gbt).message(), message);
}

// Thresholds sit 5 degrees inside the set points, and meeting them counts. With 45 to 95, heating
// starts at the first mean at or above 50 and ends at the first at or above 90. In "heat and cool"
// that is rows 2 (52) and 4 (91). Cooling then runs from 7 (88) to 9 (49).
void TestExportLoading::ramps_data()
{
    QTest::addColumn<QString>("means");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("ramps"); // first and last row of each ramp found
    QTest::addColumn<bool>("ok");

    // 45 -> 95 heats from mean 50 to mean 90, 95 -> 45 cools from 90 to 50.
    QTest::newRow("heat and cool") << "40,45,52,70,91,95,95,88,60,49,45,44" << "45,95,45" << "2-4,7-9" << true;
    // The cooling search starts on the heating ramp's end row: row 3 holds 90, which is already at
    // or below 90, so cooling starts there. This is the shared cursor.
    QTest::newRow("exactly on the thresholds") << "40,50,70,90,95,90,70,50,45" << "45,95,45" << "1-3,3-7" << true;
    // The cooling ramp ends only on the last row: one ramp too few.
    QTest::newRow("last ramp ends on the last row") << "40,52,91,95,88,60,49" << "45,95,45" << "1-2" << false;
    // A heating ramp would start at row 2, the last row, and nothing is found. As with an end on
    // the last row, that row does not complete a ramp.
    QTest::newRow("start on the last row") << "40,45,52" << "45,95,45" << "" << false;
    QTest::newRow("never heats") << "40,45,46,47,48" << "45,95,45" << "" << false;
    // 10 apart: start and end thresholds are equal, so a ramp starts and ends
    // on one row, and the cooling ramp starts where the heating one ended.
    QTest::newRow("10 apart, one-row ramps") << "40,50,56,50,40" << "45,55,45" << "1-1,1-1" << true;
    QTest::newRow("no rows") << "" << "45,95,45" << "" << false;
    QTest::newRow("five ramps")
        << "40,52,91,96,88,49,44,51,92,96,89,48,44,50,90,95,95" << "45,95,45,95,45,95" << "1-2,4-5,7-8,10-11,13-14"
        << true;
}

void TestExportLoading::ramps()
{
    QFETCH(QString, means);
    QFETCH(QString, steps);
    QFETCH(QString, ramps);
    QFETCH(bool, ok);
    // Values are compared only through the found indices, so what ExportFixtures spreads around
    // each mean does not matter as long as the rows are built once.
    const QList<Struct_DataRow> rows = ExportFixtures::rows(numbers(means), 2, 1.5);
    QList<Struct_DataSegment> found;
    const ExportLoadStatus status = ExportLoading::detectRamps(rows, rateSteps(steps), 2, found);
    QCOMPARE(rampsText(found), ramps);
    QCOMPARE(status.isOk(), ok);
    if (!ok)
        QCOMPARE(status.message(), QStringLiteral("升降温数据与循环文件不匹配！"));
    // Each found ramp carries copies of its start and end rows' times and values, which the rate
    // analyses read instead of the rows.
    for (const Struct_DataSegment &ramp : found) {
        QCOMPARE(ramp.StartTime, rows.at(ramp.StartIndex).Time);
        QCOMPARE(ramp.StartValues, rows.at(ramp.StartIndex).Values);
        QCOMPARE(ramp.EndTime, rows.at(ramp.EndIndex).Time);
        QCOMPARE(ramp.EndValues, rows.at(ramp.EndIndex).Values);
    }
}

// An empty file name skips that part with no message. A failure stops the load: when no uniformity
// sample fits, the rate rows stay empty even though their samples are fine.
void TestExportLoading::loadCalibrationData_data()
{
    QTest::addColumn<QString>("uniformityFile");
    QTest::addColumn<QString>("rateFile");
    QTest::addColumn<QString>("uniformityValues"); // the two stored samples, ";" between
    QTest::addColumn<QString>("rateValues");
    QTest::addColumn<int>("uniformityRows");
    QTest::addColumn<int>("rateRows");
    QTest::addColumn<QString>("message");

    QTest::newRow("both") << "u" << "r" << "1,2;3,4" << "5,6;7,8" << 2 << 2 << "";
    QTest::newRow("one wrong count left out") << "u" << "r" << "1,2;3,4,5" << "5;7,8" << 1 << 1 << "";
    QTest::newRow("uniformity all wrong") << "u" << "r" << "1;3,4,5" << "5,6;7,8" << 0 << 0
                                          << "未查找到均匀度数据！";
    QTest::newRow("rate all wrong") << "u" << "r" << "1,2;3,4" << "5;7" << 2 << 0 << "未查找到升降温速率数据！";
    QTest::newRow("no programme named") << "" << "" << "1,2;3,4" << "5,6;7,8" << 0 << 0 << "";
    QTest::newRow("rate only") << "" << "r" << "1,2;3,4" << "5,6;7,8" << 0 << 2 << "";
}

void TestExportLoading::loadCalibrationData()
{
    QFETCH(QString, uniformityFile);
    QFETCH(QString, rateFile);
    QFETCH(QString, uniformityValues);
    QFETCH(QString, rateValues);
    QFETCH(int, uniformityRows);
    QFETCH(int, rateRows);
    QFETCH(QString, message);

    // The name holds a quote and a percent sign. The load must still find exactly this project's
    // samples, while the "other" project's samples with the same model and times stay out.
    const QString name = QStringLiteral("it's 100%");
    const QStringList u = uniformityValues.split(';');
    const QStringList r = rateValues.split(';');
    for (int i = 0; i < 2; ++i) {
        // The two samples per model differ by one second, "...:00.000" and "...:01.000".
        const QString time = QStringLiteral("2024-05-01 09:00:0%1.000").arg(i);
        QVERIFY(Tool::addCalibrationData(sample(name, ExportDataLoader::UniformityModel, time, u.at(i))));
        QVERIFY(Tool::addCalibrationData(sample(name, ExportDataLoader::RateModel, time, r.at(i))));
        // Another project's samples stay out.
        QVERIFY(Tool::addCalibrationData(sample("other", ExportDataLoader::UniformityModel, time, "9,9")));
    }

    ExportData data;
    data.Project = project(name, uniformityFile, rateFile);
    const ExportLoadStatus status = ExportDataLoader::loadCalibrationData(data);
    QCOMPARE(status.message(), message);
    QCOMPARE(data.UniformityRows.size(), uniformityRows);
    QCOMPARE(data.RateRows.size(), rateRows);
    // Stored in ℃ and kept in ℃.
    if (uniformityRows == 2)
        QCOMPARE(data.UniformityRows.at(1).Values, (QList<double>{3, 4}));
}

// Uniformity steps load before rate steps: a missing rate programme still leaves the uniformity
// steps filled. "gbt refuses 3 steps" shows that the rate steps are filled before the basis check
// refuses them. Only the rate programme is checked against the basis.
void TestExportLoading::loadCyclicFiles_data()
{
    QTest::addColumn<QString>("uniformityFile");
    QTest::addColumn<QString>("rateFile");
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("uniformitySteps");
    QTest::addColumn<QString>("rateSteps");
    QTest::addColumn<QString>("message");

    const QString jjf = CalibrationBasis::jjf();
    const QString gbt = CalibrationBasis::gbt();
    // Stored: "jjf rate" 25,95,25; "gbt rate" 45,95,45,95,45,95; "bad" with 3 steps and 2 durations;
    // "twin" twice (numbers 12 and 7), the lower number first.
    QTest::newRow("jjf") << "uni" << "jjf rate" << jjf << "60/2 95/1" << "25/1 95/1 25/1" << "";
    QTest::newRow("gbt") << "uni" << "gbt rate" << gbt << "60/2 95/1" << "45/1 95/1 45/1 95/1 45/1 95/1" << "";
    QTest::newRow("empty basis is jjf") << "uni" << "jjf rate" << "" << "60/2 95/1" << "25/1 95/1 25/1" << "";
    QTest::newRow("gbt refuses 3 steps") << "uni" << "jjf rate" << gbt << "60/2 95/1" << "25/1 95/1 25/1"
                                         << "升降温循环文件步骤不能小于6步！";
    QTest::newRow("no uniformity programme") << "gone" << "jjf rate" << jjf << "" << "" << "未查找到循环文件！";
    QTest::newRow("no rate programme") << "uni" << "gone" << jjf << "60/2 95/1" << "" << "未查找到循环文件！";
    QTest::newRow("bad uniformity") << "bad" << "jjf rate" << jjf << "" << "" << "循环文件异常！";
    QTest::newRow("bad rate") << "uni" << "bad" << jjf << "60/2 95/1" << "" << "循环文件异常！";
    QTest::newRow("uniformity is not checked") << "jjf rate" << "" << gbt << "25/1 95/1 25/1" << "" << "";
    QTest::newRow("twin names: lowest number") << "twin" << "" << jjf << "70/1" << "" << "";
    QTest::newRow("quote in a name") << "it's" << "" << jjf << "50/4" << "" << "";
}

void TestExportLoading::loadCyclicFiles()
{
    QFETCH(QString, uniformityFile);
    QFETCH(QString, rateFile);
    QFETCH(QString, basis);
    QFETCH(QString, uniformitySteps);
    QFETCH(QString, rateSteps);
    QFETCH(QString, message);

    // "twin" is stored under number 12 before number 7, so finding 70/1 shows that the lowest
    // number wins, not the first stored.
    QVERIFY(Tool::addCyclicFile(programme("3", "uni", "2", "60,95", "2,1")));
    QVERIFY(Tool::addCyclicFile(programme("4", "jjf rate", "3", "25,95,25", "1,1,1")));
    QVERIFY(Tool::addCyclicFile(programme("5", "gbt rate", "6", "45,95,45,95,45,95", "1,1,1,1,1,1")));
    QVERIFY(Tool::addCyclicFile(programme("6", "bad", "3", "25,95,25", "1,1")));
    QVERIFY(Tool::addCyclicFile(programme("12", "twin", "1", "80", "1")));
    QVERIFY(Tool::addCyclicFile(programme("7", "twin", "1", "70", "1")));
    QVERIFY(Tool::addCyclicFile(programme("8", "it's", "1", "50", "4")));

    ExportData data;
    data.Project = project("p", uniformityFile, rateFile);
    const ExportLoadStatus status = ExportDataLoader::loadCyclicFiles(data, basis);
    QCOMPARE(status.message(), message);
    QCOMPARE(stepsText(data.UniformitySteps), uniformitySteps);
    QCOMPARE(stepsText(data.RateSteps), rateSteps);
}

// resetDefaultCyclicFiles stores the built-in programmes under the given language's names. A
// project naming them in either language must load the same steps.
void TestExportLoading::builtInProgrammesInEitherLanguage_data()
{
    QTest::addColumn<QString>("language"); // of the programmes as stored now
    QTest::addColumn<QString>("uniformityFile");
    QTest::addColumn<QString>("rateFile");

    QTest::newRow("chinese names, english now") << "English" << "均匀度" << "升降温速率";
    QTest::newRow("english names, chinese now") << "中文" << "Uniformity" << "Heating and cooling rate";
    QTest::newRow("names of the current language") << "中文" << "均匀度" << "升降温速率";
}

void TestExportLoading::builtInProgrammesInEitherLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, uniformityFile);
    QFETCH(QString, rateFile);
    // Resetting with the JJF basis gives the three-step 45/95/45 rate programme compared below.
    QVERIFY(Tool::resetDefaultCyclicFiles(language, CalibrationBasis::jjf()));

    ExportData data;
    data.Project = project("p", uniformityFile, rateFile);
    QVERIFY(ExportDataLoader::loadCyclicFiles(data, CalibrationBasis::jjf()).isOk());
    QCOMPARE(stepsText(data.UniformitySteps), QStringLiteral("30/3 95/3 30/3 90/3 50/3 70/3 60/3 30/3"));
    QCOMPARE(stepsText(data.RateSteps), QStringLiteral("45/3 95/3 45/3"));
}

// In the second row the English built-ins are stored as "Uniformity", so "均匀度" is stored under no
// name and finds the built-in. In the third row "Heating and cooling rate" is likewise found as
// the built-in, because only the Chinese names are stored.
void TestExportLoading::userProgrammeNamedLikeABuiltIn_data()
{
    QTest::addColumn<QString>("language"); // of the built-in programmes as stored now
    QTest::addColumn<QString>("uniformityFile");
    QTest::addColumn<QString>("rateFile");
    QTest::addColumn<QString>("uniformitySteps");
    QTest::addColumn<QString>("rateSteps");

    // Stored beside the built-in programmes: "Uniformity" 60,95 (2 and 1 min),
    // "升降温速率" 25,95,25 (1 min each). A stored name is the programme it names;
    // the other built-in name finds the built-in programme.
    const QString builtInUniformity = QStringLiteral("30/3 95/3 30/3 90/3 50/3 70/3 60/3 30/3");
    const QString builtInRate = QStringLiteral("45/3 95/3 45/3");
    QTest::newRow("chinese now, user's Uniformity") << "中文" << "Uniformity" << "升降温速率" << "60/2 95/1"
                                                    << builtInRate;
    QTest::newRow("english now, user's 升降温速率") << "English" << "均匀度" << "升降温速率" << builtInUniformity
                                                   << "25/1 95/1 25/1";
    QTest::newRow("chinese now, built-in by english name") << "中文" << "均匀度" << "Heating and cooling rate"
                                                           << builtInUniformity << builtInRate;
}

void TestExportLoading::userProgrammeNamedLikeABuiltIn()
{
    QFETCH(QString, language);
    QFETCH(QString, uniformityFile);
    QFETCH(QString, rateFile);
    QFETCH(QString, uniformitySteps);
    QFETCH(QString, rateSteps);
    // The reset runs before the user programmes are added, so both kinds are stored side by side.
    QVERIFY(Tool::resetDefaultCyclicFiles(language, CalibrationBasis::jjf()));
    // Stored before the add dialog refused such names, or under the other language.
    QVERIFY(Tool::addCyclicFile(programme("30", "Uniformity", "2", "60,95", "2,1")));
    QVERIFY(Tool::addCyclicFile(programme("31", "升降温速率", "3", "25,95,25", "1,1,1")));

    ExportData data;
    data.Project = project("p", uniformityFile, rateFile);
    QVERIFY(ExportDataLoader::loadCyclicFiles(data, CalibrationBasis::jjf()).isOk());
    QCOMPARE(stepsText(data.UniformitySteps), uniformitySteps);
    QCOMPARE(stepsText(data.RateSteps), rateSteps);
}

// The filter is a plain substring of the name: "%" and "_" match only themselves, not any text or
// any one character. "100" finds both "100%" and "1000". The empty filter lists every project.
void TestExportLoading::projectSearch_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("names"); // newest first

    QTest::newRow("all") << "" << QStringList{"a_b", "axb", "100%", "1000", "it's"};
    QTest::newRow("percent matches itself") << "%" << QStringList{"100%"};
    QTest::newRow("underscore matches itself") << "_" << QStringList{"a_b"};
    QTest::newRow("quote") << "'" << QStringList{"it's"};
    QTest::newRow("part of a name") << "100" << QStringList{"100%", "1000"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
}

void TestExportLoading::projectSearch()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, names);
    const QStringList stored = {"it's", "1000", "100%", "axb", "a_b"};
    // Project i is given day i + 1, so "a_b", added last, is the newest and comes first.
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(Tool::addCalibration(project(stored.at(i), "", "", QStringLiteral("2024-05-0%1 09:00:00").arg(i + 1))));

    QList<Tool::Struct_Calibration> list;
    // search reports success separately from the list, so an empty list for "zzz" still passes
    // QVERIFY.
    QVERIFY(ProjectStore::search(filter, list));
    QStringList found;
    for (const auto &p : list)
        found << p.CalibrationName;
    QCOMPARE(found, names);
}

// remove returns the number of records deleted across both tables: here one project plus three
// samples, 4. The other project and its three samples stay. A second call finds nothing and gives
// 0. Samples without a project row are still removed, giving 1.
void TestExportLoading::projectDeletion()
{
    const QString name = QStringLiteral("it's 100%");
    QVERIFY(Tool::addCalibration(project(name, "u", "")));
    QVERIFY(Tool::addCalibration(project("other", "u", "")));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(Tool::addCalibrationData(sample(name, ExportDataLoader::UniformityModel, "2024-05-01 09:00:00.000", "1,2")));
        QVERIFY(Tool::addCalibrationData(sample("other", ExportDataLoader::RateModel, "2024-05-01 09:00:00.000", "1,2")));
    }
    QCOMPARE(ProjectStore::remove(name), 4);
    QCOMPARE(RecordFixtures::rowCount("Calibration"), 1);
    QCOMPARE(RecordFixtures::rowCount("CalibrationData"), 3);
    QCOMPARE(ProjectStore::remove(name), 0);
    // Samples without their project row go too.
    QVERIFY(Tool::addCalibrationData(sample(name, ExportDataLoader::RateModel, "2024-05-01 09:00:00.000", "1,2")));
    QCOMPARE(ProjectStore::remove(name), 1);
}

void TestExportLoading::projectDeletionIsAllOrNothing()
{
    QVERIFY(Tool::addCalibration(project("p", "u", "")));
    QVERIFY(Tool::addCalibrationData(sample("p", ExportDataLoader::UniformityModel, "2024-05-01 09:00:00.000", "1,2")));
    QSqlQuery query;
    // The trigger aborts any delete from CalibrationData. remove then returns -1, and the project
    // row survives too, so both deletes stand or fall together.
    QVERIFY(query.exec("CREATE TRIGGER keep BEFORE DELETE ON CalibrationData BEGIN SELECT RAISE(ABORT, 'kept'); END"));

    QCOMPARE(ProjectStore::remove("p"), -1);
    QCOMPARE(RecordFixtures::rowCount("Calibration"), 1);
    QCOMPARE(RecordFixtures::rowCount("CalibrationData"), 1);
    // No savepoint is left open behind.
    QVERIFY(query.exec("DROP TRIGGER keep"));
    // With the trigger gone the same project and sample delete normally, 2 records.
    QCOMPARE(ProjectStore::remove("p"), 2);
    // Beginning and committing a fresh transaction succeeds only if remove left none of its own
    // open.
    QVERIFY(QSqlDatabase::database().transaction());
    QVERIFY(QSqlDatabase::database().commit());
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestExportLoading)
#include "tst_exportloading.moc"
