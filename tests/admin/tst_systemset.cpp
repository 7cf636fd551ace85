// The settings page: what it shows of the record and which widgets a user's
// rights enable; per change, the record, "config.ini" and the audit entries;
// the automatic-backup switch, the backup directory, the manual backup, the
// restore and the audit trail across a backup and its restore, also over a
// live database whose audit log is damaged or which is in WAL mode; and a language
// switch in the middle of an apply.
#include "admin/SystemSet.h"

#include "data/AuditCode.h"
#include "data/CalibrationBasis.h"
#include "data/DatabaseBackup.h"
#include "data/DatabaseHold.h"
#include "data/DatabaseLeftovers.h"
#include "data/DatabaseRestore.h"
#include "data/SqliteResult.h"
#include "data/SystemConfig.h"
#include "tests/support/DamagedPage.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTranslator>
#include <QtTest>

namespace {
using Audit = QPair<QString, QString>; // type text, details

QList<Audit> audits()
{
    QList<Tool::Struct_AuditLog> entries;
    Tool::getAuditLog(entries, QString(), QString(), QString(), QString());
    QList<Audit> list;
    for (const Tool::Struct_AuditLog &entry : entries)
        list << Audit(entry.Type, entry.Details);
    return list;
}

Tool::Struct_UesrManagement admin()
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, QStringLiteral("admin"));
    return list.value(0);
}

QVariant config(const QString &key)
{
    return SystemConfig::value(SystemConfig::defaultFile(), key);
}

QString programmeOneName()
{
    QList<Tool::Struct_CyclicFile> list;
    Tool::getCyclicFile(list, QStringLiteral("1"));
    return list.isEmpty() ? QString() : list.first().Name;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs statements on a database file through a connection of its own.
bool runOn(const QString &file, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        ok = db.open();
        for (const QString &statement : statements)
            ok = ok && QSqlQuery(db).exec(statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// Whether another program holds a lock on `file` that keeps readers out.
bool lockedAgainstReaders(const QString &file)
{
    bool locked = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("probe"));
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0;QSQLITE_OPEN_READONLY"));
        QSqlQuery query(db);
        locked = db.open() && !query.exec(QStringLiteral("select count(*) from sqlite_master"))
                 && query.lastError().databaseText().contains(QStringLiteral("locked"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("probe"));
    return locked;
}

template <class Widget>
Widget *child(QWidget &page, const char *name)
{
    auto *widget = page.findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

// The page as the main window makes it, on a record with the administrator.
struct Fixture
{
    TestWorkDir work;
    Struct_SystemInfo info;
    SystemSet page;

    Fixture()
    {
        info.CurrentUser = admin();
        info.CalibrationBasis = CalibrationBasis::jjf();
    }
    void show() { page.SetSystemInfo(&info); }
    // The page's requests to close and open the database reach it, as they
    // reach the main window's connection.
    void followDatabase()
    {
        QObject::connect(&page, &SystemSet::SQListClose_signals, &page, [this] { work.closeDatabase(); });
        QObject::connect(&page, &SystemSet::SQListOpen_signals, &page, [this] { work.openDatabase(); });
    }
};

// The page, and a folder of backups with the one that the user chooses to
// restore, named as the automatic backup names it.
struct RestoreFixture : Fixture
{
    QTemporaryDir backups;
    const QString chosen = backups.filePath(QStringLiteral("2024_05_06_10_00_PCR.db3"));

    bool isValid() const { return work.isValid() && backups.isValid(); }
    // Copies the live database, as it stands, to `chosen`.
    bool backUp() const { return DatabaseBackup::copy(work.databasePath(), chosen); }
    // Clicks the page's restore button and chooses `chosen` in the file dialog.
    void restoreChosen(ModalAnswerer &answerer)
    {
        answerer.setDialogHandler(answerFileDialog(chosen));
        QTest::mouseClick(child<QPushButton>(page, "pushButton_Recovery"), Qt::LeftButton);
    }
};

// A restore that the page is to refuse, of a backup taken before the live
// database's last audit entry. The page's requests to close and open the
// database are recorded, not followed.
struct RefusedRestore : RestoreFixture
{
    QStringList emitted;
    QByteArray live; // the live database before the restore

    RefusedRestore()
    {
        QObject::connect(&page, &SystemSet::SQListClose_signals, &page, [this] { emitted << QStringLiteral("close"); });
        QObject::connect(&page, &SystemSet::SQListOpen_signals, &page, [this] { emitted << QStringLiteral("open"); });
    }
    // Backs the live database up as `chosen`, then adds an entry to its audit trail.
    bool backUpBeforeAnEntry()
    {
        if (!backUp())
            return false;
        Tool::SaveAuditLog(AuditCode::PCRDeviceAdd, QStringLiteral("admin"), QStringLiteral("PCR设备添加：A-1"));
        live = readFile(work.databasePath());
        return true;
    }
    // The page said `message` only, and the English interface says it as
    // `english`; the database was neither closed nor touched, nothing lies
    // beside it, and its audit trail holds what it held.
    void checkRefused(const QStringList &said, const char *message, const QString &english)
    {
        QCOMPARE(said, QStringList{QString::fromUtf8(message)});
        QVERIFY(work.installTranslations());
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral("pcr_en.qm"), work.path()));
        QCOMPARE(translator.translate("SystemSet", message), english);
        QCOMPARE(emitted, QStringList());
        QCOMPARE(readFile(work.databasePath()), live);
        QCOMPARE(QDir(work.path()).entryList({QStringLiteral("*.db3*")}, QDir::Files | QDir::Hidden),
                 QStringList{"PCR.db3"});
        QCOMPARE(audits(), (QList<Audit>{{Tool::auditLogTypeText(AuditCode::PCRDeviceAdd), "PCR设备添加：A-1"}}));
    }
};

// Gives the export formats texts of their own, as a translation might.
class FormatTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        if (QLatin1String(context) == QLatin1String("SystemSet")
            && QStringList{"Word", "Excel", "PDF"}.contains(QLatin1String(source)))
            return QStringLiteral("导出为%1").arg(QLatin1String(source));
        return QString();
    }
    bool isEmpty() const override { return false; }
};
} // namespace

Q_DECLARE_METATYPE(QList<Audit>)

