#include "PCR.h"

#include "DailyLog.h"

#include <QDate>
#include <QDir>
#include <QSettings>
#include <QTextCodec>

PCR::PCR(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("PCRClass"));
    // The record lives until the process ends; pages keep pointers to it.
    m_SystemInfo = new Struct_SystemInfo;
}

PCR::~PCR() = default;

void PCR::LoadConfig()
{
    LoadConfig(m_SystemInfo, QStringLiteral("config.ini"));
}

void PCR::LoadConfig(Struct_SystemInfo *info, const QString &fileName)
{
    QSettings settings(fileName, QSettings::IniFormat);
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
    info->CorporateName = settings.value(QStringLiteral("/SystemSet/CorporateName"), QString()).toString();
    info->Language = settings.value(QStringLiteral("/SystemSet/Language"), QString()).toString();
    info->TemperatureUnit = settings.value(QStringLiteral("/SystemSet/TemperatureUnit"), QString()).toString();
    info->TemperatureAccuracy = settings.value(QStringLiteral("/SystemSet/TemperatureAccuracy"), QString()).toInt();
    info->Format = settings.value(QStringLiteral("/SystemSet/Format"), QString()).toString();
    info->CalibrationBasis = settings.value(QStringLiteral("/SystemSet/CalibrationBasis"), QString()).toString();
    if (info->CalibrationBasis.isEmpty())
        info->CalibrationBasis = QStringLiteral("JJF1527-2015 聚合酶链反应分析仪（PCR仪）校准规范");
    info->AutoBackup = settings.value(QStringLiteral("/Backups/AutoBackup"), QString()).toBool();
    info->BackupsCycle = settings.value(QStringLiteral("/Backups/BackupsCycle"), QString()).toInt();
    info->BackupPath = settings.value(QStringLiteral("/Backups/BackupPath"), QString()).toString();
    info->BackupTime = QDateTime::fromString(settings.value(QStringLiteral("Backups/BackupTime"), QString()).toString(),
                                             QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

void PCR::DeleteOldLogs()
{
    DailyLog::deleteOld(QDate::currentDate(), QDir(QStringLiteral(".")));
}
