// The office layer against a real LibreOffice: documents made from small
// templates, filled, saved as .doc, .xls and PDF, and read back through an
// office of the reader's own. Also what happens when the office fails or hangs.
#include "export/office/ExcelDocument.h"
#include "export/office/LibreOfficeExcelBackend.h"
#include "export/office/LibreOfficeWordBackend.h"
#include "export/office/WordDocument.h"
#include "tests/export/OfficeReader.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cerrno>
#include <signal.h>
#include <unistd.h>

namespace {
// Flat ODF text template. Bookmarks code_1 and code_2 end the two leading paragraphs. In the Means
// table, Form2 is in the first data row and Form1 in the second. Form3 starts the single row of
// the Labels table, and Form5 ends the last paragraph. wordRoundTrip navigates by these exact
// positions, so moving a bookmark changes which cells its expected tables name.
const char *const WordTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
<text:p>单位<text:bookmark text:name="code_1"/></text:p>
<text:p>日期<text:bookmark text:name="code_2"/></text:p>
<table:table table:name="Means"><table:table-column table:number-columns-repeated="3"/>
<table:table-row><table:table-cell><text:p>设定</text:p></table:table-cell><table:table-cell><text:p>平均</text:p></table:table-cell><table:table-cell><text:p>偏差</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p><text:bookmark text:name="Form2"/></text:p></table:table-cell><table:table-cell><text:p/></table:table-cell><table:table-cell><text:p/></table:table-cell></table:table-row>
<table:table-row><table:table-cell><text:p><text:bookmark text:name="Form1"/></text:p></table:table-cell><table:table-cell><text:p/></table:table-cell><table:table-cell><text:p/></table:table-cell></table:table-row>
</table:table>
<text:p>探头</text:p>
<table:table table:name="Labels"><table:table-column table:number-columns-repeated="3"/>
<table:table-row><table:table-cell><text:p><text:bookmark text:name="Form3"/></text:p></table:table-cell><table:table-cell><text:p/></table:table-cell><table:table-cell><text:p/></table:table-cell></table:table-row>
</table:table>
<text:p>温度单位：<text:bookmark text:name="Form5"/></text:p>
</office:text></office:body></office:document>
)";

// Flat ODF spreadsheet template: one sheet, five columns, four rows. Row 1 holds a title, row 2 is
// empty, row 3 a header and row 4 a marker text. excelRoundTrip expects that marker to end up in
// row 5 after a row is inserted at 4.
const char *const ExcelTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="结果">
<table:table-column table:number-columns-repeated="5"/>
<table:table-row><table:table-cell office:value-type="string"><text:p>标题</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell/></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>表头</text:p></table:table-cell></table:table-row>
<table:table-row><table:table-cell office:value-type="string"><text:p>模板第4行</text:p></table:table-cell></table:table-row>
</table:table></office:spreadsheet></office:body></office:document>
)";

// Fails if the file cannot be opened for writing or if nothing was written, so an empty text also
// counts as failure.
bool writeFile(const QString &path, const char *text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) > 0;
}

// Signal 0 only probes for existence. ESRCH means no such process, while EPERM (alive but not
// ours) gives false. A pid of 0 or below is refused because kill() would then address a process
// group.
bool processGone(qint64 pid)
{
    return pid > 0 && ::kill(pid_t(pid), 0) == -1 && errno == ESRCH;
}

// Every thread of the process has stopped, as /proc tells it.
bool processStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may itself hold ")" or blanks, so the last ")" is used, and
    // the state letter comes two characters after it. Example: "123 (soffice.bin) T ..." has ")"
    // at 16, so the state is read at 18 and is 'T'. Without any ")" the index is 1, which the
    // check rejects.
    const int state = line.lastIndexOf(')') + 2;
    return state > 1 && state < line.size() && line.at(state) == 'T';
}

