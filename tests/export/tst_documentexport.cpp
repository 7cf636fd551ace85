// The export of the data-export page: formats and save dialogs, the refusals,
// the result message and audit entry of every writer code, and real exports
// of each document in each format through LibreOffice, read back.
#include "data/AuditCode.h"
#include "data/CalibrationBasis.h"
#include "data/Tool.h"
#include "export/documents/DocumentExport.h"
#include "export/office/OfficeLimits.h"
#include "export/office/OfficeProfileSeed.h"
#include "tests/export/DocumentFixtures.h"
#include "tests/export/OfficeReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"
#include "tests/support/WaitForSignals.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

#include <atomic>
#include <thread>

#include <csignal>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace DocumentFixtures;

namespace {
// Basis text that configure() passes on to select the GB/T record writer; an empty basis or
// CalibrationBasis::jjf() gives the JJF documents instead.
const QString Gbt = QString::fromUtf8(CalibrationBasis::GBT42753);

// One audit log entry as auditRows() returns it: its type text and its details, without operator
// or time.
struct AuditRow
{
    QString type;
    QString details;
};

// Returns the audit entries written under the user "tester", oldest first. Tests take a count
// before an action and compare it afterwards, so entries by any other operator never count.
QList<AuditRow> auditRows()
{
    QList<AuditRow> rows;
    // Runs on the default database connection; the order by Time makes rows.last() the newest
    // entry.
    QSqlQuery query(QStringLiteral("select Operator, Type, Details from AuditLog order by Time"));
    while (query.next()) {
        // The operator is filtered here and not in the SQL; "tester" is the name configure() gives
        // the current user.
        if (query.value(0).toString() == QLatin1String("tester"))
            rows.append({query.value(1).toString(), query.value(2).toString()});
    }
    return rows;
}

// Answers the save dialog with a file (or cancels it with an empty one) and
// records the filters it offered; leaves the busy dialog alone.
class SaveDialogAnswer
{
public:
    // Installs a handler on the answerer that acts only on QFileDialog instances. Returning false
    // for every other dialog leaves it to the answerer, so the busy dialog shown during an export
    // stays open.
    explicit SaveDialogAnswer(ModalAnswerer &answerer)
    {
        answerer.setDialogHandler([this](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files)
                return false;
            // One entry per save dialog, with its filters joined by ';'. Three exports in a row
            // therefore give three entries, as saveDialogFilters expects.
            filters << files->nameFilters().join(QLatin1Char(';'));
            // An empty file cancels the dialog, so the export stops before anything is written;
            // saveDialogFilters relies on this default.
            if (file.isEmpty()) {
                files->reject();
            } else {
                // selectFile() leaves a focused name field alone: type the name.
                files->setDirectory(QFileInfo(file).absolutePath());
                if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    name->setText(QFileInfo(file).fileName());
                // Accepting with the typed name lets the exporter add or replace the suffix
                // itself; the savedNameGetsTheSuffix rows check that.
                dialog->accept();
            }
            return true;
        });
    }
    // Full path to answer with; empty means cancel.
    QString file;
    // Filter text of each save dialog shown, in the order the dialogs appeared.
    QStringList filters;
};

// Stops this program's office (its child soffice.bin) the moment a file in
// the folder is opened: an office that stops answering while it loads a
// template from there, or, with the office's own program folder, while it
// starts, long before it answers on its pipe. Only an office started with
// the option (an argument that begins with it) is stopped.
class OfficeStopper
{
public:
    // Opens an inotify instance and an eventfd. Watching starts only if both exist and the folder
    // watch for IN_OPEN is added. The worker thread exists only in that case, so the destructor
    // joins only a thread that was really started.
    explicit OfficeStopper(const QString &folder, const QByteArray &option = QByteArray())
        : m_option(option)
        , m_notify(::inotify_init1(IN_CLOEXEC))
        , m_end(::eventfd(0, EFD_CLOEXEC))
    {
        // IN_OPEN on a directory reports each open of a file inside it; that open is the moment
        // the office is caught.
        m_watching = m_notify >= 0 && m_end >= 0
                     && ::inotify_add_watch(m_notify, QFile::encodeName(folder).constData(), IN_OPEN) >= 0;
        if (m_watching)
            m_thread = std::thread([this] { run(); });
    }
    // Wakes run() through the eventfd, joins the thread, then closes both descriptors. The thread
    // must be gone before the descriptors it polls are closed.
    ~OfficeStopper()
    {
        if (m_thread.joinable()) {
            // An eventfd takes exactly 8-byte writes; the value 1 makes it readable, which is
            // run()'s signal to leave its loop.
            const uint64_t one = 1;
            (void)!::write(m_end, &one, sizeof one);
            m_thread.join();
        }
        ::close(m_notify);
        ::close(m_end);
    }
    // Tests check this before the export, so a missing watch fails at once instead of as a silent
    // hang.
    bool watching() const { return m_watching; }
    // Pid of the office that was sent SIGSTOP, or 0 if none was stopped; tests assert it is
    // positive to show the hang really happened.
    qint64 stopped() const { return m_stopped; }

private:
    // Reads the process's NUL-separated argument list and reports whether any argument starts with
    // option. With the default empty option every readable process matches, because startsWith of
    // an empty array is true.
    static bool hasOption(const QString &pid, const QByteArray &option)
    {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!cmdline.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray &argument : cmdline.readAll().split('\0')) {
            if (argument.startsWith(option))
                return true;
        }
        return false;
    }
    // Scans /proc for a soffice.bin whose parent is this test process and whose arguments carry
    // m_option. Returns the first such pid, or 0 if there is none. Entries that are not processes
    // fail to open their stat file or do not match.
    qint64 office() const
    {
        const qint64 self = QCoreApplication::applicationPid();
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &entry : entries) {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            // pid (comm) state ppid ...
            const QByteArray line = stat.readAll();
            // The command name sits in parentheses and may itself contain spaces or ')', so the
            // fields are taken after the last ')'. For "812 (soffice.bin) S 640 …", mid(close + 2)
            // gives "S 640 …": field 0 is the state and field 1 the parent pid 640.
            const int close = line.lastIndexOf(')');
            const QList<QByteArray> fields = line.mid(close + 2).split(' ');
            // Only direct children of this process count, so an office run by anything else on the
            // machine is never stopped.
            if (line.contains("(soffice.bin)") && fields.size() > 1 && fields.at(1).toLongLong() == self
                && hasOption(entry, m_option))
                return entry.toLongLong();
        }
        return 0;
    }
    // Blocks in poll with no timeout until the eventfd becomes readable, which happens only in the
    // destructor, or until poll fails. SIGSTOP leaves the office alive but silent. The export
    // under test therefore cannot get an answer and has to end the office at its own time limit.
    void run()
    {
        // Slot 0 carries file-open events and slot 1 the end request; revents is refilled by each
        // poll call.
        pollfd fds[2] = {{m_notify, POLLIN, 0}, {m_end, POLLIN, 0}};
        while (::poll(fds, 2, -1) >= 0 && !(fds[1].revents & POLLIN)) {
            char events[4096];
            // The read comes before the m_stopped test, so queued events are drained even after
            // the stop and poll does not return at once forever. Only the first office found is
            // stopped.
            if (!(fds[0].revents & POLLIN) || ::read(m_notify, events, sizeof events) <= 0 || m_stopped)
                continue;
            const qint64 pid = office();
            // m_stopped is atomic because this worker thread writes it while the test thread reads
            // it through stopped().
            if (pid > 0 && ::kill(pid_t(pid), SIGSTOP) == 0)
                m_stopped = pid;
        }
    }

    // Argument prefix an office must carry to be stopped; empty accepts any.
    QByteArray m_option;
    // inotify descriptor, or -1 when it could not be created.
    int m_notify;
    // eventfd used only to end run().
    int m_end;
    // True only when the watch on the folder was added.
    bool m_watching = false;
    // Pid of the stopped office; set once.
    std::atomic<qint64> m_stopped{0};
    // Runs run(); joinable only when watching.
    std::thread m_thread;
};

