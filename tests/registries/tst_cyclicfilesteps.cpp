// The steps of a cycle programme between the form and the record: set points
// typed in the display unit and stored in ℃, shown again in the display unit
// with one decimal; the duplicate check in its order.
#include "registries/CyclicFileSteps.h"

#include <QtTest>

namespace {
const QString Celsius = QStringLiteral("℃");
const QString Fahrenheit = QStringLiteral("℉");

// findDuplicate reads only number and name.
Tool::Struct_CyclicFile programme(const QString &number, const QString &name)
{
    Tool::Struct_CyclicFile file;
    file.Number = number;
    file.Name = name;
    return file;
}
} // namespace

class TestCyclicFileSteps : public QObject
{
    Q_OBJECT

private slots:
    void record_data();
    void record();
    void displayRows_data();
    void displayRows();
    void duplicates_data();
    void duplicates();
    void temperatures();
};

void TestCyclicFileSteps::record_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QList<QStringList>>("steps");
    QTest::addColumn<QString>("temperatures");
    QTest::addColumn<QString>("durations");

    // Under ℃ the values are kept as typed, with no decimal added.
    QTest::newRow("℃ as typed") << Celsius << QList<QStringList>{{"1", "95", "3"}, {"2", "-5", "10"}} << "95,-5"
                                << "3,10";
    // (212 − 32) × 5 / 9 = 100; (32 − 32) = 0; (−4 − 32) × 5 / 9 = −20; (1 − 32) × 5 / 9 = −17.22…
    QTest::newRow("℉ to ℃ with one decimal")
        << Fahrenheit << QList<QStringList>{{"1", "212", "3"}, {"2", "32", "1"}, {"3", "-4", "2"}, {"4", "1", "5"}}
        << "100.0,0.0,-20.0,-17.2" << "3,1,2,5";
    // An empty unit is treated as ℃: the values are not converted and no decimal is added.
    QTest::newRow("another unit counts as ℃") << QString() << QList<QStringList>{{"1", "72", "1"}} << "72" << "1";
}

void TestCyclicFileSteps::record()
{
    QFETCH(QString, unit);
    QFETCH(QList<QStringList>, steps);
    QFETCH(QString, temperatures);
    QFETCH(QString, durations);

    // A fixed time, so the formatted string can be compared exactly.
    const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9));
    const Tool::Struct_CyclicFile file = CyclicFileSteps::record("12", "it's \"100%\"", steps, unit, time);
    QCOMPARE(file.Number, QStringLiteral("12"));
    QCOMPARE(file.Name, QStringLiteral("it's \"100%\""));
    // The step count and the numbers 1..n are derived from the number of rows passed in, not from
    // the rows' first column.
    QCOMPARE(file.StepCount, QString::number(steps.size()));
    QCOMPARE(file.Time, QStringLiteral("2024-03-05 14:07:09"));
    QStringList numbers;
    for (int i = 1; i <= steps.size(); ++i)
        numbers << QString::number(i);
    QCOMPARE(file.StepNumbers, numbers.join(','));
    QCOMPARE(file.Temperatures, temperatures);
    QCOMPARE(file.Durations, durations);
}

