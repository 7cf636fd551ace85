#pragma once

#include "data/Struct_SystemInfo.h"

#include <QList>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The users page (page 4): the accounts the logged-in user may see, a search by
// name, deletion of the checked accounts and the add and edit dialogs.
class Admin : public QWidget
{
    Q_OBJECT

public:
    explicit Admin(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned) and the logged-in user's
    // name, then sets up the buttons and fills the table from his stored account.
    void SetSystemInfo(Struct_SystemInfo *info);

    void InitTable();
    void RefreshTable();
    void ShowUsers(QList<Tool::Struct_UesrManagement> users);

public slots:
    void Add_clicked();
    void Delete_clicked();
    void Search_clicked();
    void TableWidget_clicked(int row, int column);

private:
    void warn(const QString &text);
    // Reads the logged-in user's stored account (AccountRules::actingUser).
    // When it cannot act, says why if `tell`, empties `acting` and returns false.
    bool readActingUser(Tool::Struct_UesrManagement *acting, bool tell);
    // InitTable and RefreshTable for an account already read: the table's
    // header and the buttons he may use; the accounts he sees.
    void setUpButtons(const Tool::Struct_UesrManagement &acting);
    void reload(const Tool::Struct_UesrManagement &acting);
    // Both of them.
    void showAs(const Tool::Struct_UesrManagement &acting);
    // Reads the acting user for an action. True when he can act and `allowed`
    // (when given) lets him; otherwise says why (`refusal` for the latter),
    // shows the page as his stored account allows and returns false.
    bool mayAct(Tool::Struct_UesrManagement *acting,
                bool (*allowed)(const Tool::Struct_UesrManagement &) = nullptr, const QString &refusal = QString());

    Struct_SystemInfo *m_SystemInfo = nullptr;
    // Only the name: role, rights and expiration come from the stored account
    // at every action, so that what an administrator changes counts at once.
    QString m_UserName;
    QString m_InfoTitle;
    QString m_WarnTitle;

    QLabel *label_DeviceName = nullptr;
    QLineEdit *lineEdit_DeviceName = nullptr;
    QPushButton *pushButton_Search = nullptr;
    QTableWidget *tableWidget_List = nullptr;
    QGroupBox *groupBox_PortNumber_2 = nullptr;
    QPushButton *pushButton_Delete = nullptr;
    QPushButton *pushButton_Add = nullptr;
};
