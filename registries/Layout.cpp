#include "registries/Layout.h"

#include <QLabel>
#include <QVBoxLayout>

Layout::Layout(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Layout"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("布点图设置"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void Layout::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