// A sound document of many paragraphs, which an office takes a while to load.
QByteArray largeDocument(bool spreadsheet)
{
    // Builds a well-formed flat OpenDocument of 20,000 rows or paragraphs, large enough that
    // loading it keeps the office busy while the stopper acts.
    QByteArray body;
    for (int i = 0; i < 20000; ++i) {
        // Each entry is numbered, e.g. "第7行 温度 95.00 ℃", so no two are alike.
        const QByteArray text = "第" + QByteArray::number(i) + "行 温度 95.00 ℃";
        // A spreadsheet gets one string cell per table row; a text document gets one paragraph per
        // entry.
        body += spreadsheet ? "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>" + text
                                  + "</text:p></table:table-cell></table:table-row>\n"
                            : "<text:p>" + text + "</text:p>\n";
    }
    // The office:mimetype attribute on the single-file office:document root picks a text or a
    // spreadsheet document; the namespaces declared cover all elements used in the body.
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.3\" "
                      "office:mimetype=\"application/vnd.oasis.opendocument.")
           + (spreadsheet ? "spreadsheet\"><office:body><office:spreadsheet><table:table table:name=\"证书\">\n"
                          : "text\"><office:body><office:text>\n")
           + body
           + (spreadsheet ? "</table:table></office:spreadsheet></office:body></office:document>\n"
                          : "</office:text></office:body></office:document>\n");
}

// Prefix match: true if any candidate row begins with the cells of row, so extra trailing cells
// are allowed. A candidate shorter than row never matches, because mid() returns it whole and the
// sizes differ. An empty row matches as soon as rows has one entry.
bool containsRow(const QList<QStringList> &rows, const QStringList &row)
{
    for (const QStringList &candidate : rows) {
        if (candidate.mid(0, row.size()) == row)
            return true;
    }
    return false;
}
} // namespace

// Each test runs on a fresh work folder and a fresh exporter, created in init() and removed in
// cleanup().
class TestDocumentExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void resultMessages_data();
    void resultMessages();
    void unknownFormatExportsNothing_data();
    void unknownFormatExportsNothing();
    void saveDialogFilters_data();
    void saveDialogFilters();
    void savedNameGetsTheSuffix_data();
    void savedNameGetsTheSuffix();
    void rawWorkbookNameGetsTheSuffix_data();
    void rawWorkbookNameGetsTheSuffix();
    void madeNameOfAnExistingFile();
    void rawDataResult_data();
    void rawDataResult();
    void probeLimitOfTheJjfRecord();
    void gbtRecordWithoutRampsFailsBeforeTheOffice();
    void realExports_data();
    void realExports();
    void unknownUnitPrintsCelsius_data();
    void unknownUnitPrintsCelsius();
    void staleLockFileIsNamed();
    void officeHangsWhileLoadingTheTemplate_data();
    void officeHangsWhileLoadingTheTemplate();
    void officeHangsWhileItStarts_data();
    void officeHangsWhileItStarts();
    void exportsOnAMachineUpForWeeks();
    void fileModes_data();
    void fileModes();

private:
    // Replaces the whole system setting; defaults to the Word format, an empty basis and ℃.
    void configure(const QString &format, const QString &basis = QString(), const QString &unit = QStringLiteral("℃"));

    // Temporary folder for the saved documents; a new one per test.
    std::unique_ptr<TestWorkDir> m_dir;
    // Parent of the exporter and of the dialogs it shows; tests look for the busy dialog among its
    // children.
    std::unique_ptr<QWidget> m_page;
    // Owned by m_page and deleted with it.
    DocumentExport *m_export = nullptr;
    // The exporter keeps the pointer given to SetSystemInfo, so this member must outlive it.
    // configure() refills the same object and the pointer stays the same.
    Struct_SystemInfo m_info;
};

