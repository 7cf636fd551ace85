/*
 * Tests the Bluetooth LE transport of ToolComm against a SimulatedRadio that init() installs
 * before each test and cleanup() removes afterwards. Most tests make a device with thermometer
 * services, advertise it and scan once, so that BLE.ini maps the name to a "BluetoothLE#"
 * identifier. They then open, read, write and close through ToolComm or a LinkOnlyCollection
 * driver. The assertions check BLE.ini, the captured debug log and counters on the simulated
 * device, such as closeCount and handlerCount. Tests that hold the radio inside a connect or close
 * call check what queued requests and deletion do while the transport waits.
 */
#include "tests/instruments/LinkOnlyCollection.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SimulatedRadio.h"
#include "tests/support/TestWorkDir.h"
#include "instruments/ToolComm.h"
#include "instruments/ble/SignalWait.h"
#include "instruments/links/BleDeviceFile.h"

#include <QPointer>
#include <QSemaphore>
#include <QSettings>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Reads one key from BLE.ini in the working directory, giving an empty string when the key is
// absent.
QString bleValue(const QString &key)
{
    QSettings settings(QStringLiteral("BLE.ini"), QSettings::IniFormat);
    // UTF-8 is needed so that keys made of Chinese device names match what the transport wrote.
    settings.setIniCodec("UTF-8");
    return settings.value(key).toString();
}

using DeviceSetup = std::function<void(SimulatedRadio::Device &)>;

// The link-type name handed to LinkOnlyCollection::Open, the same text that
// destroyedTransportReleasesItsLink passes to Open_slots.
const QString Bluetooth = QStringLiteral("蓝牙");

} // namespace

// Lets data rows hold a DeviceSetup lambda through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(DeviceSetup)

class TstBleTransport : public QObject
{
    Q_OBJECT

private:
    // Made in init() before the radio and destroyed in cleanup() after it.
    std::unique_ptr<TestWorkDir> work;
    // Replaced for each test; machineWithoutBluetoothFindsNothingAndOpensNothing resets it early
    // to reach the system's radio.
    std::unique_ptr<SimulatedRadio> radio;

    // Scans once so that "BLE.ini" knows the device's identifier.
    std::shared_ptr<SimulatedRadio::Device> knownThermometer(const QString &name, const QString &address)
    {
        auto device = radio->addDevice(name, address);
        device->addThermometerServices();
        radio->advertise(address);
        // A throwaway scanner is enough, because the identifier lives in BLE.ini and not in the
        // ToolComm; the device counts one close from this scan.
        ToolComm scanner;
        scanner.BleSearchNames();
        return device;
    }

private slots:
    // QtTest calls this before each test function and each data row.
    void init()
    {
        work = std::make_unique<TestWorkDir>(false);
        radio = std::make_unique<SimulatedRadio>();
        // Installed before any ToolComm exists, so every transport made in the test sees the
        // simulated radio.
        radio->install();
    }

    void cleanup()
    {
        // The radio goes first, so it is uninstalled while the working directory still exists.
        radio.reset();
        work.reset();
    }

