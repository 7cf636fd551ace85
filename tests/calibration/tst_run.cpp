// The calibration run through its dialogs: the acquisition dialog with its
// table, chart, stop and failures; the item runner with its overwrite
// question, its save checks and the one-transaction save; the linearity entry.
// The collector is a driver from memory, put in through the factory.
#include "calibration/CalibrationGetData.h"
#include "calibration/CalibrationLinear.h"
#include "calibration/CalibrationSet.h"
#include "calibration/CollectorFactory.h"
#include "data/AuditCode.h"
#include "tests/calibration/CalibrationFixtures.h"
#include "tests/calibration/FormChild.h"
#include "tests/calibration/FakeCollector.h"
#include "tests/calibration/VirtualClock.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtCharts/QLineSeries>
#include <QtTest>

#include "widgets/ChartView.h"

namespace {
// Tests the calibration run through its three dialogs: the acquisition dialog CalibrationGetData,
// the item runner CalibrationSet and the linearity entry CalibrationLinear. init builds a fresh
// work directory with a three-channel laboratory and a current project. It installs a collector
// maker that builds a FakeCollector from the m_OpenResult and m_ShortAt members, sets a
// VirtualClock as the acquisition clock, and installs a ModalAnswerer whose dialog handler drives
// each nested dialog through handle(). A test must set those members before the dialog makes its
// collector, because the maker reads them only when it is called. TimeFormat is the millisecond
// text form that sample times are compared in.
const QString TimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
const QString Uniformity = QStringLiteral("均匀度校准");
const QString Rate = QStringLiteral("升降温速率校准");

// Builds the project record the runner works from: a flag gives the uniformity or rate item a
// programme name, and linear goes into LinearData as given. Interval 0.3 means one reading every
// 300 ms, and ChannelCount 3 matches the laboratory that init adds.
Tool::Struct_Calibration project(bool uniformity, bool rate, const QString &linear = QString())
{
    Tool::Struct_Calibration record;
    record.CalibrationName = QStringLiteral("项目R");
    record.Company = QStringLiteral("送检单位");
    record.Time = QStringLiteral("2024-05-01 10:00:00");
    record.Interval = QStringLiteral("0.3");
    record.PCRSerialNumber = CalibrationFixtures::device().SerialNumber;
    record.ChannelCount = QStringLiteral("3");
    record.UniformityFile = uniformity ? QStringLiteral("均匀度程序") : QString();
    record.RateFile = rate ? QStringLiteral("速率程序") : QString();
    record.LinearData = linear;
    return record;
}

// Gives ValueCount values 0.5, 1.5, 2.5 and so on; handle and linearFill take positions 0 to 27
// from this list.
QStringList linearValues()
{
    QStringList values;
    for (int k = 0; k < CalibrationLinear::ValueCount; ++k)
        values << QString::number(k + 0.5);
    return values;
}

// Reads the stored sample rows in insertion order (rowid). Columns 0 to 3 fill the struct's
// members in declaration order, which savesProjectSamplesAndDate reads as Name, Model, Time and
// Values.
QList<Tool::Struct_CalibrationData> storedSamples()
{
    QList<Tool::Struct_CalibrationData> rows;
    QSqlQuery query(QStringLiteral("select * from CalibrationData order by rowid"));
    while (query.next())
        rows << Tool::Struct_CalibrationData{query.value(0).toString(), query.value(1).toString(),
                                             query.value(2).toString(), query.value(3).toString()};
    return rows;
}

// Returns the fixture device's stored CalibrationDate; value(0) gives a default-constructed
// device, and so an empty date, when the lookup finds nothing.
QString deviceDate()
{
    QList<Tool::Struct_PCRDevice> devices;
    Tool::getPCRDevice(devices, CalibrationFixtures::device().Number);
    return devices.value(0).CalibrationDate;
}

// Counts audit entries of one type; the other filters are passed empty.
int auditCount(int type)
{
    QList<Tool::Struct_AuditLog> rows;
    Tool::getAuditLog(rows, QString(), QString(), QString(), QString::number(type));
    return rows.size();
}
} // namespace

