// The helpers of Tool that need no database: rights lookup, stored
// vocabulary under both interface languages, temperature units, list helpers
// and the serial-port list.
#include "data/RecordCodec.h"
#include "tests/support/TestWorkDir.h"
#include "data/Tool.h"

#include <QCoreApplication>
#include <QSerialPortInfo>
#include <QTranslator>
#include <QtTest>

#include <limits>
#include <memory>

namespace {
// C and F are each a single code point. Only a unit string equal to F converts; the data rows show
// that an empty unit, "K" and the two-character "°F" are all treated as Celsius.
const QString C = QStringLiteral("℃");
const QString F = QStringLiteral("℉");
} // namespace

// Each slot starts with no translator installed, so stored words are shown unchanged. Slots that
// need English call useEnglish, and cleanup undoes it.
class TestHelpers : public QObject
{
    Q_OBJECT

private slots:
    // installTranslations must succeed here, because useEnglish later loads pcr_en.qm from
    // m_work->path().
    void initTestCase()
    {
        // Only for the English translation file; no database is opened.
        m_work = std::make_unique<TestWorkDir>(false);
        QVERIFY(m_work->isValid());
        QVERIFY(m_work->installTranslations());
    }
    void cleanupTestCase() { m_work.reset(); }
    // This runs after every test function and every data row. A row that switched to English
    // therefore cannot leave the next row in English.
    void cleanup() { useChinese(); }

    void rights_data();
    void rights();
    void labelsOutsideTheTable_data();
    void labelsOutsideTheTable();

    void vocabulary_data();
    void vocabulary();
    void wordsOutsideTheVocabulary();

    void convertTemperature_data();
    void convertTemperature();
    void convertTemperatureText_data();
    void convertTemperatureText();
    void toCelsiusText_data();
    void toCelsiusText();
    void unitsAgreeBothWays_data();
    void unitsAgreeBothWays();
    void temperatureLists();

    void listHelpers();
    void numberSign_data();
    void numberSign();
    void serialPortNames();

private:
    // Loading or installing failing makes the current test fail through QVERIFY. Assigning the new
    // translator destroys any earlier one held in m_translator.
    void useEnglish()
    {
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(QStringLiteral("pcr_en.qm"), m_work->path()));
        QVERIFY(QCoreApplication::installTranslator(m_translator.get()));
    }
    // With no translator installed, the vocabulary checks expect each stored word to be its own
    // display text. When m_translator is null, this only resets it.
    void useChinese()
    {
        if (m_translator)
            QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }

    // Held for the whole test case, because the translation file that useEnglish loads lives under
    // its path.
    std::unique_ptr<TestWorkDir> m_work;
    // Null whenever the interface is not English.
    std::unique_ptr<QTranslator> m_translator;
};

// Each row pairs a label, as hasRight receives it, with a column name in
// RecordCodec::rightColumns(), and is named by that column. The pairs are not derived from the
// words: "原始记录导出" goes with Custom while "校准记录导出" goes with OriginalRecord. So only this table can
// say which flag a label reads.
void TestHelpers::rights_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("column");
    const char *const rows[][2] = {
        {"数据库备份", "SQLBackups"},       {"公司名称", "CompanyName"},
        {"系统设置", "SystemSet"},          {"PCR设备添加", "PCRDeviceAdd"},
        {"PCR设备修改", "PCRDeviceModify"}, {"PCR设备删除", "PCRDeviceDelete"},
        {"测温仪添加", "ElectrometerAdd"},  {"测温仪修改", "ElectrometerModify"},
        {"测温仪删除", "ElectrometerDelete"}, {"通信设置", "ElectrometerScan"},
        {"探头添加", "StandardizerAdd"},    {"探头删除", "StandardizerDelete"},
        {"循环文件添加", "CyclicFileAdd"},  {"循环文件删除", "CyclicFileDelete"},
        {"布点图添加", "LayoutAdd"},        {"布点图删除", "LayoutDelete"},
        {"开始校准", "CalibrationStartUp"}, {"数据删除", "DeleteData"},
        {"校准证书导出", "CalibrationReport"}, {"校准记录导出", "OriginalRecord"},
        {"原始记录导出", "Custom"},         {"用户添加", "AdminAdd"},
        {"用户删除", "AdminDelete"},        {"日志下载", "LogDownload"},
        {"导出格式", "Format"},
    };
    // The labels hold Chinese and are read as UTF-8. The column names are plain ASCII.
    for (const auto &row : rows)
        QTest::newRow(row[1]) << QString::fromUtf8(row[0]) << QString::fromLatin1(row[1]);
}