class TestSystemSet : public QObject
{
    Q_OBJECT

private slots:
    void showsRecord();
    void rightsEnableWidgets();
    void apply_data();
    void apply();
    void formatStoredUntranslated();
    void autoBackup_data();
    void autoBackup();
    void selectDirectory();
    void manualBackup_data();
    void manualBackup();
    void restore_data();
    void restore();
    void restoreKeepsAuditTrail();
    void restoreOverDamagedAuditLog_data();
    void restoreOverDamagedAuditLog();
    void restoreOverLockedDatabase();
    void restoreOverWalDatabase();
    void restoreOverUnreadableSchema();
    void restoreOverUnwritableDatabase();
    void restoreWithEveryKeptNameTaken();
    void languageSwitchKeepsTypedValues();
};

void TestSystemSet::showsRecord()
{
    Fixture f;
    QVERIFY(f.work.isValid());
    f.info.AutoBackup = true;
    f.info.BackupsCycle = 7;
    f.info.BackupPath = QStringLiteral("/srv/backups");
    f.info.CorporateName = QStringLiteral("计量所");
    f.info.TemperatureAccuracy = 3;
    f.info.TemperatureUnit = QStringLiteral("℉");
    f.info.Language = QStringLiteral("English");
    f.info.Format = QStringLiteral("PDF");
    f.info.CalibrationBasis = CalibrationBasis::gbt();
    f.show();
    QVERIFY(child<QCheckBox>(f.page, "checkBox_AutoBackup")->isChecked());
    QCOMPARE(child<QLineEdit>(f.page, "lineEdit_BackupsCycle")->text(), QStringLiteral("7"));
    QCOMPARE(child<QLineEdit>(f.page, "lineEdit_BackupPath")->text(), QStringLiteral("/srv/backups"));
    QCOMPARE(child<QLineEdit>(f.page, "lineEdit_CompanyName")->text(), QStringLiteral("计量所"));
    QCOMPARE(child<QComboBox>(f.page, "comboBox_DataNumber")->currentText(), QStringLiteral("3"));
    QCOMPARE(child<QComboBox>(f.page, "comboBox_TemperatureUnit")->currentText(), QStringLiteral("℉"));
    QCOMPARE(child<QComboBox>(f.page, "comboBox_Language")->currentText(), QStringLiteral("English"));
    QCOMPARE(child<QComboBox>(f.page, "comboBox_Format")->currentText(), QStringLiteral("PDF"));
    QCOMPARE(child<QComboBox>(f.page, "comboBox_CalibrationBasis")->currentText(), CalibrationBasis::gbt());

    // No "config.ini": empty texts show each combo box's first item, but the
    // language shown is the one in use, English.
    Fixture empty;
    empty.info.TemperatureUnit.clear();
    empty.show();
    QCOMPARE(child<QComboBox>(empty.page, "comboBox_TemperatureUnit")->currentText(), QStringLiteral("℃"));
    QCOMPARE(child<QComboBox>(empty.page, "comboBox_Language")->currentText(), QStringLiteral("English"));
    QCOMPARE(child<QComboBox>(empty.page, "comboBox_Format")->currentText(), QStringLiteral("Word"));
    QCOMPARE(child<QCheckBox>(empty.page, "checkBox_AutoBackup")->isChecked(), false);
}

void TestSystemSet::rightsEnableWidgets()
{
    const QStringList backup{"lineEdit_BackupsCycle", "lineEdit_BackupPath", "pushButton_Select",
                             "checkBox_AutoBackup", "pushButton_Backups", "pushButton_Recovery"};
    const QStringList always{"comboBox_Language", "comboBox_DataNumber", "comboBox_TemperatureUnit",
                             "comboBox_CalibrationBasis"};
    for (int rights = 0; rights < 2; ++rights) {
        Fixture f;
        f.info.CurrentUser = Tool::Struct_UesrManagement();
        f.info.CurrentUser.Name = QStringLiteral("op");
        f.info.CurrentUser.SQLBackups = rights;
        f.info.CurrentUser.CompanyName = rights;
        f.info.CurrentUser.SystemSet = rights;
        f.info.CurrentUser.Format = rights;
        f.show();
        for (const QString &name : backup)
            QCOMPARE(f.page.findChild<QWidget *>(name)->isEnabled(), bool(rights));
        QCOMPARE(child<QLineEdit>(f.page, "lineEdit_CompanyName")->isEnabled(), bool(rights));
        QCOMPARE(child<QPushButton>(f.page, "pushButton_Set")->isEnabled(), bool(rights));
        QCOMPARE(child<QComboBox>(f.page, "comboBox_Format")->isEnabled(), bool(rights));
        for (const QString &name : always)
            QVERIFY(f.page.findChild<QWidget *>(name)->isEnabled());
    }
}

void TestSystemSet::apply_data()
{
    // The form's values; a null text leaves what the page shows.
    QTest::addColumn<bool>("emptyRecord");
    QTest::addColumn<QString>("company");
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("basis");          // index, -1: as shown
    QTest::addColumn<QString>("format");      // stored word
    QTest::addColumn<QList<Audit>>("expected");
    QTest::addColumn<QString>("languageSignal"); // empty: none
    QTest::addColumn<QString>("programmeOne");   // name of the built-in programme 1; empty: not rewritten

    const Audit company{"系统设置-公司名称", "修改公司名称。"};
    const Audit decimals{"系统设置-温度精度", "修改温度精度。"};
    const Audit unit{"系统设置-温度单位", "修改温度单位。"};
    const Audit language{"系统设置-语言切换", "修改语言设置。"};
    const Audit basis{"系统设置-语言切换", "修改校准依据。"};
    const Audit format{"系统设置-导出格式", "修改导出格式。"};

    QTest::newRow("nothing changed") << false << QString() << QString() << QString() << QString() << -1 << QString()
                                     << QList<Audit>() << QString() << QString();
    QTest::newRow("every item, in order")
        << false << "新公司" << "3" << "℉" << "English" << 1 << "PDF"
        << QList<Audit>{company, decimals, unit, language, basis, format} << "English" << "Uniformity";
    QTest::newRow("basis alone") << false << QString() << QString() << QString() << QString() << 1 << QString()
                                 << QList<Audit>{basis} << QString() << "均匀度";
    QTest::newRow("format alone") << false << QString() << QString() << QString() << QString() << -1 << "Excel"
                                  << QList<Audit>{format} << QString() << QString();
    // English over an empty language is stored, but the interface was English already.
    QTest::newRow("no config.ini: the items shown are stored")
        << true << QString() << QString() << QString() << QString() << -1 << QString()
        << QList<Audit>{unit, format} << QString() << QString();
    QTest::newRow("no config.ini, Chinese chosen")
        << true << QString() << QString() << QString() << "中文" << -1 << QString()
        << QList<Audit>{unit, language, format} << "中文" << "均匀度";
}