// QtTest calls init before and cleanup after every private slot, and each *_data slot supplies the
// rows of the slot of the same name.
class TestRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void acquisitionShowsAndKeepsReadings();
    void noCloseWhileRunning();
    void acquisitionFailures_data();
    void acquisitionFailures();
    void destroyedMidRunJoinsWorker();

    void itemsOfTheProject();
    void saveChecks_data();
    void saveChecks();
    void savesProjectSamplesAndDate();
    void overwriteQuestion();
    void failedSaveKeepsEverything();
    void rememberedDurations();

    void linearFill_data();
    void linearFill();
    void linearRefusesComma();
    void linearThroughRunner();

private:
    // Handles the acquisition and linearity dialogs that the code under test runs.
    void handle(QDialog *dialog);
    // Text of the most recent message box, or empty if none was shown since the answerer was last
    // cleared; the tests use empty to mean that no box appeared.
    QString lastBox() const { return m_Answerer->count() ? m_Answerer->last().text : QString(); }
    void run(CalibrationSet &runner, const char *button);

    TestWorkDir *m_Dir = nullptr;
    ModalAnswerer *m_Answerer = nullptr;
    // Runs read on their schedule however slow the machine; the tests of
    // waiting and of stopping mid-run go back to the system's clock.
    VirtualClock *m_Clock = nullptr;
    // Passed by pointer to each dialog, so a test changes it before calling SetSystemInfo.
    Struct_SystemInfo m_Info;
    // The next collectors' set-up.
    bool m_OpenResult = true;
    // Index of the reading the fake collector returns short; -1 means no reading is short.
    int m_ShortAt = -1;
    bool m_StopAcquisition = false;
    QStringList m_LinearInput;   // typed into the linearity dialog; empty: closed without 确定
    int m_Acquisitions = 0;
    // Atomic because the collector's close can run on the acquisition worker rather than the test
    // thread.
    std::atomic<int> m_Closes{0};
};

void TestRun::init()
{
    m_Dir = new TestWorkDir;
    QVERIFY(m_Dir->isValid());
    // The laboratory fixture is written in its own transaction and committed before any dialog
    // opens.
    QVERIFY(QSqlDatabase::database().transaction());
    QVERIFY(CalibrationFixtures::addLaboratory(3));
    QVERIFY(QSqlDatabase::database().commit());
    m_Info = Struct_SystemInfo();
    m_Info.TemperatureUnit = QStringLiteral("℃");
    m_Info.TemperatureAccuracy = 2;
    m_Info.CurrentUser.Name = QStringLiteral("tester");
    m_Info.CurrentCalibration = project(true, true);
    m_Info.CurrentStandardizer = CalibrationFixtures::probeFile(3);
    m_Info.CurrentElectrometer = CalibrationFixtures::instrument();
    // These fields are reset for every test, so one row's collector set-up does not reach the next
    // test.
    m_OpenResult = true;
    m_ShortAt = -1;
    m_StopAcquisition = false;
    m_LinearInput.clear();
    m_Acquisitions = 0;
    m_Closes = 0;
    // The maker copies the members each time it makes a collector, so changing m_OpenResult
    // between two runs, as overwriteQuestion does, affects only the next run.
    CollectorFactory::setMaker([this] {
        auto *collector = new FakeCollector;
        collector->openResult = m_OpenResult;
        collector->shortAtReading = m_ShortAt;
        collector->onClose = [this] { ++m_Closes; };
        return collector;
    });
    // The virtual clock starts at the real current time, so start times given relative to
    // currentDateTime still fall near it.
    m_Clock = new VirtualClock(QDateTime::currentDateTime());
    AcquisitionClock::setStandard(m_Clock);
    m_Answerer = new ModalAnswerer;
    // Every modal dialog opened while a test runs passes through handle.
    m_Answerer->setDialogHandler([this](QDialog *dialog) {
        handle(dialog);
        return true;
    });
}