// Shows the page and points the exporter at the build's template folder, LUMIVERT_TEMPLATE_DIR.
// Tests that need other settings call configure() again.
void TestDocumentExport::init()
{
    m_dir = std::make_unique<TestWorkDir>();
    QVERIFY(m_dir->isValid());
    m_page = std::make_unique<QWidget>();
    m_page->show();
    m_export = new DocumentExport(m_page.get());
    m_export->setTemplateDirectory(QStringLiteral(LUMIVERT_TEMPLATE_DIR));
    configure(QStringLiteral("Word"));
}

// The page goes first, taking the exporter with it, before the folder its files were written to is
// removed.
void TestDocumentExport::cleanup()
{
    m_page.reset();
    m_dir.reset();
}

// Resetting m_info first keeps settings from an earlier configure() call from leaking into this
// one.
void TestDocumentExport::configure(const QString &format, const QString &basis, const QString &unit)
{
    m_info = Struct_SystemInfo();
    m_info.Format = format;
    m_info.CalibrationBasis = basis;
    m_info.TemperatureUnit = unit;
    // Two decimals, as in every figure the tests look for, e.g. "55.00".
    m_info.TemperatureAccuracy = 2;
    // The operator name auditRows() filters on.
    m_info.CurrentUser.Name = QStringLiteral("tester");
    m_export->SetSystemInfo(&m_info);
}

// type is 1 for a JJF record, 2 for a certificate and 3 for a GB/T record. The codes follow each
// writer: 0 written; 3 or 4 for a missing template or an unsaved file in the JJF writers; 6 or 7
// for the same in the GB/T writer, whose codes 1, 2, 3 and 5 are calculation failures; and 8 for
// every type when the office did not answer.
void TestDocumentExport::resultMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("audit"); // 0: none
    const QString ok = QStringLiteral("数据导出成功！");
    const QString failed = QStringLiteral("数据导出失败！");
    const QString noTemplate = QStringLiteral("模板打开失败！");
    const QString noResult = QStringLiteral("数据异常，计算失败！");
    const QString info = QStringLiteral("提示");
    const QString warn = QStringLiteral("警告");
    // Only written documents add an audit entry; the record types share ExportRecord and the
    // certificate has its own code.
    QTest::newRow("JJF record written") << 1 << 0 << info << ok << int(AuditCode::ExportRecord);
    QTest::newRow("JJF record template") << 1 << 3 << warn << noTemplate << 0;
    QTest::newRow("JJF record not saved") << 1 << 4 << warn << failed << 0;
    QTest::newRow("certificate written") << 2 << 0 << info << ok << int(AuditCode::ExportCertificate);
    QTest::newRow("certificate template") << 2 << 3 << warn << noTemplate << 0;
    QTest::newRow("certificate not saved") << 2 << 4 << warn << failed << 0;
    QTest::newRow("GB/T written") << 3 << 0 << info << ok << int(AuditCode::ExportRecord);
    // Four GB/T codes that all map to the same calculation message.
    for (int code : {1, 2, 3, 5})
        QTest::addRow("GB/T calculation %d", code) << 3 << code << warn << noResult << 0;
    QTest::newRow("GB/T template") << 3 << 6 << warn << noTemplate << 0;
    QTest::newRow("GB/T not saved") << 3 << 7 << warn << failed << 0;
    // The office did not answer while it opened the template.
    const QString noAnswer = QStringLiteral("办公软件（LibreOffice）没有响应，文档未导出！");
    for (int type : {1, 2, 3})
        QTest::addRow("type %d, no answer", type) << type << 8 << warn << noAnswer << 0;
}

// First runs a GB/T export that fails at once, so the exporter holds a project and a save path.
// Then it emits the result signal by hand with the row's type and code, and checks the message and
// audit entry that one signal produces.
void TestDocumentExport::resultMessages()
{
    QFETCH(int, type);
    QFETCH(int, code);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(int, audit);

    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("out.doc"));
    // The path of the export that the result reports comes from the save dialog.
    ExportData data = uniformity({95}, 3);
    // The apostrophe has to reach the audit details unchanged; the comparison below checks it.
    data.Project.CalibrationName = QStringLiteral("项目'1");
    data.Ramps.clear();
    configure(QStringLiteral("Word"), Gbt);
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    m_export->exportRecord(data); // no ramps: the GB/T writer stops at once with code 1
    waitForSignals(finished);
    // The failed run's own message and signal are cleared, so only the emitted one is counted.
    answerer.clear();
    finished.clear();
    // The failed GB/T run wrote no audit entry, so this count is the baseline.
    const int before = auditRows().size();

    // The message may be shown later than the emit, hence the QTRY comparisons below.
    emit m_export->MessageBox_signals(type, code);
    QTRY_COMPARE(finished.count(), 1);
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, title);
    QCOMPARE(answerer.last().text, text);
    // The title is "提示" or "警告" depending on the row, but the icon is Information in every row.
    QCOMPARE(answerer.last().icon, QMessageBox::Information);
    const QList<AuditRow> rows = auditRows();
    QCOMPARE(rows.size(), before + (audit ? 1 : 0));
    if (audit) {
        QCOMPARE(rows.last().type, Tool::auditLogTypeText(audit));
        // Certificates (type 2) are logged as certificate exports; both record kinds are logged as
        // record exports.
        const QString prefix = type == 2 ? QStringLiteral("校准证书导出：") : QStringLiteral("校准记录导出：");
        QCOMPARE(rows.last().details, prefix + QStringLiteral("项目'1"));
    }
    // Every result code closes the busy dialog.
    QVERIFY(m_page->findChildren<QDialog *>().isEmpty()); // the busy dialog is gone
}