void TestSystemSet::apply()
{
    QFETCH(bool, emptyRecord);
    QFETCH(QString, company);
    QFETCH(QString, decimals);
    QFETCH(QString, unit);
    QFETCH(QString, language);
    QFETCH(int, basis);
    QFETCH(QString, format);
    QFETCH(QList<Audit>, expected);
    QFETCH(QString, languageSignal);
    QFETCH(QString, programmeOne);

    Fixture f;
    QVERIFY(f.work.isValid());
    if (!emptyRecord) {
        f.info.CorporateName = QStringLiteral("旧公司");
        f.info.TemperatureAccuracy = 1;
        f.info.TemperatureUnit = QStringLiteral("℃");
        f.info.Language = QStringLiteral("中文");
        f.info.Format = QStringLiteral("Word");
    }
    f.show();
    QVERIFY(Tool::deleteCyclicFile(QStringLiteral("1")));
    if (!company.isNull())
        child<QLineEdit>(f.page, "lineEdit_CompanyName")->setText(company);
    if (!decimals.isNull())
        child<QComboBox>(f.page, "comboBox_DataNumber")->setCurrentText(decimals);
    if (!unit.isNull())
        child<QComboBox>(f.page, "comboBox_TemperatureUnit")->setCurrentText(unit);
    if (!language.isNull())
        child<QComboBox>(f.page, "comboBox_Language")->setCurrentText(language);
    if (basis >= 0)
        child<QComboBox>(f.page, "comboBox_CalibrationBasis")->setCurrentIndex(basis);
    if (!format.isNull()) {
        auto *formats = child<QComboBox>(f.page, "comboBox_Format");
        formats->setCurrentIndex(formats->findData(format));
    }

    QSignalSpy languageSpy(&f.page, &SystemSet::Language_signals);
    ModalAnswerer answerer;
    child<QPushButton>(f.page, "pushButton_Set")->click();

    QCOMPARE(audits(), expected);
    QCOMPARE(languageSpy.count(), languageSignal.isEmpty() ? 0 : 1);
    if (!languageSignal.isEmpty())
        QCOMPARE(languageSpy.first().first().toString(), languageSignal);
    QCOMPARE(programmeOneName(), programmeOne);
    QCOMPARE(answerer.texts(), QStringList{"设置成功！"});
    QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    QCOMPARE(answerer.last().icon, QMessageBox::Information);

    // The record and "config.ini" hold the same values.
    const QList<QPair<QString, QVariant>> stored{
        {"SystemSet/CorporateName", f.info.CorporateName},
        {"SystemSet/Language", f.info.Language},
        {"SystemSet/TemperatureUnit", f.info.TemperatureUnit},
        {"SystemSet/TemperatureAccuracy", QString::number(f.info.TemperatureAccuracy)},
        {"SystemSet/Format", f.info.Format},
        {"SystemSet/CalibrationBasis", f.info.CalibrationBasis}};
    for (const auto &key : stored)
        QCOMPARE(config(key.first).toString(), key.second.toString());
    if (!format.isNull())
        QCOMPARE(f.info.Format, format);
    if (basis == 1)
        QCOMPARE(f.info.CalibrationBasis, CalibrationBasis::gbt());
}

void TestSystemSet::formatStoredUntranslated()
{
    Fixture f;
    QVERIFY(f.work.isValid());
    f.info.Format = QStringLiteral("Word");
    f.show();
    FormatTranslator translator;
    QCoreApplication::installTranslator(&translator);
    f.page.Retranslate();
    auto *formats = child<QComboBox>(f.page, "comboBox_Format");
    QCOMPARE(formats->currentText(), QStringLiteral("导出为Word"));
    formats->setCurrentIndex(2);
    QCOMPARE(formats->currentText(), QStringLiteral("导出为PDF"));
    ModalAnswerer answerer;
    child<QPushButton>(f.page, "pushButton_Set")->click();
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(f.info.Format, QStringLiteral("PDF"));
    QCOMPARE(config(QStringLiteral("SystemSet/Format")).toString(), QStringLiteral("PDF"));

    // Shown again, the stored word finds its translated item.
    SystemSet again;
    again.SetSystemInfo(&f.info);
    QCOMPARE(child<QComboBox>(again, "comboBox_Format")->currentIndex(), 2);
}

void TestSystemSet::autoBackup_data()
{
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<bool>("pathExists");
    QTest::addColumn<bool>("storedOn");
    QTest::addColumn<QString>("message");  // empty: accepted
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("details");  // of the audit entry when accepted

    QTest::newRow("cycle 0") << "0" << true << false << "备份周期不能为0！" << "警告" << QString();
    QTest::newRow("cycle empty") << "" << true << false << "备份周期不能为0！" << "警告" << QString();
    QTest::newRow("cycle not a number") << "7天" << true << false << "备份周期不能为0！" << "警告" << QString();
    QTest::newRow("cycle negative") << "-3" << true << true << "备份周期不能小于1天！" << "警告" << QString();
    QTest::newRow("directory missing") << "7" << false << false << "备份路径不存在！" << "提示" << QString();
    QTest::newRow("switched on") << "7" << true << false << QString() << QString() << "自动数据备份开。";
    QTest::newRow("switched off") << "3" << true << true << QString() << QString() << "自动数据备份关。";
}

