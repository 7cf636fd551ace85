// The database file's format: tables, column order, uniqueness, the records
// that travel through it, the first account and its hashed secrets.
#include "data/DatabaseCreator.h"
#include "data/PasswordHash.h"
#include "data/RecordCodec.h"
#include "tests/support/RecordFixtures.h"
#include "data/Schema.h"
#include "tests/support/TestWorkDir.h"
#include "data/Tool.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {
QStringList columnsOf(const QString &table)
{
    QSqlQuery query;
    query.prepare(QStringLiteral("select name from pragma_table_info(?) order by cid"));
    query.addBindValue(table);
    QStringList names;
    if (query.exec()) {
        while (query.next())
            names << query.value(0).toString();
    }
    return names;
}

// Inserts by position with no column list, so RecordCodec::values must yield exactly one value per
// column in table order. One value too few or too many makes exec fail and the function return
// false. The table name is pasted into the text because SQLite binds only values, not names.
template <class Record>
bool insertRecord(const QString &table, const Record &record)
{
    const QVariantList values = RecordCodec::values(record);
    QSqlQuery query;
    query.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, RecordCodec::placeholders(values.size())));
    for (const QVariant &v : values)
        query.addBindValue(v);
    return query.exec();
}

// Reads every row with select * and decodes each through RecordCodec::fromQuery, so decoding
// depends on the same column order the insert uses. There is no order by, so callers that index
// rows rely on SQLite returning a small fresh table in insertion order. A failed query gives an
// empty list.
template <class Record>
QList<Record> readAll(const QString &table)
{
    QList<Record> rows;
    QSqlQuery query;
    if (query.exec(QStringLiteral("select * from %1").arg(table))) {
        while (query.next())
            rows << RecordCodec::fromQuery<Record>(query);
    }
    return rows;
}

} // namespace

// QtTest runs init before and cleanup after every slot, so each test works on its own fresh work
// directory and database rather than on rows left by an earlier test.
class TestSchema : public QObject
{
    Q_OBJECT

private slots:
    // Each test gets a fresh TestWorkDir, and if it is not valid the QVERIFY stops that test. The
    // tests read it as already holding the first account, which is why firstAccount expects one
    // row and userRightsRoundTrip expects two.
    void init() { m_work = std::make_unique<TestWorkDir>(); QVERIFY(m_work->isValid()); }
    // Destroying the work directory here keeps one test's inserts out of the next.
    void cleanup() { m_work.reset(); }

    void columnOrder_data();
    void columnOrder();
    void textAffinityKeepsNumberTexts();
    void recordsRoundTrip();
    void userRightsRoundTrip();
    void uniqueColumns_data();
    void uniqueColumns();
    void firstAccount();
    void creatorRefusesExistingFile();
    void passwordHash();

private:
    // Owned for the span of one test only, between init and cleanup.
    std::unique_ptr<TestWorkDir> m_work;
};

void TestSchema::columnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // Ten account columns come first, then the right columns. The size check of 35 pins
    // rightColumns to 25 entries, the same count userRightsRoundTrip checks.
    QStringList users = {"Name", "Password", "Rights", "State", "CreatedTime", "ExpirationDate",
                         "ErrorsNumber", "Problem", "Answer", "Remarks"};
    users << RecordCodec::rightColumns();
    QCOMPARE(users.size(), 35);
    QTest::newRow("UesrManagement") << "UesrManagement" << users;
    QTest::newRow("PCRDevice") << "PCRDevice"
                               << QStringList{"Number", "DeviceName", "DeviceModel", "SerialNumber", "Manufacturer",
                                              "CalibrationMode", "CalibrationDate", "CalibrationCycle",
                                              "CertificateNumber", "Remarks"};
    QTest::newRow("Electrometer") << "Electrometer"
                                  << QStringList{"Number", "DeviceName", "DeviceModel", "Manufacturer",
                                                 "SerialNumber", "CalibrationState", "CertificateNumber",
                                                 "CalibrationCycle", "Uncertain", "SignalMode", "IP_COM",
                                                 "Port_BaudRate"};
    QTest::newRow("Standardizer") << "Standardizer"
                                  << QStringList{"Number", "Name", "ChannelCount", "Time", "ChannelNames",
                                                 "ChannelNumbers", "Sensors", "Conversions", "Spare", "Scales",
                                                 "Offsets", "B0_R0", "B1", "B2", "B3"};
    QTest::newRow("CyclicFile") << "CyclicFile"
                                << QStringList{"Number", "Name", "StepCount", "Time", "StepNumbers", "Temperatures",
                                               "Durations"};
    QTest::newRow("Layout") << "Layout" << QStringList{"Name", "Count", "Points", "Image"};
    QTest::newRow("Calibration") << "Calibration"
                                 << QStringList{"CalibrationName", "Company", "ProjectRemarks", "Time", "Interval",
                                                "AmbientTemperature", "AmbientHumidity", "AmbientPressure",
                                                "Calibrated", "Checked", "PCRDeviceName", "PCRDeviceModel",
                                                "PCRSerialNumber", "PCRManufacturer", "PCRCertificateNumber",
                                                "ElectrometerName", "StandardizerName", "ChannelCount",
                                                "ChannelNumbers", "StandardizerSpare", "UniformityFile",
                                                "RateFile", "LinearData", "LayoutName", "LayoutPoints"};
    QTest::newRow("CalibrationData") << "CalibrationData" << QStringList{"Name", "Model", "Time", "Values"};
    QTest::newRow("AuditLog") << "AuditLog" << QStringList{"Time", "Operator", "Type", "Details"};
    QTest::newRow("DataSheet") << "DataSheet" << QStringList{"Name", "Data"};
}

