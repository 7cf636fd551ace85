// The PCR device page: the calibration state rule against a set clock, and
// add, modify, delete and view with and without rights, hostile texts and
// records that are not (or no longer) there.
#include "registries/CalibrationState.h"
#include "registries/PCRDevice.h"

#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
// Fixed clock that init() installs before every test, so calibration states and due times are
// worked out against 2025-06-10 09:30 and not against the real time of the run.
const QDateTime Now(QDate(2025, 6, 10), QTime(9, 30, 0));
// Number text that mixes an apostrophe, an OR clause, the LIKE wildcards % and _, and a double
// quote; the tests expect it to be stored, listed, deleted and audited exactly as typed.
const QString Hostile = QStringLiteral("A-1' OR '1'='1 %_\"");

// Gives the user "op" the same flag for add, modify and delete, so a single bool covers both the
// granted and the refused case.
Tool::Struct_UesrManagement user(bool rights)
{
    Tool::Struct_UesrManagement u;
    u.Name = QStringLiteral("op");
    u.PCRDeviceAdd = u.PCRDeviceModify = u.PCRDeviceDelete = rights;
    return u;
}

// Reads the audit log with four empty filter arguments; the tests compare its size before and
// after an action and check its last entry.
QList<Tool::Struct_AuditLog> audit()
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString());
    return rows;
}

// QList::value(0) returns a default-constructed record when nothing matches, so callers detect a
// deleted device by an empty Number.
Tool::Struct_PCRDevice stored(const QString &number)
{
    QList<Tool::Struct_PCRDevice> list;
    Tool::getPCRDevice(list, number);
    return list.value(0);
}

template <typename T>
T *child(QWidget &page, const char *name)
{
    return page.findChild<T *>(QLatin1String(name));
}

// The combo texts carry a double quote, a percent sign, an apostrophe and an underscore, so the
// device name, model and manufacturer are also checked for verbatim storage; the cycle is 12
// months.
void fill(PCRDevice &page, const QString &number, const QString &serial, const QString &certificate)
{
    child<QLineEdit>(page, "lineEdit_Number")->setText(number);
    child<QLineEdit>(page, "lineEdit_SerialNumber")->setText(serial);
    child<QLineEdit>(page, "lineEdit_CertificateNumber")->setText(certificate);
    child<QComboBox>(page, "comboBox_DeviceName")->setCurrentText(QStringLiteral("Cycler \"96\" %"));
    child<QComboBox>(page, "comboBox_DeviceModel")->setCurrentText(QStringLiteral("M'1"));
    child<QComboBox>(page, "comboBox_Manufacturer")->setCurrentText(QStringLiteral("Maker_"));
    child<QLineEdit>(page, "lineEdit_CalibrationCycle")->setText(QStringLiteral("12"));
}

void click(PCRDevice &page, const char *button)
{
    // QAbstractButton::click emits clicked synchronously, so the page's slot and any message box
    // it raises have finished before this returns.
    child<QPushButton>(page, button)->click();
}

// Selects the row of that Number and clicks it.
void view(PCRDevice &page, const QString &number)
{
    auto *table = child<QTableWidget>(page, "tableWidget_List");
    for (int row = 0; row < table->rowCount(); ++row) {
        // Column 1 holds the Number; column 0 holds the state text, which the other tests read.
        if (table->item(row, 1)->text() == number) {
            table->selectRow(row);
            // selectRow does not emit cellClicked, so the page's click handler is called directly
            // to load the row into the form.
            page.TableWidget_clicked(row, 1);
            return;
        }
    }
    // QFAIL returns only from this helper; the calling test goes on, but it is already marked
    // failed.
    QFAIL("row not found");
}
} // namespace

class TestPCRDevice : public QObject
{
    Q_OBJECT

private slots:
    // init runs before each test function and before each data row, so every case starts from the
    // fixed clock.
    void init() { PCRDevice::CurrentTime = [] { return Now; }; }
    void stateRule_data();
    void stateRule();
    void rights_data();
    void rights();
    void addModifyDelete();
    void refusals();
    void overdueIsRed();
};

