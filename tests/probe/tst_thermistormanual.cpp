// The manual collection dialog against fake instruments: its set-up from the
// stored points, connecting (also after a failure), collecting and collecting
// again, the typed reference, the verification lines, one reading at a time,
// every way out keeping the points and freeing the drivers, the coefficient
// computation, and the points' way back to the page through "config.ini".
#include "probe/ProbeConfig.h"
#include "probe/Thermistor.h"
#include "probe/ThermistorManual.h"
#include "widgets/WorkerGuard.h"

#include "tests/probe/FakeInstruments.h"
#include "tests/probe/ProbeFixtures.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QApplication>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// The probes' resistance at `celsius`: a thermistor of about 10 kΩ at 25 ℃, the second 1 % higher.
double resistance(int channel, double celsius)
{
    // x is the inverse absolute temperature, so ln R = -4 + 3950x is exactly linear in x. For
    // example, 25 ℃ gives x ≈ 0.0033540, an exponent of about 9.2484 and R ≈ 10,388 Ω; channel 1
    // then reads about 10,491 Ω. The count test relies on this linearity.
    const double x = 1.0 / (celsius + 273.15);
    return std::exp(-4 + 3950 * x) * (channel ? 1.01 : 1.0);
}


// One test's whole environment: a work directory, a recorder for message boxes, the fake device
// factory, the system info the dialog takes its user from, and the dialog. Members are destroyed
// in reverse order, so the dialog goes before the factory it was handed.
struct DialogRig
{
    TestWorkDir dir;
    // Held by pointer so a test can drop it or swap in a fresh one. typedReference drops it to
    // answer the input dialog itself; pointsReachThePage swaps in a new one so its box count
    // starts at zero.
    std::unique_ptr<ModalAnswerer> answers = std::make_unique<ModalAnswerer>();
    FakeFactory factory;
    Struct_SystemInfo info;
    std::unique_ptr<ThermistorManual> dialog;
    // The temperature both fakes report. Tests assign it on the GUI thread, while the fakes'
    // callbacks read it on the thread that performs readings; oneReadingAtATime shows that reading
    // is not on the GUI thread.
    std::atomic<double> reference{25.0};

    // The default model strings let set-up succeed. "Manual" as reference makes the dialog ask for
    // the temperature, an empty or differently cased bath model makes set-up fail, and "ZURE-R" as
    // reference has the bath report the reference.
    explicit DialogRig(const QString &referenceModel = "Fluke 1586A", const QString &bathModel = "ZURE")
    {
        // The dialog's logged-in user; countLeavesAuditEntry expects it as the operator of each
        // audit entry.
        info.CurrentUser.Name = "检定员乙";
        ProbeLinks links;
        links.Field = Struct_CommSettings{bathModel, "串口", "/dev/ttyS0", "9600"};
        links.Criteria = Struct_CommSettings{referenceModel, "网络", "10.0.0.2", "3490"};
        links.Collection = Struct_CommSettings{"8403A", "网络", "10.0.0.3", "502"};
        // The links are written before any dialog opens, since the dialog takes its instruments
        // from config.ini; waysOut checks that closing leaves the Criteria entry as written here.
        ProbeConfig::saveLinks("config.ini", links);
        factory.reference.onReadValue = [this](double &value) {
            value = reference;
            return true;
        };
        // Resistances or temperatures, as the collector was configured.
        factory.collector.onReadValues = [this](QStringList &values) {
            const double t = reference;
            // The unit configured on the first channel of the latest collector decides the reply.
            // "Ohm" (calibration) gives the two probe resistances; otherwise it gives temperatures
            // 0.05 and 0.1 above the reference, which verificationLines grades.
            const bool ohm = factory.lastCollector->configured().value(0).Unit == "Ohm";
            values = ohm ? QStringList{QString::number(resistance(0, t), 'f', 6),
                                       QString::number(resistance(1, t), 'f', 6)}
                         : QStringList{QString::number(t + 0.05, 'f', 6), QString::number(t + 0.1, 'f', 6)};
            return true;
        };
    }