// Compares names and order exactly, then checks each column's declared type.
void TestSchema::columnOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QCOMPARE(columnsOf(table), columns);

    // Text columns have text affinity; only the account rights are integers.
    QSqlQuery query;
    query.prepare(QStringLiteral("select name, type from pragma_table_info(?)"));
    query.addBindValue(table);
    QVERIFY(query.exec());
    while (query.next()) {
        // A column must be INTEGER exactly when its name is among the right columns and TEXT
        // otherwise, so a right column declared TEXT or a text column declared INTEGER fails here.
        const bool right = RecordCodec::rightColumns().contains(query.value(0).toString());
        QCOMPARE(query.value(1).toString(), right ? QStringLiteral("INTEGER") : QStringLiteral("TEXT"));
    }
}

// Under TEXT affinity a value such as "007" or "1.50" is stored as written. Numeric affinity would
// turn them into 7 and 1.5, and the read-back would differ.
void TestSchema::textAffinityKeepsNumberTexts()
{
    Tool::Struct_PCRDevice device;
    device.Number = QStringLiteral("007");
    device.SerialNumber = QStringLiteral("1.50");
    device.CalibrationCycle = QStringLiteral("12");
    QVERIFY(insertRecord(QStringLiteral("PCRDevice"), device));
    const auto rows = readAll<Tool::Struct_PCRDevice>(QStringLiteral("PCRDevice"));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].Number, QStringLiteral("007"));
    QCOMPARE(rows[0].SerialNumber, QStringLiteral("1.50"));
    // Empty fields are stored as empty texts, never as NULL.
    QSqlQuery query(QStringLiteral("select count(*) from PCRDevice where Remarks is null"));
    // The QString constructor has already executed the query, so next only steps to the single
    // count row.
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 0);
}

void TestSchema::recordsRoundTrip()
{
// Each expansion writes one sample record, reads the table back and expects it to hold only that
// row with equal fields. It then checks that copy, assignment and move assignment all keep every
// field of the written record.
#define ROUND_TRIP(Type, table)                                                                    \
    {                                                                                              \
        const auto written = RecordFixtures::sample<Tool::Type>(QStringLiteral(table));                            \
        QVERIFY2(insertRecord(QStringLiteral(table), written), table);                             \
        const auto rows = readAll<Tool::Type>(QStringLiteral(table));                              \
        QCOMPARE(rows.size(), 1);                                                                  \
        QCOMPARE(RecordFixtures::fields(rows[0]), RecordFixtures::fields(written));                                            \
        Tool::Type copy(written);                                                                  \
        Tool::Type assigned;                                                                       \
        assigned = copy;                                                                           \
        Tool::Type moved;                                                                          \
        moved = std::move(copy);                                                                   \
        QCOMPARE(RecordFixtures::fields(assigned), RecordFixtures::fields(written));                                           \
        QCOMPARE(RecordFixtures::fields(moved), RecordFixtures::fields(written));                                              \
    }
    // UesrManagement is left out here because it already holds the first account, and its integer
    // rights are checked in userRightsRoundTrip.
    ROUND_TRIP(Struct_PCRDevice, "PCRDevice")
    ROUND_TRIP(Struct_Electrometer, "Electrometer")
    ROUND_TRIP(Struct_Standardizer, "Standardizer")
    ROUND_TRIP(Struct_CyclicFile, "CyclicFile")
    ROUND_TRIP(Struct_Layout, "Layout")
    ROUND_TRIP(Struct_Calibration, "Calibration")
    ROUND_TRIP(Struct_CalibrationData, "CalibrationData")
    ROUND_TRIP(Struct_AuditLog, "AuditLog")
#undef ROUND_TRIP
    QCOMPARE(RecordCodec::texts(*std::make_unique<Tool::Struct_Calibration>()).size(), 25);
}

