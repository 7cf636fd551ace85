// The record functions of Tool: every add, modify, get, query and delete, with
// texts that hold quotes, percent signs, underscores and Chinese text; values
// that try to change a statement; the sorts; the audit-log filter; remembered
// texts; the debug lines; and work inside a transaction the caller opened.
#include "tests/support/LogCapture.h"
#include "data/RecordCodec.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"
#include "data/Tool.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Closes a quoted SQL literal and adds an always-true condition. The tests use it both as a stored
// value and as a key, and expect it to be matched as plain text.
const QString Hostile = QStringLiteral("x' OR '1'='1");
// %1 is filled with a table name. The text closes a literal and a parenthesis, starts a second
// statement, and comments out whatever follows. The tests expect the value to be stored and
// matched as given while the table stays.
const QString DropTable = QStringLiteral("a'); DROP TABLE %1; --");

// Copies each flag that RecordCodec::rights points into, in the order it returns them. Two users'
// rights can then be compared by value with QCOMPARE, although the pointers belong to different
// objects.
QList<bool> rightsOf(Tool::Struct_UesrManagement user)
{
    QList<bool> list;
    for (bool *flag : RecordCodec::rights(user))
        list << *flag;
    return list;
}

// Asks sqlite_master on the default connection whether a table of that name exists. A failed query
// also yields false, so a true result proves both that the query ran and that the table is
// present.
bool tableExists(const QString &table)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"));
    query.addBindValue(table);
    return query.exec() && query.next() && query.value(0).toInt() == 1;
}

// Starts from the fixture sample for the seed and sets right i to false only when i % 3 == 1.
// Indices 0,1,2,3,4 give true,false,true,true,false. With mixed flags, a dropped, swapped or
// shifted right changes the rightsOf comparison.
Tool::Struct_UesrManagement sampleUser(const QString &seed)
{
    auto user = RecordFixtures::sample<Tool::Struct_UesrManagement>(seed);
    const QVector<bool *> rights = RecordCodec::rights(user);
    for (int i = 0; i < rights.size(); ++i)
        *rights[i] = (i % 3) != 1;
    return user;
}

// Writes an AuditLog row directly, with the columns bound in the order time, operator, type,
// details. The tests can then choose exact times, unlike with Tool::SaveAuditLog. The values are
// bound, so quotes in them need no care.
void insertAudit(const QString &time, const QString &op, const QString &type, const QString &details)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into AuditLog values (?,?,?,?)"));
    for (const QString &v : {time, op, type, details})
        query.addBindValue(v);
    QVERIFY(query.exec());
}

} // namespace

// init and cleanup give every test function, and every data row of a data-driven test, its own
// TestWorkDir. No table contents carry from one case to the next.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Each case relies on a fresh work dir that backs the default connection. If it is not
        // valid, the case stops here instead of failing later for an unrelated reason.
        m_work = std::make_unique<TestWorkDir>();
        QVERIFY(m_work->isValid());
    }
    // Destroying the work dir here means the next init always starts from a new one.
    void cleanup() { m_work.reset(); }

    void users();
    void userErrorsAndLock();
    void pcrDevices();
    void electrometers();
    void standardizers();
    void cyclicFiles();
    void layouts();
    void calibrations();
    void calibrationData();
    void samplesAcrossReopenedConnection();
    void getWithUnknownKeyEmptiesList();
    void repeatedUniqueValueIsRefused();

    void hostileValuesChangeNothing_data();
    void hostileValuesChangeNothing();
    void queryBindsItsValues();
    void queryRefusesWhatIsNoSingleSelect_data();
    void queryRefusesWhatIsNoSingleSelect();
    void failingReaderKeepsListAndLogs();

    void sortKeepsEqualKeysInDatabaseOrder();

    void auditLogFilter_data();
    void auditLogFilter();

    void dataSheet();

    void writersLogPlaceholdersAndValues();
    void secretsNeverReachTheLog();

    void callerTransaction_data();
    void callerTransaction();

private:
    // Owned through unique_ptr so that cleanup, or a test that needs a second fresh database, can
    // replace it by reset and make_unique.
    std::unique_ptr<TestWorkDir> m_work;
};

void TestRecords::users()
{
    const auto first = sampleUser(QStringLiteral("u1"));
    const auto second = sampleUser(QStringLiteral("u2"));
    QVERIFY(Tool::addUesrManagement(first));
    QVERIFY(Tool::addUesrManagement(second));

    QList<Tool::Struct_UesrManagement> list;
    // A lookup by Name returns exactly that row. The text columns (through RecordFixtures::fields)
    // and the right flags (through rightsOf) are both compared to what was written.
    QVERIFY(Tool::getUesrManagement(list, first.Name));
    QCOMPARE(list.size(), 1);
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(first));
    QCOMPARE(rightsOf(list[0]), rightsOf(first));

    // An empty key lists every row and replaces the list's earlier contents: the size is 3, not 1
    // + 3. The freshly made database already holds one account ahead of the two added here.
    QVERIFY(Tool::getUesrManagement(list, QString()));
    QCOMPARE(list.size(), 3); // the first account, then ours in database order
    QCOMPARE(list[1].Name, first.Name);
    QCOMPARE(list[2].Name, second.Name);

    // Every column but Name and CreatedTime changes; every right flips.
    auto changed = sampleUser(QStringLiteral("changed"));
    // Name is kept because modify finds the row to change by Name. The read-back by first.Name
    // then shows the new values in place of the old.
    changed.Name = first.Name;
    for (bool *flag : RecordCodec::rights(changed))
        *flag = !*flag;
    // Flipping every flag of the changed sample shows each right is written on modify, not only
    // the ones that happen to differ.
    QVERIFY(Tool::modifyUesrManagement(changed));
    QVERIFY(Tool::getUesrManagement(list, first.Name));
    QCOMPARE(list.size(), 1);
    auto expected = changed;
    // Modify leaves CreatedTime as it was, so the expected record takes it from the original and
    // everything else from changed.
    expected.CreatedTime = first.CreatedTime;
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(expected));
    QCOMPARE(rightsOf(list[0]), rightsOf(expected));
    // The other account is untouched.
    QVERIFY(Tool::getUesrManagement(list, second.Name));
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(second));
    QCOMPARE(rightsOf(list[0]), rightsOf(second));

    // After the delete, a lookup by the removed name succeeds with an empty list. The table keeps
    // the initial account and the second user, hence 2 rows.
    QVERIFY(Tool::deleteUesrManagement(first.Name));
    QVERIFY(Tool::getUesrManagement(list, first.Name));
    QVERIFY(list.isEmpty());
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("UesrManagement")), 2);
    // A delete that matches nothing still ran.
    QVERIFY(Tool::deleteUesrManagement(first.Name));
}

