#include "admin/Help.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Help::Help(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(tr("关于"));
    setWindowIcon(QIcon(QStringLiteral(":/PCR/Image/Help.png")));
    auto *layout = new QVBoxLayout(this);
    label_name = new QLabel(tr("Lumivert"), this);
    label_name->setObjectName(QStringLiteral("label_name"));
    label_editiun = new QLabel(this);
    label_editiun->setObjectName(QStringLiteral("label_editiun"));
    pushButton_OK = new QPushButton(tr("确定"), this);
    pushButton_OK->setObjectName(QStringLiteral("pushButton_OK"));
    layout->addWidget(label_name);
    layout->addWidget(label_editiun);
    layout->addWidget(pushButton_OK, 0, Qt::AlignRight);
    connect(pushButton_OK, &QPushButton::clicked, this, &Help::OK_clicked);
}

void Help::SetSystemInfo(Struct_SystemInfo *info)
{
    if (info)
        label_editiun->setText(tr("版本：") + info->Version);
}

void Help::OK_clicked()
{
    close();
}
