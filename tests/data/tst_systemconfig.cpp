// Reading "config.ini" into the settings record at start.
#include "data/SystemConfig.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The calibration basis that load gives when the key is missing or empty, and that storeMissing
// writes back on a first start.
const QString Jjf = QStringLiteral("JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范");
// A second basis text, used to show that load keeps a stored basis other than Jjf.
const QString Gbt = QStringLiteral("GB_T 42753-2023实时荧光定量PCR仪性能评价通则");
} // namespace

// Each test writes its own config.ini into a QTemporaryDir that is removed when the test returns,
// so no file carries over between tests.
class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void newRecord();
    void missingFile();
    void storeMissing_data();
    void storeMissing();
    void decimals_data();
    void decimals();
    void basis_data();
    void basis();
    void fullFile();
};

// The constructor's defaults differ from those load gives for an absent file: BackupsCycle is 1
// here but 0 after load, and TemperatureAccuracy is 0 here but 2 after load.
void TestConfig::newRecord()
{
    Struct_SystemInfo info;
    QCOMPARE(info.Version, QStringLiteral("V1.2.6"));
    QCOMPARE(info.BackupsCycle, 1);
    QVERIFY(!info.AutoBackup);
    QVERIFY(info.BackupTime.isNull());
    QCOMPARE(info.TemperatureAccuracy, 0);
    QVERIFY(info.CurrentUser.Name.isEmpty());
    QVERIFY(!info.CurrentUser.Format);
}

// Loading from a path with no file fills in defaults and must not create the file; writing is left
// to storeMissing.
void TestConfig::missingFile()
{
    QTemporaryDir dir;
    Struct_SystemInfo info;
    SystemConfig::load(&info, dir.filePath(QStringLiteral("config.ini")));
    // Zero, not the constructor's 1: load overwrites the field even when no key exists.
    QCOMPARE(info.BackupsCycle, 0);
    QVERIFY(!info.AutoBackup);
    QVERIFY(info.BackupPath.isEmpty());
    QVERIFY(!info.BackupTime.isValid());
    // The display settings are those the settings page shows first.
    QCOMPARE(info.TemperatureAccuracy, 2);
    QCOMPARE(info.Language, QStringLiteral("English"));
    QCOMPARE(info.TemperatureUnit, QStringLiteral("℃"));
    QCOMPARE(info.Format, QStringLiteral("Word"));
    QCOMPARE(info.CalibrationBasis, Jjf);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("config.ini"))));
}

void TestConfig::storeMissing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("expected"); // key=value after the first start, in file order
    // A first start writes nine keys. BackupTime is not among them, so no invalid time is written.
    const QStringList firstStart{"SystemSet/CorporateName=", "SystemSet/Language=English",
                                 "SystemSet/TemperatureUnit=℃", "SystemSet/TemperatureAccuracy=2",
                                 "SystemSet/Format=Word", "SystemSet/CalibrationBasis=" + Jjf,
                                 "Backups/AutoBackup=false", "Backups/BackupsCycle=0", "Backups/BackupPath="};
    QTest::newRow("no file") << QByteArray() << firstStart;
    // A group that load does not read stays in the file next to the new keys.
    QTest::newRow("other groups kept") << QByteArray("[TCollection]\nMode=TCP\n")
                                       << (QStringList{"TCollection/Mode=TCP"} + firstStart);
    // Stored values stay, odd ones too; empty texts that read as a default are filled.
    QTest::newRow("stored values kept")
        << QStringLiteral("[SystemSet]\nCorporateName=Alpha Lab\nLanguage=Deutsch\nTemperatureUnit=K\n"
                          "TemperatureAccuracy=7\nFormat=Html\nCalibrationBasis=ISO 9999\n"
                          "[Backups]\nAutoBackup=true\nBackupsCycle=5\nBackupPath=/srv/b\n"
                          "BackupTime=2024-05-06 09:15:00\n")
               .toUtf8()
        << QStringList{"SystemSet/CorporateName=Alpha Lab", "SystemSet/Language=Deutsch",
                       "SystemSet/TemperatureUnit=K", "SystemSet/TemperatureAccuracy=7",
                       "SystemSet/Format=Html", "SystemSet/CalibrationBasis=ISO 9999",
                       "Backups/AutoBackup=true", "Backups/BackupsCycle=5", "Backups/BackupPath=/srv/b",
                       "Backups/BackupTime=2024-05-06 09:15:00"};
    // Empty Language, TemperatureUnit, Format and CalibrationBasis are filled with their defaults
    // while the empty CorporateName stays empty, so the file ends as on a first start.
    QTest::newRow("empty texts filled")
        << QByteArray("[SystemSet]\nLanguage=\nTemperatureUnit=\nFormat=\nCalibrationBasis=\nCorporateName=\n")
        << firstStart;
}