void TestRecords::userErrorsAndLock()
{
    auto user = sampleUser(QStringLiteral("login"));
    user.State = QStringLiteral("正常");
    user.ErrorsNumber = QStringLiteral("0");
    QVERIFY(Tool::addUesrManagement(user));

    QList<Tool::Struct_UesrManagement> list;
    // An empty state argument writes only the error count. The state keeps the value set before
    // the add.
    QVERIFY(Tool::modifyUesrManagementError(user.Name, QStringLiteral("2"), QString()));
    QVERIFY(Tool::getUesrManagement(list, user.Name));
    QCOMPARE(list[0].ErrorsNumber, QStringLiteral("2"));
    QCOMPARE(list[0].State, QStringLiteral("正常"));

    // A non-empty state is written together with the count. The full comparison below shows no
    // other column or right changed.
    QVERIFY(Tool::modifyUesrManagementError(user.Name, QStringLiteral("3"), QStringLiteral("锁定")));
    QVERIFY(Tool::getUesrManagement(list, user.Name));
    QCOMPARE(list[0].ErrorsNumber, QStringLiteral("3"));
    QCOMPARE(list[0].State, QStringLiteral("锁定"));
    // Nothing else moved.
    auto expected = user;
    expected.ErrorsNumber = QStringLiteral("3");
    expected.State = QStringLiteral("锁定");
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(expected));
    QCOMPARE(rightsOf(list[0]), rightsOf(expected));
}

void TestRecords::pcrDevices()
{
    auto device = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("pcr"));
    // The sample must carry a date. Otherwise the check that a new device is stored without one
    // would prove nothing.
    QVERIFY(!device.CalibrationDate.isEmpty());
    QVERIFY(Tool::addPCRDevice(device));
    auto other = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("other"));
    QVERIFY(Tool::addPCRDevice(other));

    // A new device is never calibrated, whatever the record says.
    QList<Tool::Struct_PCRDevice> list;
    QVERIFY(Tool::getPCRDevice(list, device.Number));
    QCOMPARE(list.size(), 1);
    // The expected row is the sample with its date blanked, since add stores an empty
    // CalibrationDate whatever the record holds.
    auto expected = device;
    expected.CalibrationDate = QStringLiteral("");
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(expected));

    // Modify writes every column from the record, CalibrationDate included.
    auto changed = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("changed"));
    changed.Number = device.Number;
    // ModifyPCRDevice finds the row by Number, which is why changed borrows device.Number.
    QVERIFY(Tool::ModifyPCRDevice(changed));
    QVERIFY(Tool::getPCRDevice(list, device.Number));
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(changed));

    // The calibration date is found by serial number.
    QVERIFY(Tool::modifyPCRDeviceCalibrationDate(changed.SerialNumber, QStringLiteral("2024-05-01 10:00:00")));
    // Only the row whose SerialNumber matched got the date. The other device, with a different
    // serial, still reads back empty.
    QVERIFY(Tool::getPCRDevice(list, device.Number));
    QCOMPARE(list[0].CalibrationDate, QStringLiteral("2024-05-01 10:00:00"));
    QVERIFY(Tool::getPCRDevice(list, other.Number));
    QCOMPARE(list[0].CalibrationDate, QStringLiteral(""));

    // The delete is by Number. Listing all rows afterwards leaves only the other device.
    QVERIFY(Tool::deletePCRDevice(device.Number));
    QVERIFY(Tool::getPCRDevice(list, QString()));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].Number, other.Number);
}

void TestRecords::electrometers()
{
    const auto meter = RecordFixtures::sample<Tool::Struct_Electrometer>(QStringLiteral("meter"));
    const auto other = RecordFixtures::sample<Tool::Struct_Electrometer>(QStringLiteral("other"));
    QVERIFY(Tool::addElectrometer(meter));
    QVERIFY(Tool::addElectrometer(other));

    QList<Tool::Struct_Electrometer> list;
    QVERIFY(Tool::getElectrometer(list, meter.Number));
    QCOMPARE(list.size(), 1);
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(meter));

    auto changed = RecordFixtures::sample<Tool::Struct_Electrometer>(QStringLiteral("changed"));
    // The meter is modified by Number. The next check shows the other meter's row kept all its
    // fields.
    changed.Number = meter.Number;
    QVERIFY(Tool::ModifyElectrometer(changed));
    QVERIFY(Tool::getElectrometer(list, meter.Number));
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(changed));
    QVERIFY(Tool::getElectrometer(list, other.Number));
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(other));

    QVERIFY(Tool::deleteElectrometer(meter.Number));
    QVERIFY(Tool::getElectrometer(list, QString()));
    // fields() also takes a whole list, so the expected result is a one-element list of field
    // lists.
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(other)});
}

