/*
 * Fills editable combo boxes with a category's stored values and stores new ones through Tool's
 * DataSheet calls.
 */
#include "registries/RememberedValues.h"

#include "data/Tool.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMessageBox>

void RememberedValues::load(QComboBox *comboBox, const QString &category)
{
    QStringList values;
    Tool::getDataSheet(category, values);
    comboBox->addItems(values);
}

void RememberedValues::remember(QWidget *parent, QComboBox *comboBox, const QString &category, const QString &text)
{
    if (!Tool::addDataSheet(category, text))
        QMessageBox::information(parent, QCoreApplication::translate("RememberedValues", "警告"),
                                 QCoreApplication::translate("RememberedValues", "添加数据失败！"));
    // The box is reloaded even after a failed store, so it lists what storage actually holds.
    comboBox->clear();
    load(comboBox, category);
    comboBox->setCurrentText(text);
}