// The index found in rightColumns() is used to index the pointer list from RecordCodec::rights().
// This holds only while both lists keep the same column order.
void TestHelpers::rights()
{
    QFETCH(QString, label);
    QFETCH(QString, column);
    const int index = RecordCodec::rightColumns().indexOf(column);
    // indexOf gives -1 for an unknown column. QVERIFY stops here before that index could reach the
    // pointer list.
    QVERIFY(index >= 0);

    // Only this right set, and every right but this one.
    Tool::Struct_UesrManagement only;
    // Both structs start default-constructed. The last check relies on such a struct granting none
    // of the rights.
    Tool::Struct_UesrManagement allBut;
    *RecordCodec::rights(only)[index] = true;
    for (bool *flag : RecordCodec::rights(allBut))
        *flag = true;
    *RecordCodec::rights(allBut)[index] = false;

    // These three checks together show three things: the matching flag is enough, no other flag
    // stands in for it, and an empty account has no rights.
    QVERIFY(Tool::hasRight(label, only));
    QVERIFY(!Tool::hasRight(label, allBut));
    QVERIFY(!Tool::hasRight(label, Tool::Struct_UesrManagement()));
    // The label is compared untranslated, whatever the interface language.
    useEnglish();
    QVERIFY(Tool::hasRight(label, only));
}

// Each row is close to a real label but not equal to it. The rows show that matching is exact: no
// trimming, no partial match, no English label and no column name.
void TestHelpers::labelsOutsideTheTable_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("empty") << QString();
    QTest::newRow("other word") << QStringLiteral("管理员");
    QTest::newRow("english") << QStringLiteral("Add user");
    QTest::newRow("column name") << QStringLiteral("AdminAdd");
    QTest::newRow("trailing blank") << QStringLiteral("用户添加 ");
    QTest::newRow("leading blank") << QStringLiteral(" 用户添加");
    QTest::newRow("part of a label") << QStringLiteral("用户");
}

// Every flag is set, so any match would return true. A false result therefore proves that the
// label itself is not recognised.
void TestHelpers::labelsOutsideTheTable()
{
    QFETCH(QString, label);
    Tool::Struct_UesrManagement all;
    for (bool *flag : RecordCodec::rights(all))
        *flag = true;
    QVERIFY(!Tool::hasRight(label, all));
}

