#pragma once

#include "data/Struct_SystemInfo.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

// The About dialog, with the button that opens the user guide.
class Help : public QDialog
{
    Q_OBJECT

public:
    explicit Help(QWidget *parent = nullptr);

    // Shows the program's version from the record and takes its language.
    void SetSystemInfo(Struct_SystemInfo *info);

    // Opens a file with the desktop's handler for its type; false when no
    // handler took it. Tests replace it.
    static std::function<bool(const QString &file)> OpenWithDesktop;

public slots:
    void OK_clicked();
    void Help_clicked();

private:
    void setupUi();

    QLabel *label_pic = nullptr;
    QLabel *label_name = nullptr;
    QLabel *label_editiun = nullptr;
    QLabel *label_editiun_4 = nullptr;
    QLabel *label_editiun_6 = nullptr;
    QLabel *label_editiun_3 = nullptr;
    QPushButton *pushButton_Help = nullptr;
    QPushButton *pushButton_OK = nullptr;
    QString m_Language;
};