    // Writes a fresh progress for `owner` with point k at 10k ℃ and both resistances; for example,
    // points = 4 stores 0, 10, 20 and 30 ℃. With points = 0 it only records the owner, which
    // decides the probe file the dialog picks.
    void store(const QString &owner, ProbeKind kind, int points)
    {
        ProbeProgress progress;
        progress.ProgressOwner = owner;
        for (int k = 0; k < points; ++k) {
            const double t = 10.0 * k;
            progress.storePoint(kind, k, t,
                                {QString::number(resistance(0, t), 'f', 6), QString::number(resistance(1, t), 'f', 6)});
        }
        ProbeConfig::saveProgress("config.ini", progress);
    }

    void open(bool verification = false)
    {
        // A new dialog on every call. The factory and the user are handed over before the mode and
        // show(), because tests check set-up results as soon as this returns.
        dialog = std::make_unique<ThermistorManual>();
        dialog->SetDeviceFactory(&factory);
        dialog->SetSystemInfo(&info);
        dialog->SetMode(verification);
        dialog->show();
    }

    QPushButton *button(const QString &name) { return child<QPushButton>(dialog.get(), name); }
    // Point n is button pushButton_n and its temperature field is lineEdit_n, with n from 1 to 9.
    QPushButton *point(int n) { return button(QStringLiteral("pushButton_%1").arg(n)); }
    QString edit(int n) { return child<QLineEdit>(dialog.get(), QStringLiteral("lineEdit_%1").arg(n))->text(); }
    // Splitting an empty pane gives {""}, which the failing rows of the count test expect.
    QStringList log() { return child<QPlainTextEdit>(dialog.get(), "plainTextEdit_Data")->toPlainText().split('\n'); }
    bool busy() { return WorkerGuard::isBusy(dialog.get()); }
    bool connect_()
    {
        button("pushButton_Open")->click();
        // Waits up to 10 s for the worker; a connection counts as made only if the button then
        // shows the disconnect caption.
        return QTest::qWaitFor([&] { return !busy(); }, 10000) && button("pushButton_Open")->text() == "关闭";
    }
    bool collect(int n)
    {
        point(n)->click();
        // True once the worker is idle, whether or not the reading succeeded; callers check the
        // stored points or boxes themselves.
        return QTest::qWaitFor([&] { return !busy(); }, 10000);
    }
    QList<bool> enabled()
    {
        QList<bool> list;
        for (int n = 1; n <= 9; ++n)
            list << point(n)->isEnabled();
        return list;
    }
};

// The expected enabled states of buttons 1 to 9. For example, 4 gives four trues then five falses,
// and 0 gives all false.
QList<bool> firstEnabled(int count)
{
    QList<bool> list;
    for (int n = 1; n <= 9; ++n)
        list << (n <= count);
    return list;
}
} // namespace

// QtTest runs these slots in declaration order and feeds each _data slot's rows to the slot of the
// same name.
class TestThermistorManual : public QObject
{
    Q_OBJECT

private slots:
    void setUpFromStoredPoints_data();
    void setUpFromStoredPoints();
    void setUpRefusals_data();
    void setUpRefusals();
    void collectAndCollectAgain();
    void typedReference();
    void verificationLines();
    void oneReadingAtATime();
    void waysOut_data();
    void waysOut();
    void failedConnectionThenSuccess();
    void count_data();
    void count();
    void countLeavesAuditEntry();
    void pointsReachThePage();
};

void TestThermistorManual::setUpFromStoredPoints_data()
{
    QTest::addColumn<bool>("verification");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("countEnabled");
    QTest::addColumn<int>("enabledAfterConnect");
    // Columns: mode, number of stored points, whether "计算" is enabled, and how many point buttons
    // open after connecting. That is stored + 1, capped at 9, so 3 gives 4, 9 gives 9 and 0 gives
    // 1. Ten stored points are refused, and the dialog does not connect.
    QTest::newRow("calibration, three points") << false << 3 << true << 4;
    QTest::newRow("calibration, nine points") << false << 9 << true << 9;
    QTest::newRow("calibration, none") << false << 0 << true << 1;
    QTest::newRow("verification, three points") << true << 3 << false << 4;
    QTest::newRow("ten points are an anomaly") << false << 10 << false << 0;
}

