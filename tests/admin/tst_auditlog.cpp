// The audit-log page: which entries a filter finds (also with hostile texts),
// the report's pages read back from the PDF, and what the download records.
#include "admin/AuditLog.h"
#include "admin/AuditReportColumns.h"

#include "tests/support/FileDialogAnswer.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QBuffer>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QRawFont>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {
// One AuditLog row, in the column order that the insert binds: time, operator, type, details.
struct Entry
{
    QString time;
    QString operatorName;
    QString type;
    QString details;
};

// Binds each value by position, so quotes, %, _ and backslashes are stored exactly as written. A
// failed QVERIFY returns only from this helper, but the failure is still recorded for the test.
void insertEntries(const QList<Entry> &entries)
{
    for (const Entry &entry : entries) {
        QSqlQuery query;
        // The statement names no columns, so AuditLog must have exactly these four, in this order.
        QVERIFY(query.prepare(QStringLiteral("insert into AuditLog values (?,?,?,?)")));
        for (const QString &value : {entry.time, entry.operatorName, entry.type, entry.details})
            query.addBindValue(value);
        QVERIFY(query.exec());
    }
}

// All other fields keep their defaults. logDownload is the flag that enables the download button
// in showsEveryEntryNewestFirst.
void addAccount(const QString &name, bool logDownload = false)
{
    Tool::Struct_UesrManagement user;
    user.Name = name;
    user.LogDownload = logDownload;
    QVERIFY(Tool::addUesrManagement(user));
}

// Returns the first stored record with this name, or a default-constructed one when there is none.
Tool::Struct_UesrManagement account(const QString &name)
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, name);
    return list.value(0);
}

// Reads the text of every cell, row by row, in the order the page shows them.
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

// Column 3 holds the details; each test row carries a unique details text to identify it.
QStringList shownDetails(AuditLog &page)
{
    QStringList details;
    for (const QStringList &row : shownRows(page))
        details << row.value(3);
    return details;
}

// Empty filters return every entry; the tests use this to count entries before and after a
// download.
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
    // The glyphs are looked up in the raw font of the last report family. Both statics are built
    // once, on the first call.
    static const QRawFont font = QRawFont::fromFont(QFont(AuditLog::ReportFontFamilies().last()));
    // Maps each glyph index used by the U+4E00 to U+9FFF block to its lowest code point. Glyph 0
    // (no glyph) is skipped, and the first code point found for a glyph is kept.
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
    // Only characters in U+2E80 to U+2FDF are replaced. A radical whose glyph matches no ideograph
    // is left as it is.
    for (QChar &c : text) {
        if (c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF)
            c = ideographs.value(font.glyphIndexesForString(QString(c)).value(0), c);
    }
    return text;
}

// The text of one page (1-based), or of the whole file; raw: in the order
// the strings were drawn.
QString pdfText(const QString &file, int page = 0, bool raw = false)
{
    // "-" sends the text to standard output. -f and -l with the same number limit the output to
    // that one page.
    QStringList arguments;
    if (raw)
        arguments << QStringLiteral("-raw");
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    arguments << file << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    // On a timeout of 60 s or a non-zero exit this gives an empty text, so the caller's contains
    // checks fail instead of hanging.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return foldRadicals(QString::fromUtf8(process.readAllStandardOutput()));
}

// Returns -1 when pdfinfo does not finish or prints no Pages line. MultilineOption lets ^ and $
// match at each line.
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

// The title and the four column headings, which reportPages expects on every page.
const QStringList HeaderTexts{"审计报告", "操作时间", "用户名", "操作类型", "操作说明"};

// One word of a page as pdftotext places it, in points from the top left.
struct Word
{
    QString text;
    QRectF box;
};

// -bbox prints XHTML with a page element and one word element per word, in points. The word text
// is entity-escaped, so QTextDocument turns sequences such as &amp; back into characters.
QList<Word> pdfWords(const QString &file, int page, QSizeF *pageSize)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                                                QStringLiteral("-l"), QString::number(page), file, QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")).match(html);
    *pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());
    QList<Word> words;
    QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QTextDocument unescape;
        unescape.setHtml(m.captured(5));
        words << Word{foldRadicals(unescape.toPlainText()),
                      QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                             QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()))};
    }
    return words;
}