// The pipe sockets that the process has bound, as /proc tells it: its open
// sockets matched by inode against the named ones of the system.
QStringList pipeSockets(qint64 pid)
{
    // The first pass collects the inode of each open socket from the /proc fd links; the second
    // keeps the Unix socket paths in the system table whose inode is among them.
    QSet<QByteArray> inodes;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    const QStringList entries = QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        char target[64];
        // readlink() writes no terminating NUL, so only `size` bytes are used. An error (-1) gives
        // an empty link, and a link cut short at 64 bytes lacks its closing "]" and is skipped.
        const ssize_t size = ::readlink(QFile::encodeName(fds + QLatin1Char('/') + entry).constData(), target,
                                        sizeof target);
        const QByteArray link(target, size > 0 ? int(size) : 0);
        if (link.startsWith("socket:[") && link.endsWith(']'))
            inodes.insert(link.mid(8, link.size() - 9));
    }
    QFile table(QStringLiteral("/proc/net/unix"));
    if (!table.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    // Each /proc/net/unix row is a slot field, five more fields, the inode and the path. Only
    // bound filesystem paths whose last component starts with OSL_PIPE_ match. Abstract sockets,
    // whose names start with "@", never match.
    static const QRegularExpression row(QStringLiteral("^\\S+: (?:\\S+ ){5}(\\d+) (/.*/OSL_PIPE_[^/]+)$"));
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QRegularExpressionMatch match = row.match(QString::fromLocal8Bit(line));
        // The same path can appear on several rows, so each path is added only once.
        if (match.hasMatch() && inodes.contains(match.captured(1).toLatin1()) && !paths.contains(match.captured(2)))
            paths << match.captured(2);
    }
    // Sorted so that two snapshots of the same sockets compare equal as lists.
    paths.sort();
    return paths;
}

// Keeps the paths that are still on disk. The tests compare the result with an empty list to show
// that a process's socket files were removed.
QStringList existing(const QStringList &paths)
{
    QStringList result;
    for (const QString &path : paths) {
        if (QFileInfo(path).exists())
            result << path;
    }
    return result;
}

// Ended, or ended and not yet reaped by a parent that does not reap (a
// container's first process may not).
bool processEnded(qint64 pid)
{
    // If stat cannot be read, the process may be fully reaped, so existence is checked with a
    // signal probe instead. The state letter is found as in processStopped, and 'Z' (zombie) or
    // 'X' (dead) both count as ended.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return processGone(pid);
    const QByteArray line = stat.readAll();
    const int state = line.lastIndexOf(')') + 2;
    return state > 1 && state < line.size() && (line.at(state) == 'Z' || line.at(state) == 'X');
}

// The folder of the office's profile, from its command line.
QString officeFolder(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray option("-env:UserInstallation=");
    // The command line is a sequence of NUL-separated arguments. The option's value is a file URL
    // to the profile. absolutePath() returns the folder that holds the profile, not the profile
    // itself. Processes without the option yield an empty string.
    for (const QByteArray &argument : cmdline.readAll().split('\0')) {
        if (argument.startsWith(option))
            return QFileInfo(QUrl(QString::fromUtf8(argument.mid(option.size()))).toLocalFile()).absolutePath();
    }
    return QString();
}

// The running offices (and any process they forked) on a profile in the folder.
QList<qint64> officesIn(const QString &folder)
{
    // Scans every numeric /proc entry. A forked child keeps its parent's command line, so it
    // matches the same folder; zombies are left out.
    QList<qint64> pids;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number && officeFolder(pid) == folder && !processEnded(pid))
            pids << pid;
    }
    return pids;
}

// A program in the middle of an export (tests/support/OfficeHolder.cpp).
struct Holder
{
    // The helper program, started in start() and then read from and written to by the test.
    QProcess process;
    // 0 until answered() has decided; then -1 if the helper gave no usable answer, or the pid of
    // its office.
    qint64 office = 0;
    // The folder and the sockets are recorded when the answer arrives, while the office is alive,
    // so they can be checked after it is gone.
    QString folder;
    QStringList sockets;

    void start(const QString &templatePath, const QString &target, const QString &temp)
    {
        // TMPDIR and the working directory both point at the row's own temporary folder. The
        // helper's office then puts its profile there, where the test can look for leftovers.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(temp);
        // The helper's error output goes straight to the test log. Its standard output stays
        // readable for the answer line.
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QStringLiteral(LUMIVERT_OFFICEHOLDER), {templatePath, target});
    }
    // Once it said whether its office opened the document (office > 0) or not.
    bool answered()
    {
        // Polled by QTRY_VERIFY. It returns false only while the helper still runs without a full
        // line. A helper that exited without a line counts as answered, with -1.
        if (office != 0)
            return true;
        if (!process.canReadLine()) {
            if (process.state() != QProcess::NotRunning)
                return false;
            office = -1;
            return true;
        }
        const QByteArray line = process.readLine().trimmed();
        // Example: "office 4242" gives mid(7) = "4242" and office 4242. Any other line gives -1.
        office = line.startsWith("office ") ? line.mid(7).toLongLong() : -1;
        if (office > 0) {
            folder = officeFolder(office);
            sockets = pipeSockets(office);
        }
        return true;
    }
};

