#pragma once

#include "admin/AccountDialog.h"

// Changes one existing account ("用户修改").
class AdminEdit : public AccountDialog
{
    Q_OBJECT

public:
    explicit AdminEdit(QWidget *parent = nullptr);

    // Keeps the settings record (not owned), copies the logged-in user and the
    // account to edit, and shows the account; never its password or answer.
    void SetSystemInfo(Struct_SystemInfo *info, Tool::Struct_UesrManagement user);
};