// Each row holds a stored Chinese word and its English display text, and is named by the English.
// The long calibration-standard titles show that whole sentences are looked up as single entries.
void TestHelpers::vocabulary_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("english");
    const char *const rows[][2] = {
        {"空", "None"},
        {"管理员", "Administrator"},
        {"主管", "Supervisor"},
        {"操作员", "Operator"},
        {"正常", "Normal"},
        {"锁定", "Locked"},
        {"过期", "Expired"},
        {"标准", "Standard"},
        {"内校", "In-house"},
        {"未校", "Not calibrated"},
        {"已校", "Calibrated"},
        {"串口", "Serial port"},
        {"网络", "Network"},
        {"蓝牙", "Bluetooth"},
        {"JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范",
         "JJF1527-2015 Calibration of Polymerase Chain Reaction Analyzers (PCR)"},
        {"GB_T 42753-2023实时荧光定量PCR仪性能评价通则",
         "GB/T 42753-2023 General Rules for Performance Evaluation of Real-time Fluorescence Quantitative PCR "
         "Instruments"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[1]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
}

// Vocabulary is checked both ways: toDisplayText maps stored to shown, and toStoredText maps what
// was shown back to stored.
void TestHelpers::vocabulary()
{
    QFETCH(QString, stored);
    QFETCH(QString, english);

    // Chinese interface: the stored word is its own display form.
    QCOMPARE(Tool::toDisplayText(stored), stored);
    QCOMPARE(Tool::toStoredText(stored), stored);
    // Without a translator, an English word is not mapped back. It stays as typed.
    QCOMPARE(Tool::toStoredText(english), english);

    useEnglish();
    QCOMPARE(Tool::toDisplayText(stored), english);
    QCOMPARE(Tool::toStoredText(english), stored);
    // translateList maps each element on its own and keeps the order. Repeated words are each
    // translated, and an unknown item such as "X-1" passes through.
    QCOMPARE(Tool::translateList({stored, QStringLiteral("X-1"), stored}),
             (QStringList{english, QStringLiteral("X-1"), english}));
}

// Both interface languages are checked in turn, Chinese first. The English translator stays
// installed until cleanup.
void TestHelpers::wordsOutsideTheVocabulary()
{
    for (bool english : {false, true}) {
        if (english)
            useEnglish();
        // None of these text values is a vocabulary entry. A trailing blank or a change of case
        // ("locked") is enough to miss, and the empty string passes through too.
        for (const QString &text : {QString(), QStringLiteral("Fluke 1586A"), QStringLiteral("锁定 "),
                                    QStringLiteral("locked"), QStringLiteral("升降温速率")}) {
            QCOMPARE(Tool::toDisplayText(text), text);
            QCOMPARE(Tool::toStoredText(text), text);
        }
        QCOMPARE(Tool::translateList({}), QStringList());
    }
}

// For an absolute temperature, F is C × 1.8 + 32: 100 → 212, 0 → 32, −40 → −40. For a difference
// or a rate, only the scale applies: 100 → 180 and 2.5 → 4.5. Any unit other than F leaves the
// value as it is.
void TestHelpers::convertTemperature_data()
{
    QTest::addColumn<double>("celsius");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("difference");
    QTest::addColumn<double>("expected");
    QTest::newRow("100 C to F") << 100.0 << F << false << 212.0;
    QTest::newRow("100 C difference to F") << 100.0 << F << true << 180.0;
    QTest::newRow("-40 C to F") << -40.0 << F << false << -40.0;
    QTest::newRow("0 C to F") << 0.0 << F << false << 32.0;
    QTest::newRow("rate 2.5 C/s to F") << 2.5 << F << true << 4.5;
    QTest::newRow("C stays") << 36.6 << C << false << 36.6;
    QTest::newRow("C difference stays") << 36.6 << C << true << 36.6;
    QTest::newRow("empty unit counts as C") << 36.6 << QString() << false << 36.6;
    QTest::newRow("other unit counts as C") << 36.6 << QStringLiteral("K") << false << 36.6;
    QTest::newRow("F spelled as two characters counts as C") << 36.6 << QStringLiteral("°F") << false << 36.6;
}

void TestHelpers::convertTemperature()
{
    QFETCH(double, celsius);
    QFETCH(QString, unit);
    QFETCH(bool, difference);
    QFETCH(double, expected);
    QCOMPARE(Tool::convertTemperature(celsius, unit, difference), expected);
    // The list form must give the same result for each element as the single call.
    QCOMPARE(Tool::convertTemperatureList({celsius, celsius}, unit, difference), (QList<double>{expected, expected}));
}

// The text is parsed, converted and formatted with exactly `decimals` places. For example, "-20.5"
// in F is −20.5 × 1.8 + 32 = −4.9, shown as "-4.90". "36.6" with 0 decimals is 97.88, shown as
// "98".
void TestHelpers::convertTemperatureText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("difference");
    QTest::addColumn<QString>("expected");
    // Even in Celsius the text is reformatted to the requested decimals. toCelsiusText, by
    // contrast, leaves Celsius text unchanged.
    QTest::newRow("C reformatted") << "36.5" << C << 2 << false << "36.50";
    QTest::newRow("C rounded") << "36.456" << C << 1 << false << "36.5";
    QTest::newRow("empty stays empty") << "" << F << 2 << false << "";
    QTest::newRow("F") << "100" << F << 1 << false << "212.0";
    QTest::newRow("F difference") << "100" << F << 1 << true << "180.0";
    QTest::newRow("F negative") << "-20.5" << F << 2 << false << "-4.90";
    QTest::newRow("no decimals") << "36.6" << F << 0 << false << "98";
    QTest::newRow("empty unit as C") << "36.5" << "" << 2 << false << "36.50";
    // "-0.001" rounds to −0.00 at two places and is printed without its minus.
    QTest::newRow("zero keeps no sign") << "-0.001" << C << 2 << false << "0.00";
    // Text that is not a number, like empty text, is returned as it came.
    QTest::newRow("no number stays as it is") << "--" << F << 2 << false << "--";
}

