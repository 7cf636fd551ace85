#include "calibration/Calibration.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Calibration::Calibration(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Calibration"));
    setWindowTitle(tr("设备校准"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Calibrate.png")));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("设备校准"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    pushButton_Next = new QPushButton(tr("下一步"), this);
    pushButton_Next->setObjectName(QStringLiteral("pushButton_Next"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
    layout->addWidget(pushButton_Next, 0, Qt::AlignRight);
    connect(pushButton_Next, &QPushButton::clicked, this, &Calibration::Next_clicked);
}

void Calibration::SetSystemInfo(Struct_SystemInfo *info)
{
    m_SystemInfo = info;
    if (info)
        m_CurrentUser = info->CurrentUser;
}

void Calibration::Next_clicked()
{
    accept();
}