void TestRun::cleanup()
{
    // The factory and the clock are unset before m_Clock is deleted, so nothing is left pointing
    // at the freed clock.
    CollectorFactory::setMaker({});
    AcquisitionClock::setStandard(nullptr);
    delete m_Clock;
    delete m_Answerer;
    delete m_Dir;
}

void TestRun::handle(QDialog *dialog)
{
    if (dialog->objectName() == QStringLiteral("CalibrationGetDataClass")) {
        auto *button = child<QPushButton>(*dialog, "pushButton_Stop");
        // Clicks the stop button only once it reads 结束, after the run has ended, or when a test
        // asked to stop early; in any other case the run goes on.
        if (button->text() == QStringLiteral("结束") || m_StopAcquisition)
            button->click();
    } else if (dialog->objectName() == QStringLiteral("CalibrationLinear")) {
        // Empty input closes the linearity dialog without 确定, so the runner keeps its earlier
        // LinearData.
        if (m_LinearInput.isEmpty()) {
            dialog->close();
            return;
        }
        auto *raw = child<QTableWidget>(*dialog, "tableWidget_Data");
        auto *results = child<QTableWidget>(*dialog, "tableWidget_Data1");
        // Positions 0 to 19 fill the two-row raw grid, skipping column 0, which holds the row
        // labels; for example, k = 13 goes to row 1, column 4.
        for (int k = 0; k < 20; ++k)
            raw->item(k / 10, k % 10 + 1)->setText(m_LinearInput.at(k));
        // Positions 20 to 27 fill the two-by-four results grid, again past the label column; for
        // example, k = 25 goes to row 1, column 2.
        for (int k = 20; k < 28; ++k)
            results->item((k - 20) / 4, (k - 20) % 4 + 1)->setText(m_LinearInput.at(k));
        child<QPushButton>(*dialog, "pushButton_Set")->click();
    }
}

void TestRun::run(CalibrationSet &runner, const char *button)
{
    ++m_Acquisitions;
    child<QPushButton>(runner, button)->click();
}

void TestRun::acquisitionShowsAndKeepsReadings()
{
    // Only the display is in ℉; the samples are still compared in ℃ below.
    m_Info.TemperatureUnit = QStringLiteral("℉");
    CalibrationGetData dialog;
    const QDateTime start = m_Clock->now();
    // A run of 600 ms that begins at the virtual clock's current time.
    dialog.SetSystemInfo(&m_Info, start, 600);
    // exec returns once handle has clicked 结束 after the end-of-acquisition box.
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(m_Answerer->last().title, QStringLiteral("提示"));
    QCOMPARE(lastBox(), QStringLiteral("数据采集结束。"));
    QCOMPARE(child<QPushButton>(dialog, "pushButton_Stop")->text(), QStringLiteral("结束"));

    // 600 ms at 0.3 s: readings 0, 1 and 2, 300 ms apart from the moment the run began.
    const QList<Struct_CalibrationSample> samples = dialog.Samples();
    QCOMPARE(samples.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(samples.at(i).Time, start.addMSecs(300 * i).toString(TimeFormat));
        QCOMPARE(samples.at(i).Values, FakeCollector::values(i, 3));   // ℃ as read
    }

    // The table shows the newest on top, in ℉ with two decimals.
    auto *table = child<QTableView>(dialog, "tableWidget_Data");
    QAbstractItemModel *model = table->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("采集时间"));
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("T3"));
    // Row 0 holds the last sample and row 2 the first.
    QCOMPARE(model->index(0, 0).data().toString(), samples.at(2).Time);
    QCOMPARE(model->index(2, 0).data().toString(), samples.at(0).Time);
    // Reading 2, channel 1: 22.1 ℃ is 71.78 ℉.
    QCOMPARE(model->index(0, 2).data().toString(), QStringLiteral("71.78"));
    QCOMPARE(model->index(0, 2).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The chart has one series per channel and the readings in the display unit.
    auto *chart = dialog.findChild<ChartView *>();
    QVERIFY(chart);
    // The chart's series are flushed before they are counted, so all three readings are in them.
    chart->FlushSeries();
    QCOMPARE(chart->seriesCount(), 3);
    QCOMPARE(chart->series(0)->count(), 3);
    QCOMPARE(chart->series(1)->at(2).y(), 71.78);
    QCOMPARE(chart->homeMinimum(), 68.0);
}

