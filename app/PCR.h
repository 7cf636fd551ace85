#pragma once

#include "Struct_SystemInfo.h"

#include <QMainWindow>

// The program's main window.
class PCR : public QMainWindow
{
    Q_OBJECT

public:
    explicit PCR(QWidget *parent = nullptr);
    ~PCR() override;

    // Reads "config.ini" of the working directory into the settings record.
    void LoadConfig();
    // Reads the given settings file into `info`.
    static void LoadConfig(Struct_SystemInfo *info, const QString &fileName);
    // Removes the log files of the working directory older than 90 days.
    static void DeleteOldLogs();

    Struct_SystemInfo *systemInfo() const { return m_SystemInfo; }

private:
    Struct_SystemInfo *m_SystemInfo = nullptr;
};