void TestHelpers::convertTemperatureText()
{
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(int, decimals);
    QFETCH(bool, difference);
    QFETCH(QString, expected);
    QCOMPARE(Tool::convertTemperatureText(text, unit, decimals, difference), expected);
    QCOMPARE(Tool::convertTemperatureTextList({text, text}, unit, decimals, difference),
             (QStringList{expected, expected}));
}

// These rows check the inverse of convertTemperatureText. An absolute value gives (F − 32) / 1.8,
// and a difference gives F / 1.8. For example, 31.99 F gives −0.0056, which rounds to "-0.0" at
// one place and is printed as "0.0".
void TestHelpers::toCelsiusText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("difference");
    QTest::addColumn<QString>("expected");
    QTest::newRow("212 F") << "212" << F << 1 << false << "100.0";
    QTest::newRow("180 F difference") << "180" << F << 1 << true << "100.0";
    QTest::newRow("32 F") << "32" << F << 2 << false << "0.00";
    QTest::newRow("just under 32 F keeps no sign") << "31.99" << F << 1 << false << "0.0";
    QTest::newRow("-40 F") << "-40" << F << 0 << false << "-40";
    QTest::newRow("C unchanged, not reformatted") << "36.456" << C << 1 << false << "36.456";
    QTest::newRow("empty unit unchanged") << "212" << "" << 1 << false << "212";
    QTest::newRow("empty text") << "" << F << 1 << false << "";
    QTest::newRow("no number stays as it is") << "abc" << F << 1 << false << "abc";
}

void TestHelpers::toCelsiusText()
{
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(int, decimals);
    QFETCH(bool, difference);
    QFETCH(QString, expected);
    // The Celsius and empty-unit rows expect the text untouched ("36.456" stays unrounded at 1
    // decimal). Only F text is parsed and reformatted.
    QCOMPARE(Tool::toCelsiusText(text, unit, decimals, difference), expected);
}

void TestHelpers::unitsAgreeBothWays_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("C") << C;
    QTest::newRow("F") << F;
    QTest::newRow("empty") << QString();
    QTest::newRow("other") << QStringLiteral("K");
}

void TestHelpers::unitsAgreeBothWays()
{
    // What is shown and typed back must be the stored value, whatever the setting.
    QFETCH(QString, unit);
    for (const QString &celsius : {QStringLiteral("37.25"), QStringLiteral("-12.50"), QStringLiteral("95.00")}) {
        for (bool difference : {false, true}) {
            const QString shown = Tool::convertTemperatureText(celsius, unit, 4, difference);
            // Compared as numbers rather than text, because in Celsius the shown "37.2500" comes
            // back unchanged while the stored text was "37.25".
            QCOMPARE(Tool::toCelsiusText(shown, unit, 2, difference).toDouble(), celsius.toDouble());
        }
    }
}

// An empty list gives an empty list. An empty item stays empty among converted neighbours. With
// difference set, "100" becomes "180.0" and "0" becomes "0.0", with no +32.
void TestHelpers::temperatureLists()
{
    QCOMPARE(Tool::convertTemperatureList({}, F, false), QList<double>());
    QCOMPARE(Tool::convertTemperatureList({0.0, 100.0, -40.0}, F, false), (QList<double>{32.0, 212.0, -40.0}));
    QCOMPARE(Tool::convertTemperatureTextList({}, F, 1, false), QStringList());
    QCOMPARE(Tool::convertTemperatureTextList({"0", "", "100"}, F, 1, true), (QStringList{"0.0", "", "180.0"}));
}