void TestRun::noCloseWhileRunning()
{
    // The real clock, so the start an hour ahead really is still being waited for while the test
    // runs.
    AcquisitionClock::setStandard(nullptr);
    CalibrationGetData dialog;
    dialog.SetSystemInfo(&m_Info, QDateTime::currentDateTime().addSecs(3600), 10000);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Neither close() nor Escape ends the dialog while it waits or runs.
    QVERIFY(!dialog.close());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());

    // Stopped while waiting for the start: no samples, a good end.
    child<QPushButton>(dialog, "pushButton_Stop")->click();
    QTRY_COMPARE(lastBox(), QStringLiteral("数据采集结束。"));
    QTRY_COMPARE(child<QPushButton>(dialog, "pushButton_Stop")->text(), QStringLiteral("结束"));
    QVERIFY(dialog.Samples().isEmpty());
    // The collector is closed exactly once, even though it never gave a reading.
    QCOMPARE(m_Closes.load(), 1);
    QVERIFY(dialog.close());
}

void TestRun::acquisitionFailures_data()
{
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("shortAt");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("samples");
    QTest::newRow("does not open") << false << -1 << "连接设备失败！" << 0;
    // Reading 0 arrives before reading 1 comes back short, so one sample is kept.
    QTest::newRow("second reading short") << true << 1 << "采集器获取温度异常！" << 1;
}

void TestRun::acquisitionFailures()
{
    QFETCH(bool, opens);
    QFETCH(int, shortAt);
    QFETCH(QString, message);
    QFETCH(int, samples);
    m_OpenResult = opens;
    m_ShortAt = shortAt;
    CalibrationGetData dialog;
    dialog.SetSystemInfo(&m_Info, QDateTime::currentDateTime(), 3000);
    dialog.exec();
    QCOMPARE(m_Answerer->last().title, QStringLiteral("警告"));
    QCOMPARE(lastBox(), message);
    QCOMPARE(dialog.Samples().size(), samples);
    // The collector is closed once in every failure row, including the one where it never opened.
    QCOMPARE(m_Closes.load(), 1);
}

void TestRun::destroyedMidRunJoinsWorker()
{
    // The real clock and a 60 s run, so the run is still going when the dialog is deleted.
    AcquisitionClock::setStandard(nullptr);
    auto *dialog = new CalibrationGetData;
    dialog->SetSystemInfo(&m_Info, QDateTime::currentDateTime(), 60000);
    // Waits for the first reading, so the worker is certainly running when the dialog is
    // destroyed.
    QTRY_VERIFY(!dialog->Samples().isEmpty());
    delete dialog;
    // The worker ended and closed the collector before the collector went.
    QCOMPARE(m_Closes.load(), 1);
}

void TestRun::itemsOfTheProject()
{
    // Only a uniformity programme: the rate group is disabled, and with LinearData empty the
    // linearity group is disabled too.
    m_Info.CurrentCalibration = project(true, false);
    // The start field shows the time at which the runner was set up, whole
    // seconds at least.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    CalibrationSet runner;
    runner.SetSystemInfo(&m_Info);
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(child<QGroupBox>(runner, "groupBox_Uniformity")->isEnabled());
    QVERIFY(!child<QGroupBox>(runner, "groupBox_Rate")->isEnabled());
    QVERIFY(!child<QGroupBox>(runner, "groupBox_Linear")->isEnabled());
    QCOMPARE(child<QTimeEdit>(runner, "timeEdit_Long_1")->maximumTime(), QTime(23, 59, 59));
    auto *start = child<QDateTimeEdit>(runner, "dateTimeEdit_Time_1");
    QVERIFY2(start->dateTime() >= before && start->dateTime() <= after, qPrintable(start->dateTime().toString()));
    // The minimum equals the shown start, so no earlier start can be picked.
    QCOMPARE(start->minimumDateTime().secsTo(start->dateTime()), 0);
}

