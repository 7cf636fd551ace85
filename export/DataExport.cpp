#include "export/DataExport.h"

#include <QLabel>
#include <QVBoxLayout>

DataExport::DataExport(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("DataExport"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("数据导出"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void DataExport::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
