// A laboratory with a record in every list, texts as long as real ones, and a
// main window started on it and logged in as "admin" in a chosen language: the
// ground of the tests that look at every page and dialog.
#pragma once

#include "app/PCR.h"

#include "admin/AdminAdd.h"
#include "admin/AdminEdit.h"
#include "admin/Help.h"
#include "admin/Jurisdiction.h"
#include "calibration/Calibration.h"
#include "calibration/CalibrationGetData.h"
#include "calibration/CalibrationLinear.h"
#include "calibration/CalibrationSet.h"
#include "data/Tool.h"
#include "export/DataExportConfirm.h"
#include "export/Struct_DataRow.h"
#include "instruments/ui/ThermistorScan.h"
#include "probe/ProbeConfig.h"
#include "probe/ThermistorManual.h"
#include "registries/CyclicFile.h"
#include "registries/CyclicFileAdd.h"
#include "registries/CyclicFileDisplay.h"
#include "registries/LayoutAdd.h"
#include "registries/Standardizer.h"
#include "registries/StandardizerAdd.h"
#include "registries/StandardizerDisplay.h"
#include "widgets/QWaiting.h"

#include "tests/support/ModalAnswerer.h"
#include "tests/support/TestWorkDir.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <memory>

namespace LaboratoryFixture {

// Lets posted layout and resize events take effect.
inline void settle()
{
    // Runs three rounds of delivering posted events and then processing pending ones, so events
    // posted while earlier ones were handled are delivered too; a chain of posted events longer
    // than three rounds stays pending.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Tags each line with its source, so "Help" and "text cut" give "Help: text cut"; an empty list
// gives an empty list.
inline QStringList prefixed(const QString &where, const QStringList &lines)
{
    QStringList list;
    for (const QString &line : lines)
        list << where + QStringLiteral(": ") + line;
    return list;
}

// Channel count behind every per-channel list below; the probe file, the project and the layout
// all use it, so their comma lists have the same length.
constexpr int Channels = 16;

// Shared by project() and by the data rows that addLaboratory stores, which name their project by
// this text; changing it in one place changes both.
inline const QString ProjectName = QStringLiteral("2026-12-14 TC-96X Touch 均匀度与速率校准");

// Calls entry for k from 0 to count-1 and joins the results with commas: count 3 with k+1 gives
// "1,2,3", and count 0 gives an empty string.
inline QString joined(int count, const std::function<QString(int)> &entry)
{
    QStringList entries;
    for (int k = 0; k < count; ++k)
        entries << entry(k);
    return entries.join(QLatin1Char(','));
}

// Probe-file record whose sixteen channels are named T1 to T16 and numbered 101 to 116 (k = 0
// gives 101, k = 15 gives 116), with the same sensor, conversion and coefficients on every
// channel.
inline Tool::Struct_Standardizer probeFile()
{
    Tool::Struct_Standardizer row;
    row.Number = QStringLiteral("P001");
    row.Name = QStringLiteral("16-channel probe set");
    row.ChannelCount = QString::number(Channels);
    row.Time = QStringLiteral("2026-12-14 11:01:00");
    row.ChannelNames = joined(Channels, [](int k) { return QStringLiteral("T%1").arg(k + 1); });
    row.ChannelNumbers = joined(Channels, [](int k) { return QString::number(101 + k); });
    row.Sensors = joined(Channels, [](int) { return QStringLiteral("热敏电阻"); });
    row.Conversions = joined(Channels, [](int) { return QStringLiteral("R(T)"); });
    row.Spare = joined(Channels, [](int) { return QStringLiteral("0"); });
    row.Scales = joined(Channels, [](int) { return QStringLiteral("1"); });
    row.Offsets = joined(Channels, [](int) { return QStringLiteral("0"); });
    row.B0_R0 = joined(Channels, [](int) { return QStringLiteral("0.0012874"); });
    row.B1 = joined(Channels, [](int) { return QStringLiteral("0.00023571"); });
    row.B2 = joined(Channels, [](int) { return QStringLiteral("9.5e-8"); });
    row.B3 = joined(Channels, [](int) { return QStringLiteral("-2.1e-10"); });
    return row;
}

// Fields are filled by position, so their order must follow the members of Struct_CyclicFile; each
// of the three comma lists has three entries, the same as the "3" in the third field.
inline Tool::Struct_CyclicFile programme(const QString &number = QStringLiteral("1"),
                                         const QString &name = QStringLiteral("Uniformity 95/72/60"))
{
    return {number, name, QStringLiteral("3"), QStringLiteral("2026-12-14 11:01:00"), QStringLiteral("1,2,3"),
            QStringLiteral("95,72,60"), QStringLiteral("5,5,5")};
}

// Points at the other records by value: the probe name and channel numbers come from probeFile(),
// UniformityFile is programme()'s number and name joined by "-", and LayoutName matches the layout
// stored in addLaboratory, so editing one of those records means editing this one too.
inline Tool::Struct_Calibration project()
{
    Tool::Struct_Calibration row;
    row.CalibrationName = ProjectName;
    row.Company = QStringLiteral("North Harbour Centre for Thermal Measurement and Testing");
    row.ProjectRemarks = QStringLiteral("annual calibration");
    row.Time = QStringLiteral("2026-12-14 11:01:00");
    row.Interval = QStringLiteral("1");
    row.AmbientTemperature = QStringLiteral("23.5");
    row.AmbientHumidity = QStringLiteral("45");
    row.AmbientPressure = QStringLiteral("1013");
    row.Calibrated = QStringLiteral("Tamsin Quarle");
    row.Checked = QStringLiteral("Edvin Saltmarsh");
    row.PCRDeviceName = QStringLiteral("Real-time PCR system");
    row.PCRDeviceModel = QStringLiteral("TC-96X Touch");
    row.PCRSerialNumber = QStringLiteral("K96X-12345");
    row.PCRManufacturer = QStringLiteral("Kestrelab Instruments");
    row.PCRCertificateNumber = QStringLiteral("NHMC-2026-R-004512");
    row.ElectrometerName = QStringLiteral("C01-8403A-8403A00001234");
    row.StandardizerName = probeFile().Name;
    row.ChannelCount = QString::number(Channels);
    row.ChannelNumbers = probeFile().ChannelNumbers;
    row.UniformityFile = QStringLiteral("1-Uniformity 95/72/60");
    row.LayoutName = QStringLiteral("96-well plate, 16 points");
    // Layout points A1 to A16, one per channel; addLaboratory reuses this list for the stored
    // layout.
    row.LayoutPoints = joined(Channels, [](int k) { return QStringLiteral("A%1").arg(k + 1); });
    return row;
}

// Five minutes of uniformity samples at 1 s, on the 95 ℃ plateau.
inline QList<Struct_DataRow> rows()
{
    // Builds 300 rows one second apart; channel k in second s reads 95 + 0.01 * ((s + k) % 7), so
    // readings cycle from 95.00 to 95.06 with each channel one step ahead of the last: s = 2, k =
    // 3 gives 95.05.
    QList<Struct_DataRow> list;
    const QDateTime start(QDate(2026, 12, 14), QTime(11, 5, 0));
    for (int s = 0; s < 300; ++s) {
        Struct_DataRow row;
        row.Time = start.addSecs(s);
        for (int k = 0; k < Channels; ++k)
            row.Values << 95.0 + 0.01 * ((s + k) % 7);
        list << row;
    }
    return list;
}

// Stores one record in each registry, then one data row per sample; it needs the database opened
// first, as prepare() does.
inline bool addLaboratory()
{
    // Filled by position, so the order must follow the members of Struct_PCRDevice.
    Tool::Struct_PCRDevice device{QStringLiteral("P-2026-0001"), QStringLiteral("Real-time PCR system"),
                                  QStringLiteral("TC-96X Touch"), QStringLiteral("K96X-12345"),
                                  QStringLiteral("Kestrelab Instruments"), QStringLiteral("标准"),
                                  QStringLiteral("2026-12-14 11:01:00"), QStringLiteral("12"),
                                  QStringLiteral("NHMC-2026-R-004512"), QStringLiteral("annual")};
    Tool::Struct_Electrometer meter{QStringLiteral("C01"), QStringLiteral("Temperature collector"),
                                    QStringLiteral("8403A"), QStringLiteral("Lumivert Instruments"),
                                    QStringLiteral("8403A00001234"), QStringLiteral("正常"),
                                    QStringLiteral("NHMC-2026-T-000871"), QStringLiteral("2027-12-14 11:01"),
                                    QStringLiteral("0.05"), QStringLiteral("网络"), QStringLiteral("192.168.100.200"),
                                    QStringLiteral("5000")};
    Tool::Struct_Layout layout{QStringLiteral("96-well plate, 16 points"), QString::number(Channels),
                               project().LayoutPoints, QString()};
    // A new device has no calibration date; a calibration run sets it.
    bool ok = Tool::addPCRDevice(device)
        && Tool::modifyPCRDeviceCalibrationDate(device.SerialNumber, device.CalibrationDate)
        && Tool::addElectrometer(meter) && Tool::addStandardizer(probeFile()) && Tool::addLayout(layout)
        && Tool::addCyclicFile(programme()) && Tool::addCalibration(project());
    for (const Struct_DataRow &row : rows()) {
        QStringList values;
        for (double value : row.Values)
            values << QString::number(value, 'f', 3);
        // Because ok comes first in the &&, nothing more is inserted after the first failure and
        // the result stays false; values are written with three decimals (95.05 becomes "95.050")
        // and times with milliseconds.
        ok = ok
            && Tool::addCalibrationData({ProjectName, QStringLiteral("均匀度校准"),
                                         row.Time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                                         values.join(QLatin1Char(','))});
    }
    // True only when every insert above succeeded.
    return ok;
}

// Set points as a probe calibration uses them.
inline void writeProbePage()
{
    ProbePageSettings page;
    page.Delay = QStringLiteral("15");
    page.Index = QStringLiteral("0.005");
    // Nine set points written into Temps by index, so Temps must hold at least nine entries.
    const QStringList points{"-20.000", "0.000", "25.000", "37.000", "50.000", "72.000", "95.000", "100.000", "105.000"};
    for (int n = 0; n < points.size(); ++n)
        page.Temps[size_t(n)] = points.at(n);
    // Saved to the default file before the window is made, so the probe pages find it when they
    // load.
    ProbeConfig::savePage(ProbeConfig::defaultFile(), page);
}

// If no account has that name, list.value(0) returns a default-constructed record rather than
// failing.
inline Tool::Struct_UesrManagement account(const QString &name)
{
    QList<Tool::Struct_UesrManagement> list;
    Tool::getUesrManagement(list, name);
    return list.value(0);
}

// Every dialog that is not opened from a tool-bar button as such, made as its
// window makes it, showing the laboratory's records: the project and the probe
// file are made the current ones in `info`.
inline QList<std::function<QDialog *()>> everyDialog(Struct_SystemInfo *info)
{
    // Made current before any factory runs; the factories capture the pointer, so info must
    // outlive them, and each call makes a new dialog that the caller owns.
    info->CurrentCalibration = project();
    info->CurrentStandardizer = probeFile();
    return {
        [info] { auto *d = new Help; d->SetSystemInfo(info); return d; },
        [info] { auto *d = new AdminAdd; d->SetSystemInfo(info); return d; },
        [info] { auto *d = new AdminEdit; d->SetSystemInfo(info, account(QStringLiteral("admin"))); return d; },
        [] { auto *d = new Jurisdiction; d->SetUserInfo(account(QStringLiteral("admin"))); return d; },
        [info] { auto *d = new CyclicFile; d->SetSystemInfo(info); return d; },
        [info] {
            // The empty name fetches every stored programme, which the add dialog receives as the
            // existing list.
            QList<Tool::Struct_CyclicFile> list;
            Tool::getCyclicFile(list, QString());
            auto *d = new CyclicFileAdd;
            d->SetSystemInfo(info, list);
            return d;
        },
        [] { auto *d = new CyclicFileDisplay; d->SetCyclicFile(QStringLiteral("℃"), programme()); return d; },
        [info] { auto *d = new Standardizer; d->SetSystemInfo(info); return d; },
        [info] { auto *d = new StandardizerAdd; d->SetSystemInfo(info); return d; },
        [] { auto *d = new StandardizerDisplay; d->SetStandardizer(probeFile()); return d; },
        [] { return new LayoutAdd; },
        [info] { auto *d = new Calibration; d->SetSystemInfo(info); return d; },
        [info] { auto *d = new CalibrationSet; d->SetSystemInfo(info); return d; },
        [] { auto *d = new CalibrationLinear; d->SetCalibration(project()); return d; },
        [info] {
            auto *d = new CalibrationGetData;
            // Sets up an acquisition that starts now and lasts five minutes, 5 * 60 * 1000 =
            // 300000 ms.
            d->SetSystemInfo(info, QDateTime::currentDateTime(), 5 * 60 * 1000);
            return d;
        },
        [] {
            auto *d = new DataExportConfirm;
            Struct_CycleStep step;
            step.Temperature = 95;
            step.HoldTime = 4;
            d->SetData(project(), QStringLiteral("℃"), rows(), {step});
            return d;
        },
        [] {
            // Static so that the settings outlive every dialog holding a pointer to them; every
            // ThermistorScan made here shares the one object.
            static Struct_CommSettings settings;
            auto *d = new ThermistorScan;
            d->SetDevice(&settings);
            return d;
        },
        [] { auto *d = new ThermistorManual; d->SetMode(false); return d; },
        [] { auto *d = new ThermistorManual; d->SetMode(true); return d; },
        [] {
            auto *d = new QWaiting;
            // Translated under the "DocumentExport" context, so the text follows the session
            // language once translations are installed.
            d->setText(QCoreApplication::translate("DocumentExport", "数据导出中，请稍等..."));
            return d;
        },
    };
}

// A started main window on the laboratory, logged in as "admin", in the given
// language. `atLogin` sees the login dialog once, before the login; `others`
// gets every other modal dialog, and answers whether it dealt with it.
class LaboratorySession
{
public:
    // Writes the language and temperature unit into config.ini in the working directory before any
    // window exists, then installs the handler that answers modal dialogs.
    explicit LaboratorySession(const QString &language)
    {
        QFile file(dir.filePath(QStringLiteral("config.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("[SystemSet]\nLanguage=%1\nTemperatureUnit=℃\n").arg(language).toUtf8());
        answerer.setDialogHandler([this](QDialog *dialog) {
            // Dialogs other than the login go to `others`; when `others` is unset the handler
            // returns false, so the dialog counts as not dealt with.
            if (dialog->objectName() != QStringLiteral("Login"))
                return others && others(dialog);
            // A login dialog that reappears is claimed untouched; since m_loggingIn is never
            // reset, atLogin and the filling-in run once per session.
            if (m_loggingIn)
                return true;
            m_loggingIn = true;
            if (atLogin)
                atLogin(dialog);
            // The findChild results are used unchecked, so the login dialog must have children
            // with exactly these object names.
            dialog->findChild<QComboBox *>(QStringLiteral("comboBox_UserName"))->setCurrentText(QStringLiteral("admin"));
            dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_UserPassword"))->setText(TestWorkDir::AdminPassword);
            auto *button = dialog->findChild<QPushButton *>(QStringLiteral("btn_Login"));
            // The click is queued with a zero timeout so it runs after the handler returns, inside
            // the dialog's own event loop; using the button as context drops the call if the
            // button is destroyed first.
            QTimer::singleShot(0, button, [button] { button->click(); });
            return true;
        });
    }

    // Stops at the first step that fails and returns false without making the window, which then
    // stays null; on success the database is closed before the window is made, and the result is
    // whether the window started.
    bool prepare()
    {
        if (!dir.isValid() || !dir.installTranslations() || !dir.openDatabase() || !addLaboratory())
            return false;
        writeProbePage();
        dir.closeDatabase();
        window = std::make_unique<PCR>();
        return window->isStarted();
    }

    // Read by the dialog handler when a dialog appears, so set them before prepare() makes the
    // window.
    std::function<void(QDialog *)> atLogin;
    std::function<bool(QDialog *)> others;
    // Declared before answerer and window, so it is destroyed after them: the window goes first,
    // then the answerer, then the working directory.
    TestWorkDir dir{false};
    ModalAnswerer answerer;
    std::unique_ptr<PCR> window;

private:
    // Set by the first login dialog and never cleared.
    bool m_loggingIn = false;
};

} // namespace LaboratoryFixture
