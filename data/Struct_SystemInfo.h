#pragma once

#include "data/Tool.h"

#include <QDateTime>
#include <QString>

// The one record of settings and current selections of a program run. The main
// window creates it and hands the same pointer to every page and dialog.
struct Struct_SystemInfo
{
    QString Version = QStringLiteral("V1.2.6");
    int BackupsCycle = 1;          // days
    bool AutoBackup = false;
    QString BackupPath;
    QDateTime BackupTime;
    int TemperatureAccuracy = 0;   // decimals shown
    QString Language;              // "中文" for Chinese, anything else English
    QString Format;                // export document format
    QString CorporateName;
    QString TemperatureUnit;       // "℃" or "℉"
    QString CalibrationBasis;
    Tool::Struct_UesrManagement CurrentUser;
    Tool::Struct_Calibration CurrentCalibration;
    Tool::Struct_Standardizer CurrentStandardizer;
    Tool::Struct_Electrometer CurrentElectrometer;
};