void TestSystemSet::autoBackup()
{
    QFETCH(QString, cycle);
    QFETCH(bool, pathExists);
    QFETCH(bool, storedOn);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, details);

    Fixture f;
    QVERIFY(f.work.isValid());
    f.info.AutoBackup = storedOn;
    f.info.BackupsCycle = 1;
    f.info.BackupPath = f.work.filePath(pathExists ? QStringLiteral(".") : QStringLiteral("missing"));
    f.show();
    child<QLineEdit>(f.page, "lineEdit_BackupsCycle")->setText(cycle);
    auto *box = child<QCheckBox>(f.page, "checkBox_AutoBackup");

    ModalAnswerer answerer;
    box->click();
    if (!message.isEmpty()) {
        QCOMPARE(answerer.texts(), QStringList{message});
        QCOMPARE(answerer.last().title, title);
        // Refused: the box shows what is stored, and nothing changes.
        QCOMPARE(box->isChecked(), storedOn);
        QCOMPARE(f.info.AutoBackup, storedOn);
        QCOMPARE(f.info.BackupsCycle, 1);
        QVERIFY(!QFile::exists(SystemConfig::defaultFile()));
        QCOMPARE(audits(), QList<Audit>());
        return;
    }
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(box->isChecked(), !storedOn);
    QCOMPARE(f.info.AutoBackup, !storedOn);
    QCOMPARE(f.info.BackupsCycle, cycle.toInt());
    QCOMPARE(config(QStringLiteral("Backups/AutoBackup")).toBool(), !storedOn);
    QCOMPARE(config(QStringLiteral("Backups/BackupsCycle")).toInt(), cycle.toInt());
    QCOMPARE(audits(), (QList<Audit>{{"系统设置-自动备份", details}}));
}

void TestSystemSet::selectDirectory()
{
    Fixture f;
    QVERIFY(f.work.isValid());
    f.show();
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    ModalAnswerer answerer;
    QStringList captions;

    answerer.setDialogHandler(answerFileDialog(QString(), &captions));
    child<QPushButton>(f.page, "pushButton_Select")->click();
    QCOMPARE(f.info.BackupPath, QString());
    QCOMPARE(audits(), QList<Audit>());

    answerer.setDialogHandler(answerFileDialog(backups.path(), &captions));
    child<QPushButton>(f.page, "pushButton_Select")->click();
    QCOMPARE(captions, (QStringList{"选择目录", "选择目录"}));
    QCOMPARE(QFileInfo(f.info.BackupPath).canonicalFilePath(), QFileInfo(backups.path()).canonicalFilePath());
    QCOMPARE(child<QLineEdit>(f.page, "lineEdit_BackupPath")->text(), f.info.BackupPath);
    QCOMPARE(config(QStringLiteral("Backups/BackupPath")).toString(), f.info.BackupPath);
    QCOMPARE(audits(), (QList<Audit>{{"系统设置-修改路径", "修改备份保存路径。"}}));
}

void TestSystemSet::manualBackup_data()
{
    QTest::addColumn<QString>("path"); // "<dir>" stands for an existing directory
    QTest::addColumn<bool>("targetTaken");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");

    QTest::newRow("no path") << "" << false << "请选择备份路径！" << "警告";
    QTest::newRow("directory missing") << "<dir>/missing" << false << "备份失败：路径不存在！" << "提示";
    QTest::newRow("typed directory") << "<dir>" << false << "备份成功！" << "提示";
    QTest::newRow("a backup of this minute exists") << "<dir>" << true << "备份失败！" << "提示";
}