void TestThermistorManual::setUpFromStoredPoints()
{
    QFETCH(bool, verification);
    QFETCH(int, stored);
    QFETCH(bool, countEnabled);
    QFETCH(int, enabledAfterConnect);
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    ProbeProgress progress;
    progress.ProgressOwner = "探头组A";
    // Only temperature strings are stored, point k as "k.0000", so field 3 should show "2.0000".
    // Anything beyond nine points leaves the fields empty.
    for (int k = 0; k < stored; ++k)
        progress.doneList(verification ? ProbeKind::Verification : ProbeKind::Calibration)
            << QString::number(k, 'f', 4);
    ProbeConfig::saveProgress("config.ini", progress);
    rig.open(verification);
    QCOMPARE(rig.dialog->windowTitle(), QString("手动采集"));
    QCOMPARE(rig.button("pushButton_Count")->isEnabled(), countEnabled);
    QCOMPARE(rig.edit(1), stored >= 1 && stored <= 9 ? QString("0.0000") : QString());
    QCOMPARE(rig.edit(3), stored >= 3 && stored <= 9 ? QString("2.0000") : QString());
    // Before connecting, every point button is disabled whatever is stored.
    QCOMPARE(rig.enabled(), firstEnabled(0));

    rig.button("pushButton_Open")->click();
    QVERIFY(QTest::qWaitFor([&] { return !rig.busy(); }, 10000));
    QCOMPARE(rig.enabled(), firstEnabled(enabledAfterConnect));
    if (stored > 9) {
        QCOMPARE(rig.answers->texts(), QStringList({"数据异常!"}));
        QCOMPARE(rig.button("pushButton_Open")->text(), QString("连接"));
        return;
    }
    QCOMPARE(rig.button("pushButton_Open")->text(), QString("关闭"));
    for (int n = 1; n <= 9; ++n)
        QCOMPARE(rig.point(n)->text(), n <= stored ? QString("重采") : QString("采集"));
    QCOMPARE(rig.log(), QStringList({"设备连接成功！", "采集设备设置成功！", "标准器设置成功！"}));
    // The collector gets channels 101 and 102 in Ohm for calibration and in ℃ for verification;
    // the collector fake's callback reads that unit.
    QVERIFY(rig.factory.journal.matching("collector channels")
                .first()
                .endsWith(verification ? "101/℃,102/℃" : "101/Ohm,102/Ohm"));
    QVERIFY(rig.factory.journal.matching("reference channel").first().startsWith("reference channel 0 铂电阻 R(T) 四线制"));

    // Disconnecting closes and disables the points; their captions stay.
    rig.button("pushButton_Open")->click();
    QVERIFY(QTest::qWaitFor([&] { return !rig.busy(); }, 10000));
    QCOMPARE(rig.button("pushButton_Open")->text(), QString("连接"));
    QCOMPARE(rig.enabled(), firstEnabled(0));
    QCOMPARE(rig.log().last(), QString("设备断开成功！"));
    QVERIFY(!rig.factory.lastCollector->IsOpen());
}

void TestThermistorManual::setUpRefusals_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("bath");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message"); // empty: set up
    // Refusals: an owner matching no probe file, an empty bath model or one that differs only in
    // case, and a file with zero channels. An empty owner with bath "ZURE-R" still sets up without
    // a box.
    QTest::newRow("no probe file of that name") << "探头组X" << "ZURE" << "2" << "获取通道文件错误！";
    QTest::newRow("no bath model") << "探头组A" << "" << "2" << "设备获取失败！";
    QTest::newRow("another bath model") << "探头组A" << "zure" << "2" << "设备获取失败！";
    QTest::newRow("a probe file without channels") << "探头组A" << "ZURE" << "0" << "通道文件数据错误！";
    QTest::newRow("no owner takes the first file") << "" << "ZURE-R" << "2" << "";
}