    // Expected: a repeated advertisement yields one entry, names come in the order first seen, and
    // a non-connectable device is neither listed nor stored. An address with no device behind it
    // is dropped.
    void scanListsEachConnectableNameOnceAndStoresIdentifiers()
    {
        radio->addDevice(QStringLiteral("ORVANE-01"), QStringLiteral("AA:00:00:00:00:01"));
        radio->addDevice(QStringLiteral("温度计-2"), QStringLiteral("AA:00:00:00:00:02"));
        radio->addDevice(QStringLiteral("Beacon"), QStringLiteral("AA:00:00:00:00:03"));
        radio->advertise(QStringLiteral("AA:00:00:00:00:01"));
        radio->advertise(QStringLiteral("AA:00:00:00:00:02"));
        radio->advertise(QStringLiteral("AA:00:00:00:00:01"));          // repeated
        radio->advertise(QStringLiteral("AA:00:00:00:00:03"), false);   // not connectable
        radio->advertise(QStringLiteral("AA:00:00:00:00:09"));          // no device behind it

        ToolComm comm;
        QCOMPARE(comm.BleSearchNames(), QStringList({QStringLiteral("ORVANE-01"), QStringLiteral("温度计-2")}));
        // The stored identifier is "BluetoothLE#" followed by the advertised address.
        QCOMPARE(bleValue(QStringLiteral("/ORVANE-01/ID")), QStringLiteral("BluetoothLE#AA:00:00:00:00:01"));
        QCOMPARE(bleValue(QStringLiteral("/温度计-2/ID")), QStringLiteral("BluetoothLE#AA:00:00:00:00:02"));
        QVERIFY(bleValue(QStringLiteral("/Beacon/ID")).isEmpty());
    }

    // After a successful open, the name stays in /Config/Name. A later scan that does not see it
    // still appends it after the names it found.
    void lastUsedNameIsOfferedWhenTheScanMissedIt()
    {
        knownThermometer(QStringLiteral("T-Last"), QStringLiteral("AA:00:00:00:00:01"));
        ToolComm comm;
        comm.BleOpen(QStringLiteral("T-Last"));
        QVERIFY(comm.IsOpen());
        comm.BleClose();

        radio->clearAdvertisements();
        radio->addDevice(QStringLiteral("T-Other"), QStringLiteral("AA:00:00:00:00:02"));
        radio->advertise(QStringLiteral("AA:00:00:00:00:02"));
        ToolComm scanner;
        QCOMPARE(scanner.BleSearchNames(), QStringList({QStringLiteral("T-Other"), QStringLiteral("T-Last")}));
    }

    // Each problem code clears exactly one adapter flag in the test below. Only a failing
    // radio-state query still scans; the other three stop before scanning and log their own line.
    void adapterProblemsGiveAnEmptyList_data()
    {
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("logLine");
        QTest::addColumn<bool>("scans");
        QTest::newRow("no adapter") << 0 << QStringLiteral("windows电脑不支持ble") << false;
        QTest::newRow("no low energy") << 1 << QStringLiteral("windows电脑不支持ble") << false;
        QTest::newRow("radio off") << 2 << QStringLiteral("电脑蓝牙状态 false") << false;
        QTest::newRow("radio query fails") << 3 << QStringLiteral("蓝牙异常 false") << true;
    }