void TestSchema::userRightsRoundTrip()
{
    // A default record has every right false.
    Tool::Struct_UesrManagement blank;
    // rights returns pointers into the record itself, so this loop reads the record's own fields,
    // and later writes through them change the record.
    for (bool *right : RecordCodec::rights(blank))
        QVERIFY(!*right);

    // Alternate rights so that a shifted column would show.
    auto user = RecordFixtures::sample<Tool::Struct_UesrManagement>(QStringLiteral("user"));
    const QVector<bool *> rights = RecordCodec::rights(user);
    QCOMPARE(rights.size(), 25);
    // With i % 3 != 1 the pattern runs true, false, true, true, false, and so on, so a column read
    // one place off gives a different value for some right.
    for (int i = 0; i < rights.size(); ++i)
        *rights[i] = (i % 3) != 1;
    QVERIFY(insertRecord(QStringLiteral("UesrManagement"), user));

    QSqlQuery raw;
    // Raw SQL bypasses the codec. SQLBackups must come back as 1, CompanyName as 0, and typeof
    // must say integer, so rights are stored as integers rather than as texts.
    raw.prepare(QStringLiteral("select SQLBackups, CompanyName, typeof(CompanyName) from UesrManagement where Name = ?"));
    raw.addBindValue(user.Name);
    QVERIFY(raw.exec() && raw.next());
    QCOMPARE(raw.value(0).toInt(), 1);
    QCOMPARE(raw.value(1).toInt(), 0);
    QCOMPARE(raw.value(2).toString(), QStringLiteral("integer"));

    const auto rows = readAll<Tool::Struct_UesrManagement>(QStringLiteral("UesrManagement"));
    QCOMPARE(rows.size(), 2);   // the first account and this one
    // rows[1] is the record just inserted, because the first account is read first.
    Tool::Struct_UesrManagement back = rows[1];
    QCOMPARE(RecordFixtures::fields(back), RecordFixtures::fields(user));
    const QVector<bool *> backRights = RecordCodec::rights(back);
    for (int i = 0; i < rights.size(); ++i)
        QVERIFY2(*backRights[i] == *rights[i], qPrintable(RecordCodec::rightColumns()[i]));

    // Copying a user record keeps fields such as Format and LogDownload.
    Tool::Struct_UesrManagement copy = user;
    QCOMPARE(copy.Format, user.Format);
    QCOMPARE(copy.LogDownload, user.LogDownload);
}

// column is an index into columnsOf(table). For PCRDevice, 0 is Number, 1 is DeviceName and 3 is
// SerialNumber; for Electrometer, SerialNumber sits at 4 because Manufacturer comes before it.
void TestSchema::uniqueColumns_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("unique");
    QTest::newRow("PCRDevice.Number") << "PCRDevice" << 0 << true;
    QTest::newRow("PCRDevice.SerialNumber") << "PCRDevice" << 3 << true;
    QTest::newRow("PCRDevice.DeviceName") << "PCRDevice" << 1 << false;
    QTest::newRow("Electrometer.Number") << "Electrometer" << 0 << true;
    QTest::newRow("Electrometer.DeviceName") << "Electrometer" << 1 << true;
    QTest::newRow("Electrometer.SerialNumber") << "Electrometer" << 4 << false;
    QTest::newRow("UesrManagement.Name") << "UesrManagement" << 0 << true;
    QTest::newRow("Layout.Name") << "Layout" << 0 << true;
    QTest::newRow("CyclicFile.Number") << "CyclicFile" << 0 << false;
}

void TestSchema::uniqueColumns()
{
    QFETCH(QString, table);
    QFETCH(int, column);
    QFETCH(bool, unique);

    const int columns = columnsOf(table).size();
    QVERIFY(columns > column);
    // Two rows that differ in every column but the one under test.
    auto row = [&](const QString &tag) {
        QVariantList values;
        for (int i = 0; i < columns; ++i) {
            if (table == QLatin1String("UesrManagement") && i >= 10)
                values << 0;
            else
                values << (i == column ? QStringLiteral("same") : tag + QString::number(i));
        }
        return values;
    };
    auto insert = [&](const QVariantList &values) {
        QSqlQuery query;
        query.prepare(QStringLiteral("insert into %1 values (%2)").arg(table, RecordCodec::placeholders(columns)));
        for (const QVariant &v : values)
            query.addBindValue(v);
        return query.exec();
    };
    const int before = RecordFixtures::rowCount(table);
    QVERIFY(insert(row(QStringLiteral("a"))));
    // The second insert must fail exactly when the column is unique.
    QCOMPARE(insert(row(QStringLiteral("b"))), !unique);
    // Counting from before keeps the first account in UesrManagement out of the sum: a unique
    // column adds one row, any other adds two.
    QCOMPARE(RecordFixtures::rowCount(table), before + (unique ? 1 : 2));
}