void TestRecords::standardizers()
{
    const auto probe = RecordFixtures::sample<Tool::Struct_Standardizer>(QStringLiteral("probe"));
    const auto other = RecordFixtures::sample<Tool::Struct_Standardizer>(QStringLiteral("other"));
    QVERIFY(Tool::addStandardizer(probe));
    QVERIFY(Tool::addStandardizer(other));

    QList<Tool::Struct_Standardizer> list;
    QVERIFY(Tool::getStandardizer(list, probe.Number));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(probe)});
    // getStandardizerName looks in the Name column.
    QVERIFY(Tool::getStandardizerName(list, other.Name));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(other)});
    // A Number passed as a name matches nothing. The call still succeeds and empties the list,
    // which held the other standardizer a moment ago.
    QVERIFY(Tool::getStandardizerName(list, probe.Number)); // a number is no name
    QVERIFY(list.isEmpty());

    // Only the four coefficient lists change.
    QVERIFY(Tool::ModifyStandardizer(probe.Number, QStringLiteral("1.5,'2'"), QStringLiteral("b1%"),
                                     QStringLiteral("b_2"), QStringLiteral("系数")));
    QVERIFY(Tool::getStandardizer(list, probe.Number));
    auto expected = probe;
    // The new coefficient texts carry a quote, a percent sign, an underscore and Chinese text.
    // They must come back exactly as written, with every other field of probe unchanged.
    expected.B0_R0 = QStringLiteral("1.5,'2'");
    expected.B1 = QStringLiteral("b1%");
    expected.B2 = QStringLiteral("b_2");
    expected.B3 = QStringLiteral("系数");
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(expected)});

    // The delete is by Number. Only the other standardizer remains.
    QVERIFY(Tool::deleteStandardizer(probe.Number));
    QVERIFY(Tool::getStandardizer(list, QString()));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(other)});
}

void TestRecords::cyclicFiles()
{
    auto file = RecordFixtures::sample<Tool::Struct_CyclicFile>(QStringLiteral("file"));
    // Numbers are chosen so numeric and text order differ. As text the order would be
    // "10","2","9","A1"; numerically it is "A1" (no integer, counts as 0), 2, 9, 10.
    file.Number = QStringLiteral("10");
    auto other = RecordFixtures::sample<Tool::Struct_CyclicFile>(QStringLiteral("other"));
    other.Number = QStringLiteral("2");
    auto third = RecordFixtures::sample<Tool::Struct_CyclicFile>(QStringLiteral("third"));
    third.Number = QStringLiteral("9");
    auto odd = RecordFixtures::sample<Tool::Struct_CyclicFile>(QStringLiteral("odd"));
    odd.Number = QStringLiteral("A1");
    for (const auto &f : {file, other, third, odd})
        QVERIFY(Tool::addCyclicFile(f));

    QList<Tool::Struct_CyclicFile> list;
    QVERIFY(Tool::getCyclicFile(list, file.Number));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(file)});

    // Numeric order; a number that is no decimal integer counts as 0.
    QVERIFY(Tool::getCyclicFile(list, QString()));
    // Trace: odd has 0 from "A1", other has 2, third has 9 and file has 10. This order holds only
    // if the list is sorted on the integer value.
    QCOMPARE(RecordFixtures::fields(list),
             (QList<QStringList>{RecordFixtures::fields(odd), RecordFixtures::fields(other), RecordFixtures::fields(third), RecordFixtures::fields(file)}));

    // The programme lookup by name, sorted the same way.
    QVERIFY(Tool::queryCyclicFile(list, QStringLiteral("select * from CyclicFile where Name = ? or Name = ?"),
                                  {file.Name, other.Name}));
    QCOMPARE(RecordFixtures::fields(list), (QList<QStringList>{RecordFixtures::fields(other), RecordFixtures::fields(file)}));

    // Deleting by Number "10" removes only file, leaving the three others.
    QVERIFY(Tool::deleteCyclicFile(file.Number));
    QVERIFY(Tool::getCyclicFile(list, QString()));
    QCOMPARE(list.size(), 3);
}

void TestRecords::layouts()
{
    const auto map = RecordFixtures::sample<Tool::Struct_Layout>(QStringLiteral("map"));
    const auto other = RecordFixtures::sample<Tool::Struct_Layout>(QStringLiteral("other"));
    QVERIFY(Tool::addLayout(map));
    QVERIFY(Tool::addLayout(other));

    QList<Tool::Struct_Layout> list;
    QVERIFY(Tool::getLayout(list, map.Name));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(map)});
    // Layouts come back in the order they were added, with no sort applied.
    QVERIFY(Tool::getLayout(list, QString()));
    QCOMPARE(RecordFixtures::fields(list), (QList<QStringList>{RecordFixtures::fields(map), RecordFixtures::fields(other)}));

    QVERIFY(Tool::deleteLayout(map.Name));
    QVERIFY(Tool::getLayout(list, QString()));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(other)});
}

void TestRecords::calibrations()
{
    auto older = RecordFixtures::sample<Tool::Struct_Calibration>(QStringLiteral("older"));
    older.Time = QStringLiteral("2024-01-02 08:00:00");
    auto newer = RecordFixtures::sample<Tool::Struct_Calibration>(QStringLiteral("newer"));
    newer.Time = QStringLiteral("2024-03-01 08:00:00");
    // The name holds "50%" so that the like search below can look for a literal percent sign.
    auto middle = RecordFixtures::sample<Tool::Struct_Calibration>(QStringLiteral("middle 50%"));
    middle.Time = QStringLiteral("2024-02-01 08:00:00");
    // The rows are added out of time order (January, March, February), so the newest-first result
    // has to come from a sort.
    for (const auto &c : {older, newer, middle})
        QVERIFY(Tool::addCalibration(c));

    QList<Tool::Struct_Calibration> list;
    QVERIFY(Tool::getCalibration(list, middle.CalibrationName));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(middle)});

    // Newest first.
    QVERIFY(Tool::getCalibration(list, QString()));
    QCOMPARE(RecordFixtures::fields(list), (QList<QStringList>{RecordFixtures::fields(newer), RecordFixtures::fields(middle), RecordFixtures::fields(older)}));

    // The project search: a name containing a text, "%" taken literally.
    QVERIFY(Tool::queryCalibration(list,
                                   QStringLiteral("select * from Calibration where CalibrationName like ? escape '\\'"),
                                   {QStringLiteral("%") + Tool::escapeLike(QStringLiteral("50%")) + QStringLiteral("%")}));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(middle)});
    // escapeLike("0_") gives 0\_. If _ were still a wildcard, "middle 50%" would match through its
    // "0%". Taken literally, no name contains "0_".
    QVERIFY(Tool::queryCalibration(list,
                                   QStringLiteral("select * from Calibration where CalibrationName like ? escape '\\'"),
                                   {QStringLiteral("%") + Tool::escapeLike(QStringLiteral("0_")) + QStringLiteral("%")}));
    QVERIFY(list.isEmpty()); // "_" is no wildcard any more

    // Removing the newest project leaves middle and older, still newest first.
    QVERIFY(Tool::deleteCalibration(newer.CalibrationName));
    QVERIFY(Tool::getCalibration(list, QString()));
    QCOMPARE(RecordFixtures::fields(list), (QList<QStringList>{RecordFixtures::fields(middle), RecordFixtures::fields(older)}));
}