    void adapterProblemsGiveAnEmptyList()
    {
        QFETCH(int, problem);
        QFETCH(QString, logLine);
        QFETCH(bool, scans);
        radio->addDevice(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        radio->advertise(QStringLiteral("AA:00:00:00:00:01"));
        // Code 0 clears adapterPresent, 1 clears lowEnergy, 2 clears radioOn and 3 makes the query
        // throw. For example, code 2 leaves the adapter and low energy present with the radio off.
        radio->adapterPresent = problem != 0;
        radio->lowEnergy = problem != 1;
        radio->radioOn = problem != 2;
        radio->radioQueryThrows = problem == 3;

        LogCapture log;
        ToolComm comm;
        const QStringList names = comm.BleSearchNames();
        QVERIFY(log.debugLines().contains(logLine));
        // Proves that the scan itself was skipped, not just that its results were dropped.
        QCOMPARE(radio->scanCount.load(), scans ? 1 : 0);
        QCOMPARE(names, scans ? QStringList{QStringLiteral("T1")} : QStringList());
    }

    // One open must find the FFE0 notify and FFE5 write services, ignore 180A, forward
    // notifications into the read buffer and write through the other characteristic.
    void openedLinkCarriesBytesBothWays()
    {
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        LogCapture log;
        ToolComm comm;
        comm.BleOpen(QStringLiteral("T1"));
        QVERIFY(comm.IsOpen());
        QCOMPARE(comm.LinkType(), LinkKind::Bluetooth);
        // A successful open records the name as the last one used.
        QCOMPARE(bleValue(QStringLiteral("/Config/Name")), QStringLiteral("T1"));
        const QStringList lines = log.debugLines();
        for (const QString &line : {QStringLiteral("Services: 3"), QStringLiteral("Service: FFE0"),
                                    QStringLiteral("Charact: FFE4"), QStringLiteral("具有通知权限；"),
                                    QStringLiteral("Service: FFE5"), QStringLiteral("具有写入权限；"),
                                    QStringLiteral("蓝牙连接成功")})
            QVERIFY2(lines.contains(line), qPrintable(line));
        QVERIFY(!lines.contains(QStringLiteral("Service: 180A")));

        device->characteristic(0x10)->notify(QByteArray("\x01\x02", 2));
        device->characteristic(0x10)->notify(QByteArray("\x03"));
        // Two notifications, of 2 and 1 bytes, arrive joined as three bytes in one buffer.
        QCOMPARE(comm.ReadBuffer(), QByteArray("\x01\x02\x03"));

        comm.Write_slots(QByteArray("AB"));
        QCOMPARE(device->characteristic(0x0C)->writes(), QList<QByteArray>{QByteArray("AB")});

        // After the close, neither the device nor its notify characteristic may keep a registered
        // handler.
        comm.Close_slots();
        QVERIFY(!comm.IsOpen());
        QCOMPARE(comm.LinkType(), LinkKind::None);
        QVERIFY(log.debugLines().contains(QStringLiteral("关闭设备；")));
        // Two closes: one from knownThermometer's scan and one from Close_slots.
        QCOMPARE(device->closeCount.load(), 2);   // once after the scan, once now
        QCOMPARE(device->handlerCount(), 0);
        QCOMPARE(device->characteristic(0x10)->handlerCount(), 0);
    }

    // With signal mode on, each notification goes out as one Read_signals emission carrying its
    // bytes and nothing lands in ReadBuffer.
    void signalModeEmitsNotificationsInsteadOfBuffering()
    {
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        ToolComm comm;
        comm.SetSignalMode(true);
        QSignalSpy spy(&comm, &ToolComm::Read_signals);
        comm.BleOpen(QStringLiteral("T1"));
        QVERIFY(comm.IsOpen());
        device->characteristic(0x10)->notify(QByteArray("xy"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("xy"));
        QVERIFY(comm.ReadBuffer().isEmpty());
        comm.BleClose();
    }

    // Each row builds a device that the open must refuse: wrong characteristic properties, an
    // ambiguous notify characteristic, services outside FFE0 and FFE5, or a failure during set-up.
    void unusableDevicesAreRefused_data()
    {
        QTest::addColumn<DeviceSetup>("setup");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("notify and read") << DeviceSetup([](SimulatedRadio::Device &d) {
            d.addThermometerServices(0x12, 0x0C);
        }) << QStringLiteral("关闭设备；");
        QTest::newRow("write without response only") << DeviceSetup([](SimulatedRadio::Device &d) {
            d.addThermometerServices(0x10, 0x04);
        }) << QStringLiteral("关闭设备；");
        QTest::newRow("second notify characteristic") << DeviceSetup([](SimulatedRadio::Device &d) {
            d.addThermometerServices();
            d.addService(SimulatedRadio::uuid16(0xFFE0))->addCharacteristic(SimulatedRadio::uuid16(0xFFE1), 0x10);
        }) << QStringLiteral("关闭设备；");
        QTest::newRow("two notify, no write") << DeviceSetup([](SimulatedRadio::Device &d) {
            auto service = d.addService(SimulatedRadio::uuid16(0xFFE0));
            service->addCharacteristic(SimulatedRadio::uuid16(0xFFE4), 0x10);
            service->addCharacteristic(SimulatedRadio::uuid16(0xFFE1), 0x10);
        }) << QStringLiteral("关闭设备；");
        QTest::newRow("services outside FFE0 and FFE5") << DeviceSetup([](SimulatedRadio::Device &d) {
            d.addService(SimulatedRadio::uuid16(0xFFF0))->addCharacteristic(SimulatedRadio::uuid16(0xFFF4), 0x10);
            d.addService(SimulatedRadio::uuid16(0xFFF5))->addCharacteristic(SimulatedRadio::uuid16(0xFFF9), 0x0C);
        }) << QStringLiteral("关闭设备；");
        QTest::newRow("descriptor write fails") << DeviceSetup([](SimulatedRadio::Device &d) {
            d.addThermometerServices();
            d.characteristic(0x10)->notifyFails = true;
        }) << QStringLiteral("statuss.Status；");
        QTest::newRow("service query fails") << DeviceSetup([](SimulatedRadio::Device &d) {
            d.addThermometerServices();
            d.servicesThrow = true;
        }) << QString();
    }

    // The device is set up before it is advertised, and the scan still lists it. Refusal happens
    // only at open time.
    void unusableDevicesAreRefused()
    {
        QFETCH(DeviceSetup, setup);
        QFETCH(QString, logLine);
        auto device = radio->addDevice(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        setup(*device);
        radio->advertise(QStringLiteral("AA:00:00:00:00:01"));
        ToolComm scanner;
        QCOMPARE(scanner.BleSearchNames(), QStringList{QStringLiteral("T1")});

        LogCapture log;
        ToolComm comm;
        comm.BleOpen(QStringLiteral("T1"));
        QVERIFY(!comm.IsOpen());
        QVERIFY(!log.debugLines().contains(QStringLiteral("蓝牙连接成功")));
        if (!logLine.isEmpty())
            QVERIFY(log.debugLines().contains(logLine));
        // Nothing of the refused link keeps listening.
        QCOMPARE(device->handlerCount(), 0);
        // A connection event after the refusal must not bring the link back, and the following
        // write must reach nothing.
        device->setConnected(true);
        QVERIFY(!comm.IsOpen());
        comm.Write_slots(QByteArray("x"));
        // Some rows have no characteristic answering to 0x0C, so the lookup can be null.
        if (auto write = device->characteristic(0x0C))
            QVERIFY(write->writes().isEmpty());
    }

    // Even a name with no stored identifier becomes /Config/Name, though nothing opens.
    void unknownNameLeavesTheLinkClosed()
    {
        ToolComm comm;
        comm.BleOpen(QStringLiteral("Never seen"));
        QVERIFY(!comm.IsOpen());
        QCOMPARE(comm.LinkType(), LinkKind::None);
        QCOMPARE(bleValue(QStringLiteral("/Config/Name")), QStringLiteral("Never seen"));
    }

    void storedIdentifierWithoutDeviceLeavesTheLinkClosed()
    {
        {
            // The inner scope destroys this QSettings and so writes the file before ToolComm reads
            // it. The identifier points at an address no device has.
            QSettings settings(QStringLiteral("BLE.ini"), QSettings::IniFormat);
            settings.setValue(QStringLiteral("/Gone/ID"), QStringLiteral("BluetoothLE#AA:00:00:00:00:99"));
        }
        ToolComm comm;
        comm.BleOpen(QStringLiteral("Gone"));
        QVERIFY(!comm.IsOpen());
    }

    // IsOpen follows the device's connection events in both directions, and each change is logged
    // with its new state.
    void connectionStatusFollowsTheDevice()
    {
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        ToolComm comm;
        comm.BleOpen(QStringLiteral("T1"));
        QVERIFY(comm.IsOpen());
        LogCapture log;
        device->setConnected(false);
        QVERIFY(!comm.IsOpen());
        QVERIFY(log.debugLines().contains(QStringLiteral("ConnectionStatus: false")));
        device->setConnected(true);
        QVERIFY(comm.IsOpen());
        QVERIFY(log.debugLines().contains(QStringLiteral("ConnectionStatus: true")));
        comm.BleClose();
    }

    // Failure codes: 0 gives an Error write status, 1 Cancelled, and 2 makes the write throw. Only
    // the thrown case logs the write-error line.
    void failedWritesCloseTheLink_data()
    {
        QTest::addColumn<int>("failure");
        QTest::addColumn<bool>("logged");
        QTest::newRow("error status") << 0 << false;
        QTest::newRow("cancelled") << 1 << false;
        QTest::newRow("platform error") << 2 << true;
    }

    void failedWritesCloseTheLink()
    {
        QFETCH(int, failure);
        QFETCH(bool, logged);
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        ToolComm comm;
        comm.BleOpen(QStringLiteral("T1"));
        QVERIFY(comm.IsOpen());
        auto write = device->characteristic(0x0C);
        if (failure == 0)
            write->writeStatus = BleCharacteristic::WriteStatus::Error;
        else if (failure == 1)
            write->writeStatus = BleCharacteristic::WriteStatus::Cancelled;
        else
            write->writeThrows = true;
        LogCapture log;
        // Any of the three failures must close the link at once.
        comm.BleWrite(QByteArray("x"));
        QVERIFY(!comm.IsOpen());
        QCOMPARE(log.debugLines().contains(QStringLiteral("写入异常")), logged);
        comm.BleClose();
    }

    // Two ToolComms share one Bluetooth link. Opening in b closes a's link and drops every handler
    // that a's device had.
    void secondOpenTakesTheLinkOver()
    {
        auto first = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        auto second = knownThermometer(QStringLiteral("T2"), QStringLiteral("AA:00:00:00:00:02"));
        ToolComm a;
        ToolComm b;
        a.BleOpen(QStringLiteral("T1"));
        QVERIFY(a.IsOpen());
        b.BleOpen(QStringLiteral("T2"));
        QVERIFY(b.IsOpen());
        QVERIFY(!a.IsOpen());

        // The first device is released and nothing of it reaches either transport.
        QCOMPARE(first->handlerCount(), 0);
        QCOMPARE(first->characteristic(0x10)->handlerCount(), 0);
        // Late events from the released device must reach neither transport nor reopen a.
        first->characteristic(0x10)->notify(QByteArray("old"));
        first->setConnected(true);
        QVERIFY(!a.IsOpen());
        QVERIFY(a.ReadBuffer().isEmpty());
        QVERIFY(b.ReadBuffer().isEmpty());

        // The old owner can neither write to nor close the new link.
        a.BleWrite(QByteArray("from a"));
        QVERIFY(second->characteristic(0x0C)->writes().isEmpty());
        a.Close_slots();
        QVERIFY(b.IsOpen());
        second->characteristic(0x10)->notify(QByteArray("new"));
        QCOMPARE(b.ReadBuffer(), QByteArray("new"));
        b.Close_slots();
    }

    void machineWithoutBluetoothFindsNothingAndOpensNothing()
    {
        // Without the simulated radio, BleRadio::current() is the real platform radio; the test
        // only runs on a machine with no default adapter.
        radio.reset();   // back to the system's radio
        if (BleRadio::current()->hasDefaultAdapter())
            QSKIP("this machine has a Bluetooth adapter");
        {
            QSettings settings(QStringLiteral("BLE.ini"), QSettings::IniFormat);
            // The stored value is a bare address rather than a "BluetoothLE#" identifier, and the
            // open must still fail.
            settings.setValue(QStringLiteral("/T1/ID"), QStringLiteral("00:11:22:33:44:55"));
        }
        LogCapture log;
        ToolComm comm;
        QVERIFY(comm.BleSearchNames().isEmpty());
        QVERIFY(log.debugLines().contains(QStringLiteral("windows电脑不支持ble")));
        comm.BleOpen(QStringLiteral("T1"));
        QVERIFY(!comm.IsOpen());
        QCOMPARE(comm.LinkType(), LinkKind::None);
    }

    // An open in b that fails for an unknown name still takes the link from a: a's device is
    // closed exactly once more and a's writes go nowhere.
    void failedTakeoverStillReleasesTheOldDevice()
    {
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        ToolComm a;
        a.BleOpen(QStringLiteral("T1"));
        QVERIFY(a.IsOpen());
        const int closesBefore = device->closeCount;
        {
            ToolComm b;
            b.BleOpen(QStringLiteral("Never seen"));
            QVERIFY(!b.IsOpen());
            QVERIFY(!a.IsOpen());
        }
        QCOMPARE(device->closeCount.load(), closesBefore + 1);
        a.BleWrite(QByteArray("x"));
        QVERIFY(device->characteristic(0x0C)->writes().isEmpty());
    }

    // The transport lives on a worker thread and is deleted through deleteLater when that thread
    // finishes. Deleting it must close its device exactly once and leave no handlers.
    void destroyedTransportReleasesItsLink()
    {
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        const int closesBefore = device->closeCount;
        auto *thread = new QThread;
        auto *comm = new ToolComm;
        comm->moveToThread(thread);
        connect(thread, &QThread::finished, comm, &QObject::deleteLater);
        thread->start();
        // The third argument, 0, is passed to Open_slots as the test gives it; the queued call
        // runs on the worker thread.
        QMetaObject::invokeMethod(comm, "Open_slots", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("蓝牙")),
                                  Q_ARG(QString, QStringLiteral("T1")), Q_ARG(int, 0));
        // QTRY_VERIFY polls while the worker opens asynchronously.
        QTRY_VERIFY(comm->IsOpen());
        QCOMPARE(comm->LinkType(), LinkKind::Bluetooth);

        QPointer<ToolComm> watched(comm);
        thread->quit();
        // The 10 s bound turns a hung teardown into a failed check instead of a stuck run.
        QVERIFY(thread->wait(10000));
        delete thread;
        QVERIFY(watched.isNull());
        QCOMPARE(device->closeCount.load(), closesBefore + 1);
        QCOMPARE(device->handlerCount(), 0);
        // Late platform events find no transport.
        device->characteristic(0x10)->notify(QByteArray("late"));
        device->setConnected(false);
    }

    // Once a thread has been told to quit, no event loop runs in it any more.
    // A wait there counts as time up instead of returning at once forever.
    void waitInAnEndingThreadCountsAsTimeUp()
    {
        // The semaphore makes sure quit() has been sent before the SignalWait is created, so the
        // wait starts in a thread that is already ending.
        QSemaphore quitSent;
        int turns = 0;
        bool firstWait = true;
        QThread *worker = QThread::create([&] {
            quitSent.acquire();
            // With a 60 s limit, a wait that blocked would show up as a timeout of the whole
            // worker rather than a quick false.
            SignalWait wait(60000);
            firstWait = wait.wait();
            // The 1000-turn bound stops the loop if wait() kept returning true; turns staying 0
            // means the second wait also reports time up.
            while (wait.wait() && ++turns < 1000) {
            }
        });
        worker->start();
        worker->quit();
        quitSent.release();
        QVERIFY(worker->wait(20000));
        delete worker;
        QVERIFY(!firstWait);
        QCOMPARE(turns, 0);
    }

    // Deleting a driver whose transport waits in a Bluetooth open or close
    // ends that wait: the thread ends and takes the transport with it.
    void deletingADriverEndsItsBluetoothWait_data()
    {
        QTest::addColumn<bool>("inClose");
        QTest::newRow("open") << false;
        QTest::newRow("close") << true;
    }

    // The hold keeps the worker inside the radio's connect or close call. The driver is deleted
    // while the worker is still stuck there, and the transport must already be gone before the
    // hold is released.
    void deletingADriverEndsItsBluetoothWait()
    {
        QFETCH(bool, inClose);
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        auto *driver = new LinkOnlyCollection;
        DriverTiming timing = driver->Timing();
        // One poll makes Open give up at once while the connect is held; the close case raises
        // this to 100 so that its open succeeds first.
        timing.openPolls = 1;
        timing.teardownMs = 20000;
        driver->SetTiming(timing);
        QPointer<ToolComm> transport(driver->transport());
        SimulatedRadioHold &hold = inClose ? device->closeHold : device->connectHold;
        if (inClose) {
            timing.openPolls = 100;
            driver->SetTiming(timing);
            QVERIFY(driver->Open(Bluetooth, QStringLiteral("T1"), QString()));
            hold.engage();
            driver->Close();
        } else {
            hold.engage();
            QVERIFY(!driver->Open(Bluetooth, QStringLiteral("T1"), QString()));
        }
        // Deleting before the worker is inside the hold would test an ordinary teardown instead.
        QVERIFY(hold.waitUntilEntered());
        delete driver;
        // Read while the hold is still engaged, so it shows that deletion ended the wait itself
        // and not the later release.
        const bool gone = transport.isNull();
        hold.release();
        QVERIFY(gone);
    }

    // The driver gives up on an open that waits in the radio and withdraws it.
    // The withdrawal, and a write behind it, wait until the open has finished,
    // then run in order: the late link is released and the driver can open again.
    void requestsDuringABluetoothOpenWaitForIt()
    {
        // The driver's open gives up after one poll while the radio's connect is held. After
        // release, the late connection completes and is then closed by the withdrawal queued
        // behind it.
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        LinkOnlyCollection driver;
        DriverTiming timing = driver.Timing();
        timing.openPolls = 1;
        driver.SetTiming(timing);
        device->connectHold.engage();
        QVERIFY(!driver.Open(Bluetooth, QStringLiteral("T1"), QString()));
        QVERIFY(device->connectHold.waitUntilEntered());
        // Queued while the worker is blocked, so this write runs only after the open and the
        // withdrawal.
        QMetaObject::invokeMethod(driver.transport(), "Write_slots", Qt::QueuedConnection,
                                  Q_ARG(QByteArray, QByteArray("late")));
        const int closesBefore = device->closeCount;
        device->connectHold.release();

        QTRY_COMPARE(device->closeCount.load(), closesBefore + 1);
        QTRY_VERIFY(!driver.transport()->IsOpen());
        // The write ran after the close, so nothing reached the device.
        QVERIFY(device->characteristic(0x0C)->writes().isEmpty());   // behind the close
        // Back to 100 polls so that the second open can finish normally.
        timing.openPolls = 100;
        driver.SetTiming(timing);
        QVERIFY(driver.Open(Bluetooth, QStringLiteral("T1"), QString()));
        QVERIFY(driver.IsOpen());
        QVERIFY(driver.WriteData(QStringLiteral("ok")));
        QTRY_COMPARE(device->characteristic(0x0C)->writes(), QList<QByteArray>{QByteArray("ok")});
        driver.Close();
    }

    // Write "1", Close and Write "2" are queued while the open is held. Once it is released they
    // must run in that order: only "1" reaches the device and the link ends closed.
    void requestsHeldDuringAnOpenRunInOrder()
    {
        auto device = knownThermometer(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        LinkOnlyCollection driver;
        ToolComm *comm = driver.transport();
        device->connectHold.engage();
        QMetaObject::invokeMethod(comm, "Open_slots", Qt::QueuedConnection, Q_ARG(QString, Bluetooth),
                                  Q_ARG(QString, QStringLiteral("T1")), Q_ARG(int, 0));
        QVERIFY(device->connectHold.waitUntilEntered());
        QMetaObject::invokeMethod(comm, "Write_slots", Qt::QueuedConnection, Q_ARG(QByteArray, QByteArray("1")));
        QMetaObject::invokeMethod(comm, "Close_slots", Qt::QueuedConnection);
        QMetaObject::invokeMethod(comm, "Write_slots", Qt::QueuedConnection, Q_ARG(QByteArray, QByteArray("2")));
        device->connectHold.release();
        // QTRY_COMPARE keeps the event loop turning until the transport reports 2 in
        // HandledRequests.
        QTRY_COMPARE(comm->HandledRequests(), quint64(2));
        QCOMPARE(device->characteristic(0x0C)->writes(), QList<QByteArray>{QByteArray("1")});
        QVERIFY(!comm->IsOpen());
    }

    // Names that differ only in slashes are different devices.
    void lookAlikeNamesKeepTheirOwnIdentifiers()
    {
        const QStringList names{QStringLiteral("T1"), QStringLiteral("T1/"), QStringLiteral("/T1"),
                                QStringLiteral("T/1"), QStringLiteral("T1//"), QStringLiteral("%2FT1"),
                                QStringLiteral("温度/计")};
        for (int i = 0; i < names.size(); ++i) {
            // Addresses run from AA:00:00:00:00:10 for the first name up to :16 for the seventh.
            const QString address = QStringLiteral("AA:00:00:00:00:%1").arg(i + 10);
            radio->addDevice(names.at(i), address)->addThermometerServices();
            radio->advertise(address);
        }
        ToolComm scanner;
        QCOMPARE(scanner.BleSearchNames(), names);
        for (int i = 0; i < names.size(); ++i) {
            const QString expected = QStringLiteral("BluetoothLE#AA:00:00:00:00:%1").arg(i + 10);
            QCOMPARE(BleDeviceFile::Identifier(names.at(i)), expected);
            ToolComm comm;
            comm.BleOpen(names.at(i));
            QVERIFY2(comm.IsOpen(), qPrintable(names.at(i)));
            auto device = radio->deviceFromId(expected);
            comm.Write_slots(QByteArray::number(i));
            // deviceFromId's result is cast to SimulatedRadio::Device to reach its
            // characteristics.
            QCOMPARE(std::static_pointer_cast<SimulatedRadio::Device>(device)->characteristic(0x0C)->writes(),
                     QList<QByteArray>{QByteArray::number(i)});
            comm.BleClose();
        }
    }

    // The entry is written with the UTF-8 codec before any ToolComm runs, and the device is never
    // advertised, so the open relies on the stored identifier alone.
    void filesWrittenBeforeStillRead()
    {
        {
            QSettings settings(QStringLiteral("BLE.ini"), QSettings::IniFormat);
            settings.setIniCodec("UTF-8");
            settings.setValue(QStringLiteral("/温度计-2/ID"), QStringLiteral("BluetoothLE#AA:00:00:00:00:02"));
        }
        radio->addDevice(QStringLiteral("温度计-2"), QStringLiteral("AA:00:00:00:00:02"))->addThermometerServices();
        ToolComm comm;
        comm.BleOpen(QStringLiteral("温度计-2"));
        QVERIFY(comm.IsOpen());
        comm.BleClose();
    }

    // The search blocks its caller without running what is queued for it.
    void searchRunsNothingQueuedForTheCaller()
    {
        radio->addDevice(QStringLiteral("T1"), QStringLiteral("AA:00:00:00:00:01"));
        radio->advertise(QStringLiteral("AA:00:00:00:00:01"));
        QObject context;
        bool ran = false;
        QTimer::singleShot(0, &context, [&ran] { ran = true; });
        QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
        ToolComm comm;
        QCOMPARE(comm.BleSearchNames(), QStringList{QStringLiteral("T1")});
        QVERIFY(!ran);
        QTRY_VERIFY(ran);
    }
};

// Gives the tests a QCoreApplication and no GUI; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstBleTransport)
#include "tst_bletransport.moc"
