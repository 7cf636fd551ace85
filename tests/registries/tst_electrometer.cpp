// The temperature instrument page: its link widgets, add, modify, delete and
// view with rights, hostile texts and missing records, and the link test
// against the simulated collector.
#include "registries/Electrometer.h"

#include "data/Tool.h"
#include "instruments/DriverLink.h"
#include "tests/registries/RegistryTestKit.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TcpPeer.h"
#include "tests/support/TestWorkDir.h"
#include "widgets/WorkerGuard.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace RegistryTestKit;

namespace {
// A Number with a single quote, SQL-like text, the LIKE wildcards % and _, and a double quote.
// Add, lookup, view and delete must all keep it as literal text.
const QString Hostile = QStringLiteral("E-1' OR '1'='1 %_\"");

// All four Electrometer rights (add, modify, delete, scan) take the same value, so one flag gives
// either a user with every right or a user with none.
Tool::Struct_UesrManagement user(bool rights)
{
    Tool::Struct_UesrManagement u;
    u.Name = QStringLiteral("op");
    u.ElectrometerAdd = u.ElectrometerModify = u.ElectrometerDelete = u.ElectrometerScan = rights;
    return u;
}

// Reads the records filtered by this Number and returns the first one. list.value(0) gives a
// default-constructed struct when nothing matches, so an empty Number means there is no such
// record.
Tool::Struct_Electrometer stored(const QString &number)
{
    QList<Tool::Struct_Electrometer> list;
    Tool::getElectrometer(list, number);
    return list.value(0);
}

// Collects the item texts in order, so a whole combo box can be compared to a QStringList.
QStringList items(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Model and uncertainty are fixed, and callers vary only Number, name and serial. An empty name
// leaves the form incomplete, which Add refuses.
void fill(Electrometer &page, const QString &number, const QString &name, const QString &serial)
{
    setText(&page, "lineEdit_Number", number);
    child<QComboBox>(&page, "comboBox_DeviceName")->setCurrentText(name);
    setText(&page, "lineEdit_SerialNumber", serial);
    child<QComboBox>(&page, "comboBox_DeviceModel")->setCurrentText(QStringLiteral("8403A"));
    setText(&page, "lineEdit_Uncertain", QStringLiteral("0.01 ℃"));
}

// Selects the row of that Number and clicks it.
void view(Electrometer &page, const QString &number)
{
    // Finds the row by its column-0 text and calls the page's click slot directly with column 0,
    // after selecting the row as a user's click would.
    auto *table = child<QTableWidget>(&page, "tableWidget_List");
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == number) {
            table->selectRow(row);
            page.TableWidget_clicked(row, 0);
            return;
        }
    }
    // QFAIL returns from this helper only. The calling test then stops at its next QCOMPARE on the
    // unchanged form.
    QFAIL("row not found");
}
} // namespace

class TestElectrometer : public QObject
{
    Q_OBJECT

private slots:
    // Clears the driver timing hook after every test, so the shortened polls set in linkTest do
    // not carry into later tests.
    void cleanup() { DriverLink::AdjustNewDrivers(nullptr); }

    void linkWidgets()
    {
        TestWorkDir dir;
        Struct_SystemInfo info;
        Electrometer page;
        page.SetSystemInfo(&info);
        auto *kind = child<QComboBox>(&page, "comboBox_Communication");
        auto *address = child<QLineEdit>(&page, "lineEdit_Com");
        auto *rate = child<QLineEdit>(&page, "lineEdit_BaudRate");
        auto *ports = child<QComboBox>(&page, "comboBox_Com");
        auto *rates = child<QComboBox>(&page, "comboBox_BaudRate");
        // With a default Struct_SystemInfo, the page starts in network mode with the default
        // address and port, and the serial widgets are hidden.
        QCOMPARE(items(kind), QStringList({"网络", "串口"}));
        QCOMPARE(child<QComboBox>(&page, "comboBox_CalibrationState")->currentText(), QStringLiteral("正常"));
        QCOMPARE(child<QLabel>(&page, "label_Com")->text(), QStringLiteral("IP地址："));
        QCOMPARE(child<QLabel>(&page, "label_BaudRate")->text(), QStringLiteral("端口号："));
        QCOMPARE(address->text(), QStringLiteral("192.168.1.1"));
        QCOMPARE(rate->text(), QStringLiteral("5980"));
        QVERIFY(ports->isHidden() && rates->isHidden());
        QVERIFY(!pushButtonEnabled(page, "pushButton_Scan"));

        // The address is edited before switching to serial, so the check after switching back
        // shows that the typed address survives the round trip.
        address->setText(QStringLiteral("10.0.0.5"));
        kind->setCurrentText(QStringLiteral("串口"));
        QCOMPARE(child<QLabel>(&page, "label_Com")->text(), QStringLiteral("串口号："));
        QVERIFY(address->isHidden() && !ports->isHidden());
        // Compared with Tool::serialPortNames() rather than fixed names, so the check holds
        // whatever ports the machine has.
        QCOMPARE(items(ports), Tool::serialPortNames());
        QCOMPARE(items(rates), QStringList({"4800", "9600", "14400", "19200", "38400", "56000", "57600", "115200"}));
        kind->setCurrentText(QStringLiteral("网络"));
        QCOMPARE(address->text(), QStringLiteral("10.0.0.5"));
        QVERIFY(!address->isHidden() && ports->isHidden());
    }

