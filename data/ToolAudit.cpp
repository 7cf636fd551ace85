// Writing the audit log, and the type text of each audit code.
#include "data/AuditCode.h"
#include "data/Tool.h"
#include "data/ToolStatements.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QtDebug>

namespace {

// Pairs an audit code with its untranslated source text. QT_TRANSLATE_NOOP only marks the text for
// the translation tools under the QObject context, so translation happens at lookup time in
// whatever language is current then.
struct AuditType
{
    int code;
    const char *text;
};

// The table is searched front to back, so entry order does not matter unless a code appears twice,
// in which case the first entry wins. A code added to AuditCode but not listed here is logged with
// the type Error.
const AuditType AuditTypes[] = {
    {AuditCode::ManualBackup, QT_TRANSLATE_NOOP("QObject", "系统设置-手动备份")},
    {AuditCode::AutoBackup, QT_TRANSLATE_NOOP("QObject", "系统设置-自动备份")},
    {AuditCode::ManualRestore, QT_TRANSLATE_NOOP("QObject", "系统设置-手动恢复")},
    {AuditCode::BackupPathChange, QT_TRANSLATE_NOOP("QObject", "系统设置-修改路径")},
    {AuditCode::CorporateNameChange, QT_TRANSLATE_NOOP("QObject", "系统设置-公司名称")},
    {AuditCode::LanguageChange, QT_TRANSLATE_NOOP("QObject", "系统设置-语言切换")},
    {AuditCode::TemperatureUnitChange, QT_TRANSLATE_NOOP("QObject", "系统设置-温度单位")},
    {AuditCode::TemperatureAccuracyChange, QT_TRANSLATE_NOOP("QObject", "系统设置-温度精度")},
    {AuditCode::ExportFormatChange, QT_TRANSLATE_NOOP("QObject", "系统设置-导出格式")},
    {AuditCode::PCRDeviceAdd, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-添加")},
    {AuditCode::PCRDeviceModify, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-修改")},
    {AuditCode::PCRDeviceDelete, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-删除")},
    {AuditCode::PCRDeviceView, QT_TRANSLATE_NOOP("QObject", "PCR设备管理-查看")},
    {AuditCode::ElectrometerAdd, QT_TRANSLATE_NOOP("QObject", "测温仪管理-添加")},
    {AuditCode::ElectrometerModify, QT_TRANSLATE_NOOP("QObject", "测温仪管理-修改")},
    {AuditCode::ElectrometerDelete, QT_TRANSLATE_NOOP("QObject", "测温仪管理-删除")},
    {AuditCode::ElectrometerView, QT_TRANSLATE_NOOP("QObject", "测温仪管理-查看")},
    {AuditCode::ElectrometerCommSettings, QT_TRANSLATE_NOOP("QObject", "测温仪管理-通信设置")},
    {AuditCode::StandardizerAdd, QT_TRANSLATE_NOOP("QObject", "探头管理-添加")},
    {AuditCode::StandardizerDelete, QT_TRANSLATE_NOOP("QObject", "探头管理-删除")},
    {AuditCode::StandardizerView, QT_TRANSLATE_NOOP("QObject", "探头管理-查看")},
    {AuditCode::StandardizerCoefficients, QT_TRANSLATE_NOOP("QObject", "探头管理-修改系数")},
    {AuditCode::CyclicFileAdd, QT_TRANSLATE_NOOP("QObject", "循环文件管理-添加")},
    {AuditCode::CyclicFileDelete, QT_TRANSLATE_NOOP("QObject", "循环文件管理-删除")},
    {AuditCode::CyclicFileView, QT_TRANSLATE_NOOP("QObject", "循环文件管理-查看")},
    {AuditCode::LayoutAdd, QT_TRANSLATE_NOOP("QObject", "布点图管理-添加")},
    {AuditCode::LayoutDelete, QT_TRANSLATE_NOOP("QObject", "布点图管理-删除")},
    {AuditCode::LayoutView, QT_TRANSLATE_NOOP("QObject", "布点图管理-查看")},
    {AuditCode::CalibrationStart, QT_TRANSLATE_NOOP("QObject", "设备校准-校准")},
    {AuditCode::CalibrationDataDelete, QT_TRANSLATE_NOOP("QObject", "设备校准-数据删除")},
    {AuditCode::ExportCertificate, QT_TRANSLATE_NOOP("QObject", "数据导出-校准报告")},
    {AuditCode::ExportRecord, QT_TRANSLATE_NOOP("QObject", "数据导出-校准记录")},
    {AuditCode::ExportRawData, QT_TRANSLATE_NOOP("QObject", "数据导出-原始记录")},
    {AuditCode::UserAdd, QT_TRANSLATE_NOOP("QObject", "用户管理-添加")},
    {AuditCode::UserModify, QT_TRANSLATE_NOOP("QObject", "用户管理-修改")},
    {AuditCode::UserDelete, QT_TRANSLATE_NOOP("QObject", "用户管理-删除")},
    {AuditCode::UserLogin, QT_TRANSLATE_NOOP("QObject", "用户管理-登录")},
    {AuditCode::AuditLogDownload, QT_TRANSLATE_NOOP("QObject", "审计日志-下载")},
};

} // namespace

// The result is void: a failed insert only prints a debug message, and the caller is never told.
void Tool::SaveAuditLog(int type, QString operatorName, QString details)
{
    // Zero-padded fields with milliseconds make the stored text sort in time order, which is what
    // lets range filters on Time work as plain text comparisons.
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // The four values are bound in column order: time, operator, type text, details. The type text
    // is translated in the current language, so the same code logged under two languages leaves
    // two different Type strings.
    if (!ToolStatements::run(QStringLiteral("insert into AuditLog values (?,?,?,?)"),
                             {time, operatorName, auditLogTypeText(type), details}))
        qDebug().noquote() << QStringLiteral("添加数据失败！");
}

QString Tool::auditLogTypeText(int type)
{
    // A linear scan over the whole table; the first entry whose code equals type supplies the
    // text.
    for (const AuditType &entry : AuditTypes) {
        if (entry.code == type)
            return QCoreApplication::translate("QObject", entry.text);
    }
    // The fallback is not passed through translate, so it reads Error in every language and is
    // stored that way in the log.
    return QStringLiteral("Error");
}
