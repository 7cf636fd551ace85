// The built-in cycle programmes "1" and "2": both languages and both bases,
// twice in a row, an unknown basis, a failure half-way, and the caller's own
// transaction.
#include "tests/support/TestWorkDir.h"
#include "data/Tool.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {
// Checks Tool::resetDefaultCyclicFiles, which writes the built-in programmes numbered 1 and 2 into
// CyclicFile for a language and a basis text. Only these two exact basis texts are known. The
// helpers build records with a fixed Time and compare whole tables, read through getCyclicFile, as
// string lists, so every field and the row order count. Every row gets a fresh TestWorkDir, and
// SQLite triggers make a chosen insert fail to show how a failed reset treats its own work and a
// caller's open transaction.
const QString Jjf = QStringLiteral("JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范");
const QString Gbt = QStringLiteral("GB_T 42753-2023实时荧光定量PCR仪性能评价通则");

Tool::Struct_CyclicFile file(const QString &number, const QString &name, const QString &count,
                             const QString &steps, const QString &temperatures, const QString &durations)
{
    Tool::Struct_CyclicFile f;
    f.Number = number;
    f.Name = name;
    f.StepCount = count;
    // Every record built here carries this Time, including the expected built-ins, and they are
    // compared field by field with the rows the reset wrote.
    f.Time = QStringLiteral("2020-01-01 12:00:00");
    f.StepNumbers = steps;
    f.Temperatures = temperatures;
    f.Durations = durations;
    return f;
}

QStringList fields(const Tool::Struct_CyclicFile &f)
{
    return {f.Number, f.Name, f.StepCount, f.Time, f.StepNumbers, f.Temperatures, f.Durations};
}

QList<QStringList> allRows()
{
    QList<Tool::Struct_CyclicFile> list;
    // A failed read gives an empty list, which no expected table equals.
    if (!Tool::getCyclicFile(list, QString()))
        return {};
    // The expected lists are in Number order, 1, 2 and then user numbers, although the built-ins
    // are written after the user rows.
    QList<QStringList> rows;
    for (const auto &f : list)
        rows << fields(f);
    return rows;
}

Tool::Struct_CyclicFile userFile(const QString &number, const QString &name)
{
    // One step, with temperature 60 and duration 5.
    return file(number, name, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("60"), QStringLiteral("5"));
}

Tool::Struct_CyclicFile jjfUniformity(bool chinese)
{
    // Eight steps of duration 3; only the name depends on the language.
    return file(QStringLiteral("1"), chinese ? QStringLiteral("均匀度") : QStringLiteral("Uniformity"),
                QStringLiteral("8"), QStringLiteral("1,2,3,4,5,6,7,8"), QStringLiteral("30,95,30,90,50,70,60,30"),
                QStringLiteral("3,3,3,3,3,3,3,3"));
}

Tool::Struct_CyclicFile jjfRate(bool chinese)
{
    return file(QStringLiteral("2"), chinese ? QStringLiteral("升降温速率") : QStringLiteral("Heating and cooling rate"),
                QStringLiteral("3"), QStringLiteral("1,2,3"), QStringLiteral("45,95,45"), QStringLiteral("3,3,3"));
}
} // namespace

// This lets QTest data columns and QFETCH carry the struct.
Q_DECLARE_METATYPE(Tool::Struct_CyclicFile)

class TestCyclicFiles : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_work = std::make_unique<TestWorkDir>();
        QVERIFY(m_work->isValid());
    }
    void cleanup() { m_work.reset(); }

    void builtIns_data();
    void builtIns();
    void unknownBasisChangesNothing_data();
    void unknownBasisChangesNothing();
    void failureLeavesOldRows();
    void callerTransaction_data();
    void callerTransaction();
    void failureInsideCallerTransaction();

private:
    std::unique_ptr<TestWorkDir> m_work;
};

