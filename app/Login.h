#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog of start-up. It is accepted only by a successful login,
// which puts the account into CurrentUser; any other way out rejects it, and
// the main window then ends the program.
class Login : public QDialog
{
    Q_OBJECT

public:
    explicit Login(QWidget *parent = nullptr);

    // Iteration count of the hash of a new password; tests lower it.
    static int NewPasswordIterations;

    // Keeps the record (not owned) and lists every account name.
    void SetSystemInfo(Struct_SystemInfo *info);

public slots:
    void Login_Clicked();
    void Forget_Clicked();
    void Cancle_Clicked();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void warn(const QString &text);
    // Shows the warning of a failed check; true when the check passed.
    bool report(int outcome);
    // Asks the new password twice after a right security answer and stores its hash.
    void ChangePassword(Tool::Struct_UesrManagement user);

    Struct_SystemInfo *m_SystemInfo = nullptr;
    QLabel *label_Name = nullptr;
    QComboBox *comboBox_UserName = nullptr;
    QLabel *label_Password = nullptr;
    QLineEdit *lineEdit_UserPassword = nullptr;
    QPushButton *btn_Forget = nullptr;
    QPushButton *btn_Login = nullptr;
    QPushButton *btn_Cancle = nullptr;
};