void TestRun::saveChecks_data()
{
    QTest::addColumn<bool>("uniformity");
    QTest::addColumn<bool>("rate");
    QTest::addColumn<QString>("linear");
    QTest::addColumn<QStringList>("runs");   // "uniformity", "rate", "linear"
    QTest::addColumn<QString>("message");    // empty: saved

    // A programme name in LinearData enables the linearity item but is not a set of 28 values, so
    // it counts as not entered.
    const QString programme = QStringLiteral("均匀度程序");
    QTest::newRow("uniformity not run") << true << false << "" << QStringList() << "没有均匀性校准数据！";
    QTest::newRow("rate not run") << true << true << "" << QStringList{"uniformity"} << "没有升降温速率校准数据！";
    QTest::newRow("linearity not entered") << false << true << programme << QStringList{"rate"}
                                           << "没有样本线性校准数据！";
    // "closed" opens the linearity dialog and leaves it without 确定.
    QTest::newRow("linearity closed unsaved") << false << true << programme << QStringList{"rate", "closed"}
                                              << "没有样本线性校准数据！";
    // With the duration left at its starting value, one uniformity run gives one reading, and that
    // is enough to save.
    QTest::newRow("one reading is enough") << true << false << "" << QStringList{"uniformity"} << "";
    // The items run out of order, so the save checks do not depend on the order of runs.
    QTest::newRow("everything") << true << true << programme << QStringList{"rate", "linear", "uniformity"} << "";
}

void TestRun::saveChecks()
{
    QFETCH(bool, uniformity);
    QFETCH(bool, rate);
    QFETCH(QString, linear);
    QFETCH(QStringList, runs);
    QFETCH(QString, message);

    m_Info.CurrentCalibration = project(uniformity, rate, linear);
    CalibrationSet runner;
    runner.SetSystemInfo(&m_Info);
    for (const QString &item : runs) {
        if (item == "uniformity")
            run(runner, "pushButton_Uniformity");
        if (item == "rate")
            run(runner, "pushButton_Rate");
        if (item == "linear" || item == "closed") {
            m_LinearInput = item == "linear" ? linearValues() : QStringList();
            child<QPushButton>(runner, "pushButton_Linear")->click();
        }
    }
    // Cleared so that lastBox reflects only what Save shows.
    m_Answerer->clear();
    child<QPushButton>(runner, "pushButton_Save")->click();
    QCOMPARE(lastBox(), message);
    // A refused save rejects the runner and writes no project row.
    QCOMPARE(runner.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("Calibration")), message.isEmpty() ? 1 : 0);
    if (!message.isEmpty())
        QCOMPARE(m_Answerer->last().title, QStringLiteral("警告"));
}

