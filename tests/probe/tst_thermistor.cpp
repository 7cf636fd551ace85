// The probe calibration page against fake instruments: its form and input
// rules, the refused starts, a whole calibration with a pause and a continue
// ending in coefficients in the probe file, a verification's verdict, the
// resume question, what a failed fit keeps, the continue rules, the manual
// actions and the settings kept in "config.ini".
#include "probe/ProbeConfig.h"
#include "probe/Thermistor.h"
#include "probe/ThermistorManual.h"
#include "widgets/ChartView.h"
#include "widgets/WorkerGuard.h"

#include "tests/probe/FakeInstruments.h"
#include "tests/probe/ProbeFixtures.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSemaphore>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// Two probes with known coefficients; ln R = B0 + B1·x + B2·x² + B3·x³, x = 1 / (T + 273.15).
const double ProbeB[2][4] = {{-4, 4000, -2e4, 3e6}, {-4.2, 4100, 0, 0}};

// Evaluates the model in Horner form, b0 + x·(b1 + x·(b2 + x·b3)), which equals the polynomial in
// the comment above. Example for channel 1 at 25 ℃: x = 1/298.15 ≈ 0.0033540, so ln R ≈ −4.2 +
// 4100·0.0033540 ≈ 9.551, about 14 kΩ.
double lnR(int channel, double celsius)
{
    const double x = 1.0 / (celsius + 273.15);
    // The channel picks a row of ProbeB, so only 0 and 1 are meaningful here; these are the two
    // probes the fake collector reports, in that order.
    const double *b = ProbeB[channel];
    return b[0] + x * (b[1] + x * (b[2] + x * b[3]));
}



struct PageRig
{
    TestWorkDir dir;
    // Records each message box the page raises and answers it. Cases read texts(), count() and
    // last().text/title, and queue or default the button to press.
    ModalAnswerer answers;
    // Builds the fake bath, reference and collector drivers the page asks for. Its journal records
    // calls as space-separated entries such as "bath setpoint 50" or "collector open", which the
    // cases match against.
    FakeFactory factory;
    // Handed to the page by address in open(); its current user is the name the audit entries
    // carry as Operator.
    Struct_SystemInfo info;
    std::unique_ptr<Thermistor> page;
    // Counts calls of the page's run clock. It is atomic because the clock is called from the
    // run's worker thread, not the GUI thread.
    std::atomic_int pauses{0};
    // Optional hook called after each clock call with the new count, so a case can act at an exact
    // point of a run. Clearing it stops the hook.
    std::function<void(int)> onPause;

    PageRig()
    {
        // The audit checks further down expect exactly this name as the operator.
        info.CurrentUser.Name = "检定员甲";
        // The reference reads the bath's set point; the probes read as their model says,
        // in Ohm when the collector was configured so, else the set point in ℃.
        factory.reference.onReadValue = [this](double &value) {
            value = factory.lastBath->setPoint;
            return true;
        };
        // Probe readings follow the same set point. The unit of the first configured collector
        // channel decides the form: in Ohm each probe reads e^lnR with six decimals; otherwise
        // probe 1 reads 0.05 above the set point and probe 2 reads it exactly, e.g. "25.050000"
        // and "25.000000" at 25 ℃.
        factory.collector.onReadValues = [this](QStringList &values) {
            const double t = factory.lastBath->setPoint;
            // A calibration configures the collector for resistance and a verification for ℃.
            // verificationVerdict's journal check shows a verification's channels as
            // "101/℃,102/℃".
            if (factory.lastCollector->configured().value(0).Unit == "Ohm")
                values = QStringList{QString::number(std::exp(lnR(0, t)), 'f', 6),
                                     QString::number(std::exp(lnR(1, t)), 'f', 6)};
            else
                values = QStringList{QString::number(t + 0.05, 'f', 6), QString::number(t, 'f', 6)};
            return true;
        };
    }

    // Each call makes a fresh page, and assigning to the unique_ptr destroys the previous one
    // first, which lets it store its settings. The order matters: the page needs its user, factory
    // and clock before any button is pressed.
    void open()
    {
        page = std::make_unique<Thermistor>();
        page->SetSystemInfo(&info);
        page->SetDeviceFactory(&factory);
        // The clock's wait never sleeps; it only counts and calls onPause. A run's settling waits
        // and reading delays therefore take no wall time, and the count says how far the run got.
        page->SetRunClock(ProbeClock{[this](int) {
                                         const int count = ++pauses;
                                         if (onPause)
                                             onPause(count);
                                     },
                                     {}});
    }

    // A form ready for a run of file "探头组A" against the Fluke reference.
    void fill(const QStringList &points = {"0", "25", "50", "75"})
    {
        // Points the form at the Fluke reference and probe file "探头组A", the name the cases give
        // file "P-1".
        child<QComboBox>(page.get(), "comboBox_Criteria")->setCurrentText("Fluke 1586A");
        child<QComboBox>(page.get(), "comboBox_Channel")->setCurrentText("探头组A");
        child<QLineEdit>(page.get(), "lineEdit_Index")->setText("0.5");
        // A delay of 0 keeps each reading from adding further waits beyond the counted clock
        // calls.
        child<QLineEdit>(page.get(), "lineEdit_Delay")->setText("0");
        // points.value() yields an empty string past the end of the list, so with the default four
        // points set points 5 to 9 are left empty.
        for (int n = 1; n <= 9; ++n)
            child<QLineEdit>(page.get(), QStringLiteral("lineEdit_Temp%1").arg(n))->setText(points.value(n - 1));
    }

