#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// Enters a new cycle programme step by step and stores it. The dialog stays
// open after a save, so that several programmes can be entered in one run.
class CyclicFileAdd : public QDialog
{
    Q_OBJECT

public:
    explicit CyclicFileAdd(QWidget *parent = nullptr);

    // Keeps the settings record (not owned; its unit is read when saving),
    // copies the current user and keeps the programmes for the duplicate checks.
    void SetSystemInfo(Struct_SystemInfo *info, QList<Tool::Struct_CyclicFile> list);

    void InitTable();
    void RenumberSteps();

public slots:
    void OK_clicked();
    void Set_clicked();
    void Add_clicked();
    void Clear_clicked();
    void Delete_clicked();
    void TableWidget_clicked(int row, int column);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The refusal of a missing set point or hold time, or empty.
    QString missingStepText() const;
    bool isCurrentRowValid() const;

    QLabel *label_Number = nullptr;
    QLineEdit *lineEdit_Number = nullptr;
    QLabel *label_Name = nullptr;
    QLineEdit *lineEdit_Name = nullptr;
    QLabel *label_Temp = nullptr;
    QLineEdit *lineEdit_Temp = nullptr;
    QLabel *label_TempTime = nullptr;
    QLineEdit *lineEdit_TempTime = nullptr;
    QLabel *label_TempTime1 = nullptr;
    QPushButton *pushButton_Clear = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QPushButton *pushButton_Set = nullptr;
    QPushButton *pushButton_Add = nullptr;
    QPushButton *pushButton_OK = nullptr;

    QString m_TitleInformation;
    QString m_TitleWarning;
    int m_CurrentRow = -1;
    QTableWidget *tableWidget_List = nullptr;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QList<Tool::Struct_CyclicFile> m_List;
};
