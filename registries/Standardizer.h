#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

// The modal dialog of the probe files: the list, add, delete and view.
class Standardizer : public QDialog
{
    Q_OBJECT

public:
    explicit Standardizer(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned), copies the logged-in user
    // and loads the list.
    void SetSystemInfo(Struct_SystemInfo *info);
    void InitTable();
    void RefreshTable();

public slots:
    void Add_clicked();
    void Delete_clicked();
    void TableWidget_clicked(int row, int column);

private:
    void setupUi();

    QString m_InformationTitle;
    QString m_WarningTitle;
    QString m_SelectedNumber;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;

    QTableWidget *tableWidget_List = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QPushButton *pushButton_Add = nullptr;
};