    QPushButton *button(const char *name) { return child<QPushButton>(page.get(), name); }

    // Takes everything from the third space-separated field of each "bath setpoint" journal entry.
    // For "bath setpoint 50" that gives "50", so the list shows the set points in the order they
    // were sent.
    QStringList setPointsSent() const
    {
        QStringList list;
        for (const QString &call : factory.journal.matching("bath setpoint"))
            list << call.section(' ', 2);
        return list;
    }
};

// Returns the first stored file with that number. When none exists, value(0) gives a
// default-constructed record with empty fields, and getStandardizer's result is not checked.
Tool::Struct_Standardizer storedFile(const QString &number)
{
    QList<Tool::Struct_Standardizer> files;
    Tool::getStandardizer(files, number);
    return files.value(0);
}
} // namespace

// Each slot builds its own PageRig, and the probe files and config.ini a slot stores are what its
// page loads on open().
class TestThermistor : public QObject
{
    Q_OBJECT

private slots:
    void formAndLists();
    void setPointInput_data();
    void setPointInput();
    void coefficientTypedInExponentForm();
    void refusedStarts_data();
    void refusedStarts();
    void calibrationWithPauseAndContinue();
    void verificationVerdict();
    void resumeQuestion_data();
    void resumeQuestion();
    void failedFitKeepsPoints_data();
    void failedFitKeepsPoints();
    void continueRules();
    void manualActions();
    void manualFitNamesTheUser();
    void settingsKept();
    void linkSettings();
};

// Checks the page's fixed lists, the probe-file list built from the stored files, and the defaults
// shown when config.ini is missing.
void TestThermistor::formAndLists()
{
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    QVERIFY(Tool::addStandardizer(probeFile("P-2", "探头组B")));
    rig.open();
    // Reads every item text of the named combo box on the current page, so it sees the page that
    // open() made last.
    auto items = [&](const char *name) {
        QStringList list;
        auto *box = child<QComboBox>(rig.page.get(), name);
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    QCOMPARE(items("comboBox_Field"), QStringList({"ZURE", "ZURE-R"}));
    QCOMPARE(items("comboBox_Acquisition"), QStringList({"8403A"}));
    QCOMPARE(items("comboBox_Criteria"), QStringList({"Manual", "Fluke 1586A", "ZURE-R", "ORVANE 7491A"}));
    QCOMPARE(items("comboBox_Mode").size(), 8);
    // The channel list starts with CH001 and then CH101 and holds eleven entries in all.
    QCOMPARE(items("comboBox_ChannelNumber").mid(0, 2), QStringList({"CH001", "CH101"}));
    QCOMPARE(items("comboBox_ChannelNumber").size(), 11);
    QCOMPARE(items("comboBox_Channel"), QStringList({"探头组A", "探头组B"}));
    // First start: no config.ini, the edits are emptied and nothing is ticked.
    QVERIFY(child<QLineEdit>(rig.page.get(), "lineEdit_A")->text().isEmpty());
    QVERIFY(!child<QCheckBox>(rig.page.get(), "checkBox_Temp9")->isChecked());
    QCOMPARE(rig.button("pushButton_Calibration")->text(), QString("校准"));
    QCOMPARE(rig.button("pushButton_Verification")->text(), QString("验证"));

    // Without the Bluetooth thermometer the reference list has three entries.
    rig.factory.bluetooth = false;
    // Handing over the factory again makes the page rebuild its reference list from the factory's
    // current capabilities.
    rig.page->SetDeviceFactory(&rig.factory);
    QCOMPARE(items("comboBox_Criteria"), QStringList({"Manual", "Fluke 1586A", "ZURE-R"}));

    // No probe file at all: an empty list.
    Tool::deleteStandardizer("P-1");
    Tool::deleteStandardizer("P-2");
    // A new page reads the probe files only when it is built, so open() is needed to see the
    // deletions.
    rig.open();
    QCOMPARE(items("comboBox_Channel"), QStringList());
}

// The state column is an int because the row values are QValidator::State cast for QTest. Set
// points take signed decimals without an exponent; the coefficient edits also take an exponent
// with an optional sign; the index takes no sign, and the delay takes no decimal point.
void TestThermistor::setPointInput_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state"); // QValidator::State
    QTest::newRow("a negative set point") << "lineEdit_Temp1" << "-1.5" << int(QValidator::Acceptable);
    QTest::newRow("two points") << "lineEdit_Temp1" << "1.2.3" << int(QValidator::Invalid);
    QTest::newRow("two minus signs") << "lineEdit_Temp2" << "--" << int(QValidator::Invalid);
    QTest::newRow("a letter") << "lineEdit_Temp9" << "2a" << int(QValidator::Invalid);
    QTest::newRow("a lone minus while typing") << "lineEdit_Temp1" << "-" << int(QValidator::Intermediate);
    QTest::newRow("a coefficient in exponent form") << "lineEdit_A" << "3.9e-3" << int(QValidator::Acceptable);
    QTest::newRow("a coefficient with a plus sign") << "lineEdit_B4" << "+1.5E+02" << int(QValidator::Acceptable);
    QTest::newRow("an exponent while typing") << "lineEdit_R0" << "100.5E-" << int(QValidator::Intermediate);
    QTest::newRow("an exponent without digits before it") << "lineEdit_C" << "E-7" << int(QValidator::Invalid);
    QTest::newRow("a second exponent") << "lineEdit_D" << "1e5e" << int(QValidator::Invalid);
    QTest::newRow("a coefficient with a letter") << "lineEdit_A4" << "3.9x" << int(QValidator::Invalid);
    QTest::newRow("a set point takes no exponent") << "lineEdit_Temp1" << "1e2" << int(QValidator::Invalid);
    QTest::newRow("index takes no minus") << "lineEdit_Index" << "-0.1" << int(QValidator::Invalid);
    QTest::newRow("index") << "lineEdit_Index" << ".05" << int(QValidator::Acceptable);
    QTest::newRow("delay takes no point") << "lineEdit_Delay" << "1.5" << int(QValidator::Invalid);
    // An empty edit stays Intermediate, so a set point field can be cleared while typing. The
    // check of gaps happens only when a run starts.
    QTest::newRow("empty while typing") << "lineEdit_Temp5" << "" << int(QValidator::Intermediate);
}

