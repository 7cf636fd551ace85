#include "admin/AuditLog.h"

#include <QLabel>
#include <QVBoxLayout>

AuditLog::AuditLog(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AuditLog"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("审计日志"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void AuditLog::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
