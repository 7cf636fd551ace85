// The audit writer: the type texts of every code under both interface
// languages, "Error" for the others, the row it writes and a lost entry.
#include "tests/support/LogCapture.h"
#include "tests/support/TestWorkDir.h"
#include "data/Tool.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTranslator>
#include <QtTest>

#include <memory>

// Checks Tool's audit log. auditLogTypeText turns each code into a module-and-action text, in
// Chinese by default or in English once pcr_en.qm is installed, and into Error for codes outside
// its table. SaveAuditLog writes one row, which is read back through getAuditLog. Every row gets a
// fresh TestWorkDir, and useEnglish loads the translation from that directory, so it can only run
// after init. cleanup removes any installed translator before deleting the directory, so the
// language never carries over to the next row.
class TestAudit : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_work = std::make_unique<TestWorkDir>();
        QVERIFY(m_work->isValid());
    }
    void cleanup()
    {
        // This undoes useEnglish, so the next row starts with the Chinese texts again.
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator.get());
            m_translator.reset();
        }
        m_work.reset();
    }

    void typeText_data();
    void typeText();
    void savedRow_data();
    void savedRow();
    void entriesWithoutKeyAreAllKept();
    void closedDatabaseLosesEntry();

private:
    // A failed step ends only this helper; the calling test is already marked failed and goes on
    // in Chinese.
    void useEnglish()
    {
        QVERIFY(m_work->installTranslations());
        m_translator = std::make_unique<QTranslator>();
        QVERIFY(m_translator->load(QStringLiteral("pcr_en.qm"), m_work->path()));
        QVERIFY(QCoreApplication::installTranslator(m_translator.get()));
    }

    std::unique_ptr<TestWorkDir> m_work;
    std::unique_ptr<QTranslator> m_translator;
};

void TestAudit::typeText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");
    // Codes group by tens, one ten per module, for example 11–14 for PCR devices and 21–25 for
    // temperature instruments.
    const struct
    {
        int code;
        const char *chinese;
        const char *english;
    } rows[] = {
        {1, "系统设置-手动备份", "System settings - Manual backup"},
        {2, "系统设置-自动备份", "System settings - Automatic backup"},
        {3, "系统设置-手动恢复", "System settings - Manual restore"},
        {4, "系统设置-修改路径", "System settings - Change path"},
        {5, "系统设置-公司名称", "System settings - Company name"},
        {6, "系统设置-语言切换", "System settings - Language"},
        {7, "系统设置-温度单位", "System settings - Temperature unit"},
        {8, "系统设置-温度精度", "System settings - Temperature precision"},
        {9, "系统设置-导出格式", "System settings - Export format"},
        {11, "PCR设备管理-添加", "PCR device management - Add"},
        {12, "PCR设备管理-修改", "PCR device management - Modify"},
        {13, "PCR设备管理-删除", "PCR device management - Delete"},
        {14, "PCR设备管理-查看", "PCR device management - View"},
        {21, "测温仪管理-添加", "Temperature instrument management - Add"},
        {22, "测温仪管理-修改", "Temperature instrument management - Modify"},
        {23, "测温仪管理-删除", "Temperature instrument management - Delete"},
        {24, "测温仪管理-查看", "Temperature instrument management - View"},
        {25, "测温仪管理-通信设置", "Temperature instrument management - Communication settings"},
        {31, "探头管理-添加", "Probe management - Add"},
        {32, "探头管理-删除", "Probe management - Delete"},
        {33, "探头管理-查看", "Probe management - View"},
        {34, "探头管理-修改系数", "Probe management - Modify coefficients"},
        {41, "循环文件管理-添加", "Cycle file management - Add"},
        {42, "循环文件管理-删除", "Cycle file management - Delete"},
        {43, "循环文件管理-查看", "Cycle file management - View"},
        {51, "布点图管理-添加", "Layout map management - Add"},
        {52, "布点图管理-删除", "Layout map management - Delete"},
        {53, "布点图管理-查看", "Layout map management - View"},
        {61, "设备校准-校准", "Device calibration - Calibration"},
        {62, "设备校准-数据删除", "Device calibration - Data deletion"},
        {71, "数据导出-校准报告", "Data export - Calibration certificate"},
        {72, "数据导出-校准记录", "Data export - Calibration record"},
        {73, "数据导出-原始记录", "Data export - Original record"},
        {81, "用户管理-添加", "User management - Add"},
        {82, "用户管理-修改", "User management - Modify"},
        {83, "用户管理-删除", "User management - Delete"},
        {84, "用户管理-登录", "User management - Login"},
        {91, "审计日志-下载", "Audit log - Download"},
        // Codes outside the table, gaps between the decades included.
        {0, "Error", "Error"},
        {10, "Error", "Error"},
        {15, "Error", "Error"},
        {26, "Error", "Error"},
        {35, "Error", "Error"},
        {63, "Error", "Error"},
        {92, "Error", "Error"},
        {-84, "Error", "Error"},
    };
    // addRow with "%d" names each row by its code, such as "-84".
    for (const auto &row : rows)
        QTest::addRow("%d", row.code) << row.code << QString::fromUtf8(row.chinese) << QString::fromUtf8(row.english);
}

