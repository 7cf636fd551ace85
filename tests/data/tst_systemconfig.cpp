// Reading "config.ini" into the settings record at start.
#include "data/SystemConfig.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString Jjf = QStringLiteral("JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范");
const QString Gbt = QStringLiteral("GB_T 42753-2023实时荧光定量PCR仪性能评价通则");
} // namespace

class TestConfig : public QObject
{
    Q_OBJECT

private slots:
    void newRecord();
    void missingFile();
    void decimals_data();
    void decimals();
    void basis_data();
    void basis();
    void fullFile();
};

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

void TestConfig::missingFile()
{
    QTemporaryDir dir;
    Struct_SystemInfo info;
    SystemConfig::load(&info, dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(info.BackupsCycle, 0);
    QVERIFY(!info.AutoBackup);
    QVERIFY(info.BackupPath.isEmpty());
    QVERIFY(!info.BackupTime.isValid());
    QCOMPARE(info.TemperatureAccuracy, 2);
    QVERIFY(info.Language.isEmpty());
    QVERIFY(info.TemperatureUnit.isEmpty());
    QVERIFY(info.Format.isEmpty());
    QCOMPARE(info.CalibrationBasis, Jjf);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("config.ini"))));
}

void TestConfig::decimals_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("expected");
    // A new settings file starts with two decimals; a stored value is kept.
    QTest::newRow("empty file") << QByteArray() << 2;
    QTest::newRow("other keys only") << QByteArray("[SystemSet]\nLanguage=English\n[TCollection]\nMode=TCP\n") << 2;
    QTest::newRow("0 stored") << QByteArray("[SystemSet]\nTemperatureAccuracy=0\n") << 0;
    QTest::newRow("3 stored") << QByteArray("[SystemSet]\nTemperatureAccuracy=3\n") << 3;
}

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
    file.write("[SystemSet]\n" + line + "\n");
    file.close();
    Struct_SystemInfo info;
    SystemConfig::load(&info, file.fileName());
    QCOMPARE(info.CalibrationBasis, expected);
}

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
    QCOMPARE(bad.TemperatureAccuracy, 0);
    QVERIFY(!bad.AutoBackup);
    QCOMPARE(bad.BackupsCycle, 0);
    QVERIFY(!bad.BackupTime.isValid());
}

QTEST_GUILESS_MAIN(TestConfig)
#include "tst_systemconfig.moc"