// An empty and an unknown format are both refused.
void TestDocumentExport::unknownFormatExportsNothing_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("empty") << QString();
    QTest::newRow("other") << QStringLiteral("Html");
}

// Both exports are refused before any save dialog: no filter was recorded, nothing runs, no audit
// entry and no file.
void TestDocumentExport::unknownFormatExportsNothing()
{
    QFETCH(QString, format);
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("out.xls"));
    configure(format);
    ExportData data = uniformity({95}, 3);
    m_export->exportCertificate(data);
    m_export->exportRecord(data);
    // QTRY because the second message may come after exportRecord returns.
    QTRY_COMPARE(answerer.count(), 2);
    QCOMPARE(answerer.texts(), QStringList({QStringLiteral("导出格式无效，请在系统设置中选择导出格式！"), QStringLiteral("导出格式无效，请在系统设置中选择导出格式！")}));
    QVERIFY(save.filters.isEmpty());
    QVERIFY(!m_export->isRunning());
    QVERIFY(auditRows().isEmpty());
    QVERIFY(!QFile::exists(save.file));
}

// The save filter each document format offers.
void TestDocumentExport::saveDialogFilters_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("filter");
    QTest::newRow("Word") << "Word" << "Config Files (*.doc)";
    QTest::newRow("PDF") << "PDF" << "Config Files (*.pdf)";
    QTest::newRow("Excel") << "Excel" << "Config Files (*.xls)";
}

// save.file is left empty, so each of the three save dialogs is cancelled. A cancel shows no
// message and leaves the export path empty.
void TestDocumentExport::saveDialogFilters()
{
    QFETCH(QString, format);
    QFETCH(QString, filter);
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer); // cancels
    configure(format);
    ExportData data = uniformity({95}, 3);
    m_export->exportCertificate(data);
    m_export->exportRecord(data);
    m_export->exportRawData(data);
    // The raw data are an XLSX workbook whatever the format.
    QCOMPARE(save.filters, QStringList({filter, filter, QStringLiteral("Config Files (*.xlsx)")}));
    QVERIFY(!m_export->isRunning());
    QCOMPARE(answerer.count(), 0);
    QVERIFY(m_export->exportPath().isEmpty());
}

// A known document suffix (pdf, doc, docx, xls, xlsx) is replaced by the format's suffix, and the
// right one is kept in any case. Any other suffix stays part of the name, and a trailing dot is
// dropped. Only the file name counts, so the dot in folder "v1.2" is left alone.
void TestDocumentExport::savedNameGetsTheSuffix_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no suffix, PDF") << "PDF" << "cert" << "cert.pdf";
    QTest::newRow("no suffix, Word") << "Word" << "cert" << "cert.doc";
    QTest::newRow("no suffix, Excel") << "Excel" << "cert" << "cert.xls";
    QTest::newRow("PDF name, Excel") << "Excel" << "x.pdf" << "x.xls";
    QTest::newRow("Excel name, Word") << "Word" << "x.xls" << "x.doc";
    QTest::newRow("docx name, Word") << "Word" << "x.docx" << "x.doc";
    QTest::newRow("xlsx name, PDF") << "PDF" << "x.xlsx" << "x.pdf";
    QTest::newRow("right suffix kept") << "PDF" << "x.pdf" << "x.pdf";
    QTest::newRow("right suffix in capitals kept") << "Word" << "X.DOC" << "X.DOC";
    QTest::newRow("other suffix is part of the name") << "PDF" << "report.v2" << "report.v2.pdf";
    QTest::newRow("trailing dot") << "Excel" << "cert." << "cert.xls";
    QTest::newRow("dotted folder") << "Word" << "v1.2/cert" << "v1.2/cert.doc";
}

// The 16-probe refusal stops the export before the office, so each row checks the adjusted name
// without writing a document.
void TestDocumentExport::savedNameGetsTheSuffix()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    // The folder must exist for the dialog to enter it in the "dotted folder" row.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("v1.2")));
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(typed);
    configure(format);
    // The JJF record of 16 probes is refused after the dialog, before the office.
    m_export->exportRecord(uniformity({95}, 16));
    QTRY_COMPARE(answerer.count(), 1);
    // The path is set from the adjusted name even though the export was refused.
    QCOMPARE(m_export->exportPath(), m_dir->filePath(saved));
}

// Anything but .xlsx in some case becomes .xlsx, and the new suffix is lower case: "RAW.XLS" gives
// "RAW.xlsx", while "RAW.XLSX" stays.
void TestDocumentExport::rawWorkbookNameGetsTheSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no suffix") << "raw" << "raw.xlsx";
    QTest::newRow("xls replaced") << "raw.xls" << "raw.xlsx";
    QTest::newRow("xls in capitals replaced") << "RAW.XLS" << "RAW.xlsx";
    QTest::newRow("xlsx kept") << "raw.xlsx" << "raw.xlsx";
    QTest::newRow("xlsx in capitals kept") << "RAW.XLSX" << "RAW.XLSX";
    QTest::newRow("other document replaced") << "raw.pdf" << "raw.xlsx";
    QTest::newRow("other suffix is part of the name") << "raw.v2" << "raw.v2.xlsx";
    QTest::newRow("trailing dot") << "raw." << "raw.xlsx";
}

// The raw workbook needs no office: the success message is already there when exportRawData
// returns.
void TestDocumentExport::rawWorkbookNameGetsTheSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(typed);
    // The workbook's name is the same in every export format.
    configure(QStringLiteral("Word"));
    m_export->exportRawData(uniformity({95}, 3));
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("数据导出成功！")});
    QVERIFY(QFile::exists(m_dir->filePath(saved)));
    // Only the adjusted name is written; no file with the typed name appears next to it.
    QVERIFY(typed == saved || !QFile::exists(m_dir->filePath(typed)));
    QFile file(m_dir->filePath(saved));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(2), QByteArray("PK")); // a zip container, as every XLSX file
}