// What the first start leaves in "config.ini": the settings in effect for every
// key that was missing, the stored ones as they were.
void TestConfig::storeMissing()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("config.ini"));
    // With no content nothing is written, so the "no file" row really starts without a file.
    if (!content.isEmpty()) {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Struct_SystemInfo info;
    SystemConfig::load(&info, fileName);
    // storeMissing takes the record that load produced and must report success writing it to the
    // same path.
    QVERIFY(SystemConfig::storeMissing(info, fileName));

    QSettings settings(fileName, QSettings::IniFormat);
    // UTF-8 is set so that ℃ and the basis texts read back as written.
    settings.setIniCodec("UTF-8");
    QStringList stored;
    for (const QString &key : settings.allKeys())
        stored << key + QLatin1Char('=') + settings.value(key).toString();
    // Both lists are sorted because allKeys returns keys in its own order, so the comparison
    // ignores order.
    stored.sort();
    expected.sort();
    QCOMPARE(stored, expected);

    // Read again, the file gives the same settings.
    Struct_SystemInfo again;
    SystemConfig::load(&again, fileName);
    QCOMPARE(again.Language, info.Language);
    QCOMPARE(again.TemperatureUnit, info.TemperatureUnit);
    QCOMPARE(again.TemperatureAccuracy, info.TemperatureAccuracy);
    QCOMPARE(again.Format, info.Format);
    QCOMPARE(again.CalibrationBasis, info.CalibrationBasis);
}

void TestConfig::decimals_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    // A new settings file starts with two decimals; a stored value is kept.
    QTest::newRow("empty file") << QByteArray() << 2;
    QTest::newRow("other keys only") << QByteArray("[SystemSet]\nLanguage=English\n[TCollection]\nMode=TCP\n") << 2;
    // A stored 0 stays 0; only a missing key gives 2.
    QTest::newRow("0 stored") << QByteArray("[SystemSet]\nTemperatureAccuracy=0\n") << 0;
    QTest::newRow("3 stored") << QByteArray("[SystemSet]\nTemperatureAccuracy=3\n") << 3;
}

// The file is written even when content is empty, so the "empty file" row loads an existing file
// with no keys.
void TestConfig::decimals()
{
    QFETCH(QByteArray, content);
    QFETCH(int, expected);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    Struct_SystemInfo info;
    SystemConfig::load(&info, file.fileName());
    QCOMPARE(info.TemperatureAccuracy, expected);
}

void TestConfig::basis_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("expected");
    // Only an empty basis is replaced by Jjf; any other text, known or not, is kept as stored.
    QTest::newRow("GB/T kept") << ("CalibrationBasis=" + Gbt.toUtf8()) << Gbt;
    QTest::newRow("empty gives JJF") << QByteArray("CalibrationBasis=") << Jjf;
    QTest::newRow("unknown kept") << QByteArray("CalibrationBasis=ISO 9999") << QStringLiteral("ISO 9999");
}

void TestConfig::basis()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each row's line is placed under [SystemSet], the group where load looks for the basis.
    file.write("[SystemSet]\n" + line + "\n");
    file.close();
    Struct_SystemInfo info;
    SystemConfig::load(&info, file.fileName());
    QCOMPARE(info.CalibrationBasis, expected);
}

// A complete file loads every value as stored, non-ASCII texts included. With no CalibrationBasis
// key, the basis falls back to Jjf.
void TestConfig::fullFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[SystemSet]\nCorporateName=计量院\nLanguage=中文\nTemperatureUnit=℉\n"
                              "TemperatureAccuracy=2\nFormat=PDF\n"
                              "[Backups]\nAutoBackup=true\nBackupsCycle=7\nBackupPath=/tmp/bk\n"
                              "BackupTime=2024-05-06 09:15:00\n")
                   .toUtf8());
    file.close();
    Struct_SystemInfo info;
    SystemConfig::load(&info, file.fileName());
    QCOMPARE(info.CorporateName, QStringLiteral("计量院"));
    QCOMPARE(info.Language, QStringLiteral("中文"));
    QCOMPARE(info.TemperatureUnit, QStringLiteral("℉"));
    QCOMPARE(info.TemperatureAccuracy, 2);
    QCOMPARE(info.Format, QStringLiteral("PDF"));
    QVERIFY(info.AutoBackup);
    QCOMPARE(info.BackupsCycle, 7);
    QCOMPARE(info.BackupPath, QStringLiteral("/tmp/bk"));
    QCOMPARE(info.BackupTime, QDateTime(QDate(2024, 5, 6), QTime(9, 15)));
    QCOMPARE(info.CalibrationBasis, Jjf);

    // Unparsable values read as 0, false and invalid.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[SystemSet]\nTemperatureAccuracy=two\n[Backups]\nAutoBackup=false\nBackupsCycle=x\n"
               "BackupTime=yesterday\n");
    file.close();
    Struct_SystemInfo bad;
    SystemConfig::load(&bad, file.fileName());
    // "two" gives 0, not the default 2, so a key that is present but unparsable is not treated as
    // missing. Likewise "x" gives a BackupsCycle of 0 and "yesterday" an invalid time.
    QCOMPARE(bad.TemperatureAccuracy, 0);
    QVERIFY(!bad.AutoBackup);
    QCOMPARE(bad.BackupsCycle, 0);
    QVERIFY(!bad.BackupTime.isValid());
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_systemconfig.moc"
