#include "calibration/CalibrationSet.h"

#include <QLabel>
#include <QVBoxLayout>

CalibrationSet::CalibrationSet(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CalibrationSetClass"));
    setWindowTitle(tr("校准项目"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("校准项目"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void CalibrationSet::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}
