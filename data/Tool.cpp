/*
 * Implements the Tool data layer on the default database connection: tables get add, delete and
 * get functions, some also a modify, each building a parameterized statement that goes through
 * write, read or readByKey, which bind values via bindable. Writes are logged before they run;
 * reads are logged only when they fail, collect rows into a fresh list through RecordCodec and
 * swap it into the caller's on success, after which some tables are re-sorted in memory. Multi-row
 * changes such as resetDefaultCyclicFiles run under a Savepoint so they succeed or fail together.
 * The rest maps stored Chinese words and audit codes to translated texts, checks rights by label,
 * and converts and formats temperatures between ℃ and ℉.
 */
#include "data/Tool.h"

#include "data/RecordCodec.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSerialPortInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QtDebug>

#include <algorithm>
#include <memory>

namespace {

// ---- Statements ----

// Null texts would be bound as SQL NULL; the tables hold empty texts.
QVariant bindable(const QVariant &value)
{
    // Only a null QString is replaced; a null of another type, such as an invalid QVariant, is
    // still bound as SQL NULL.
    if (value.userType() == QMetaType::QString && value.isNull())
        return QVariant(QStringLiteral(""));
    return value;
}

bool prepareAndBind(QSqlQuery &query, const QString &statement, const QVariantList &values)
{
    // Values are bound by position in list order, so the list must match the statement's '?'
    // placeholders one to one.
    if (!query.prepare(statement))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(bindable(value));
    return true;
}

// The values as the log shows them; secrets become "***".
QStringList loggedValues(const QVariantList &values, const QVector<int> &secret)
{
    QStringList texts;
    texts.reserve(values.size());
    for (int i = 0; i < values.size(); ++i)
        texts << (secret.contains(i) ? QStringLiteral("***") : values.at(i).toString());
    return texts;
}

void logStatement(const QString &prefix, const QString &statement, const QVariantList &values,
                  const QVector<int> &secret = {})
{
    QDebug line = qDebug();
    // The prefix is printed bare and the statement in quotes; the value list follows only when
    // there are values.
    line.noquote() << prefix;
    line.quote() << statement;
    if (!values.isEmpty())
        line << loggedValues(values, secret);
}

// Logs the statement with its values before running it, whether it then
// succeeds or not.
bool write(const QString &prefix, const QString &statement, const QVariantList &values,
           const QVector<int> &secret = {})
{
    logStatement(prefix, statement, values, secret);
    QSqlQuery query;
    return prepareAndBind(query, statement, values) && query.exec();
}

// Runs without a log line: called once per sample, or for remembered texts.
bool writeSilently(const QString &statement, const QVariantList &values)
{
    QSqlQuery query;
    return prepareAndBind(query, statement, values) && query.exec();
}

// A project's samples are stored one call each, often 100,000 in a row, so the
// sample insert is prepared once per connection and reused. Closing the
// connection finalizes the statement and removing it deletes the driver: a
// statement of another driver is dropped, and a failed run is tried once more
// on a freshly prepared one.
bool insertSample(const QVariantList &values)
{
    static std::unique_ptr<QSqlQuery> cached;
    // The false argument looks the connection up without opening it, so a closed connection takes
    // the uncached path below.
    const QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
    if (!db.isOpen()) {
        cached.reset();
        return writeSilently(QStringLiteral("insert into CalibrationData values (?,?,?,?)"), values);
    }
    const auto run = [&values](QSqlQuery &query) {
        // bindValue by index overwrites the previous sample's values in place, so the prepared
        // statement is reused without preparing again.
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, bindable(values.at(i)));
        return query.exec();
    };
    // When this run fails, control falls through to a newly prepared query, and that second result
    // is final.
    if (cached && cached->driver() == db.driver() && run(*cached))
        return true;
    cached.reset(new QSqlQuery(db));
    if (!cached->prepare(QStringLiteral("insert into CalibrationData values (?,?,?,?)"))) {
        // A statement that cannot be prepared is not kept, so the next sample tries to prepare
        // again.
        cached.reset();
        return false;
    }
    return run(*cached);
}

// Reads every row into a list of its own first, so that a statement that fails,
// even halfway through its rows, leaves the caller's list as it was.
template <class Record>
bool read(QList<Record> &list, const QString &statement, const QVariantList &values)
{
    QSqlQuery query;
    // Forward-only lets the driver step through the rows without keeping them for moves backwards,
    // which matters for large sample reads.
    query.setForwardOnly(true);
    QList<Record> rows;
    bool ok = prepareAndBind(query, statement, values) && query.exec();
    if (ok) {
        while (query.next())
            rows.append(RecordCodec::fromQuery<Record>(query));
        // next() returning false means either the end or an error, so lastError tells a failed row
        // apart from the last one.
        ok = query.lastError().type() == QSqlError::NoError;
    }
    if (!ok) {
        logStatement(QStringLiteral("查询失败:"), statement, values);
        return false;
    }
    // swap hands the new rows over in constant time; the caller's old rows go with the local list.
    list.swap(rows);
    return true;
}