// The page as a grey image at `dpi`.
QImage pdfImage(const QString &file, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                               QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                                               QString::number(page), QStringLiteral("-l"), QString::number(page), file,
                                               prefix});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
}

// Whether any pixel of the rectangle (in points) is printed dark.
bool inked(const QImage &image, const QRectF &points, int dpi)
{
    // Converts points to pixels: at 150 dpi the scale is 150 / 72 ≈ 2.08, so a 6 pt box spans
    // about 12.5 px. The rectangle is clipped to the image, and any grey value below 128 counts as
    // ink.
    const double scale = dpi / 72.0;
    const QRect pixels = QRectF(points.topLeft() * scale, points.bottomRight() * scale).toAlignedRect() & image.rect();
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// Removes all whitespace, so a field wrapped over two lines compares equal to its unwrapped text.
QString withoutSpaces(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}
} // namespace

// Tests the audit-log page's listing, filters, report layout and download against a fresh work
// directory and temporary files.
class TestAuditLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsEveryEntryNewestFirst();
    void closedWhileShown();
    void search_data();
    void search();
    void reportPages_data();
    void reportPages();
    void reportColumnWidths_data();
    void reportColumnWidths();
    void reportColumnsWhole_data();
    void reportColumnsWhole();
    void download_data();
    void download();
    void reportNameGetsTheSuffix_data();
    void reportNameGetsTheSuffix();
};

// A QSKIP in initTestCase skips every test of the class, since all of them need the report to be
// read back.
void TestAuditLog::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils (pdftotext, pdfinfo) is not installed; the report cannot be read back");
}

// Three accounts are stored and the page is opened as each of them. Each time, the operator list
// holds the 3 accounts with carol first and admin preselected, the entries come newest first, and
// download is enabled only for an account with LogDownload.
void TestAuditLog::showsEveryEntryNewestFirst()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    addAccount(QStringLiteral("bob"));
    addAccount(QStringLiteral("carol"), true);
    insertEntries({{"2024-03-01 10:00:00.000", "admin", "系统设置-手动备份", "first"},
                   {"2024-03-01 10:00:01.000", "bob", "用户管理-添加", "second"},
                   {"2030-01-01 00:00:00.000", "carol", "审计日志-下载", "third"}});

    // Each pair is the account and whether its download button should be enabled; admin has it
    // without addAccount.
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

void TestAuditLog::closedWhileShown()
{
    TestWorkDir work;
    QVERIFY(work.isValid());
    insertEntries({{"2024-03-01 10:00:00.000", "admin", "系统设置-手动备份", "first"}});
    Struct_SystemInfo info;
    info.CurrentUser = account(QStringLiteral("admin"));
    auto page = std::make_unique<AuditLog>();
    page->SetSystemInfo(&info);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget_List"));
    // QPointer becomes null if the viewport is deleted, which lets the lambda tell whether the
    // viewport still exists.
    const QPointer<QWidget> viewport = table->viewport();
    const QHeaderView *header = table->horizontalHeader();
    const int last = header->count() - 1;
    const auto others = [&] {
        int width = 0;
        for (int column = 0; column < last; ++column)
            width += header->sectionSize(column);
        return width;
    };

    // The details take the rest of a wider list.
    viewport->resize(viewport->width() + 200, viewport->height());
    // The last section fills what the other columns leave, so adding 200 px to the viewport adds
    // it to the details column.
    QCOMPARE(header->sectionSize(last), viewport->width() - others());

    // While the page is deleted, only the table's QWidget part is left: a
    // resize that reaches its viewport then must not touch it. The page is
    // hidden by then, so the resize is sent by hand.
    bool probed = false;
    int before = -1;
    int after = -1;
    // destroyed is emitted from QObject's destructor, after the table's subclass parts are gone.
    // That is the state the resize below probes.
    connect(table, &QObject::destroyed, this, [&] {
        probed = !viewport.isNull();
        if (!probed)
            return;
        before = header->sectionSize(last);
        const QSize size = viewport->size();
        viewport->resize(size.width() + 200, size.height());
        QResizeEvent resize(viewport->size(), size);
        QCoreApplication::sendEvent(viewport, &resize);
        after = header->sectionSize(last);
    });
    // Deleting the page deletes the table as its child, and this runs the lambda before reset
    // returns.
    page.reset();
    // probed shows that the viewport was still alive when the table was destroyed, so the check
    // ran.
    QVERIFY(probed);
    QCOMPARE(after, before);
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
    // The expected details come newest first, and bob's entry is left out by the operator filter.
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
    // That account exists but wrote no entries, so an empty list shows that its quote did not
    // widen the match.
    QTest::newRow("operator with a quote matches no one")
        << from << to << "admin' or '1'='1" << "" << QStringList() << QString();
    QTest::newRow("English type text not found in Chinese")
        << from << to << "admin" << "Manual backup" << QStringList() << QString();
    // SQLite ends a LIKE pattern at a NUL: left in, it would match every type.
    QTest::newRow("NUL") << from << to << "admin" << QString(QChar(0)) + "手动" << QStringList{"first second"}
                         << QString();
    // 1,000 characters is accepted and matches nothing; 1,001 is refused with the message, and the
    // six rows first shown stay.
    QTest::newRow("1,000 characters") << from << to << "admin" << QString(1000, 'x') << QStringList() << QString();
    QTest::newRow("1,001 characters: refused, the rows shown stay")
        << from << to << "admin" << QString(1001, 'x')
        << QStringList{"after", "hostile", "last second", "bob's", "first second", "before"}
        << "查询内容不能超过1000个字符！";
}

