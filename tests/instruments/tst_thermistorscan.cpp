/*
 * Tests the ThermistorScan communication dialog. SetDevice fills the dialog's widgets from a
 * Struct_CommSettings record, the dialog swaps its combo boxes and line edits as the link kind
 * changes, and OK_clicked writes the shown values back into that same record. The connection tests
 * start a check with Scan_clicked against a CollectorSimulator behind a TcpPeer, and a
 * ModalAnswerer answers and records every message box. init gives each test function a fresh
 * TestWorkDir and an installed SimulatedRadio. cleanup first drops any driver timing hook and then
 * frees the radio and the work directory, in the reverse order of their creation.
 */
#include "data/Tool.h"
#include "instruments/CommSettingsFile.h"
#include "instruments/DeviceFactory.h"
#include "instruments/DriverLink.h"
#include "instruments/ui/ThermistorScan.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/sims/ThermometerSimulator.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TcpPeer.h"
#include "tests/support/TestWorkDir.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QSettings>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Kind words exactly as the dialog's kind combo box lists them; the rows compare against these
// strings.
const QString Serial = QStringLiteral("串口");
const QString Network = QStringLiteral("网络");
const QString Bluetooth = QStringLiteral("蓝牙");

// Entry texts of a combo box in index order, so a whole list can be compared in one QCOMPARE; an
// empty box gives an empty list.
QStringList items(const QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// Looks up a dialog child by object name and type; findChild returns null when no child of that
// type has the name.
template<typename T>
T *child(ThermistorScan &dialog, const char *name)
{
    return dialog.findChild<T *>(QString::fromLatin1(name));
}

// The machine's first serial port name, or an empty string when it has none, so rows that expect
// it hold on any machine.
QString firstPort()
{
    return Tool::serialPortNames().value(0);
}

} // namespace

// Lets QTest data columns carry whole Struct_CommSettings records.
Q_DECLARE_METATYPE(Struct_CommSettings)

class TstThermistorScan : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TestWorkDir> work;
    std::unique_ptr<SimulatedRadio> radio;

