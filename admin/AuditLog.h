#pragma once

#include "data/Struct_SystemInfo.h"

#include <QWidget>

class QLabel;

// The audit-log page (page 5).
class AuditLog : public QWidget
{
    Q_OBJECT

public:
    explicit AuditLog(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned) and copies the logged-in user.
    void SetSystemInfo(Struct_SystemInfo *info);

private:
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QLabel *label_Title = nullptr;
};