void TestRecords::calibrationData()
{
    // The project name holds quotes and a percent sign. The lookup and delete by Name must match
    // it literally.
    const QString project = QStringLiteral("project 'A' 100%");
    QList<Tool::Struct_CalibrationData> written;
    // Stored out of time order, with another project's samples in between.
    for (const QString &time : {QStringLiteral("2024-05-01 10:00:02.000"), QStringLiteral("2024-05-01 10:00:00.500"),
                                QStringLiteral("2024-05-01 10:00:01.000")}) {
        Tool::Struct_CalibrationData d;
        d.Name = project;
        d.Model = QStringLiteral("均匀度校准");
        d.Time = time;
        d.Values = QStringLiteral("25.001,-0.500,95.125");
        QVERIFY(Tool::addCalibrationData(d));
        written << d;
        // The foreign copy keeps the same Time and Values but changes Name and Model. Only the
        // Name filter can tell it apart.
        Tool::Struct_CalibrationData foreign = d;
        foreign.Name = QStringLiteral("project 'B'");
        foreign.Model = QStringLiteral("升降温速率校准");
        QVERIFY(Tool::addCalibrationData(foreign));
    }

    QList<Tool::Struct_CalibrationData> list;
    QVERIFY(Tool::getCalibrationData(list, project));
    // Ascending Time: written[1] (00.500), then written[2] (01.000), then written[0] (02.000).
    QCOMPARE(RecordFixtures::fields(list), (QList<QStringList>{RecordFixtures::fields(written[1]), RecordFixtures::fields(written[2]), RecordFixtures::fields(written[0])}));
    // An empty name lists every sample of both projects: 3 + 3 rows.
    QVERIFY(Tool::getCalibrationData(list, QString()));
    QCOMPARE(list.size(), 6);

    // One project's samples of one item, by named placeholders.
    QVERIFY(Tool::queryCalibrationData(
        list, QStringLiteral("select * from CalibrationData where Name = :name and Model = :model"),
        {QStringLiteral("project 'B'"), QStringLiteral("升降温速率校准")}));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list[0].Time, QStringLiteral("2024-05-01 10:00:00.500"));

    // Deleting by Name removes this project's 3 samples and leaves the other project's 3.
    QVERIFY(Tool::deleteCalibrationData(project));
    QVERIFY(Tool::getCalibrationData(list, project));
    QVERIFY(list.isEmpty());
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("CalibrationData")), 3);
    // A delete that matches no project still reports success.
    QVERIFY(Tool::deleteCalibrationData(QStringLiteral("no such project")));
}

void TestRecords::samplesAcrossReopenedConnection()
{
    // The restore closes and reopens the connection; a test fixture removes it.
    LogCapture log;
    Tool::Struct_CalibrationData d;
    d.Name = QStringLiteral("p");
    d.Values = QStringLiteral("1");
    QVERIFY(Tool::addCalibrationData(d));
    // While the default connection is closed, add returns false instead of writing.
    QSqlDatabase::database().close();
    QVERIFY(!Tool::addCalibrationData(d));
    // After reopening the same connection, the next add works again without any other setup.
    QVERIFY(QSqlDatabase::database().open());
    QVERIFY(Tool::addCalibrationData(d));
    // The old work dir goes and a new one comes. The count of 1 afterwards shows the add went to
    // the new database and that database started without the earlier rows.
    m_work.reset();
    m_work = std::make_unique<TestWorkDir>();
    QVERIFY(Tool::addCalibrationData(d));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("CalibrationData")), 1);
    // The prepare-on-closed warning Qt emits while the connection was closed is the one expected
    // warning. Every copy is removed, and anything left fails the test.
    log.warnings.removeAll(QStringLiteral("QSqlQuery::prepare: database not open"));
    QVERIFY2(log.warnings.isEmpty(), qPrintable(log.allText()));
}

void TestRecords::getWithUnknownKeyEmptiesList()
{
    // The list starts with a stale entry. A lookup that matches nothing must still clear it rather
    // than leave it in place.
    QList<Tool::Struct_PCRDevice> list{RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("stale"))};
    QVERIFY(Tool::getPCRDevice(list, QStringLiteral("nothing")));
    QVERIFY(list.isEmpty());
}

void TestRecords::repeatedUniqueValueIsRefused()
{
    // Number and SerialNumber are each refused when repeated on their own. The row count stays at
    // the single device either way.
    const auto device = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("pcr"));
    QVERIFY(Tool::addPCRDevice(device));
    auto sameNumber = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("x"));
    sameNumber.Number = device.Number;
    auto sameSerial = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("y"));
    sameSerial.SerialNumber = device.SerialNumber;
    QVERIFY(!Tool::addPCRDevice(sameNumber));
    QVERIFY(!Tool::addPCRDevice(sameSerial));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("PCRDevice")), 1);

    const auto meter = RecordFixtures::sample<Tool::Struct_Electrometer>(QStringLiteral("m"));
    QVERIFY(Tool::addElectrometer(meter));
    // For electrometers, a repeated DeviceName alone is enough for add to return false.
    auto sameName = RecordFixtures::sample<Tool::Struct_Electrometer>(QStringLiteral("n"));
    sameName.DeviceName = meter.DeviceName;
    QVERIFY(!Tool::addElectrometer(sameName));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("Electrometer")), 1);
}