// The office's two pipes: the one the program connects to and the one that
// guards its profile.
bool bothPipes(const QStringList &sockets, qint64 owner = QCoreApplication::applicationPid())
{
    // Requires exactly two pipe sockets: one containing "_SingleOfficeIPC_" and one containing
    // "_lumivert_<owner>_". The owner defaults to the test process, while Holder callers pass the
    // helper's pid. Example: owner 4242 looks for "_lumivert_4242_". Both matches are substring
    // matches.
    const QString ours = QStringLiteral("_lumivert_%1_").arg(owner);
    return sockets.size() == 2 && sockets.filter(QLatin1String("_SingleOfficeIPC_")).size() == 1
           && sockets.filter(ours).size() == 1;
}
} // namespace

// QtTest runs the slots in declaration order, and initTestCase runs first, writing the templates
// that every later slot opens. m_dir and everything written into it are removed when the object is
// destroyed.
class TestLibreOffice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wordRoundTrip();
    void excelRoundTrip();
    void missingTemplatesAndUnwritableTargets();
    void hungOfficeEndsTheDocument();
    void crashedOfficeUnderALinkedTemporaryFolder();
    void officeEndsWithItsProgram_data();
    void officeEndsWithItsProgram();

private:
    QTemporaryDir m_dir;
    QString m_wordTemplate;
    QString m_excelTemplate;
};

void TestLibreOffice::initTestCase()
{
    // A failed temporary folder or template write aborts the whole run, since every other test
    // depends on them.
    QVERIFY(m_dir.isValid());
    // Chinese and a blank in the names, as in the program's own templates.
    m_wordTemplate = m_dir.filePath(QStringLiteral("原始 记录.fodt"));
    m_excelTemplate = m_dir.filePath(QStringLiteral("原始 记录.fods"));
    QVERIFY(writeFile(m_wordTemplate, WordTemplate));
    QVERIFY(writeFile(m_excelTemplate, ExcelTemplate));
}

