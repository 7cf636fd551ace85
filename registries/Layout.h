#pragma once

#include "data/Struct_SystemInfo.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QResizeEvent;
class QTableWidget;

// The registry of the well layout maps (page 2): lists them, shows the
// picture of one, adds through the editor and deletes.
class Layout : public QWidget
{
    Q_OBJECT

public:
    explicit Layout(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned), copies the logged-in user
    // and shows the last listed map.
    void SetSystemInfo(Struct_SystemInfo *info);

    void ShowLayoutImage();
    void InitTable();
    void RefreshTable();

public slots:
    void Add_clicked();
    void Delete_clicked();
    void TableWidget_clicked(int row, int column);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The kept picture, fitted into the label in its own proportions.
    void showPicture();

    QLabel *label_Choice = nullptr;
    QTableWidget *tableWidget = nullptr;
    QLabel *label_Name = nullptr;
    QLineEdit *lineEdit_Name = nullptr;
    QPushButton *pushButton_NewBuilt = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QLabel *label = nullptr;

    QPixmap m_Picture;        // full size
    QString m_LayoutName;     // the map that the name box, the picture and Delete refer to
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
};