// The replace question is asked by the exporter about the adjusted name. No keeps the old file,
// and Yes replaces it and reports success.
void TestDocumentExport::madeNameOfAnExistingFile()
{
    // The raw-data workbook is an .xlsx file whatever was typed. The dialog
    // asked about "raw", not about the "raw.xlsx" that is written.
    const QString existing = m_dir->filePath(QStringLiteral("raw.xlsx"));
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("raw"));
    // Answers the replace question that follows the save dialog.
    answerer.queueAnswer(QMessageBox::No);
    m_export->exportRawData(uniformity({95}, 3));
    QCOMPARE(answerer.texts(), QStringList({"raw.xlsx 已存在，是否替换？"}));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    file.close();

    answerer.queueAnswer(QMessageBox::Yes);
    m_export->exportRawData(uniformity({95}, 3));
    QCOMPARE(answerer.texts(),
             QStringList({"raw.xlsx 已存在，是否替换？", "raw.xlsx 已存在，是否替换？", "数据导出成功！"}));
    // "kept" is 4 bytes, so a larger file means a workbook replaced it.
    QVERIFY(QFileInfo(existing).size() > 4);
}

// One probe whose label is exactly labelLength characters long.
void TestDocumentExport::rawDataResult_data()
{
    QTest::addColumn<int>("labelLength"); // of the one probe's label
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("audit");
    // A cell holds at most 32,767 characters.
    QTest::newRow("written") << 32767 << "提示" << "数据导出成功！" << true;
    QTest::newRow("a label the workbook cannot hold") << 32768 << "警告" << "数据导出失败！" << false;
}

void TestDocumentExport::rawDataResult()
{
    QFETCH(int, labelLength);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QFETCH(bool, audit);

    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("raw.xlsx"));
    ExportData data = uniformity({95}, 1);
    // Column 1 gives the letter A; the rest of the label is the text after the ":".
    data.Project.LayoutPoints = QStringLiteral("1:") + QString(labelLength - 1, QLatin1Char('7'));
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    m_export->exportRawData(data);
    // Counted without waiting: the raw export has finished and shown its message by the time it
    // returns.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, title);
    QCOMPARE(answerer.last().text, text);
    QCOMPARE(QFile::exists(save.file), audit);
    const QList<AuditRow> rows = auditRows();
    QCOMPARE(rows.size(), audit ? 1 : 0);
    if (audit)
        QCOMPARE(rows.last().type, Tool::auditLogTypeText(AuditCode::ExportRawData));
}

// Sixteen probes exceed the JJF record's limit of 15. The refusal comes after the save dialog, so
// the path is set, but before the office, so no busy dialog and no file.
void TestDocumentExport::probeLimitOfTheJjfRecord()
{
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("r.doc"));
    m_export->exportRecord(uniformity({95}, 16));
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().text, QStringLiteral("不支持导出超过15个探头！"));
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
    QCOMPARE(m_export->exportPath(), save.file);
    QVERIFY(!m_export->isRunning());
    QVERIFY(m_page->findChildren<QDialog *>().isEmpty());
    QVERIFY(!QFile::exists(save.file));
}

// A GB/T record with 20 probes gets past the probe check and fails in its calculation, so no
// document and no audit entry.
void TestDocumentExport::gbtRecordWithoutRampsFailsBeforeTheOffice()
{
    // 20 probes are no reason to refuse a GB/T record; no ramps are.
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("g.doc"));
    configure(QStringLiteral("Word"), Gbt);
    ExportData data = uniformity({95}, 20);
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    m_export->exportRecord(data);
    // The run may finish before exportRecord returns, so the test accepts either still running or
    // already finished once.
    QVERIFY(m_export->isRunning() || finished.count() == 1);
    waitForSignals(finished);
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().text, QStringLiteral("数据异常，计算失败！"));
    QVERIFY(auditRows().isEmpty());
    QVERIFY(!QFile::exists(save.file));
}

// Nine rows named "document, format"; exportsOnAMachineUpForWeeks selects rows by these names.
void TestDocumentExport::realExports_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("format");
    for (const char *document : {"certificate", "JJF record", "GB/T record"}) {
        for (const char *format : {"Word", "PDF", "Excel"})
            QTest::addRow("%s, %s", document, format) << document << format;
    }
}