// Adds the accounts whose names the operator filter must offer, inserts six entries around the
// range, sets the filters and compares the details shown after Search.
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

    // The editors are set to whole seconds; the data shows the end second taken in full, up to
    // .999.
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_Start"))->setDateTime(QDateTime::fromString(start, format));
    page.findChild<QDateTimeEdit *>(QStringLiteral("dateTimeEdit_End"))->setDateTime(QDateTime::fromString(end, format));
    auto *operators = page.findChild<QComboBox *>(QStringLiteral("comboBox_Operator"));
    operators->setCurrentIndex(operators->findText(operatorName));
    // Guards the selection: findText gives -1 for a missing name, which would clear the combo box.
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
    // 49 rows = 24 + 24 + 1, so the third page holds one row.
    QTest::newRow("three pages") << 49 << QList<int>{24, 24, 1};
}

// Writes a report straight from a table of strings and checks the page count, the headings on each
// page and which rows land on each page.
void TestAuditLog::reportPages()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, perPage);

    const QStringList types{"系统设置-手动备份", "用户管理-添加", "审计日志-下载"};
    QList<QStringList> table;
    // The three-digit row-NNN tags let a regular expression count the rows on a page. Types cycle
    // every 3 rows, and 24 is divisible by 3, so each page starts with types[0].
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

void TestAuditLog::reportColumnWidths_data()
{
    QTest::addColumn<QVector<int>>("needed");
    QTest::addColumn<int>("total");
    QTest::addColumn<QVector<int>>("widths");

    // Room to spare: 400 px shared 6 : 3 : 6 : 9.
    QTest::newRow("fits") << QVector<int>{700, 200, 500, 600} << 2400 << QVector<int>{800, 250, 600, 750};
    // 1500 px for the last three: the operator keeps its 170, the two wide
    // ones get (1500 - 170) / 2 = 665 each and wrap.
    QTest::newRow("two wrap") << QVector<int>{730, 170, 1625, 2000} << 2230 << QVector<int>{730, 170, 665, 665};
    // 1500 px: 500 each would do for the type, not for the details.
    QTest::newRow("details wrap") << QVector<int>{730, 170, 400, 2000} << 2230 << QVector<int>{730, 170, 400, 930};
    // A time wider than the page: the parts of the page.
    QTest::newRow("no room") << QVector<int>{3000, 170, 400, 600} << 2400 << QVector<int>{600, 300, 600, 900};
}

// Passes the weights 6 : 3 : 6 : 9 that the worked rows above assume.
void TestAuditLog::reportColumnWidths()
{
    QFETCH(QVector<int>, needed);
    QFETCH(int, total);
    QFETCH(QVector<int>, widths);
    QCOMPARE(AuditReportColumns::widths(needed, {6, 3, 6, 9}, total), widths);
}