// The first block keeps a raw pointer to the backend before handing it over, so the office pid can
// be read while the document owns it. The second block uses the default backend to export a PDF.
// Both files are then read back through OfficeReader.
void TestLibreOffice::wordRoundTrip()
{
    const QString docPath = m_dir.filePath(QStringLiteral("记录 1.doc"));
    const QString pdfPath = m_dir.filePath(QStringLiteral("记录 1.pdf"));
    qint64 pid = 0;
    {
        auto backend = std::make_unique<LibreOfficeWordBackend>();
        LibreOfficeWordBackend *office = backend.get();
        WordDocument word(std::move(backend));
        QCOMPARE(word.Open(m_wordTemplate), 0);
        pid = office->processId();
        QVERIFY(pid > 0);

        // One row more, then the rows from the last to the first.
        word.GotoBookmark(QStringLiteral("Form1"));
        // One inserted row at Form1 gives the Means table three data rows. The loop then fills
        // them bottom-up from Form2. For i = 2 it moves down two rows and types 95, 94.87 and
        // 0.13, and for i = 0 it types 55, 54.87 and 0.13 in the first data row.
        word.InsertRows(1);
        for (int i = 2; i >= 0; --i) {
            word.GotoBookmark(QStringLiteral("Form2"));
            word.MoveDown(i);
            word.TypeText(QString::number(55 + 20 * i));
            word.MoveRight(1);
            word.TypeText(QStringLiteral("%1.87").arg(54 + 20 * i));
            word.MoveRight(1);
            word.TypeText(QStringLiteral("0.13"));
        }
        word.GotoBookmark(QStringLiteral("Form3"));
        word.TypeTextWithSubscript(QStringLiteral("A"), QStringLiteral("1"));
        word.MoveRight(1);
        word.TypeTextWithSubscript(QStringLiteral("B"), QStringLiteral("12"));
        word.GotoBookmark(QStringLiteral("Form5"));
        // Typing the same text twice toggles the subscript on, then off. The paragraph reads back
        // as "温度单位：_{℃}℃", where OfficeReader marks subscript as _{...}.
        word.ToggleSubscriptTypeText(QStringLiteral("℃"));
        word.ToggleSubscriptTypeText(QStringLiteral("℃"));
        // Neither the missing bookmark nor the third value (there is no code_3) may stop the save
        // below.
        word.GotoBookmark(QStringLiteral("missing"));
        word.FillBookmarks(QStringLiteral("code_"), {QStringLiteral("计量院"), QStringLiteral("2024-05-06"),
                                                     QStringLiteral("no such bookmark")});
        QVERIFY(word.SaveAs(docPath));
        // After a successful SaveAs the backend reports no office process. The process itself may
        // take a moment to exit, hence the QTRY_VERIFY after the block.
        QCOMPARE(office->processId(), 0);
    }
    QTRY_VERIFY(processGone(pid));

    {
        WordDocument word;
        QCOMPARE(word.Open(m_wordTemplate), 0);
        word.FillBookmarks(QStringLiteral("code_"), {QStringLiteral("PDF单位")});
        word.GotoBookmark(QStringLiteral("Form2"));
        word.TypeText(QStringLiteral("95.00"));
        QCOMPARE(word.ExportPdf(pdfPath), 0);
        word.Close();
    }

    OfficeReader reader;
    OfficeReader::Document document;
    QVERIFY2(reader.readDocument(docPath, document), qPrintable(reader.error()));
    QCOMPARE(document.tables.size(), 2);
    QCOMPARE(document.tables.at(0), QList<QStringList>({
                                        {QStringLiteral("设定"), QStringLiteral("平均"), QStringLiteral("偏差")},
                                        {QStringLiteral("55"), QStringLiteral("54.87"), QStringLiteral("0.13")},
                                        {QStringLiteral("75"), QStringLiteral("74.87"), QStringLiteral("0.13")},
                                        {QStringLiteral("95"), QStringLiteral("94.87"), QStringLiteral("0.13")},
                                    }));
    QCOMPARE(document.tables.at(1), QList<QStringList>({{QStringLiteral("A_{1}"), QStringLiteral("B_{12}")}}));
    QVERIFY2(document.paragraphs.contains(QStringLiteral("单位计量院")), qPrintable(document.paragraphs.join('|')));
    QVERIFY(document.paragraphs.contains(QStringLiteral("日期2024-05-06")));
    QVERIFY(document.paragraphs.contains(QStringLiteral("温度单位：_{℃}℃")));

    // The PDF must appear at exactly the given path, with no extra ".doc.pdf" file next to the
    // earlier .doc.
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("记录 1.doc.pdf"))));
    // All whitespace is removed before matching, so line breaks or spacing in the extracted text
    // cannot split the expected strings.
    const QString text = OfficeReader::pdfText(pdfPath).remove(QRegularExpression(QStringLiteral("\\s")));
    QVERIFY2(text.contains(QStringLiteral("单位PDF单位")) && text.contains(QStringLiteral("95.00")), qPrintable(text));
    const QString image = OfficeReader::renderFirstPage(pdfPath);
    QVERIFY(!image.isEmpty());
    QFile png(image);
    QVERIFY(png.open(QIODevice::ReadOnly));
    // Checks the 8-byte PNG signature and a size above 1000 bytes, so a bare header does not pass.
    QVERIFY(png.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8) && png.size() > 1000);
}