// Writes each document through the office and reads it back. It checks figures taken from the
// fixtures, and the cells or table rows where they must stand.
void TestDocumentExport::realExports()
{
    QFETCH(QString, document);
    QFETCH(QString, format);
    const bool gbt = document == QLatin1String("GB/T record");
    const QString suffix = format == QLatin1String("Word") ? "doc" : format == QLatin1String("PDF") ? "pdf" : "xls";
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    // The '/' is removed so "GB/T record" names a file, not a folder: "导出 GBT record.doc". The
    // space and the Chinese characters are part of what is tested.
    save.file = m_dir->filePath(QStringLiteral("导出 %1.%2").arg(QString(document).remove(QLatin1Char('/')), suffix));
    // The GB/T record prints ℃, as its template says, under the display unit ℉ too.
    configure(format, gbt ? Gbt : CalibrationBasis::jjf(), gbt ? QStringLiteral("℉") : QStringLiteral("℃"));

    // The JJF record takes its largest project: 15 probes.
    ExportData data = gbt ? gbtData() : uniformity({95, 55}, document == QLatin1String("JJF record") ? 15 : 3);
    // The GB/T data come with their ramps; the other documents get JJF ramps added.
    if (!gbt)
        addJjfRamps(data);
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    if (document == QLatin1String("certificate"))
        m_export->exportCertificate(data);
    else
        m_export->exportRecord(data);
    // An office export is asynchronous: it is running, with its busy dialog, when the call
    // returns.
    QVERIFY(m_export->isRunning());
    QVERIFY(!m_page->findChildren<QDialog *>().isEmpty()); // busy
    waitForSignals(finished);
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().text, QStringLiteral("数据导出成功！"));
    QCOMPARE(auditRows().size(), 1);
    QVERIFY(QFile::exists(save.file));

    // What each document must show, by its own figures (see DocumentFixtures).
    QStringList expected;
    if (document == QLatin1String("certificate"))
        expected << "55.00" << "54.87" << "0.13" << "0.20" << "94.87" << "2.00" << "1.60" << "L20" << "L27"
                 << "张三" << "李四";
    else if (gbt)
        expected << gbtFigures();
    else
        expected << "某某医院" << "25.00" << "SN001" << "50.00" << "90.00" << "20" << "L0" << "L19"
                 << QString::number(reading(95, 14, 15), 'f', 2) << "张三";

    QString text;
    OfficeReader reader;
    if (format == QLatin1String("PDF")) {
        // All whitespace is dropped, so a figure still matches if the extracted text splits it
        // across lines.
        text = OfficeReader::pdfText(save.file).remove(QRegularExpression(QStringLiteral("\\s")));
    } else if (format == QLatin1String("Word")) {
        OfficeReader::Document read;
        QVERIFY2(reader.readDocument(save.file, read), qPrintable(reader.error()));
        // Paragraphs first, then each table row with its cells joined by '|', so both kinds of
        // text are searched.
        QStringList parts = read.paragraphs;
        for (const QList<QStringList> &table : read.tables) {
            for (const QStringList &row : table)
                parts << row.join(QLatin1Char('|'));
        }
        text = parts.join(QLatin1Char('\n'));
        if (document == QLatin1String("certificate")) {
            // Both set points, 55 and 95, must appear as full rows in the first table.
            QVERIFY(containsRow(read.tables.value(0), {"55.00", "54.87", "0.13", "0.20"}));
            QVERIFY(containsRow(read.tables.value(0), {"95.00", "94.87", "0.13", "0.20"}));
        }
        if (document == QLatin1String("JJF record")) {
            // The header row of the second table: the set-point caption followed by A_{1} to
            // A_{15}, one label per probe.
            QStringList labels{QStringLiteral("设定温度/℃")};
            for (int j = 1; j <= 15; ++j)
                labels << QStringLiteral("A_{%1}").arg(j);
            QVERIFY2(containsRow(read.tables.value(1), labels), qPrintable(text));
        }
    } else {
        // Only the first sheet is read; its rows are joined in the same way as Word tables.
        OfficeReader::Workbook read;
        QVERIFY2(reader.readWorkbook(save.file, read), qPrintable(reader.error()));
        QStringList parts;
        for (const QStringList &row : read.sheets.value(0))
            parts << row.join(QLatin1Char('|'));
        text = parts.join(QLatin1Char('\n'));
        if (document == QLatin1String("certificate")) {
            QCOMPARE(read.cell(0, 4, 1), QStringLiteral("55.00"));
            QCOMPARE(read.cell(0, 5, 4), QStringLiteral("0.20"));
            QCOMPARE(read.cell(0, 3, 3), QStringLiteral("△T_{d}℃"));
        }
        if (document == QLatin1String("JJF record")) {
            QCOMPARE(read.cell(0, 9, 16), QStringLiteral("A_{15}"));
            QCOMPARE(read.cell(0, 11, 1), QStringLiteral("95.00"));
        }
        if (gbt) {
            // gbtFigures() from index 2 on, six values in a single column of consecutive rows.
            for (int i = 0; i < 6; ++i)
                QCOMPARE(read.cell(0, 4 + i, 4), gbtFigures().at(2 + i));
        }
    }
    // Each figure must appear somewhere; on failure the whole text is printed.
    for (const QString &figure : expected)
        QVERIFY2(text.contains(figure), qPrintable(figure + QStringLiteral(" missing in:\n") + text));
    // The certificate's rate note prints its unit once.
    if (document == QLatin1String("certificate") && format != QLatin1String("Excel"))
        QVERIFY2(text.contains(QStringLiteral("注：速率单位为℃/s")), qPrintable(text));
}

// Two unit settings that are neither ℃ nor ℉.
void TestDocumentExport::unknownUnitPrintsCelsius_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("empty") << QString();
    QTest::newRow("unknown") << QStringLiteral("K");
}

// Exports a certificate and checks that every unit cell in the workbook shows ℃.
void TestDocumentExport::unknownUnitPrintsCelsius()
{
    // Any unit setting but "℉" is ℃, on the page and in the documents.
    QFETCH(QString, unit);
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("证书.xls"));
    configure(QStringLiteral("Excel"), CalibrationBasis::jjf(), unit);
    ExportData data = uniformity({95, 55}, 3);
    addJjfRamps(data);
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    m_export->exportCertificate(data);
    waitForSignals(finished);
    QCOMPARE(answerer.last().text, QStringLiteral("数据导出成功！"));

    OfficeReader reader;
    OfficeReader::Workbook read;
    QVERIFY2(reader.readWorkbook(save.file, read), qPrintable(reader.error()));
    // Two set points: the rate rows move down by 2 x 1 rows to 13 and 16.
    QCOMPARE(read.cell(0, 3, 1), QStringLiteral("设定温度℃"));
    QCOMPARE(read.cell(0, 3, 3), QStringLiteral("△T_{d}℃"));
    QCOMPARE(read.cell(0, 3, 4), QStringLiteral("不确定度℃(k=2)"));
    QCOMPARE(read.cell(0, 4, 1), QStringLiteral("55.00"));
    QCOMPARE(read.cell(0, 13, 2), QStringLiteral("2.00"));
    QCOMPARE(read.cell(0, 13, 3), QStringLiteral("℃/s"));
    QCOMPARE(read.cell(0, 16, 3), QStringLiteral("℃/s"));
}

