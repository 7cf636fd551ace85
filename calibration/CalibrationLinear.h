#pragma once

#include "data/Tool.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// Entry of the sample-linearity results: ten raw readings and four results
// for each of the levels U1 and U2, stored as 28 texts joined by "," in the
// project's LinearData. The caller reads the project back after acceptance.
class CalibrationLinear : public QDialog
{
    Q_OBJECT

public:
    static constexpr int ValueCount = 28;

    explicit CalibrationLinear(QWidget *parent = nullptr);

    void SetCalibration(Tool::Struct_Calibration project);
    Tool::Struct_Calibration calibration() const { return m_Calibration; }

public slots:
    void Set_clicked();

private:
    // The cell of position k of the stored list.
    QTableWidget *tableOf(int position) const;
    int rowOf(int position) const;
    int columnOf(int position) const;

    QString m_MessageTitle;
    Tool::Struct_Calibration m_Calibration;

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QTableWidget *tableWidget_Data = nullptr;
    QLabel *label_2 = nullptr;
    QTableWidget *tableWidget_Data1 = nullptr;
    QPushButton *pushButton_Set = nullptr;
};
