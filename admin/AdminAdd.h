#pragma once

#include "admin/AccountDialog.h"

// Creates one account ("添加用户").
class AdminAdd : public AccountDialog
{
    Q_OBJECT

public:
    explicit AdminAdd(QWidget *parent = nullptr);

    // Keeps the settings record (not owned), copies the logged-in user and
    // offers the roles he may hand out.
    void SetSystemInfo(Struct_SystemInfo *info);
};