// The number of decimals comes first. −0.0004 at three places prints as "0.000" with no sign.
void TestHelpers::listHelpers()
{
    QCOMPARE(Tool::doubleListToStringList(3, {1.23456, 2.0, -0.0004, -1.5}),
             (QStringList{"1.235", "2.000", "0.000", "-1.500"}));
    QCOMPARE(Tool::doubleListToStringList(1, {}), QStringList());
    // Unparsable and empty items each become 0.0, so the output keeps one entry per input. " 3 "
    // shows that surrounding blanks are accepted.
    QCOMPARE(Tool::stringListToDoubleList({"1.5", "x", "", "-2", " 3 "}), (QList<double>{1.5, 0.0, 0.0, -2.0, 3.0}));
    QCOMPARE(Tool::sumIntList({}), 0);
    QCOMPARE(Tool::sumIntList({1, 2, 3, -10}), -4);
    QCOMPARE(Tool::sumDoubleList({}), 0.0);
    QCOMPARE(Tool::sumDoubleList({0.5, 0.25, 1.0}), 1.75);
    // Added in list order: the 1 is lost against 1e16 before -1e16 comes.
    QCOMPARE(Tool::sumDoubleList({1e16, 1.0, -1e16}), 0.0);
    // With −1e16 second, the large terms cancel exactly first, and the 1 then survives.
    QCOMPARE(Tool::sumDoubleList({1e16, -1e16, 1.0}), 1.0);
}

void TestHelpers::numberSign_data()
{
    // Only a value that rounds to zero loses its sign.
    const double inf = std::numeric_limits<double>::infinity();
    // Infinities are kept with their sign. Every finite case below that rounds to zero at its
    // decimals prints without a minus, while −0.006 at two places rounds to −0.01 and keeps it.
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("minus infinity") << -inf << 2 << "-inf";
    QTest::newRow("plus infinity") << inf << 2 << "inf";
    QTest::newRow("minus zero") << -0.0 << 2 << "0.00";
    QTest::newRow("tiny negative") << -1e-300 << 2 << "0.00";
    QTest::newRow("rounds to zero") << -0.004 << 2 << "0.00";
    QTest::newRow("rounds to zero, no decimals") << -0.4 << 0 << "0";
    QTest::newRow("rounds away from zero") << -0.006 << 2 << "-0.01";
    // "-100" holds zero digits but is not zero, so its minus stays.
    QTest::newRow("zeros after a one") << -100.0 << 0 << "-100";
}

// The same sign rule must hold in the list formatter and in the temperature text path.
void TestHelpers::numberSign()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(Tool::doubleListToStringList(decimals, {value}), QStringList{expected});
    // 17 significant digits let the parsed text give back the same double. With a C unit, no
    // conversion alters it.
    QCOMPARE(Tool::convertTemperatureText(QString::number(value, 'g', 17), C, decimals, false), expected);
    // Only infinities also go through the F paths. Scaling or offsetting them leaves them
    // infinite, so the expected text stays the same, whereas any finite value would change.
    if (qIsInf(value)) {
        QCOMPARE(Tool::convertTemperatureText(QString::number(value), F, decimals, true), expected);
        QCOMPARE(Tool::toCelsiusText(QString::number(value), F, decimals, false), expected);
    }
}

// The expected set is every available port name with duplicates removed. Both lists must have the
// same size and the same names.
void TestHelpers::serialPortNames()
{
    const QStringList names = Tool::serialPortNames();
    QStringList expected;
    for (const QSerialPortInfo &port : QSerialPortInfo::availablePorts())
        expected << port.portName();
    expected.removeDuplicates();
    QCOMPARE(names.size(), expected.size());
    for (int i = 0; i < names.size(); ++i) {
        // A strict < between neighbours checks sorting and also rules out repeated names.
        QVERIFY(expected.contains(names[i]));
        // Plain text order ("ttyS10" before "ttyS2").
        if (i > 0)
            QVERIFY2(names[i - 1] < names[i], qPrintable(names[i - 1] + QLatin1Char(' ') + names[i]));
        // The name that QSerialPort opens, not a path.
        QVERIFY(!names[i].contains(QLatin1Char('/')));
        // A lookup by the bare name must find a port, so callers can pass it straight to the
        // serial-port classes.
        QVERIFY(!QSerialPortInfo(names[i]).isNull());
    }
}

// A QCoreApplication is created without a GUI. installTranslator needs an application instance.
QTEST_GUILESS_MAIN(TestHelpers)
#include "tst_helpers.moc"
