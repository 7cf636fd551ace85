#include "registries/PCRDevice.h"

#include <QLabel>
#include <QVBoxLayout>

PCRDevice::PCRDevice(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PCRDevice"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("PCR仪设备管理"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void PCRDevice::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
