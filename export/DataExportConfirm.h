#pragma once

#include "data/Tool.h"
#include "export/Struct_CycleStep.h"
#include "export/Struct_DataRow.h"
#include "export/Struct_DataSegment.h"

#include <QDialog>
#include <QList>
#include <QString>

class ChartView;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

// The plateau confirmation before a certificate or record: the uniformity rows
// as a chart with a start and an end line for each step of the programme,
// placed automatically and moved, added or deleted by the user. "确定" turns
// the lines into one plateau per step.
class DataExportConfirm : public QDialog
{
    Q_OBJECT

public:
    explicit DataExportConfirm(QWidget *parent = nullptr);

    // Rows in ℃, ascending, one value per probe; the chart shows them in the
    // unit. Draws the chart and places the lines with the default settings.
    void SetData(Tool::Struct_Calibration project, QString unit, QList<Struct_DataRow> rows,
                 QList<Struct_CycleStep> steps);
    // Places a start and an end line for every step (stability in ℃, discard
    // and window in seconds), or says that it could not.
    void AutoSegment(double stability, double discard, double window);

    // The confirmed plateaus, one per step; read after the dialog was accepted.
    QList<Struct_DataSegment> Segments() const { return m_Segments; }

public slots:
    void OK_clicked();
    void Cancel_clicked();
    void Add_clicked();
    void Delete_clicked();
    void Index_clicked();

private:
    void setupUi();
    void inform(const QString &text);
    QString lineText(int step, bool start) const;

    ChartView *m_Chart = nullptr;
    QList<Struct_DataRow> m_Rows;
    QList<Struct_DataSegment> m_Segments;
    QList<Struct_CycleStep> m_Steps;
    Tool::Struct_Calibration m_Project;
    QString m_Unit;

    QGridLayout *gridLayout = nullptr;
    QLabel *label_Index = nullptr;
    QLineEdit *lineEdit_Index = nullptr;
    QLabel *label_4 = nullptr;
    QLabel *label_Long = nullptr;
    QLineEdit *lineEdit_Long = nullptr;
    QLabel *label_LongUnit = nullptr;
    QPushButton *pushButton_Index = nullptr;
    QLabel *label_Tips = nullptr;
    QVBoxLayout *verticalLayout_Chart = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButton_Add = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QPushButton *pushButton_Cancel = nullptr;
    QPushButton *pushButton_OK = nullptr;
};