void TestDocumentExport::staleLockFileIsNamed()
{
    // An office that ended without closing the target left its lock file
    // there; the office then refuses the target, and the message says which
    // file to remove.
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(QStringLiteral("证书 1.doc"));
    // The office's lock name for that file: ".~lock." plus the file name plus "#", in the same
    // folder.
    const QString lock = m_dir->filePath(QStringLiteral(".~lock.证书 1.doc#"));
    QFile lockFile(lock);
    QVERIFY(lockFile.open(QIODevice::WriteOnly));
    lockFile.write("someone,host,host,06.05.2024 10:11,file:///home/someone/.config/libreoffice/4;\n");
    lockFile.close();
    ExportData data = uniformity({95, 55}, 3);
    addJjfRamps(data);
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    // The failed store is logged as a warning, which this test expects.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^office: call failed: store ")));
    m_export->exportCertificate(data);
    waitForSignals(finished);
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
    // The message ends with the full path of the lock file to remove.
    QCOMPARE(answerer.last().text,
             QStringLiteral("数据导出失败！\n文件已被锁定。请关闭正在使用它的程序；若没有程序在使用它，请删除锁定文件：")
                 + lock);
    QVERIFY(auditRows().isEmpty());
    QVERIFY(!QFile::exists(save.file));
}

void TestDocumentExport::officeHangsWhileLoadingTheTemplate_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Word") << "Word";
    QTest::newRow("Excel") << "Excel";
}

// Builds a template folder holding only a large certificate template, lowers the document limit to
// 5 s, and stops the office when it opens a file there.
void TestDocumentExport::officeHangsWhileLoadingTheTemplate()
{
    // The template is sound; the office stops answering while it loads it
    // and is ended at its limit. The user is told that the office did not
    // answer, not that the template could not be opened.
    QFETCH(QString, format);
    const bool excel = format == QLatin1String("Excel");
    const QString templates = m_dir->filePath(QStringLiteral("templates"));
    QVERIFY(QDir().mkpath(templates));
    // The certificate template under the name the exporter looks for in the chosen folder: .xlt
    // for Excel, .dot for Word.
    QFile templateFile(QDir(templates).filePath(excel ? QStringLiteral("校准证书.xlt") : QStringLiteral("校准证书.dot")));
    QVERIFY(templateFile.open(QIODevice::WriteOnly));
    QVERIFY(templateFile.write(largeDocument(excel)) > 0);
    templateFile.close();
    m_export->setTemplateDirectory(templates);
    // The load never ends here: the limit it waits out need not be the program's.
    const OfficeLimits limits = OfficeLimits::current();
    // Restores the limits on every exit, including an early return from a failed QVERIFY.
    const auto restoreLimits = qScopeGuard([&] { OfficeLimits::setCurrent(limits); });
    OfficeLimits shorter = limits;
    // 5,000 ms is how long this test waits for the load to be ended.
    shorter.documentMs = 5000;
    OfficeLimits::setCurrent(shorter);

    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    save.file = m_dir->filePath(excel ? QStringLiteral("证书.xls") : QStringLiteral("证书.doc"));
    configure(format);
    ExportData data = uniformity({95, 55}, 3);
    addJjfRamps(data);
    // With no option given, any soffice.bin started by this test is stopped once a file in the
    // templates folder is opened.
    OfficeStopper stopper(templates);
    QVERIFY(stopper.watching());
    // The "load" suffix shows the office was ended during the document load, not at its start.
    QTest::ignoreMessage(QtWarningMsg, "office: no answer in time, ended: load");
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    m_export->exportCertificate(data);
    waitForSignals(finished);
    // Shows the hang came from the stop and not from some other failure.
    QVERIFY(stopper.stopped() > 0);
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
    QCOMPARE(answerer.last().text, QStringLiteral("办公软件（LibreOffice）没有响应，文档未导出！"));
    QVERIFY(auditRows().isEmpty());
    QVERIFY(!QFile::exists(save.file));
}

void TestDocumentExport::officeHangsWhileItStarts_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Word") << "Word";
    QTest::newRow("Excel") << "Excel";
}

void TestDocumentExport::officeHangsWhileItStarts()
{
    // The office stops the moment it appears, before it answers on its pipe,
    // and is ended at its start limit, not waited for as if asked to quit:
    // the busy dialog goes, and the user is told that the office did not
    // answer.
    // The profile seed, which the first office start of a program makes with
    // an office of its own, is made here under the program's limits, so that
    // the lowered limit below is the start's alone.
    QTemporaryDir seeded;
    // Making the seed now means its own office start runs under the normal limits and is not
    // caught by the stopper set up later.
    QVERIFY(OfficeProfileSeed::instance().copyTo(seeded.filePath(QStringLiteral("profile"))));
    // The start never ends here: the limit it waits out need not be the program's.
    const OfficeLimits limits = OfficeLimits::current();
    const auto restoreLimits = qScopeGuard([&] { OfficeLimits::setCurrent(limits); });
    OfficeLimits shorter = limits;
    // Only the start limit is lowered; the test waits about 5 s for it.
    shorter.startMs = 5000;
    OfficeLimits::setCurrent(shorter);

    QFETCH(QString, format);
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    const bool excel = format == QLatin1String("Excel");
    save.file = m_dir->filePath(excel ? QStringLiteral("证书.xls") : QStringLiteral("证书.doc"));
    configure(format);
    ExportData data = uniformity({95, 55}, 3);
    addJjfRamps(data);
    // The office loads its libraries from its program folder as it starts; the
    // one stopped is the program's, which is started to answer on a pipe.
    OfficeStopper stopper(QFileInfo(OfficeProfileSeed::programPath()).absolutePath(), "--accept=pipe,");
    QVERIFY(stopper.watching());
    LogCapture log;
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    m_export->exportCertificate(data);
    QVERIFY(!m_page->findChildren<QDialog *>().isEmpty()); // busy
    waitForSignals(finished);
    QVERIFY(stopper.stopped() > 0);
    // Exactly one office log line: it was ended at its start, with no later line about closing it.
    QCOMPARE(log.allText().split(QLatin1Char('\n')).filter(QRegularExpression(QStringLiteral("^office: "))),
             QStringList{QStringLiteral("office: no answer in time, ended: start")});
    QTRY_COMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("警告"));
    QCOMPARE(answerer.last().text, QStringLiteral("办公软件（LibreOffice）没有响应，文档未导出！"));
    QVERIFY(m_page->findChildren<QDialog *>().isEmpty()); // the busy dialog is gone
    QVERIFY(auditRows().isEmpty());
    QVERIFY(!QFile::exists(save.file));
}