void TestCyclicFiles::builtIns_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("basis");
    QTest::addColumn<Tool::Struct_CyclicFile>("uniformity");
    QTest::addColumn<Tool::Struct_CyclicFile>("rate");

    // The GB/T programmes use steps of duration 1: uniformity repeats 45, 72, 95 five times, and
    // rate repeats 45, 95 three times.
    const auto gbtUniformity = [](const QString &name) {
        return file(QStringLiteral("1"), name, QStringLiteral("15"),
                    QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"),
                    QStringLiteral("45,72,95,45,72,95,45,72,95,45,72,95,45,72,95"),
                    QStringLiteral("1,1,1,1,1,1,1,1,1,1,1,1,1,1,1"));
    };
    const auto gbtRate = [](const QString &name) {
        return file(QStringLiteral("2"), name, QStringLiteral("6"), QStringLiteral("1,2,3,4,5,6"),
                    QStringLiteral("45,95,45,95,45,95"), QStringLiteral("1,1,1,1,1,1"));
    };
    QTest::newRow("Chinese, JJF") << QStringLiteral("中文") << Jjf << jjfUniformity(true) << jjfRate(true);
    QTest::newRow("English, JJF") << QStringLiteral("English") << Jjf << jjfUniformity(false) << jjfRate(false);
    QTest::newRow("Chinese, GB/T") << QStringLiteral("中文") << Gbt << gbtUniformity(QStringLiteral("均匀度"))
                                   << gbtRate(QStringLiteral("升降温速率"));
    QTest::newRow("English, GB/T") << QStringLiteral("English") << Gbt << gbtUniformity(QStringLiteral("Uniformity"))
                                   << gbtRate(QStringLiteral("Heating and cooling rate"));
    // An empty language gets the English names.
    QTest::newRow("empty language, GB/T") << QString() << Gbt << gbtUniformity(QStringLiteral("Uniformity"))
                                          << gbtRate(QStringLiteral("Heating and cooling rate"));
}

void TestCyclicFiles::builtIns()
{
    QFETCH(QString, language);
    QFETCH(QString, basis);
    QFETCH(Tool::Struct_CyclicFile, uniformity);
    QFETCH(Tool::Struct_CyclicFile, rate);

    // A user's programme under number "1" is replaced; one under "3" is not.
    const auto mine = userFile(QStringLiteral("3"), QStringLiteral("my 'own' 100%"));
    // Number 1 is already taken by a user's record, and the reset replaces it rather than failing
    // or adding a second 1.
    QVERIFY(Tool::addCyclicFile(userFile(QStringLiteral("1"), QStringLiteral("taken"))));
    QVERIFY(Tool::addCyclicFile(mine));

    const QList<QStringList> expected{fields(uniformity), fields(rate), fields(mine)};
    QVERIFY(Tool::resetDefaultCyclicFiles(language, basis));
    QCOMPARE(allRows(), expected);
    // A second run gives the same three rows, so the reset neither duplicates the built-ins nor
    // touches user number 3.
    QVERIFY(Tool::resetDefaultCyclicFiles(language, basis));
    QCOMPARE(allRows(), expected);
}

void TestCyclicFiles::unknownBasisChangesNothing_data()
{
    QTest::addColumn<QString>("basis");
    // Only exact basis texts count: short names, an English display form and a trailing blank are
    // all refused.
    QTest::newRow("empty") << QString();
    QTest::newRow("short name") << QStringLiteral("JJF1527-2015");
    QTest::newRow("English display form")
        << QStringLiteral("GB/T 42753-2023 General Rules for Performance Evaluation of Real-time Fluorescence "
                          "Quantitative PCR Instruments");
    QTest::newRow("trailing blank") << Jjf + QLatin1Char(' ');
}

void TestCyclicFiles::unknownBasisChangesNothing()
{
    QFETCH(QString, basis);
    QVERIFY(Tool::resetDefaultCyclicFiles(QStringLiteral("中文"), Jjf));
    QVERIFY(Tool::addCyclicFile(userFile(QStringLiteral("4"), QStringLiteral("mine"))));
    const QList<QStringList> before = allRows();
    // Two built-ins plus user programme 4.
    QCOMPARE(before.size(), 3);

    // A refused basis returns false and leaves even the language-dependent names as they were.
    QVERIFY(!Tool::resetDefaultCyclicFiles(QStringLiteral("English"), basis));
    QCOMPARE(allRows(), before);
}