void TestThermistor::setPointInput()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(int, state);
    PageRig rig;
    rig.open();
    // Every edit in the table must have a validator; a null one fails here rather than crashing in
    // validate().
    const QValidator *validator = child<QLineEdit>(rig.page.get(), edit)->validator();
    QVERIFY(validator);
    // The cursor position starts at 0. The state returned is all that is compared, not any change
    // validate() may make to the text or position.
    int position = 0;
    QCOMPARE(int(validator->validate(text, position)), state);
}

// A reference coefficient as a certificate gives it, typed key by key,
// reaches the reference instrument whole, and stays for the next start.
void TestThermistor::coefficientTypedInExponentForm()
{
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    // The run stops at the first reading of the reference, after its set-up.
    rig.factory.reference.failing = QStringList{"read"};
    // Ok answers whatever error box that stop raises, so the run can end without a queued answer.
    rig.answers.setDefaultAnswer(QMessageBox::Ok);
    rig.open();
    rig.fill();
    child<QComboBox>(rig.page.get(), "comboBox_ChannelNumber")->setCurrentText("CH001");
    auto *field = child<QLineEdit>(rig.page.get(), "lineEdit_A");
    field->clear();
    field->setFocus();
    // keyClicks types one key at a time, so each prefix, "-", "-5.", "-5.775E" and "-5.775E-",
    // must be accepted as Intermediate; a prefix the validator refused would drop that key and the
    // text below would differ.
    QTest::keyClicks(field, "-5.775E-7");
    QCOMPARE(field->text(), QString("-5.775E-7"));
    QVERIFY(field->hasAcceptableInput());

    rig.button("pushButton_Calibration")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!WorkerGuard::isBusy(rig.page.get()), 20000);
    const QStringList setUps = rig.factory.journal.matching("reference channel");
    QVERIFY(!setUps.isEmpty());
    // The last space-separated field of the first reference set-up entry is the coefficient as
    // sent. The comparison requires it to be the typed text, not a reformatted number.
    const QString sent = setUps.first().section(' ', -1);
    QCOMPARE(sent, QString("-5.775E-7"));
    bool number = false;
    // The exact comparison holds because the sent text parses to the same double as the literal
    // -5.775e-7.
    QCOMPARE(sent.toDouble(&number), -5.775e-7);
    QVERIFY(number);

    // Destroying the page is what stores the reference settings, so loadReference after it shows
    // what the next start would load.
    rig.page.reset();
    QCOMPARE(ProbeConfig::loadReference(ProbeConfig::defaultFile()).A, QString("-5.775E-7"));
}

void TestThermistor::refusedStarts_data()
{
    // case_ selects the change made to an otherwise valid start; message is the refusal expected
    // as the last box.
    QTest::addColumn<QString>("case_");
    QTest::addColumn<QString>("message");
    QTest::newRow("three set points before a gap") << "gap" << "温度点数不许少于4个！";
    QTest::newRow("a lone minus as set point") << "minus" << "温度点2设置错误！";
    QTest::newRow("a set point 1.2.3") << "dots" << "温度点3设置错误！";
    QTest::newRow("no probe file") << "nofile" << "获取通道文件错误！";
    QTest::newRow("a probe file short of a list") << "shortfile" << "通道文件数据错误！";
    QTest::newRow("manual reference") << "manual" << "当前模式下不许选择手动模式！";
    QTest::newRow("no bath driver") << "nobath" << "设备获取失败！";
}

void TestThermistor::refusedStarts()
{
    QFETCH(QString, case_);
    QFETCH(QString, message);
    PageRig rig;
    Tool::Struct_Standardizer file = probeFile("P-1", "探头组A");
    // A Scales list with a single entry is the "short of a list" probe file that must be refused.
    if (case_ == "shortfile")
        file.Scales = "1";
    if (case_ != "nofile")
        QVERIFY(Tool::addStandardizer(file));
    ProbeProgress stored;
    stored.ProgressOwner = "探头组A";
    // One stored calibration point for the same owner makes a resume question possible, and the
    // last check shows a refusal keeps it.
    stored.storePoint(ProbeKind::Calibration, 0, 1, {"1", "2"});
    ProbeConfig::saveProgress("config.ini", stored);
    rig.open();
    rig.fill();
    auto setPoint = [&](int n, const QString &text) {
        child<QLineEdit>(rig.page.get(), QStringLiteral("lineEdit_Temp%1").arg(n))->setText(text);
    };
    if (case_ == "gap")
        setPoint(4, "");
    if (case_ == "minus")
        setPoint(2, "-");
    if (case_ == "dots")
        setPoint(3, "1.2.3");
    if (case_ == "manual")
        child<QComboBox>(rig.page.get(), "comboBox_Criteria")->setCurrentText("Manual");
    // Only the "nobath" case makes the factory return no bath driver.
    rig.factory.makeBath = case_ != "nobath";

    // Yes is queued for the resume question in the cases that reach it; the refusal is still the
    // last box.
    rig.answers.queueAnswer(QMessageBox::Yes); // the resume question, where it comes
    rig.button("pushButton_Calibration")->click();
    QCOMPARE(rig.answers.last().text, message);
    QCOMPARE(rig.answers.last().title, QString("提示"));
    QVERIFY(!rig.page->IsRunning());
    QVERIFY(!WorkerGuard::isBusy(rig.page.get()));
    QCOMPARE(rig.button("pushButton_Calibration")->text(), QString("校准"));
    // No journal entry contains " open ", so no refusal opened any instrument.
    QVERIFY(rig.factory.journal.matching("").filter(" open ").isEmpty());
    // Nothing of the stored progress is lost by a refusal.
    QCOMPARE(rig.page->Progress().CalibrationTemp.size(), 1);
}