void TestThermistorManual::setUpRefusals()
{
    QFETCH(QString, owner);
    QFETCH(QString, bath);
    QFETCH(QString, count);
    QFETCH(QString, message);
    DialogRig rig("Manual", bath);
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A", count)));
    rig.store(owner, ProbeKind::Calibration, 0);
    rig.open();
    // Each refusal shows exactly one box and leaves connecting disabled; "计算" may be enabled only
    // when set-up succeeded.
    QCOMPARE(rig.answers->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(rig.button("pushButton_Open")->isEnabled(), message.isEmpty());
    QVERIFY(!rig.button("pushButton_Count")->isEnabled() || message.isEmpty());
}

void TestThermistorManual::collectAndCollectAgain()
{
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Calibration, 0);
    rig.open();
    QVERIFY(rig.connect_());
    // 25.123456 is stored and shown rounded to four decimals, 25.1235.
    const double temperatures[] = {0.0, 25.123456, 50.0, 75.0};
    for (int n = 1; n <= 4; ++n) {
        rig.reference = temperatures[n - 1];
        QVERIFY(rig.collect(n));
    }
    QCOMPARE(rig.dialog->Progress().CalibrationTemp, QStringList({"0.0000", "25.1235", "50.0000", "75.0000"}));
    QCOMPARE(rig.edit(2), QString("25.1235"));
    // With four points stored, buttons 1 to 5 are enabled: the next uncollected point opens up.
    QCOMPARE(rig.enabled(), firstEnabled(5));
    QCOMPARE(rig.point(4)->text(), QString("重采"));
    QCOMPARE(rig.point(5)->text(), QString("采集"));
    const QStringList log = rig.log();
    QCOMPARE(log.mid(3, 4), QStringList({"", "温度点1:", QString("标准温度：0.0000  通道1：%1").arg(resistance(0, 0), 0, 'f', 6),
                                         QString("标准温度：0.0000  通道2：%1").arg(resistance(1, 0), 0, 'f', 6)}));

    // Point 2 again: replaced in place, four points stay, button 5 stays enabled.
    rig.reference = 30.0;
    QVERIFY(rig.collect(2));
    QCOMPARE(rig.dialog->Progress().CalibrationTemp, QStringList({"0.0000", "30.0000", "50.0000", "75.0000"}));
    // DeviceOhm is indexed by point from zero, and first() is probe 1's reading.
    QCOMPARE(rig.dialog->Progress().DeviceOhm[1].first(), QString::number(resistance(0, 30), 'f', 6));
    QCOMPARE(rig.enabled(), firstEnabled(5));

    // A failed reading stores nothing and changes no button.
    rig.factory.lastCollector->Close();
    QVERIFY(rig.collect(5));
    QCOMPARE(rig.answers->texts(), QStringList({"采集器数据获取失败!"}));
    QCOMPARE(rig.dialog->Progress().CalibrationTemp.size(), 4);
    QCOMPARE(rig.point(5)->text(), QString("采集"));
    QCOMPARE(rig.enabled(), firstEnabled(5));
}

void TestThermistorManual::typedReference()
{
    // With reference model "Manual", each reading first asks for the reference temperature in an
    // input dialog.
    DialogRig rig("Manual");
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Calibration, 0);
    // The input dialog is answered here: ModalAnswerer types text, not a number.
    rig.answers.reset();
    rig.open();
    QVERIFY(rig.connect_());
    QCOMPARE(rig.log(), QStringList({"设备连接成功！", "采集设备设置成功！", "标准器设置成功！"}));

    QList<double> answersGiven; // NaN cancels
    QStringList seen;
    // The timer fires inside the modal dialog's event loop. Each tick with a queued answer records
    // the dialog's title, label, default, decimals and range, then either cancels (NaN) or accepts
    // the value.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *input = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!input || answersGiven.isEmpty())
            return;
        seen << input->windowTitle() << input->labelText() << QString::number(input->doubleValue(), 'f', 4)
             << QString::number(input->doubleDecimals()) << QString::number(input->doubleMinimum())
             << QString::number(input->doubleMaximum());
        const double answer = answersGiven.takeFirst();
        if (std::isnan(answer)) {
            input->reject();
        } else {
            input->setDoubleValue(answer);
            input->accept();
        }
    });
    poll.start(10);
    answersGiven << NAN;
    // click() returns only after the poll has rejected the input dialog, so `seen` is filled by
    // then.
    rig.point(1)->click();
    // Expected defaults: 0.1000 as the start value, 4 decimals, and a range of -120 to 3000.
    QCOMPARE(seen, QStringList({"标准", "请输入标准温度：", "0.1000", "4", "-120", "3000"}));
    QVERIFY(!rig.busy());
    // Cancelling starts no worker and asks the collector for nothing.
    QVERIFY(rig.factory.journal.matching("collector read").isEmpty());

    answersGiven << 25.5;
    QVERIFY(rig.collect(1));
    QCOMPARE(rig.dialog->Progress().CalibrationTemp, QStringList({"25.5000"}));
    QCOMPARE(rig.edit(1), QString("25.5000"));
}

