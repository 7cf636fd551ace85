#pragma once

#include "export/ExportData.h"
#include "tests/export/RecordingWordBackend.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

// Projects for the document tests, and office-free models of the Word
// templates (the tables and bookmarks of resources/templates/*.fodt).
namespace DocumentFixtures {

inline QDateTime start()
{
    return QDateTime(QDate(2024, 5, 6), QTime(10, 11, 12, 345));
}

// A project of probes at 1:1, 1:2, ...; its other fields filled with distinct texts.
inline Tool::Struct_Calibration project(int probes)
{
    Tool::Struct_Calibration p;
    p.CalibrationName = QStringLiteral("项目A");
    p.Company = QStringLiteral("某某医院");
    p.Time = QStringLiteral("2024-05-06 10:11:12");
    p.Interval = QStringLiteral("1");
    p.AmbientTemperature = QStringLiteral("25.00");
    p.AmbientHumidity = QStringLiteral("45");
    p.AmbientPressure = QStringLiteral("1013"); // mbar, as the set-up stores it
    p.Calibrated = QStringLiteral("张三");
    p.Checked = QStringLiteral("李四");
    p.PCRDeviceName = QStringLiteral("PCR仪");
    p.PCRDeviceModel = QStringLiteral("M-96");
    p.PCRSerialNumber = QStringLiteral("SN001");
    p.PCRManufacturer = QStringLiteral("某厂");
    p.PCRCertificateNumber = QStringLiteral("ZS-1");
    p.ChannelCount = QString::number(probes);
    QStringList points;
    QStringList linear;
    for (int j = 1; j <= probes; ++j)
        points << QStringLiteral("1:%1").arg(j);
    for (int k = 0; k < 28; ++k)
        linear << QStringLiteral("L%1").arg(k);
    p.LayoutPoints = points.join(QLatin1Char(','));
    p.LinearData = linear.join(QLatin1Char(','));
    p.UniformityFile = QStringLiteral("均匀度");
    p.RateFile = QStringLiteral("升降温");
    return p;
}

// Probe j of probes reads setPoint - 0.13 + 0.1 * (j - (probes - 1) / 2) on
// both rows of its plateau: the probes 0.1 apart around a mean 0.13 below the
// set point. Three probes read 94.77, 94.87, 94.97 at 95: mean 94.87, range
// 0.20, sample standard deviation of the means 0.10. The plateaus come in the
// order given; the analysis sorts them.
inline double reading(double setPoint, int probe, int probes)
{
    return setPoint - 0.13 + 0.1 * (probe - (probes - 1) / 2.0);
}

inline ExportData uniformity(const QList<double> &setPoints, int probes)
{
    ExportData data;
    data.Project = project(probes);
    for (double setPoint : setPoints) {
        QList<double> values;
        for (int j = 0; j < probes; ++j)
            values << reading(setPoint, j, probes);
        Struct_DataSegment plateau;
        plateau.StartIndex = data.UniformityRows.size();
        plateau.StartTime = start().addSecs(plateau.StartIndex);
        plateau.StartValues = values;
        for (int r = 0; r < 2; ++r)
            data.UniformityRows.append({start().addSecs(data.UniformityRows.size()), values});
        plateau.EndIndex = data.UniformityRows.size() - 1;
        plateau.EndTime = start().addSecs(plateau.EndIndex);
        plateau.EndValues = values;
        data.Plateaus << plateau;
        data.UniformitySteps.append({setPoint, 1.0});
    }
    return data;
}

// A ramp from one level to another over seconds, all probes alike.
inline Struct_DataSegment ramp(double from, double to, int seconds, int probes, int startSecond = 0)
{
    Struct_DataSegment s;
    s.StartTime = start().addSecs(startSecond);
    s.EndTime = s.StartTime.addSecs(seconds);
    for (int j = 0; j < probes; ++j) {
        s.StartValues << from;
        s.EndValues << to;
    }
    return s;
}

// Heating 50 -> 90 in 20 s (2 ℃/s), cooling 90 -> 50 in 25 s (1.6 ℃/s).
inline void addJjfRamps(ExportData &data)
{
    const int probes = data.channelCount();
    data.Ramps = {ramp(50, 90, 20, probes), ramp(90, 50, 25, probes, 100)};
}

// A GB/T project that every result can be computed from, at 1 s: lead-in 15
// rows, window 30 rows, a sample every 10 rows. Rows 0-4 and 105-109 read 90;
// the plateau at 95 ℃ runs from row 5 to row 104, its probes reading 94.9 and
// 94.7 (mean 94.8, spread 0.2) except:
// - rows 5-19, the lead-in: the first probe reads 96.0;
// - odd rows 21-49, inside the window: 95.3 and 94.9;
// - row 50, the first after the window and a sample: 94.9 and 94.1.
// Volatility: half-ranges 0.2 and 0.1 in rows 20-49, mean ±0.15. Accuracy:
// samples at rows 20, 30, ..., 100, mean deviations -0.2 (8 samples) and -0.5
// (row 50): |-2.1 / 9| = 0.233. Uniformity: the largest sample spread, 0.8 at
// row 50. Duration: below 94.5 at row 4 and row 105, 101 s less 60 s held.
// Five ramps, the fourth cooling 90 -> 60 in 15 s, the fifth heating 60 -> 90
// in 10 s. A window, sign or unit gone wrong gives other figures.
inline ExportData gbtData()
{
    ExportData data;
    data.Project = project(2);
    for (int i = 0; i < 110; ++i) {
        QList<double> values{90, 90};
        if (i >= 5 && i < 105) {
            values = {94.9, 94.7};
            if (i < 20)
                values = {96.0, 94.7};
            else if (i < 50 && i % 2 == 1)
                values = {95.3, 94.9};
            else if (i == 50)
                values = {94.9, 94.1};
        }
        data.UniformityRows.append({start().addSecs(i), values});
    }
    Struct_DataSegment plateau;
    plateau.StartIndex = 5;
    plateau.StartTime = data.UniformityRows.at(5).Time;
    plateau.StartValues = data.UniformityRows.at(5).Values;
    plateau.EndIndex = 104;
    plateau.EndTime = data.UniformityRows.at(104).Time;
    plateau.EndValues = data.UniformityRows.at(104).Values;
    data.Plateaus << plateau;
    data.UniformitySteps.append({95.0, 1.0});
    data.Ramps = {ramp(30, 90, 60, 2), ramp(90, 30, 60, 2, 100), ramp(30, 90, 60, 2, 200), ramp(90, 60, 15, 2, 300),
                  ramp(60, 90, 10, 2, 400)};
    return data;
}

// The GB/T record's figures of gbtData, in ℃ under either display unit:
// name, serial number, heating, cooling, volatility, accuracy, uniformity,
// duration error.
inline QStringList gbtFigures()
{
    return {"PCR仪", "SN001", "3.00", "2.00", "±0.15", "0.23", "0.80", "41"};
}

// ---- Word templates ----

inline RecordingWordBackend::Document certificateTemplate()
{
    RecordingWordBackend::Document d;
    const int uniformity = d.addTable(QStringLiteral("Uniformity"), 3, 4, {QStringLiteral("设定温度")});
    d.addBookmark(QStringLiteral("Form2"), uniformity, 1, 0);
    d.addBookmark(QStringLiteral("Form1"), uniformity, 2, 0);
    const int range = d.addTable(QStringLiteral("Range"), 3, 2, {QStringLiteral("设定温度")});
    d.addBookmark(QStringLiteral("Form4"), range, 1, 0);
    d.addBookmark(QStringLiteral("Form3"), range, 2, 0);
    for (int i = 1; i <= 18; ++i)
        d.addTextBookmark(QStringLiteral("code_%1").arg(i));
    d.addTextBookmark(QStringLiteral("Form5"));
    return d;
}

inline RecordingWordBackend::Document jjfRecordTemplate()
{
    RecordingWordBackend::Document d;
    const int plateaus = d.addTable(QStringLiteral("Plateaus"), 3, 16, {QStringLiteral("设定温度/")});
    d.addBookmark(QStringLiteral("Form1"), plateaus, 0, 1);
    d.addBookmark(QStringLiteral("Form3"), plateaus, 1, 0);
    d.addBookmark(QStringLiteral("Form2"), plateaus, 2, 0);
    for (int i = 1; i <= 44; ++i)
        d.addTextBookmark(QStringLiteral("code_%1").arg(i));
    return d;
}

inline RecordingWordBackend::Document gbtRecordTemplate()
{
    RecordingWordBackend::Document d;
    for (int i = 1; i <= 8; ++i)
        d.addTextBookmark(QStringLiteral("code_%1").arg(i));
    return d;
}

// The texts of code_1, code_2, ... as filled.
inline QStringList codes(const RecordingWordBackend::Document &d, int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << d.text.value(QStringLiteral("code_%1").arg(i));
    return values;
}

} // namespace DocumentFixtures