// Rows and columns are 1-based, as the reads in workbook.cell(sheet, row, column) show.
// InsertRow(4, 1) pushes template row 4 down to row 5. MergeCells(4, 4, 2) joins two cells
// starting at column 4, which reads back as D4:E4.
void TestLibreOffice::excelRoundTrip()
{
    const QString path = m_dir.filePath(QStringLiteral("证书 1.xls"));
    qint64 pid = 0;
    {
        auto backend = std::make_unique<LibreOfficeExcelBackend>();
        LibreOfficeExcelBackend *office = backend.get();
        ExcelDocument excel(std::move(backend));
        QCOMPARE(excel.Open(m_excelTemplate), 0);
        pid = office->processId();
        excel.InsertRow(4, 1);
        excel.MergeCells(4, 4, 2);
        excel.SetCellValue(4, 1, QStringLiteral("95.00"));
        excel.SetCellValue(4, 4, QStringLiteral("0.35"));
        excel.SetCellWithSymbol(3, 2, QStringLiteral("℃"));
        excel.SetCellWithSubscript(3, 3, QStringLiteral("△T"), QStringLiteral("d"), QStringLiteral("℃"));
        // Writes row 9, well below the template's last row, and passes no unit. The cell then
        // reads back as "B_{5}" with nothing after it.
        excel.SetCellWithSubscript(9, 2, QStringLiteral("B"), QStringLiteral("5"), QString());
        QVERIFY(excel.SaveAs(path));
    }
    QTRY_VERIFY(processGone(pid));

    OfficeReader reader;
    OfficeReader::Workbook workbook;
    QVERIFY2(reader.readWorkbook(path, workbook), qPrintable(reader.error()));
    QCOMPARE(workbook.sheetNames, QStringList{QStringLiteral("结果")});
    QCOMPARE(workbook.cell(0, 1, 1), QStringLiteral("标题"));
    QCOMPARE(workbook.cell(0, 3, 1), QStringLiteral("表头"));
    QCOMPARE(workbook.cell(0, 3, 2), QStringLiteral("`T_{c}℃"));
    QCOMPARE(workbook.cell(0, 3, 3), QStringLiteral("△T_{d}℃"));
    // The new row sits above the template's row 4, which moved down.
    QCOMPARE(workbook.cell(0, 4, 1), QStringLiteral("95.00"));
    QCOMPARE(workbook.cell(0, 4, 4), QStringLiteral("0.35"));
    QCOMPARE(workbook.cell(0, 5, 1), QStringLiteral("模板第4行"));
    QCOMPARE(workbook.cell(0, 9, 2), QStringLiteral("B_{5}"));
    QCOMPARE(workbook.merges.value(0), QStringList{QStringLiteral("D4:E4")});
}

// Four warnings are expected: two failed loads (the Word and Excel opens of a missing template)
// and two failed stores (the PDF export and the .doc save under a file path). The Word and Excel
// classes return different codes for the missing template, and both are checked as they stand.
void TestLibreOffice::missingTemplatesAndUnwritableTargets()
{
    const QString missing = m_dir.filePath(QStringLiteral("无此模板.dot"));
    // The office makes missing folders itself; below a file it cannot.
    const QString nowhere = m_wordTemplate + QStringLiteral("/out");
    const QRegularExpression refusedLoad(QStringLiteral("^office: call failed: load "));
    const QRegularExpression refusedStore(QStringLiteral("^office: call failed: store "));
    QTest::ignoreMessage(QtWarningMsg, refusedLoad);
    QTest::ignoreMessage(QtWarningMsg, refusedLoad);
    QTest::ignoreMessage(QtWarningMsg, refusedStore);
    QTest::ignoreMessage(QtWarningMsg, refusedStore);
    {
        WordDocument word;
        QCOMPARE(word.Open(missing), 3);
    }
    {
        ExcelDocument excel;
        QCOMPARE(excel.Open(missing), 2);
    }
    {
        WordDocument word;
        QCOMPARE(word.Open(m_wordTemplate), 0);
        QVERIFY(word.ExportPdf(nowhere + QStringLiteral(".pdf")) != 0);
        QVERIFY(!word.SaveAs(nowhere + QStringLiteral(".doc")));
    }
}