// Each row gives a calibration date as text, a cycle in months as text, the current time, the
// expected state as an int and the expected due time.
void TestPCRDevice::stateRule_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<int>("state");
    QTest::addColumn<QDateTime>("due");

    // Twelve months after Now; with the calibration date equal to Now and a cycle of 12, this is
    // the due time.
    const QDateTime yearLater(QDate(2026, 6, 10), QTime(9, 30, 0));
    // An empty date gives state 0 and a null due time, which is the "未校" case on the page.
    QTest::newRow("no date") << "" << "12" << Now << 0 << QDateTime();
    // One second before the due time the state is 1; the next row shows that the due instant
    // itself already counts as state 2.
    QTest::newRow("a second before the due time") << "2025-06-10 09:30:00" << "12" << yearLater.addSecs(-1) << 1
                                                   << yearLater;
    QTest::newRow("at the due time") << "2025-06-10 09:30:00" << "12" << yearLater << 2 << yearLater;
    // Jan 31 plus one month falls on Feb 29 in the leap year 2024 and keeps 08:00, so midnight on
    // Feb 28 is still before the due time.
    QTest::newRow("month added to the 31st") << "2024-01-31 08:00:00" << "1" << QDateTime(QDate(2024, 2, 28), QTime())
                                             << 1 << QDateTime(QDate(2024, 2, 29), QTime(8, 0));
    // A cycle that is not an integer counts as 0 months, so the due time is 09:00 on the
    // calibration day, which is before Now at 09:30 and gives state 2.
    QTest::newRow("12.5 counts as 0 months") << "2025-06-10 09:00:00" << "12.5" << Now << 2
                                             << QDateTime(QDate(2025, 6, 10), QTime(9, 0));
    // A date with slashes does not parse: the due time is invalid, but the state is 2, unlike the
    // empty date's 0.
    QTest::newRow("unparsable date") << "2025/06/10" << "12" << Now << 2 << QDateTime();
}

void TestPCRDevice::stateRule()
{
    QFETCH(QString, date);
    QFETCH(QString, cycle);
    QFETCH(QDateTime, now);
    QFETCH(int, state);
    QFETCH(QDateTime, due);
    // The enum is compared as an int, so the numbering 0, 1 and 2 is fixed by these rows.
    QCOMPARE(int(CalibrationState::of(date, cycle, now)), state);
    QCOMPARE(CalibrationState::dueTime(date, cycle), due);
}

void TestPCRDevice::rights_data()
{
    QTest::addColumn<bool>("granted");
    QTest::newRow("with the rights") << true;
    QTest::newRow("without") << false;
}

void TestPCRDevice::rights()
{
    QFETCH(bool, granted);
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    info.CurrentUser = user(granted);
    PCRDevice page;
    // SetSystemInfo applies the current user's rights to the buttons; the list keeps 11 columns
    // whether or not the rights are granted.
    page.SetSystemInfo(&info);
    for (const char *name : {"pushButton_Add", "pushButton_Modify", "pushButton_Delete"})
        QCOMPARE(child<QPushButton>(page, name)->isEnabled(), granted);
    QCOMPARE(child<QTableWidget>(page, "tableWidget_List")->columnCount(), 11);
}

void TestPCRDevice::addModifyDelete()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    info.CurrentUser = user(true);
    PCRDevice page;
    page.SetSystemInfo(&info);
    // Every message box gets Yes unless an answer is queued; the No queued below is used for the
    // next box only.
    ModalAnswerer answerer(QMessageBox::Yes);

    fill(page, Hostile, QStringLiteral("SN%1"), QStringLiteral("C-1"));
    click(page, "pushButton_Add");
    // A successful add raises no message box at all.
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(stored(Hostile).SerialNumber, QStringLiteral("SN%1"));
    QCOMPARE(stored(Hostile).DeviceName, QStringLiteral("Cycler \"96\" %"));
    // With no calibration date yet, the new device's state cell reads "未校".
    QCOMPARE(child<QTableWidget>(page, "tableWidget_List")->item(0, 0)->text(), QStringLiteral("未校"));
    QCOMPARE(audit().last().Details, QStringLiteral("PCR设备添加：Cycler \"96\" %"));

    // A calibration run sets the date; modifying the remarks keeps it.
    QVERIFY(Tool::modifyPCRDeviceCalibrationDate(QStringLiteral("SN%1"), QStringLiteral("2025-06-01 08:00:00")));
    // The date was written through Tool and not through the page, so the table must be reloaded
    // before the row can show it.
    page.RefreshTable();
    view(page, Hostile);
    // lineEdit_Stability shows the due time to the minute: 2025-06-01 08:00 plus 12 months is
    // 2026-06-01 08:00, and Now (Jun 10, 2025) is before it, so the state index is 1.
    QCOMPARE(child<QLineEdit>(page, "lineEdit_Stability")->text(), QStringLiteral("2026-06-01 08:00"));
    QCOMPARE(child<QComboBox>(page, "comboBox_CalibrationState")->currentIndex(), 1);
    // lineEdit_AccuracyGrade is the field that ends up in Remarks, as the stored record shows.
    child<QLineEdit>(page, "lineEdit_AccuracyGrade")->setText(QStringLiteral("new remark"));
    click(page, "pushButton_Modify");
    QCOMPARE(stored(Hostile).Remarks, QStringLiteral("new remark"));
    // Modify keeps the calibration date that was set outside the form.
    QCOMPARE(stored(Hostile).CalibrationDate, QStringLiteral("2025-06-01 08:00:00"));
    QCOMPARE(audit().last().Type, QStringLiteral("PCR设备管理-修改"));

    // Asked with No: nothing goes.
    const int entries = audit().size();
    // Only this delete is answered No; the record stays and no audit entry is written.
    answerer.queueAnswer(QMessageBox::No);
    click(page, "pushButton_Delete");
    QCOMPARE(stored(Hostile).Number, Hostile);
    QCOMPARE(audit().size(), entries);

    // The queue is empty again, so this confirmation gets Yes and the record goes.
    click(page, "pushButton_Delete");
    QVERIFY(stored(Hostile).Number.isEmpty());
    QCOMPARE(audit().size(), entries + 1);
    // The delete entry names the Number, whereas the add entry named the device name.
    QCOMPARE(audit().last().Details, QStringLiteral("PCR设备删除编号为：") + Hostile);

    // The second delete of the same Number removes nothing and is not audited.
    answerer.clear();
    // The form still holds the deleted Number, so the page asks for confirmation, gets Yes, and
    // then reports that nothing was deleted.
    click(page, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({QStringLiteral("是否删除编号%1?").arg(Hostile), "删除数据失败!"}));
    QCOMPARE(audit().size(), entries + 1);

    // Modifying a device that is not there is a failure too.
    click(page, "pushButton_Modify");
    // The failed modify writes no audit entry either, so the count stays at one more than before
    // the deletes.
    QCOMPARE(answerer.last().text, QStringLiteral("修改数据失败!"));
    QCOMPARE(audit().size(), entries + 1);
}