void TestThermistorManual::verificationLines()
{
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Verification, 0);
    rig.open(true);
    QVERIFY(rig.connect_());
    rig.reference = 0.0;
    QVERIFY(rig.collect(1));
    // Probe 1 reads 0.05 off and passes; probe 2 is exactly 0.1 off, which fails here.
    QCOMPARE(rig.log().mid(rig.log().size() - 2),
             QStringList({"通道1合格  误差为：0.050℃ ", "通道2不合格  误差为：0.100℃ "}));
    // Verification points go to VerificationTemp and DeviceTemp, not to the calibration lists.
    QCOMPARE(rig.dialog->Progress().VerificationTemp, QStringList({"0.0000"}));
    QCOMPARE(rig.dialog->Progress().DeviceTemp[0], QStringList({"0.050000", "0.100000"}));
    QVERIFY(rig.dialog->Progress().CalibrationTemp.isEmpty());
}

void TestThermistorManual::oneReadingAtATime()
{
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Calibration, 1);
    QSemaphore entered;
    QSemaphore release;
    // The callback blocks on `release`, holding the worker inside its reading; `entered` tells the
    // test it got there. The reading cannot be on the GUI thread, or this would deadlock.
    rig.factory.collector.onReadValues = [&](QStringList &values) {
        entered.release();
        release.acquire();
        values = QStringList{"1000.000000", "1010.000000"};
        return true;
    };
    rig.open();
    QVERIFY(rig.connect_());
    rig.point(2)->click();
    QVERIFY(entered.tryAcquire(1, 10000));
    QVERIFY(rig.busy());
    // Both clicks during the reading only show "设备正在运行中！"; the single collector read counted below
    // shows that no second reading started.
    rig.point(1)->click();
    rig.button("pushButton_Open")->click();
    QCOMPARE(rig.answers->texts(), QStringList({"设备正在运行中！", "设备正在运行中！"}));
    // Neither Esc nor the close box nor a reject ends the dialog meanwhile.
    QTest::keyClick(rig.dialog.get(), Qt::Key_Escape);
    // close() returns false when the close event is refused.
    QVERIFY(!rig.dialog->close());
    rig.dialog->reject();
    QVERIFY(rig.dialog->isVisible());
    // The blocked reading finishes with fixed values, becoming the second stored point after the
    // one stored beforehand.
    release.release();
    QVERIFY(QTest::qWaitFor([&] { return !rig.busy(); }, 10000));
    QCOMPARE(rig.factory.journal.matching("collector read").size(), 1);
    QCOMPARE(rig.dialog->Progress().CalibrationTemp.size(), 2);
    QCOMPARE(rig.button("pushButton_Open")->text(), QString("关闭"));
}

void TestThermistorManual::waysOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("the close box") << "close";
    QTest::newRow("accept") << "accept";
}

