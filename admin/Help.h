#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The About dialog.
class Help : public QDialog
{
    Q_OBJECT

public:
    explicit Help(QWidget *parent = nullptr);

    // Shows the program's version from the record.
    void SetSystemInfo(Struct_SystemInfo *info);

public slots:
    void OK_clicked();

private:
    QLabel *label_name = nullptr;
    QLabel *label_editiun = nullptr;
    QPushButton *pushButton_OK = nullptr;
};
