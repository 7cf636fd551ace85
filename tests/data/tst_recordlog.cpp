// What the record functions write to the log: secrets masked in every line,
// read or write; long values cut to a readable length; failed writes said.
#include "data/PasswordHash.h"
#include "data/Tool.h"
#include "data/ToolStatements.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {
// Shaped like a stored hash. "SECRETHASH" is the part the tests search the captured log for, to
// prove it never appears.
const QString StoredHash = QStringLiteral("pbkdf2-sha256$1000$c2FsdHNhbHQ=$SECRETHASHSECRETHASH");

// Keeps the lines that begin with a given prefix. The tests use this to pick out the failed-read
// ("查询失败:") and failed-write ("写入失败:") lines among the other debug output.
QStringList linesStartingWith(const QStringList &lines, const QString &start)
{
    QStringList found;
    for (const QString &line : lines) {
        if (line.startsWith(start))
            found << line;
    }
    return found;
}
} // namespace

class TestRecordLog : public QObject
{
    Q_OBJECT

private slots:
    // A fresh work directory with an open database for every test function. Tests that close the
    // connection cannot affect the next one.
    void init()
    {
        m_work = std::make_unique<TestWorkDir>();
        QVERIFY(m_work->isValid());
    }
    void cleanup() { m_work.reset(); }

    void secretPositions_data();
    void secretPositions();
    void failedReadMasksSecrets_data();
    void failedReadMasksSecrets();
    void longValuesAreCut();
    void failedWritesSayTheyFailed_data();
    void failedWritesSayTheyFailed();

private:
    std::unique_ptr<TestWorkDir> m_work;
};

// Positions are zero-based indexes of the bound values that meet a Password or Answer column.
// Matching ignores case and quotes and follows named placeholders in order. It also covers a value
// on the left side, a qualified column inside a function, and each item of an IN list. Text inside
// a string literal or after "--" does not count. The full-row insert masks its second and ninth of
// eleven values.
void TestRecordLog::secretPositions_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QList<int>>("positions");
    QTest::newRow("name only") << "select * from UesrManagement where Name = ?" << QList<int>{};
    QTest::newRow("password compared") << "select * from UesrManagement where Name = ? and Password = ?"
                                       << QList<int>{1};
    QTest::newRow("answer by like") << "select * from UesrManagement where Answer like ? escape '\\'"
                                    << QList<int>{0};
    QTest::newRow("quoted name, named placeholders")
        << "select * from UesrManagement where \"password\" = :pw and Name = :name" << QList<int>{0};
    QTest::newRow("value first") << "select * from UesrManagement where ? = Answer" << QList<int>{0};
    QTest::newRow("in a list, through a function")
        << "select * from UesrManagement where lower(u.Answer) in (?, ?) and Name = ?" << QList<int>{0, 1};
    QTest::newRow("inside a literal or comment")
        << "select * from UesrManagement where Remarks = 'Password = ?' and Rights = ? -- Answer = ?"
        << QList<int>{};
    QTest::newRow("account row") << "insert into UesrManagement values (?,?,?,?,?,?,?,?,?,?,?)"
                                 << QList<int>{1, 8};
    QTest::newRow("named columns") << "insert into UesrManagement (Name, Answer, State) values (?, ?, ?)"
                                   << QList<int>{1};
    QTest::newRow("update") << "UPDATE UesrManagement SET State = ?, Password = ?, Remarks = ? WHERE Name = ?"
                            << QList<int>{1};
    QTest::newRow("other table") << "insert into Layout values (?,?,?,?)" << QList<int>{};
}

void TestRecordLog::secretPositions()
{
    QFETCH(QString, statement);
    QFETCH(QList<int>, positions);
    QCOMPARE(ToolStatements::secretPositions(statement).toList(), positions);
}

// `secret` is a piece of one bound value that must not appear anywhere in the captured log.
void TestRecordLog::failedReadMasksSecrets_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("secret");
    QTest::newRow("hash by its column") << "select * from UesrManagement where Name = ? and Password = ?"
                                        << QVariantList{"admin", StoredHash} << "SECRETHASH";
    QTest::newRow("typed answer by its column") << "select * from UesrManagement where Answer = ? and Name = ?"
                                                << QVariantList{"my plain answer", "admin"} << "plain answer";
    // Remarks is not a secret column, yet the value holds the stored hash, and the log must still
    // hide it.
    QTest::newRow("hash under another column") << "select * from UesrManagement where Remarks like ?"
                                               << QVariantList{"%" + StoredHash + "%"} << "SECRETHASH";
}