void TestSystemSet::manualBackup()
{
    QFETCH(QString, path);
    QFETCH(bool, targetTaken);
    QFETCH(QString, message);
    QFETCH(QString, title);

    Fixture f;
    QVERIFY(f.work.isValid());
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    f.show();
    path.replace(QStringLiteral("<dir>"), backups.path());
    // The directory typed is used; the stored one is not.
    child<QLineEdit>(f.page, "lineEdit_BackupPath")->setText(path);
    const QDateTime before = QDateTime::currentDateTime();
    QStringList taken;
    if (targetTaken) {
        // This minute's name and the next one's, in case the clock turns meanwhile.
        for (int minute = 0; minute < 2; ++minute) {
            QFile file(DatabaseBackup::target(backups.path(), before.addSecs(60 * minute)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write("older backup") > 0);
            taken << QFileInfo(file).fileName();
        }
    }

    // What a killed backup left there goes before the next backup into it.
    QString leftover;
    {
        QTemporaryFile file(backups.filePath(DatabaseLeftovers::BackupTemplate));
        file.setAutoRemove(false);
        QVERIFY(file.open());
        leftover = file.fileName();
    }

    ModalAnswerer answerer;
    child<QPushButton>(f.page, "pushButton_Backups")->click();
    QCOMPARE(answerer.texts(), QStringList{message});
    QCOMPARE(answerer.last().title, title);
    QCOMPARE(answerer.last().icon, QMessageBox::Information);
    QCOMPARE(QFile::exists(leftover), !QFileInfo(path).isDir());
    QFile::remove(leftover);

    const QStringList files = QDir(backups.path()).entryList(QDir::Files | QDir::Hidden);
    if (message != QStringLiteral("备份成功！")) {
        QCOMPARE(files, taken);
        for (const QString &name : taken)
            QCOMPARE(readFile(backups.filePath(name)), QByteArray("older backup"));
        QVERIFY(!f.info.BackupTime.isValid());
        QCOMPARE(audits(), QList<Audit>());
        return;
    }
    QCOMPARE(files.size(), 1);
    QVERIFY(files.first().endsWith(QStringLiteral("_PCR.db3")));
    QVERIFY(DatabaseRestore::isProgramDatabase(backups.filePath(files.first())));
    QVERIFY(f.info.BackupTime >= before.addMSecs(-before.time().msec()));
    QVERIFY(f.info.BackupTime <= QDateTime::currentDateTime());
    QCOMPARE(config(QStringLiteral("Backups/BackupTime")).toString(),
             f.info.BackupTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    QCOMPARE(f.info.BackupPath, QString());
    QCOMPARE(audits(), (QList<Audit>{{"系统设置-手动备份", "手动数据备份。"}}));
}

void TestSystemSet::restore_data()
{
    QTest::addColumn<QString>("source"); // "backup", "text", "cut short" or "" (cancelled)
    QTest::addColumn<QStringList>("statements"); // run on the backup before it is chosen
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("signals_");

    const QString foreign = QStringLiteral("恢复失败：所选文件含有不属于本程序的触发器、视图、表或索引！");
    QTest::newRow("good backup") << "backup" << QStringList() << "恢复成功！" << QStringList{"close", "open"};
    QTest::newRow("not a database") << "text" << QStringList() << "恢复失败：所选文件不是本程序的数据库！"
                                    << QStringList();
    QTest::newRow("nobody can administer it") << "no administrator" << QStringList()
                                              << "恢复失败：所选数据库中没有状态正常、有效期还有1天以上的管理员，恢复后将无人能管理账户！"
                                              << QStringList();
    QTest::newRow("only administrator expires within the day")
        << "backup"
        << QStringList{QStringLiteral("update UesrManagement set ExpirationDate = '%1'")
                           .arg(QDateTime::currentDateTime().addSecs(20).toString("yyyy-MM-dd hh:mm:ss"))}
        << "恢复失败：所选数据库中没有状态正常、有效期还有1天以上的管理员，恢复后将无人能管理账户！" << QStringList();
    QTest::newRow("copy fails halfway") << "cut short" << QStringList() << "恢复失败！" << QStringList();
    QTest::newRow("cancelled") << "" << QStringList() << QString() << QStringList();
    // Each would act on the program's own writes once restored.
    QTest::newRow("trigger that empties the audit log")
        << "backup"
        << QStringList{"create trigger Wipe after insert on AuditLog begin delete from AuditLog; end"} << foreign
        << QStringList();
    QTest::newRow("trigger that undoes the lock-out")
        << "backup"
        << QStringList{"create trigger Unlock after update on UesrManagement begin update UesrManagement "
                       "set State = '正常', ErrorsNumber = '0' where Name = new.Name; end"}
        << foreign << QStringList();
    QTest::newRow("trigger that ignores deletes")
        << "backup" << QStringList{"create trigger Keep before delete on PCRDevice begin select raise(ignore); end"}
        << foreign << QStringList();
    QTest::newRow("view") << "backup"
                          << QStringList{"create view Accounts as select Name, Password from UesrManagement"}
                          << foreign << QStringList();
    QTest::newRow("extra table") << "backup" << QStringList{"create table Notes (Text TEXT)"} << foreign
                                 << QStringList();
    QTest::newRow("extra index") << "backup" << QStringList{"create index AuditLog_Type on AuditLog (Type)"}
                                 << foreign << QStringList();
}

void TestSystemSet::restore()
{
    QFETCH(QString, source);
    QFETCH(QStringList, statements);
    QFETCH(QString, message);
    QFETCH(QStringList, signals_);

    RestoreFixture f;
    QVERIFY(f.isValid());
    f.show();
    Tool::SaveAuditLog(1, QStringLiteral("admin"), QStringLiteral("in the backup"));
    if (source == QLatin1String("text")) {
        QFile file(f.chosen);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("SQLite format 3") > 0);
    } else {
        QVERIFY(f.backUp());
        QVERIFY(runOn(f.chosen, statements));
    }
    if (source == QLatin1String("no administrator")) {
        // The only administrator of the backup is locked.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("chosen"));
        db.setDatabaseName(f.chosen);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("update UesrManagement set State = '锁定'")));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("chosen"));
    }
    Tool::SaveAuditLog(1, QStringLiteral("admin"), QStringLiteral("after the backup"));
    const QByteArray live = readFile(f.work.databasePath());

    QStringList emitted;
    connect(&f.page, &SystemSet::SQListClose_signals, &f.page, [&] {
        emitted << QStringLiteral("close");
        f.work.closeDatabase();
    });
    connect(&f.page, &SystemSet::SQListOpen_signals, &f.page, [&] {
        emitted << QStringLiteral("open");
        f.work.openDatabase();
    });
    const auto copy = DatabaseRestore::CopyDatabase;
    if (source == QLatin1String("cut short")) {
        DatabaseRestore::CopyDatabase = [](const QString &from, const QString &to, QString *) {
            QFile out(to);
            if (out.open(QIODevice::WriteOnly))
                out.write(readFile(from).left(4096));
            return false;
        };
    }
    ModalAnswerer answerer;
    QStringList captions;
    answerer.setDialogHandler(answerFileDialog(source.isEmpty() ? QString() : f.chosen, &captions));
    child<QPushButton>(f.page, "pushButton_Recovery")->click();
    DatabaseRestore::CopyDatabase = copy;

    QCOMPARE(captions, QStringList{"选择文件"});
    QCOMPARE(emitted, signals_);
    QCOMPARE(answerer.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(answerer.last().icon, QMessageBox::Information);
    QList<QString> details;
    for (const Audit &entry : audits())
        details << entry.second;
    if (!signals_.isEmpty()) {
        // The restored database, with the audit trail carried on and the restore recorded in it.
        QCOMPARE(details, (QStringList{"in the backup", "after the backup", "手动恢复数据。"}));
        QCOMPARE(audits().last().first, QStringLiteral("系统设置-手动恢复"));
        return;
    }
    // The live database, whole, open and taking writes.
    QCOMPARE(readFile(f.work.databasePath()), live);
    Tool::SaveAuditLog(1, QStringLiteral("admin"), QStringLiteral("still open"));
    details.clear();
    for (const Audit &entry : audits())
        details << entry.second;
    QCOMPARE(details, (QStringList{"in the backup", "after the backup", "still open"}));
    QCOMPARE(QDir(f.work.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".db3")),
             QStringList{"PCR.db3"});
}