void TestCyclicFileSteps::displayRows_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("temperatures");
    QTest::addColumn<QString>("durations");
    QTest::addColumn<QList<QStringList>>("rows");

    // Under ℃ each value only gains one decimal.
    QTest::newRow("℃ with one decimal") << Celsius << "2" << "1,2" << "95,-5" << "3,10"
                                        << QList<QStringList>{{"1", "95.0", "3"}, {"2", "-5.0", "10"}};
    // 100 × 9 / 5 + 32 = 212; 0 → 32; −20 → −4.
    QTest::newRow("℉ from ℃") << Fahrenheit << "3" << "1,2,3" << "100.0,0,-20" << "3,1,2"
                              << QList<QStringList>{{"1", "212.0", "3"}, {"2", "32.0", "1"}, {"3", "-4.0", "2"}};
    // The count sets how many rows are built. Missing entries become empty cells, so row 3 has no
    // step number at all.
    QTest::newRow("short lists show empty cells") << Celsius << "3" << "1,2" << "60" << ""
                                                  << QList<QStringList>{{"1", "60.0", ""}, {"2", "", ""}, {"", "", ""}};
    // An empty entry is not converted. 95 ℃ becomes 95 × 9 / 5 + 32 = 203.0 ℉.
    QTest::newRow("empty entry stays empty") << Fahrenheit << "2" << "1,2" << ",95" << "1,2"
                                             << QList<QStringList>{{"1", "", "1"}, {"2", "203.0", "2"}};
    // A count that is not a number gives no rows, whatever the lists hold.
    QTest::newRow("count no number") << Celsius << "x" << "1" << "95" << "3" << QList<QStringList>{};
}

void TestCyclicFileSteps::displayRows()
{
    QFETCH(QString, unit);
    QFETCH(QString, count);
    QFETCH(QString, numbers);
    QFETCH(QString, temperatures);
    QFETCH(QString, durations);
    QFETCH(QList<QStringList>, rows);

    Tool::Struct_CyclicFile file;
    file.StepCount = count;
    file.StepNumbers = numbers;
    file.Temperatures = temperatures;
    file.Durations = durations;
    QCOMPARE(CyclicFileSteps::displayRows(file, unit), rows);
}

void TestCyclicFileSteps::duplicates_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("found");

    // The enum is cast to int so it can sit in a test data column.
    const int none = int(CyclicFileSteps::Duplicate::None);
    const int number = int(CyclicFileSteps::Duplicate::Number);
    const int name = int(CyclicFileSteps::Duplicate::Name);
    QTest::newRow("new") << "9" << "Gamma" << none;
    QTest::newRow("number taken") << "7" << "Gamma" << number;
    QTest::newRow("name taken") << "9" << "Alpha" << name;
    // The list is walked programme by programme: "Beta" comes before "8".
    QTest::newRow("first programme's name before second's number") << "8" << "Beta" << name;
    QTest::newRow("letter case differs") << "9" << "alpha" << none;
    // Numbers are compared exactly; a trailing blank is not trimmed.
    QTest::newRow("number with a blank") << "7 " << "Gamma" << none;
    // The built-in programmes' names in both languages, stored or not.
    QTest::newRow("built-in uniformity, English") << "9" << "Uniformity" << name;
    QTest::newRow("built-in uniformity, Chinese") << "9" << "均匀度" << name;
    QTest::newRow("built-in rate, English") << "9" << "Heating and cooling rate" << name;
    QTest::newRow("built-in rate, Chinese") << "9" << "升降温速率" << name;
    // The list's numbers are checked before the built-in names.
    QTest::newRow("number before built-in name") << "7" << "Uniformity" << number;
    // The built-in names are matched with case.
    QTest::newRow("built-in name in other case") << "9" << "uniformity" << none;
}

void TestCyclicFileSteps::duplicates()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(int, found);
    const QList<Tool::Struct_CyclicFile> list{programme("7", "Beta"), programme("8", "Alpha")};
    QCOMPARE(int(CyclicFileSteps::findDuplicate(list, number, name)), found);
}

void TestCyclicFileSteps::temperatures()
{
    // An optional leading minus followed by digits passes; the empty string and a lone sign fail.
    for (const char *text : {"95", "-5", "0", "-99", "212"})
        QVERIFY2(CyclicFileSteps::isTemperature(QString::fromLatin1(text)), text);
    for (const char *text : {"", "-"})
        QVERIFY2(!CyclicFileSteps::isTemperature(QString::fromLatin1(text)), text);
}

QTEST_GUILESS_MAIN(TestCyclicFileSteps)
#include "tst_cyclicfilesteps.moc"
