#pragma once

#include "admin/AccountRules.h"
#include "data/Struct_SystemInfo.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The form and the road to storing shared by the account add and edit dialogs.
// Passwords and security answers are typed, never loaded: they reach the
// database only as hashes, through AccountRules.
class AccountDialog : public QDialog
{
    Q_OBJECT

public:
    // Fills the lists with what the acting user (of that role) may choose.
    void InitView(const QString &role);
    // Reads the form into the account record; 0 when it is complete, else the
    // code of the first fault (FormFault).
    int GetFormData();
    // Applies the role map when the chosen role differs from the record's.
    void SetDefaultRights();

    // Why the acting user may not manage accounts now (the three
    // AccountRules::Result::ActingUser* values), as the page and the dialogs say it.
    static QString actingUserRefusal(AccountRules::Result result);

    enum FormFault {
        Complete = 0,
        NameEmpty = 1,
        PasswordEmpty = 2,
        ProblemEmpty = 3,
        AnswerEmpty = 4,
        PasswordsDiffer = 5,
        ExpirationInvalid = 6,
        RoleMissing = 7,
    };

public slots:
    void OK_clicked();
    void Jurisdiction_clicked();

protected:
    enum class Kind { Add, Edit };
    AccountDialog(Kind kind, QWidget *parent);

    void keepSystemInfo(Struct_SystemInfo *info);
    // The edit dialog's form, from the account handed in.
    void fillForm();

    Kind m_Kind;
    Struct_SystemInfo *m_SystemInfo = nullptr;
    // The logged-in user's name; his role, rights and expiration are read from
    // his stored account (AccountRules::actingUser), when the dialog opens and
    // again when it stores.
    QString m_UserName;
    Tool::Struct_UesrManagement m_Acting;
    Tool::Struct_UesrManagement m_Account;
    QString m_InfoTitle;
    QString m_WarnTitle;
    QStringList m_States;
    QStringList m_Roles;
    QStringList m_Problems;
    // The rights, in flag order, that the current user may grant, read when the view is set up.
    QVector<bool> m_Grantable;

    QGroupBox *groupBox_DeviceName = nullptr;
    QGridLayout *gridLayout = nullptr;
    QLabel *label_Name = nullptr;
    QLineEdit *lineEdit_Name = nullptr;
    QLabel *label_Password = nullptr;
    QLineEdit *lineEdit_Password = nullptr;
    QLabel *label_PasswordConfirm = nullptr;
    QLineEdit *lineEdit_PasswordConfirm = nullptr;
    QLabel *label_Problem = nullptr;
    QComboBox *comboBox_Problem = nullptr;
    QLabel *label_Answer = nullptr;
    QLineEdit *lineEdit_Answer = nullptr;
    QLabel *label_State = nullptr;
    QComboBox *comboBox_State = nullptr;
    QLabel *label_Rights = nullptr;
    QComboBox *comboBox_Rights = nullptr;
    QLabel *label_ExpirationDate = nullptr;
    QLineEdit *lineEdit_ExpirationDate = nullptr;
    // The latest expiration the acting user may give, shown when he is bound to one.
    QLabel *label_ExpirationLimit = nullptr;
    QLabel *label_Remarks = nullptr;
    QLineEdit *lineEdit_Remarks = nullptr;
    QPushButton *pushButton_Jurisdiction = nullptr;
    QPushButton *pushButton = nullptr;

private:
    QString chosenRole() const;
    // True when the current user may not change the account's role, rights
    // and expiration (an operator, or a supervisor on his own account): they
    // then stay as stored.
    bool rolesLocked() const;
    void warn(const QString &text);
    QString faultText(int fault) const;
};
