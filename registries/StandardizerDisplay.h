/*
 * Declares the read-only probe-file viewer. A caller constructs it and hands it one record through
 * SetStandardizer, which fills the fields and the channel table. The export button then writes
 * that same record to an INI file.
 */
#pragma once

#include "data/Tool.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The read-only view of one probe file, with the export of its coefficients.
class StandardizerDisplay : public QDialog
{
    Q_OBJECT

public:
    explicit StandardizerDisplay(QWidget *parent = nullptr);

    void InitTable();
    // Takes the record by value and keeps it. The shown fields and the exported file both come
    // from this copy.
    void SetStandardizer(Tool::Struct_Standardizer standardizer);
    void ShowChannels();

public slots:
    void Export_clicked();

private:
    void setupUi();

    Tool::Struct_Standardizer m_Standardizer;

    QLabel *label_Number = nullptr;
    QLineEdit *lineEdit_Number = nullptr;
    QLabel *label_Name = nullptr;
    QLineEdit *lineEdit_Name = nullptr;
    QLabel *label_NumberChannels = nullptr;
    QLineEdit *lineEdit_NumberChannels = nullptr;
    QLabel *label_TimeDate = nullptr;
    QLineEdit *lineEdit_TimeDate = nullptr;
    QPushButton *pushButton_Export = nullptr;
    QTableWidget *tableWidget_List = nullptr;
};