void TestThermistorManual::waysOut()
{
    QFETCH(QString, way);
    // With "ZURE-R" as reference, the bath is read for the reference temperature, so the bath fake
    // gets its own callback.
    DialogRig rig("ZURE-R");
    rig.factory.bath.onReadValue = [&rig](double &value) {
        value = rig.reference;
        return true;
    };
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Calibration, 0);
    rig.open();
    QVERIFY(rig.connect_());
    rig.reference = 37.0;
    QVERIFY(rig.collect(1));
    QVERIFY(rig.factory.lastBath->IsOpen());
    // Cleared so that only the calls made on the way out remain to compare.
    rig.factory.journal.clear();
    QCOMPARE(rig.factory.alive.load(), 2); // bath and collector; the bath is its own reference

    if (way == "esc")
        QTest::keyClick(rig.dialog.get(), Qt::Key_Escape);
    else if (way == "close")
        QVERIFY(rig.dialog->close());
    else
        rig.dialog->accept();
    QVERIFY(!rig.dialog->isVisible());
    // alive counts the fake drivers still existing; zero means each one was freed on this way out.
    QCOMPARE(rig.factory.alive.load(), 0);
    // The bath is closed before the collector.
    QCOMPARE(rig.factory.journal.all(), QStringList({"bath close", "collector close"}));
    // The 37 ℃ point was written to config.ini on the way out.
    QCOMPARE(ProbeConfig::loadProgress("config.ini").CalibrationTemp, QStringList({"37.0000"}));
    // The page's own settings are left alone.
    QCOMPARE(ProbeConfig::loadLinks("config.ini").Criteria.Name, QString("ZURE-R"));
}

void TestThermistorManual::failedConnectionThenSuccess()
{
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Calibration, 2);
    rig.factory.reference.failing << "open";
    rig.factory.reference.failOpenTimes = 1;
    rig.open();
    rig.button("pushButton_Open")->click();
    QVERIFY(QTest::qWaitFor([&] { return !rig.busy(); }, 10000));
    QCOMPARE(rig.answers->texts(), QStringList({"温度标准打开失败!"}));
    QCOMPARE(rig.button("pushButton_Open")->text(), QString("连接"));
    QVERIFY(rig.button("pushButton_Open")->isEnabled());
    QVERIFY(!rig.factory.lastCollector->IsOpen());
    QCOMPARE(rig.enabled(), firstEnabled(0));
    QVERIFY(rig.connect_());
    QCOMPARE(rig.enabled(), firstEnabled(3));
}

void TestThermistorManual::count_data()
{
    QTest::addColumn<QString>("case_");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message"); // empty: stored without a box
    // Rows: three points are too few; four are stored with no box. Then one reading removed from
    // point 3, point 4 given point 2's temperature, a file with zero channels, and the file
    // deleted after set-up.
    QTest::newRow("three points") << "three" << "提示" << "温度点数不许少于4个！";
    QTest::newRow("four points") << "four" << "" << "";
    QTest::newRow("a point short of a reading") << "short" << "警告" << "数据错误，校准失败!";
    QTest::newRow("a set point taken twice") << "twice" << "警告" << "温度点过近，无法拟合：第2点 10.0000℃, 第4点 10.0000℃";
    QTest::newRow("a probe file without channels") << "none" << "警告" << "数据错误，校准失败!";
    QTest::newRow("the probe file is gone") << "gone" << "警告" << "保存数据失败!";
}