// A whole calibration that is paused at the third set point and continued. The continue must
// measure point 3 again, finish the fit and store coefficients that reproduce both probes' models,
// with one audit entry.
void TestThermistor::calibrationWithPauseAndContinue()
{
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.open();
    rig.fill();
    QPushButton *calibration = rig.button("pushButton_Calibration");
    QLineEdit *index = child<QLineEdit>(rig.page.get(), "lineEdit_Index");
    // Point 1 and 2 take 15 readings of 20 pauses each; the operator pauses
    // during the wait of point 3.
    bool sawDisabled = false;
    rig.onPause = [&](int count) {
        // Points 1 and 2 each take 15 readings of 20 clock calls, so the first 2·15·20 = 600 calls
        // are spent there. Call 605 falls inside point 3's wait.
        if (count != 2 * 15 * 20 + 5)
            return;
        // The clock runs on the worker thread; BlockingQueuedConnection runs the click on the GUI
        // thread and holds the worker until it has finished, so the pause lands at call 605
        // exactly.
        QMetaObject::invokeMethod(
            calibration,
            [&] {
                // The index edit must be disabled while the run goes; this records it just before
                // the pause frees it again.
                sawDisabled = !index->isEnabled();
                calibration->click();
                // The parameters are free again at once; the button waits for the worker.
                QVERIFY(index->isEnabled());
                QCOMPARE(calibration->text(), QString("暂停"));
            },
            Qt::BlockingQueuedConnection);
    };
    calibration->click();
    QVERIFY(rig.page->IsRunning());
    QVERIFY(WorkerGuard::isBusy(rig.page.get()));
    QCOMPARE(calibration->text(), QString("暂停"));
    // The button turns to "继续" only when the worker has ended after the pause.
    QTRY_COMPARE_WITH_TIMEOUT(calibration->text(), QString("继续"), 20000);
    QVERIFY(sawDisabled);
    QVERIFY(index->isEnabled());
    QCOMPARE(rig.answers.last().text, QString("手动终止!"));
    // Only the two finished points are kept in the progress; point 3, interrupted, is not.
    QCOMPARE(rig.page->Progress().CalibrationTemp, QStringList({"0.0000", "25.0000"}));
    QVERIFY(auditEntries().isEmpty());
    QVERIFY(!WorkerGuard::isBusy(rig.page.get()));
    QCOMPARE(rig.factory.journal.matching("collector close").size(), 1);
    // The set-point display still shows 50.00, the point the pause interrupted.
    QCOMPARE(child<QLineEdit>(rig.page.get(), "lineEdit_SetTemp")->text(), QString("50.00"));

    // The continue asks nothing, opens the instruments anew and measures point 3 again.
    rig.onPause = nullptr;
    rig.answers.clear();
    calibration->click();
    QTRY_COMPARE_WITH_TIMEOUT(calibration->text(), QString("校准"), 20000);
    QTRY_COMPARE(rig.answers.count(), 1);
    QCOMPARE(rig.answers.last().text, QString("校准结束！"));
    QCOMPARE(rig.answers.last().title, QString("提示"));
    // "50" appears twice: once before the pause and once on the continue. Points 1 and 2 are not
    // sent again.
    QCOMPARE(rig.setPointsSent(), QStringList({"0", "25", "50", "50", "75"}));
    QCOMPARE(rig.factory.journal.matching("collector open").size(), 2);
    // A finished calibration clears its stored points.
    QVERIFY(rig.page->Progress().CalibrationTemp.isEmpty());
    QCOMPARE(child<QLineEdit>(rig.page.get(), "lineEdit_CurrentTemp")->text(), QString("75.00"));
    // The change reads 0.000 because the fake reference reads the same set point on every reading.
    QCOMPARE(child<QLineEdit>(rig.page.get(), "lineEdit_TempChange")->text(), QString("0.000"));

    // The stored coefficients give back each probe's ln R at the four points.
    const Tool::Struct_Standardizer file = storedFile("P-1");
    // The probe file stores each coefficient as a comma-separated list with one entry per channel,
    // in channel order.
    const QList<QStringList> b = {file.B0_R0.split(','), file.B1.split(','), file.B2.split(','), file.B3.split(',')};
    for (int channel = 0; channel < 2; ++channel) {
        for (double t : {0.0, 25.0, 50.0, 75.0}) {
            const double x = 1.0 / (t + 273.15);
            double fitted = 0.0;
            // Horner from B3 down to B0: fitted = ((B3·x + B2)·x + B1)·x + B0, the same order as
            // lnR.
            for (int k = 3; k >= 0; --k)
                fitted = fitted * x + b.at(k).at(channel).toDouble();
            QVERIFY2(std::fabs(fitted - lnR(channel, t)) < 1e-6, qPrintable(QString::number(fitted, 'g', 12)));
        }
    }
    // Channel 0's B0 is written with an "E" exponent.
    QVERIFY(b.at(0).at(0).contains('E'));
    // Both channels of the file are recorded, as "101,102".
    QCOMPARE(file.ChannelNumbers, QString("101,102"));

    // One audit entry for the stored coefficients, by the logged-in user.
    const QList<Tool::Struct_AuditLog> audit = auditEntries();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit.first().Type, QString("探头管理-修改系数"));
    QCOMPARE(audit.first().Operator, QString("检定员甲"));
    QCOMPARE(audit.first().Details,
             QString("探头文件修改系数：编号 P-1，名称 探头组A，通道 101,102，温度点 0.0000,25.0000,50.0000,75.0000 ℃"));
}

