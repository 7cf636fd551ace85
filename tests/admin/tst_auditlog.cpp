// The audit-log page: which entries a filter finds (also with hostile texts),
// the report's pages read back from the PDF, and what the download records.
#include "admin/AuditLog.h"

#include "tests/support/FileDialogAnswer.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QProcess>
#include <QRawFont>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Entry
{
    QString time;
    QString operatorName;
    QString type;
    QString details;
};

void insertEntries(const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        QSqlQuery query;
        QVERIFY(query.prepare(QStringLiteral("insert into AuditLog values (?,?,?,?)")));
        for (const QString &value : {entry.time, entry.operatorName, entry.type, entry.details})
            query.addBindValue(value);
        QVERIFY(query.exec());
    }
}

void addAccount(const QString &name, bool logDownload = false)
{
    Tool::Struct_UesrManagement user;
    user.Name = name;
    user.LogDownload = logDownload;
    QVERIFY(Tool::addUesrManagement(user));
}

Tool::Struct_UesrManagement account(const QString &name)
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, name);
    return list.value(0);
}

QList<QStringList> shownRows(AuditLog &page)
{
    auto *table = page.findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column)
            cells << table->item(row, column)->text();
        rows << cells;
    }
    return rows;
}

QStringList shownDetails(AuditLog &page)
{
    QStringList details;
    for (const QStringList &row : shownRows(page))
        details << row.value(3);
    return details;
}

QList<Tool::Struct_AuditLog> allEntries()
{
    QList<Tool::Struct_AuditLog> entries;
    Tool::getAuditLog(entries, QString(), QString(), QString(), QString());
    return entries;
}

// Qt's PDF text map gives each glyph its lowest code point, so characters that
// share their glyph with a Kangxi radical (用, 户, 手) read back as the radical.
// Folds each radical into the ideograph that the report's font draws alike.
QString foldRadicals(QString text)
{
    static const QRawFont font = QRawFont::fromFont(QFont(AuditLog::ReportFontFamilies().last()));
    static const QHash<quint32, QChar> ideographs = [] {
        QString all;
        for (ushort code = 0x4E00; code <= 0x9FFF; ++code)
            all += QChar(code);
        const QVector<quint32> glyphs = font.glyphIndexesForString(all);
        QHash<quint32, QChar> map;
        for (int i = 0; i < glyphs.size(); ++i) {
            if (glyphs.at(i) != 0 && !map.contains(glyphs.at(i)))
                map.insert(glyphs.at(i), all.at(i));
        }
        return map;
    }();
    for (QChar &c : text) {
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            c = ideographs.value(font.glyphIndexesForString(QString(c)).value(0), c);
    }
    return text;
}

// The text of one page (1-based), or of the whole file.
QString pdfText(const QString &file, int page = 0)
{
    QStringList arguments;
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << file << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return foldRadicals(QString::fromUtf8(process.readAllStandardOutput()));
}

int pdfPages(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    if (!process.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

const QStringList HeaderTexts{"审计报告", "操作时间", "用户名", "操作类型", "操作说明"};
} // namespace

class TestAuditLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsEveryEntryNewestFirst();
    void search_data();
    void search();
    void reportPages_data();
    void reportPages();
    void download_data();
    void download();
};

void TestAuditLog::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils (pdftotext, pdfinfo) is not installed; the report cannot be read back");
}

void TestAuditLog::showsEveryEntryNewestFirst()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    addAccount(QStringLiteral("bob"));
    addAccount(QStringLiteral("carol"), true);
    insertEntries({{"2024-03-01 10:00:00.000", "admin", "系统设置-手动备份", "first"},
                   {"2024-03-01 10:00:01.000", "bob", "用户管理-添加", "second"},
                   {"2030-01-01 00:00:00.000", "carol", "审计日志-下载", "third"}});

    const QList<QPair<QString, bool>> users{{"admin", true}, {"bob", false}, {"carol", true}};
    for (const auto &user : users) {
        Struct_SystemInfo info;
        info.CurrentUser = account(user.first);
        AuditLog page;
        page.SetSystemInfo(&info);
        auto *operators = page.findChild<QComboBox *>(QStringLiteral("comboBox_Operator"));
        QCOMPARE(operators->count(), 3);
        QCOMPARE(operators->itemText(0), QStringLiteral("carol"));
        QCOMPARE(operators->itemText(2), QStringLiteral("admin"));
        QCOMPARE(operators->currentText(), QStringLiteral("admin"));
        QCOMPARE(shownDetails(page), (QStringList{"third", "second", "first"}));
        QCOMPARE(shownRows(page).first(),
                 (QStringList{"2030-01-01 00:00:00.000", "carol", "审计日志-下载", "third"}));
        QCOMPARE(page.findChild<QPushButton *>(QStringLiteral("pushButton_Download"))->isEnabled(), user.second);
    }
}

