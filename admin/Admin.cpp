#include "admin/Admin.h"

#include <QLabel>
#include <QVBoxLayout>

Admin::Admin(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Admin"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("用户管理"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void Admin::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
