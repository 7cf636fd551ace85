#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The calibration project set-up. Accepted by "下一步", after which the main
// window opens the item runner.
class Calibration : public QDialog
{
    Q_OBJECT

public:
    explicit Calibration(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned) and copies the logged-in user.
    void SetSystemInfo(Struct_SystemInfo *info);

public slots:
    void Next_clicked();

private:
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QLabel *label_Title = nullptr;
    QPushButton *pushButton_Next = nullptr;
};