void TestLibreOffice::hungOfficeEndsTheDocument()
{
    // The office runs with the program's own limits: a shorter call limit
    // fails the calls of the open itself on a busy machine. The one hung call
    // waits its limit out. Neither the killed office nor the next one, which
    // quits, leaves its pipe sockets behind.
    qint64 pid = 0;
    QStringList sockets;
    {
        auto backend = std::make_unique<LibreOfficeWordBackend>();
        LibreOfficeWordBackend *office = backend.get();
        WordDocument word(std::move(backend));
        QCOMPARE(word.Open(m_wordTemplate), 0);
        pid = office->processId();
        sockets = pipeSockets(pid);
        QVERIFY2(bothPipes(sockets), qPrintable(sockets.join(QLatin1Char(' '))));
        // SIGSTOP freezes the office without ending it, so each later call gets no answer until
        // its time limit runs out.
        QCOMPARE(::kill(pid_t(pid), SIGSTOP), 0);
        // On a busy machine the stop takes effect when the office is next
        // scheduled: the calls below go to a stopped office.
        QTRY_VERIFY_WITH_TIMEOUT(processStopped(pid), 60000);
        // Exactly one such warning must appear, naming either the bookmark call or the typing
        // call, whichever one waited out the limit.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^office: no answer in time, ended: (bookmark|type)$")));

        // One call waits out its limit and ends the office; the rest fail, and
        // the document reports that it was not saved.
        word.GotoBookmark(QStringLiteral("Form2"));
        word.TypeText(QStringLiteral("never"));
        QVERIFY(!word.SaveAs(m_dir.filePath(QStringLiteral("hung.doc"))));
    }
    // The stopped office is ended by the backend rather than by the test, so the wait allows up to
    // 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 60000);
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("hung.doc"))));
    // Both socket files recorded before the hang must be gone once the office is.
    QCOMPARE(existing(sockets), QStringList());

    // The next document gets an office of its own and is written.
    const QString next = m_dir.filePath(QStringLiteral("after hung.doc"));
    {
        auto backend = std::make_unique<LibreOfficeWordBackend>();
        LibreOfficeWordBackend *office = backend.get();
        WordDocument word(std::move(backend));
        // A fresh backend has to start a new office here. The pipe check confirms it has its own
        // two pipes again.
        QCOMPARE(word.Open(m_wordTemplate), 0);
        pid = office->processId();
        sockets = pipeSockets(pid);
        QVERIFY2(bothPipes(sockets), qPrintable(sockets.join(QLatin1Char(' '))));
        word.FillBookmarks(QStringLiteral("code_"), {QStringLiteral("某某医院")});
        QVERIFY(word.SaveAs(next));
    }
    QCOMPARE(existing(sockets), QStringList());
    OfficeReader reader;
    OfficeReader::Document read;
    QVERIFY2(reader.readDocument(next, read), qPrintable(reader.error()));
    QVERIFY(read.paragraphs.contains(QStringLiteral("单位某某医院")));
}

void TestLibreOffice::crashedOfficeUnderALinkedTemporaryFolder()
{
    // The office names the pipe that guards its profile after the profile's
    // real path, which a link, a blank or a ";" in the temporary folder makes
    // differ from the one the office was given. An office that dies leaves
    // none of its sockets either.
    const QString real = m_dir.filePath(QStringLiteral("temp; real"));
    const QString link = m_dir.filePath(QStringLiteral("temp; link"));
    QVERIFY(QDir().mkpath(real));
    QVERIFY(QFile::link(real, link));
    const bool hadTemp = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The scope guard restores TMPDIR, or unsets it, even when a check below fails and returns
    // early, so later slots start offices with the original environment.
    const auto restoreTemp = qScopeGuard([&] {
        if (hadTemp)
            qputenv("TMPDIR", oldTemp);
        else
            qunsetenv("TMPDIR");
    });
    // Set before the backend is created, so the office's profile is placed under the linked
    // folder.
    qputenv("TMPDIR", QFile::encodeName(link));

    qint64 pid = 0;
    QStringList sockets;
    {
        auto backend = std::make_unique<LibreOfficeWordBackend>();
        LibreOfficeWordBackend *office = backend.get();
        WordDocument word(std::move(backend));
        QCOMPARE(word.Open(m_wordTemplate), 0);
        pid = office->processId();
        sockets = pipeSockets(pid);
        QVERIFY2(bothPipes(sockets), qPrintable(sockets.join(QLatin1Char(' '))));
        // SIGKILL gives the office no chance to clean up, so any socket files left behind must be
        // removed by something other than the office.
        QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(processGone(pid), 60000);
        // Registered before the closing brace, because the document's destructor tries to close
        // the dead office and logs this failure.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^office: call failed: close ")));
    }
    QCOMPARE(existing(sockets), QStringList());
}