void TestThermistorManual::count()
{
    QFETCH(QString, case_);
    QFETCH(QString, title);
    QFETCH(QString, message);
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A", case_ == "none" ? "0" : "2")));
    // Points are stored at 0, 10, 20 and 30 ℃, or only the first three.
    rig.store("探头组A", ProbeKind::Calibration, case_ == "three" ? 3 : 4);
    if (case_ == "short") {
        ProbeProgress progress = ProbeConfig::loadProgress("config.ini");
        // Point 3 keeps one reading for two channels.
        progress.DeviceOhm[2].removeLast();
        ProbeConfig::saveProgress("config.ini", progress);
    }
    if (case_ == "twice") {
        ProbeProgress progress = ProbeConfig::loadProgress("config.ini");
        // Point 4 takes point 2's 10.0000, so two points share the same x; the message names both
        // points.
        progress.CalibrationTemp[3] = progress.CalibrationTemp.at(1);
        ProbeConfig::saveProgress("config.ini", progress);
    }
    rig.open();
    // Boxes from set-up are dropped so that only the computation's box is compared.
    rig.answers->clear();
    if (case_ == "gone")
        QVERIFY(Tool::deleteStandardizer("P-1"));
    // Called directly, so it runs without connecting and regardless of the button's state.
    rig.dialog->Count_clicked();
    QCOMPARE(rig.answers->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(rig.answers->last().title, title);
    // The points stay in every case, to be corrected and computed again.
    QCOMPARE(rig.dialog->Progress().CalibrationTemp.size(), case_ == "three" ? 3 : 4);
    // Only coefficients that reached the probe file are audited.
    QCOMPARE(auditEntries().size(), case_ == "four" ? 1 : 0);
    const QStringList log = rig.log();
    if (case_ == "four" || case_ == "gone") {
        // On success, and also when saving fails, the coefficients are logged: twelve lines,
        // starting with a blank and the channel-1 header. Channel 1's B0 is at index 2 and B1 at
        // 3, ending with channel 2's B3 at 11.
        QCOMPARE(log.size(), 12);
        QCOMPARE(log.mid(0, 3), QStringList({"", "通道1:", log.at(2)}));
        QVERIFY(log.at(2).startsWith("通道1 B0:"));
        QVERIFY(log.at(11).startsWith("通道2 B3:"));
    } else {
        QCOMPARE(log, QStringList({""}));
    }
    if (case_ == "four") {
        // The stored coefficients give back ln R at the points, and the log shows them.
        QList<Tool::Struct_Standardizer> files;
        QVERIFY(Tool::getStandardizer(files, "P-1"));
        const Tool::Struct_Standardizer &file = files.first();
        const QList<QStringList> b = {file.B0_R0.split(','), file.B1.split(','), file.B2.split(','),
                                      file.B3.split(',')};
        for (int channel = 0; channel < 2; ++channel) {
            for (double t : {0.0, 10.0, 20.0, 30.0}) {
                const double x = 1.0 / (t + 273.15);
                double fitted = 0.0;
                // Horner's rule evaluates b0 + b1x + b2x² + b3x³. Since ln R is exactly -4 +
                // 3950x, plus ln 1.01 for channel 1, a cubic through four points reproduces it,
                // and the check allows 1e-6 in ln R.
                for (int k = 3; k >= 0; --k)
                    fitted = fitted * x + b.at(k).at(channel).toDouble();
                QVERIFY(std::fabs(fitted - std::log(resistance(channel, t))) < 1e-6);
            }
        }
        QCOMPARE(log.at(3), "通道1 B1:" + b.at(1).at(0));
        QCOMPARE(log.at(11), "通道2 B3:" + b.at(3).at(1));
    } else if (case_ != "gone") {
        QList<Tool::Struct_Standardizer> files;
        QVERIFY(Tool::getStandardizer(files, "P-1"));
        // A failed computation leaves B1 as probeFile created it.
        QCOMPARE(files.first().B1, probeFile("P-1", "探头组A", case_ == "none" ? "0" : "2").B1);
    }
}

void TestThermistorManual::countLeavesAuditEntry()
{
    // Four points collected with the buttons, then "计算": one entry by the
    // logged-in user that names the file, its channels and the points' temperatures.
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Calibration, 0);
    rig.open();
    QVERIFY(rig.connect_());
    const double temperatures[] = {0.0, 25.123456, 50.0, 75.0};
    for (int n = 1; n <= 4; ++n) {
        rig.reference = temperatures[n - 1];
        QVERIFY(rig.collect(n));
    }
    // Collecting alone writes no audit entry; only a computation that saves does.
    QVERIFY(auditEntries().isEmpty());
    rig.button("pushButton_Count")->click();
    QCOMPARE(rig.answers->texts(), QStringList());
    QList<Tool::Struct_AuditLog> audit = auditEntries();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit.last().Type, QString("探头管理-修改系数"));
    QCOMPARE(audit.last().Operator, QString("检定员乙"));
    QCOMPARE(audit.last().Details,
             QString("探头文件修改系数：编号 P-1，名称 探头组A，通道 101,102，温度点 0.0000,25.1235,50.0000,75.0000 ℃"));

    // Point 2 again and a second "计算" under the English interface: a second entry, in English.
    QVERIFY(rig.dir.installTranslations());
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("pcr_en.qm"), rig.dir.path()));
    QVERIFY(QCoreApplication::installTranslator(&english));
    // The guard removes the translator on every exit, including a failing check's early return, so
    // later tests run untranslated.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
    rig.reference = 30.0;
    QVERIFY(rig.collect(2));
    rig.button("pushButton_Count")->click();
    audit = auditEntries();
    QCOMPARE(audit.size(), 2);
    // The type and text follow the installed translation; the operator is the user name,
    // unchanged, and the points show point 2's new 30.0000.
    QCOMPARE(audit.last().Type, QString("Probe management - Modify coefficients"));
    QCOMPARE(audit.last().Operator, QString("检定员乙"));
    QCOMPARE(audit.last().Details, QString("Probe file coefficients modified: number P-1, name 探头组A, channels 101,102, "
                                           "temperature points 0.0000,30.0000,50.0000,75.0000 ℃"));
}