// Back up, act, restore, all on the page: the data go back to the backup; the
// audit trail keeps every entry, the backup's own and those written after it,
// and the restore's comes last.
void TestSystemSet::restoreKeepsAuditTrail()
{
    Fixture f;
    QVERIFY(f.work.isValid());
    f.info.TemperatureAccuracy = 1;
    f.info.TemperatureUnit = QStringLiteral("℃");
    f.info.Language = QStringLiteral("中文");
    f.info.Format = QStringLiteral("Word");
    f.show();
    f.followDatabase();
    QTemporaryDir backups;
    QVERIFY(backups.isValid());
    ModalAnswerer answerer;

    auto *path = child<QLineEdit>(f.page, "lineEdit_BackupPath");
    QTest::keyClicks(path, backups.path());
    QTest::mouseClick(child<QPushButton>(f.page, "pushButton_Backups"), Qt::LeftButton);
    QCOMPARE(answerer.texts(), QStringList{"备份成功！"});
    const QStringList made = QDir(backups.path()).entryList({QStringLiteral("*_PCR.db3")}, QDir::Files);
    QCOMPARE(made.size(), 1);

    // A device added on its page, and a setting changed here.
    Tool::Struct_PCRDevice device;
    device.Number = QStringLiteral("A-1");
    device.SerialNumber = QStringLiteral("SN-1");
    QVERIFY(Tool::addPCRDevice(device));
    Tool::SaveAuditLog(AuditCode::PCRDeviceAdd, QStringLiteral("admin"), QStringLiteral("PCR设备添加：A-1"));
    QTest::keyClicks(child<QLineEdit>(f.page, "lineEdit_CompanyName"), QStringLiteral("Example Lab"));
    QTest::mouseClick(child<QPushButton>(f.page, "pushButton_Set"), Qt::LeftButton);
    const QList<Audit> before = audits();
    QCOMPARE(before, (QList<Audit>{{"系统设置-手动备份", "手动数据备份。"},
                                   {Tool::auditLogTypeText(AuditCode::PCRDeviceAdd), "PCR设备添加：A-1"},
                                   {"系统设置-公司名称", "修改公司名称。"}}));

    answerer.clear();
    answerer.setDialogHandler(answerFileDialog(backups.filePath(made.first())));
    QTest::mouseClick(child<QPushButton>(f.page, "pushButton_Recovery"), Qt::LeftButton);
    QCOMPARE(answerer.texts(), QStringList{"恢复成功！"});
    QList<Tool::Struct_PCRDevice> devices;
    QVERIFY(Tool::getPCRDevice(devices, QString()));
    QCOMPARE(devices.size(), 0);
    QCOMPARE(audits(), before + QList<Audit>{Audit("系统设置-手动恢复", "手动恢复数据。")});
}

// The live database is damaged: a page of its audit log cannot be read, a
// child pointer of the log's tree names a leaf twice (which a plain read walks
// through), or a page of another table cannot be read. The user restores the
// backup all the same. The entries that can be read from sound pages are
// carried, each once; the replaced file is kept beside the database, and both
// the message and the restore's audit entry say how many entries stayed
// behind, or that none did, and in which file. Entries that the backup
// brings back did not stay behind.
void TestSystemSet::restoreOverDamagedAuditLog_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("damage");        // DamagedPage::Which
    QTest::addColumn<bool>("backedUpLater"); // the backup taken after the entries, not before

    QTest::newRow("a leaf of the log unreadable") << "AuditLog" << int(DamagedPage::MiddleLeaf) << false;
    QTest::newRow("a child pointer of the log named twice")
        << "AuditLog" << int(DamagedPage::DuplicatedChild) << false;
    QTest::newRow("a leaf of another table unreadable") << "CalibrationData" << int(DamagedPage::MiddleLeaf) << false;
    QTest::newRow("a leaf of the log unreadable, in the backup")
        << "AuditLog" << int(DamagedPage::MiddleLeaf) << true;
    // Pages of the index that name one another in a circle: the restore ends.
    QTest::newRow("the name index's root over two of its children")
        << "CalibrationData_Name" << int(DamagedPage::RootOverTwoChildren) << false;
}

void TestSystemSet::restoreOverDamagedAuditLog()
{
    QFETCH(QString, table);
    QFETCH(int, damage);
    QFETCH(bool, backedUpLater);
    RestoreFixture f;
    QVERIFY(f.isValid());
    f.show();
    f.followDatabase();
    Tool::SaveAuditLog(AuditCode::PCRDeviceAdd, QStringLiteral("admin"), QStringLiteral("PCR设备添加：A-1"));
    if (!backedUpLater)
        QVERIFY(f.backUp());
    QVERIFY(QSqlDatabase::database().transaction());
    for (int i = 0; i < 200; ++i) {
        Tool::SaveAuditLog(AuditCode::PCRDeviceView, QStringLiteral("admin"),
                           QStringLiteral("PCR设备查看：A-%1，%2").arg(i).arg(QString(80, QLatin1Char('x'))));
        QSqlQuery calibration;
        calibration.prepare(QStringLiteral("insert into CalibrationData values (?, 'model', 't', ?)"));
        // Names long enough that their index takes a few leaves.
        calibration.addBindValue(QStringLiteral("run %1 %2").arg(i).arg(QString(60, QLatin1Char('n'))));
        calibration.addBindValue(QString(80, QLatin1Char('v')));
        QVERIFY(calibration.exec());
    }
    QVERIFY(QSqlDatabase::database().commit());
    const QList<Audit> live = audits();
    QCOMPARE(live.size(), 201);
    if (backedUpLater)
        QVERIFY(f.backUp());

    f.work.closeDatabase();
    const DamagedPage page(f.work.databasePath(), table, DamagedPage::Which(damage));
    QVERIFY(page.rows > 0);
    QVERIFY(f.work.openDatabase());

    ModalAnswerer answerer;
    f.restoreChosen(answerer);

    const QStringList kept = QDir(f.work.path()).entryList({QStringLiteral("PCR_damaged_*.db3")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QList<Audit> carried = audits();
    QVERIFY(!carried.isEmpty());
    const Audit restore = carried.takeLast();
    // Live entries only, each once and in their order; all of them when the log is sound.
    int at = 0;
    for (const Audit &entry : carried) {
        const int found = live.indexOf(entry, at);
        QVERIFY2(found >= 0, qPrintable(entry.second));
        at = found + 1;
    }
    if (table != QLatin1String("AuditLog") || backedUpLater) {
        QCOMPARE(carried, live);
        QCOMPARE(answerer.texts(),
                 QStringList{QStringLiteral("恢复成功！但被替换的数据库已损坏，其审计日志已全部转入恢复后的数据库。"
                                            "被替换的数据库已保留为：%1")
                                 .arg(QDir::toNativeSeparators(f.work.filePath(kept.first())))});
        QCOMPARE(restore, Audit("系统设置-手动恢复",
                                QStringLiteral("手动恢复数据。被替换的数据库已损坏，其审计日志已全部转入；该数据库已保留为%1。")
                                    .arg(kept.first())));
        return;
    }
    if (damage == DamagedPage::MiddleLeaf)
        QCOMPARE(carried, live.mid(0, page.first) + live.mid(page.first + page.rows));
    QCOMPARE(carried.mid(carried.size() - (live.size() - page.first - page.rows)), live.mid(page.first + page.rows));
    const QString count = QStringLiteral("%1条").arg(live.size() - carried.size());
    QCOMPARE(answerer.texts(),
             QStringList{QStringLiteral("恢复成功！但被替换的数据库已损坏，其审计日志中有%1无法读取，未能转入恢复后的数据库。"
                                        "被替换的数据库已保留为：%2")
                             .arg(count, QDir::toNativeSeparators(f.work.filePath(kept.first())))});
    QCOMPARE(answerer.last().title, QStringLiteral("提示"));
    QCOMPARE(answerer.last().icon, QMessageBox::Information);
    QCOMPARE(restore, Audit("系统设置-手动恢复",
                            QStringLiteral("手动恢复数据。被替换的数据库已损坏，其审计日志中有%1无法读取，未能转入；该数据库已保留为%2。")
                                .arg(count, kept.first())));
}

// Another program (SQLite's own shell here) holds the database in an
// exclusive transaction, as a database browser does while it writes. The
// restore is refused within its short wait, with a message that says so; the
// database is neither closed nor touched, and nothing is kept beside it.
void TestSystemSet::restoreOverLockedDatabase()
{
    RefusedRestore f;
    QVERIFY(f.isValid());
    f.show();
    QVERIFY(f.backUpBeforeAnEntry());

    // The shell waits for a lock of this process's own to go, takes its
    // own, and says so.
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {f.work.databasePath()});
    QVERIFY2(shell.waitForStarted(), qPrintable(shell.errorString()));
    shell.write(".timeout 10000\nbegin exclusive;\nselect 'held';\n");
    QByteArray said;
    QTRY_VERIFY2_WITH_TIMEOUT((said += shell.readAllStandardOutput()).contains("held"),
                              shell.readAllStandardError().constData(),
                              30000);
    QVERIFY(lockedAgainstReaders(f.work.databasePath()));

    ModalAnswerer answerer;
    f.restoreChosen(answerer);
    const bool stillLocked = lockedAgainstReaders(f.work.databasePath());
    shell.write("rollback;\n.quit\n");
    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished());
    QVERIFY(stillLocked);

    f.checkRefused(answerer.texts(), "恢复失败：数据库正被其他程序使用！请关闭该程序后重试。",
                   QStringLiteral("Restore failed: the database is in use by another program! Close that program "
                                  "and try again."));
}

