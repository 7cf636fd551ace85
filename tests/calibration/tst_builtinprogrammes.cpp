// A whole calibration as a new laboratory runs it with the simulator tool's
// profiles "jjf" and "gbt": the set-up picks the built-in programmes, both
// items are recorded from the simulated cycler through the real driver and
// saved, and on the data-export page the certificate (the original record
// under GB/T, which has no certificate) opens the plateau confirmation,
// whose automatic recognition must place every plateau inside its hold, and
// finds every ramp of the rate programme.
#include "calibration/Calibration.h"
#include "calibration/CalibrationSet.h"
#include "data/CalibrationBasis.h"
#include "export/DataExport.h"
#include "export/DataExportConfirm.h"
#include "widgets/ChartView.h"
#include "tests/calibration/CalibrationFixtures.h"
#include "tests/calibration/FormChild.h"
#include "tests/calibration/VirtualClock.h"
#include "tests/sims/CollectorProfiles.h"
#include "tests/sims/CollectorSimulator.h"
#include "tests/sims/CyclerProgramme.h"
#include "tests/support/FileDialogAnswer.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/TcpPeer.h"
#include "tests/support/TestWorkDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

namespace {
// A certificate takes at most 15 probes.
constexpr int Channels = 15;
constexpr double Interval = 1.0; // s

// Seconds from the first sample of a row list.
double secondsFrom(const QDateTime &first, const QDateTime &time)
{
    return double(first.msecsTo(time)) / 1000.0;
}

QTime durationFor(const CyclerProgramme &programme)
{
    // A minute more than the programme, as an operator allows.
    return QTime(0, 0).addSecs(int(programme.duration()) + 60);
}
} // namespace

class TestBuiltInProgrammes : public QObject
{
    Q_OBJECT

private slots:
    void wholeCalibration_data();
    void wholeCalibration();
};

void TestBuiltInProgrammes::wholeCalibration_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("basis");
    QTest::addColumn<QString>("document"); // the button that asks for it
    QTest::newRow("JJF1527-2015") << "jjf" << CalibrationBasis::jjf() << "pushButton_Certificate";
    QTest::newRow("GB/T 42753-2023") << "gbt" << CalibrationBasis::gbt() << "pushButton_Record";
}

