// The project set-up: its checks in their order, the right that opens the run,
// the project record and what it leaves in the settings record, ℉ input stored
// in ℃, and the remembered values of "config.ini".
#include "calibration/Calibration.h"
#include "data/SystemConfig.h"
#include "tests/calibration/CalibrationFixtures.h"
#include "tests/calibration/FormChild.h"
#include "tests/support/ModalAnswerer.h"
#include "tests/support/RecordFixtures.h"
#include "tests/support/TestWorkDir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QValidator>
#include <QtTest>

namespace {
// Drives the Calibration set-up dialog and checks how its Next button answers. The helpers find
// widgets by object name, fill in a form, build a user with or without CalibrationStartUp, and
// press Next while a ModalAnswerer records any message box it raises. init gives every test row a
// fresh TestWorkDir and seeds it in one transaction: the CalibrationFixtures::addLaboratory(3)
// records, a 16-channel and an altered standardizer, and a 12-point layout. cleanup deletes the
// directory. Each test points its dialog at m_Info through SetSystemInfo before using it, and Next
// writes the chosen project, standardizer and electrometer into that record.
QLineEdit *edit(const Calibration &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name);
}

void choose(const Calibration &dialog, const char *combo, const QString &text)
{
    // The combo is looked up by object name, and the item by its exact shown text.
    QComboBox *box = child<QComboBox>(dialog, combo);
    const int index = box->findText(text);
    // A missing text fails the test with that text as its message. QVERIFY2 returns only from this
    // helper, so the caller goes on with the combo at its old index.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

void tick(const Calibration &dialog, const char *box, bool on = true)
{
    QCheckBox *check = child<QCheckBox>(dialog, box);
    // The box is clicked only when its state differs, so calling this twice leaves it unchanged.
    // click() rather than setChecked is used so that the dialog gets the same signals as from a
    // user's click.
    if (check->isChecked() != on)
        check->click();
}

// A form that passes every check.
void fill(const Calibration &dialog)
{
    edit(dialog, "lineEdit_ProjectName")->setText(QStringLiteral("项目A"));
    edit(dialog, "lineEdit_Company")->setText(QStringLiteral("送检单位"));
    edit(dialog, "lineEdit_ProjectRemarks")->setText(QStringLiteral("备注"));
    edit(dialog, "lineEdit_AmbientTemperature")->setText(QStringLiteral("23.5"));
    edit(dialog, "lineEdit_AmbientHumidity")->setText(QStringLiteral("45"));
    edit(dialog, "lineEdit_AmbientPressure")->setText(QStringLiteral("1013"));
    // The later 1000 is the text that stays, and it is the pressure projectRecord expects in the
    // stored record.
    edit(dialog, "lineEdit_AmbientPressure")->setText(QStringLiteral("1000"));
    edit(dialog, "lineEdit_Interval")->setText(QStringLiteral("1"));
    edit(dialog, "lineEdit_Calibrated")->setText(QStringLiteral("张三"));
    edit(dialog, "lineEdit_Checked")->setText(QStringLiteral("李四"));
    // Uniformity is the only calibration item ticked here; the linear-only and rate-only rows of
    // checks untick it again.
    tick(dialog, "checkBox_Uniformity");
}

// Only Name and CalibrationStartUp are set. nextNeedsTheRight shows that the second one decides
// whether Next is enabled.
Tool::Struct_UesrManagement user(bool mayCalibrate)
{
    Tool::Struct_UesrManagement account;
    account.Name = QStringLiteral("tester");
    account.CalibrationStartUp = mayCalibrate;
    return account;
}

// Next, and the message it showed (empty: none).
QString next(Calibration &dialog, ModalAnswerer &answerer)
{
    // Clearing first makes count() reflect only the boxes raised by this click. last() is the
    // final one, so if several appear, only the last text is returned.
    answerer.clear();
    child<QPushButton>(dialog, "pushButton_Next")->click();
    return answerer.count() ? answerer.last().text : QString();
}
} // namespace

// Each _data slot feeds the slot of the same name row by row, and init and cleanup run around
// every row.
class TestSetup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checks_data();
    void checks();
    void nextNeedsTheRight();
    void projectRecord();
    void fahrenheitStoredAsCelsius_data();
    void fahrenheitStoredAsCelsius();
    void validators_data();
    void validators();
    void pressureTyped_data();
    void pressureTyped();
    void rememberedValues();
    void emptyLists();