void TestThermistorManual::pointsReachThePage()
{
    // Points 1 to 3 collected by hand and the dialog closed; a calibration
    // started on the page for the same file with six set points asks, and on
    // Yes continues at set point 4.
    DialogRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.store("探头组A", ProbeKind::Calibration, 0);
    rig.open();
    QVERIFY(rig.connect_());
    for (int n = 1; n <= 3; ++n) {
        rig.reference = 10.0 * n;
        QVERIFY(rig.collect(n));
    }
    // Closing writes the three points to config.ini, and reset() destroys the dialog before the
    // page reads that file.
    QVERIFY(rig.dialog->close());
    rig.dialog.reset();

    Thermistor page;
    page.SetDeviceFactory(&rig.factory);
    page.SetRunClock(ProbeClock{[](int) {}, {}});
    // A new page reads the hand-collected points and their owner from config.ini.
    QCOMPARE(page.Progress().CalibrationTemp, QStringList({"10.0000", "20.0000", "30.0000"}));
    QCOMPARE(child<QComboBox>(&page, "comboBox_Channel")->currentText(), QString("探头组A"));
    child<QComboBox>(&page, "comboBox_Criteria")->setCurrentText("Fluke 1586A");
    child<QLineEdit>(&page, "lineEdit_Index")->setText("1");
    const QStringList points = {"10", "20", "30", "40", "50", "60"};
    for (int n = 1; n <= 6; ++n)
        child<QLineEdit>(&page, QStringLiteral("lineEdit_Temp%1").arg(n))->setText(points.at(n - 1));
    // The reference reads the bath's set point from here on.
    rig.factory.reference.onReadValue = [&rig](double &value) {
        value = rig.factory.lastBath->setPoint;
        return true;
    };
    // The collector also follows the bath set point, so each reading matches the reference
    // temperature.
    rig.factory.collector.onReadValues = [&rig](QStringList &values) {
        const double t = rig.factory.lastBath->setPoint;
        values = QStringList{QString::number(resistance(0, t), 'f', 6), QString::number(resistance(1, t), 'f', 6)};
        return true;
    };
    rig.factory.journal.clear();
    rig.answers = std::make_unique<ModalAnswerer>();
    rig.answers->queueAnswer(QMessageBox::Yes);
    child<QPushButton>(&page, "pushButton_Calibration")->click();
    // Two boxes are expected: the resume question, answered Yes from the queue, and the end
    // message. The wait allows up to 20 s.
    QVERIFY(QTest::qWaitFor([&] { return rig.answers->count() == 2; }, 20000));
    QCOMPARE(rig.answers->texts(), QStringList({"有未完成的校准，是否继续?", "校准结束！"}));
    // Only set points 4 to 6 are run; the first three are taken from the dialog's points.
    QCOMPARE(rig.factory.journal.matching("bath setpoint"),
             QStringList({"bath setpoint 40", "bath setpoint 50", "bath setpoint 60"}));
}

QTEST_MAIN(TestThermistorManual)
#include "tst_thermistormanual.moc"
