// The Word and Excel documents over a recording backend: what each operation
// sends, column letters and cell addresses.
#include "export/office/ExcelDocument.h"
#include "export/office/WordDocument.h"
#include "tests/export/RecordingExcelBackend.h"
#include "tests/export/RecordingWordBackend.h"

#include <QtTest>

// Drives ExcelDocument and WordDocument through recording backends, which log each operation as a
// string, then compares those logs, cell texts and format runs with expected lists. Each test owns
// a Sheet or Document record and gives the document a backend built with a pointer to it. It reads
// the record afterwards; where the document sits in an inner block, the record is read after the
// destructor has run. The _data slots feed rows to their tests through QFETCH.
class TestOfficeDocument : public QObject
{
    Q_OBJECT

private slots:
    void columnName_data();
    void columnName();
    void excelAddresses();
    void excelCharacterRuns();
    void wordMovesOfZeroSendNothing();
    void wordFillStopsAtMissingBookmark();
    void wordSubscriptToggles();
    void wordEndings_data();
    void wordEndings();
};

// Expected names count columns from 1 in bijective base 26, with no digit for zero. For example,
// 53 is 2*26+1, giving B then A, and 702 is 26*26+26, giving ZZ rather than a three-letter name.
// Zero and negative numbers expect an empty string.
void TestOfficeDocument::columnName_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("negative") << -5 << QString();
    QTest::newRow("1") << 1 << QStringLiteral("A");
    QTest::newRow("26") << 26 << QStringLiteral("Z");
    QTest::newRow("27") << 27 << QStringLiteral("AA");
    QTest::newRow("52") << 52 << QStringLiteral("AZ");
    QTest::newRow("53") << 53 << QStringLiteral("BA");
    QTest::newRow("702") << 702 << QStringLiteral("ZZ");
    QTest::newRow("703") << 703 << QStringLiteral("AAA");
    QTest::newRow("16384") << 16384 << QStringLiteral("XFD");
}

void TestOfficeDocument::columnName()
{
    QFETCH(int, n);
    QFETCH(QString, name);
    QCOMPARE(ExcelDocument::ColumnName(n), name);
}

// The document lives in an inner block so that its destructor runs before sheet.calls is read, and
// the expected log ends with close although Close is never called.
void TestOfficeDocument::excelAddresses()
{
    RecordingExcelBackend::Sheet sheet;
    {
        ExcelDocument excel(std::make_unique<RecordingExcelBackend>(&sheet));
        QCOMPARE(excel.Open(QStringLiteral("t.xlt")), 0);
        // The merge arguments are row, first column and column count: row 4 from column 4 over 2
        // columns logs D4:E4, and row 9 from column 3 over 3 logs C9:E9.
        excel.MergeCells(4, 4, 2);
        excel.InsertRow(10, 10);
        excel.MergeCells(9, 1, 2);
        excel.MergeCells(9, 3, 3);
        excel.SetCellValue(3, 2, QStringLiteral("95.00"));
        QVERIFY(excel.SaveAs(QStringLiteral("out.xls")));
    }
    QCOMPARE(sheet.calls, QStringList({
                              QStringLiteral("open t.xlt"),
                              QStringLiteral("merge D4:E4"),
                              QStringLiteral("insertRow J10"),
                              QStringLiteral("merge A9:B9"),
                              QStringLiteral("merge C9:E9"),
                              QStringLiteral("cell 3,2=95.00"),
                              QStringLiteral("saveAs out.xls"),
                              QStringLiteral("close"),
                          }));
}

// Each sheet.formats entry holds the cell, a 1-based start+length, an optional font and a style.
// The runs cover the text in order, so the subscript run of C3 starts at 3, after the 2-character
// base.
void TestOfficeDocument::excelCharacterRuns()
{
    RecordingExcelBackend::Sheet sheet;
    ExcelDocument excel(std::make_unique<RecordingExcelBackend>(&sheet));
    // The symbol call puts a fixed prefix before the given text; the B3 entries give its first
    // character the Symbol font and a run to each character after it.
    excel.SetCellWithSymbol(3, 2, QStringLiteral("℃"));
    excel.SetCellWithSubscript(3, 3, QStringLiteral("△T"), QStringLiteral("d"), QStringLiteral("℃"));
    // Column 28 is AB, since 28 = 26+2. The subscript 12 has two characters, so the empty tail run
    // starts at 4.
    excel.SetCellWithSubscript(9, 28, QStringLiteral("B"), QStringLiteral("12"), QString());
    QCOMPARE(sheet.cell(3, 2), QStringLiteral("`Tc℃"));
    QCOMPARE(sheet.cell(3, 3), QStringLiteral("△Td℃"));
    QCOMPARE(sheet.cell(9, 28), QStringLiteral("B12"));
    QCOMPARE(sheet.formats, QStringList({
                                QStringLiteral("B3 1+1 Symbol"),
                                QStringLiteral("B3 2+1 宋体 normal"),
                                QStringLiteral("B3 3+1 宋体 sub"),
                                QStringLiteral("B3 4+1 宋体 normal"),
                                QStringLiteral("C3 1+2 normal"),
                                QStringLiteral("C3 3+1 sub"),
                                QStringLiteral("C3 4+1 normal"),
                                // an empty tail still gets its run, of length 0
                                QStringLiteral("AB9 1+1 normal"),
                                QStringLiteral("AB9 2+2 sub"),
                                QStringLiteral("AB9 4+0 normal"),
                            }));
}