private:
    // Created with new in init and deleted in cleanup, so no row sees another row's records or
    // config.ini.
    TestWorkDir *m_Dir = nullptr;
    // The settings record is handed to each dialog by pointer; Next fills CurrentCalibration,
    // CurrentStandardizer and CurrentElectrometer in it. init rebuilds it for every row, with ℃
    // and a user allowed to calibrate.
    Struct_SystemInfo m_Info;
};

void TestSetup::init()
{
    m_Dir = new TestWorkDir;
    QVERIFY(m_Dir->isValid());
    // One transaction: a commit per row would cost more than the test.
    QVERIFY(QSqlDatabase::database().transaction());
    QVERIFY(CalibrationFixtures::addLaboratory(3));
    // A 16-channel probe file, which the mismatch row pairs with the 12-point layout added below.
    Tool::Struct_Standardizer sixteen = CalibrationFixtures::probeFile(16);
    sixteen.Number = QStringLiteral("S16");
    sixteen.Name = QStringLiteral("十六通道");
    QVERIFY(Tool::addStandardizer(sixteen));
    // A copy of the three-channel probe file with B1 set to a two-item list; the broken row
    // expects the warning that its channel count and channel list disagree.
    Tool::Struct_Standardizer broken = CalibrationFixtures::probeFile(3);
    broken.Number = QStringLiteral("S99");
    broken.Name = QStringLiteral("坏文件");
    broken.B1 = QStringLiteral("1,2");
    QVERIFY(Tool::addStandardizer(broken));
    QVERIFY(Tool::addLayout(CalibrationFixtures::layout(12)));
    QVERIFY(QSqlDatabase::database().commit());
    m_Info = Struct_SystemInfo();
    m_Info.TemperatureUnit = QStringLiteral("℃");
    m_Info.CurrentUser = user(true);
}

void TestSetup::cleanup()
{
    delete m_Dir;
    m_Dir = nullptr;
}

void TestSetup::checks_data()
{
    // change is either a case handled by name in checks or "field=text" for one edit. An empty
    // message means Next must accept.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");

    QTest::newRow("all good") << "" << "";
    // Every edit is cleared in this row, yet the layout mismatch is the message, so that check
    // comes before all the field checks.
    QTest::newRow("12 wells for 16 channels, all else empty") << "mismatch" << "布点图与标准器不符！";
    QTest::newRow("probe-file lists disagree") << "broken" << "通道文件的通道数与其通道列表不符！";
    QTest::newRow("no name") << "lineEdit_ProjectName=" << "项目名称不能为空！";
    QTest::newRow("name taken") << "taken" << "项目名称重复！";
    QTest::newRow("no company") << "lineEdit_Company=" << "送检单位不能为空！";
    QTest::newRow("no ambient temperature") << "lineEdit_AmbientTemperature=" << "环境温度不能为空！";
    // A lone minus is not empty but is no number, so it gets the invalid message rather than the
    // empty one.
    QTest::newRow("ambient temperature a lone minus") << "lineEdit_AmbientTemperature=-" << "环境温度无效！";
    QTest::newRow("no humidity") << "lineEdit_AmbientHumidity=" << "环境湿度不能为空！";
    QTest::newRow("no pressure") << "lineEdit_AmbientPressure=" << "环境压力不能为空！";
    QTest::newRow("no calibrator") << "lineEdit_Calibrated=" << "校准员不能为空！";
    QTest::newRow("no checker") << "lineEdit_Checked=" << "核验员不能为空！";
    // A single space counts as filled in, so the empty check does not trim.
    QTest::newRow("blank checker is content") << "lineEdit_Checked= " << "";
    // 0.3 is the shortest interval accepted, and 0.29 is refused.
    QTest::newRow("interval 0.3") << "lineEdit_Interval=0.3" << "";
    QTest::newRow("interval 0.29") << "lineEdit_Interval=0.29" << "采集间隔过短！";
    // An empty or unparsable interval gets the same too-short message, not an empty-field one.
    QTest::newRow("no interval") << "lineEdit_Interval=" << "采集间隔过短！";
    QTest::newRow("interval a lone point") << "lineEdit_Interval=." << "采集间隔过短！";
    QTest::newRow("interval 1.2.3") << "lineEdit_Interval=1.2.3" << "采集间隔过短！";
    // Linearity alone counts as no calibration item, while rate alone is enough.
    QTest::newRow("linearity alone") << "linear only" << "请设置校准项目！";
    QTest::newRow("rate alone") << "rate only" << "";
}