void TestRun::savesProjectSamplesAndDate()
{
    m_Info.CurrentCalibration = project(true, true, QStringLiteral("均匀度程序"));
    CalibrationSet runner;
    runner.SetSystemInfo(&m_Info);
    // A 1 s run at 0.3 s takes readings at 0, 300, 600 and 900 ms, giving four samples.
    child<QTimeEdit>(runner, "timeEdit_Long_1")->setTime(QTime(0, 0, 1));
    // The rate first: the uniformity rows are still stored first.
    run(runner, "pushButton_Rate");
    run(runner, "pushButton_Uniformity");
    m_LinearInput = linearValues();
    child<QPushButton>(runner, "pushButton_Linear")->click();
    QCOMPARE(runner.uniformitySamples().size(), 4);   // 1 s at 0.3 s
    QCOMPARE(runner.rateSamples().size(), 1);
    child<QPushButton>(runner, "pushButton_Save")->click();
    QCOMPARE(runner.result(), int(QDialog::Accepted));

    QList<Tool::Struct_Calibration> projects;
    QVERIFY(Tool::getCalibration(projects, QStringLiteral("项目R")));
    QCOMPARE(projects.size(), 1);
    // The stored LinearData is the entered values joined by commas, not the programme name it
    // started with.
    Tool::Struct_Calibration expected = project(true, true, linearValues().join(QLatin1Char(',')));
    QCOMPARE(RecordFixtures::fields(projects.first()), RecordFixtures::fields(expected));

    const QList<Tool::Struct_CalibrationData> rows = storedSamples();
    QCOMPARE(rows.size(), 5);
    QList<Struct_CalibrationSample> samples = runner.uniformitySamples() + runner.rateSamples();
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(rows.at(i).Name, QStringLiteral("项目R"));
        // The first four stored rows are the uniformity ones, although rate ran first.
        QCOMPARE(rows.at(i).Model, i < 4 ? Uniformity : Rate);
        QCOMPARE(rows.at(i).Time, samples.at(i).Time);
        // Each run gets a new collector whose readings start again at index 0, so the rate row
        // holds reading 0.
        QCOMPARE(rows.at(i).Values, FakeCollector::values(i < 4 ? i : 0, 3).join(QLatin1Char(',')));
    }
    // The device's calibration date becomes the project's Time.
    QCOMPARE(deviceDate(), QStringLiteral("2024-05-01 10:00:00"));
    // One start entry for each item run.
    QCOMPARE(auditCount(AuditCode::CalibrationStart), 2);
    QList<Tool::Struct_AuditLog> audit;
    Tool::getAuditLog(audit, QString(), QString(), QString(), QString::number(AuditCode::CalibrationStart));
    QStringList details;
    for (const Tool::Struct_AuditLog &entry : audit)
        details << entry.Details;
    // Sorted, since the order of the audit rows is not checked.
    details.sort();
    QCOMPARE(details, (QStringList{QStringLiteral("开始升降温速率校准。"), QStringLiteral("开始均匀度校准。")}));
}

void TestRun::overwriteQuestion()
{
    CalibrationSet runner;
    runner.SetSystemInfo(&m_Info);
    run(runner, "pushButton_Uniformity");
    const QList<Struct_CalibrationSample> first = runner.uniformitySamples();
    QCOMPARE(first.size(), 1);

    // No: nothing runs, nothing changes.
    m_Answerer->clear();
    // Answers No to the overwrite question.
    m_Answerer->queueAnswer(QMessageBox::No);
    run(runner, "pushButton_Uniformity");
    QCOMPARE(m_Answerer->boxes().first().text, QStringLiteral("此项目已有校准数据，重复校准会覆盖已存在的数据，是否继续？"));
    QCOMPARE(m_Answerer->boxes().first().title, QStringLiteral("警告"));
    QCOMPARE(runner.uniformitySamples().first().Time, first.first().Time);
    // The count is unchanged, so the question comes before any run starts or is logged.
    QCOMPARE(auditCount(AuditCode::CalibrationStart), 1);

    // Yes, and the new run cannot connect: the earlier samples stay, and the user is told.
    m_OpenResult = false;
    m_Answerer->clear();
    m_Answerer->queueAnswer(QMessageBox::Yes);
    run(runner, "pushButton_Uniformity");
    QCOMPARE(m_Answerer->texts(), (QStringList{QStringLiteral("此项目已有校准数据，重复校准会覆盖已存在的数据，是否继续？"),
                                               QStringLiteral("连接设备失败！"),
                                               QStringLiteral("本次采集没有数据，已保留原有的校准数据。")}));
    QCOMPARE(runner.uniformitySamples().first().Time, first.first().Time);
    // The start is logged even though the collector failed to open.
    QCOMPARE(auditCount(AuditCode::CalibrationStart), 2);

    // Yes with a run that reads: replaced.
    m_OpenResult = true;
    // A short wait before the replacing run, whose first sample must be later than the first
    // run's.
    QTest::qWait(5);
    m_Answerer->queueAnswer(QMessageBox::Yes);
    run(runner, "pushButton_Uniformity");
    QCOMPARE(runner.uniformitySamples().size(), 1);
    QVERIFY(runner.uniformitySamples().first().Time > first.first().Time);
}