void TestRecordLog::failedReadMasksSecrets()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, values);
    QFETCH(QString, secret);
    // Closing the default connection makes the read fail, which sends it down the logging path for
    // failures.
    QSqlDatabase::database().close();
    LogCapture log;
    QList<Tool::Struct_UesrManagement> list;
    QVERIFY(!Tool::queryUesrManagement(list, statement, values));
    const QStringList lines = linesStartingWith(log.debugLines(), QStringLiteral("查询失败:"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(!log.allText().contains(secret), qPrintable(log.allText()));
    // Exactly one value is masked as "***". The name "admin" in the first rows stays readable.
    QCOMPARE(lines[0].count(QStringLiteral("\"***\"")), 1);
    // The rest of the line still helps.
    QVERIFY(lines[0].contains(statement.left(20)));
}

// A successful write logs one line. The million-character Image is shown as its first 200
// characters, an ellipsis and the full length, in quotes, so the line stays under 600 characters.
void TestRecordLog::longValuesAreCut()
{
    const QString image(1000000, QLatin1Char('x'));
    const QString kept = QString(200, QLatin1Char('x')) + QStringLiteral("…（共 1000000 字符）");
    auto layout = RecordFixtures::sample<Tool::Struct_Layout>(QStringLiteral("big"));
    layout.Image = image;
    LogCapture log;
    QVERIFY(Tool::addLayout(layout));
    QCOMPARE(log.debug.size(), 1);
    QVERIFY2(log.debug[0].size() < 600, qPrintable(log.debug[0].left(600)));
    QVERIFY(log.debug[0].contains(QLatin1Char('"') + kept + QLatin1Char('"')));
    // The row itself holds the whole value.
    QList<Tool::Struct_Layout> list;
    QVERIFY(Tool::getLayout(list, layout.Name));
    QCOMPARE(list.value(0).Image.size(), image.size());

    // A failed read cuts the same way; a character pair is never split.
    log.clear();
    QSqlDatabase::database().close();
    // 199 characters, then an emoji of two UTF-16 units, then 10 more: 211 units in all. Cutting
    // at 200 would split the pair, so the kept part stops after the 199 characters, while the note
    // still reports 211.
    const QString name = QString(199, QLatin1Char('n')) + QStringLiteral("😀") + QString(10, QLatin1Char('n'));
    QVERIFY(!Tool::getLayout(list, name));
    const QStringList lines = linesStartingWith(log.debugLines(), QStringLiteral("查询失败:"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(QString(199, QLatin1Char('n')) + QStringLiteral("…（共 211 字符）")), qPrintable(lines[0]));
}

// `statement` is text the failure line must contain, and `reason` is the driver's error, matched
// without case. An empty reason matches any line, which the closed-connection rows rely on.
void TestRecordLog::failedWritesSayTheyFailed_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("reason");
    QTest::newRow("repeated key") << "repeated key" << "insert into PCRDevice values" << "UNIQUE";
    QTest::newRow("read-only account update") << "read-only" << "UPDATE UesrManagement SET Password = ?"
                                              << "readonly";
    QTest::newRow("read-only error count") << "read-only count" << "UPDATE UesrManagement SET ErrorsNumber = ?"
                                           << "readonly";
    QTest::newRow("sample, closed") << "sample" << "insert into CalibrationData values" << "";
    QTest::newRow("remembered text, closed") << "remembered" << "DataSheet" << "";
}

// The device is added once during setup, so adding it again repeats its key. The user carries the
// secret hash and a plain answer, so write lines are checked for masking too.
void TestRecordLog::failedWritesSayTheyFailed()
{
    QFETCH(QString, failure);
    QFETCH(QString, statement);
    QFETCH(QString, reason);

    auto user = RecordFixtures::sample<Tool::Struct_UesrManagement>(QStringLiteral("u"));
    user.Name = QStringLiteral("admin");
    user.Password = StoredHash;
    user.Answer = QStringLiteral("plain answer");
    const auto device = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("d"));
    QVERIFY(Tool::addPCRDevice(device));
    QSqlQuery query;
    if (failure.startsWith(QLatin1String("read-only")))
        QVERIFY(query.exec(QStringLiteral("PRAGMA query_only = 1")));
    else if (failure != QLatin1String("repeated key"))
        QSqlDatabase::database().close();

    // Capturing starts after setup, so only the failing call's lines are seen.
    LogCapture log;
    // This starts as true, so if no branch wrote anything the QVERIFY below would fail.
    bool written = true;
    if (failure == QLatin1String("repeated key"))
        written = Tool::addPCRDevice(device);
    else if (failure == QLatin1String("read-only"))
        written = Tool::modifyUesrManagement(user);
    else if (failure == QLatin1String("read-only count"))
        written = Tool::modifyUesrManagementError(user.Name, QStringLiteral("1"), QString());
    else if (failure == QLatin1String("sample"))
        written = Tool::addCalibrationData(RecordFixtures::sample<Tool::Struct_CalibrationData>(QStringLiteral("s")));
    else
        written = Tool::addDataSheet(QStringLiteral("PCR设备名称"), QStringLiteral("x"));
    QVERIFY(!written);

    // Each failed write logs exactly one failure line. Even a failed account update or count
    // update leaves neither secret in any captured text.
    const QStringList lines = linesStartingWith(log.debugLines(), QStringLiteral("写入失败:"));
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(statement), qPrintable(lines[0]));
    QVERIFY2(lines[0].contains(reason, Qt::CaseInsensitive), qPrintable(lines[0]));
    for (const QString &secret : {QStringLiteral("SECRETHASH"), QStringLiteral("plain answer")})
        QVERIFY2(!log.allText().contains(secret), qPrintable(log.allText()));
}

// A QCoreApplication is created without a GUI for the database and log capture.
QTEST_GUILESS_MAIN(TestRecordLog)
#include "tst_recordlog.moc"
