#include "probe/Thermistor.h"

#include <QLabel>
#include <QVBoxLayout>

Thermistor::Thermistor(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Thermistor"));
    auto *layout = new QVBoxLayout(this);
    label_Title = new QLabel(tr("探头校准"), this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    layout->addWidget(label_Title, 0, Qt::AlignCenter);
}

void Thermistor::SetRunning(bool on)
{
    Running.store(on);
}