void TestPCRDevice::refusals()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Struct_SystemInfo info;
    info.CurrentUser = user(true);
    PCRDevice page;
    page.SetSystemInfo(&info);
    ModalAnswerer answerer;

    // With an empty Number the add is refused with a single prompt.
    fill(page, QString(), QStringLiteral("SN1"), QStringLiteral("C-1"));
    click(page, "pushButton_Add");
    QCOMPARE(answerer.texts(), QStringList({"请先输入参数！"}));
    // The combo texts were remembered before the refusal.
    QStringList names;
    // The device name typed in the combo is saved to the "PCR设备名称" data sheet even though the add
    // itself was refused.
    QVERIFY(Tool::getDataSheet(QStringLiteral("PCR设备名称"), names));
    QCOMPARE(names, QStringList({"Cycler \"96\" %"}));

    fill(page, QStringLiteral("N1"), QStringLiteral("SN1"), QStringLiteral("C-1"));
    click(page, "pushButton_Add");
    // Same Number with a different serial: a clash on either field is refused with the same
    // message.
    fill(page, QStringLiteral("N1"), QStringLiteral("SN2"), QStringLiteral("C-1"));
    answerer.clear();
    click(page, "pushButton_Add");
    QCOMPARE(answerer.texts(), QStringList({"添加数据失败！\n编号或序列号重复。"}));

    answerer.clear();
    // No row has been selected on this page, so delete stops before asking for confirmation.
    click(page, "pushButton_Delete");
    QCOMPARE(answerer.texts(), QStringList({"请先选择设备!"}));
    // Of everything done here, only the one successful add is audited.
    QCOMPARE(audit().size(), 1);
}

void TestPCRDevice::overdueIsRed()
{
    TestWorkDir dir;
    QVERIFY(dir.isValid());
    Tool::Struct_PCRDevice device;
    device.Number = QStringLiteral("N1");
    device.SerialNumber = QStringLiteral("SN1");
    device.CalibrationCycle = QStringLiteral("1");
    // The device is added through Tool, not through the page, so no user or rights are involved.
    QVERIFY(Tool::addPCRDevice(device));
    // Cycle 1 from 2025-05-10 09:30 gives a due time of 2025-06-10 09:30, which equals Now, so the
    // state is past due.
    QVERIFY(Tool::modifyPCRDeviceCalibrationDate(QStringLiteral("SN1"), QStringLiteral("2025-05-10 09:30:00")));
    Struct_SystemInfo info;
    PCRDevice page;
    // SetSystemInfo fills the table itself; no RefreshTable is needed before reading row 0.
    page.SetSystemInfo(&info);
    QTableWidgetItem *state = child<QTableWidget>(page, "tableWidget_List")->item(0, 0);
    QCOMPARE(state->text(), QStringLiteral("过期"));
    // A past-due state cell is drawn in pure red.
    QCOMPARE(state->foreground().color(), QColor(255, 0, 0));
}

// A Q_OBJECT class defined in a .cpp needs the generated .moc included at the end of the same
// file.
QTEST_MAIN(TestPCRDevice)
#include "tst_pcrdevice.moc"