void TestRun::failedSaveKeepsEverything()
{
    CalibrationSet runner;
    runner.SetSystemInfo(&m_Info);
    run(runner, "pushButton_Uniformity");
    run(runner, "pushButton_Rate");
    const QString before = deviceDate();

    // The rate rows come after the project row and the uniformity rows.
    QSqlQuery query;
    // SQLite trigger that aborts any insert of a rate row. Those rows go in after the project row
    // and the uniformity row, so zero rows afterwards shows that the whole save was rolled back
    // together.
    QVERIFY(query.exec(QStringLiteral("create trigger refuse_rate before insert on CalibrationData "
                                      "when new.Model = '升降温速率校准' begin select raise(abort, 'refused'); end")));
    m_Answerer->clear();
    child<QPushButton>(runner, "pushButton_Save")->click();
    QCOMPARE(lastBox(), QStringLiteral("添加数据失败！"));
    QCOMPARE(m_Answerer->last().title, QStringLiteral("警告"));
    QCOMPARE(runner.result(), int(QDialog::Rejected));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("Calibration")), 0);
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("CalibrationData")), 0);
    // The device's calibration date is unchanged as well.
    QCOMPARE(deviceDate(), before);
    // The samples in memory survive the failure, so saving again needs no new runs.
    QCOMPARE(runner.uniformitySamples().size(), 1);
    QCOMPARE(runner.rateSamples().size(), 1);

    // The user may try again.
    QVERIFY(query.exec(QStringLiteral("drop trigger refuse_rate")));
    child<QPushButton>(runner, "pushButton_Save")->click();
    QCOMPARE(runner.result(), int(QDialog::Accepted));
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("Calibration")), 1);
    // One uniformity row and one rate row.
    QCOMPARE(RecordFixtures::rowCount(QStringLiteral("CalibrationData")), 2);
}

void TestRun::rememberedDurations()
{
    {
        CalibrationSet runner;
        child<QTimeEdit>(runner, "timeEdit_Long_1")->setTime(QTime(1, 2, 3));
        child<QTimeEdit>(runner, "timeEdit_Long_2")->setTime(QTime(0, 30, 0));
    }
    QSettings settings(QStringLiteral("config.ini"), QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Calibration/TimeLong1")).toString(), QStringLiteral("01:02:03"));
    QCOMPARE(settings.value(QStringLiteral("Calibration/TimeLong2")).toString(), QStringLiteral("00:30:00"));
    // A value that does not parse as a time makes the runner show 00:00:00, while the valid one is
    // still read.
    settings.setValue(QStringLiteral("Calibration/TimeLong2"), QStringLiteral("later"));
    settings.sync();
    CalibrationSet runner;
    QCOMPARE(child<QTimeEdit>(runner, "timeEdit_Long_1")->time(), QTime(1, 2, 3));
    QCOMPARE(child<QTimeEdit>(runner, "timeEdit_Long_2")->time(), QTime(0, 0, 0));
}

void TestRun::linearFill_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("cells");       // positions 0 to 27 as shown
    QTest::addColumn<QString>("message");         // after 确定
    QTest::addColumn<QString>("stored");

    const QStringList values = linearValues();
    // One gap falls in the raw grid (position 3) and one in the results grid (position 25).
    QStringList gaps = values;
    gaps[3] = QString();
    gaps[25] = QString();
    QStringList spaced = values;
    spaced[27] = QStringLiteral(" ");

    // A field that is not a list of values shows all 28 cells empty, fails the completeness check
    // and is stored unchanged.
    QTest::newRow("programme name") << "均匀度程序" << QStringList() << "请将数据填写完整！" << "均匀度程序";
    QTest::newRow("28 values") << values.join(',') << values << "" << values.join(',');
    QTest::newRow("28 parts with gaps") << gaps.join(',') << gaps << "请将数据填写完整！" << gaps.join(',');
    // Only the first 28 parts are shown, and 确定 stores only those 28.
    QTest::newRow("30 parts") << (values + QStringList{"x", "y"}).join(',') << values << "" << values.join(',');
    // A single space counts as a filled cell.
    QTest::newRow("a space is a value") << spaced.join(',') << spaced << "" << spaced.join(',');
}