void TestRecords::hostileValuesChangeNothing_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("or-true") << Hostile;
    QTest::newRow("drop") << DropTable.arg(QStringLiteral("PCRDevice"));
    // Closes a literal and comments out the rest of the line.
    QTest::newRow("comment") << QStringLiteral("' --");
    // The double-quoted form of an always-true condition.
    QTest::newRow("double quotes") << QStringLiteral("\" OR \"\"=\"");
    // A second statement after a semicolon, aimed at the user table.
    QTest::newRow("semicolon") << QStringLiteral("1; DELETE FROM UesrManagement");
}

void TestRecords::hostileValuesChangeNothing()
{
    QFETCH(QString, value);
    // A kept row and the tables' later state show that nothing beyond the intended row changed.
    auto kept = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("kept"));
    QVERIFY(Tool::addPCRDevice(kept));

    // Stored as given, in every column.
    Tool::Struct_PCRDevice device;
    // Every text column gets the value. SerialNumber then gets a "#" suffix, so it reads back
    // differently from the others and its own column can be told apart.
    for (QString *field : RecordCodec::texts(device))
        *field = value;
    device.SerialNumber = value + QStringLiteral("#");
    QVERIFY(Tool::addPCRDevice(device));
    QList<Tool::Struct_PCRDevice> list;
    // Used as a Number key, the value finds exactly the one row that holds it.
    QVERIFY(Tool::getPCRDevice(list, value));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].Remarks, value);
    QCOMPARE(list[0].SerialNumber, value + QStringLiteral("#"));

    // As a key it matches only itself.
    QVERIFY(Tool::deletePCRDevice(value));
    QVERIFY(Tool::getPCRDevice(list, QString()));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields([&] { auto k = kept; k.CalibrationDate.clear(); return k; }())});
    // Each call uses the value as a key that now matches nothing. Each returns true and must leave
    // every row, state, error count and date as it was, as checked below.
    QVERIFY(Tool::deletePCRDevice(value));
    QVERIFY(Tool::modifyPCRDeviceCalibrationDate(value, QStringLiteral("2024")));
    QVERIFY(Tool::modifyUesrManagementError(value, QStringLiteral("9"), QStringLiteral("锁定")));
    QVERIFY(Tool::deleteUesrManagement(value));
    QVERIFY(Tool::deleteCalibration(value));

    QVERIFY(tableExists(QStringLiteral("PCRDevice")));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("PCRDevice")), 1);
    QList<Tool::Struct_UesrManagement> users;
    // Only the database's initial account exists here. Its state and error count must be the ones
    // it started with, showing the error-and-lock update reached no row.
    QVERIFY(Tool::getUesrManagement(users, QString()));
    QCOMPARE(users.size(), 1);
    QCOMPARE(users[0].State, QStringLiteral("正常"));
    QCOMPARE(users[0].ErrorsNumber, QStringLiteral("0"));
    QVERIFY(Tool::getPCRDevice(list, kept.Number));
    QCOMPARE(list[0].CalibrationDate, QStringLiteral(""));

    // The audit filter binds its texts too.
    Tool::SaveAuditLog(84, value, value);
    QList<Tool::Struct_AuditLog> audit;
    QVERIFY(Tool::getAuditLog(audit, QStringLiteral("2000"), QStringLiteral("3000"), value, QString()));
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit[0].Operator, value);
    QCOMPARE(audit[0].Details, value);
    // Used as the type text, the value matches no entry. It is compared as text, not turned into a
    // condition.
    QVERIFY(Tool::getAuditLog(audit, QStringLiteral("2000"), QStringLiteral("3000"), QStringLiteral("admin"), value));
    QVERIFY(audit.isEmpty());
}

void TestRecords::queryBindsItsValues()
{
    // Seeds with a percent sign and an underscore. The name search below must treat both
    // literally.
    auto admin2 = sampleUser(QStringLiteral("50%_boss"));
    admin2.Rights = QStringLiteral("管理员");
    auto op = sampleUser(QStringLiteral("500 op"));
    op.Rights = QStringLiteral("操作员");
    QVERIFY(Tool::addUesrManagement(admin2));
    QVERIFY(Tool::addUesrManagement(op));

    // The users page: role filter and name search.
    const QString statement =
        QStringLiteral("select * from UesrManagement where Rights = ? and Name like ? escape '\\'");
    QList<Tool::Struct_UesrManagement> list;
    // Positional values bind in order, role then pattern. The pattern %50\%\_% matches only a name
    // containing "50%_", so only admin2 is found.
    QVERIFY(Tool::queryUesrManagement(list, statement,
                                      {QStringLiteral("管理员"), QStringLiteral("%") + Tool::escapeLike(QStringLiteral("50%_")) + QStringLiteral("%")}));
    QCOMPARE(list.size(), 1);
    QCOMPARE(RecordFixtures::fields(list[0]), RecordFixtures::fields(admin2));
    QCOMPARE(rightsOf(list[0]), rightsOf(admin2));
    QVERIFY(Tool::queryUesrManagement(list, statement,
                                      {QStringLiteral("操作员"), QStringLiteral("%") + Tool::escapeLike(QStringLiteral("50%")) + QStringLiteral("%")}));
    QVERIFY(list.isEmpty()); // "500 op" does not contain "50%"

    // A statement without values works with the default argument.
    QVERIFY(Tool::queryUesrManagement(list, QStringLiteral("select * from UesrManagement")));
    QCOMPARE(list.size(), 3);

    // Wrong number of values: refused, list unchanged.
    QVERIFY(!Tool::queryUesrManagement(list, statement, {QStringLiteral("管理员")}));
    QCOMPARE(list.size(), 3);

    // Each backslash is doubled and % and _ get a backslash in front: a\b%c_d becomes a\\b\%c\_d.
    QCOMPARE(Tool::escapeLike(QStringLiteral("a\\b%c_d")), QStringLiteral("a\\\\b\\%c\\_d"));
}

void TestRecords::queryRefusesWhatIsNoSingleSelect_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("delete") << QStringLiteral("delete from Calibration");
    QTest::newRow("second statement") << QStringLiteral("select * from Calibration; delete from Calibration");
    QTest::newRow("update") << QStringLiteral("update Calibration set Company = 'x'");
    // An empty statement is refused like the others.
    QTest::newRow("empty") << QString();
}