private slots:
    void init()
    {
        work = std::make_unique<TestWorkDir>(false);
        radio = std::make_unique<SimulatedRadio>();
        radio->install();
    }

    void cleanup()
    {
        // Removes the timing hook that the connection tests install, so that drivers in later
        // tests use their own timing; this happens before the radio and work directory go.
        DriverLink::AdjustNewDrivers(nullptr);
        radio.reset();
        work.reset();
    }

    // Checks the dialog as built, before any SetDevice: its name and title, the preset texts of
    // both line edits, the six-character limit on the rate edit, and that every named widget
    // exists, with QVERIFY2 naming any that is absent.
    void form()
    {
        ThermistorScan dialog;
        QCOMPARE(dialog.objectName(), QStringLiteral("ThermistorScan"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("通讯"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_Com")->text(), QStringLiteral("192.168.1.1"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_BaudRate")->text(), QStringLiteral("5980"));
        QCOMPARE(child<QLineEdit>(dialog, "lineEdit_BaudRate")->maxLength(), 6);
        for (const char *name : {"groupBox_DeviceName", "label_Communication", "comboBox_Communication",
                                 "pushButton_Scan", "label_Com", "comboBox_Com", "label_BaudRate",
                                 "comboBox_BaudRate", "pushButton_OK"})
            QVERIFY2(dialog.findChild<QWidget *>(QString::fromLatin1(name)), name);
    }

    // The record shown in the form and written back by OK.
    void recordToWidgetsToRecord_data()
    {
        // Each row gives a record, the kinds its model offers, the address label, what the address
        // and rate widgets show, and the record as OK leaves it.
        QTest::addColumn<Struct_CommSettings>("record");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QString>("addressLabel");
        QTest::addColumn<QString>("shownAddress");
        QTest::addColumn<QString>("shownRate");
        QTest::addColumn<Struct_CommSettings>("written");

        QTest::newRow("scanner on the network")
            << Struct_CommSettings{"Fluke 1586A", Network, "10.0.0.7", "3490"} << QStringList{Serial, Network}
            << "IP地址：" << "10.0.0.7" << "3490" << Struct_CommSettings{"Fluke 1586A", Network, "10.0.0.7", "3490"};
        // An empty mode falls back to the first offered kind, which is Serial; the address falls
        // back to the first port and the rate to 4800, and OK stores all three.
        QTest::newRow("new collector record")
            << Struct_CommSettings{"8403A", "", "", ""} << QStringList{Serial, Network} << "串口号：" << firstPort()
            << "4800" << Struct_CommSettings{"8403A", Serial, firstPort(), "4800"};
        // A port that is not present is replaced by the first port, while the record's 19200 is
        // kept because it is offered.
        QTest::newRow("bath whose port has gone")
            << Struct_CommSettings{"ZURE", Serial, "ttyGONE99", "19200"} << QStringList{Serial} << "串口号："
            << firstPort() << "19200" << Struct_CommSettings{"ZURE", Serial, firstPort(), "19200"};
        // 1200 is not among the offered rates, so 4800 is shown and written in its place.
        QTest::newRow("bath with a baud rate not offered")
            << Struct_CommSettings{"ZURE-R", Serial, "", "1200"} << QStringList{Serial} << "串口号：" << firstPort()
            << "4800" << Struct_CommSettings{"ZURE-R", Serial, firstPort(), "4800"};
        // A Bluetooth-only model shows the advertised device name and an empty rate, and OK
        // replaces the record's 9600 with an empty port.
        QTest::newRow("thermometer found by a search")
            << Struct_CommSettings{"ORVANE 7491A", "", "", "9600"} << QStringList{Bluetooth} << "设备名："
            << "ORVANE-7491A" << "" << Struct_CommSettings{"ORVANE 7491A", Bluetooth, "ORVANE-7491A", ""};
        // With no kinds the edits keep their built texts, and OK empties the mode but leaves IP
        // and Port as they were ("x" and "y").
        QTest::newRow("operated by hand") << Struct_CommSettings{"Manual", Serial, "x", "y"} << QStringList()
                                          << "端口号：" << "192.168.1.1" << "5980"
                                          << Struct_CommSettings{"Manual", "", "x", "y"};
    }

    void recordToWidgetsToRecord()
    {
        QFETCH(Struct_CommSettings, record);
        QFETCH(QStringList, kinds);
        QFETCH(QString, addressLabel);
        QFETCH(QString, shownAddress);
        QFETCH(QString, shownRate);
        QFETCH(Struct_CommSettings, written);
        // Advertising on the radio that init installed lets the Bluetooth row find its device
        // name.
        ThermometerSimulator thermometer(*radio);
        thermometer.advertise();

        ThermistorScan dialog;
        dialog.SetDevice(&record);
        QCOMPARE(items(child<QComboBox>(dialog, "comboBox_Communication")), kinds);
        QCOMPARE(child<QLabel>(dialog, "label_Com")->text(), addressLabel);
        auto *addressBox = child<QComboBox>(dialog, "comboBox_Com");
        auto *addressEdit = child<QLineEdit>(dialog, "lineEdit_Com");
        auto *rateBox = child<QComboBox>(dialog, "comboBox_BaudRate");
        auto *rateEdit = child<QLineEdit>(dialog, "lineEdit_BaudRate");
        // Without a kind nothing is swapped and the edits stand as built.
        const bool edits = !addressEdit->isHidden();
        // For any offered kind, the combo boxes are hidden exactly when the edits show, and the
        // reverse.
        if (!kinds.isEmpty()) {
            QCOMPARE(addressBox->isHidden(), edits);
            QCOMPARE(rateBox->isHidden(), edits);
        }
        QCOMPARE(edits ? addressEdit->text() : addressBox->currentText(), shownAddress);
        QCOMPARE(edits ? rateEdit->text() : rateBox->currentText(), shownRate);

        // Called directly. It accepts the dialog and writes into the record that SetDevice
        // received by pointer, which is why the fields are compared in place.
        dialog.OK_clicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(record.Name, written.Name);
        QCOMPARE(record.Mode, written.Mode);
        QCOMPARE(record.IP, written.IP);
        QCOMPARE(record.Port, written.Port);
    }

    void kindChangesSwapTheRows()
    {
        // Loaded as network first, so the first switch has to turn the rate row from a port edit
        // into a list of baud rates.
        Struct_CommSettings record{"8403A", Network, "10.0.0.9", "502"};
        ThermistorScan dialog;
        dialog.SetDevice(&record);
        auto *kinds = child<QComboBox>(dialog, "comboBox_Communication");
        // Changing the combo box as a user would is enough to relabel the row and fill it with
        // eight rates; switching back to Network brings back the port label and edit.
        kinds->setCurrentText(Serial);
        QCOMPARE(child<QLabel>(dialog, "label_BaudRate")->text(), QStringLiteral("波特率："));
        QCOMPARE(items(child<QComboBox>(dialog, "comboBox_BaudRate")).size(), 8);
        kinds->setCurrentText(Network);
        QCOMPARE(child<QLabel>(dialog, "label_BaudRate")->text(), QStringLiteral("端口号："));
        child<QLineEdit>(dialog, "lineEdit_BaudRate")->setText(QStringLiteral("503"));
        dialog.OK_clicked();
        // The typed port is written, and the address loaded by SetDevice survives both switches.
        QCOMPARE(record.Port, QStringLiteral("503"));
        QCOMPARE(record.IP, QStringLiteral("10.0.0.9"));
    }

    // While the test runs the dialog cannot be closed, left or escaped; the
    // result box comes when the test ends, and the tested values stay.
    void connectionTestSucceeds()
    {
        // Replies wait while the test looks at the dialog; the driver waits for them.
        DriverLink::AdjustNewDrivers([](DriverTiming &timing) { timing.replyPolls = 3000; });
        // The simulator answers the bytes that the peer's responder hands it; the test needs no
        // attach because the responder calls respond itself.
        CollectorSimulator sim;
        TcpPeer peer;
        QVERIFY(peer.listen());
        std::atomic_bool holding{true};
        // Starts at zero, so acquire blocks until the test calls release.
        QSemaphore release;
        // The probe is answered; the serial-number request waits for the release.
        peer.setResponder([&](QByteArray &pending) {
            // Once the simulator has seen one request, the next call blocks. exchange turns
            // holding false on that first hold, so only one request is ever held.
            if (sim.requestCount() >= 1 && holding.exchange(false))
                release.acquire();
            return sim.respond(pending);
        });
        // In network mode Port carries the TCP port that the peer listens on.
        Struct_CommSettings record{"8403A", Network, "127.0.0.1", QString::number(peer.port())};
        ModalAnswerer answerer;
        ThermistorScan dialog;
        dialog.SetDevice(&record);
        dialog.show();
        // The dialog must be on screen for the mouse click and the Escape key to reach it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *scan = child<QPushButton>(dialog, "pushButton_Scan");
        QTest::mouseClick(scan, Qt::LeftButton);
        // The click starts the test in the background: IsTesting turns true and the scan button
        // stays disabled until the worker ends.
        QVERIFY(dialog.IsTesting());
        QVERIFY(!scan->isEnabled());

        // Close, Escape and OK are each tried while the reply is held. The dialog stays visible
        // and shows no box.
        dialog.close();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        dialog.OK_clicked();
        QVERIFY(dialog.isVisible());
        QCOMPARE(answerer.count(), 0);

        // Releases the held request. The success box then follows within 15 seconds.
        release.release();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.count(), 1, 15000);
        QCOMPARE(answerer.last().title, QStringLiteral("提示"));
        QCOMPARE(answerer.last().text, QStringLiteral("测试成功！"));
        QTRY_VERIFY(!dialog.IsTesting());
        QVERIFY(scan->isEnabled());
        QTRY_VERIFY(!peer.isConnected());   // the test closed its link
        // After the test, closing works again. The result is Rejected because the earlier OK did
        // not accept, and the record keeps the mode and port it was loaded with.
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(record.Mode, Network);
        QCOMPARE(record.Port, QString::number(peer.port()));
    }

    void connectionTestFails_data()
    {
        // When listening is false, the peer stops listening and the open fails. When it is true,
        // the link opens but the silenced simulator sends no serial number.
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("message");
        QTest::newRow("nobody there") << false << "设备连接失败！";
        QTest::newRow("no serial number") << true << "获取序列号失败！";
    }

    void connectionTestFails()
    {
        QFETCH(bool, listening);
        QFETCH(QString, message);
        // Nobody there: the open gives up soon; a link that opens waits as long as it takes.
        DriverLink::AdjustNewDrivers([listening](DriverTiming &timing) {
            // 60 reply polls keep the unanswered request in the listening row short.
            timing.openPolls = listening ? 100 : 3;
            timing.replyPolls = 60;
        });
        CollectorSimulator sim;
        TcpPeer peer;
        QVERIFY(peer.listen());
        sim.attach(peer);
        // A silence fault on the attached simulator leaves requests unanswered.
        sim.faults().set(SimFault::Silence, -1, 1);
        if (!listening)
            peer.stopListening();
        Struct_CommSettings record{"8403A", Network, "127.0.0.1", QString::number(peer.port())};
        ModalAnswerer answerer;
        ThermistorScan dialog;
        dialog.SetDevice(&record);
        // Called directly, without show; the failure box still reaches the ModalAnswerer.
        dialog.Scan_clicked();
        QTRY_COMPARE_WITH_TIMEOUT(answerer.count(), 1, 15000);
        QCOMPARE(answerer.last().text, message);
        QTRY_VERIFY(!dialog.IsTesting());
    }

    // A Manual record starts no test and shows no box, and DeviceFactory builds neither a driver
    // nor a reference for Manual.
    void aModelWithoutDriverTestsNothing()
    {
        Struct_CommSettings record{"Manual", "", "", ""};
        ModalAnswerer answerer;
        ThermistorScan dialog;
        dialog.SetDevice(&record);
        dialog.Scan_clicked();
        QVERIFY(!dialog.IsTesting());
        QVERIFY(!DeviceFactory::Create(DeviceFactory::Manual()));
        QVERIFY(!DeviceFactory::CreateReference(DeviceFactory::Manual(), nullptr));
        QCOMPARE(answerer.count(), 0);
    }

    // The driver lives until the test's worker has returned, also when the
    // dialog goes first.
    void dialogDeletedDuringATest()
    {
        CollectorSimulator sim;
        TcpPeer peer;
        QVERIFY(peer.listen());
        sim.attach(peer);
        Struct_CommSettings record{"8403A", Network, "127.0.0.1", QString::number(peer.port())};
        // Kept on the heap so it can be deleted while its test still runs.
        auto *dialog = new ThermistorScan;
        dialog->SetDevice(&record);
        dialog->Scan_clicked();
        QVERIFY(dialog->IsTesting());
        delete dialog;
        // The peer sees the hang-up only after the worker has closed the driver, which shows that
        // the driver outlived the dialog.
        QTRY_VERIFY(!peer.isConnected());
    }

    void linkRecordsInConfigIni()
    {
        // Relative path, so the file lives in the current directory.
        QSettings settings(QStringLiteral("config.ini"), QSettings::IniFormat);
        settings.setIniCodec("UTF-8");
        // Reading a group that was never written gives a record with all four fields empty.
        const Struct_CommSettings empty = CommSettingsFile::Read(settings, CommSettingsFile::ReferenceGroup());
        QVERIFY(empty.Name.isEmpty() && empty.Mode.isEmpty() && empty.IP.isEmpty() && empty.Port.isEmpty());
        CommSettingsFile::Write(settings, CommSettingsFile::BathGroup(), {"ZURE", Serial, "ttyUSB0", "9600"});
        // sync writes the file, so the second QSettings reads it afresh rather than from memory.
        settings.sync();
        QSettings again(QStringLiteral("config.ini"), QSettings::IniFormat);
        again.setIniCodec("UTF-8");
        // The bath group is stored under the TField key prefix.
        QCOMPARE(again.value(QStringLiteral("TField/Mode")).toString(), Serial);
        const Struct_CommSettings bath = CommSettingsFile::Read(again, CommSettingsFile::BathGroup());
        QCOMPARE(bath.Port, QStringLiteral("9600"));
        // For a serial record, IP holds the port name and Port holds the baud rate.
        QCOMPARE(bath.IP, QStringLiteral("ttyUSB0"));
    }
};

// QTEST_MAIN, because the dialog needs a full QApplication.
QTEST_MAIN(TstThermistorScan)
#include "tst_thermistorscan.moc"