// Long types and details force wrapping. The English row is written with the translation
// installed, so the headings and texts are English.
void TestAuditLog::reportColumnsWhole_data()
{
    QTest::addColumn<QString>("translation"); // empty: the Chinese source texts
    QTest::addColumn<QList<QStringList>>("rows");

    QTest::newRow("Chinese") << QString() << QList<QStringList>{
        {"2026-12-14 11:19:45.370", "admin", "用户管理-用户登录", "登录软件。"},
        {"2026-12-14 11:20:02.004", "张伟", "测温仪器管理-通讯设置",
         "修改测温仪器C01-8403A-8403A00001234的通讯设置：网络，192.168.100.200，端口5000。"},
        {"2026-12-14 11:21:59.999", "operator", "系统设置-手动备份",
         "手动备份数据库到/home/lab/backup/PCR_2026-12-14_112159.db3，共计12345678字节，用时3秒，完成。"
         "然后检查备份文件的完整性并记录到审计日志中。"},
        {"2026-12-14 23:59:59.000", "admin", "审计日志-下载", "下载审计日志。"}};
    QTest::newRow("English") << QStringLiteral("pcr_en.qm") << QList<QStringList>{
        {"2026-12-14 11:19:45.370", "admin", "User management - Login", "User logged in."},
        {"2026-12-14 11:20:02.004", "supervisor", "Temperature instrument management - Communication settings",
         "Changed the link of the temperature instrument C01-8403A-8403A00001234 to network, 192.168.100.200, port 5000."},
        {"2026-12-14 11:21:59.999", "operator", "System settings - Manual backup",
         "Backed up the database to /home/lab/backup/PCR_2026-12-14_112159.db3 (12345678 bytes) in 3 seconds; "
         "the copy was checked and recorded."},
        {"2026-12-14 23:59:59.000", "admin", "Audit log - Download", "Audit log downloaded."}};
}

// Renders a one-page report, checks that every field reads back whole and in order, then checks
// each word's box for margins, overlap and ink at both ends.
void TestAuditLog::reportColumnsWhole()
{
    QFETCH(QString, translation);
    QFETCH(QList<QStringList>, rows);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("poppler-utils (pdftoppm) is not installed; the report cannot be rendered");

    TestWorkDir work(false);
    QVERIFY(work.isValid());
    QTranslator translator;
    if (!translation.isEmpty()) {
        QVERIFY(work.installTranslations());
        QVERIFY(translator.load(work.filePath(translation)));
        // The translator is installed only while the report is written and removed right after, so
        // later rows use the source texts.
        QCoreApplication::installTranslator(&translator);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QVERIFY(AuditLog::WriteReport(&out, rows));
    }
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(pdfPages(file), 1);

    // Every field whole and in its row's order, wrapped lines joined.
    const QString text = withoutSpaces(pdfText(file, 1, true));
    // at moves past each match, so fields must occur in row order and a field cannot be matched
    // inside an earlier one.
    int at = 0;
    for (const QStringList &row : rows) {
        for (const QString &field : row) {
            const int found = text.indexOf(withoutSpaces(field), at);
            QVERIFY2(found >= 0, qPrintable(field));
            at = found + withoutSpaces(field).size();
        }
    }

    // And every word of it printed on the page: inside the margins, clear of
    // every other word, and inked at both its ends (a glyph cut off by its
    // column is in the text but not on the paper).
    QSizeF page;
    const QList<Word> words = pdfWords(file, 1, &page);
    // Each row has 4 fields of at least one word, so fewer words than 4 per row means text was
    // lost.
    QVERIFY(words.size() > rows.size() * 4);
    constexpr double Margin = 30.0; // points
    // The printable area is widened by 0.5 pt on each side to allow for rounding in the reported
    // boxes.
    const QRectF printable(Margin - 0.5, Margin - 0.5, page.width() - 2 * Margin + 1, page.height() - 2 * Margin + 1);
    constexpr int Dpi = 150;
    const QImage image = pdfImage(file, 1, Dpi);
    QVERIFY(!image.isNull());
    for (int i = 0; i < words.size(); ++i) {
        const Word &word = words.at(i);
        QVERIFY2(printable.contains(word.box), qPrintable(word.text));
        for (int j = i + 1; j < words.size(); ++j) {
            const QRectF overlap = word.box.intersected(words.at(j).box);
            // Boxes may touch: an overlap under 0.5 pt in either direction counts as clear.
            QVERIFY2(overlap.width() < 0.5 || overlap.height() < 0.5,
                     qPrintable(word.text + QStringLiteral(" / ") + words.at(j).text));
        }
        // Estimates one glyph's width as box width / character count; for example, a 60 pt box
        // with 12 characters gives 5 pt slices at each end. max keeps an empty word from dividing
        // by zero.
        const double glyph = word.box.width() / std::max(1, int(word.text.size()));
        QRectF first = word.box;
        first.setWidth(glyph);
        QRectF last = word.box;
        last.setLeft(word.box.right() - glyph);
        QVERIFY2(inked(image, first, Dpi) && inked(image, last, Dpi), qPrintable(word.text));
    }
}

