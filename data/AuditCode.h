#pragma once

// The audit entry types. The numbers are stored in the audit log and grouped
// in decades by area; their texts are Tool::auditLogTypeText.
namespace AuditCode {
enum : int {
    ManualBackup = 1,
    AutoBackup = 2,
    ManualRestore = 3,
    BackupPathChange = 4,
    CorporateNameChange = 5,
    LanguageChange = 6,
    TemperatureUnitChange = 7,
    TemperatureAccuracyChange = 8,
    ExportFormatChange = 9,

    PCRDeviceAdd = 11,
    PCRDeviceModify = 12,
    PCRDeviceDelete = 13,
    PCRDeviceView = 14,

    ElectrometerAdd = 21,
    ElectrometerModify = 22,
    ElectrometerDelete = 23,
    ElectrometerView = 24,
    ElectrometerCommSettings = 25,

    StandardizerAdd = 31,
    StandardizerDelete = 32,
    StandardizerView = 33,
    // New coefficients fitted into a probe file, by a run or by hand.
    StandardizerCoefficients = 34,

    CyclicFileAdd = 41,
    CyclicFileDelete = 42,
    CyclicFileView = 43,

    LayoutAdd = 51,
    LayoutDelete = 52,
    LayoutView = 53,

    CalibrationStart = 61,
    CalibrationDataDelete = 62,

    ExportCertificate = 71,
    ExportRecord = 72,
    ExportRawData = 73,

    UserAdd = 81,
    UserModify = 82,
    UserDelete = 83,
    // Logins, wrong passwords, password changes and the program's exit.
    UserLogin = 84,

    AuditLogDownload = 91,
};
} // namespace AuditCode