void TestRecords::queryRefusesWhatIsNoSingleSelect()
{
    QFETCH(QString, statement);
    const auto project = RecordFixtures::sample<Tool::Struct_Calibration>(QStringLiteral("p"));
    QVERIFY(Tool::addCalibration(project));
    // The list holds two copies of the project. On refusal it must still hold both, so a refused
    // query leaves the list as it was.
    QList<Tool::Struct_Calibration> list{project, project};
    LogCapture log;
    QVERIFY(!Tool::queryCalibration(list, statement));
    QCOMPARE(list.size(), 2);
    // The table still holds just the one project, so no refused statement ran against it.
    QVERIFY(Tool::getCalibration(list, QString()));
    QCOMPARE(RecordFixtures::fields(list), QList<QStringList>{RecordFixtures::fields(project)});
    // The refusal is logged as a debug line carrying the prefix the readers use on failure, as
    // failingReaderKeepsListAndLogs also shows.
    QVERIFY2(log.debug.join('\n').contains(QStringLiteral("查询失败:")), qPrintable(log.allText()));
}

void TestRecords::failingReaderKeepsListAndLogs()
{
    QList<Tool::Struct_Layout> list{RecordFixtures::sample<Tool::Struct_Layout>(QStringLiteral("old"))};
    // A closed default connection makes every reader and writer fail.
    QSqlDatabase::database().close();
    LogCapture log;
    // The failing read returns false and keeps the old entry. Its debug line shows the statement
    // with its ? placeholder and the bound value in quotes.
    QVERIFY(!Tool::getLayout(list, QStringLiteral("name 'x'")));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list[0].Name, RecordFixtures::sample<Tool::Struct_Layout>(QStringLiteral("old")).Name);
    QVERIFY(log.debug.contains(QStringLiteral("查询失败: \"select * from Layout where Name = ?\" (\"name 'x'\")")));

    // Writers fail too, and say so only through their result.
    QVERIFY(!Tool::addLayout(RecordFixtures::sample<Tool::Struct_Layout>(QStringLiteral("new"))));
    QStringList data;
    QVERIFY(!Tool::getDataSheet(QStringLiteral("PCR设备名称"), data));
    QVERIFY(!Tool::addDataSheet(QStringLiteral("PCR设备名称"), QStringLiteral("x")));
}

void TestRecords::sortKeepsEqualKeysInDatabaseOrder()
{
    // Enough rows that a sort which is not stable would show it.
    QStringList names;
    // (i * 17) % 40 visits each of 0..39 exactly once, since 17 and 40 share no factor: n00, n17,
    // n34, n11, n28 and so on. The insertion order is then unlike name order, so a result in that
    // order cannot come from sorting by name.
    for (int i = 0; i < 40; ++i)
        names << QStringLiteral("n%1").arg((i * 17) % 40, 2, 10, QLatin1Char('0'));
    // Every row in a group shares one key: Number "5", project Time and sample Time. Their
    // relative order in the result therefore depends only on how equal keys are treated.
    for (const QString &name : names) {
        Tool::Struct_CyclicFile file;
        file.Number = QStringLiteral("5");
        file.Name = name;
        QVERIFY(Tool::addCyclicFile(file));

        Tool::Struct_Calibration project;
        project.CalibrationName = name;
        project.Time = QStringLiteral("2024-01-01 00:00:00");
        QVERIFY(Tool::addCalibration(project));

        Tool::Struct_CalibrationData sampleRow;
        sampleRow.Name = QStringLiteral("p");
        sampleRow.Time = QStringLiteral("2024-01-01 00:00:00.000");
        sampleRow.Values = name;
        QVERIFY(Tool::addCalibrationData(sampleRow));
    }
    // Rows with a smaller key stored last, so that the sorts have work to do.
    Tool::Struct_CalibrationData early;
    early.Name = QStringLiteral("p");
    early.Time = QStringLiteral("2023-12-31 23:59:59.999");
    early.Values = QStringLiteral("early");
    QVERIFY(Tool::addCalibrationData(early));
    Tool::Struct_Calibration newest;
    newest.CalibrationName = QStringLiteral("newest");
    newest.Time = QStringLiteral("2024-01-01 00:00:01");
    QVERIFY(Tool::addCalibration(newest));
    Tool::Struct_CyclicFile first;
    first.Number = QStringLiteral("4");
    first.Name = QStringLiteral("first");
    QVERIFY(Tool::addCyclicFile(first));

    QList<Tool::Struct_CyclicFile> files;
    QVERIFY(Tool::getCyclicFile(files, QString()));
    QStringList order;
    for (const auto &f : files)
        order << f.Name;
    // The row added last comes first, followed by the 40 names in the exact order they were added.
    QCOMPARE(order, QStringList({QStringLiteral("first")}) + names);

    QList<Tool::Struct_Calibration> projects;
    QVERIFY(Tool::getCalibration(projects, QString()));
    order.clear();
    for (const auto &p : projects)
        order << p.CalibrationName;
    QCOMPARE(order, QStringList({QStringLiteral("newest")}) + names);

    QList<Tool::Struct_CalibrationData> samples;
    QVERIFY(Tool::getCalibrationData(samples, QStringLiteral("p")));
    order.clear();
    for (const auto &s : samples)
        order << s.Values;
    QCOMPARE(order, QStringList({QStringLiteral("early")}) + names);
}