// A null choice cancels the file dialog, and a path in a directory that does not exist makes the
// write fail.
void TestAuditLog::download_data()
{
    QTest::addColumn<QString>("choice"); // file name in the temporary directory; null: cancelled
    QTest::addColumn<QString>("message");

    QTest::newRow("written") << "audit.pdf" << "数据导出成功！";
    QTest::newRow("cancelled") << QString() << QString();
    QTest::newRow("directory missing") << "missing/audit.pdf" << "数据导出失败！";
}

// Stores two entries, answers the file dialog with the row's path, and checks the message, the
// audit entries and the file written.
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
    // A null choice becomes a null path, which cancels the dialog.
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
        // Hidden files are listed as well, so a hidden leftover would also fail the check.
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
    // A successful download adds one entry, written as the signed-in admin.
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

// .pdf is added unless the name already ends in .pdf in any case. A .xls ending is replaced, an
// ending such as .2024-03 stays part of the name, and a trailing dot simply gets pdf.
void TestAuditLog::reportNameGetsTheSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<int>("existing"); // 0 none; else a file under the saved name, kept (1) or replaced (2)

    QTest::newRow("no suffix") << "audit" << "audit.pdf" << 0;
    QTest::newRow("pdf kept") << "audit.pdf" << "audit.pdf" << 0;
    QTest::newRow("pdf in capitals kept") << "AUDIT.PDF" << "AUDIT.PDF" << 0;
    QTest::newRow("other document replaced") << "audit.xls" << "audit.pdf" << 0;
    QTest::newRow("other suffix is part of the name") << "audit.2024-03" << "audit.2024-03.pdf" << 0;
    QTest::newRow("trailing dot") << "audit." << "audit.pdf" << 0;
    // The dialog asked about "audit", not about the "audit.pdf" that is written.
    QTest::newRow("made name exists, kept") << "audit" << "audit.pdf" << 1;
    QTest::newRow("made name exists, replaced") << "audit" << "audit.pdf" << 2;
}

// The file at the saved name is made only when existing is set. The overwrite question must name
// the saved file, and answering No keeps the old content and writes no entry.
void TestAuditLog::reportNameGetsTheSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(int, existing);

    TestWorkDir work;
    QVERIFY(work.isValid());
    Struct_SystemInfo info;
    info.CurrentUser = account(QStringLiteral("admin"));
    AuditLog page;
    page.SetSystemInfo(&info);
    const int entries = allEntries().size();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(saved));
    if (existing) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("kept");
        file.close();
    }
    ModalAnswerer answerer;
    // An answer is queued even when no question is expected; with existing at 0 it goes unused.
    answerer.queueAnswer(existing == 2 ? QMessageBox::Yes : QMessageBox::No);
    answerer.setDialogHandler(answerFileDialog(dir.filePath(typed)));
    page.Download_clicked();

    const QString question = saved + QStringLiteral(" 已存在，是否替换？");
    QStringList texts;
    if (existing)
        texts << question;
    if (existing != 1)
        texts << QStringLiteral("数据导出成功！");
    QCOMPARE(answerer.texts(), texts);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // "kept" is the content written above; a written report starts with the %PDF signature.
    QCOMPARE(file.read(4), existing == 1 ? QByteArray("kept") : QByteArray("%PDF"));
    QCOMPARE(allEntries().size(), entries + (existing == 1 ? 0 : 1));
    if (typed != saved)
        QVERIFY(!QFile::exists(dir.filePath(typed)));
}

// QTEST_MAIN builds the application and runs every private slot in order. The moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAuditLog)
#include "tst_auditlog.moc"