    // Each operation with and without its right; a missing record is a
    // failure with no audit entry.
    void addModifyDeleteView()
    {
        TestWorkDir dir;
        Struct_SystemInfo info;
        info.CurrentUser = user(false);
        {
            // This page without rights lives in its own scope and is destroyed before the page
            // with rights is built.
            Electrometer page;
            page.SetSystemInfo(&info);
            for (const char *name : {"pushButton_Add", "pushButton_Modify", "pushButton_Delete", "pushButton_Scan"})
                QVERIFY2(!pushButtonEnabled(page, name), name);
        }
        info.CurrentUser = user(true);
        Electrometer page;
        page.SetSystemInfo(&info);
        // Every box is answered Yes, including the delete confirmation later on.
        ModalAnswerer answerer(QMessageBox::Yes);

        fill(page, Hostile, QString(), QStringLiteral("SN1"));
        click(&page, "pushButton_Add");
        QCOMPARE(answerer.last().text, QStringLiteral("请先输入参数！"));

        fill(page, Hostile, QStringLiteral("Collector \"A\" 100%"), QStringLiteral("SN1"));
        child<QComboBox>(&page, "comboBox_CalibrationState")->setCurrentText(QStringLiteral("过期"));
        click(&page, "pushButton_Add");
        // Mode, address and port were never touched, so the form's network defaults are what gets
        // stored. The certificate field is left empty.
        Tool::Struct_Electrometer row = stored(Hostile);
        QCOMPARE(row.DeviceName, QStringLiteral("Collector \"A\" 100%"));
        QCOMPARE(row.CalibrationState, QStringLiteral("过期"));
        QCOMPARE(row.SignalMode, QStringLiteral("网络"));
        QCOMPARE(row.IP_COM, QStringLiteral("192.168.1.1"));
        QCOMPARE(row.Port_BaudRate, QStringLiteral("5980"));
        QCOMPARE(row.Uncertain, QStringLiteral("0.01 ℃"));
        QVERIFY(row.CertificateNumber.isEmpty());
        QCOMPARE(auditRows().size(), 1);
        QCOMPARE(auditRows().last().Type, QStringLiteral("测温仪管理-添加"));
        QCOMPARE(auditRows().last().Details, QStringLiteral("测温仪添加：Collector \"A\" 100%"));
        // The list names the validity date as the form does, not as a cycle.
        auto *table = child<QTableWidget>(&page, "tableWidget_List");
        QCOMPARE(table->horizontalHeaderItem(7)->text(), QStringLiteral("有效期"));
        QCOMPARE(table->item(0, 7)->text(), row.CalibrationCycle);
        QVERIFY(QDateTime::fromString(row.CalibrationCycle, QStringLiteral("yyyy-MM-dd hh:mm")).isValid());

        click(&page, "pushButton_Add");   // the same Number again
        QCOMPARE(answerer.last().text, QStringLiteral("添加数据失败！\n编号或名称重复。"));

        // A Number that is not stored cannot be modified.
        const int boxes = answerer.count();
        // As a LIKE pattern, "E-%" would match the stored Number. The expected failure with no
        // audit entry shows the lookup matches exactly.
        setText(&page, "lineEdit_Number", QStringLiteral("E-%"));
        click(&page, "pushButton_Modify");
        QCOMPARE(answerer.count(), boxes + 1);
        QCOMPARE(answerer.last().text, QStringLiteral("修改数据失败!"));
        QCOMPARE(auditRows().size(), 1);

        // Viewing a row fills the form and writes its own audit entry, so the count goes from 1 to
        // 2 before the modify makes it 3.
        view(page, Hostile);
        QCOMPARE(child<QLineEdit>(&page, "lineEdit_Number")->text(), Hostile);
        QCOMPARE(auditRows().size(), 2);
        setText(&page, "lineEdit_SerialNumber", QStringLiteral("SN2"));
        click(&page, "pushButton_Modify");
        QCOMPARE(stored(Hostile).SerialNumber, QStringLiteral("SN2"));
        QCOMPARE(auditRows().size(), 3);
        QCOMPARE(auditRows().last().Type, QStringLiteral("测温仪管理-修改"));

        click(&page, "pushButton_Delete");
        QCOMPARE(answerer.boxes().at(answerer.count() - 1).text, QStringLiteral("是否删除编号") + Hostile + "?");
        QVERIFY(stored(Hostile).Number.isEmpty());
        QCOMPARE(auditRows().size(), 4);
        QCOMPARE(auditRows().last().Details, QStringLiteral("测温仪删除编号为：") + Hostile);
        // A second delete of the same Number fails and leaves the audit count at 4.
        click(&page, "pushButton_Delete");   // deleted already
        QCOMPARE(answerer.last().text, QStringLiteral("删除数据库失败!"));
        QCOMPARE(auditRows().size(), 4);
    }

