// The raw-data workbook: its sheets, titles, labels and texts as an office
// reads them back, and its failures.
#include "export/documents/RawDataWorkbook.h"
#include "tests/export/DocumentFixtures.h"
#include "tests/export/OfficeReader.h"

#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace DocumentFixtures;

// Drives RawDataWorkbook::write through its outcomes and reads each written file back with
// OfficeReader to check sheet names, merged title rows, header labels, timestamps and rounded or
// converted values. The return code is 0 on success, 2 when the target location cannot be written
// and 3 when a cell is refused, and a failing case must leave no file behind. Further cases cover
// data with no samples and the permission bits of new and replaced files under several umasks.
// Each case works in its own QTemporaryDir, so a stray output or temporary file shows up in the
// directory listing.
class TestRawDataWorkbook : public QObject
{
    Q_OBJECT

private slots:
    void bothSheets();
    void uniformityOnlyInFahrenheit();
    void failures();
    void noSamplesStillMakeAFile();
    void fileModes_data();
    void fileModes();
};

void TestRawDataWorkbook::bothSheets()
{
    QTemporaryDir dir;
    ExportData data;
    data.Project = project(16);
    data.UniformityRows = {{start(), QList<double>()}, {start().addMSecs(1500), QList<double>()}};
    data.RateRows = {{start().addSecs(60), QList<double>()}};
    // Sixteen points per row: the first uniformity row ramps from 94.87 by one per point, so its
    // first and last columns differ, while the second row and the rate row hold one value
    // throughout.
    for (int j = 0; j < 16; ++j) {
        data.UniformityRows[0].Values << 94.87 + j;
        data.UniformityRows[1].Values << 95.04;
        data.RateRows[0].Values << -0.04;
    }
    // The content is XLSX whatever suffix the name has.
    const QString path = dir.filePath(QStringLiteral("原始 数据.xls"));
    // The resolution 1 gives one decimal: 94.87 becomes "94.9", 109.87 (j = 15) becomes "109.9"
    // and 95.04 becomes "95.0".
    QCOMPARE(RawDataWorkbook::write(data, QStringLiteral("℃"), 1, path), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An XLSX file is a ZIP archive, so its first two bytes are the ZIP signature "PK" even under
    // an .xls name.
    QCOMPARE(file.read(2), QByteArray("PK"));
    // The listing includes hidden files, so any temporary file left beside the workbook would fail
    // this comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("原始 数据.xls")});

    OfficeReader reader;
    OfficeReader::Workbook workbook;
    QVERIFY2(reader.readWorkbook(path, workbook), qPrintable(reader.error()));
    QCOMPARE(workbook.sheetNames, QStringList({QStringLiteral("均匀度校准"), QStringLiteral("升降温校准")}));
    QStringList header{QStringLiteral("时间")};
    for (int j = 1; j <= 16; ++j)
        header << QStringLiteral("A%1").arg(j);
    QCOMPARE(workbook.cell(0, 1, 1), QStringLiteral("均匀度数据"));
    // The title merges over the time column plus the 16 point columns, A through Q.
    QCOMPARE(workbook.merges.at(0), QStringList{QStringLiteral("A1:Q1")});
    QCOMPARE(workbook.sheets.at(0).at(1), header);
    QCOMPARE(workbook.cell(0, 3, 1), QStringLiteral("2024-05-06 10:11:12.345"));
    QCOMPARE(workbook.cell(0, 3, 2), QStringLiteral("94.9"));
    QCOMPARE(workbook.cell(0, 3, 17), QStringLiteral("109.9"));
    // The second row's time is the first's plus 1500 ms, 12.345 s becoming 13.845 s, so
    // milliseconds are kept.
    QCOMPARE(workbook.cell(0, 4, 1), QStringLiteral("2024-05-06 10:11:13.845"));
    QCOMPARE(workbook.cell(0, 4, 2), QStringLiteral("95.0"));
    // Four rows: title, header and the two uniformity rows.
    QCOMPARE(workbook.sheets.at(0).size(), 4);

    QCOMPARE(workbook.cell(1, 1, 1), QStringLiteral("升降温数据"));
    QCOMPARE(workbook.merges.at(1), QStringList{QStringLiteral("A1:Q1")});
    QCOMPARE(workbook.sheets.at(1).at(1), header);
    QCOMPARE(workbook.cell(1, 3, 1), QStringLiteral("2024-05-06 10:12:12.345"));
    // -0.04 rounds to zero at one decimal, and the cell must not keep the minus sign.
    QCOMPARE(workbook.cell(1, 3, 2), QStringLiteral("0.0")); // not "-0.0"
    // Title, header and the single rate row.
    QCOMPARE(workbook.sheets.at(1).size(), 3);
}

void TestRawDataWorkbook::uniformityOnlyInFahrenheit()
{
    QTemporaryDir dir;
    ExportData data = uniformity({95}, 2);
    data.Project.LayoutPoints = QStringLiteral("2:5,7");
    data.UniformityRows.first().Values = {95.0, 25.0};
    const QString path = dir.filePath(QStringLiteral("f.xlsx"));
    QFile old(path);
    // A file already at the path must be replaced rather than make the write fail.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file") > 0);
    old.close();
    // With ℉ each Celsius value is converted before formatting at two decimals: 95 × 9/5 + 32 =
    // 203.00, and 25 gives 77.00.
    QCOMPARE(RawDataWorkbook::write(data, QStringLiteral("℉"), 2, path), 0);

    OfficeReader reader;
    OfficeReader::Workbook workbook;
    QVERIFY2(reader.readWorkbook(path, workbook), qPrintable(reader.error()));
    QCOMPARE(workbook.sheetNames, QStringList{QStringLiteral("均匀度校准")});
    QCOMPARE(workbook.sheets.at(0).at(1), QStringList({QStringLiteral("时间"), QStringLiteral("B5"), QStringLiteral("G")}));
    QCOMPARE(workbook.sheets.at(0).at(2).mid(1), QStringList({QStringLiteral("203.00"), QStringLiteral("77.00")}));
    // Two point columns plus the time column give a merge of A1:C1.
    QCOMPARE(workbook.merges.at(0), QStringList{QStringLiteral("A1:C1")});
}

void TestRawDataWorkbook::failures()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a file"));
    // An ordinary file used as a directory in the target path makes the write impossible.
    QFile blocker(file);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ExportData data = uniformity({95}, 2);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^raw data: cannot write in")));
    // Code 2 and a warning for an unwritable location.
    QCOMPARE(RawDataWorkbook::write(data, QStringLiteral("℃"), 2, file + QStringLiteral("/raw.xls")), 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a file")});

    // A label longer than a cell holds (32,767 characters): the library would leave the cell empty.
    data.Project.LayoutPoints = QStringLiteral("1:") + QString(32767, QLatin1Char('7'));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^raw data: a cell was refused")));
    // Code 3 for a refused cell, and the half-built workbook must not be left behind as raw.xls.
    QCOMPARE(RawDataWorkbook::write(data, QStringLiteral("℃"), 2, dir.filePath(QStringLiteral("raw.xls"))), 3);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a file")});
}

void TestRawDataWorkbook::noSamplesStillMakeAFile()
{
    // Neither item has samples: no sheet of ours; the library adds its default one.
    QTemporaryDir dir;
    ExportData data;
    data.Project = project(2);
    const QString path = dir.filePath(QStringLiteral("empty.xls"));
    QCOMPARE(RawDataWorkbook::write(data, QStringLiteral("℃"), 2, path), 0);
    // A successful write with no samples still yields a non-empty file.
    QVERIFY(QFileInfo(path).size() > 0);
}

void TestRawDataWorkbook::fileModes_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("oldMode"); // -1: no file there
    QTest::addColumn<int>("mode");
    // A new file as the umask gives any file; a replaced file keeps its mode.
    QTest::newRow("new, umask 022") << 0022 << -1 << 0644;
    QTest::newRow("new, umask 027") << 0027 << -1 << 0640;
    QTest::newRow("new, umask 077") << 0077 << -1 << 0600;
    // The replaced file keeps 0604 even though umask 077 would give a new file 0600.
    QTest::newRow("replaced 0604, umask 077") << 0077 << 0604 << 0604;
    QTest::newRow("replaced 0640, umask 022") << 0022 << 0640 << 0640;
}

void TestRawDataWorkbook::fileModes()
{
    QFETCH(int, umask);
    QFETCH(int, oldMode);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw.xls"));
    if (oldMode >= 0) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file") > 0);
        old.close();
        // The old file's mode is set explicitly so that it does not depend on the process umask.
        QCOMPARE(::chmod(QFile::encodeName(path).constData(), mode_t(oldMode)), 0);
    }
    // The umask is changed only around the write and restored before any QCOMPARE, because a
    // failing comparison returns from the function and would leave the process umask changed for
    // the rows that follow.
    const mode_t saved = ::umask(mode_t(umask));
    const int code = RawDataWorkbook::write(uniformity({95}, 2), QStringLiteral("℃"), 2, path);
    ::umask(saved);
    QCOMPARE(code, 0);
    struct stat written;
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &written), 0);
    // Only the permission bits are compared, not the file-type bits.
    QCOMPARE(int(written.st_mode & 07777), mode);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("raw.xls")});
}

QTEST_GUILESS_MAIN(TestRawDataWorkbook)
#include "tst_rawdataworkbook.moc"