// A verification in which probe 2 reads 0.2 ℃ high at 50 ℃ only. The verdict must list that probe
// as failing with its reading, while the other probe's constant 0.05 offset passes.
void TestThermistor::verificationVerdict()
{
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    // Probe 2 reads 0.2 ℃ high at 50 ℃.
    rig.factory.collector.onReadValues = [&rig](QStringList &values) {
        const double t = rig.factory.lastBath->setPoint;
        // Probe 1 reads 0.05 above at every point; probe 2 matches the set point except at 50 ℃,
        // where it reads 50.2.
        values = QStringList{QString::number(t + 0.05, 'f', 6), QString::number(t == 50 ? 50.2 : t, 'f', 6)};
        return true;
    };
    rig.open();
    rig.fill();
    rig.button("pushButton_Verification")->click();
    QTRY_COMPARE_WITH_TIMEOUT(rig.answers.count(), 1, 20000);
    QCOMPARE(rig.answers.last().text, QString("校准结果为：\n通道1:合格 \n通道2:不合格 50.200℃ "));
    QCOMPARE(rig.button("pushButton_Verification")->text(), QString("验证"));
    // A finished verification clears its stored points and writes no audit entry.
    QVERIFY(rig.page->Progress().VerificationTemp.isEmpty());
    QVERIFY(auditEntries().isEmpty());
    QVERIFY(rig.factory.journal.matching("collector channels").first().endsWith("101/℃,102/℃"));
    // The chart holds the reference readings, and its legend says so.
    const QList<QtCharts::QAbstractSeries *> series = child<ChartView>(rig.page.get(), "Chart")->chart()->series();
    QCOMPARE(series.size(), 1);
    QCOMPARE(series.first()->name(), QString("标准温度"));
}

void TestThermistor::resumeQuestion_data()
{
    // owner is whose progress config.ini holds; done is how many calibration points it has; answer
    // is the button pressed for the question; boxes lists every box expected in order; setPoints
    // lists the set points the bath must be sent.
    QTest::addColumn<QString>("owner");
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("setPoints");
    QTest::newRow("resumed")
        << "探头组A" << 2 << int(QMessageBox::Yes) << QStringList{"有未完成的校准，是否继续?", "校准结束！"}
        << QStringList{"50", "75"};
    QTest::newRow("started afresh") << "探头组A" << 2 << int(QMessageBox::No)
                                    << QStringList{"有未完成的校准，是否继续?", "校准结束！"}
                                    << QStringList{"0", "25", "50", "75"};
    // Four stored points equal the four set points, so nothing remains to resume; the page says
    // the data are wrong and starts afresh even though Yes is pressed.
    QTest::newRow("as many points as set points")
        << "探头组A" << 4 << int(QMessageBox::Yes) << QStringList{"数据错误，将开始新的校准！", "校准结束！"}
        << QStringList{"0", "25", "50", "75"};
    // Progress owned by another probe file raises no question at all; the run starts from the
    // first point.
    QTest::newRow("another probe file's progress") << "探头组B" << 2 << int(QMessageBox::Yes)
                                                   << QStringList{"校准结束！"}
                                                   << QStringList{"0", "25", "50", "75"};
}

void TestThermistor::resumeQuestion()
{
    QFETCH(QString, owner);
    QFETCH(int, done);
    QFETCH(int, answer);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, setPoints);
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    QVERIFY(Tool::addStandardizer(probeFile("P-2", "探头组B")));
    ProbeProgress stored;
    stored.ProgressOwner = owner;
    // The stored points carry the resistances the models give, so a resumed run can fit all four
    // points together.
    const double temperatures[] = {0, 25, 50, 75};
    for (int k = 0; k < done; ++k)
        stored.storePoint(ProbeKind::Calibration, k, temperatures[k],
                          {QString::number(std::exp(lnR(0, temperatures[k])), 'f', 6),
                           QString::number(std::exp(lnR(1, temperatures[k])), 'f', 6)});
    // One verification point is stored too, to show whether the calibration's start keeps or drops
    // the other kind.
    stored.storePoint(ProbeKind::Verification, 0, 25, {"25", "25"});
    ProbeConfig::saveProgress("config.ini", stored);
    rig.open();
    rig.fill();
    // Only the first box is answered with the queued button; the final box is answered by default.
    rig.answers.queueAnswer(QMessageBox::StandardButton(answer));
    rig.button("pushButton_Calibration")->click();
    // Waits until all expected boxes have come; the texts are compared afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(rig.answers.count(), boxes.size(), 20000);
    QCOMPARE(rig.answers.texts(), boxes);
    QCOMPARE(rig.setPointsSent(), setPoints);
    // A new owner starts both kinds afresh; the same owner keeps the other kind.
    QCOMPARE(rig.page->Progress().ProgressOwner, QString("探头组A"));
    QCOMPARE(rig.page->Progress().VerificationTemp.size(), owner == "探头组A" ? 1 : 0);
}