// The query functions take a caller's statement: only a SELECT is run, so that
// a faulty caller cannot write through a reader. (The driver refuses a second
// statement after the first.)
template <class Record>
bool readQuery(QList<Record> &list, const QString &statement, const QVariantList &values)
{
    // Only the first word is checked, case-insensitively and after leading whitespace; e.g. "
    // SELECT * from Layout" passes, "delete from Layout" is refused and logged.
    if (!statement.trimmed().startsWith(QLatin1String("select"), Qt::CaseInsensitive)) {
        logStatement(QStringLiteral("查询失败:"), statement, values);
        return false;
    }
    return read(list, statement, values);
}

template <class Record>
bool readByKey(QList<Record> &list, const QString &table, const QString &column, const QString &key)
{
    // An empty key reads the whole table rather than the rows whose column is empty.
    if (key.isEmpty())
        return read(list, QStringLiteral("select * from %1").arg(table), {});
    // Table and column names come from the callers in this file and go into the text; only the key
    // is bound.
    return read(list, QStringLiteral("select * from %1 where %2 = ?").arg(table, column), {key});
}

QString insertStatement(const QString &table, int count)
{
    // The placeholder count follows the record's value count, so a table's columns must match
    // RecordCodec's field order.
    return QStringLiteral("insert into %1 values (%2)").arg(table, RecordCodec::placeholders(count));
}

// ---- Sorts (stable: equal keys keep the database's order) ----

void sortRows(QList<Tool::Struct_Calibration> &list)
{
    // Newest first; the time texts "yyyy-MM-dd hh:mm:ss" compare as texts.
    std::stable_sort(list.begin(), list.end(),
                     [](const Tool::Struct_Calibration &a, const Tool::Struct_Calibration &b) {
                         // Comparing b with a reverses the order, so the latest time comes first.
                         return b.Time < a.Time;
                     });
}

void sortRows(QList<Tool::Struct_CalibrationData> &list)
{
    // Oldest first. Samples are usually stored in time order already.
    const auto earlier = [](const Tool::Struct_CalibrationData &a, const Tool::Struct_CalibrationData &b) {
        return a.Time < b.Time;
    };
    // The is_sorted pass is linear, so a list of many samples that is already in order skips the
    // sort.
    if (!std::is_sorted(list.begin(), list.end(), earlier))
        std::stable_sort(list.begin(), list.end(), earlier);
}

uint programmeNumber(const QString &number)
{
    bool ok = false;
    const uint value = number.toUInt(&ok, 10);
    // A number that is not a plain decimal counts as 0, so such programmes sort before "1".
    return ok ? value : 0;
}

void sortRows(QList<Tool::Struct_CyclicFile> &list)
{
    std::stable_sort(list.begin(), list.end(), [](const Tool::Struct_CyclicFile &a, const Tool::Struct_CyclicFile &b) {
        // Numbers compare as integers, so "10" follows "9" instead of "1" as a text comparison
        // would place it.
        return programmeNumber(a.Number) < programmeNumber(b.Number);
    });
}

// ---- Vocabulary ----

const char *const StoredWords[] = {
    QT_TRANSLATE_NOOP("QObject", "空"),
    QT_TRANSLATE_NOOP("QObject", "管理员"),
    QT_TRANSLATE_NOOP("QObject", "主管"),
    QT_TRANSLATE_NOOP("QObject", "操作员"),
    QT_TRANSLATE_NOOP("QObject", "正常"),
    QT_TRANSLATE_NOOP("QObject", "锁定"),
    QT_TRANSLATE_NOOP("QObject", "过期"),
    QT_TRANSLATE_NOOP("QObject", "标准"),
    QT_TRANSLATE_NOOP("QObject", "内校"),
    QT_TRANSLATE_NOOP("QObject", "未校"),
    QT_TRANSLATE_NOOP("QObject", "已校"),
    QT_TRANSLATE_NOOP("QObject", "串口"),
    QT_TRANSLATE_NOOP("QObject", "网络"),
    QT_TRANSLATE_NOOP("QObject", "蓝牙"),
    QT_TRANSLATE_NOOP("QObject", "JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范"),
    QT_TRANSLATE_NOOP("QObject", "GB_T 42753-2023实时荧光定量PCR仪性能评价通则"),
};

QString translated(const char *text)
{
    // Translates in the "QObject" context, the one QT_TRANSLATE_NOOP marks these texts in, so the
    // marked entries are the ones found.
    return QCoreApplication::translate("QObject", text);
}

// ---- Audit type codes ----

struct AuditType
{
    // code is the type number that callers pass to SaveAuditLog; text is its untranslated label.
    int code;
    const char *text;
};