void TestLibreOffice::officeEndsWithItsProgram_data()
{
    // "killed" sends SIGKILL to the helper from outside; "crashed" asks the helper itself to crash
    // through its input. Both rows then expect a crash exit.
    QTest::addColumn<bool>("crash");
    QTest::newRow("killed") << false;
    QTest::newRow("crashed") << true;
}

void TestLibreOffice::officeEndsWithItsProgram()
{
    // A program killed or crashing in the middle of an export takes its office
    // with it. What it could not clear goes when the next program starts an
    // office; what a running program holds stays.
    QFETCH(bool, crash);
    // Each row gets its own temporary folder and targets, named after its data tag, so the two
    // rows never share profiles or output files.
    const QString temp = m_dir.filePath(QStringLiteral("tmp %1").arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY(QDir().mkpath(temp));
    const QString target = m_dir.filePath(QStringLiteral("held %1").arg(QLatin1String(QTest::currentDataTag())));
    Holder dying;
    Holder running;
    Holder next;
    // Kills and reaps every helper when the slot ends, failed checks included. waitForFinished(-1)
    // waits without a time limit.
    const auto endAll = qScopeGuard([&] {
        for (Holder *holder : {&dying, &running, &next}) {
            holder->process.kill();
            holder->process.waitForFinished(-1);
        }
    });
    dying.start(m_wordTemplate, target + QStringLiteral(" 1.doc"), temp);
    running.start(m_wordTemplate, target + QStringLiteral(" 2.doc"), temp);
    // Starting two offices can be slow, so the answers get up to ten minutes.
    QTRY_VERIFY_WITH_TIMEOUT(dying.answered() && running.answered(), 600000);
    QVERIFY(dying.office > 0 && running.office > 0);
    QVERIFY2(QFileInfo(dying.folder).isDir() && QFileInfo(running.folder).isDir(),
             qPrintable(dying.folder + QLatin1Char(' ') + running.folder));
    QVERIFY(dying.folder != running.folder);
    QVERIFY2(bothPipes(dying.sockets, dying.process.processId()), qPrintable(dying.sockets.join(QLatin1Char(' '))));
    // Only the dying helper's office may run on its profile folder before the helper ends.
    QCOMPARE(officesIn(dying.folder), QList<qint64>{dying.office});

    // write() returns the number of bytes queued; "crash\n" is 6.
    if (crash)
        QVERIFY(dying.process.write("crash\n") == 6);
    else
        QCOMPARE(::kill(pid_t(dying.process.processId()), SIGKILL), 0);
    QVERIFY(dying.process.waitForFinished(-1));
    QCOMPARE(dying.process.exitStatus(), QProcess::CrashExit);
    QTRY_VERIFY_WITH_TIMEOUT(processEnded(dying.office), 60000);
    // The office ends with its helper, and so does any process it forked on that profile.
    QCOMPARE(officesIn(dying.folder), QList<qint64>());

    next.start(m_wordTemplate, target + QStringLiteral(" 3.doc"), temp);
    QTRY_VERIFY_WITH_TIMEOUT(next.answered(), 600000);
    QVERIFY(next.office > 0);
    // Starting the next office has removed the dead helper's profile folder and its socket files.
    // The running helper's folder and office are still there.
    QVERIFY(!QFileInfo::exists(dying.folder));
    QCOMPARE(existing(dying.sockets), QStringList());
    QVERIFY(QFileInfo(running.folder).isDir());
    QVERIFY(!processEnded(running.office));

    // Programs that finish their export leave nothing.
    for (Holder *holder : {&running, &next}) {
        // After its input is closed, each helper is expected to finish its export and exit with
        // code 0. Its office, profile folder and socket files must then all be gone.
        holder->process.closeWriteChannel();
        QVERIFY(holder->process.waitForFinished(-1));
        QCOMPARE(holder->process.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(processEnded(holder->office), 60000);
        QVERIFY(!QFileInfo::exists(holder->folder));
        QCOMPARE(existing(holder->sockets), QStringList());
    }
    // Only the two helpers that finished wrote their documents. The crashed helper's target is not
    // checked.
    QVERIFY(QFileInfo::exists(target + QStringLiteral(" 2.doc")) && QFileInfo::exists(target + QStringLiteral(" 3.doc")));
}

QTEST_GUILESS_MAIN(TestLibreOffice)
#include "tst_libreoffice.moc"
