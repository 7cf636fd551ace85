#include "registries/CyclicFile.h"

#include <QLabel>
#include <QVBoxLayout>

CyclicFile::CyclicFile(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CyclicFile"));
    setWindowTitle(tr("循环文件"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("循环文件"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void CyclicFile::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
