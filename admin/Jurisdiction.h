#pragma once

#include "data/Tool.h"

#include <QDialog>
#include <QVector>

class QCheckBox;
class QPushButton;

// The rights dialog: the 25 rights of one account as check boxes, of which the
// account's role enables those it may hold. It reads and writes no database;
// the flags change only through OK.
class Jurisdiction : public QDialog
{
    Q_OBJECT

public:
    explicit Jurisdiction(QWidget *parent = nullptr);

    void SetUserInfo(Tool::Struct_UesrManagement user);
    Tool::Struct_UesrManagement GetUserInfo() const;
    // The rights, in flag order, that the user of the dialog may grant; the
    // boxes of the others stay disabled. Every right until it is called.
    void SetGrantableRights(const QVector<bool> &grantable);

public slots:
    void OK_clicked();

private:
    void enableBoxes();

    Tool::Struct_UesrManagement m_User;
    QVector<bool> m_Grantable;
    QVector<QCheckBox *> m_Boxes; // in flag order
    QPushButton *pushButton_OK = nullptr;
};
