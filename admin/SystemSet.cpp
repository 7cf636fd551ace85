#include "admin/SystemSet.h"

#include <QLabel>
#include <QVBoxLayout>

SystemSet::SystemSet(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SystemSet"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
    Retranslate();
}

void SystemSet::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}

void SystemSet::Retranslate()
{
    setWindowTitle(tr("系统设置"));
    label_Title->setText(tr("系统设置"));
}