void TestAudit::typeText()
{
    QFETCH(int, code);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // The Chinese text is what appears with no translator installed.
    QCOMPARE(Tool::auditLogTypeText(code), chinese);
    useEnglish();
    // The same code gives the English text once the translator is installed, so the text is looked
    // up at call time.
    QCOMPARE(Tool::auditLogTypeText(code), english);
}

void TestAudit::savedRow_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("type");
    // The type column holds the text in the language that is active when the row is written.
    QTest::newRow("login, Chinese") << false << 84 << QStringLiteral("用户管理-登录");
    QTest::newRow("login, English") << true << 84 << QStringLiteral("User management - Login");
    QTest::newRow("unwritten code 25") << false << 25 << QStringLiteral("测温仪管理-通信设置");
    QTest::newRow("unknown code, English") << true << 10 << QStringLiteral("Error");
}

void TestAudit::savedRow()
{
    QFETCH(bool, english);
    QFETCH(int, code);
    QFETCH(QString, type);
    if (english)
        useEnglish();

    // Quotes, a percent sign, Chinese text and an SQL-like fragment must all be stored and read
    // back unchanged.
    const QString op = QStringLiteral("o'brien \"50%\" 张三");
    const QString details = QStringLiteral("用户登录。 it's a_b; DROP TABLE AuditLog; --");
    // These stamps bracket the call in the same millisecond format as Time, so comparing the
    // strings puts them in time order.
    const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    LogCapture log;
    Tool::SaveAuditLog(code, op, details);
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // A successful write must log nothing at all.
    QVERIFY2(log.debug.isEmpty() && log.warnings.isEmpty(), qPrintable(log.allText()));

    QList<Tool::Struct_AuditLog> list;
    // Empty filters return every row.
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(list.size(), 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$"))
                 .match(list[0].Time)
                 .hasMatch(),
             qPrintable(list[0].Time));
    QVERIFY(before <= list[0].Time && list[0].Time <= after);
    QCOMPARE(list[0].Operator, op);
    QCOMPARE(list[0].Type, type);
    QCOMPARE(list[0].Details, details);
}

void TestAudit::entriesWithoutKeyAreAllKept()
{
    // Three identical entries, possibly within the same millisecond, must all be kept, so neither
    // the time nor the content acts as a unique key.
    for (int i = 0; i < 3; ++i)
        Tool::SaveAuditLog(84, QStringLiteral("admin"), QStringLiteral("用户登录。"));
    QList<Tool::Struct_AuditLog> list;
    QVERIFY(Tool::getAuditLog(list, QString(), QString(), QString(), QString()));
    QCOMPARE(list.size(), 3);
    // In the order written.
    QVERIFY(list[0].Time <= list[1].Time && list[1].Time <= list[2].Time);
}

void TestAudit::closedDatabaseLosesEntry()
{
    // With the connection closed, the insert cannot succeed.
    QSqlDatabase::database().close();
    {
        LogCapture log;
        Tool::SaveAuditLog(84, QStringLiteral("admin"), QStringLiteral("x"));
        // The loss shows only as exactly this one debug line.
        QCOMPARE(log.debug, QStringList{QStringLiteral("添加数据失败！")});
    }
    // Reopening shows the table still empty, so the lost entry is not written later either.
    QVERIFY(QSqlDatabase::database().open());
    QSqlQuery query(QStringLiteral("select count(*) from AuditLog"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

// Only a QCoreApplication is created, which is enough for translators and SQL.
QTEST_GUILESS_MAIN(TestAudit)
#include "tst_audit.moc"