void TestThermistor::failedFitKeepsPoints_data()
{
    // "zero" makes probe 2 read 0 Ohm at 25 ℃, which the fit rejects. "deleted" removes the probe
    // file while the last reading is being taken, so storing the coefficients fails.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    QTest::newRow("a probe reads 0 Ohm") << "zero" << "数据错误，校准失败!";
    QTest::newRow("the probe file is deleted during the run") << "deleted" << "保存数据失败!";
}

void TestThermistor::failedFitKeepsPoints()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    // lastRead tells the test thread that the worker is inside the 75 ℃ read; release holds the
    // worker there until the file is deleted.
    QSemaphore lastRead;
    QSemaphore release;
    rig.factory.collector.onReadValues = [&](QStringList &values) {
        const double t = rig.factory.lastBath->setPoint;
        values = QStringList{QString::number(std::exp(lnR(0, t)), 'f', 6),
                             fault == "zero" && t == 25 ? QString("0.000000")
                                                        : QString::number(std::exp(lnR(1, t)), 'f', 6)};
        if (fault == "deleted" && t == 75) {
            lastRead.release();
            release.acquire();
        }
        return true;
    };
    rig.open();
    rig.fill();
    rig.button("pushButton_Calibration")->click();
    if (fault == "deleted") {
        // The 20 s limit keeps the case from hanging when the run never reaches 75 ℃.
        QVERIFY(lastRead.tryAcquire(1, 20000));
        QVERIFY(Tool::deleteStandardizer("P-1"));
        release.release();
    }
    QTRY_COMPARE_WITH_TIMEOUT(rig.answers.count(), 1, 20000);
    QCOMPARE(rig.answers.last().text, message);
    QCOMPARE(rig.answers.last().title, QString("警告"));
    // In both cases all four measured points stay in the progress after the failure.
    QCOMPARE(rig.page->Progress().CalibrationTemp, QStringList({"0.0000", "25.0000", "50.0000", "75.0000"}));
    if (fault == "zero")
        QCOMPARE(storedFile("P-1").B1, QString("4000,4001"));
    QVERIFY(auditEntries().isEmpty());
    // The points reach config.ini with the page, for the manual dialog's "计算".
    rig.page.reset();
    QCOMPARE(ProbeConfig::loadProgress("config.ini").CalibrationTemp.size(), 4);
}

// Checks which continues run instruments and which are refused or only finish with a fit.
void TestThermistor::continueRules()
{
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    rig.open();
    rig.fill();
    // With checkbox 2 ticked, the run stops after set point 2 with "请更换液体!" and leaves the button
    // on "继续".
    child<QCheckBox>(rig.page.get(), "checkBox_Temp2")->setChecked(true);
    QPushButton *calibration = rig.button("pushButton_Calibration");
    calibration->click();
    QTRY_COMPARE_WITH_TIMEOUT(calibration->text(), QString("继续"), 20000);
    QTRY_COMPARE(rig.answers.texts(), QStringList({"请更换液体!"}));

    // A refused verification start leaves no reference; the continue is refused, not run without one.
    child<QComboBox>(rig.page.get(), "comboBox_Criteria")->setCurrentText("Manual");
    rig.button("pushButton_Verification")->click();
    QCOMPARE(rig.answers.last().text, QString("当前模式下不许选择手动模式！"));
    // Clearing the journal lets the check below show that the refused continue touched no
    // instrument.
    rig.factory.journal.clear();
    calibration->click();
    QCOMPARE(rig.answers.last().text, QString("当前模式下不许选择手动模式！"));
    QVERIFY(!WorkerGuard::isBusy(rig.page.get()));
    QVERIFY(rig.factory.journal.all().isEmpty());
    // The refusal leaves the run open to continue later.
    QCOMPARE(calibration->text(), QString("继续"));

    // The manual dialog has finished the run meanwhile: the continue ends it
    // with the fit, runs nothing and leaves the button idle.
    child<QComboBox>(rig.page.get(), "comboBox_Criteria")->setCurrentText("Fluke 1586A");
    // This verification also stops with its button on "继续", presumably at the same ticked
    // checkbox.
    rig.button("pushButton_Verification")->click(); // re-creates the drivers with a reference
    QTRY_COMPARE_WITH_TIMEOUT(rig.button("pushButton_Verification")->text(), QString("继续"), 20000);
    // Stores points 3 and 4 into the page's progress, as the manual dialog would; LoadConfig makes
    // the page read the completed progress back.
    ProbeProgress progress = rig.page->Progress();
    for (int k = 2; k < 4; ++k) {
        const double t = 25.0 * k;
        progress.storePoint(ProbeKind::Calibration, k, t,
                            {QString::number(std::exp(lnR(0, t)), 'f', 6), QString::number(std::exp(lnR(1, t)), 'f', 6)});
    }
    ProbeConfig::saveProgress("config.ini", progress);
    rig.page->LoadConfig();
    rig.factory.journal.clear();
    rig.answers.clear();
    // With every point present, the continue only fits and stores the coefficients; the empty
    // journal shows no instrument was used.
    calibration->click();
    QTRY_COMPARE(rig.answers.texts(), QStringList({"校准结束！"}));
    QCOMPARE(calibration->text(), QString("校准"));
    QVERIFY(rig.factory.journal.all().isEmpty());
    // B0_R0 is no longer "-4,-4.1", so the fit wrote new values.
    QVERIFY(storedFile("P-1").B0_R0 != "-4,-4.1");
}

