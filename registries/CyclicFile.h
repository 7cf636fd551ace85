#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>
#include <QList>
#include <QString>

class QPushButton;
class QTableWidget;

// The modal dialog of the cycle programmes: lists them, shows one on a click,
// adds through CyclicFileAdd and deletes.
class CyclicFile : public QDialog
{
    Q_OBJECT

public:
    explicit CyclicFile(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned), copies the logged-in user
    // and lists the programmes.
    void SetSystemInfo(Struct_SystemInfo *info);

    void InitTable();
    void RefreshTable();

public slots:
    void Add_clicked();
    void Delete_clicked();
    void TableWidget_clicked(int row, int column);

private:
    QTableWidget *tableWidget_List = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QPushButton *pushButton_Add = nullptr;

    QString m_TitleInformation;
    QString m_TitleWarning;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    Tool::Struct_CyclicFile m_Selected;
    QList<Tool::Struct_CyclicFile> m_List; // in the order of the table rows
};