    void typedValidity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("with separators") << "2027-12-14 14:14" << "2027-12-14 14:14";
        // The field places typed digits into its own separators, so digits alone store the same
        // text as the row typed with separators.
        QTest::newRow("digits only") << "202712141414" << "2027-12-14 14:14";
        QTest::newRow("single digits") << "2030-01-05 09:05" << "2030-01-05 09:05";
        QTest::newRow("last minute") << "2099-12-31 23:59" << "2099-12-31 23:59";
    }

    // The validity date as a user types it over the field's text, separators and all.
    void typedValidity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        TestWorkDir dir;
        Struct_SystemInfo info;
        info.CurrentUser = user(true);
        Electrometer page;
        page.SetSystemInfo(&info);
        // The page is shown and exposed so that the mouse click and key clicks reach the field as
        // a user's would.
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        ModalAnswerer answerer;
        fill(page, QStringLiteral("E-7"), QStringLiteral("Collector"), QStringLiteral("SN7"));
        auto *field = child<QLineEdit>(&page, "lineEdit_CalibrationCycle");
        QTest::mouseClick(field, Qt::LeftButton);
        // Home puts the cursor at the start, so the typed characters go over the field's existing
        // text from its first position.
        QTest::keyClick(field, Qt::Key_Home);
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), stored);
        click(&page, "pushButton_Add");
        // The leading :: reaches the helper, which the local QString named stored hides.
        QCOMPARE(::stored(QStringLiteral("E-7")).CalibrationCycle, stored);
    }

    // The three outcomes of the link test; only success changes the form.
    void linkTest_data()
    {
        QTest::addColumn<int>("outcome");   // 0 success, 1 nobody there, 2 no serial number
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("serial");
        QTest::newRow("success") << 0 << "提示" << "测试成功！" << "LV84030017";
        QTest::newRow("nobody there") << 1 << "警告" << "设备连接失败！" << "OLD";
        QTest::newRow("no serial number") << 2 << "警告" << "获取序列号失败！" << "OLD";
    }

    void linkTest()
    {
        QFETCH(int, outcome);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, serial);
        // For outcome 1 the driver gives up opening after 3 polls, which keeps the refused
        // connection short. The other outcomes allow 100 open polls, and all outcomes allow 60
        // reply polls.
        DriverLink::AdjustNewDrivers([outcome](DriverTiming &timing) {
            timing.openPolls = outcome == 1 ? 3 : 100;
            timing.replyPolls = 60;
        });
        TestWorkDir dir;
        CollectorSimulator sim;
        sim.setSerialNumber("LV84030017");
        TcpPeer peer;
        QVERIFY(peer.listen());
        sim.attach(peer);
        // The listener stops after the port is known, so the page connects to a port where nobody
        // accepts.
        if (outcome == 1)
            peer.stopListening();
        if (outcome == 2)
            sim.faults().set(SimFault::Silence, -1, 1);   // identified, then silent

        Struct_SystemInfo info;
        info.CurrentUser = user(true);
        Electrometer page;
        page.SetSystemInfo(&info);
        page.show();
        // "OLD" is set first so the failure rows can show that the serial field is left unchanged.
        setText(&page, "lineEdit_SerialNumber", QStringLiteral("OLD"));
        setText(&page, "lineEdit_Com", QStringLiteral("127.0.0.1"));
        // In network mode this field carries the port, as its label "端口号：" says.
        setText(&page, "lineEdit_BaudRate", QString::number(peer.port()));
        ModalAnswerer answerer;
        click(&page, "pushButton_Scan");
        // Busy until the worker has reported: the page stays.
        QVERIFY(page.IsTesting());
        QVERIFY(WorkerGuard::isBusy(&page));
        page.close();
        QVERIFY(page.isVisible());

        // Waits up to 15 seconds for the single box that the worker's report brings up.
        QTRY_COMPARE_WITH_TIMEOUT(answerer.count(), 1, 15000);
        QCOMPARE(answerer.last().title, title);
        QCOMPARE(answerer.last().text, text);
        // The icon is Information for all three outcomes, even though the two failure rows carry a
        // warning title.
        QCOMPARE(answerer.last().icon, QMessageBox::Information);
        QCOMPARE(child<QLineEdit>(&page, "lineEdit_SerialNumber")->text(), serial);
        QVERIFY(!page.IsTesting());
        QVERIFY(!WorkerGuard::isBusy(&page));
        // The simulated peer sees the connection dropped once the test has ended.
        QTRY_VERIFY(!peer.isConnected());
        // The test stores nothing and writes no audit entry.
        QVERIFY(auditRows().isEmpty());
    }

private:
    // Reads the enabled state of a named push button on the page.
    static bool pushButtonEnabled(Electrometer &page, const char *name)
    {
        return child<QPushButton>(&page, name)->isEnabled();
    }
};

// Builds the application that runs every slot of TestElectrometer in declaration order, data rows
// included.
QTEST_MAIN(TestElectrometer)
#include "tst_electrometer.moc"