void TestRecords::auditLogFilter_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("details");

    // The six rows inserted by the test carry details a to f, in that order, so each case lists
    // the details it expects.
    const QString all = QStringLiteral("a,b,c,d,e,f");
    // An empty start means no filter at all; rows come in insertion order.
    QTest::newRow("no start: everything") << "" << "" << "" << "" << all.split(',');
    // With no start, a given end, operator and type are ignored too.
    QTest::newRow("no start: other filters ignored") << "" << "2024-01-01" << "nobody" << "xyz" << all.split(',');
    // Within May, only a and b belong to admin. An empty type means any type.
    QTest::newRow("range, operator, any type")
        << "2024-05-01 00:00:00" << "2024-05-31 23:59:59" << "admin" << "" << QStringList{"a", "b"};
    // Bounds equal to the first and last row's exact times still include both rows.
    QTest::newRow("bounds inclusive")
        << "2024-05-01 08:00:00.000" << "2024-05-02 09:00:00.000" << "admin" << "" << QStringList{"a", "b"};
    // b's time is the bound followed by ".000", and b is left out while a, at 08:00, is kept.
    QTest::newRow("last second lies after a bound without milliseconds")
        << "2024-05-01 00:00:00" << "2024-05-02 09:00:00" << "admin" << "" << QStringList{"a"};
    // The type matches as contained text. Both b and c have it, but c has another operator.
    QTest::newRow("type anywhere in the text")
        << "2024-01-01" << "2025-01-01" << "admin" << "登录" << QStringList{"b"};
    // An empty operator is a real filter, unlike an empty type, and finds only d, whose operator
    // is empty.
    QTest::newRow("empty operator matches only empty operators")
        << "2024-01-01" << "2025-01-01" << "" << "" << QStringList{"d"};
    // If % were a wildcard, "100%" would also match f's "a_b 1000". Taken literally, it only
    // matches e's "rate 100% ok".
    QTest::newRow("percent taken literally")
        << "2024-01-01" << "2025-01-01" << "o'brien" << "100%" << QStringList{"e"};
    // As a wildcard, _ would match any one character, so e would match as well. Literally, only
    // f's type contains an underscore.
    QTest::newRow("underscore taken literally")
        << "2024-01-01" << "2025-01-01" << "o'brien" << "_" << QStringList{"f"};
    QTest::newRow("nothing in range") << "2030-01-01" << "2031-01-01" << "admin" << "" << QStringList{};
}

void TestRecords::auditLogFilter()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, op);
    QFETCH(QString, type);
    QFETCH(QStringList, details);

    insertAudit(QStringLiteral("2024-05-01 08:00:00.000"), QStringLiteral("admin"), QStringLiteral("PCR设备管理-添加"), QStringLiteral("a"));
    insertAudit(QStringLiteral("2024-05-02 09:00:00.000"), QStringLiteral("admin"), QStringLiteral("用户管理-登录"), QStringLiteral("b"));
    insertAudit(QStringLiteral("2024-06-01 10:00:00.000"), QStringLiteral("张三"), QStringLiteral("用户管理-登录"), QStringLiteral("c"));
    insertAudit(QStringLiteral("2024-06-02 10:00:00.000"), QStringLiteral(""), QStringLiteral("Error"), QStringLiteral("d"));
    insertAudit(QStringLiteral("2024-07-01 10:00:00.000"), QStringLiteral("o'brien"), QStringLiteral("rate 100% ok"), QStringLiteral("e"));
    insertAudit(QStringLiteral("2024-07-02 10:00:00.000"), QStringLiteral("o'brien"), QStringLiteral("a_b 1000"), QStringLiteral("f"));

    // The list starts with one default entry. The filter replaces it, so "nothing in range" yields
    // an empty list, not that entry.
    QList<Tool::Struct_AuditLog> list{Tool::Struct_AuditLog()};
    QVERIFY(Tool::getAuditLog(list, from, to, op, type));
    QStringList got;
    for (const auto &entry : list)
        got << entry.Details;
    QCOMPARE(got, details);
}

void TestRecords::dataSheet()
{
    const QString category = QStringLiteral("PCR设备名称");
    LogCapture log;
    // Adding the same category and value twice stores it once and still returns true. The other
    // category keeps its own copy of the same text, so the table holds 3 rows.
    QVERIFY(Tool::addDataSheet(category, QStringLiteral("Bio'Rad 100%")));
    QVERIFY(Tool::addDataSheet(category, QStringLiteral("Bio'Rad 100%")));
    QVERIFY(Tool::addDataSheet(category, QStringLiteral("罗氏")));
    QVERIFY(Tool::addDataSheet(QStringLiteral("PCR设备型号"), QStringLiteral("Bio'Rad 100%")));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("DataSheet")), 3);
    // Remembered texts write no debug line, duplicate or not.
    QVERIFY2(log.debug.isEmpty(), qPrintable(log.allText()));

    // Appends, never empties.
    QStringList values{QStringLiteral("kept")};
    // Each call appends the category's values in insertion order. The second call repeats them
    // after the first, behind the existing "kept".
    QVERIFY(Tool::getDataSheet(category, values));
    QVERIFY(Tool::getDataSheet(category, values));
    QCOMPARE(values, (QStringList{QStringLiteral("kept"), QStringLiteral("Bio'Rad 100%"), QStringLiteral("罗氏"),
                                  QStringLiteral("Bio'Rad 100%"), QStringLiteral("罗氏")}));
}

void TestRecords::writersLogPlaceholdersAndValues()
{
    LogCapture log;
    Tool::Struct_PCRDevice device;
    device.Number = QStringLiteral("1");
    device.DeviceName = QStringLiteral("it's");
    // "dropped" never reaches the log line, because add binds an empty date whatever the record
    // carries.
    device.CalibrationDate = QStringLiteral("dropped");
    QVERIFY(Tool::addPCRDevice(device));
    QVERIFY(Tool::deletePCRDevice(QStringLiteral("1")));
    // Each writer logs one line: a fixed prefix, the statement with its placeholders and the bound
    // values in quotes. Quotes inside a value, as in it's, stay as given.
    QCOMPARE(log.debug,
             (QStringList{
                 QStringLiteral("添加PCR设备信息： \"insert into PCRDevice values (?,?,?,?,?,?,?,?,?,?)\" "
                                "(\"1\", \"it's\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\")"),
                 QStringLiteral("删除PCR设备信息： \"delete from PCRDevice where Number = ?\" (\"1\")")}));

    // The writers that run once per sample or per remembered text stay silent,
    // and so does a successful audit entry.
    log.clear();
    Tool::Struct_CalibrationData data;
    data.Name = QStringLiteral("p");
    // This writer, the remembered-text writer and a successful SaveAuditLog must add no debug or
    // warning line.
    QVERIFY(Tool::addCalibrationData(data));
    QVERIFY(Tool::addDataSheet(QStringLiteral("a"), QStringLiteral("b")));
    Tool::SaveAuditLog(11, QStringLiteral("admin"), QStringLiteral("x"));
    QVERIFY2(log.debug.isEmpty() && log.warnings.isEmpty(), qPrintable(log.allText()));

    // A writer that fails has logged its statement before running it.
    QSqlDatabase::database().close();
    // The delete fails on the closed connection, yet its line is already in the log, so it was
    // written before the statement ran.
    QVERIFY(!Tool::deleteLayout(QStringLiteral("m")));
    QVERIFY(log.debug.contains(QStringLiteral("删除布点图信息： \"delete from Layout where Name = ?\" (\"m\")")));
}