// The work directory's database must hold exactly one account, the first one, with every right
// set, a far-off expiry, zero errors and hashed secrets.
void TestSchema::firstAccount()
{
    const auto rows = readAll<Tool::Struct_UesrManagement>(QStringLiteral("UesrManagement"));
    QCOMPARE(rows.size(), 1);
    Tool::Struct_UesrManagement admin = rows[0];
    QCOMPARE(admin.Name, QStringLiteral("admin"));
    QCOMPARE(admin.Rights, QStringLiteral("管理员"));
    QCOMPARE(admin.State, QStringLiteral("正常"));
    QCOMPARE(admin.ErrorsNumber, QStringLiteral("0"));
    QVERIFY(!admin.Problem.isEmpty());
    // An unparsable text gives an invalid date whose year is 0, so this also fails when the stored
    // text does not follow yyyy-MM-dd hh:mm:ss.
    QVERIFY(QDateTime::fromString(admin.ExpirationDate, QStringLiteral("yyyy-MM-dd hh:mm:ss")).date().year() > 2090);
    QVERIFY(QDateTime::fromString(admin.CreatedTime, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid());
    for (bool *right : RecordCodec::rights(admin))
        QVERIFY(*right);
    // Secrets are stored only as hashes.
    QVERIFY(admin.Password != TestWorkDir::AdminPassword);
    QVERIFY(PasswordHash::verify(TestWorkDir::AdminPassword, admin.Password));
    QVERIFY(PasswordHash::verify(TestWorkDir::AdminAnswer, admin.Answer));
    // The answer must not open the password hash; each secret verifies only against its own field.
    QVERIFY(!PasswordHash::verify(TestWorkDir::AdminAnswer, admin.Password));
}

void TestSchema::creatorRefusesExistingFile()
{
    const QString path = m_work->databasePath();
    // A snapshot of the existing file, taken so the end of the test can prove its bytes did not
    // change.
    const QByteArray before = [&] { QFile f(path); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    QString error;
    // Creating over an existing file must fail, report a message through error and leave the file
    // as it was.
    QVERIFY(!DatabaseCreator::create(path, QStringLiteral("x"), QStringLiteral("y"), 10, &error));
    QVERIFY(!error.isEmpty());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);

    // A new file gets the full schema.
    const QString other = m_work->filePath(QStringLiteral("other.db3"));
    // The same call on a path that does not exist yet must succeed and write a non-empty file.
    QVERIFY(DatabaseCreator::create(other, QStringLiteral("x"), QStringLiteral("y"), 10, &error));
    QVERIFY(QFileInfo(other).size() > 0);
}

void TestSchema::passwordHash()
{
    // The second argument appears as the count field after the prefix, 50 here.
    const QString stored = PasswordHash::hash(QStringLiteral("s3cret 密码"), 50);
    QVERIFY(stored.startsWith(QLatin1String("pbkdf2-sha256$50$")));
    QVERIFY(PasswordHash::isHash(stored));
    QVERIFY(PasswordHash::verify(QStringLiteral("s3cret 密码"), stored));
    QVERIFY(!PasswordHash::verify(QStringLiteral("s3cret"), stored));
    // A null text never matches a stored hash.
    QVERIFY(!PasswordHash::verify(QString(), stored));
    // Salted: the same secret hashes differently each time.
    QVERIFY(PasswordHash::hash(QStringLiteral("a"), 50) != PasswordHash::hash(QStringLiteral("a"), 50));
    // Plain texts and damaged hashes never verify, not even against themselves.
    for (const QString &bad : {QString(), QStringLiteral("admin"), QStringLiteral("pbkdf2-sha256$0$AA==$AA=="),
                               QStringLiteral("pbkdf2-sha256$x$AA==$AA=="), stored.left(stored.size() - 4)}) {
        QVERIFY(!PasswordHash::isHash(bad));
        QVERIFY(!PasswordHash::verify(bad, bad));
    }
}

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