// Runs two realExports rows in a child process whose monotonic clock reads 25 days ahead, and
// requires both rows to pass.
void TestDocumentExport::exportsOnAMachineUpForWeeks()
{
    // The office's start limit runs on the monotonic clock, which counts from
    // the machine's start. This test runs real exports again in a process of
    // its own, in a time namespace whose monotonic clock is 25 days ahead:
    // past 2^31 ms (24.9 days), where milliseconds no longer fit an int.
    const QString days25 = QString::number(25 * 24 * 3600);
    // unshare -T creates a time namespace with --monotonic as its offset in seconds. --fork makes
    // the command a child, which is the process that lives in the new namespace.
    const QStringList namespaced{QStringLiteral("--fork"), QStringLiteral("-T"), QStringLiteral("--monotonic"), days25};
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    // A trial run that reads back the namespace's offsets; it fails where time namespaces or the
    // right to create one are missing.
    probe.start(QStringLiteral("unshare"),
                namespaced + QStringList{QStringLiteral("cat"), QStringLiteral("/proc/self/timens_offsets")});
    if (!probe.waitForFinished(-1) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
        const QString why = probe.error() == QProcess::FailedToStart
                                ? probe.errorString()
                                : QString::fromLocal8Bit(probe.readAll()).trimmed();
        // Skipped rather than failed, with unshare's own reason.
        QSKIP(qPrintable(QStringLiteral("no time namespace here (unshare -T): ") + why));
    }
    const QString offsets = QString::fromLocal8Bit(probe.readAll());
    // The offsets line must read "monotonic 2160000" for the shift to be the one requested.
    QVERIFY2(offsets.contains(QRegularExpression(QStringLiteral("monotonic\\s+") + days25 + QStringLiteral("\\s"))),
             qPrintable(offsets));

    const QStringList rows{QStringLiteral("certificate, Word"), QStringLiteral("JJF record, Excel")};
    QStringList arguments = namespaced;
    // This same test binary, run with "function:tag" arguments, runs only those two data rows.
    arguments << QCoreApplication::applicationFilePath();
    for (const QString &row : rows)
        arguments << QStringLiteral("realExports:") + row;
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    run.start(QStringLiteral("unshare"), arguments);
    QVERIFY(run.waitForFinished(-1));
    const QString output = QString::fromLocal8Bit(run.readAll());
    QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(output));
    for (const QString &row : rows) {
        // QtTest's plain-text pass line for the row; each row has to pass.
        const QString passed = QStringLiteral("PASS   : TestDocumentExport::realExports(%1)").arg(row);
        QVERIFY2(output.contains(passed), qPrintable(output));
    }
}

// Modes are octal. A new file gets 0666 masked by the umask: 0666 & ~027 = 0640 and 0666 & ~002 =
// 0664. A replaced 0604 file stays 0604 even under umask 077.
void TestDocumentExport::fileModes_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("umask");
    QTest::addColumn<int>("oldMode"); // -1: no file there
    QTest::addColumn<int>("mode");
    // A new document as the umask gives any file; a replaced one keeps its mode.
    QTest::newRow("Excel, new, umask 027") << "Excel" << 0027 << -1 << 0640;
    QTest::newRow("PDF, new, umask 002") << "PDF" << 0002 << -1 << 0664;
    QTest::newRow("Word, replaced 0604, umask 077") << "Word" << 0077 << 0604 << 0604;
}

void TestDocumentExport::fileModes()
{
    QFETCH(QString, format);
    QFETCH(int, umask);
    QFETCH(int, oldMode);
    QFETCH(int, mode);
    ModalAnswerer answerer;
    SaveDialogAnswer save(answerer);
    const QString suffix = format == QLatin1String("Word") ? "doc" : format == QLatin1String("PDF") ? "pdf" : "xls";
    save.file = m_dir->filePath(QStringLiteral("记录.") + suffix);
    // Creates the earlier file with the row's mode before the export replaces it.
    if (oldMode >= 0) {
        QFile old(save.file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("an older file") > 0);
        old.close();
        QCOMPARE(::chmod(QFile::encodeName(save.file).constData(), mode_t(oldMode)), 0);
    }
    configure(format, Gbt);
    QSignalSpy finished(m_export, &DocumentExport::exportFinished);
    // The umask is process-wide, so it is set only around the export and restored once it has
    // finished.
    const mode_t saved = ::umask(mode_t(umask));
    m_export->exportRecord(gbtData());
    waitForSignals(finished);
    ::umask(saved);
    QCOMPARE(answerer.last().text, QStringLiteral("数据导出成功！"));
    struct stat written;
    QCOMPARE(::stat(QFile::encodeName(save.file).constData(), &written), 0);
    // "an older file" is 13 bytes, so a larger file means the document replaced it.
    QVERIFY(written.st_size > 13);
    // Permission bits only, including setuid, setgid and sticky, compared with the row's mode.
    QCOMPARE(int(written.st_mode & 07777), mode);
}

QTEST_MAIN(TestDocumentExport)
#include "tst_documentexport.moc"