void TestAuditLog::search_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("expected"); // details, as shown
    QTest::addColumn<QString>("message");

    const QString from = QStringLiteral("2024-03-01 10:00:00");
    const QString to = QStringLiteral("2024-03-01 10:00:59");
    QTest::newRow("range with its last second, every type")
        << from << to << "admin" << "" << QStringList{"hostile", "last second", "first second"} << QString();
    QTest::newRow("another operator only") << from << to << "bob" << "" << QStringList{"bob's"} << QString();
    QTest::newRow("part of a type") << from << to << "admin" << "手动" << QStringList{"first second"} << QString();
    QTest::newRow("percent is literal") << from << to << "admin" << "%" << QStringList{"hostile"} << QString();
    QTest::newRow("underscore is literal") << from << to << "admin" << "_" << QStringList{"hostile"} << QString();
    QTest::newRow("single quote") << from << to << "admin" << "'" << QStringList{"hostile"} << QString();
    QTest::newRow("backslash") << from << to << "admin" << "\\" << QStringList{"hostile"} << QString();
    QTest::newRow("quote closing the statement")
        << from << to << "admin" << "' or '1'='1" << QStringList() << QString();
    QTest::newRow("operator with a quote matches no one")
        << from << to << "admin' or '1'='1" << "" << QStringList() << QString();
    QTest::newRow("English type text not found in Chinese")
        << from << to << "admin" << "Manual backup" << QStringList() << QString();
    // SQLite ends a LIKE pattern at a NUL: left in, it would match every type.
    QTest::newRow("NUL") << from << to << "admin" << QString(QChar(0)) + "手动" << QStringList{"first second"}
                         << QString();
    QTest::newRow("1,000 characters") << from << to << "admin" << QString(1000, 'x') << QStringList() << QString();
    QTest::newRow("1,001 characters: refused, the rows shown stay")
        << from << to << "admin" << QString(1001, 'x')
        << QStringList{"after", "hostile", "last second", "bob's", "first second", "before"}
        << "查询内容不能超过1000个字符！";
}

void TestAuditLog::search()
{
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(QString, operatorName);
    QFETCH(QString, type);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);

    TestWorkDir work;
    QVERIFY(work.isValid());
    addAccount(QStringLiteral("bob"));
    addAccount(QStringLiteral("admin' or '1'='1"));
    insertEntries({{"2024-03-01 09:59:59.999", "admin", "系统设置-手动备份", "before"},
                   {"2024-03-01 10:00:00.000", "admin", "系统设置-手动备份", "first second"},
                   {"2024-03-01 10:00:30.000", "bob", "系统设置-手动备份", "bob's"},
                   {"2024-03-01 10:00:59.999", "admin", "审计日志-下载", "last second"},
                   {"2024-03-01 10:00:59.999", "admin", "100%_x'\\y", "hostile"},
                   {"2024-03-01 10:01:00.000", "admin", "系统设置-手动备份", "after"}});
    Struct_SystemInfo info;
    info.CurrentUser = account(QStringLiteral("admin"));
    AuditLog page;
    page.SetSystemInfo(&info);

    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_Start"))->setDateTime(QDateTime::fromString(start, format));
    page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_End"))->setDateTime(QDateTime::fromString(end, format));
    auto *operators = page.findChild<QComboBox *>(QStringLiteral("comboBox_Operator"));
    operators->setCurrentIndex(operators->findText(operatorName));
    QCOMPARE(operators->currentText(), operatorName);
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_Type"))->setText(type);
    ModalAnswerer answerer;
    page.findChild<QPushButton *>(QStringLiteral("pushButton_Search"))->click();
    QCOMPARE(shownDetails(page), expected);
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
}