void TestBuiltInProgrammes::wholeCalibration()
{
    QFETCH(QString, profile);
    QFETCH(QString, basis);
    QFETCH(QString, document);
    const CyclerProgramme uniformity(CyclerProgramme::builtIn(profile + QStringLiteral("-uniformity")));
    const CyclerProgramme rate(CyclerProgramme::builtIn(profile + QStringLiteral("-rate")));

    TestWorkDir dir;
    QVERIFY(dir.isValid());
    // The readings keep their schedule however slow the machine is, and the
    // cycler plays by the same clock.
    VirtualClock clock(QDateTime::currentDateTime());
    AcquisitionClock::setStandard(&clock);
    const auto restore = qScopeGuard([] { AcquisitionClock::setStandard(nullptr); });

    CollectorSimulator sim;
    sim.clock().setSource([&clock] { return double(clock.elapsedMs()) / 1000.0; });
    RunSource played;
    QVERIFY(CollectorProfiles::source(profile, played));
    sim.setRunSource(played);
    sim.setNoise(0.02, 7);
    TcpPeer peer;
    QVERIFY(peer.listen());
    sim.attach(peer);

    QVERIFY(QSqlDatabase::database().transaction());
    QVERIFY(CalibrationFixtures::addLaboratory(
        Channels, CalibrationFixtures::instrument(QStringLiteral("网络"), QStringLiteral("127.0.0.1"),
                                                  QString::number(peer.port()))));
    QVERIFY(QSqlDatabase::database().commit());
    // As after a login: the built-in programmes of the language and basis.
    QVERIFY(Tool::resetDefaultCyclicFiles(QStringLiteral("中文"), basis));

    Struct_SystemInfo info;
    info.Language = QStringLiteral("中文");
    info.CalibrationBasis = basis;
    info.TemperatureUnit = QStringLiteral("℃");
    info.TemperatureAccuracy = 2;
    info.Format = QStringLiteral("Word");
    info.CurrentUser.Name = QStringLiteral("tester");
    info.CurrentUser.CalibrationStartUp = true;
    info.CurrentUser.CalibrationReport = info.CurrentUser.OriginalRecord = info.CurrentUser.Custom = true;

    ModalAnswerer answerer;
    QList<QDateTime> lines;
    answerer.setDialogHandler([&lines](QDialog *dialog) {
        if (dialog->objectName() == QStringLiteral("CalibrationGetDataClass")) {
            auto *button = child<QPushButton>(*dialog, "pushButton_Stop");
            if (button->text() == QStringLiteral("结束"))
                button->click();
        } else if (auto *confirm = qobject_cast<DataExportConfirm *>(dialog)) {
            auto *chart = child<ChartView>(*confirm, "chartView");
            for (int i = 0; i < chart->TimeLineCount(); ++i) {
                int tag = 0;
                QDateTime time;
                if (chart->GetTimeLine(i, tag, time))
                    lines << time;
            }
            child<QPushButton>(*confirm, "pushButton_OK")->click();
        } else if (!answerFileDialog(QString())(dialog)) {
            return false;
        }
        return true;
    });

    // The set-up with the built-in programmes "1" and "2".
    {
        Calibration setup;
        setup.SetSystemInfo(&info);
        child<QLineEdit>(setup, "lineEdit_ProjectName")->setText(QStringLiteral("内置程序"));
        child<QLineEdit>(setup, "lineEdit_Company")->setText(QStringLiteral("实验室"));
        child<QLineEdit>(setup, "lineEdit_AmbientTemperature")->setText(QStringLiteral("22.5"));
        child<QLineEdit>(setup, "lineEdit_AmbientHumidity")->setText(QStringLiteral("40"));
        child<QLineEdit>(setup, "lineEdit_AmbientPressure")->setText(QStringLiteral("1000"));
        child<QLineEdit>(setup, "lineEdit_Interval")->setText(QString::number(Interval));
        child<QLineEdit>(setup, "lineEdit_Calibrated")->setText(QStringLiteral("张三"));
        child<QLineEdit>(setup, "lineEdit_Checked")->setText(QStringLiteral("李四"));
        child<QCheckBox>(setup, "checkBox_Uniformity")->click();
        child<QCheckBox>(setup, "checkBox_Rate")->click();
        auto *uniformityBox = child<QComboBox>(setup, "comboBox_Uniformity");
        auto *rateBox = child<QComboBox>(setup, "comboBox_Rate");
        uniformityBox->setCurrentIndex(uniformityBox->findText(QStringLiteral("1-均匀度")));
        rateBox->setCurrentIndex(rateBox->findText(QStringLiteral("2-升降温速率")));
        QVERIFY(uniformityBox->currentIndex() >= 0 && rateBox->currentIndex() >= 0);
        child<QPushButton>(setup, "pushButton_Next")->click();
        QCOMPARE(answerer.texts(), QStringList());
        QCOMPARE(setup.result(), int(QDialog::Accepted));
    }

    // Both items, the cycler starting its programme with each acquisition.
    {
        CalibrationSet runner;
        runner.SetSystemInfo(&info);
        child<QTimeEdit>(runner, "timeEdit_Long_1")->setTime(durationFor(uniformity));
        child<QTimeEdit>(runner, "timeEdit_Long_2")->setTime(durationFor(rate));
        child<QPushButton>(runner, "pushButton_Uniformity")->click();
        child<QPushButton>(runner, "pushButton_Rate")->click();
        QCOMPARE(answerer.texts(), QStringList({QStringLiteral("数据采集结束。"), QStringLiteral("数据采集结束。")}));
        QCOMPARE(sim.runCount(), 2);
        child<QPushButton>(runner, "pushButton_Save")->click();
        QCOMPARE(runner.result(), int(QDialog::Accepted));
    }
    answerer.clear();

    // The document from the data-export page, as the user asks for it.
    DataExport page;
    page.SetSystemInfo(&info);
    page.show();
    auto *table = child<QTableWidget>(page, "tableWidget_Data");
    QCOMPARE(table->rowCount(), 1);
    const QRect cell = table->visualItemRect(table->item(0, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    auto *button = page.findChild<QPushButton *>(document);
    QVERIFY(button && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    // No message: neither a failed recognition nor a refused confirmation.
    QCOMPARE(answerer.texts(), QStringList());

    const ExportData &data = page.Data();
    const int steps = uniformity.steps().size();
    QCOMPARE(data.UniformitySteps.size(), steps);
    QCOMPARE(lines.size(), 2 * steps);
    QCOMPARE(data.Plateaus.size(), steps);
    const QDateTime first = data.UniformityRows.first().Time;
    for (int k = 0; k < steps; ++k) {
        QCOMPARE(data.UniformitySteps.at(k).Temperature, uniformity.steps().at(k).Celsius);
        // Every plateau lies inside the hold of its step.
        const Struct_DataSegment &plateau = data.Plateaus.at(k);
        const double from = secondsFrom(first, plateau.StartTime);
        const double to = secondsFrom(first, plateau.EndTime);
        QVERIFY2(from >= uniformity.holdStart(k) && to <= uniformity.holdEnd(k),
                 qPrintable(QStringLiteral("step %1: plateau %2 s to %3 s, hold %4 s to %5 s")
                                .arg(k + 1)
                                .arg(from)
                                .arg(to)
                                .arg(uniformity.holdStart(k))
                                .arg(uniformity.holdEnd(k))));
        // The hold time less the discard time of 10 s, within a row.
        QVERIFY(qAbs((to - from) - (60.0 * uniformity.steps().at(k).Minutes - 10.0)) <= Interval);
    }

    // Every ramp of the rate programme lies between two holds; it ends at the
    // first row of the next hold, which the wells, lagging behind the block,
    // may reach up to a row after the block does.
    QCOMPARE(data.Ramps.size(), rate.steps().size() - 1);
    const QDateTime rateFirst = data.RateRows.first().Time;
    for (int i = 0; i < data.Ramps.size(); ++i) {
        const double from = secondsFrom(rateFirst, data.Ramps.at(i).StartTime);
        const double to = secondsFrom(rateFirst, data.Ramps.at(i).EndTime);
        QVERIFY2(from >= rate.holdEnd(i) && to <= rate.holdStart(i + 1) + Interval && from < to,
                 qPrintable(QStringLiteral("ramp %1: %2 s to %3 s, holds end %4 s and start %5 s").arg(i + 1).arg(from).arg(to).arg(rate.holdEnd(i)).arg(rate.holdStart(i + 1))));
    }
}

QTEST_MAIN(TestBuiltInProgrammes)
#include "tst_builtinprogrammes.moc"
