#pragma once

#include "data/Struct_SystemInfo.h"

#include <QWidget>

class QLabel;

// The system settings page (page 6): backup, restore and the system parameters.
class SystemSet : public QWidget
{
    Q_OBJECT

public:
    explicit SystemSet(QWidget *parent = nullptr);

    // Keeps the shared settings record (not owned) and copies the logged-in user.
    void SetSystemInfo(Struct_SystemInfo *info);
    // Sets the page's texts again from the installed translator.
    void Retranslate();

signals:
    // After a restore has copied the backup over "PCR.db3".
    void SQListOpen_signals();
    // Before a restore replaces "PCR.db3".
    void SQListClose_signals();
    // The chosen language, "中文" or "English", when it differs from the current one.
    void Language_signals(QString language);

private:
    Struct_SystemInfo *m_SystemInfo = nullptr;
    Tool::Struct_UesrManagement m_CurrentUser;
    QLabel *label_Title = nullptr;
};