void TestCyclicFiles::failureLeavesOldRows()
{
    QVERIFY(Tool::resetDefaultCyclicFiles(QStringLiteral("中文"), Jjf));
    const QList<QStringList> before = allRows();

    // The second insert fails, after both deletes and the first insert ran.
    QSqlQuery trigger;
    // The trigger aborts only an insert whose Number is 2, so the English programme 1 has already
    // been written when the reset fails.
    QVERIFY(trigger.exec(QStringLiteral("create trigger refuse_two before insert on CyclicFile "
                                        "when new.Number = '2' begin select raise(abort, 'refused'); end")));
    QVERIFY(!Tool::resetDefaultCyclicFiles(QStringLiteral("English"), Gbt));
    // The deletes and the first insert are undone, so the Chinese JJF rows come back unchanged.
    QCOMPARE(allRows(), before);
    // No transaction is left open behind it.
    QVERIFY(QSqlDatabase::database().transaction());
    // This rolls back at once; only the success of transaction() matters.
    QVERIFY(QSqlDatabase::database().rollback());
}

void TestCyclicFiles::callerTransaction_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("commit") << true;
    QTest::newRow("rollback") << false;
}

void TestCyclicFiles::callerTransaction()
{
    QFETCH(bool, commit);
    QVERIFY(Tool::resetDefaultCyclicFiles(QStringLiteral("中文"), Jjf));
    const QList<QStringList> before = allRows();

    QSqlDatabase db = QSqlDatabase::database();
    // The caller opens this transaction before the reset, and the reset must leave it open.
    QVERIFY(db.transaction());
    const auto mine = userFile(QStringLiteral("5"), QStringLiteral("mine"));
    QVERIFY(Tool::addCyclicFile(mine));
    QVERIFY(Tool::resetDefaultCyclicFiles(QStringLiteral("English"), Jjf));
    // Still the caller's transaction: it decides.
    QVERIFY(commit ? db.commit() : db.rollback());

    // On commit the table holds the English JJF built-ins and the caller's record 5. On rollback
    // it holds the Chinese rows from before, without 5.
    if (commit)
        QCOMPARE(allRows(), (QList<QStringList>{fields(jjfUniformity(false)), fields(jjfRate(false)), fields(mine)}));
    else
        QCOMPARE(allRows(), before);
}

void TestCyclicFiles::failureInsideCallerTransaction()
{
    QVERIFY(Tool::resetDefaultCyclicFiles(QStringLiteral("中文"), Jjf));
    QSqlQuery trigger;
    // This refuses every record numbered 2 except one with the Chinese rate name, so the English
    // reset fails at its second insert.
    QVERIFY(trigger.exec(QStringLiteral("create trigger refuse_two before insert on CyclicFile "
                                        "when new.Number = '2' and new.Name <> '升降温速率' "
                                        "begin select raise(abort, 'refused'); end")));

    QSqlDatabase db = QSqlDatabase::database();
    QVERIFY(db.transaction());
    const auto mine = userFile(QStringLiteral("5"), QStringLiteral("mine"));
    QVERIFY(Tool::addCyclicFile(mine));
    QVERIFY(!Tool::resetDefaultCyclicFiles(QStringLiteral("English"), Jjf));
    // Only the failed piece is undone; the caller's own work stays and commits.
    QVERIFY(db.commit());
    // The Chinese JJF built-ins are back in place, and the caller's record 5 has survived the
    // commit.
    QCOMPARE(allRows(), (QList<QStringList>{fields(jjfUniformity(true)), fields(jjfRate(true)), fields(mine)}));
}

// Only a QCoreApplication is created; the database needs no widgets.
QTEST_GUILESS_MAIN(TestCyclicFiles)
#include "tst_cyclicfiles.moc"
