#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>

class QLabel;

// The calibration item runner, opened after the project set-up.
class CalibrationSet : public QDialog
{
    Q_OBJECT

public:
    explicit CalibrationSet(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned) and copies the logged-in user.
    void SetSystemInfo(Struct_SystemInfo *info);

private:
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QLabel *label_Title = nullptr;
};