void TestAuditLog::reportPages_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("perPage");

    // A4 is 841.89 pt high; less two margins of 30 pt that is 781.89 pt, or
    // 3257 px at 300 dpi. Row k (from 0) takes y = 300 + 120k and fits while
    // y + 120 < 3257, so k <= 23: 24 rows a page.
    QTest::newRow("no rows: the header alone") << 0 << QList<int>{0};
    QTest::newRow("one full page") << 24 << QList<int>{24};
    QTest::newRow("one row over") << 25 << QList<int>{24, 1};
    QTest::newRow("three pages") << 49 << QList<int>{24, 24, 1};
}

void TestAuditLog::reportPages()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);

    const QStringList types{"系统设置-手动备份", "用户管理-添加", "审计日志-下载"};
    QList<QStringList> table;
    for (int i = 0; i < rows; ++i)
        table << QStringList{QStringLiteral("2024-03-01 10:%1:00.000").arg(i % 60, 2, 10, QLatin1Char('0')),
                             QStringLiteral("admin"), types.at(i % types.size()),
                             QStringLiteral("row-%1").arg(i, 3, 10, QLatin1Char('0'))};

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(AuditLog::WriteReport(&out, table));
    }
    QCOMPARE(pdfPages(file), perPage.size());

    int row = 0;
    for (int page = 1; page <= perPage.size(); ++page) {
        const QString text = pdfText(file, page);
        for (const QString &header : HeaderTexts)
            QVERIFY2(text.contains(header), qPrintable(QStringLiteral("page %1 lacks %2").arg(page).arg(header)));
        QCOMPARE(text.count(QRegularExpression(QStringLiteral("row-\\d{3}"))), perPage.at(page - 1));
        for (int i = 0; i < perPage.at(page - 1); ++i, ++row) {
            QVERIFY(text.contains(table.at(row).at(3)));
            QVERIFY(text.contains(table.at(row).at(0)));
        }
        if (perPage.at(page - 1) > 0)
            QVERIFY2(text.contains(QStringLiteral("系统设置-手动备份")), qPrintable(text));
    }
}

void TestAuditLog::download_data()
{
    QTest::addColumn<QString>("choice"); // file name in the temporary directory; null: cancelled
    QTest::addColumn<QString>("message");

    QTest::newRow("written") << "audit.pdf" << "数据导出成功！";
    QTest::newRow("cancelled") << QString() << QString();
    QTest::newRow("directory missing") << "missing/audit.pdf" << "数据导出失败！";
}

void TestAuditLog::download()
{
    QFETCH(QString, choice);
    QFETCH(QString, message);

    TestWorkDir work;
    QVERIFY(work.isValid());
    insertEntries({{"2024-03-01 10:00:00.000", "admin", "系统设置-手动备份", "older"},
                   {"2024-03-01 11:00:00.000", "admin", "用户管理-添加", "newer"}});
    Struct_SystemInfo info;
    info.CurrentUser = account(QStringLiteral("admin"));
    AuditLog page;
    page.SetSystemInfo(&info);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = choice.isNull() ? QString() : dir.filePath(choice);
    ModalAnswerer answerer;
    QStringList captions;
    answerer.setDialogHandler(answerFileDialog(path, &captions));
    page.Download_clicked();

    QCOMPARE(captions, QStringList{"打开文件"});
    const QList<Tool::Struct_AuditLog> entries = allEntries();
    if (message.isEmpty()) {
        QCOMPARE(answerer.count(), 0);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        return;
    }
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    QCOMPARE(answerer.last().text, message);
    QCOMPARE(answerer.last().icon,
             message == QStringLiteral("数据导出成功！") ? QMessageBox::Information : QMessageBox::Warning);
    if (message != QStringLiteral("数据导出成功！")) {
        // A report that was not written is no download.
        QCOMPARE(entries.size(), 2);
        QVERIFY(!QFile::exists(path));
        return;
    }
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.last().Operator, QStringLiteral("admin"));
    QCOMPARE(entries.last().Type, QStringLiteral("审计日志-下载"));
    QCOMPARE(entries.last().Details, QStringLiteral("下载审计日志。"));
    // The rows on show, in their order: the newest on top.
    const QString text = pdfText(path);
    QVERIFY(text.indexOf(QStringLiteral("newer")) >= 0);
    QVERIFY(text.indexOf(QStringLiteral("newer")) < text.indexOf(QStringLiteral("older")));
    QVERIFY(text.contains(QStringLiteral("系统设置-手动备份")));
}

QTEST_MAIN(TestAuditLog)
#include "tst_auditlog.moc"
