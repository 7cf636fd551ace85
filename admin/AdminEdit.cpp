/*
 * Opens AccountDialog in edit mode. SetSystemInfo stores the account before InitView builds the
 * form from the acting role, then fillForm shows it.
 */
#include "admin/AdminEdit.h"

AdminEdit::AdminEdit(QWidget *parent)
    : AccountDialog(Kind::Edit, parent)
{
    setObjectName(QStringLiteral("AdminEdit"));
    setWindowTitle(tr("用户修改"));
    setModal(true);
}

void AdminEdit::SetSystemInfo(Struct_SystemInfo *info, Tool::Struct_UesrManagement user)
{
    keepSystemInfo(info);
    m_Account = user;
    InitView(m_Acting.Rights);
    fillForm();
}
