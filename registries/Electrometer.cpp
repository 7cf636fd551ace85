#include "registries/Electrometer.h"

#include <QLabel>
#include <QVBoxLayout>

Electrometer::Electrometer(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Electrometer"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("测温仪器管理"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void Electrometer::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