void TestRecords::secretsNeverReachTheLog()
{
    auto user = sampleUser(QStringLiteral("secret"));
    // Only the distinct tails of these texts are searched for in the log below.
    user.Password = QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$PASSWORDHASH");
    user.Answer = QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$ANSWERHASH");
    LogCapture log;
    QVERIFY(Tool::addUesrManagement(user));
    user.Password = QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$NEWPASSWORD");
    user.Answer = QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$NEWANSWER");
    QVERIFY(Tool::modifyUesrManagement(user));
    // One debug line per writer, the add and the modify.
    QCOMPARE(log.debug.size(), 2);
    const QString text = log.allText();
    // Neither old nor new hash tails appear, nor the shared prefix. So no part of either secret
    // value is written.
    for (const QString &secret : {QStringLiteral("PASSWORDHASH"), QStringLiteral("ANSWERHASH"),
                                  QStringLiteral("NEWPASSWORD"), QStringLiteral("NEWANSWER"),
                                  QStringLiteral("pbkdf2")})
        QVERIFY2(!text.contains(secret), qPrintable(text));
    // Each line replaces exactly two values with "***", one for Password and one for Answer.
    QCOMPARE(log.debug[0].count(QStringLiteral("\"***\"")), 2);
    QCOMPARE(log.debug[1].count(QStringLiteral("\"***\"")), 2);
    // The other values are there, so that the line still helps.
    QVERIFY(log.debug[0].contains(QStringLiteral("secret-7 it")));
    // The modify line names Password first and finds the row by Name at the end.
    QVERIFY(log.debug[1].startsWith(QStringLiteral("修改用户信息： \"UPDATE UesrManagement SET Password = ?, ")));
    QVERIFY(log.debug[1].contains(QStringLiteral("Format = ? WHERE Name = ?\"")));

    // The secrets themselves are stored as given.
    QList<Tool::Struct_UesrManagement> list;
    // Masking touches only the log. The database holds both secrets exactly as given.
    QVERIFY(Tool::getUesrManagement(list, user.Name));
    QCOMPARE(list[0].Password, user.Password);
    QCOMPARE(list[0].Answer, user.Answer);
}

void TestRecords::callerTransaction_data()
{
    QTest::addColumn<bool>("commit");
    QTest::newRow("commit") << true;
    QTest::newRow("rollback") << false;
}

void TestRecords::callerTransaction()
{
    QFETCH(bool, commit);
    // The project save: project row, samples and the device's date together.
    auto device = RecordFixtures::sample<Tool::Struct_PCRDevice>(QStringLiteral("dev"));
    QVERIFY(Tool::addPCRDevice(device));

    // The handle is the default connection the Tool functions use, so every write below joins this
    // transaction.
    QSqlDatabase db = QSqlDatabase::database();
    QVERIFY(db.transaction());
    auto project = RecordFixtures::sample<Tool::Struct_Calibration>(QStringLiteral("proj"));
    QVERIFY(Tool::addCalibration(project));
    // Fifty samples share the project's name and differ in the seconds of their Time.
    for (int i = 0; i < 50; ++i) {
        Tool::Struct_CalibrationData d;
        d.Name = project.CalibrationName;
        d.Time = QStringLiteral("2024-05-01 10:00:%1.000").arg(i, 2, 10, QLatin1Char('0'));
        d.Values = QStringLiteral("1,2,3");
        QVERIFY(Tool::addCalibrationData(d));
    }
    // The device date, an audit entry and a remembered text all join the same transaction as the
    // project and its samples.
    QVERIFY(Tool::modifyPCRDeviceCalibrationDate(device.SerialNumber, project.Time));
    Tool::SaveAuditLog(61, QStringLiteral("admin"), QStringLiteral("start"));
    QVERIFY(Tool::addDataSheet(QStringLiteral("PCR设备名称"), QStringLiteral("n")));
    // Reads inside the transaction see its rows.
    QList<Tool::Struct_CalibrationData> samples;
    // A read on the same connection sees the samples before the commit.
    QVERIFY(Tool::getCalibrationData(samples, project.CalibrationName));
    QCOMPARE(samples.size(), 50);
    // Commit or roll back depending on the data row. Each check below then expects either every
    // write or none.
    QVERIFY(commit ? db.commit() : db.rollback());

    QList<Tool::Struct_Calibration> projects;
    QVERIFY(Tool::getCalibration(projects, project.CalibrationName));
    QCOMPARE(projects.size(), commit ? 1 : 0);
    QVERIFY(Tool::getCalibrationData(samples, project.CalibrationName));
    QCOMPARE(samples.size(), commit ? 50 : 0);
    QList<Tool::Struct_PCRDevice> devices;
    QVERIFY(Tool::getPCRDevice(devices, device.Number));
    // A rollback also undoes the date change, so the device reads back with the empty date add
    // stored.
    QCOMPARE(devices[0].CalibrationDate, commit ? project.Time : QStringLiteral(""));
    // Each count hangs on the writes inside the transaction, with 0 on rollback. So the
    // addPCRDevice before it left no AuditLog or DataSheet row.
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("AuditLog")), commit ? 1 : 0);
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("DataSheet")), commit ? 1 : 0);
}

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