// A database browser switched the live database to WAL mode and holds it
// open: the restore is refused with the message of a database in use. Once
// the browser is closed, the restore goes ahead, carries the entries the
// browser wrote, and leaves no -wal or -shm beside the database.
void TestSystemSet::restoreOverWalDatabase()
{
    RestoreFixture f;
    QVERIFY(f.isValid());
    f.show();
    f.followDatabase();
    QVERIFY(f.backUp());

    f.work.closeDatabase();
    QProcess browser;
    browser.start(QStringLiteral(LUMIVERT_AUDITWRITER),
                  {QStringLiteral("wal"), f.work.databasePath(), QStringLiteral("2"), QStringLiteral("hold")});
    QVERIFY2(browser.waitForStarted(), qPrintable(browser.errorString()));
    QByteArray said;
    QTRY_VERIFY((said += browser.readAllStandardOutput()).contains("holding"));
    QVERIFY(said.contains("committed 2"));
    QVERIFY(f.work.openDatabase());
    const auto details = [] {
        QStringList list;
        for (const Audit &entry : audits())
            list << entry.second;
        return list;
    };
    QCOMPARE(details(), (QStringList{"entry 1", "entry 2"}));

    ModalAnswerer answerer;
    f.restoreChosen(answerer);
    QCOMPARE(answerer.texts(), QStringList{"恢复失败：数据库正被其他程序使用！请关闭该程序后重试。"});
    QCOMPARE(details(), (QStringList{"entry 1", "entry 2"}));
    browser.closeWriteChannel();
    QVERIFY(browser.waitForFinished(30000));
    QCOMPARE(browser.exitCode(), 0);

    answerer.clear();
    f.restoreChosen(answerer);
    QCOMPARE(answerer.texts(), QStringList{"恢复成功！"});
    QCOMPARE(details(), (QStringList{"entry 1", "entry 2", "手动恢复数据。"}));
    QCOMPARE(QDir(f.work.path()).entryList({QStringLiteral("*.db3*")}, QDir::Files | QDir::Hidden),
             QStringList{"PCR.db3"});
}