void TestSetup::checks()
{
    QFETCH(QString, change);
    QFETCH(QString, message);

    Calibration dialog;
    dialog.SetSystemInfo(&m_Info);
    ModalAnswerer answerer;
    fill(dialog);
    // With every edit cleared and uniformity unticked, only the standardizer and layout choice can
    // decide the message.
    if (change == "mismatch") {
        for (QLineEdit *line : dialog.findChildren<QLineEdit *>())
            line->clear();
        tick(dialog, "checkBox_Uniformity", false);
        choose(dialog, "comboBox_StandardizerList", QStringLiteral("S16-十六通道"));
        choose(dialog, "comboBox_Layout", QStringLiteral("布点图12"));
    } else if (change == "broken") {
        choose(dialog, "comboBox_StandardizerList", QStringLiteral("S99-坏文件"));
    } else if (change == "taken") {
        // A stored project already has the name that fill typed, so Next finds it taken.
        Tool::Struct_Calibration project;
        project.CalibrationName = QStringLiteral("项目A");
        QVERIFY(Tool::addCalibration(project));
    } else if (change == "linear only") {
        tick(dialog, "checkBox_Uniformity", false);
        tick(dialog, "checkBox_Linear");
    } else if (change == "rate only") {
        tick(dialog, "checkBox_Uniformity", false);
        tick(dialog, "checkBox_Rate");
    } else if (!change.isEmpty()) {
        // "lineEdit_Checked= " splits into the name and a single space; an empty right side clears
        // the field.
        const QStringList parts = change.split(QLatin1Char('='));
        edit(dialog, qPrintable(parts.at(0)))->setText(parts.at(1));
    }

    QCOMPARE(next(dialog, answerer), message);
    // A clean pass must leave the dialog Accepted, and any warning must leave it Rejected.
    QCOMPARE(dialog.result(), message.isEmpty() ? int(QDialog::Accepted) : int(QDialog::Rejected));
    if (!message.isEmpty()) {
        // Every warning in this table carries the same box title.
        QCOMPARE(answerer.last().title, QStringLiteral("警告"));
        // The settings record holds what Next saw even when a check failed.
        QCOMPARE(m_Info.CurrentCalibration.CalibrationName, edit(dialog, "lineEdit_ProjectName")->text());
    }
}

void TestSetup::nextNeedsTheRight()
{
    // Each value gets a fresh dialog, so the enabled state is decided once SetSystemInfo has been
    // given the current user.
    for (const bool may : {false, true}) {
        m_Info.CurrentUser = user(may);
        Calibration dialog;
        dialog.SetSystemInfo(&m_Info);
        QCOMPARE(child<QPushButton>(dialog, "pushButton_Next")->isEnabled(), may);
    }
}

void TestSetup::projectRecord()
{
    Calibration dialog;
    dialog.SetSystemInfo(&m_Info);
    ModalAnswerer answerer;
    // List items show the fixture record's fields joined by hyphens, with the fixture device
    // first.
    QCOMPARE(child<QComboBox>(dialog, "comboBox_PCRList")->itemText(0), QStringLiteral("P01-T100-SN-100"));
    QCOMPARE(child<QComboBox>(dialog, "comboBox_ElectrometerList")->itemText(0), QStringLiteral("E01-8403A-SN-8403"));
    // Before any box is ticked, the programme combos are disabled, and the uniformity one already
    // lists two entries.
    QCOMPARE(child<QComboBox>(dialog, "comboBox_Uniformity")->count(), 2);
    QVERIFY(!child<QComboBox>(dialog, "comboBox_Uniformity")->isEnabled());
    QVERIFY(!child<QComboBox>(dialog, "comboBox_Linear")->isEnabled());

    fill(dialog);
    tick(dialog, "checkBox_Rate");
    QVERIFY(child<QComboBox>(dialog, "comboBox_Rate")->isEnabled());
    // Index 1 picks the second rate programme, which the record shows as 速率程序.
    child<QComboBox>(dialog, "comboBox_Rate")->setCurrentIndex(1);
    // Linear is ticked but left at its first entry, stored as the same programme text as
    // uniformity.
    tick(dialog, "checkBox_Linear");
    choose(dialog, "comboBox_StandardizerList", QStringLiteral("S01-探头组"));
    choose(dialog, "comboBox_Layout", QStringLiteral("布点图3"));
    // One second is taken off because Time is stored only to the second. A stamp cut down from the
    // current second would otherwise fall before the start of the window.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QCOMPARE(next(dialog, answerer), QString());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const Tool::Struct_Calibration &project = m_Info.CurrentCalibration;
    const Tool::Struct_PCRDevice device = CalibrationFixtures::device();
    const Tool::Struct_Standardizer file = CalibrationFixtures::probeFile(3);
    const Tool::Struct_Layout layout = CalibrationFixtures::layout(3);
    // This is the stored record in the field order that RecordFixtures::fields returns. Time comes
    // from the record itself and is checked on its own below.
    const QStringList expected{
        "项目A", "送检单位", "备注", project.Time, "1", "23.5", "45", "1000", "张三", "李四",
        device.DeviceName, device.DeviceModel, device.SerialNumber, device.Manufacturer, device.CertificateNumber,
        CalibrationFixtures::instrument().DeviceName, file.Name, file.ChannelCount, file.ChannelNumbers, file.Spare,
        "均匀度程序", "速率程序", "均匀度程序", layout.Name, layout.Points};
    QCOMPARE(RecordFixtures::fields(project), expected);
    // Time must parse in this format and fall between the start of the window and now.
    const QDateTime time = QDateTime::fromString(project.Time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QVERIFY(time >= before && time <= QDateTime::currentDateTime());
    // The chosen standardizer and electrometer go into the settings record with all their fields.
    QCOMPARE(RecordFixtures::fields(m_Info.CurrentStandardizer), RecordFixtures::fields(file));
    QCOMPARE(RecordFixtures::fields(m_Info.CurrentElectrometer),
             RecordFixtures::fields(CalibrationFixtures::instrument()));
}

void TestSetup::fahrenheitStoredAsCelsius_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // A worked example: (77 − 32) × 5 / 9 = 25 and (−4 − 32) × 5 / 9 = −20. Converted values keep
    // two decimals, while under ℃ the text is stored as typed.
    QTest::newRow("℉") << "℉" << "77" << "25.00";
    QTest::newRow("℉ below zero ℃") << "℉" << "-4" << "-20.00";
    QTest::newRow("℃ as typed") << "℃" << "77" << "77";
}