// The manual dialog opened from the page gets the links and the progress the page writes before
// opening it, and is refused while a run is going.
void TestThermistor::manualActions()
{
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    QVERIFY(Tool::addStandardizer(probeFile("P-2", "探头组B")));
    ProbeProgress stored;
    stored.ProgressOwner = "探头组A";
    stored.storePoint(ProbeKind::Calibration, 0, 1, {"1", "2"});
    stored.storePoint(ProbeKind::Verification, 0, 2, {"3", "4"});
    ProbeConfig::saveProgress("config.ini", stored);
    rig.open();
    rig.fill();
    // Switching to probe file "探头组B" makes the stored progress of "探头组A" not apply to the dialog.
    child<QComboBox>(rig.page.get(), "comboBox_Channel")->setCurrentText("探头组B");

    // The dialog reads what the page wrote, and the page takes back what the dialog stored.
    QStringList seen;
    // The handler intercepts only the ThermistorManual dialog, records its title, owner and point
    // counts, and rejects it so the modal call returns.
    rig.answers.setDialogHandler([&](QDialog *dialog) {
        auto *manual = qobject_cast<ThermistorManual *>(dialog);
        if (!manual)
            return false;
        seen << manual->windowTitle() << manual->Progress().ProgressOwner
             << QString::number(manual->Progress().CalibrationTemp.size())
             << QString::number(manual->Progress().VerificationTemp.size());
        dialog->reject();
        return true;
    });
    rig.button("pushButton_ManualCalibration")->click();
    // The dialog sees owner "探头组B" with no points of either kind, since the stored progress
    // belonged to another file.
    QCOMPARE(seen, QStringList({"手动采集", "探头组B", "0", "0"}));
    QCOMPARE(ProbeConfig::loadLinks("config.ini").Criteria.Name, QString("Fluke 1586A"));
    QCOMPARE(rig.page->Progress().ProgressOwner, QString("探头组B"));

    // Not while a run goes.
    QSemaphore hold;
    // The first collector read blocks on the semaphore, which keeps the run busy while the manual
    // button is pressed.
    rig.factory.collector.onReadValues = [&](QStringList &values) {
        hold.acquire();
        values = QStringList{"1", "2"};
        return true;
    };
    rig.button("pushButton_Calibration")->click();
    rig.answers.clear();
    rig.button("pushButton_ManualVerification")->click();
    QCOMPARE(rig.answers.texts(), QStringList({"设备正在运行中！"}));
    // The dialog handler was not called again, so no dialog opened.
    QCOMPARE(seen.size(), 4);
    rig.button("pushButton_Calibration")->click(); // pause
    // Four permits let the blocked read and any later reads before the pause return, so the worker
    // can reach the pause and end.
    hold.release(4);
    QTRY_VERIFY_WITH_TIMEOUT(!WorkerGuard::isBusy(rig.page.get()), 20000);
}

// Four stored points let the dialog's "计算" fit at once.
void TestThermistor::manualFitNamesTheUser()
{
    // The dialog opened from the page writes its audit entry in the page's user's name.
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    ProbeProgress stored;
    stored.ProgressOwner = "探头组A";
    const double temperatures[] = {0, 25, 50, 75};
    for (int k = 0; k < 4; ++k)
        stored.storePoint(ProbeKind::Calibration, k, temperatures[k],
                          {QString::number(std::exp(lnR(0, temperatures[k])), 'f', 6),
                           QString::number(std::exp(lnR(1, temperatures[k])), 'f', 6)});
    ProbeConfig::saveProgress("config.ini", stored);
    rig.open();
    rig.fill();
    bool counted = false;
    rig.answers.setDialogHandler([&](QDialog *dialog) {
        if (!qobject_cast<ThermistorManual *>(dialog))
            return false;
        auto *count = child<QPushButton>(dialog, "pushButton_Count");
        // "计算" must be enabled on opening when four points are stored.
        counted = count->isEnabled();
        count->click();
        dialog->reject();
        return true;
    });
    rig.button("pushButton_ManualCalibration")->click();
    QVERIFY(counted);
    // No message box came from the dialog's fit.
    QCOMPARE(rig.answers.count(), 0);
    const QList<Tool::Struct_AuditLog> audit = auditEntries();
    QCOMPARE(audit.size(), 1);
    QCOMPARE(audit.first().Type, QString("探头管理-修改系数"));
    QCOMPARE(audit.first().Operator, QString("检定员甲"));
    QCOMPARE(audit.first().Details,
             QString("探头文件修改系数：编号 P-1，名称 探头组A，通道 101,102，温度点 0.0000,25.0000,50.0000,75.0000 ℃"));
}