// Page 1 of the live database, the root of its schema, is zeroed after the
// file's header: SQLite reads none of it, and no program can write to it
// through SQLite. The backup takes its place all the same, the damaged file
// is kept, and the message says that an unknown number of entries stayed
// behind.
void TestSystemSet::restoreOverUnreadableSchema()
{
    RestoreFixture f;
    QVERIFY(f.isValid());
    f.show();
    f.followDatabase();
    QVERIFY(f.backUp());
    Tool::SaveAuditLog(AuditCode::PCRDeviceAdd, QStringLiteral("admin"), QStringLiteral("PCR设备添加：A-1"));
    f.work.closeDatabase();
    QByteArray bytes = readFile(f.work.databasePath());
    const int pageSize = (quint8(bytes.at(16)) << 8) | quint8(bytes.at(17));
    bytes.replace(100, pageSize - 100, QByteArray(pageSize - 100, '\0'));
    {
        QFile file(f.work.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    QVERIFY(f.work.openDatabase());

    ModalAnswerer answerer;
    f.restoreChosen(answerer);

    const QStringList kept = QDir(f.work.path()).entryList({QStringLiteral("PCR_damaged_*.db3")}, QDir::Files);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(readFile(f.work.filePath(kept.first())), bytes);
    QCOMPARE(answerer.texts(),
             QStringList{QStringLiteral("恢复成功！但被替换的数据库已损坏，其审计日志中有数量不明的条目无法读取，"
                                        "未能转入恢复后的数据库。被替换的数据库已保留为：%1")
                             .arg(QDir::toNativeSeparators(f.work.filePath(kept.first())))});
    QCOMPARE(audits(), (QList<Audit>{{"系统设置-手动恢复",
                                      QStringLiteral("手动恢复数据。被替换的数据库已损坏，其审计日志中有数量不明的条目"
                                                     "无法读取，未能转入；该数据库已保留为%1。")
                                          .arg(kept.first())}}));
}

// The restore cannot take the write lock of the live database for a reason
// other than damage or another program: SQLite opens it read-only, as it does
// a file that the user cannot write (opened so here, since permissions stop
// no write as root). Nothing is restored, the database is neither closed nor
// touched, and the message says why.
void TestSystemSet::restoreOverUnwritableDatabase()
{
    RefusedRestore f;
    QVERIFY(f.isValid());
    f.show();
    QVERIFY(f.backUpBeforeAnEntry());

    const auto uri = DatabaseHold::Uri;
    DatabaseHold::Uri = [](const QString &file) { return SqliteResult::uri(file, "ro"); };
    ModalAnswerer answerer;
    f.restoreChosen(answerer);
    DatabaseHold::Uri = uri;

    f.checkRefused(answerer.texts(), "恢复失败：当前数据库不可写入！请检查其文件权限后重试。",
                   QStringLiteral("Restore failed: the current database cannot be written! Check its file "
                                  "permissions and try again."));
}

// The live database is damaged and must be kept beside the restored one, but
// every name for it in that second is taken: nothing is restored, and the
// message says why.
void TestSystemSet::restoreWithEveryKeptNameTaken()
{
    RestoreFixture f;
    QVERIFY(f.isValid());
    f.show();
    QStringList emitted;
    connect(&f.page, &SystemSet::SQListClose_signals, &f.page, [&] {
        emitted << QStringLiteral("close");
        f.work.closeDatabase();
    });
    connect(&f.page, &SystemSet::SQListOpen_signals, &f.page, [&] {
        emitted << QStringLiteral("open");
        f.work.openDatabase();
    });
    QVERIFY(f.backUp());
    QVERIFY(QSqlDatabase::database().transaction());
    for (int i = 0; i < 200; ++i)
        Tool::SaveAuditLog(AuditCode::PCRDeviceView, QStringLiteral("admin"), QString(100, QLatin1Char('x')));
    QVERIFY(QSqlDatabase::database().commit());
    f.work.closeDatabase();
    QVERIFY(DamagedPage(f.work.databasePath(), QStringLiteral("AuditLog"), DamagedPage::MiddleLeaf).rows > 0);
    QVERIFY(f.work.openDatabase());
    const QByteArray live = readFile(f.work.databasePath());
    QStringList taken{QStringLiteral("PCR_damaged_2024_10_27_02_30_15.db3")};
    for (int number = 2; number <= 100; ++number)
        taken << QStringLiteral("PCR_damaged_2024_10_27_02_30_15_%1.db3").arg(number);
    for (const QString &name : taken) {
        QFile file(f.work.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    const auto now = DatabaseRestore::Now;
    DatabaseRestore::Now = [] { return QDateTime(QDate(2024, 10, 27), QTime(2, 30, 15)); };
    ModalAnswerer answerer;
    f.restoreChosen(answerer);
    DatabaseRestore::Now = now;

    QCOMPARE(answerer.texts(), QStringList{"恢复失败：当前数据库已损坏，须保留在其旁，但可用的文件名均已被占用！"
                                           "请将旧的损坏数据库文件移走后重试。"});
    QCOMPARE(emitted, (QStringList{"close", "open"}));
    QCOMPARE(readFile(f.work.databasePath()), live);
    QStringList files = taken;
    files << QStringLiteral("PCR.db3");
    files.sort();
    QStringList found = QDir(f.work.path()).entryList(QDir::Files | QDir::Hidden);
    found.sort();
    QCOMPARE(found, files);
    QVERIFY(QSqlDatabase::database().isOpen());
}

void TestSystemSet::languageSwitchKeepsTypedValues()
{
    Fixture f;
    QVERIFY(f.work.isValid());
    QVERIFY(f.work.installTranslations());
    f.info.Language = QStringLiteral("中文");
    f.info.TemperatureUnit = QStringLiteral("℃");
    f.info.Format = QStringLiteral("Word");
    f.show();
    // The main window's part: the other translation, then this page retranslated.
    QTranslator translator;
    connect(&f.page, &SystemSet::Language_signals, &f.page, [&](const QString &language) {
        QVERIFY(translator.load(language == QStringLiteral("中文") ? "pcr_zh.qm" : "pcr_en.qm", f.work.path()));
        QCoreApplication::installTranslator(&translator);
        f.page.Retranslate();
    });

    child<QLineEdit>(f.page, "lineEdit_BackupsCycle")->setText(QStringLiteral("5"));
    child<QComboBox>(f.page, "comboBox_Language")->setCurrentText(QStringLiteral("English"));
    child<QComboBox>(f.page, "comboBox_CalibrationBasis")->setCurrentIndex(1);
    child<QComboBox>(f.page, "comboBox_Format")->setCurrentIndex(1);
    ModalAnswerer answerer;
    child<QPushButton>(f.page, "pushButton_Set")->click();
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(child<QLabel>(f.page, "label_BackupsCycle")->text(), QStringLiteral("Backup cycle:"));
    QCOMPARE(child<QLineEdit>(f.page, "lineEdit_BackupsCycle")->text(), QStringLiteral("5"));
    QCOMPARE(child<QComboBox>(f.page, "comboBox_Format")->currentData().toString(), QStringLiteral("Excel"));
    QCOMPARE(child<QComboBox>(f.page, "comboBox_CalibrationBasis")->currentData().toString(), CalibrationBasis::gbt());
    QCOMPARE(f.info.Format, QStringLiteral("Excel"));
    QCOMPARE(f.info.CalibrationBasis, CalibrationBasis::gbt());
    // Entries after the switch are written in the new language.
    const QList<Audit> entries = audits();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).second, QStringLiteral("修改语言设置。"));
    QCOMPARE(entries.at(1).second, QStringLiteral("Calibration basis changed."));
    QCOMPARE(entries.at(2).second, QStringLiteral("Export format changed."));
    QCOMPARE(answerer.texts(), QStringList{"Settings applied."});
    QCOMPARE(answerer.last().title, QStringLiteral("Information"));
}

QTEST_MAIN(TestSystemSet)
#include "tst_systemset.moc"