// Codes are found by linear search, so gaps such as 10 or 15 are allowed and read as "Error".
const AuditType AuditTypes[] = {
    {1, QT_TRANSLATE_NOOP("QObject", "系统设置-手动备份")},
    {2, QT_TRANSLATE_NOOP("QObject", "系统设置-自动备份")},
    {3, QT_TRANSLATE_NOOP("QObject", "系统设置-手动恢复")},
    {4, QT_TRANSLATE_NOOP("QObject", "系统设置-修改路径")},
    {5, QT_TRANSLATE_NOOP("QObject", "系统设置-公司名称")},
    {6, QT_TRANSLATE_NOOP("QObject", "系统设置-语言切换")},
    {7, QT_TRANSLATE_NOOP("QObject", "系统设置-温度单位")},
    {8, QT_TRANSLATE_NOOP("QObject", "系统设置-温度精度")},
    {9, QT_TRANSLATE_NOOP("QObject", "系统设置-导出格式")},
    {11, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-添加")},
    {12, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-修改")},
    {13, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-删除")},
    {14, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-查看")},
    {21, QT_TRANSLATE_NOOP("QObject", "测温仪管理-添加")},
    {22, QT_TRANSLATE_NOOP("QObject", "测温仪管理-修改")},
    {23, QT_TRANSLATE_NOOP("QObject", "测温仪管理-删除")},
    {24, QT_TRANSLATE_NOOP("QObject", "测温仪管理-查看")},
    {25, QT_TRANSLATE_NOOP("QObject", "测温仪管理-通信设置")},
    {31, QT_TRANSLATE_NOOP("QObject", "探头管理-添加")},
    {32, QT_TRANSLATE_NOOP("QObject", "探头管理-删除")},
    {33, QT_TRANSLATE_NOOP("QObject", "探头管理-查看")},
    {41, QT_TRANSLATE_NOOP("QObject", "循环文件管理-添加")},
    {42, QT_TRANSLATE_NOOP("QObject", "循环文件管理-删除")},
    {43, QT_TRANSLATE_NOOP("QObject", "循环文件管理-查看")},
    {51, QT_TRANSLATE_NOOP("QObject", "布点图管理-添加")},
    {52, QT_TRANSLATE_NOOP("QObject", "布点图管理-删除")},
    {53, QT_TRANSLATE_NOOP("QObject", "布点图管理-查看")},
    {61, QT_TRANSLATE_NOOP("QObject", "设备校准-校准")},
    {62, QT_TRANSLATE_NOOP("QObject", "设备校准-数据删除")},
    {71, QT_TRANSLATE_NOOP("QObject", "数据导出-校准报告")},
    {72, QT_TRANSLATE_NOOP("QObject", "数据导出-校准记录")},
    {73, QT_TRANSLATE_NOOP("QObject", "数据导出-原始记录")},
    {81, QT_TRANSLATE_NOOP("QObject", "用户管理-添加")},
    {82, QT_TRANSLATE_NOOP("QObject", "用户管理-修改")},
    {83, QT_TRANSLATE_NOOP("QObject", "用户管理-删除")},
    {84, QT_TRANSLATE_NOOP("QObject", "用户管理-登录")},
    {91, QT_TRANSLATE_NOOP("QObject", "审计日志-下载")},
};

// ---- Rights: labels in flag (column) order ----

const char *const RightLabels[] = {
    "数据库备份", "公司名称", "系统设置", "PCR设备添加", "PCR设备修改", "PCR设备删除", "测温仪添加",
    "测温仪修改", "测温仪删除", "通信设置", "探头添加", "探头删除", "循环文件添加", "循环文件删除",
    "布点图添加", "布点图删除", "开始校准", "数据删除", "校准证书导出", "校准记录导出", "原始记录导出",
    "用户添加", "用户删除", "日志下载", "导出格式",
};

// ---- Temperatures ----

bool isFahrenheit(const QString &unit)
{
    // Any setting other than "℉" (an empty one included) counts as ℃.
    return unit == QStringLiteral("℉");
}

QString fixed(double value, int decimals)
{
    // Exactly decimals digits follow the point; e.g. fixed(-0.004, 2) gives "-0.00", which the
    // loop below turns into "0.00".
    QString text = QString::number(value, 'f', decimals);
    // A value that rounds to zero is shown without a sign ("-0.00" reads as a figure).
    if (text.startsWith(QLatin1Char('-'))) {
        bool nonZero = false;
        for (int i = 1; i < text.size() && !nonZero; ++i)
            nonZero = text.at(i) >= QLatin1Char('1') && text.at(i) <= QLatin1Char('9');
        if (!nonZero)
            text.remove(0, 1);
    }
    return text;
}

// ---- Built-in cycle programmes ----

const char *const JjfBasis = "JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范";
// These texts must equal the stored calibration basis character for character, since
// resetDefaultCyclicFiles compares them exactly.
const char *const GbtBasis = "GB_T 42753-2023实时荧光定量PCR仪性能评价通则";

Tool::Struct_CyclicFile programme(const QString &number, const QString &name, const QStringList &temperatures,
                                  const QString &minutes)
{
    Tool::Struct_CyclicFile file;
    file.Number = number;
    file.Name = name;
    // Step count, step numbers and durations all follow the number of temperatures; e.g. three
    // temperatures with "3" give StepNumbers "1,2,3" and Durations "3,3,3".
    file.StepCount = QString::number(temperatures.size());
    // Every built-in programme gets the same fixed time stamp.
    file.Time = QStringLiteral("2020-01-01 12:00:00");
    QStringList steps;
    QStringList durations;
    for (int i = 1; i <= temperatures.size(); ++i) {
        steps << QString::number(i);
        durations << minutes;
    }
    file.StepNumbers = steps.join(QLatin1Char(','));
    file.Temperatures = temperatures.join(QLatin1Char(','));
    file.Durations = durations.join(QLatin1Char(','));
    return file;
}

// A savepoint nests inside a transaction the caller has open and starts one
// when none is: either way a failure undoes exactly this piece of work.
class Savepoint
{
public:
    explicit Savepoint(const QString &name) : m_name(name)
    {
        // m_open is true only when the SAVEPOINT statement succeeded; callers check isOpen before
        // relying on it.
        m_open = run(QStringLiteral("SAVEPOINT ") + m_name);
    }
    ~Savepoint()
    {
        // A savepoint still open at scope exit is rolled back, so an early return undoes its work.
        if (m_open)
            rollback();
    }
    Savepoint(const Savepoint &) = delete;
    Savepoint &operator=(const Savepoint &) = delete;

    bool isOpen() const { return m_open; }

    bool release()
    {
        if (!m_open)
            return false;
        // A failed RELEASE leads to a rollback, so the work is undone rather than left pending
        // inside the savepoint.
        if (!run(QStringLiteral("RELEASE SAVEPOINT ") + m_name)) {
            rollback();
            return false;
        }
        m_open = false;
        return true;
    }

    void rollback()
    {
        run(QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
        // ROLLBACK TO alone keeps the savepoint on the stack; the RELEASE that follows removes it,
        // and the results of both are ignored.
        run(QStringLiteral("RELEASE SAVEPOINT ") + m_name);
        m_open = false;
    }

private:
    // Runs on the default connection, the same one that write and the readers use.
    static bool run(const QString &statement)
    {
        QSqlQuery query;
        return query.exec(statement);
    }

    QString m_name;
    bool m_open = false;
};

} // namespace

// ---- UesrManagement ----

bool Tool::addUesrManagement(Struct_UesrManagement user)
{
    // RecordCodec::values gives the record's fields in column order, and their count sizes the
    // placeholders.
    const QVariantList values = RecordCodec::values(user);
    // Password and Answer are columns 1 and 8.
    return write(QStringLiteral("添加用户信息："), insertStatement(QStringLiteral("UesrManagement"), values.size()),
                 values, {1, 8});
}

bool Tool::modifyUesrManagement(Struct_UesrManagement user)
{
    // Name is not among the columns set: it is the key, bound last in the WHERE clause.
    QString statement = QStringLiteral("UPDATE UesrManagement SET Password = ?, Rights = ?, State = ?, "
                                       "ExpirationDate = ?, ErrorsNumber = ?, Problem = ?, Answer = ?, "
                                       "Remarks = ?");
    QVariantList values = {RecordCodec::text(user.Password), RecordCodec::text(user.Rights),
                           RecordCodec::text(user.State), RecordCodec::text(user.ExpirationDate),
                           RecordCodec::text(user.ErrorsNumber), RecordCodec::text(user.Problem),
                           RecordCodec::text(user.Answer), RecordCodec::text(user.Remarks)};
    const QStringList columns = RecordCodec::rightColumns();
    const QVector<bool *> rights = RecordCodec::rights(user);
    // Columns and flags are paired by index, each flag bound as 1 or 0; with n right columns the
    // statement binds 8 + n + 1 values.
    for (int i = 0; i < columns.size(); ++i) {
        statement += QStringLiteral(", %1 = ?").arg(columns.at(i));
        values << (*rights.at(i) ? 1 : 0);
    }
    statement += QStringLiteral(" WHERE Name = ?");
    values << RecordCodec::text(user.Name);
    // Password and Answer are values 0 and 6.
    return write(QStringLiteral("修改用户信息："), statement, values, {0, 6});
}

bool Tool::modifyUesrManagementError(QString name, QString errorsNumber, QString state)
{
    // An empty state leaves State as stored and updates only the error count.
    if (state.isEmpty())
        return write(QStringLiteral("修改用户信息："),
                     QStringLiteral("UPDATE UesrManagement SET ErrorsNumber = ? WHERE Name = ?"),
                     {errorsNumber, name});
    return write(QStringLiteral("修改用户信息："),
                 QStringLiteral("UPDATE UesrManagement SET ErrorsNumber = ?, State = ? WHERE Name = ?"),
                 {errorsNumber, state, name});
}

bool Tool::deleteUesrManagement(QString name)
{
    return write(QStringLiteral("删除用户信息："), QStringLiteral("delete from UesrManagement where Name = ?"),
                 {name});
}

bool Tool::getUesrManagement(QList<Struct_UesrManagement> &list, QString name)
{
    return readByKey(list, QStringLiteral("UesrManagement"), QStringLiteral("Name"), name);
}

bool Tool::queryUesrManagement(QList<Struct_UesrManagement> &list, QString statement, QVariantList values)
{
    return readQuery(list, statement, values);
}

// ---- PCRDevice ----

bool Tool::addPCRDevice(Struct_PCRDevice device)
{
    // A new device has never been calibrated, whatever the record holds.
    device.CalibrationDate = QStringLiteral("");
    const QVariantList values = RecordCodec::values(device);
    return write(QStringLiteral("添加PCR设备信息："), insertStatement(QStringLiteral("PCRDevice"), values.size()),
                 values);
}

bool Tool::ModifyPCRDevice(Struct_PCRDevice device)
{
    // Number is the key and the only column not updated; CalibrationDate is written as given,
    // unlike in addPCRDevice.
    return write(QStringLiteral("修改PCR设备信息："),
                 QStringLiteral("UPDATE PCRDevice SET DeviceName = ?, DeviceModel = ?, SerialNumber = ?, "
                                "Manufacturer = ?, CalibrationMode = ?, CalibrationDate = ?, CalibrationCycle = ?, "
                                "CertificateNumber = ?, Remarks = ? WHERE Number = ?"),
                 {device.DeviceName, device.DeviceModel, device.SerialNumber, device.Manufacturer,
                  device.CalibrationMode, device.CalibrationDate, device.CalibrationCycle,
                  device.CertificateNumber, device.Remarks, device.Number});
}

bool Tool::modifyPCRDeviceCalibrationDate(QString serialNumber, QString date)
{
    // Matches by serial number rather than by Number, so every device row with that serial number
    // gets the date.
    return write(QStringLiteral("修改PCR设备信息："),
                 QStringLiteral("UPDATE PCRDevice SET CalibrationDate = ? WHERE SerialNumber = ?"),
                 {date, serialNumber});
}

bool Tool::deletePCRDevice(QString number)
{
    return write(QStringLiteral("删除PCR设备信息："), QStringLiteral("delete from PCRDevice where Number = ?"),
                 {number});
}

bool Tool::getPCRDevice(QList<Struct_PCRDevice> &list, QString number)
{
    return readByKey(list, QStringLiteral("PCRDevice"), QStringLiteral("Number"), number);
}

// ---- Electrometer ----

bool Tool::addElectrometer(Struct_Electrometer electrometer)
{
    const QVariantList values = RecordCodec::values(electrometer);
    return write(QStringLiteral("添加测温仪设备信息："),
                 insertStatement(QStringLiteral("Electrometer"), values.size()), values);
}

bool Tool::ModifyElectrometer(Struct_Electrometer electrometer)
{
    // e is only a shorter name for the copy taken by value.
    const Struct_Electrometer &e = electrometer;
    return write(QStringLiteral("修改测温仪设备信息："),
                 QStringLiteral("UPDATE Electrometer SET DeviceName = ?, DeviceModel = ?, Manufacturer = ?, "
                                "SerialNumber = ?, CalibrationState = ?, CertificateNumber = ?, "
                                "CalibrationCycle = ?, Uncertain = ?, SignalMode = ?, IP_COM = ?, "
                                "Port_BaudRate = ? WHERE Number = ?"),
                 {e.DeviceName, e.DeviceModel, e.Manufacturer, e.SerialNumber, e.CalibrationState,
                  e.CertificateNumber, e.CalibrationCycle, e.Uncertain, e.SignalMode, e.IP_COM, e.Port_BaudRate,
                  e.Number});
}

bool Tool::deleteElectrometer(QString number)
{
    return write(QStringLiteral("删除测温仪设备信息："), QStringLiteral("delete from Electrometer where Number = ?"),
                 {number});
}

bool Tool::getElectrometer(QList<Struct_Electrometer> &list, QString number)
{
    return readByKey(list, QStringLiteral("Electrometer"), QStringLiteral("Number"), number);
}

// ---- Standardizer ----

bool Tool::addStandardizer(Struct_Standardizer standardizer)
{
    const QVariantList values = RecordCodec::values(standardizer);
    return write(QStringLiteral("添加标准器信息："), insertStatement(QStringLiteral("Standardizer"), values.size()),
                 values);
}

bool Tool::ModifyStandardizer(QString number, QString b0, QString b1, QString b2, QString b3)
{
    // Only the four coefficients change; the other columns stay as stored.
    return write(QStringLiteral("修改标准器信息："),
                 QStringLiteral("UPDATE Standardizer SET B0_R0 = ?, B1 = ?, B2 = ?, B3 = ? WHERE Number = ?"),
                 {b0, b1, b2, b3, number});
}

bool Tool::deleteStandardizer(QString number)
{
    return write(QStringLiteral("删除标准器信息："), QStringLiteral("delete from Standardizer where Number = ?"),
                 {number});
}

bool Tool::getStandardizer(QList<Struct_Standardizer> &list, QString number)
{
    return readByKey(list, QStringLiteral("Standardizer"), QStringLiteral("Number"), number);
}

bool Tool::getStandardizerName(QList<Struct_Standardizer> &list, QString name)
{
    // The same table as getStandardizer, keyed by Name instead of Number; an empty name again
    // returns every row.
    return readByKey(list, QStringLiteral("Standardizer"), QStringLiteral("Name"), name);
}

// ---- CyclicFile ----

bool Tool::addCyclicFile(Struct_CyclicFile cyclicFile)
{
    const QVariantList values = RecordCodec::values(cyclicFile);
    return write(QStringLiteral("添加步骤文件信息："), insertStatement(QStringLiteral("CyclicFile"), values.size()),
                 values);
}

bool Tool::deleteCyclicFile(QString number)
{
    return write(QStringLiteral("删除步骤文件信息："), QStringLiteral("delete from CyclicFile where Number = ?"),
                 {number});
}

bool Tool::getCyclicFile(QList<Struct_CyclicFile> &list, QString number)
{
    if (!readByKey(list, QStringLiteral("CyclicFile"), QStringLiteral("Number"), number))
        return false;
    // The sort runs after the swap, so on success the caller's list holds the new rows in
    // programme-number order.
    sortRows(list);
    return true;
}

bool Tool::queryCyclicFile(QList<Struct_CyclicFile> &list, QString statement, QVariantList values)
{
    if (!readQuery(list, statement, values))
        return false;
    sortRows(list);
    return true;
}

// ---- Layout ----

bool Tool::addLayout(Struct_Layout layout)
{
    const QVariantList values = RecordCodec::values(layout);
    return write(QStringLiteral("添加布点图信息："), insertStatement(QStringLiteral("Layout"), values.size()), values);
}

bool Tool::deleteLayout(QString name)
{
    return write(QStringLiteral("删除布点图信息："), QStringLiteral("delete from Layout where Name = ?"), {name});
}

bool Tool::getLayout(QList<Struct_Layout> &list, QString name)
{
    return readByKey(list, QStringLiteral("Layout"), QStringLiteral("Name"), name);
}

// ---- Calibration ----

bool Tool::addCalibration(Struct_Calibration calibration)
{
    const QVariantList values = RecordCodec::values(calibration);
    return write(QStringLiteral("添加校准信息："), insertStatement(QStringLiteral("Calibration"), values.size()),
                 values);
}

bool Tool::deleteCalibration(QString name)
{
    return write(QStringLiteral("删除校准信息："),
                 QStringLiteral("delete from Calibration where CalibrationName = ?"), {name});
}

bool Tool::getCalibration(QList<Struct_Calibration> &list, QString name)
{
    // On success the rows are reordered newest first; on failure the list is untouched and not
    // sorted.
    if (!readByKey(list, QStringLiteral("Calibration"), QStringLiteral("CalibrationName"), name))
        return false;
    sortRows(list);
    return true;
}

bool Tool::queryCalibration(QList<Struct_Calibration> &list, QString statement, QVariantList values)
{
    if (!readQuery(list, statement, values))
        return false;
    sortRows(list);
    return true;
}

// ---- CalibrationData ----

bool Tool::addCalibrationData(Struct_CalibrationData data)
{
    // Samples go through the cached insert and are not logged, unlike the other adds.
    return insertSample(RecordCodec::values(data));
}

bool Tool::deleteCalibrationData(QString name)
{
    // Deletes every sample of the named calibration in one statement.
    return write(QStringLiteral("删除校准数据："), QStringLiteral("delete from CalibrationData where Name = ?"),
                 {name});
}

bool Tool::getCalibrationData(QList<Struct_CalibrationData> &list, QString name)
{
    if (!readByKey(list, QStringLiteral("CalibrationData"), QStringLiteral("Name"), name))
        return false;
    sortRows(list);
    return true;
}

bool Tool::queryCalibrationData(QList<Struct_CalibrationData> &list, QString statement, QVariantList values)
{
    if (!readQuery(list, statement, values))
        return false;
    sortRows(list);
    return true;
}

// ---- AuditLog ----

bool Tool::getAuditLog(QList<Struct_AuditLog> &list, QString from, QString to, QString operatorName, QString type)
{
    // Without a start the filter as a whole is off, whatever the other arguments hold.
    if (from.isEmpty())
        return read(list, QStringLiteral("select * from AuditLog"), {});
    // Once from is set every filter applies: an empty operator matches only rows with an empty
    // Operator, while an empty type becomes "%%" and matches all types. BETWEEN compares texts
    // inclusively, and stored times carry milliseconds, so a to of "... 23:59:59" still leaves out
    // a row stamped "... 23:59:59.500".
    return read(list,
                QStringLiteral("select * from AuditLog where (Time between ? and ?) and Operator = ? "
                               "and Type like ? escape '\\'"),
                {from, to, operatorName, QStringLiteral("%") + escapeLike(type) + QStringLiteral("%")});
}

// ---- DataSheet ----

bool Tool::addDataSheet(QString category, QString value)
{
    QSqlQuery query;
    if (!prepareAndBind(query, QStringLiteral("select * from DataSheet where Name = ? and Data = ?"),
                        {category, value})
        || !query.exec())
        return false;
    // A pair already present counts as success, so this function adds no duplicate pair.
    if (query.next())
        return true;
    // The same query object is prepared again for the insert, replacing the finished select.
    return prepareAndBind(query, QStringLiteral("insert into DataSheet values (?,?)"), {category, value})
           && query.exec();
}

bool Tool::getDataSheet(QString category, QStringList &list)
{
    QSqlQuery query;
    query.setForwardOnly(true);
    if (!prepareAndBind(query, QStringLiteral("select * from DataSheet where Name = ?"), {category})
        || !query.exec())
        return false;
    // Column 1 holds the text; rows are appended to whatever the list already holds, with no sort.
    while (query.next())
        list << query.value(1).toString();
    return true;
}

QString Tool::escapeLike(QString text)
{
    // The backslash is doubled first, so the backslashes added for % and _ are not doubled again;
    // e.g. 5%_a\b becomes 5\%\_a\\b.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('%'), QLatin1String("\\%"));
    text.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return text;
}

// ---- Audit log ----

void Tool::SaveAuditLog(int type, QString operatorName, QString details)
{
    // Milliseconds are kept so that entries written within the same second still sort in order as
    // texts.
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // The type is stored as its translated text, not its code, so the language in use at the time
    // decides the stored words.
    if (!writeSilently(QStringLiteral("insert into AuditLog values (?,?,?,?)"),
                       {time, operatorName, auditLogTypeText(type), details}))
        qDebug().noquote() << QStringLiteral("添加数据失败！");
}

QString Tool::auditLogTypeText(int type)
{
    for (const AuditType &entry : AuditTypes) {
        if (entry.code == type)
            return translated(entry.text);
    }
    // An unknown code is stored as "Error" rather than failing the log entry.
    return QStringLiteral("Error");
}

// ---- Rights ----

bool Tool::hasRight(QString label, Struct_UesrManagement user)
{
    const QVector<bool *> flags = RecordCodec::rights(user);
    // Only labels that have both a text and a flag are checked; a label past either list, or one
    // not found, gives no right.
    const int count = std::min<int>(flags.size(), int(sizeof(RightLabels) / sizeof(RightLabels[0])));
    for (int i = 0; i < count; ++i) {
        // The label is compared with the untranslated text, so callers pass the stored wording,
        // not a translation.
        if (label == QString::fromUtf8(RightLabels[i]))
            return *flags.at(i);
    }
    return false;
}

// ---- Vocabulary ----

QString Tool::toDisplayText(QString text)
{
    // Only the fixed vocabulary is translated; any other text, such as a user's name, passes
    // through unchanged.
    for (const char *word : StoredWords) {
        if (text == QString::fromUtf8(word))
            return translated(word);
    }
    return text;
}

QString Tool::toStoredText(QString text)
{
    for (const char *word : StoredWords) {
        // The reverse lookup compares with each word's translation in the current language; a
        // translation shared by two words maps back to the first of them.
        if (text == translated(word))
            return QString::fromUtf8(word);
    }
    return text;
}

QStringList Tool::translateList(QStringList list)
{
    for (QString &text : list)
        text = toDisplayText(text);
    return list;
}

// ---- Temperatures ----

double Tool::convertTemperature(double celsius, QString unit, bool difference)
{
    // Example: 95 gives 95 × 9/5 + 32 = 203 as a temperature, but 171 as a difference, which has
    // no zero offset.
    if (!isFahrenheit(unit))
        return celsius;
    // A difference (rate, spread, error) is scaled but not shifted.
    return difference ? celsius * 9.0 / 5.0 : celsius * 9.0 / 5.0 + 32.0;
}

QList<double> Tool::convertTemperatureList(QList<double> celsius, QString unit, bool difference)
{
    // The early return hands the list back as given, without a call per element.
    if (!isFahrenheit(unit))
        return celsius;
    for (double &value : celsius)
        value = convertTemperature(value, unit, difference);
    return celsius;
}

QString Tool::convertTemperatureText(QString celsius, QString unit, int decimals, bool difference)
{
    // An empty text stays empty so that blank cells do not turn into "0".
    if (celsius.isEmpty())
        return celsius;
    bool ok = false;
    const double value = celsius.toDouble(&ok);
    // A text that is no number stays as it is rather than turning into a figure.
    if (!ok)
        return celsius;
    // Rounding to decimals comes after conversion; e.g. "36.6" in ℉ with 1 decimal gives 97.88,
    // shown as "97.9".
    return fixed(convertTemperature(value, unit, difference), decimals);
}

QStringList Tool::convertTemperatureTextList(QStringList celsius, QString unit, int decimals, bool difference)
{
    for (QString &text : celsius)
        text = convertTemperatureText(text, unit, decimals, difference);
    return celsius;
}

QString Tool::toCelsiusText(QString value, QString unit, int decimals, bool difference)
{
    // With a Celsius setting the text comes back unchanged, neither parsed nor rounded to
    // decimals.
    if (!isFahrenheit(unit) || value.isEmpty())
        return value;
    bool ok = false;
    const double x = value.toDouble(&ok);
    if (!ok)
        return value;
    // The inverse of convertTemperature; e.g. "203" gives (203 − 32) × 5/9 = 95, and as a
    // difference "9" gives 5.
    return fixed(difference ? x * 5.0 / 9.0 : (x - 32.0) * 5.0 / 9.0, decimals);
}

// ---- List helpers ----

QStringList Tool::doubleListToStringList(int decimals, QList<double> list)
{
    QStringList texts;
    texts.reserve(list.size());
    for (double value : list)
        texts << fixed(value, decimals);
    return texts;
}

QList<double> Tool::stringListToDoubleList(QStringList list)
{
    QList<double> values;
    values.reserve(list.size());
    for (const QString &text : list)
        values << text.toDouble(); // 0 for a text that is no number
    return values;
}

int Tool::sumIntList(QList<int> list)
{
    int sum = 0;
    for (int value : list)
        sum += value;
    return sum;
}

double Tool::sumDoubleList(QList<double> list)
{
    double sum = 0.0;
    for (double value : list)
        sum += value;
    return sum;
}

QStringList Tool::serialPortNames()
{
    // portName() is the name QSerialPort::setPortName takes, e.g. "ttyUSB0".
    QStringList names;
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &port : ports)
        names << port.portName();
    // Duplicate names are removed and the rest sorted as texts, so the same ports always appear in
    // the same order.
    names.removeDuplicates();
    std::sort(names.begin(), names.end());
    return names;
}

// ---- Built-in cycle programmes ----

bool Tool::resetDefaultCyclicFiles(QString language, QString basis)
{
    // Only the exact text "中文" picks Chinese names; any other language setting gets English names.
    const bool chinese = language == QStringLiteral("中文");
    const QString uniformityName = chinese ? QStringLiteral("均匀度") : QStringLiteral("Uniformity");
    const QString rateName = chinese ? QStringLiteral("升降温速率") : QStringLiteral("Heating and cooling rate");

    Struct_CyclicFile uniformity;
    Struct_CyclicFile rate;
    // The basis must match one of the two built-in texts exactly; each gives programme 1 for
    // uniformity and programme 2 for the rate.
    if (basis == QString::fromUtf8(JjfBasis)) {
        // Eight uniformity steps of 3 minutes each; the other basis uses fifteen 1-minute steps,
        // five rounds of 45, 72 and 95.
        uniformity = programme(QStringLiteral("1"), uniformityName,
                               QStringLiteral("30,95,30,90,50,70,60,30").split(QLatin1Char(',')), QStringLiteral("3"));
        rate = programme(QStringLiteral("2"), rateName, QStringLiteral("45,95,45").split(QLatin1Char(',')),
                         QStringLiteral("3"));
    } else if (basis == QString::fromUtf8(GbtBasis)) {
        uniformity = programme(QStringLiteral("1"), uniformityName,
                               QStringLiteral("45,72,95,45,72,95,45,72,95,45,72,95,45,72,95").split(QLatin1Char(',')),
                               QStringLiteral("1"));
        rate = programme(QStringLiteral("2"), rateName, QStringLiteral("45,95,45,95,45,95").split(QLatin1Char(',')),
                         QStringLiteral("1"));
    } else {
        // Unknown basis: nothing is touched, the old programmes stay.
        return false;
    }

    // Both rows change together or not at all.
    Savepoint savepoint(QStringLiteral("resetDefaultCyclicFiles"));
    // Without an open savepoint the deletes and adds could not be undone together, so nothing is
    // changed.
    if (!savepoint.isOpen())
        return false;
    // The deletes come before the adds because the new rows reuse the numbers 1 and 2; the first
    // failure stops the chain.
    if (!deleteCyclicFile(QStringLiteral("1")) || !deleteCyclicFile(QStringLiteral("2"))
        || !addCyclicFile(uniformity) || !addCyclicFile(rate)) {
        savepoint.rollback();
        return false;
    }
    // The result is that of the release; a failed release has already rolled the work back.
    return savepoint.release();
}
