#include "registries/Standardizer.h"

#include <QLabel>
#include <QVBoxLayout>

Standardizer::Standardizer(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Standardizer"));
    setWindowTitle(tr("探头管理"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("探头管理"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void Standardizer::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