// Shows which form values survive destroying and reopening the page, and that the bath and
// reference models are stored only once a start takes them.
void TestThermistor::settingsKept()
{
    PageRig rig;
    QVERIFY(Tool::addStandardizer(probeFile("P-1", "探头组A")));
    QVERIFY(Tool::addStandardizer(probeFile("P-2", "探头组B")));
    rig.open();
    // Set point 5 is left empty between filled ones so the reload must keep the gap.
    rig.fill({"-10", "0", "25.5", "40", "", "60"});
    Thermistor *page = rig.page.get();
    child<QComboBox>(page, "comboBox_Field")->setCurrentText("ZURE-R");
    child<QComboBox>(page, "comboBox_Channel")->setCurrentText("探头组B");
    child<QComboBox>(page, "comboBox_ChannelNumber")->setCurrentText("CH105");
    child<QComboBox>(page, "comboBox_Mode")->setCurrentText("PT385-3W");
    child<QLineEdit>(page, "lineEdit_R0")->setText("100.01");
    // "-4.183e" is an unfinished exponent that the coefficient validator accepts as Intermediate;
    // it must come back as typed.
    child<QLineEdit>(page, "lineEdit_D")->setText("-4.183e");
    child<QLineEdit>(page, "lineEdit_Delay")->setText("3");
    child<QCheckBox>(page, "checkBox_Temp3")->setChecked(true);
    // The bath model reaches the file only through an action that takes it.
    rig.page.reset();
    rig.open();
    page = rig.page.get();
    // The bath model edited without an action comes back as "ZURE", and the reference as "Manual",
    // not the "Fluke 1586A" that fill() chose.
    QCOMPARE(child<QComboBox>(page, "comboBox_Field")->currentText(), QString("ZURE"));
    QCOMPARE(child<QComboBox>(page, "comboBox_Criteria")->currentText(), QString("Manual"));
    QCOMPARE(child<QComboBox>(page, "comboBox_ChannelNumber")->currentText(), QString("CH105"));
    QCOMPARE(child<QComboBox>(page, "comboBox_Mode")->currentText(), QString("PT385-3W"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_R0")->text(), QString("100.01"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_D")->text(), QString("-4.183e"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_Delay")->text(), QString("3"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_Index")->text(), QString("0.5"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_Temp3")->text(), QString("25.5"));
    QCOMPARE(child<QLineEdit>(page, "lineEdit_Temp5")->text(), QString());
    QCOMPARE(child<QLineEdit>(page, "lineEdit_Temp6")->text(), QString("60"));
    QVERIFY(child<QCheckBox>(page, "checkBox_Temp3")->isChecked());
    QVERIFY(!child<QCheckBox>(page, "checkBox_Temp2")->isChecked());

    // A start takes the models and the probe file into the link records and the progress.
    child<QComboBox>(page, "comboBox_Field")->setCurrentText("ZURE-R");
    child<QComboBox>(page, "comboBox_Criteria")->setCurrentText("ZURE-R");
    child<QComboBox>(page, "comboBox_Channel")->setCurrentText("探头组B");
    // Ok answers whatever box the start raises, refusal or end; what matters is that the start
    // stored the models.
    rig.answers.setDefaultAnswer(QMessageBox::Ok);
    rig.button("pushButton_Calibration")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!WorkerGuard::isBusy(page), 20000);
    rig.page.reset();
    rig.open();
    page = rig.page.get();
    // After a start the bath model, the reference and the probe file come back as chosen.
    QCOMPARE(child<QComboBox>(page, "comboBox_Field")->currentText(), QString("ZURE-R"));
    QCOMPARE(child<QComboBox>(page, "comboBox_Criteria")->currentText(), QString("ZURE-R"));
    QCOMPARE(child<QComboBox>(page, "comboBox_Channel")->currentText(), QString("探头组B"));
}

// Link editing for the reference and the bath: which choices refuse it, which link the editor
// gets, and what is stored.
void TestThermistor::linkSettings()
{
    PageRig rig;
    ProbeLinks links;
    links.Criteria = Struct_CommSettings{"Fluke 1586A", "网络", "10.0.0.9", "3490"};
    ProbeConfig::saveLinks("config.ini", links);
    rig.open();
    // The fake editor changes the IP, so the stored record shows whether the edited link is the
    // one kept.
    rig.factory.onEditLink = [](Struct_CommSettings *link) { link->IP = "10.0.0.10"; };
    auto *criteria = child<QComboBox>(rig.page.get(), "comboBox_Criteria");
    QCOMPARE(criteria->currentText(), QString("Fluke 1586A"));
    criteria->setCurrentText("Manual");
    rig.button("pushButton_Scan3")->click();
    criteria->setCurrentText("ZURE-R");
    rig.button("pushButton_Scan3")->click();
    // Manual has no link to set, and with ZURE-R as reference the operator is sent to the bath's
    // own setting; neither opens the editor.
    QCOMPARE(rig.answers.texts(), QStringList({"无需设置通讯信息！", "请直接设置恒温设备！"}));
    QVERIFY(rig.factory.editedLinks.isEmpty());
    criteria->setCurrentText("Fluke 1586A");
    rig.button("pushButton_Scan3")->click();
    child<QComboBox>(rig.page.get(), "comboBox_Field")->setCurrentText("ZURE-R");
    rig.button("pushButton_Scan1")->click();
    // The reference edit got the stored link with the old IP, and the bath edit got the ZURE-R
    // link.
    QCOMPARE(rig.factory.editedLinks.size(), 2);
    QCOMPARE(rig.factory.editedLinks.at(0).Name, QString("Fluke 1586A"));
    QCOMPARE(rig.factory.editedLinks.at(0).IP, QString("10.0.0.9"));
    QCOMPARE(rig.factory.editedLinks.at(1).Name, QString("ZURE-R"));
    // Destroying the page writes the links; the stored reference IP is the edited one.
    rig.page.reset();
    const ProbeLinks stored = ProbeConfig::loadLinks("config.ini");
    QCOMPARE(stored.Criteria.IP, QString("10.0.0.10"));
    QCOMPARE(stored.Field.Name, QString("ZURE-R"));
}

// Creates the application object the widgets need and runs every private slot in declaration
// order, each _data slot feeding its test's rows.
QTEST_MAIN(TestThermistor)
#include "tst_thermistor.moc"