// Moves with a count of zero or below are expected to send nothing. A positive count is logged
// once with its number, not as repeated single steps.
void TestOfficeDocument::wordMovesOfZeroSendNothing()
{
    RecordingWordBackend::Document document;
    WordDocument word(std::make_unique<RecordingWordBackend>(&document));
    word.Open(QStringLiteral("t.dot"));
    word.MoveDown(0);
    word.MoveRight(0);
    word.MoveDown(-1);
    word.MoveRight(2);
    word.MoveDown(3);
    QCOMPARE(document.calls, QStringList({QStringLiteral("open t.dot"), QStringLiteral("moveRight 2"),
                                          QStringLiteral("moveDown 3")}));
}

// Forty bookmarks exist but 44 values are given, so filling runs from suffix 1 and stops at the
// first name not found. Values 42 to 44 are never tried.
void TestOfficeDocument::wordFillStopsAtMissingBookmark()
{
    RecordingWordBackend::Document document;
    for (int i = 1; i <= 40; ++i)
        document.addTextBookmark(QStringLiteral("code_%1").arg(i));
    QStringList values;
    for (int i = 1; i <= 44; ++i)
        values << QStringLiteral("v%1").arg(i);

    WordDocument word(std::make_unique<RecordingWordBackend>(&document));
    word.FillBookmarks(QStringLiteral("code_"), values);
    QCOMPARE(document.calls.size(), 41); // 40 filled, the 41st asked for and missing
    QCOMPARE(document.calls.last(), QStringLiteral("fill code_41=v41"));
    QCOMPARE(document.text.value(QStringLiteral("code_40")), QStringLiteral("v40"));
    QVERIFY(!document.text.contains(QStringLiteral("code_41")));
}

// The recording backend shows subscript text as _{...}, so the expected strings reveal where each
// call switched the mode on or off.
void TestOfficeDocument::wordSubscriptToggles()
{
    RecordingWordBackend::Document document;
    document.addTextBookmark(QStringLiteral("Form5"));
    const int table = document.addTable(QStringLiteral("labels"), 1, 3);
    document.addBookmark(QStringLiteral("Form1"), table, 0, 0);

    WordDocument word(std::make_unique<RecordingWordBackend>(&document));
    word.GotoBookmark(QStringLiteral("Form5"));
    word.ToggleSubscriptTypeText(QStringLiteral("℃"));
    // The first toggle turns subscript on for the first symbol and the second turns it off, so the
    // bookmark holds one subscript copy and one plain copy.
    word.ToggleSubscriptTypeText(QStringLiteral("℃"));
    QCOMPARE(document.text.value(QStringLiteral("Form5")), QStringLiteral("_{℃}℃"));

    word.GotoBookmark(QStringLiteral("Form1"));
    word.TypeTextWithSubscript(QStringLiteral("B"), QStringLiteral("5"));
    word.MoveRight(1);
    word.TypeTextWithSubscript(QStringLiteral("C"), QStringLiteral("12"));
    word.MoveRight(1);
    word.TypeText(QStringLiteral("D"));
    QCOMPARE(document.row(QStringLiteral("labels"), 0),
             QStringList({QStringLiteral("B_{5}"), QStringLiteral("C_{12}"), QStringLiteral("D")}));
}

// The two outputs report success in opposite ways: SaveAs cast to int gives 1 on success, while
// ExportPdf gives 0 on success and 1 on failure. In the not opened row neither branch runs, so its
// -1 is never compared.
void TestOfficeDocument::wordEndings_data()
{
    QTest::addColumn<int>("openResult");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<bool>("officeSucceeds");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("calls");
    const QStringList opened{QStringLiteral("open t.dot")};
    QTest::newRow("saved") << 0 << false << true << 1
                           << opened + QStringList{QStringLiteral("saveAs out.doc"), QStringLiteral("close")};
    QTest::newRow("not saved") << 0 << false << false << 0
                               << opened + QStringList{QStringLiteral("saveAs out.doc"), QStringLiteral("close")};
    QTest::newRow("pdf") << 0 << true << true << 0
                         << opened + QStringList{QStringLiteral("exportPdf out.pdf"), QStringLiteral("close")};
    QTest::newRow("pdf failed") << 0 << true << false << 1
                                << opened + QStringList{QStringLiteral("exportPdf out.pdf"), QStringLiteral("close")};
    // After a failed open the writer sends nothing more; the office still goes.
    QTest::newRow("not opened") << 3 << false << true << -1 << opened + QStringList{QStringLiteral("close")};
}

// One flag sets both saveResult and pdfResult. Every expected list holds a single close, including
// the pdf rows, where Close is called before the destructor runs.
void TestOfficeDocument::wordEndings()
{
    QFETCH(int, openResult);
    QFETCH(bool, pdf);
    QFETCH(bool, officeSucceeds);
    QFETCH(int, result);
    QFETCH(QStringList, calls);

    RecordingWordBackend::Document document;
    document.openResult = openResult;
    document.saveResult = officeSucceeds;
    document.pdfResult = officeSucceeds;
    {
        WordDocument word(std::make_unique<RecordingWordBackend>(&document));
        QCOMPARE(word.Open(QStringLiteral("t.dot")), openResult);
        if (openResult == 0 && pdf) {
            QCOMPARE(word.ExportPdf(QStringLiteral("out.pdf")), result);
            word.Close();
        } else if (openResult == 0) {
            QCOMPARE(int(word.SaveAs(QStringLiteral("out.doc"))), result);
        }
    }
    QCOMPARE(document.calls, calls);
}

QTEST_GUILESS_MAIN(TestOfficeDocument)
#include "tst_officedocument.moc"