void TestSetup::fahrenheitStoredAsCelsius()
{
    QFETCH(QString, unit);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // This is set before the dialog is built, so both its label and its conversion use this unit.
    m_Info.TemperatureUnit = unit;
    {
        // The dialog lives in its own scope, so it is gone before config.ini is read below.
        Calibration dialog;
        dialog.SetSystemInfo(&m_Info);
        ModalAnswerer answerer;
        // The label beside the ambient temperature shows the configured unit text.
        QCOMPARE(child<QLabel>(dialog, "label_AmbientTemperature_1")->text(), unit);
        fill(dialog);
        edit(dialog, "lineEdit_AmbientTemperature")->setText(typed);
        QCOMPARE(next(dialog, answerer), QString());
        QCOMPARE(m_Info.CurrentCalibration.AmbientTemperature, stored);
    }
    // The remembered value stays in the unit it was typed in.
    QCOMPARE(SystemConfig::value(QStringLiteral("config.ini"), QStringLiteral("Calibration/AmbientTemperature")).toString(),
             typed);
}

void TestSetup::validators_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // Only Acceptable counts, so a text the validator calls Intermediate is not acceptable here.
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("humidity 100") << "lineEdit_AmbientHumidity" << "100" << true;
    QTest::newRow("humidity 101") << "lineEdit_AmbientHumidity" << "101" << false;
    // Humidity takes whole numbers up to 100, and pressure whole numbers from 0 to 1100.
    // Temperature takes a sign and decimals but no exponent, and the interval takes no sign.
    QTest::newRow("humidity 5.5") << "lineEdit_AmbientHumidity" << "5.5" << false;
    QTest::newRow("pressure 0") << "lineEdit_AmbientPressure" << "0" << true;
    QTest::newRow("pressure 999") << "lineEdit_AmbientPressure" << "999" << true;
    QTest::newRow("pressure 1013") << "lineEdit_AmbientPressure" << "1013" << true;
    QTest::newRow("pressure 1100") << "lineEdit_AmbientPressure" << "1100" << true;
    QTest::newRow("pressure 1101") << "lineEdit_AmbientPressure" << "1101" << false;
    QTest::newRow("pressure 2000") << "lineEdit_AmbientPressure" << "2000" << false;
    QTest::newRow("pressure 101.3") << "lineEdit_AmbientPressure" << "101.3" << false;
    QTest::newRow("pressure -1") << "lineEdit_AmbientPressure" << "-1" << false;
    QTest::newRow("temperature -5.5") << "lineEdit_AmbientTemperature" << "-5.5" << true;
    QTest::newRow("temperature 2e3") << "lineEdit_AmbientTemperature" << "2e3" << false;
    QTest::newRow("interval 0.5") << "lineEdit_Interval" << "0.5" << true;
    QTest::newRow("interval -1") << "lineEdit_Interval" << "-1" << false;
}

