// The certificate and record writers on office-free documents: which rows
// are inserted, where every figure lands, the codes, and the PDF path.
#include "export/documents/CertificateWriter.h"
#include "export/documents/GbtRecordWriter.h"
#include "export/documents/JjfRecordWriter.h"
#include "export/documents/ProbeLabel.h"
#include "export/office/ExcelDocument.h"
#include "export/office/WordDocument.h"
#include "tests/export/DocumentFixtures.h"
#include "tests/export/RecordingExcelBackend.h"
#include "tests/export/RecordingWordBackend.h"

#include <QtTest>

using namespace DocumentFixtures;
using Rows = QList<QStringList>;

namespace {
// Tests the certificate, JJF record and GBT record writers by handing them Word and Excel wrappers
// around recording backends that log every call and keep the written table rows, cells, merges and
// formats in a Document or Sheet value the test owns. Each test builds ExportData from
// DocumentFixtures and calls a static writeWord or writeExcel with DocumentOptions from options().
// It then checks the returned code, the call log and the text that landed in each place. Most
// tests create the wrapper in an inner scope so that it is gone before the log's ending is
// compared. Data-driven slots pair a _data function, whose columns are read back in the same order
// by QFETCH.
const QString Celsius = QStringLiteral("℃");
const QString Fahrenheit = QStringLiteral("℉");

// Always two decimals and a fixed template folder; the tests expect that folder in every recorded
// open call, e.g. "open /opt/lumivert/校准证书.dot".
DocumentOptions options(const QString &unit = Celsius, bool pdf = false)
{
    DocumentOptions o;
    o.unit = unit;
    o.decimals = 2;
    o.pdf = pdf;
    o.templateDir = QStringLiteral("/opt/lumivert");
    return o;
}

// Builds the expected content of a blank row: count empty strings, and an empty list when count is
// zero or negative.
QStringList empty(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
        texts << QString();
    return texts;
}

// A row of texts padded with empty ones to width.
QStringList padded(QStringList texts, int width)
{
    // Only pads: a row longer than width is returned unchanged, so a wrong writer row still shows
    // up as a mismatch.
    while (texts.size() < width)
        texts << QString();
    return texts;
}

// Counts by prefix, so "insertRow" also matches "insertRows", and "cell" matches every call whose
// text begins with it.
int count(const QStringList &calls, const QString &prefix)
{
    int n = 0;
    for (const QString &call : calls)
        n += call.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

class TestDocumentWriters : public QObject
{
    Q_OBJECT

private slots:
    void certificateWord_data();
    void certificateWord();
    void certificateWithOneProbeHasNoUncertainty();
    void certificateExcel_data();
    void certificateExcel();
    void certificateEndings_data();
    void certificateEndings();
    void probeLabels_data();
    void probeLabels();
    void jjfRecordWord_data();
    void jjfRecordWord();
    void jjfRecordWithMorePositionsThanProbes();
    void jjfRecordFields();
    void jjfRecordExcel_data();
    void jjfRecordExcel();
    void recordPressure_data();
    void recordPressure();
    void gbtRecordCodes_data();
    void gbtRecordCodes();
    void gbtRecordFigures();
};

void TestDocumentWriters::certificateWord_data()
{
    QTest::addColumn<QList<double>>("setPoints");
    // -1 means the writer must not insert rows at all; otherwise exactly two insertRows calls are
    // expected, and one of them must carry this count.
    QTest::addColumn<int>("inserted"); // insertRows calls, each count
    QTest::addColumn<Rows>("uniformity");
    QTest::addColumn<Rows>("range");
    // Both tables are four and two columns wide; only the first cell of each header row holds text
    // in the template.
    const QStringList header = padded({QStringLiteral("设定温度")}, 4);
    const QStringList rangeHeader = padded({QStringLiteral("设定温度")}, 2);
    // With no set points the template's two data rows stay blank in both tables.
    QTest::newRow("no uniformity") << QList<double>{} << -1 << Rows{header, empty(4), empty(4)}
                                   << Rows{rangeHeader, empty(2), empty(2)};
    QTest::newRow("one set point") << QList<double>{95} << -1
                                   << Rows{header, {"95.00", "94.87", "0.13", "0.20"}, empty(4)}
                                   << Rows{rangeHeader, {"95.00", "0.20"}, empty(2)};
    // Two set points fill the template's two data rows, yet two insertRows calls with a count of 0
    // are still expected. Rows come out ascending, 55 before 95, and each reading column is the
    // set point minus 0.13, e.g. 55.00 gives 54.87.
    QTest::newRow("two set points") << QList<double>{95, 55} << 0
                                    << Rows{header, {"55.00", "54.87", "0.13", "0.20"}, {"95.00", "94.87", "0.13", "0.20"}}
                                    << Rows{rangeHeader, {"55.00", "0.20"}, {"95.00", "0.20"}};
    // Three set points need one row beyond the template's two, and rows are sorted regardless of
    // input order: 95, 55, 72 are written as 55, 72, 95.
    QTest::newRow("three set points, sorted")
        << QList<double>{95, 55, 72} << 1
        << Rows{header,
                {"55.00", "54.87", "0.13", "0.20"},
                {"72.00", "71.87", "0.13", "0.20"},
                {"95.00", "94.87", "0.13", "0.20"}}
        << Rows{rangeHeader, {"55.00", "0.20"}, {"72.00", "0.20"}, {"95.00", "0.20"}};
}

void TestDocumentWriters::certificateWord()
{
    QFETCH(QList<double>, setPoints);
    QFETCH(int, inserted);
    QFETCH(Rows, uniformity);
    QFETCH(Rows, range);

    // Three probes per set point, which is what makes the uncertainty column read 0.20 instead of
    // empty.
    ExportData data = DocumentFixtures::uniformity(setPoints, 3);
    // The ramps supply the 2.00 and 1.60 rates checked among the codes below; without them those
    // fields stay empty.
    addJjfRamps(data);
    RecordingWordBackend::Document document = certificateTemplate();
    {
        WordDocument word(std::make_unique<RecordingWordBackend>(&document));
        QCOMPARE(CertificateWriter::writeWord(word, data, options(), QStringLiteral("/out/c.doc")), 0);
    }
    QCOMPARE(document.calls.first(), QStringLiteral("open /opt/lumivert/校准证书.dot"));
    // Either no insertRows at all or exactly two, matching the convention of the inserted column.
    QCOMPARE(count(document.calls, QStringLiteral("insertRows")), inserted < 0 ? 0 : 2);
    if (inserted >= 0)
        QVERIFY(document.calls.contains(QStringLiteral("insertRows %1").arg(inserted)));
    QCOMPARE(document.table(QStringLiteral("Uniformity"))->rows, uniformity);
    QCOMPARE(document.table(QStringLiteral("Range"))->rows, range);

    // The eighteen codes in order: heating and cooling rates, the eight linearity values L20 to
    // L27, the two names, then the unit in six places.
    QStringList codes{QStringLiteral("2.00"), QStringLiteral("1.60")};
    for (int k = 20; k < 28; ++k)
        codes << QStringLiteral("L%1").arg(k);
    codes << QStringLiteral("张三") << QStringLiteral("李四");
    for (int i = 0; i < 6; ++i)
        codes << Celsius;
    QCOMPARE(DocumentFixtures::codes(document, 18), codes);
    // The rate note's unit, once and not as subscript.
    QCOMPARE(document.text.value(QStringLiteral("Form5")), QStringLiteral("℃"));
    // The document must end with saving to the given path and closing, and this is checked only
    // after the wrapper's scope has ended.
    QCOMPARE(document.calls.mid(document.calls.size() - 2),
             QStringList({QStringLiteral("saveAs /out/c.doc"), QStringLiteral("close")}));
}

void TestDocumentWriters::certificateWithOneProbeHasNoUncertainty()
{
    // A single probe gives a reading and a spread but no uncertainty, so the fourth cell of the
    // first data row stays empty.
    ExportData data = DocumentFixtures::uniformity({95}, 1);
    // Clearing the linearity data, together with no addJjfRamps call, leaves every field that
    // depends on them empty.
    data.Project.LinearData.clear();
    RecordingWordBackend::Document document = certificateTemplate();
    WordDocument word(std::make_unique<RecordingWordBackend>(&document));
    QCOMPARE(CertificateWriter::writeWord(word, data, options(), QStringLiteral("c.doc")), 0);
    QCOMPARE(document.row(QStringLiteral("Uniformity"), 1),
             QStringList({QStringLiteral("95.00"), QStringLiteral("94.87"), QStringLiteral("0.13"), QString()}));
    // No ramps and no linearity: those fields are written empty.
    QCOMPARE(DocumentFixtures::codes(document, 10), empty(10));
}

void TestDocumentWriters::certificateExcel_data()
{
    QTest::addColumn<QList<double>>("setPoints");
    QTest::addColumn<QStringList>("inserts");
    QTest::addColumn<QStringList>("merges");
    QTest::addColumn<int>("rangeHeader");
    QTest::addColumn<int>("heating");
    QTest::addColumn<int>("cooling");
    // Sheet row numbers where each block begins; they move down when rows are inserted above them.
    QTest::addColumn<int>("linearity");
    QTest::addColumn<int>("names");
    // With zero or one set point the template's rows suffice, so no inserts, no merges and the
    // template's own row numbers.
    QTest::newRow("none") << QList<double>{} << QStringList() << QStringList() << 7 << 11 << 14 << 18 << 23;
    QTest::newRow("one") << QList<double>{95} << QStringList() << QStringList() << 7 << 11 << 14 << 18 << 23;
    // Four inserts push every block below them down. Worked for the range header at 7: A4 moves it
    // to 8, A9 lies below it, the second A4 moves it to 9, A10 lies below it, so 9. The heating
    // row at 11 is below all four and moves 11 to 12, 13, 14, 15. The merges re-join the columns
    // of the inserted rows.
    QTest::newRow("three") << QList<double>{95, 55, 72}
                           << QStringList{"insertRow A4", "insertRow A9", "insertRow A4", "insertRow A10"}
                           << QStringList{"D5:E5", "A11:B11", "C11:E11", "D4:E4", "A10:B10", "C10:E10"} << 9 << 15
                           << 18 << 22 << 27;
}

void TestDocumentWriters::certificateExcel()
{
    QFETCH(QList<double>, setPoints);
    QFETCH(QStringList, inserts);
    QFETCH(QStringList, merges);
    QFETCH(int, rangeHeader);
    QFETCH(int, heating);
    QFETCH(int, cooling);
    QFETCH(int, linearity);
    QFETCH(int, names);

    ExportData data = DocumentFixtures::uniformity(setPoints, 3);
    addJjfRamps(data);
    RecordingExcelBackend::Sheet sheet;
    {
        ExcelDocument excel(std::make_unique<RecordingExcelBackend>(&sheet));
        QCOMPARE(CertificateWriter::writeExcel(excel, data, options(), QStringLiteral("c.xls")), 0);
    }
    QCOMPARE(sheet.calls.first(), QStringLiteral("open /opt/lumivert/校准证书.xlt"));
    QStringList sentInserts;
    for (const QString &call : sheet.calls) {
        // Collects only the insertRow calls, in the order sent, so both which rows and their order
        // are checked.
        if (call.startsWith(QLatin1String("insertRow")))
            sentInserts << call;
    }
    QCOMPARE(sentInserts, inserts);
    QCOMPARE(sheet.merges, merges);

    const int n = setPoints.size();
    // The writer orders set points ascending, so the expected rows are built from a sorted copy.
    const QList<double> sorted = [&] {
        QList<double> s = setPoints;
        std::sort(s.begin(), s.end());
        return s;
    }();
    for (int i = 0; i < n; ++i) {
        const QString sp = QString::number(sorted.at(i), 'f', 2);
        // Uniformity rows start at sheet row 4, directly under the header row 3.
        QCOMPARE(sheet.row(4 + i, 4),
                 QStringList({sp, QString::number(sorted.at(i) - 0.13, 'f', 2), QStringLiteral("0.13"),
                              QStringLiteral("0.20")}));
        // Range rows follow their header; the set point is in column 1 and the range value in
        // column 3.
        QCOMPARE(sheet.cell(rangeHeader + 1 + i, 1), sp);
        QCOMPARE(sheet.cell(rangeHeader + 1 + i, 3), QStringLiteral("0.20"));
    }
    // In the sheet the unit is appended to each header text; the range header below uses a slash
    // before the unit.
    QCOMPARE(sheet.row(3, 4), QStringList({QStringLiteral("设定温度℃"), QStringLiteral("`Tc℃"),
                                           QStringLiteral("△Td℃"), QStringLiteral("不确定度℃(k=2)")}));
    QCOMPARE(sheet.cell(rangeHeader, 1), QStringLiteral("设定温度/℃"));
    QCOMPARE(sheet.cell(rangeHeader, 3), QStringLiteral("极差/℃"));
    QCOMPARE(sheet.row(heating, 3), QStringList({QString(), QStringLiteral("2.00"), QStringLiteral("℃/s")}));
    QCOMPARE(sheet.row(cooling, 3), QStringList({QString(), QStringLiteral("1.60"), QStringLiteral("℃/s")}));
    // The eight linearity values fill columns 2 to 5 on two consecutive rows, four per row.
    QCOMPARE(sheet.row(linearity, 5), QStringList({QString(), "L20", "L21", "L22", "L23"}));
    QCOMPARE(sheet.row(linearity + 1, 5), QStringList({QString(), "L24", "L25", "L26", "L27"}));
    // The two names sit in columns 2 and 5 of the same row.
    QCOMPARE(sheet.row(names, 5), QStringList({QString(), "张三", QString(), QString(), "李四"}));
}

void TestDocumentWriters::certificateEndings_data()
{
    QTest::addColumn<bool>("excel");
    QTest::addColumn<bool>("pdf");
    QTest::addColumn<int>("openResult");
    // False makes the backend's save and PDF export both report failure.
    QTest::addColumn<bool>("officeWrites");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("ending");
    // Code 0 on success and 4 when saving or exporting fails, for Word, PDF and Excel alike; a
    // failing save still ends with close.
    QTest::newRow("word") << false << false << 0 << true << 0 << QStringList{"saveAs out", "close"};
    QTest::newRow("pdf") << false << true << 0 << true << 0 << QStringList{"exportPdf out", "close"};
    QTest::newRow("pdf not written") << false << true << 0 << false << 4 << QStringList{"exportPdf out", "close"};
    QTest::newRow("word not saved") << false << false << 0 << false << 4 << QStringList{"saveAs out", "close"};
    // A template that does not open yields code 3 in both cases, although the Word backend reports
    // 3 and the Excel backend reports 1. The last two calls are then the open and the close.
    QTest::newRow("word template") << false << false << 3 << true << 3
                                   << QStringList{"open /opt/lumivert/校准证书.dot", "close"};
    QTest::newRow("excel") << true << false << 0 << true << 0 << QStringList{"saveAs out", "close"};
    QTest::newRow("excel not saved") << true << false << 0 << false << 4 << QStringList{"saveAs out", "close"};
    QTest::newRow("excel template") << true << false << 1 << true << 3
                                    << QStringList{"open /opt/lumivert/校准证书.xlt", "close"};
}

void TestDocumentWriters::certificateEndings()
{
    QFETCH(bool, excel);
    QFETCH(bool, pdf);
    QFETCH(int, openResult);
    QFETCH(bool, officeWrites);
    QFETCH(int, code);
    QFETCH(QStringList, ending);

    ExportData data = DocumentFixtures::uniformity({95}, 3);
    QStringList calls;
    if (excel) {
        RecordingExcelBackend::Sheet sheet;
        sheet.openResult = openResult;
        sheet.saveResult = officeWrites;
        {
            ExcelDocument document(std::make_unique<RecordingExcelBackend>(&sheet));
            QCOMPARE(CertificateWriter::writeExcel(document, data, options(), QStringLiteral("out")), code);
        }
        calls = sheet.calls;
    } else {
        RecordingWordBackend::Document document = certificateTemplate();
        document.openResult = openResult;
        document.saveResult = officeWrites;
        document.pdfResult = officeWrites;
        {
            WordDocument word(std::make_unique<RecordingWordBackend>(&document));
            QCOMPARE(CertificateWriter::writeWord(word, data, options(Celsius, pdf), QStringLiteral("out")), code);
        }
        calls = document.calls;
    }
    // After a template that did not open nothing is sent but the office's end.
    QCOMPARE(calls.mid(calls.size() - 2), ending);
    // A PDF run must never save the document as such, and a document run must never export PDF.
    QVERIFY(!calls.contains(pdf ? QStringLiteral("saveAs out") : QStringLiteral("exportPdf out")));
}

void TestDocumentWriters::probeLabels_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("number");
    // The part before the colon is a column number turned into letters (2 is B, 27 is AA) and the
    // part after it is the number; a third field is ignored.
    QTest::newRow("2:5") << "2:5" << "B" << "5";
    QTest::newRow("1:8") << "1:8" << "A" << "8";
    QTest::newRow("27:12:x") << "27:12:x" << "AA" << "12";
    // Without a colon only the letters are set, and an empty position gives an empty label.
    QTest::newRow("no colon") << "7" << "G" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TestDocumentWriters::probeLabels()
{
    QFETCH(QString, position);
    QFETCH(QString, letters);
    QFETCH(QString, number);
    const ProbeLabel label = ProbeLabel::fromPosition(position);
    QCOMPARE(label.letters, letters);
    QCOMPARE(label.number, number);
    // The label's text is simply the letters followed by the number.
    QCOMPARE(label.text(), letters + number);
}

void TestDocumentWriters::jjfRecordWord_data()
{
    QTest::addColumn<int>("setPoints");
    QTest::addColumn<int>("inserted");
    // The Word template holds two plateau rows, so up to two set points need no insertion and five
    // need three more rows in one insertRows call.
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("two") << 2 << -1;
    QTest::newRow("five") << 5 << 3;
}

void TestDocumentWriters::jjfRecordWord()
{
    QFETCH(int, setPoints);
    QFETCH(int, inserted);
    QList<double> points;
    // Set points 50, 60, 70 and so on, each measured by eight probes.
    for (int i = 0; i < setPoints; ++i)
        points << 50.0 + 10.0 * i;
    ExportData data = DocumentFixtures::uniformity(points, 8);
    RecordingWordBackend::Document document = jjfRecordTemplate();
    {
        WordDocument word(std::make_unique<RecordingWordBackend>(&document));
        QCOMPARE(JjfRecordWriter::writeWord(word, data, options(), QStringLiteral("r.doc")), 0);
    }
    QCOMPARE(document.calls.first(), QStringLiteral("open /opt/lumivert/原始记录.dot"));
    QCOMPARE(count(document.calls, QStringLiteral("insertRows")), inserted < 0 ? 0 : 1);
    if (inserted >= 0)
        QVERIFY(document.calls.contains(QStringLiteral("insertRows %1").arg(inserted)));

    const RecordingWordBackend::Table *table = document.table(QStringLiteral("Plateaus"));
    // Eight labels from the first label cell on, letter and subscript number.
    QStringList header{QStringLiteral("设定温度/")};
    for (int j = 1; j <= 8; ++j)
        header << QStringLiteral("A_{%1}").arg(j);
    QCOMPARE(table->rows.first(), padded(header, 16));
    // The table never shrinks below the template's two data rows; with none or fewer set points
    // the spare rows stay blank.
    QCOMPARE(table->rows.size(), 1 + qMax(2, setPoints));
    for (int i = 0; i < qMax(2, setPoints); ++i) {
        QStringList expected;
        if (i < setPoints) {
            expected << QString::number(points.at(i), 'f', 2);
            // Each set point's row holds the eight readings that the fixture's reading function
            // gives for that set point and probe index.
            for (int j = 0; j < 8; ++j)
                expected << QString::number(reading(points.at(i), j, 8), 'f', 2);
        }
        QCOMPARE(table->rows.at(1 + i), padded(expected, 16));
    }
}

void TestDocumentWriters::jjfRecordWithMorePositionsThanProbes()
{
    // Project set-up prevents it; should it happen, the extra column stays
    // empty rather than showing the range or the overall mean.
    ExportData data = DocumentFixtures::uniformity({95}, 2);
    // Adds a third layout position while the data has only two probes.
    data.Project.LayoutPoints += QStringLiteral(",1:3");
    RecordingWordBackend::Document document = jjfRecordTemplate();
    RecordingExcelBackend::Sheet sheet;
    {
        WordDocument word(std::make_unique<RecordingWordBackend>(&document));
        QCOMPARE(JjfRecordWriter::writeWord(word, data, options(), QStringLiteral("r.doc")), 0);
        ExcelDocument excel(std::make_unique<RecordingExcelBackend>(&sheet));
        QCOMPARE(JjfRecordWriter::writeExcel(excel, data, options(), QStringLiteral("r.xls")), 0);
    }
    // Set point, the two probes' readings, and then an empty third-probe cell, identical in Word
    // and in Excel row 10.
    const QStringList row{"95.00", "94.82", "94.92", ""};
    QCOMPARE(document.row(QStringLiteral("Plateaus"), 1).mid(0, 4), row);
    QCOMPARE(sheet.row(10, 4), row);
}

void TestDocumentWriters::jjfRecordFields()
{
    // Under ℉: ambient 25.00 ℃ is 77.00; the ramps' temperatures follow, their seconds not.
    ExportData data = DocumentFixtures::uniformity({95}, 3);
    addJjfRamps(data);
    RecordingWordBackend::Document document = jjfRecordTemplate();
    WordDocument word(std::make_unique<RecordingWordBackend>(&document));
    QCOMPARE(JjfRecordWriter::writeWord(word, data, options(Fahrenheit), QStringLiteral("r.doc")), 0);

    QStringList expected{"某某医院", "2024-05-06 10:11:12", "PCR仪", "某厂", "M-96", "SN001", "ZS-1",
                         "77.00", "45%", "101.3kPa", "122.00", "194.00", "20", "194.00", "122.00", "25"};
    // Twenty linearity values L0 to L19, then the two names and the unit in six places: 16 + 20 +
    // 2 + 6 = 44 codes.
    for (int k = 0; k < 20; ++k)
        expected << QStringLiteral("L%1").arg(k);
    expected << "张三" << "李四";
    for (int i = 0; i < 6; ++i)
        expected << Fahrenheit;
    QCOMPARE(DocumentFixtures::codes(document, 44), expected);
    // The set point and the means in ℉ too.
    QCOMPARE(document.row(QStringLiteral("Plateaus"), 1).mid(0, 4),
             QStringList({"203.00", "202.59", "202.77", "202.95"}));
}

void TestDocumentWriters::jjfRecordExcel_data()
{
    QTest::addColumn<int>("setPoints");
    QTest::addColumn<int>("inserts");
    QTest::addColumn<int>("heating");
    QTest::addColumn<int>("cooling");
    QTest::addColumn<int>("readings");
    QTest::addColumn<int>("names");
    // The Excel template has one data row, so n set points need n − 1 inserts, and every row below
    // moves down by that many; e.g. five set points move the heating row from 13 to 17.
    QTest::newRow("none") << 0 << 0 << 13 << 16 << 20 << 26;
    QTest::newRow("one") << 1 << 0 << 13 << 16 << 20 << 26;
    QTest::newRow("two") << 2 << 1 << 14 << 17 << 21 << 27;
    QTest::newRow("five") << 5 << 4 << 17 << 20 << 24 << 30;
}

void TestDocumentWriters::jjfRecordExcel()
{
    QFETCH(int, setPoints);
    QFETCH(int, inserts);
    QFETCH(int, heating);
    QFETCH(int, cooling);
    QFETCH(int, readings);
    QFETCH(int, names);
    QList<double> points;
    for (int i = 0; i < setPoints; ++i)
        points << 50.0 + 10.0 * i;
    ExportData data = DocumentFixtures::uniformity(points, 8);
    addJjfRamps(data);
    RecordingExcelBackend::Sheet sheet;
    {
        ExcelDocument excel(std::make_unique<RecordingExcelBackend>(&sheet));
        QCOMPARE(JjfRecordWriter::writeExcel(excel, data, options(), QStringLiteral("r.xls")), 0);
    }
    QCOMPARE(sheet.calls.first(), QStringLiteral("open /opt/lumivert/原始记录.xlt"));
    // Both counts must equal the expected number, so every inserted row is inserted at J10 and no
    // other insertRow call is sent.
    QCOMPARE(count(sheet.calls, QStringLiteral("insertRow J10")), inserts);
    QCOMPARE(count(sheet.calls, QStringLiteral("insertRow")), inserts);

    // Labels only with uniformity rows, the numbers as subscript.
    QStringList labels{QStringLiteral("设定温度℃")};
    for (int j = 1; j <= 8; ++j)
        labels << (setPoints > 0 ? QStringLiteral("A%1").arg(j) : QString());
    QCOMPARE(sheet.row(9, 9), labels);
    // Marks two characters starting at the second one in I9 as subscript, i.e. the number after
    // the letter.
    QCOMPARE(sheet.formats.contains(QStringLiteral("I9 2+1 sub")), setPoints > 0);
    for (int i = 0; i < setPoints; ++i) {
        QStringList expected{QString::number(points.at(i), 'f', 2)};
        for (int j = 0; j < 8; ++j)
            expected << QString::number(reading(points.at(i), j, 8), 'f', 2);
        // Data rows start at sheet row 10, nine columns: the set point and eight readings.
        QCOMPARE(sheet.row(10 + i, 9), expected);
    }
    if (setPoints == 0)
        QCOMPARE(sheet.row(10, 9), empty(9));

    QCOMPARE(sheet.cell(2, 3), QStringLiteral("某某医院"));
    QCOMPARE(sheet.cell(2, 9), QStringLiteral("2024-05-06 10:11:12"));
    QCOMPARE(sheet.cell(3, 3), QStringLiteral("PCR仪"));
    QCOMPARE(sheet.cell(3, 9), QStringLiteral("某厂"));
    QCOMPARE(sheet.cell(4, 3), QStringLiteral("M-96"));
    QCOMPARE(sheet.cell(4, 9), QStringLiteral("SN001"));
    QCOMPARE(sheet.cell(5, 3), QStringLiteral("ZS-1"));
    // Ambient temperature in column 2 with its unit in column 3, humidity in column 6 and the
    // pressure in kPa in column 10, all without "%" or "kPa" suffixes, unlike the Word record.
    QCOMPARE(sheet.row(6, 10), QStringList({"", "25.00", "℃", "", "", "45", "", "", "", "101.3"}));
    // Each ramp row holds start and end temperature, each followed by the unit and a comma, and
    // the duration in seconds in column 11.
    QCOMPARE(sheet.row(heating, 11), QStringList({"", "", "50.00", "℃,", "", "", "90.00", "℃,", "", "", "20"}));
    QCOMPARE(sheet.row(cooling, 11), QStringList({"", "", "90.00", "℃,", "", "", "50.00", "℃,", "", "", "25"}));
    // The twenty linearity values fill columns 2 to 11 on two consecutive rows, L0 to L9 and then
    // L10 to L19.
    QCOMPARE(sheet.row(readings, 11), QStringList({"", "L0", "L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "L9"}));
    QCOMPARE(sheet.row(readings + 1, 3), QStringList({"", "L10", "L11"}));
    QCOMPARE(sheet.cell(readings + 1, 11), QStringLiteral("L19"));
    QCOMPARE(sheet.cell(names, 3), QStringLiteral("张三"));
    QCOMPARE(sheet.cell(names, 8), QStringLiteral("李四"));
}

void TestDocumentWriters::recordPressure_data()
{
    // The set-up stores whole mbar; both records label the pressure kPa
    // (10 mbar = 1 kPa), the Word record with the unit appended.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("kPa");
    // Converted by dividing by ten and always writing one decimal, so 1100 gives "110.0" and 0
    // gives "0.0".
    QTest::newRow("normal air") << "1013" << "101.3";
    QTest::newRow("highest") << "1100" << "110.0";
    QTest::newRow("mountain lab") << "795" << "79.5";
    QTest::newRow("zero") << "0" << "0.0";
    // An empty stored value stays empty; the Word record then shows only the unit "kPa".
    QTest::newRow("none") << "" << "";
}

void TestDocumentWriters::recordPressure()
{
    QFETCH(QString, stored);
    QFETCH(QString, kPa);
    ExportData data = DocumentFixtures::uniformity({95}, 3);
    addJjfRamps(data);
    data.Project.AmbientPressure = stored;

    RecordingWordBackend::Document document = jjfRecordTemplate();
    WordDocument word(std::make_unique<RecordingWordBackend>(&document));
    QCOMPARE(JjfRecordWriter::writeWord(word, data, options(), QStringLiteral("r.doc")), 0);
    // The pressure is the tenth code of the record, after the customer, date, instrument, maker,
    // model, serial, standard, ambient and humidity fields.
    QCOMPARE(DocumentFixtures::codes(document, 10).value(9), kPa + QStringLiteral("kPa"));

    RecordingExcelBackend::Sheet sheet;
    {
        ExcelDocument excel(std::make_unique<RecordingExcelBackend>(&sheet));
        QCOMPARE(JjfRecordWriter::writeExcel(excel, data, options(), QStringLiteral("r.xls")), 0);
    }
    QCOMPARE(sheet.cell(6, 10), kPa);
}

void TestDocumentWriters::gbtRecordCodes_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("code");
    // Codes 1 to 5 come from the calculation before any office call, 6 from a template that does
    // not open and 7 from a save that fails.
    QTest::newRow("written") << "" << 0;
    QTest::newRow("four ramps") << "ramps" << 1;
    QTest::newRow("a ramp of 0 s") << "zero ramp" << 1;
    QTest::newRow("plateau too short for the volatility") << "short" << 2;
    QTest::newRow("no plateau at 95") << "not 95" << 5;
    QTest::newRow("template") << "template" << 6;
    QTest::newRow("not saved") << "save" << 7;
}

void TestDocumentWriters::gbtRecordCodes()
{
    QFETCH(QString, fault);
    QFETCH(int, code);
    ExportData data = gbtData();
    if (fault == QLatin1String("ramps"))
        data.Ramps.removeLast();
    if (fault == QLatin1String("zero ramp"))
        data.Ramps[4].EndTime = data.Ramps[4].StartTime;
    if (fault == QLatin1String("short"))
        data.Plateaus[0].EndIndex = data.Plateaus[0].StartIndex + 44;
    if (fault == QLatin1String("not 95"))
        data.UniformitySteps[0].Temperature = 94.9;

    // The same, possibly faulty, data goes through both writers, so each fault must give the same
    // code in Word and in Excel.
    for (const bool excel : {false, true}) {
        RecordingWordBackend::Document document = gbtRecordTemplate();
        RecordingExcelBackend::Sheet sheet;
        document.openResult = fault == QLatin1String("template") ? 3 : 0;
        sheet.openResult = document.openResult;
        // Both backends fail to save only for the "save" fault.
        document.saveResult = sheet.saveResult = fault != QLatin1String("save");
        int result = -1;
        {
            WordDocument word(std::make_unique<RecordingWordBackend>(&document));
            ExcelDocument workbook(std::make_unique<RecordingExcelBackend>(&sheet));
            // Both wrappers exist for each run, but only the chosen writer uses one; the other's
            // log must stay empty or just "close".
            result = excel ? GbtRecordWriter::writeExcel(workbook, data, options(), QStringLiteral("g"))
                           : GbtRecordWriter::writeWord(word, data, options(), QStringLiteral("g"));
        }
        QCOMPARE(result, code);
        // A calculation that fails opens no template.
        const QStringList calls = excel ? sheet.calls : document.calls;
        // A calculation failure (codes 1 to 5) leaves the log empty or only closing; success, a
        // template failure or a save failure all leave more calls.
        QCOMPARE(calls.isEmpty() || calls == QStringList{QStringLiteral("close")}, code >= 1 && code <= 5);
    }
}

void TestDocumentWriters::gbtRecordFigures()
{
    // The figures worked out beside gbtData; in ℃, the template's unit, under
    // either display unit (in ℉ they would read ±0.27, 0.42 and 1.44).
    const QStringList figures = gbtFigures();
    for (const QString &unit : {Celsius, Fahrenheit}) {
        RecordingWordBackend::Document document = gbtRecordTemplate();
        RecordingExcelBackend::Sheet sheet;
        {
            WordDocument word(std::make_unique<RecordingWordBackend>(&document));
            // Word is written as PDF and Excel as a workbook, so the ending of each path is
            // checked in one pass.
            QCOMPARE(GbtRecordWriter::writeWord(word, gbtData(), options(unit, true), QStringLiteral("g.pdf")), 0);
            ExcelDocument excel(std::make_unique<RecordingExcelBackend>(&sheet));
            QCOMPARE(GbtRecordWriter::writeExcel(excel, gbtData(), options(unit), QStringLiteral("g.xls")), 0);
        }
        QCOMPARE(document.calls.first(), QStringLiteral("open /opt/lumivert/原始记录 GBT.dot"));
        QCOMPARE(DocumentFixtures::codes(document, 8), figures);
        // With pdf set, the document is exported and not saved under the PDF name.
        QVERIFY(document.calls.contains(QStringLiteral("exportPdf g.pdf")));
        QVERIFY(!document.calls.contains(QStringLiteral("saveAs g.pdf")));

        QCOMPARE(sheet.calls.first(), QStringLiteral("open /opt/lumivert/原始记录 GBT.xlt"));
        // The first two figures go to row 2, columns 2 and 4; the remaining six go down column 4
        // from row 4.
        QCOMPARE(sheet.cell(2, 2), figures.at(0));
        QCOMPARE(sheet.cell(2, 4), figures.at(1));
        for (int i = 0; i < 6; ++i)
            QCOMPARE(sheet.cell(4 + i, 4), figures.at(2 + i));
        // Exactly eight cell calls, so the writer writes only the eight figures into the sheet.
        QCOMPARE(count(sheet.calls, QStringLiteral("cell")), 8);
    }
}

// Runs the test object without a GUI application, since the recording backends need no office or
// window.
QTEST_GUILESS_MAIN(TestDocumentWriters)
#include "tst_documentwriters.moc"