void TestRun::linearFill()
{
    QFETCH(QString, field);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    QFETCH(QString, stored);

    Tool::Struct_Calibration record = project(true, false, field);
    CalibrationLinear dialog;
    dialog.SetCalibration(record);
    auto *raw = child<QTableWidget>(dialog, "tableWidget_Data");
    auto *results = child<QTableWidget>(dialog, "tableWidget_Data1");
    QCOMPARE(raw->columnCount(), 11);
    QCOMPARE(results->columnCount(), 5);
    QCOMPARE(raw->item(1, 0)->text(), QStringLiteral("U2"));
    QStringList shown;
    for (int k = 0; k < 20; ++k)
        shown << raw->item(k / 10, k % 10 + 1)->text();
    for (int k = 20; k < 28; ++k)
        shown << results->item((k - 20) / 4, (k - 20) % 4 + 1)->text();
    // QVector<QString>(28) gives 28 empty strings, the expected display when nothing could be
    // filled in.
    QCOMPARE(shown, cells.isEmpty() ? QVector<QString>(28).toList() : cells);

    m_Answerer->clear();
    child<QPushButton>(dialog, "pushButton_Set")->click();
    QCOMPARE(lastBox(), message);
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    // After a refusal, LinearData stays as the field was given.
    QCOMPARE(dialog.calibration().LinearData, stored);
}

void TestRun::linearRefusesComma()
{
    CalibrationLinear dialog;
    dialog.SetCalibration(project(true, false, linearValues().join(',')));
    dialog.show();
    // The window must be active so the key clicks reach the table.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *raw = child<QTableWidget>(dialog, "tableWidget_Data");
    raw->setFocus();
    raw->setCurrentCell(0, 1);
    // Typing starts the editor; a double click would not.
    QTest::keyClicks(raw, QStringLiteral("1"));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // The editor drops the comma: "1" followed by ",5" ends as "15".
    QTest::keyClicks(editor, QStringLiteral(",5"));
    QCOMPARE(editor->text(), QStringLiteral("15"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(raw->item(0, 1)->text(), QStringLiteral("15"));

    // A comma that got in some other way is refused at 确定.
    raw->item(1, 10)->setText(QStringLiteral("2,5"));
    m_Answerer->clear();
    child<QPushButton>(dialog, "pushButton_Set")->click();
    QCOMPARE(lastBox(), QStringLiteral("数据中不能含有逗号！"));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

void TestRun::linearThroughRunner()
{
    m_Info.CurrentCalibration = project(false, true, QStringLiteral("均匀度程序"));
    CalibrationSet runner;
    runner.SetSystemInfo(&m_Info);
    QVERIFY(child<QGroupBox>(runner, "groupBox_Linear")->isEnabled());
    m_LinearInput.clear();   // closed without 确定
    child<QPushButton>(runner, "pushButton_Linear")->click();
    // Closing without 确定 leaves the programme name in place.
    QCOMPARE(runner.calibration().LinearData, QStringLiteral("均匀度程序"));
    m_LinearInput = linearValues();
    child<QPushButton>(runner, "pushButton_Linear")->click();
    QCOMPARE(runner.calibration().LinearData, linearValues().join(','));
}

QTEST_MAIN(TestRun)
#include "tst_run.moc"
