#pragma once

#include "data/Tool.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QTableWidget;

// Shows one cycle programme read-only, set points in the display unit.
class CyclicFileDisplay : public QDialog
{
    Q_OBJECT

public:
    explicit CyclicFileDisplay(QWidget *parent = nullptr);

    void SetCyclicFile(QString unit, Tool::Struct_CyclicFile file);

    void InitTable();
    void ShowSteps();

    // The step table of a programme, read-only; the add dialog's too.
    static void InitStepTable(QTableWidget *table);

private:
    QLabel *label_Number = nullptr;
    QLineEdit *lineEdit_Number = nullptr;
    QLabel *label_Name = nullptr;
    QLineEdit *lineEdit_Name = nullptr;
    QLabel *label_Number_2 = nullptr;
    QLineEdit *lineEdit_NumberChannels = nullptr;
    QLabel *label_TimeDate = nullptr;
    QLineEdit *lineEdit_TimeDate = nullptr;
    QTableWidget *tableWidget_List = nullptr;

    QString m_Unit;
    Tool::Struct_CyclicFile m_File;
};