void TestSetup::validators()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    Calibration dialog;
    dialog.SetSystemInfo(&m_Info);
    QLineEdit *line = edit(dialog, qPrintable(field));
    // validate takes the cursor position by reference and may move it; its value afterwards is not
    // checked.
    int position = 0;
    QCOMPARE(line->validator()->validate(text, position) == QValidator::Acceptable, acceptable);
}

void TestSetup::pressureTyped_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    // Normal air pressure in mbar goes in whole; a key past 1100 is refused.
    QTest::newRow("1013") << "1013" << "1013";
    QTest::newRow("1100") << "1100" << "1100";
    // Keys 1, 1 and 0 give 110, which is in range. The last 1 would make 1101, so it is dropped.
    QTest::newRow("1101") << "1101" << "110";
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("850") << "850" << "850";
}

void TestSetup::pressureTyped()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    Calibration dialog;
    dialog.SetSystemInfo(&m_Info);
    // The dialog is shown and the test waits until it is exposed, so the typed keys reach the line
    // edit as they would for a user.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *line = edit(dialog, "lineEdit_AmbientPressure");
    // This empties whatever text the dialog started with, so the result comes from the keys alone.
    line->clear();
    QTest::keyClicks(line, keys);
    QCOMPARE(line->text(), shown);
}

void TestSetup::rememberedValues()
{
    const QString file = QStringLiteral("config.ini");
    // config.ini is written before the dialog exists, so the dialog reads these values by the time
    // SetSystemInfo returns.
    SystemConfig::setValue(file, QStringLiteral("Calibration/Interval"), QStringLiteral("0.5"));
    // abc is no number, and 150 is above humidity's limit of 100, so both edits start empty.
    SystemConfig::setValue(file, QStringLiteral("Calibration/AmbientTemperature"), QStringLiteral("abc"));
    SystemConfig::setValue(file, QStringLiteral("Calibration/AmbientHumidity"), QStringLiteral("150"));
    SystemConfig::setValue(file, QStringLiteral("Calibration/AmbientPressure"), QStringLiteral("1000"));
    {
        Calibration dialog;
        dialog.SetSystemInfo(&m_Info);
        // What the edits would not take stays out of them.
        QCOMPARE(edit(dialog, "lineEdit_Interval")->text(), QStringLiteral("0.5"));
        QCOMPARE(edit(dialog, "lineEdit_AmbientTemperature")->text(), QString());
        QCOMPARE(edit(dialog, "lineEdit_AmbientHumidity")->text(), QString());
        QCOMPARE(edit(dialog, "lineEdit_AmbientPressure")->text(), QStringLiteral("1000"));
        // Next is never pressed. After the dialog goes, the "-" has left abc in place, 60 has
        // replaced 150, and the empty interval has replaced 0.5.
        edit(dialog, "lineEdit_AmbientTemperature")->setText(QStringLiteral("-"));
        edit(dialog, "lineEdit_AmbientHumidity")->setText(QStringLiteral("60"));
        edit(dialog, "lineEdit_Interval")->setText(QString());
    }
    // Written whether or not the dialog was accepted; a value that is no number is not.
    QCOMPARE(SystemConfig::value(file, QStringLiteral("Calibration/AmbientTemperature")).toString(), QStringLiteral("abc"));
    QCOMPARE(SystemConfig::value(file, QStringLiteral("Calibration/AmbientHumidity")).toString(), QStringLiteral("60"));
    QCOMPARE(SystemConfig::value(file, QStringLiteral("Calibration/Interval")).toString(), QString());
}

void TestSetup::emptyLists()
{
    {
        // A second, unseeded work directory is in use here, so the dialog finds no PCR device
        // records. That check comes before the form, which fill left valid.
        TestWorkDir empty;
        QVERIFY(empty.isValid());
        Calibration dialog;
        dialog.SetSystemInfo(&m_Info);
        ModalAnswerer answerer;
        fill(dialog);
        QCOMPARE(next(dialog, answerer), QStringLiteral("请先添加PCR仪！"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // This reconnects to the seeded database of m_Dir before deleting rows from it.
    QVERIFY(m_Dir->openDatabase());
    QSqlQuery query;
    // With the cycle files gone but the devices still there, Next stops at the missing cycle file
    // instead.
    QVERIFY(query.exec(QStringLiteral("delete from CyclicFile")));
    Calibration dialog;
    dialog.SetSystemInfo(&m_Info);
    ModalAnswerer answerer;
    fill(dialog);
    QCOMPARE(next(dialog, answerer), QStringLiteral("请先添加循环文件！"));
}

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestSetup)
#include "tst_setup.moc"
