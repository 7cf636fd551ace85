/*
 * Opens AccountDialog in its add mode; SetSystemInfo keeps the record and builds the form from the
 * acting user's role.
 */
#include "admin/AdminAdd.h"

AdminAdd::AdminAdd(QWidget *parent)
    : AccountDialog(Kind::Add, parent)
{
    setObjectName(QStringLiteral("AdminAdd"));
    setWindowTitle(tr("添加用户"));
}

void AdminAdd::SetSystemInfo(Struct_SystemInfo *info)
{
    keepSystemInfo(info);
    InitView(m_Acting.Rights);
}
