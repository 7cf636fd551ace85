#pragma once

#include "data/Struct_SystemInfo.h"

#include <QWidget>

class QLabel;

// The registry of the well layout maps (page 2).
class Layout : public QWidget
{
    Q_OBJECT

public:
    explicit Layout(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned) and copies the logged-in user.
    void SetSystemInfo(Struct_SystemInfo *info);

private:
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QLabel *label_Title = nullptr;
};
